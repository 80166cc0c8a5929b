/*
 * Runs the input lines mostly inside a real dialog on a headless display and checks the text they
 * show and the bytes they leave in the record. Keys queued before Run are typed into the dialog;
 * where a test has to look at the screen in between, its Feeder does so and pushes the keys that
 * follow. The record is both input and output, so a second Run starts from what the first one
 * stored. A few tests call SetData and GetData directly, without a dialog.
 */
#include "logbook/ui/editinputs.h"

#include <gtest/gtest.h>

#include "language/datefmt.h"
#include "language/daynum.h"
#include "language/units.h"
#include "logbook/diveblock.h"
#include "logbook/ui/testing.h"
#include "platform/tv/button.h"

namespace {

// One field in a small dialog with an OK button; Enter ends it with OK.
class InputTest : public EditorTest {
 protected:
  template <class T>
  T* Host(std::unique_ptr<T> field) {
    // Replaces the dialog of an earlier call and destroys its views, so a field pointer from
    // before must not be used again.
    Dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "Test");
    T* raw = Dialog->Insert(std::move(field));
    Dialog->Insert(std::make_unique<TButton>(TRect(20, 5, 30, 7), "O~K~", cmOK, bfDefault));
    // The button went in after the field, so the field is made current explicitly to receive the
    // queued keys.
    Dialog->SetCurrent(raw);
    // Has to follow the insertion, since it walks the dialog's views. They point to the fixture's
    // Format, so later changes of its units reach them.
    SetFieldFormat(*Dialog, Format);
    return raw;
  }
  // The record must be as long as the DataSize of the dialog's fields together; after Cancel it is
  // unchanged.
  uint16_t Run(void* record) { return App->ExecuteDialog(Dialog.get(), record); }

  std::unique_ptr<TDialog> Dialog;
};

// One entry: the record starts with Given, Keys are typed, then the field must show Shows, padded
// on the left to Length, and the record must hold Stored.
struct TNumberCase {
  const char* Name;
  bool Signed;
  int Length;
  int Conversion;
  int Units;
  int16_t Given;
  const char* Keys;  // "<" is Backspace
  const char* Shows;
  int16_t Stored;
};

// Lengths are stored in centimetres and temperatures in hundredths of a degree Celsius, so -5
// gives -500 and 100 °F gives 3778. At 3.3 feet to the metre 99 feet give 3000. 400 m would be
// 40000 and 1100 feet about 33333, both past the 32767 of an int16, so they give NoValue.
TEST_F(InputTest, NumberEntryLikeAPocketCalculator) {
  const TNumberCase cases[] = {
      {"leading zeros do not count", false, 3, cvNone, usMetric, NoValue, "005", "  5", 5},
      {"stops at the field length", false, 2, cvNone, usMetric, NoValue, "123", "12", 12},
      {"signed takes minus", true, 3, cvTemperature, usMetric, NoValue, "-5", " -5", -500},
      {"unsigned ignores signs", false, 3, cvNone, usMetric, NoValue, "+7-", "  7", 7},
      {"letters are ignored", false, 3, cvNone, usMetric, NoValue, "a1b", "  1", 1},
      {"typing replaces the shown value", false, 3, cvLength, usMetric, 2550, "4", "  4", 400},
      {"backspace removes the last digit", false, 3, cvNone, usMetric, NoValue, "12<", "  1", 1},
      {"last digit cleared gives no value", false, 3, cvNone, usMetric, 7, "<", "   ", NoValue},
      {"metric entry too big for the field", false, 3, cvLength, usMetric, NoValue, "400", "400", NoValue},
      {"imperial temperature", false, 3, cvTemperature, usImperial, NoValue, "100", "100", 3778},
      {"imperial length", false, 3, cvLength, usImperial, NoValue, "99", " 99", 3000},
      {"imperial length beyond 16 bits", false, 4, cvLength, usImperial, NoValue, "1100", "1100", NoValue},
  };
  for (const TNumberCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Format.Units = c.Units;
    // Two columns wider than the digits is just the margin, so the length cases take no decimal.
    auto* field = Host(std::make_unique<TNumberInput>(TRect(2, 2, 4 + c.Length, 3), c.Length, c.Conversion, c.Signed));
    uint8_t record[2];
    PutU16(record, static_cast<uint16_t>(c.Given));
    for (const char* k = c.Keys; *k; ++k)
      if (*k == '<') Key(kbBack);
      else Keys(std::string(1, *k));
    std::string shown;
    Display->Feeder = [&](THeadlessDisplay& d) {
      // The Feeder may be called again; Enter is pushed only once. Even an emptied field gives
      // blanks here, so the text read is never empty.
      if (!shown.empty()) return;
      // The field starts at column 2 and its text one column further.
      shown = ScreenText(3, 2, c.Length);
      d.PushKey(kbEnter);
    };
    ASSERT_EQ(Run(record), cmOK);
    EXPECT_EQ(shown, c.Shows);
    EXPECT_EQ(field->Data, c.Shows);
    EXPECT_EQ(static_cast<int16_t>(GetU16(record)), c.Stored);
    // The Feeder refers to this pass's local variables, so it is dropped before they go out of
    // scope.
    Display->Feeder = nullptr;
  }
}

