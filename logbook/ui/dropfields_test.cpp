#include <gtest/gtest.h>

#include "logbook/ui/choicefield.h"
#include "logbook/diveblock.h"
#include "logbook/ui/divetypefield.h"
#include "logbook/ui/testing.h"
#include "logbook/ui/editorhooks.h"
#include "platform/rtl/testing.h"
#include "platform/tv/button.h"

namespace {

TEST(DiveTypeRecord, RecordIsNitroxEntryLightWaterAsWords) {
  ExpectRecordBytes<TDiveTypeRecord>({
      {{}, std::vector<uint8_t>(8, 0)},
      {{1, 2, 1, 2}, {1, 0, 2, 0, 1, 0, 2, 0}},  // nitrox, boat, day, sea
      {{3, 3, 3, 3}, {3, 0, 3, 0, 3, 0, 3, 0}},
  });
}

TEST(ActivitiesRecord, RecordIsTheBitsThenTheTextsReference) {
  ExpectRecordBytes(TActivitiesRecord{0x0801, ""}, {0x01, 0x08, 0, 0, 0, 0});  // no text: nil
  TActivitiesRecord::TBytes b = TActivitiesRecord{0x0006, "night"}.ToBytes();
  uint32_t ref = GetU32(&b[2]);
  EXPECT_EQ(StringOfRef(ref), "night");
  TActivitiesRecord back = TActivitiesRecord::FromBytes(b.data());
  EXPECT_EQ(back.Activities, 0x0006);
  EXPECT_EQ(back.ActivityText, "night");
  EXPECT_EQ(StringOfRef(ref), "");  // released
}

class DropFieldTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    List.Items = {"unknown", "0-700 m", "700-1500 m", "1500-2400 m"};
    // The dialog at column 10, row 3 of the desktop; the field 16 wide at (4, 2) in it.
    Dialog = std::make_unique<TDialog>(TRect(10, 3, 60, 12), "Test");
  }
  template <class T>
  T* Host(std::unique_ptr<T> field) {
    T* raw = Dialog->Insert(std::move(field));
    Dialog->Insert(std::make_unique<TButton>(TRect(30, 6, 40, 8), "O~K~", cmOK, bfDefault));
    Dialog->SetCurrent(raw);
    return raw;
  }
  uint16_t Run(void* record) { return App->ExecuteDialog(Dialog.get(), record); }

  TChoiceList List;
  std::unique_ptr<TDialog> Dialog;
};

TEST_F(DropFieldTest, ChoicePopupOpensWithDownAndTakesTheFocusedItem) {
  Host(std::make_unique<TChoiceField>(TRect(4, 2, 20, 3), &List));
  uint8_t record = 1;
  Key(kbDown);  // opens the popup on item 1
  std::string rows[4];
  TDialog* popup = nullptr;
  TPoint size;
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (popup) return;
    popup = Running();
    size = popup->Size;
    for (int i = 0; i < 4; ++i) rows[i] = ScreenText(14, 5 + i, 15);
    d.PushKey(kbDown);
    d.PushKey(kbEnter);  // takes item 2 and closes the popup
    d.PushKey(kbEnter);  // OK of the dialog
  };
  ASSERT_EQ(Run(&record), cmOK);
  ASSERT_NE(popup, Dialog.get());
  // The popup lies over the field, as wide as it and one row per item.
  EXPECT_EQ(size, (TPoint{16, 4}));
  EXPECT_EQ(rows[0], " unknown       ");
  EXPECT_EQ(rows[3], " 1500-2400 m   ");
  EXPECT_EQ(record, 2);
}

TEST_F(DropFieldTest, ChoiceFieldDrawsItsItemAndOpensByClickOnTheArrow) {
  auto* field = Host(std::make_unique<TChoiceField>(TRect(4, 2, 20, 3), &List));
  uint8_t record = 3;
  std::string selected, arrow;
  int step = 0;
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (step == 0) {
      selected = ScreenText(14, 5, 16);
      arrow = ScreenText(29, 5, 1);
      d.Click(22, 5);  // not the arrow: nothing opens
      step = 1;
    } else if (step == 1) {
      EXPECT_EQ(Running(), Dialog.get());
      d.Click(29, 5);  // the arrow opens the popup
      step = 2;
    } else if (step == 2) {
      EXPECT_NE(Running(), Dialog.get());
      d.PushKey(kbUp);
      d.PushKey(kbEsc);  // cancelled: the value stays
      d.PushKey(kbEnter);
      step = 3;
    }
  };
  ASSERT_EQ(Run(&record), cmOK);
  EXPECT_EQ(selected, " 1500-2400 m   \x19");
  EXPECT_EQ(arrow, "\x19");
  EXPECT_EQ(record, 3);
  EXPECT_EQ(field->Text(), "1500-2400 m");
  // Unselected it shows no arrow; without a list it shows nothing.
  field->Options &= static_cast<uint16_t>(~ofSelectable);
  field->List = nullptr;
  EXPECT_EQ(field->Text(), "");
}

