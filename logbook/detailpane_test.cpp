/*
 * Checks the pane's layout without a screen: the fixture builds a descriptor table and one choice
 * list, Draw runs DetailPaneTexts for a window of 80 by 23, and At looks up the text at a cell.
 * Value columns are ValueX + 12, so 14 is read at 26 and 50 at 62. The language strings are
 * global, so SetUp installs the date format and TearDown clears it again.
 */
#include "logbook/detailpane.h"

#include <gtest/gtest.h>

#include "language/daynum.h"
#include "language/langstrings.h"
#include "language/units.h"

namespace {

TDiveDefRec Def(uint8_t kind, uint8_t labelX, uint8_t valueX, uint8_t row, uint8_t width, uint8_t size,
                const char* caption, uint8_t conversion = 0, uint8_t listNo = 0) {
  TDiveDefRec d;
  d.Kind = kind;
  d.LabelX = labelX;
  d.ValueX = valueX;
  d.Row = row;
  d.Width = width;
  d.Size = size;
  d.Caption = caption;
  d.Conversion = conversion;
  d.ListNo = listNo;
  return d;
}

// Null when no text starts at the cell. The pointer goes into the vector, which must outlive it.
const TPaneText* At(const std::vector<TPaneText>& texts, int column, int row) {
  const TPaneText* found = nullptr;
  for (const auto& t : texts)
    if (t.Column == column && t.Row == row) found = &t;  // the last drawn wins
  return found;
}

class DetailPane : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageStrings({{197, "dd/mm/yyyy"}});
    // The dive's block in order: Date, StartTime, Text1, Text2, AltitudeClass, then a separator.
    Defs = {Def(dkDate, 1, 14, 1, 10, 4, "~D~ate"),
            Def(dkTime, 1, 14, 2, 5, 2, "~T~ime"),
            Def(dkText, 1, 14, 3, 20, 31, "~P~lace"),
            Def(dkMultiLineText, 1, 14, 10, 12, 255, "~N~otes"),
            Def(dkChoice, 1, 14, 4, 12, 1, "~A~ltitude", 0, 1),
            Def(dkSingleSeparator, 0, 0, 5, 0, 0, ""),
            Def(dkTime, 1, 14, 6, 5, 2, "Interval"),
            Def(dkChoice, 1, 14, 7, 8, 1, "Choice2", 0, 2),
            Def(dkNumber, 1, 14, 8, 3, 2, "Value2"),
            Def(dkChoice, 1, 14, 9, 8, 1, "Choice3", 0, 3),
            Def(dkNumber, 40, 50, 1, 3, 2, "Tank", 3),
            Def(dkNumber, 40, 50, 2, 5, 2, "Depth", 1)};
    // These point into Defs, which must not grow afterwards.
    for (auto& d : Defs) Pointers.push_back(&d);
    Altitudes.Items = {"Sea level", "Mountain"};
  }
  void TearDown() override { SetLanguageStrings({}); }
  std::vector<TPaneText> Draw(bool captions, const TDive* dive) {
    // Lists 2 and 3 are unknown, which gives those choices an empty text.
    return DetailPaneTexts(Format, Pointers, captions, dive,
                           [this](int list) { return list == 1 ? &Altitudes : nullptr; }, 80, 23);
  }
  std::vector<TDiveDefRec> Defs;
  std::vector<const TDiveDefRec*> Pointers;
  TChoiceList Altitudes;
  TFormatSettings Format;
};

TEST_F(DetailPane, FrameSeparatorsAndCaptions) {
  auto texts = Draw(true, nullptr);
  EXPECT_EQ(At(texts, 11, 0)->Text, "\xCB");
  EXPECT_EQ(At(texts, 11, 21)->Text, "\xBA");
  EXPECT_EQ(At(texts, 11, 22)->Text, "\xCA");
  // The separator comes after the vertical line's piece in the same cell, so At finds the
  // separator.
  const TPaneText* sep = At(texts, 11, 5);
  ASSERT_TRUE(sep);
  EXPECT_EQ(sep->Text.size(), 69u);
  EXPECT_EQ(sep->Text.front(), '\xC7');
  EXPECT_EQ(At(texts, 13, 1)->Text, "Date");
  EXPECT_EQ(At(texts, 13, 1)->Color, pcCaption);
  auto blank = Draw(false, nullptr);
  EXPECT_EQ(At(blank, 13, 1)->Text, std::string(66, ' '));
}

TEST_F(DetailPane, ValuesOfADive) {
  TDive d;
  d.Date = DayNumber(14, 6, 2026);
  d.StartTime = 605;
  d.Text1 = "Blue Hole";
  d.Text2 = "A long note that wraps over lines";
  d.AltitudeClass = 1;
  d.TankVolume = 1200;
  d.MaxDepth = 2550;
  auto texts = Draw(true, &d);
  EXPECT_EQ(At(texts, 26, 1)->Text, "14/06/2026");
  EXPECT_EQ(At(texts, 26, 2)->Text, "10:05");
  EXPECT_EQ(At(texts, 26, 3)->Text, "Blue Hole" + std::string(11, ' '));
  EXPECT_EQ(At(texts, 26, 4)->Text, "Mountain    ");
  EXPECT_EQ(At(texts, 26, 6)->Text, "     ");  // no surface interval
  EXPECT_EQ(At(texts, 26, 8)->Text, "        ");  // NoValue: 8 blanks
  // 1200 is shown as 12 l and 2550 cm as 25.5 m; both texts are longer than their Width, 3 and 5,
  // and stay uncut.
  EXPECT_EQ(At(texts, 62, 1)->Text, " 12 l");
  EXPECT_EQ(At(texts, 62, 2)->Text, " 25.5 m");
  EXPECT_EQ(At(texts, 26, 10)->Text, "A long note  ");
  EXPECT_EQ(At(texts, 26, 11)->Text, "that wraps   ");
  EXPECT_EQ(At(texts, 26, 12)->Text, "over lines   ");
  EXPECT_EQ(At(texts, 25, 13)->Text, std::string(13, ' '));
  Format.Units = usImperial;
  // 2550 / 30.48 = 83.7, rounded to 84 feet.
  EXPECT_EQ(At(Draw(true, &d), 62, 2)->Text, "   84 ft");
}

TEST_F(DetailPane, WrappingAndListItems) {
  EXPECT_EQ(WrapText("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  EXPECT_EQ(WrapText("ab cd", 5), (std::vector<std::string>{"ab cd"}));
  // 100 characters would fill ten lines; six are kept.
  EXPECT_EQ(WrapText(std::string(100, 'x'), 10).size(), 6u);
  TDive d;
  d.DiveNumber = 7;
  EXPECT_EQ(DiveListItemText(d), "0007");
  d.Profile = std::make_unique<TProfileBlock>();
  EXPECT_EQ(DiveListItemText(d), "0007\x04");
}

}  // namespace
