// String collections and string lists.
//
// TStringCollection: a sorted collection of strings (stream type 51: Count, Limit, Delta, the
// strings). TStrCollection: the same without sorting, in insertion order.
// TStringList (stream type 52): numbered texts, read-only; Get(n) gives "" for a number it
// lacks. Stored as a count, then number (uint16) and string pairs in ascending order.
#pragma once

#include <map>
#include <string>

#include "platform/rtl/collection.h"
#include "platform/rtl/stream.h"
#include "platform/tv/view.h"

class TStrCollection : public TCollection<std::string>, public TStreamable {
 public:
  using TCollection<std::string>::TCollection;
  uint16_t StreamType() const override { return 50; }
  void Store(TStream& s) const override;
  static void LoadItems(TStream& s, TCollection<std::string>& into);
  void Add(const std::string& item) { AtInsert(Count(), std::make_unique<std::string>(item)); }
};

class TStringCollection : public TSortedCollection<std::string>, public TStreamable {
 public:
  using TSortedCollection<std::string>::TSortedCollection;
  int Compare(const std::string& a, const std::string& b) const override { return a.compare(b); }
  uint16_t StreamType() const override { return stStringCollection; }
  void Store(TStream& s) const override;
  void Add(const std::string& item) { Insert(std::make_unique<std::string>(item)); }
};

class TStringList : public TStreamable {
 public:
  TStringList() = default;
  explicit TStringList(TStream& s);
  uint16_t StreamType() const override { return stStringList; }
  void Store(TStream& s) const override;

  std::string Get(uint16_t number) const;
  void Put(uint16_t number, const std::string& text) { Texts[number] = text; }
  size_t Count() const { return Texts.size(); }
  const std::map<uint16_t, std::string>& All() const { return Texts; }

 private:
  std::map<uint16_t, std::string> Texts;
};
