// The dive type and activities fields of the dive editor. Both show their text (the texts of the
// detail pane) and open a dialog of the language file to change it, through the dialog runner
// that the editor gives them: "TypeOf3" (with the nitrox mark) or "TypeOf0" for the dive type,
// "Activity" for the activities. A missing dialog or runner leaves the field unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "logbook/ui/dropfield.h"
#include "logbook/ui/editorhooks.h"
#include "platform/tv/group.h"

// Data: DiveType (uint16). The dialog's record is four uint16: the 2-bit fields at bits 8-9,
// 2-3, 4-5 and 6-7, in this order. Reading back packs them again; the other bits become 0.
class TDiveTypeField : public TDropField {
 public:
  TDiveTypeField(const TRect& bounds, bool withNitrox, TDialogRunner dialogs);
  explicit TDiveTypeField(TStream& s);
  uint16_t StreamType() const override { return stDiveTypeField; }
  void Store(TStream& s) const override;

  bool WithNitrox = false;
  std::array<uint16_t, 4> Values{};
  TDialogRunner Dialogs;  // none after loading from a stream

  size_t DataSize() const override { return 2; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  std::string Text() const override;
  void Open() override;

  static std::array<uint16_t, 4> Split(uint16_t diveType);
  static uint16_t Pack(const std::array<uint16_t, 4>& values);

 private:
  uint16_t Given = 0;
};

// Data: 6 bytes, Activities (uint16) and ActivityText (string reference); the "Activity"
// dialog takes the same record.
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
