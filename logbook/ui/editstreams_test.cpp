// The controls as the language file's dialogs hold them: stored, loaded back, and working.
#include <gtest/gtest.h>

#include "language/units.h"
#include "logbook/diveblock.h"
#include "logbook/ui/choicefield.h"
#include "logbook/ui/divetypefield.h"
#include "logbook/ui/editinputs.h"
#include "logbook/ui/testing.h"
#include "logbook/ui/editviews.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/statictext.h"

namespace {

// Returns a copy of the stream's bytes, so they outlive the stream and can be compared or loaded
// later.
std::vector<uint8_t> Stored(const TStreamable& object) {
  TMemoryStream s;
  s.Put(&object);
  return s.Data;
}

// A load error is reported without ending the test, and the pointer is handed on as it came.
// Callers therefore assert that it is set before they use it.
template <class T>
std::unique_ptr<T> Loaded(const std::vector<uint8_t>& bytes) {
  TMemoryStream s(bytes);
  std::unique_ptr<T> object = s.GetAs<T>();
  EXPECT_TRUE(s.Ok()) << s.ErrorMessage();
  return object;
}

using StreamTest = EditorTest;

// Stores each control, loads it and stores the loaded one again: a stored field that is not read
// back properly shows as a difference in the bytes. A field that is not stored at all would leave
// both sides equal, so the next test looks at fields one by one. A new control needs its own entry
// in the list here.
TEST_F(StreamTest, EveryControlLoadsBackToTheSameBytes) {
  TChoiceList list;
  list.Items = {"a", "b", "c"};
  auto spin = std::make_unique<TSpinValue>(TRect(1, 2, 8, 3));
  // Value 4 within the limits 1 to 9: none of them is zero, so a value lost in loading changes the
  // bytes.
  spin->SetParams(4, 1, 9, 1, 1);
  std::vector<std::pair<uint16_t, std::unique_ptr<TView>>> controls;
  controls.emplace_back(stDiveInputLine, std::make_unique<TDiveInputLine>(TRect(1, 1, 12, 2), 10));
  controls.emplace_back(stTextInput, std::make_unique<TTextInput>(TRect(1, 1, 32, 2), 30));
  controls.emplace_back(stNumberInput, std::make_unique<TNumberInput>(TRect(2, 3, 7, 4), 3, cvTemperature, true));
  controls.emplace_back(stDateInput, std::make_unique<TDateInput>(TRect(2, 3, 14, 4)));
  controls.emplace_back(stTimeInput, std::make_unique<TTimeInput>(TRect(2, 3, 9, 4)));
  controls.emplace_back(stChoiceField, std::make_unique<TChoiceField>(TRect(2, 3, 18, 4), &list));
  controls.emplace_back(stChoicePopup, std::make_unique<TChoicePopup>(TRect(2, 3, 18, 6), list));
  controls.emplace_back(stDiveTypeField, std::make_unique<TDiveTypeField>(TRect(2, 3, 40, 4), true, nullptr));
  controls.emplace_back(stActivitiesField, std::make_unique<TActivitiesField>(TRect(2, 3, 50, 4), nullptr));
  controls.emplace_back(stSpinValue, std::move(spin));
  controls.emplace_back(stDiveStaticText, std::make_unique<TDiveStaticText>(TRect(0, 5, 30, 6), "Shift by"));
  for (const auto& [type, control] : controls) {
    SCOPED_TRACE(type);
    std::vector<uint8_t> bytes = Stored(*control);
    ASSERT_GE(bytes.size(), 2u);
    // The type number comes first, low byte first: 162 (0xA2) is stored as A2 00. The size check
    // above keeps these two reads within the data.
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), type);
    // Asked for as a plain TView: the number in the stream has to pick the class, which the type
    // check below confirms.
    std::unique_ptr<TView> back = Loaded<TView>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->StreamType(), type);
    EXPECT_EQ(Stored(*back), bytes);
  }
}