// The value is only shown here, never typed, so no dialog is needed and the field gets its format
// directly.
TEST_F(InputTest, NumberShowsTheEditorsRoundedValue) {
  struct {
    int Units, Conversion;
    int16_t Value;
    const char* Shows;
  } cases[] = {
      {usMetric, cvLength, 2550, " 26"},       // nearest(25.51)
      {usMetric, cvLength, 2548, " 25"},       // nearest(25.49)
      {usMetric, cvTemperature, -120, " -1"},  // nearest(-1.19)
      {usImperial, cvLength, 2550, " 84"},
      {usMetric, cvNone, 123, "123"},
      {usMetric, cvLength, NoValue, "   "},
  };
  for (const auto& c : cases) {
    Format.Units = c.Units;
    // Signed, so that the negative temperature can be shown; 3 digits plus the margin make the
    // width 5.
    TNumberInput field(TRect(0, 0, 5, 1), 3, static_cast<uint8_t>(c.Conversion), true);
    field.FormatSettings = &Format;
    uint8_t record[2];
    PutU16(record, static_cast<uint16_t>(c.Value));
    field.SetData(record);
    EXPECT_EQ(field.Data, c.Shows) << c.Value;
  }
}

TEST_F(InputTest, UntouchedNumberKeepsItsExactValue) {
  // 25.49 m shows as 26; OK without typing must not turn it into 26.00 m.
  auto* field = Host(std::make_unique<TNumberInput>(TRect(2, 2, 7, 3), 3, cvLength, false));
  uint8_t record[2];
  PutU16(record, 2549);
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(GetU16(record), 2549);
  // Typing the same number again is no change either; another number is stored.
  Keys("27");
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(GetU16(record), 2700);
  // A read-only field leaves the record alone whatever it shows.
  field->Options &= static_cast<uint16_t>(~ofSelectable);
  field->SetData(record);
  // A value other than the one the field was given tells a record left alone from one written back
  // with 2700.
  PutU16(record, 1234);
  field->GetData(record);
  EXPECT_EQ(GetU16(record), 1234);
}

TEST_F(InputTest, DateIsTypedOverWithTheSeparatorsSteppedOver) {
  auto* field = Host(std::make_unique<TDateInput>(TRect(2, 2, 14, 3)));
  uint8_t record[4];
  PutU32(record, static_cast<uint32_t>(DayNumber(1, 1, 2000)));
  // Eight digits fill the ten characters, as the cursor steps over both separators.
  Keys("0503x1995");  // "x" sounds the bell and is ignored
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(field->Data, "05/03/1995");
  EXPECT_EQ(static_cast<int32_t>(GetU32(record)), DayNumber(5, 3, 1995));
  EXPECT_EQ(Display->Beeps, 1);
  // Left steps back over the separator: the day's second digit is at position 1.
  Key(kbRight);
  // From position 0 the first Right goes to 1, the second over the separator to 3, and Left back
  // to 1. The 7 then turns "05" into "07".
  Key(kbRight);
  Key(kbLeft);
  Keys("7");
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(field->Data, "07/03/1995");
}

TEST_F(InputTest, InvalidDateWarnsAndKeepsTheDialogOpen) {
  auto* field = Host(std::make_unique<TDateInput>(TRect(2, 2, 14, 3)));
  // With a second input the record is 4 + 2 bytes, the date first.
  Dialog->Insert(std::make_unique<TNumberInput>(TRect(2, 4, 7, 5), 3, cvNone, false));
  const int32_t given = DayNumber(12, 7, 2023);
  uint8_t record[6] = {};
  PutU32(record, static_cast<uint32_t>(given));
  // Typed over 12/07/2023 it leaves the year standing: 31/02/2023.
  Keys("31/02");  // 31 February
  Key(kbTab);     // leave the field, then OK
  Key(kbEnter);
  std::vector<std::string> seen;
  bool focusedAfter = false;
  // The size of seen is the step: 0 while the box is up, 1 once Enter has closed it. Esc then ends
  // the dialog without storing.
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (seen.empty()) {  // the warning box is up
      seen.push_back(Shows("Invalid date.") ? "warning" : "none");
      d.PushKey(kbEnter);
    } else if (seen.size() == 1) {  // back in the dialog, which is still open
      seen.push_back(Running() == Dialog.get() ? "open" : "closed");
      // Tab had moved the focus away, so this holds only if Valid brought it back.
      focusedAfter = field->GetState(sfFocused);
      d.PushKey(kbEsc);
    }
  };
  EXPECT_EQ(Run(record), cmCancel);
  EXPECT_EQ(seen, (std::vector<std::string>{"warning", "open"}));
  EXPECT_TRUE(focusedAfter);
  EXPECT_EQ(static_cast<int32_t>(GetU32(record)), given);
  // Typed again from the given date, a valid day is stored.
  Display->Feeder = nullptr;
  // The cancelled run left the record at 12 July, so typing 28 over the day is enough.
  Dialog->SetCurrent(field);
  Keys("28");
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(static_cast<int32_t>(GetU32(record)), DayNumber(28, 7, 2023));
}

