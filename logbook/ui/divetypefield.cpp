#include "logbook/ui/divetypefield.h"

#include "logbook/diveblock.h"
#include "logbook/diveops.h"

namespace {
constexpr int Shifts[4] = {8, 2, 4, 6};
}  // namespace

TDiveTypeField::TDiveTypeField(const TRect& bounds, bool withNitrox, TDialogRunner dialogs)
    : TDropField(bounds), WithNitrox(withNitrox), Dialogs(std::move(dialogs)) {}

TDiveTypeField::TDiveTypeField(TStream& s) : TDropField(s) { WithNitrox = s.ReadU8() != 0; }

void TDiveTypeField::Store(TStream& s) const {
  TDropField::Store(s);
  s.WriteU8(WithNitrox ? 1 : 0);
}

std::array<uint16_t, 4> TDiveTypeField::Split(uint16_t diveType) {
  std::array<uint16_t, 4> v{};
  for (int i = 0; i < 4; ++i) v[static_cast<size_t>(i)] = (diveType >> Shifts[i]) & 3;
  return v;
}

uint16_t TDiveTypeField::Pack(const std::array<uint16_t, 4>& values) {
  uint16_t t = 0;
  for (int i = 0; i < 4; ++i) t |= static_cast<uint16_t>((values[static_cast<size_t>(i)] & 3) << Shifts[i]);
  return t;
}

void TDiveTypeField::SetData(const void* rec) {
  Given = GetU16(static_cast<const uint8_t*>(rec));
  Values = Split(Given);
  DrawView();
}

void TDiveTypeField::GetData(void* rec) {
  // A read-only field gives back its value as it came, with the download's marks.
  PutU16(static_cast<uint8_t*>(rec), Editable() ? Pack(Values) : Given);
}

std::string TDiveTypeField::Text() const { return DiveTypeText(Pack(Values)); }

void TDiveTypeField::Open() {
  uint8_t record[8];
  for (size_t i = 0; i < 4; ++i) PutU16(record + 2 * i, Values[i]);
  if (!Dialogs || !Dialogs(WithNitrox ? "TypeOf3" : "TypeOf0", record)) return;
  for (size_t i = 0; i < 4; ++i) Values[i] = GetU16(record + 2 * i);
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
  uint8_t record[6];
  PutU16(record, Activities);
  PutU32(record + 2, NewStringRef(ActivityText));
  if (Dialogs && Dialogs("Activity", record)) {
    Activities = GetU16(record);
    ActivityText = GetRecordString(record + 2);
  }
  ReleaseStringRef(GetU32(record + 2));
}

void SetFieldDialogs(TGroup& group, const TDialogRunner& dialogs) {
  group.ForEach([&dialogs](TView* view) {
    if (auto* type = dynamic_cast<TDiveTypeField*>(view)) type->Dialogs = dialogs;
    if (auto* activities = dynamic_cast<TActivitiesField*>(view)) activities->Dialogs = dialogs;
  });
}
