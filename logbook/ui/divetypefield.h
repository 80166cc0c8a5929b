// The dive type and activities fields of the dive editor. Both show their text (the texts of the
// detail pane) and open a dialog of the language file to change it, through the dialog runner
// that the editor gives them: "TypeOf3" (with the nitrox mark) or "TypeOf0" for the dive type,
// "Activity" for the activities. A missing dialog or runner leaves the field unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "logbook/ui/dropfield.h"
#include "logbook/ui/editorhooks.h"
#include "platform/tv/group.h"

// The record of the "TypeOf3" and "TypeOf0" dialogs: the 2-bit fields of DiveType, each a
// 16-bit word, in this order.
struct TDiveTypeRecord {
  uint16_t Nitrox = 0;  // bits 8-9: 0 air, 1 nitrox
  uint16_t Entry = 0;   // bits 2-3: 1 shore, 2 boat
  uint16_t Light = 0;   // bits 4-5: 1 day, 2 night
  uint16_t Water = 0;   // bits 6-7: 1 fresh water, 2 sea
  bool operator==(const TDiveTypeRecord&) const = default;

  static TDiveTypeRecord Of(uint16_t diveType);
  // The fields packed again (two bits each); the other bits of DiveType are 0.
  uint16_t DiveType() const;

  static constexpr size_t RecordSize = 8;
  using TBytes = std::array<uint8_t, RecordSize>;
  TBytes ToBytes() const;
  static TDiveTypeRecord FromBytes(const uint8_t* bytes);
};

// Data: DiveType (uint16), which the dialog's record splits; reading back packs it again.
class TDiveTypeField : public TDropField {
 public:
  TDiveTypeField(const TRect& bounds, bool withNitrox, TDialogRunner dialogs);
  explicit TDiveTypeField(TStream& s);
  uint16_t StreamType() const override { return stDiveTypeField; }
  void Store(TStream& s) const override;

  bool WithNitrox = false;
  TDiveTypeRecord Values;
  TDialogRunner Dialogs;  // none after loading from a stream

  size_t DataSize() const override { return 2; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  std::string Text() const override;
  void Open() override;

 private:
  uint16_t Given = 0;
};

// The record of the "Activity" dialog: Activities (uint16) and ActivityText as a new string
// reference (nil for an empty text); FromBytes takes the text and releases the reference.
struct TActivitiesRecord {
  uint16_t Activities = 0;
  std::string ActivityText;

  static constexpr size_t RecordSize = 6;
  using TBytes = std::array<uint8_t, RecordSize>;
  TBytes ToBytes() const;
  static TActivitiesRecord FromBytes(uint8_t* bytes);
};

// Data: 6 bytes laid out as the "Activity" dialog's record; the string reference belongs to
// the data it came in.
class TActivitiesField : public TDropField {
 public:
  TActivitiesField(const TRect& bounds, TDialogRunner dialogs) : TDropField(bounds), Dialogs(std::move(dialogs)) {}
  explicit TActivitiesField(TStream& s) : TDropField(s) {}
  uint16_t StreamType() const override { return stActivitiesField; }

  uint16_t Activities = 0;
  std::string ActivityText;
  TDialogRunner Dialogs;  // none after loading from a stream

  size_t DataSize() const override { return 6; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  std::string Text() const override;
  void Open() override;
};

// Gives the dive type and activities fields among the group's views this dialog runner: the
// fields of a dialog loaded from a language file open that file's dialogs.
void SetFieldDialogs(TGroup& group, const TDialogRunner& dialogs);