TEST_F(DropFieldTest, PopupStaysOnTheDesktopAndTakesADoubleClick) {
  // A field on the desktop's last row: the list opens upwards so that all items show.
  Dialog = std::make_unique<TDialog>(TRect(10, 20, 60, App->DeskTop->Size.Y), "Test");
  int bottom = App->DeskTop->Size.Y - 1;
  Host(std::make_unique<TChoiceField>(TRect(4, Dialog->Size.Y - 1, 20, Dialog->Size.Y), &List));
  uint8_t record = 0;
  Key(kbDown);
  TPoint at{-1, -1};
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (at.X >= 0) return;
    at = Running()->Origin;
    d.DoubleClick(16, bottom - 1);  // the third item
    d.PushKey(kbEnter);
  };
  ASSERT_EQ(Run(&record), cmOK);
  EXPECT_EQ(at, (TPoint{14, bottom - 3}));
  EXPECT_EQ(record, 2);
}

TEST_F(DropFieldTest, DiveTypeSplitsAndPacksItsFourFields) {
  // Bits 8-9, 2-3, 4-5, 6-7 in this order; bits 0-1 and 10-15 are dropped.
  EXPECT_EQ(TDiveTypeRecord::Of(0xFFFF), (TDiveTypeRecord{3, 3, 3, 3}));
  EXPECT_EQ(TDiveTypeRecord::Of(0x0100 | 0x0004 | 0x0020 | 0x0040), (TDiveTypeRecord{1, 1, 2, 1}));
  EXPECT_EQ((TDiveTypeRecord{1, 1, 2, 1}).DiveType(), 0x0164);
  TDiveTypeField field(TRect(0, 0, 30, 1), true, nullptr);
  uint8_t record[2];
  PutU16(record, 0xFFFF);
  field.SetData(record);
  field.GetData(record);
  EXPECT_EQ(GetU16(record), 0x03FC);
  // Read-only, it gives back what it got.
  field.Options &= static_cast<uint16_t>(~ofSelectable);
  PutU16(record, 0x0101);
  field.SetData(record);
  field.GetData(record);
  EXPECT_EQ(GetU16(record), 0x0101);
}

TEST_F(DropFieldTest, DiveTypeRunsTheDialogForItsKind) {
  std::vector<std::string> keys;
  std::array<uint16_t, 4> received{};
  TDialogRunner dialogs = [&](const std::string& key, void* record) {
    keys.push_back(key);
    auto* v = static_cast<uint8_t*>(record);
    for (size_t i = 0; i < 4; ++i) received[i] = GetU16(v + 2 * i);
    PutU16(v + 2, 2);  // boat
    return key == "TypeOf3";
  };
  auto* field = Host(std::make_unique<TDiveTypeField>(TRect(4, 2, 40, 3), true, dialogs));
  uint8_t record[2];
  PutU16(record, 0x0100 | 0x0010);  // nitrox, day
  Key(kbDown);
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(received, (std::array<uint16_t, 4>{1, 0, 1, 0}));
  EXPECT_EQ(GetU16(record), 0x0100 | 0x0008 | 0x0010);
  EXPECT_EQ(field->Text(), "Nitrox, Boat, Day");
  // Without nitrox it asks for "TypeOf0"; a dialog that does not end with OK changes nothing.
  field->WithNitrox = false;
  Key(kbDown);
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(keys, (std::vector<std::string>{"TypeOf3", "TypeOf0"}));
  EXPECT_EQ(GetU16(record), 0x0100 | 0x0008 | 0x0010);
  // No runner at all: unchanged too.
  field->Dialogs = nullptr;
  Key(kbDown);
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(GetU16(record), 0x0100 | 0x0008 | 0x0010);
}

TEST_F(DropFieldTest, ActivitiesExchangeBitsAndTextWithTheirDialog) {
  TDialogRunner dialogs = [&](const std::string& key, void* record) {
    auto* v = static_cast<uint8_t*>(record);
    EXPECT_EQ(key, "Activity");
    EXPECT_EQ(GetU16(v), 0x0001);
    EXPECT_EQ(GetRecordString(v + 2), "night");
    PutU16(v, 0x0006);
    SetRecordString(v + 2, "");  // as a text input gives back an emptied text
    return true;
  };
  auto* field = Host(std::make_unique<TActivitiesField>(TRect(4, 2, 44, 3), dialogs));
  uint8_t record[6];
  PutU16(record, 0x0001);
  PutU32(record + 2, NewStringRef("night"));
  std::string before;
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (!before.empty()) return;
    before = ScreenText(15, 5, 20);
    d.PushKey(kbDown);
    d.PushKey(kbEnter);
  };
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(before, "Wreck, night        ");
  EXPECT_EQ(GetU16(record), 0x0006);
  EXPECT_EQ(GetU32(record + 2), 0u);
  EXPECT_EQ(field->Text(), "Cave, Reef");
}

}  // namespace
