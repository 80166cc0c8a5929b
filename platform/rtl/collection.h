// Collections of owned objects, as the windowing framework has them: an item array of a given
// capacity (Limit) that grows by Delta slots, at most MaxCollectionSize items.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

constexpr int MaxCollectionSize = 16380;

template <class T>
class TCollection {
 public:
  explicit TCollection(int limit = 10, int delta = 5) : DeltaValue(delta) { SetLimit(limit); }
  virtual ~TCollection() = default;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  int Count() const { return static_cast<int>(Items.size()); }
  int Limit() const { return LimitValue; }
  int Delta() const { return DeltaValue; }
  void SetDelta(int delta) { DeltaValue = delta; }

  // Sets the capacity; it never drops below Count nor rises above MaxCollectionSize.
  void SetLimit(int limit) {
    LimitValue = std::clamp(limit, Count(), MaxCollectionSize);
    Items.reserve(static_cast<size_t>(LimitValue));
  }

  // True when one more item fits (growing by Delta if needed).
  bool CanInsert() const {
    if (Count() < LimitValue) return true;
    return DeltaValue > 0 && LimitValue < MaxCollectionSize;
  }

  T* At(int index) const {
    return index >= 0 && index < Count() ? Items[static_cast<size_t>(index)].get() : nullptr;
  }

  // Inserts at index (0..Count). Fails, freeing the item, when the collection is full.
  bool AtInsert(int index, std::unique_ptr<T> item) {
    if (index < 0 || index > Count() || !CanInsert()) return false;
    if (Count() == LimitValue) SetLimit(LimitValue + DeltaValue);
    Items.insert(Items.begin() + index, std::move(item));
    return true;
  }

  // Takes the item out of the collection and gives it to the caller.
  std::unique_ptr<T> AtRemove(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    std::unique_ptr<T> item = std::move(Items[static_cast<size_t>(index)]);
    Items.erase(Items.begin() + index);
    return item;
  }

  void AtFree(int index) { AtRemove(index); }
  void FreeAll() { Items.clear(); }

  template <class F>
  void ForEach(F action) const {
    for (const auto& item : Items) action(item.get());
  }

  template <class F>
  T* FirstThat(F test) const {
    for (const auto& item : Items)
      if (test(item.get())) return item.get();
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<T>> Items;
  int LimitValue = 0;
  int DeltaValue = 0;
};

// A collection kept in the order of Compare; Search finds an item's place by binary search.
template <class T>
class TSortedCollection : public TCollection<T> {
 public:
  using TCollection<T>::TCollection;

  bool Duplicates = false;

  // < 0 when key1 comes before key2, 0 when equal, > 0 when after.
  virtual int Compare(const T& key1, const T& key2) const = 0;

  // True when an equal item exists; index is where the key is or would go. With Duplicates,
  // an equal key's place is the first of the equal items.
  bool Search(const T& key, int& index) const {
    int low = 0, high = this->Count() - 1;
    bool found = false;
    while (low <= high) {
      int middle = (low + high) / 2;
      int c = Compare(*this->At(middle), key);
      if (c < 0) {
        low = middle + 1;
      } else {
        high = middle - 1;
        if (c == 0) {
          found = true;
          if (!Duplicates) low = middle;
        }
      }
    }
    index = low;
    return found;
  }

  // Inserts at the item's place; an equal item without Duplicates is not inserted. False when not inserted.
  virtual bool Insert(std::unique_ptr<T> item) {
    int index;
    if (Search(*item, index) && !Duplicates) return false;
    return this->AtInsert(index, std::move(item));
  }
};