// Uses values whose loss would show, such as Signed and WithNitrox set to true, and looks at the
// loaded objects themselves instead of their bytes.
TEST_F(StreamTest, OwnFieldsSurviveTheStream) {
  auto number = Loaded<TNumberInput>(Stored(TNumberInput(TRect(0, 0, 5, 1), 3, cvPressure, true)));
  ASSERT_TRUE(number);
  EXPECT_EQ(number->Conversion, cvPressure);
  EXPECT_TRUE(number->Signed);
  EXPECT_EQ(number->MaxLen, 3);
  auto type = Loaded<TDiveTypeField>(Stored(TDiveTypeField(TRect(0, 0, 30, 1), true, nullptr)));
  ASSERT_TRUE(type);
  EXPECT_TRUE(type->WithNitrox);
  TChoiceList list;
  list.Items = {"a", "b"};
  auto popup = Loaded<TChoicePopup>(Stored(TChoicePopup(TRect(0, 0, 10, 2), list)));
  ASSERT_TRUE(popup);
  EXPECT_NE(popup->ListBox, nullptr);
  auto choice = Loaded<TChoiceField>(Stored(TChoiceField(TRect(0, 0, 10, 1), &list)));
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->List, nullptr);  // a list is given after loading
}

// Checks that a loaded dialog still works: the label must point to the loaded input for its hot
// key to move the focus, and the record must be spread over the controls in the order they were
// inserted.
TEST_F(StreamTest, LoadedDialogExchangesItsRecord) {
  // A dialog like "Time": time input, radio buttons, two number inputs with labels.
  TDialog original(TRect(10, 4, 50, 16), "Time shift");
  auto* shift = original.Insert(std::make_unique<TTimeInput>(TRect(14, 2, 21, 3)));
  original.Insert(std::make_unique<TLabel>(TRect(2, 2, 12, 3), "~S~hift", shift));
  original.Insert(std::make_unique<TRadioButtons>(TRect(14, 4, 30, 6), std::vector<std::string>{"~L~ater", "~E~arlier"}));
  auto* from = original.Insert(std::make_unique<TNumberInput>(TRect(14, 7, 20, 8), 4, cvNone, false));
  original.Insert(std::make_unique<TLabel>(TRect(2, 7, 12, 8), "~F~rom", from));
  original.Insert(std::make_unique<TNumberInput>(TRect(14, 8, 20, 9), 4, cvNone, false));
  original.Insert(std::make_unique<TButton>(TRect(14, 9, 24, 11), "O~K~", cmOK, bfDefault));
  std::unique_ptr<TDialog> dialog = Loaded<TDialog>(Stored(original));
  ASSERT_TRUE(dialog);
  // Two bytes each for the time, the radio buttons and the two numbers, at offsets 0, 2, 4 and 6.
  // The labels and the button add nothing.
  ASSERT_EQ(dialog->DataSize(), 8u);
  uint8_t record[8];
  PutU16(record, static_cast<uint16_t>(NoValue));
  // Radio buttons count from 0, so 1 marks "Earlier".
  PutU16(record + 2, 1);
  PutU16(record + 4, 12);
  PutU16(record + 6, 12);
  // The time field takes the focus first: type 01:30, then the "From" label's hot key.
  Display->PushText("0130");
  Display->PushKey(kbAltF);
  Display->PushText("9");
  // Enter presses the default button, which ends the dialog with cmOK.
  Display->PushKey(kbEnter);
  ASSERT_EQ(App->ExecuteDialog(dialog.get(), record), cmOK);
  // 01:30 is held as minutes: 1 * 60 + 30 = 90.
  EXPECT_EQ(GetU16(record), 90);
  EXPECT_EQ(GetU16(record + 2), 1);
  // 9 and not 129: what is typed replaces the 12 that was there. The last number, which was not
  // visited, keeps its 12.
  EXPECT_EQ(GetU16(record + 4), 9);
  EXPECT_EQ(GetU16(record + 6), 12);
}

}  // namespace
