// The settings window's controls and the input lines of the language file's dialogs: their
// streams, their keys and the bytes they give back.
#include "qc/controls.h"

#include <gtest/gtest.h>

#include "platform/pc/keys.h"
#include "platform/rtl/stream.h"
#include "platform/tv/button.h"
#include "platform/tv/testing.h"
#include "platform/tv/window.h"
#include "qc/qcinputs.h"

namespace {

std::vector<uint8_t> Stored(const TStreamable& object) {
  TMemoryStream s;
  s.Put(&object);
  return s.Data;
}

std::unique_ptr<TView> Loaded(const std::vector<uint8_t>& bytes) {
  TMemoryStream s(bytes);
  std::unique_ptr<TView> view = s.GetAs<TView>();
  EXPECT_TRUE(s.Ok()) << s.ErrorMessage();
  return view;
}

class QcControls : public TvTest {
 protected:
  void SetUp() override {
    TvTest::SetUp();
    RegisterQcTypes();
  }
  // Runs a dialog with one control before its OK button on the record: the keys go to the
  // control, Enter ends the dialog.
  void Run(std::unique_ptr<TView> control, uint8_t* record, const std::string& keys) {
    TDialog dialog(TRect(0, 0, 40, 8), "Test");
    dialog.Insert(std::move(control));
    dialog.Insert(std::make_unique<TButton>(TRect(14, 4, 24, 6), "O~K~", cmOK, bfDefault));
    dialog.SelectNext(false);
    dialog.SelectNext(true);  // the control has the focus
    Display->PushText(keys);
    Display->PushKey(kbEnter);
    ASSERT_EQ(App->ExecuteDialog(&dialog, record), cmOK);
  }
};

TEST_F(QcControls, RegisteredControlsLoadBackToTheSameBytes) {
  std::vector<std::pair<uint16_t, std::unique_ptr<TView>>> controls;
  controls.emplace_back(stQcInputLine, std::make_unique<TQcInputLine>(TRect(1, 1, 12, 2), 10));
  controls.emplace_back(stPressureControl, std::make_unique<TPressureControl>(TRect(4, 8, 18, 9)));
  controls.emplace_back(stWordInput, std::make_unique<TWordInput>(TRect(1, 2, 8, 3), 5, true));
  controls.emplace_back(stAdjustControl, std::make_unique<TAdjustControl>(TRect(24, 8, 52, 9)));
  controls.emplace_back(stLongInput, std::make_unique<TLongInput>(TRect(1, 3, 12, 4), 9, false));
  for (const auto& [type, control] : controls) {
    SCOPED_TRACE(type);
    std::vector<uint8_t> bytes = Stored(*control);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), type);
    std::unique_ptr<TView> back = Loaded(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->StreamType(), type);
    EXPECT_EQ(Stored(*back), bytes);
  }
  auto word = Loaded(Stored(TWordInput(TRect(0, 0, 6, 1), 4, true)));
  EXPECT_TRUE(dynamic_cast<TWordInput&>(*word).Signed);
}

TEST_F(QcControls, WordInputTypesLikeACalculator) {
  const struct {
    uint16_t Given;
    std::string Keys;
    uint16_t Expected;
  } cases[] = {
      {0x7FFF, "12", 12},                  // digits enter at the right
      {0x7FFF, "07", 7},                   // a first 0 is replaced by the next digit
      {250, "3", 3},                       // the first digit replaces the shown number
      {250, "\b", 25},                     // Backspace takes the last digit away
      {7, "\b", 0x7FFF},                   // removing the only digit empties the field
      {0x7FFF, "x1y2", 12},                // other printable keys are ignored
      {0x7FFF, "-42", static_cast<uint16_t>(-42)},
      {0x7FFF, "123456", 1234},            // no more digits than the field holds beside its sign
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Keys);
    uint8_t record[2] = {static_cast<uint8_t>(c.Given), static_cast<uint8_t>(c.Given >> 8)};
    Run(std::make_unique<TWordInput>(TRect(2, 2, 9, 3), 5, true), record, c.Keys);
    EXPECT_EQ(record[0] | record[1] << 8, c.Expected);
  }
}

TEST_F(QcControls, LongInputGivesZeroForAnEmptyField) {
  uint8_t record[4] = {0x40, 0x42, 0x0F, 0x00};  // 1000000
  Run(std::make_unique<TLongInput>(TRect(2, 2, 13, 3), 9, false), record, "");
  EXPECT_EQ(record[0] | record[1] << 8 | record[2] << 16, 1000000);
  Run(std::make_unique<TLongInput>(TRect(2, 2, 13, 3), 9, false), record, "\b\b\b\b\b\b\b");
  EXPECT_EQ(record[0] | record[1] << 8 | record[2] << 16 | record[3] << 24, 0);
}

TEST_F(QcControls, PressureControlStepsWithPlusAndMinusAndDrawsItsEnds) {
  uint8_t record[1] = {40};  // position 2
  auto control = std::make_unique<TPressureControl>(TRect(4, 2, 18, 3));
  Run(std::move(control), record, "+++-");
  EXPECT_EQ(record[0], 50);
  uint8_t high[1] = {255};  // clamped to position 14
  Run(std::make_unique<TPressureControl>(TRect(4, 2, 18, 3)), high, "+");
  EXPECT_EQ(high[0], 100);
  // The drawn line: "-", a space, the value, a space and "+" in the last column.
  auto window = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "Test");
  auto* pressure = window->Insert(std::make_unique<TPressureControl>(TRect(4, 2, 18, 3)));
  pressure->Position = 14;
  pressure->SetUnit(true);
  App->InsertWindow(std::move(window));
  TPoint at = pressure->MakeGlobal(TPoint{0, 0});
  std::string drawn;
  for (int x = at.X; x < at.X + 14; ++x) drawn += static_cast<char>(Cell(x, at.Y).Char);
  EXPECT_EQ(drawn, "-  1450 psi  +");
  EXPECT_EQ(pressure->ToByte(14), 97);
}

}  // namespace
