/*
 * Loads and stores the field descriptors and choice lists that drive the detail pane, and builds
 * the keys they are named by. Each constructor reads in the order its Store writes.
 * RegisterDiveDefTypes has to run before a stream can create either type by its number.
 */
#include "logbook/divedef.h"

TDiveDefRec::TDiveDefRec(TStream& s) {
  Kind = s.ReadU8();
  LabelX = s.ReadU8();
  ValueX = s.ReadU8();
  Row = s.ReadU8();
  Width = s.ReadU8();
  Size = s.ReadU8();
  Caption = s.ReadFixedStr(21);
  ListNo = s.ReadU8();
  Conversion = s.ReadU8();
  AlwaysEditable = s.ReadU8();
}

void TDiveDefRec::Store(TStream& s) const {
  for (uint8_t b : {Kind, LabelX, ValueX, Row, Width, Size}) s.WriteU8(b);
  s.WriteFixedStr(Caption, 21);
  s.WriteU8(ListNo);
  s.WriteU8(Conversion);
  s.WriteU8(AlwaysEditable);
}

std::unique_ptr<TStreamable> TDiveDefRec::Load(TStream& s) { return std::make_unique<TDiveDefRec>(s); }

// Gives the bytes a field takes in the dive's block. A string is a 4-byte reference there,
// whatever its Size; activities add 2 bytes of flags to theirs.
int TDiveDefRec::BlockSize() const {
  if (Kind == dkText || Kind == dkMultiLineText) return 4;
  if (Kind == dkActivities) return 6;
  return Size;
}

TChoiceList::TChoiceList(TStream& s) {
  int16_t count = s.ReadI16();
  Limit = s.ReadI16();
  Delta = s.ReadI16();
  // A damaged count is refused before any item is read, which leaves the list empty and the stream
  // in error.
  if (count < 0 || count > MaxCollectionSize) {
    s.Error(stReadError, "choice list of " + std::to_string(count) + " items");
    return;
  }
  for (int i = 0; i < count && s.Ok(); ++i) Items.push_back(s.ReadStr());
}

void TChoiceList::Store(TStream& s) const {
  s.WriteI16(static_cast<int16_t>(Items.size()));
  // The stored limit is never below the number of items.
  s.WriteI16(std::max<int16_t>(Limit, static_cast<int16_t>(Items.size())));
  s.WriteI16(Delta);
  for (const std::string& item : Items) s.WriteStr(item);
}

std::unique_ptr<TStreamable> TChoiceList::Load(TStream& s) { return std::make_unique<TChoiceList>(s); }

std::string TChoiceList::At(int index) const {
  // An index outside the list, as a damaged dive may hold, gives an empty text.
  return index >= 0 && index < Count() ? Items[static_cast<size_t>(index)] : std::string();
}

void RegisterDiveDefTypes() {
  RegisterType(TypeDiveDefRec, &TDiveDefRec::Load);
  RegisterType(TypeChoiceList, &TChoiceList::Load);
}

std::string DiveDefKey(int index) { return "DiveDefRec" + std::string(1, static_cast<char>(48 + index)); }

std::string ChoiceListKey(int list, int units) {
  return "ListDef" + std::to_string(list) + std::to_string(units);
}
