/*
 * Tests the small views through what appears on the screen and what ends up in the record. Most of
 * the work happens in real dialog runs: a feeder callback looks at the screen between inputs and
 * pushes the next keys, and the run ends with Enter or Esc. The percentage formula and the flag
 * names are checked directly, without a dialog.
 */
#include "logbook/ui/editviews.h"

#include <gtest/gtest.h>

#include "logbook/diveblock.h"
#include "logbook/ui/editinputs.h"
#include "logbook/ui/testing.h"
#include "platform/tv/button.h"

namespace {

class EditViewsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Dialog = std::make_unique<TDialog>(TRect(0, 0, 70, 10), "Test");
  }
  // The fixture owns the dialog, so a test can run it more than once and the pointers that Insert
  // returned stay usable between runs.
  std::unique_ptr<TDialog> Dialog;
};

TEST_F(EditViewsTest, FreeSpacePercentOfTheTextsCapacity) {
  EXPECT_EQ(TFreeSpaceIndicator::FreePercent(0), 100);
  EXPECT_EQ(TFreeSpaceIndicator::FreePercent(254), 0);
  EXPECT_EQ(TFreeSpaceIndicator::FreePercent(127), 50);
  EXPECT_EQ(TFreeSpaceIndicator::FreePercent(1), 100);  // nearest(0.39)
  EXPECT_EQ(TFreeSpaceIndicator::FreePercent(2), 99);   // nearest(0.79)
}

TEST_F(EditViewsTest, FreeSpaceShowsWhileItsTextIsSelected) {
  auto* notes = Dialog->Insert(std::make_unique<TTextInput>(TRect(2, 2, 40, 3), 254));
  Dialog->Insert(std::make_unique<TFreeSpaceIndicator>(TRect(60, 7, 65, 8), notes));
  Dialog->Insert(std::make_unique<TTextInput>(TRect(2, 4, 40, 5), 10));
  Dialog->SetCurrent(notes);
  uint8_t record[8] = {};
  std::vector<std::string> seen;
  // Each call notes what the indicator shows and then pushes the next input: 100 % for the empty
  // text, 50 % after 127 of 254 characters, blank once Tab has moved the focus to the other input.
  // Esc ends the run.
  Display->Feeder = [&](THeadlessDisplay& d) {
    seen.push_back(ScreenText(60, 7, 5));
    if (seen.size() == 1) {
      d.PushText(std::string(127, 'x'));
    } else if (seen.size() == 2) {
      d.PushKey(kbTab);
    } else if (seen.size() == 3) {
      d.PushKey(kbEsc);
    }
  };
  App->ExecuteDialog(Dialog.get(), record);
  EXPECT_EQ(seen, (std::vector<std::string>{"100 %", " 50 %", "     "}));
}

TEST_F(EditViewsTest, SpinValueShowsItsValueAndStepsWithPlusAndMinus) {
  auto* spin = Dialog->Insert(std::make_unique<TSpinValue>(TRect(4, 2, 11, 3)));
  spin->SetParams(0, 0, 12, 1, 1);
  Dialog->Insert(std::make_unique<TButton>(TRect(30, 6, 40, 8), "O~K~", cmOK, bfDefault));
  Dialog->SetCurrent(spin);
  uint8_t record[2];
  PutU16(record, 11);
  std::string shown;
  Display->Feeder = [&](THeadlessDisplay& d) {
    // After the first look the feeder does nothing, so the second run below is driven by the keys
    // pushed before it starts.
    if (!shown.empty()) return;
    shown = ScreenText(4, 2, 7);
    // From 11, three steps would give 14; the value stays at 12.
    d.PushText("+++");  // stops at the upper limit
    d.PushKey(kbEnter);
  };
  ASSERT_EQ(App->ExecuteDialog(Dialog.get(), record), cmOK);
  EXPECT_EQ(shown, "-  11 +");
  EXPECT_EQ(GetU16(record), 12);
  // This run starts from the 12 that the first one left in the record. The "x" is no step key and
  // must not change the value.
  Display->PushText("-------------x");  // and at the lower limit
  Display->PushKey(kbEnter);
  ASSERT_EQ(App->ExecuteDialog(Dialog.get(), record), cmOK);
  EXPECT_EQ(GetU16(record), 0);
  // Selected and unselected differ in colour.
  EXPECT_NE(spin->MapColor(1), spin->MapColor(3));
}

// 0x39 is 1 + 8 + 16 + 32. The names appear in the order of the bits, and a value with none of the
// named bits gives an empty text.
TEST_F(EditViewsTest, FlagsFieldNamesTheSetBits) {
  TFlagsField flags(TRect(0, 0, 40, 1));
  uint8_t record[2];
  PutU16(record, 0x39);  // bits 0, 3, 4, 5
  flags.SetData(record);
  EXPECT_EQ(flags.Text, "Deco, Ascent warning, Low battery, Error");
  PutU16(record, 0x06);  // bits without names
  flags.SetData(record);
  EXPECT_EQ(flags.Text, "");
  EXPECT_FALSE(flags.Options & ofSelectable);
  EXPECT_EQ(flags.DataSize(), 2u);
}

}  // namespace
