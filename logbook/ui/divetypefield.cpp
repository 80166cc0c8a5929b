/*
 * Converts the dive type word and the activities data between the editor's packed values, the
 * fields' members and the byte records their dialogs edit. SetData loads the members, Open runs
 * the dialog on a temporary record and takes it over only after OK, and GetData writes the members
 * back. The runner is not part of the stream, so SetFieldDialogs has to supply it after loading.
 */
#include "logbook/ui/divetypefield.h"

#include "logbook/diveblock.h"
#include "logbook/diveops.h"

TDiveTypeRecord TDiveTypeRecord::Of(uint16_t diveType) {
  auto bits = [diveType](int shift) { return static_cast<uint16_t>((diveType >> shift) & 3); };
  return {bits(8), bits(2), bits(4), bits(6)};
}

// Masking each value to two bits keeps it from spilling into its neighbour: an Entry of 5 is
// packed as 1. For {1, 1, 2, 1} the parts are 0x0100, 0x04, 0x20 and 0x40, together 0x0164.
uint16_t TDiveTypeRecord::DiveType() const {
  auto bits = [](uint16_t value, int shift) { return static_cast<uint16_t>((value & 3) << shift); };
  return bits(Nitrox, 8) | bits(Entry, 2) | bits(Light, 4) | bits(Water, 6);
}

TDiveTypeRecord::TBytes TDiveTypeRecord::ToBytes() const {
  TBytes b{};
  PutWords(b.data(), Nitrox, Entry, Light, Water);
  return b;
}

TDiveTypeRecord TDiveTypeRecord::FromBytes(const uint8_t* b) {
  TDiveTypeRecord r;
  GetWords(b, r.Nitrox, r.Entry, r.Light, r.Water);
  return r;
}

TActivitiesRecord::TBytes TActivitiesRecord::ToBytes() const {
  TBytes b{};
  PutU16(&b[0], Activities);
  PutU32(&b[2], NewStringRef(ActivityText));
  return b;
}

TActivitiesRecord TActivitiesRecord::FromBytes(uint8_t* b) {
  TActivitiesRecord r{GetU16(&b[0]), GetRecordString(&b[2])};
  // The text has been copied out before its reference is released, and the zero keeps the record
  // from naming a released string.
  ReleaseStringRef(GetU32(&b[2]));
  PutU32(&b[2], 0);
  return r;
}

TDiveTypeField::TDiveTypeField(const TRect& bounds, bool withNitrox, TDialogRunner dialogs)
    : TDropField(bounds), WithNitrox(withNitrox), Dialogs(std::move(dialogs)) {}

TDiveTypeField::TDiveTypeField(TStream& s) : TDropField(s) { WithNitrox = s.ReadU8() != 0; }

void TDiveTypeField::Store(TStream& s) const {
  TDropField::Store(s);
  s.WriteU8(WithNitrox ? 1 : 0);
}

void TDiveTypeField::SetData(const void* rec) {
  // Given keeps the bits that the split drops: 0xFFFF would be packed again as 0x03FC.
  Given = GetU16(static_cast<const uint8_t*>(rec));
  Values = TDiveTypeRecord::Of(Given);
  DrawView();
}

void TDiveTypeField::GetData(void* rec) {
  // A read-only field gives back its value as it came, with the download's marks.
  PutU16(static_cast<uint8_t*>(rec), Editable() ? Values.DiveType() : Given);
}

std::string TDiveTypeField::Text() const { return DiveTypeText(Values.DiveType()); }

void TDiveTypeField::Open() {
  TDiveTypeRecord::TBytes record = Values.ToBytes();
  if (!Dialogs || !Dialogs(WithNitrox ? "TypeOf3" : "TypeOf0", record.data())) return;
  Values = TDiveTypeRecord::FromBytes(record.data());
}

void TActivitiesField::SetData(const void* rec) {
  const auto* p = static_cast<const uint8_t*>(rec);
  Activities = GetU16(p);
  ActivityText = GetRecordString(p + 2);
  DrawView();
}

void TActivitiesField::GetData(void* rec) {
  auto* p = static_cast<uint8_t*>(rec);
  PutU16(p, Activities);
  SetRecordString(p + 2, ActivityText);
}

std::string TActivitiesField::Text() const { return ActivitiesText(Activities, ActivityText); }

void TActivitiesField::Open() {
  TActivitiesRecord::TBytes record = TActivitiesRecord{Activities, ActivityText}.ToBytes();
  bool ok = Dialogs && Dialogs("Activity", record.data());
  // Runs even when the dialog was cancelled or absent, because ToBytes made a string reference
  // that must be released.
  TActivitiesRecord chosen = TActivitiesRecord::FromBytes(record.data());
  if (!ok) return;
  Activities = chosen.Activities;
  ActivityText = chosen.ActivityText;
}

void SetFieldDialogs(TGroup& group, const TDialogRunner& dialogs) {
  group.ForEach([&dialogs](TView* view) {
    if (auto* type = dynamic_cast<TDiveTypeField*>(view)) type->Dialogs = dialogs;
    if (auto* activities = dynamic_cast<TActivitiesField*>(view)) activities->Dialogs = dialogs;
  });
}
