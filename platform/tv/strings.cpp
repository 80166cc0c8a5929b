/*
 * Writes string collections and numbered texts to a stream and reads them back. Both collection
 * types share StoreItems, and LoadItems reads that layout into a collection supplied by the
 * caller. Damage is reported through the stream's state, so check it after a load.
 */
#include "platform/tv/strings.h"

namespace {
void StoreItems(TStream& s, const TCollection<std::string>& c) {
  s.WriteI16(static_cast<int16_t>(c.Count()));
  s.WriteI16(static_cast<int16_t>(c.Limit()));
  s.WriteI16(static_cast<int16_t>(c.Delta()));
  c.ForEach([&](const std::string* item) { s.WriteStr(*item); });
}
}  // namespace

void TStrCollection::LoadItems(TStream& s, TCollection<std::string>& into) {
  int count = s.ReadI16();
  int limit = s.ReadI16();
  int delta = s.ReadI16();
  if (count < 0 || count > MaxCollectionSize || limit < 0 || delta < 0) {
    s.Error(stReadError, "damaged collection header");
    return;
  }
  // The capacity follows the stored Limit, but never beyond what the stream can hold.
  into.SetDelta(delta);
  // With 3 items and a stored limit of 1000 this gives 19.
  into.SetLimit(std::min(limit, count + 16));
  // Appending at Count() keeps the stored order, so a sorted target relies on having been stored
  // sorted.
  for (int i = 0; i < count && s.Ok(); ++i) into.AtInsert(into.Count(), std::make_unique<std::string>(s.ReadStr()));
}

void TStrCollection::Store(TStream& s) const { StoreItems(s, *this); }
void TStringCollection::Store(TStream& s) const { StoreItems(s, *this); }

TStringList::TStringList(TStream& s) {
  int count = s.ReadU16();
  for (int i = 0; i < count && s.Ok(); ++i) {
    uint16_t number = s.ReadU16();
    // A number that occurs twice keeps its later text.
    Texts[number] = s.ReadStr();
  }
}

void TStringList::Store(TStream& s) const {
  s.WriteU16(static_cast<uint16_t>(Texts.size()));
  for (const auto& [number, text] : Texts) {
    s.WriteU16(number);
    s.WriteStr(text);
  }
}

std::string TStringList::Get(uint16_t number) const {
  auto found = Texts.find(number);
  return found == Texts.end() ? std::string() : found->second;
}