TEST_F(InputTest, TimeClearedWithBackspaceGivesNoValue) {
  auto* field = Host(std::make_unique<TTimeInput>(TRect(2, 2, 9, 3)));
  uint8_t record[2];
  PutU16(record, 10 * 60 + 30);
  // A single Backspace clears all of "10:30", not just one character.
  Key(kbBack);
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(field->Data, "hh:mm");
  EXPECT_EQ(static_cast<int16_t>(GetU16(record)), NoValue);
  // Typed over: the colon is stepped over.
  Keys("0945");
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(GetU16(record), 9 * 60 + 45);
  // Partly typed still holds letters: no value.
  Key(kbDel);
  // Leaves "1h:mm", which passes OK like the untouched "hh:mm" does.
  Keys("1");
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(static_cast<int16_t>(GetU16(record)), NoValue);
}

TEST_F(InputTest, InvalidTimeWarnsWithItsOwnText) {
  Host(std::make_unique<TTimeInput>(TRect(2, 2, 9, 3)));
  uint8_t record[2];
  PutU16(record, 600);
  // Gives 25:61, all digits but no time of day, so it is refused where remaining letters are not.
  Keys("2561");
  Key(kbEnter);
  bool warned = false;
  Display->Feeder = [&](THeadlessDisplay& d) {
    // The keys go out once: Enter for the warning box, Esc for the dialog behind it.
    if (warned) return;
    warned = Shows("Invalid time.");
    d.PushKey(kbEnter);
    d.PushKey(kbEsc);
  };
  EXPECT_EQ(Run(record), cmCancel);
  EXPECT_TRUE(warned);
  EXPECT_EQ(GetU16(record), 600);
}

TEST_F(InputTest, ReadOnlyTimeShowsBlanksForNoValue) {
  TTimeInput field(TRect(0, 0, 7, 1));
  uint8_t record[2];
  PutU16(record, static_cast<uint16_t>(NoValue));
  field.SetData(record);
  EXPECT_EQ(field.Data, "hh:mm");
  field.Options &= static_cast<uint16_t>(~ofSelectable);
  // The blanks are chosen in SetData, so clearing ofSelectable alone would leave "hh:mm" standing.
  field.SetData(record);
  EXPECT_EQ(field.Data, "     ");
  // Differs from the field's NoValue, so writing that back would show.
  PutU16(record, 5);
  field.GetData(record);
  EXPECT_EQ(GetU16(record), 5);  // untouched
}

TEST_F(InputTest, TextExchangesStringReferences) {
  auto* field = Host(std::make_unique<TTextInput>(TRect(2, 2, 14, 3), 10));
  uint8_t record[4] = {};
  // nil shows an empty text; typing gives a new reference.
  Keys("Reef");
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(GetRecordString(record), "Reef");
  // Kept to check below that this string was released, not merely dropped from the record.
  uint32_t first = GetU32(record);
  // Emptied, it gives nil and frees the old string.
  Key(kbEnd);
  // Here Backspace removes one character at a time, hence four for "Reef".
  for (int i = 0; i < 4; ++i) Key(kbBack);
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(GetU32(record), 0u);
  EXPECT_EQ(StringOfRef(first), "");
  // A text longer than the field's capacity comes back whole when it was not edited.
  SetRecordString(record, "A very long place name");
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(field->Data, "A very lon");
  EXPECT_EQ(GetRecordString(record), "A very long place name");
  // The record still owns its last string, and nothing else would release it.
  ReleaseStringRef(GetU32(record));
}

TEST_F(InputTest, PlainInputLineDoesNotSelectOnFocus) {
  auto* field = Host(std::make_unique<TDiveInputLine>(TRect(2, 2, 14, 3), 10));
  // The plain line exchanges a length byte followed by the characters: 1 + 10 bytes for a capacity
  // of 10.
  uint8_t record[11] = {3, 'a', 'b', 'c'};
  Keys("d");  // appended, not replacing a selection
  Key(kbEnter);
  ASSERT_EQ(Run(record), cmOK);
  EXPECT_EQ(field->Data, "abcd");
}

}  // namespace
