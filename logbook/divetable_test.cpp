/*
 * Checks the table's layout, lines, head line and order against values worked out by hand, on
 * lines of 77 and 129 characters. The fixture fills the shared language texts before each test and
 * empties them after, since the heads and date pictures come from there. The tests build dives
 * with Dive, turn them into lines and cut those into cells with CellOf, using the layout each line
 * was made with.
 */
#include "logbook/divetable.h"

#include <gtest/gtest.h>

#include "language/daynum.h"
#include "language/langstrings.h"
#include "platform/rtl/cp437.h"
#include "resources/lang/qd/texts.h"

namespace {

// The width of the table's lines in the logbook window on 80 and on 132 columns.
constexpr int NarrowLine = 77, WideLine = 129;

// The literals are UTF-8, with several bytes for some letters, while the table counts one byte per
// screen cell.
std::string Cp437(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(Utf8ToCp437(utf8, out)) << utf8;
  return out;
}

class DiveTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // A head's number is StrTableFirstHead plus the column's enum value, so the head texts must
    // stay in the order of TTableColumn.
    SetLanguageStrings({{StrDateFormat, "dd/mm/yyyy"}, {StrShortDateFormat, "dd/mm/yy"},
                        {StrTableFirstHead + tcNumber, "No."}, {StrTableFirstHead + tcDate, "Date"},
                        {StrTableFirstHead + tcStart, "Start"}, {StrTableFirstHead + tcPlace, "Place"},
                        {StrTableFirstHead + tcCountry, "Country"}, {StrTableFirstHead + tcDepth, "Depth"},
                        {StrTableFirstHead + tcTime, "Time"}, {StrTableFirstHead + tcWater, "Temp"},
                        {StrTableFirstHead + tcBuddy, "Buddy"}, {StrTableFirstHead + tcMarks, "\x04N"}});
  }
  void TearDown() override { SetLanguageStrings({}); }

  // A dive of 12 March 2024 at 09:05, 25.5 m, 47 min, 26.4 degrees.
  static std::unique_ptr<TDive> Dive(int16_t number, const std::string& place = "") {
    auto dive = std::make_unique<TDive>();
    dive->DiveNumber = number;
    dive->Date = DayNumber(12, 3, 2024);
    // Minutes after midnight: 9 * 60 + 5 = 545. Depth and temperature are in hundredths, so 2550
    // is 25.5 m and 2640 is 26.4 degrees.
    dive->StartTime = 545;
    dive->MaxDepth = 2550;
    dive->DiveTime = 47;
    dive->WaterTemp = 2640;
    dive->Text1 = place;
    return dive;
  }

  // The cell of a column in a line.
  static std::string CellOf(const std::string& line, const TDiveTableLayout& layout, int column) {
    // Leaves out the blank after the column. substr throws if the column starts past the line's
    // end.
    return line.substr(static_cast<size_t>(layout.X[static_cast<size_t>(column)]),
                       static_cast<size_t>(layout.Widths[static_cast<size_t>(column)]));
  }

  TFormatSettings Format;
};

TEST_F(DiveTable, ColumnsFillTheLineAndTheTextsTakeWhatAWiderLineGives) {
  for (int width : {NarrowLine, WideLine}) {
    TDiveTableLayout layout = LayoutTable(width);
    int used = 0;
    for (int c = 0; c < TableColumnCount; ++c) {
      EXPECT_EQ(layout.X[static_cast<size_t>(c)], used) << width << " column " << c;
      used += layout.Widths[static_cast<size_t>(c)] + 1;
    }
    // Ten columns bring ten blanks, the last one included, so the widths add up to 67 on a line of
    // 77 and to 119 on one of 129.
    EXPECT_EQ(used, width);
  }
  TDiveTableLayout narrow = LayoutTable(NarrowLine), wide = LayoutTable(WideLine);
  EXPECT_EQ(narrow.Widths[tcDate], 8) << "the short date on 80 columns";
  EXPECT_EQ(wide.Widths[tcDate], 10) << "the year in full on a wider one";
  EXPECT_GE(narrow.Widths[tcPlace], 12);
  EXPECT_GE(narrow.Widths[tcCountry], 9);
  // The wide line has 52 characters more. The date takes 2 of them, which leaves 50 for three
  // texts, enough for each to gain more than 10.
  for (int c : {tcPlace, tcCountry, tcBuddy})
    EXPECT_GT(wide.Widths[static_cast<size_t>(c)], narrow.Widths[static_cast<size_t>(c)] + 10) << c;
  for (int c : {tcNumber, tcStart, tcDepth, tcTime, tcWater, tcMarks})
    EXPECT_EQ(wide.Widths[static_cast<size_t>(c)], narrow.Widths[static_cast<size_t>(c)]) << c;
}

TEST_F(DiveTable, TextsOfEveryWidthAreCutToTheirColumnsAndTheOthersStayInPlace) {
  for (int width : {NarrowLine, WideLine}) {
    TDiveTableLayout layout = LayoutTable(width);
    const int place = layout.Widths[tcPlace];
    // Empty, one short, exactly fitting, one too long, the longest a file holds; letters of
    // the code page beyond ASCII (one screen cell each, more bytes in UTF-8).
    const std::string wideLetters = Cp437("Küstenstraße Çesme É ñ ░▒▓│┤╡");
    for (const std::string& text : {std::string(), std::string(static_cast<size_t>(place - 1), 'p'),
                                    std::string(static_cast<size_t>(place), 'p'),
                                    std::string(static_cast<size_t>(place + 1), 'p'), std::string(255, 'p'),
                                    wideLetters}) {
      auto dive = Dive(12, text);
      dive->Text3 = wideLetters;
      dive->Text2 = "Jo\nAnn";  // a line break stays one cell: nothing wraps
      std::string line = TableRow(Format, layout, *dive);
      ASSERT_EQ(line.size(), static_cast<size_t>(width)) << text;
      // Padding first and cutting after covers short and long texts alike: in a column of 12, 11
      // letters get one blank and 13 lose one letter.
      EXPECT_EQ(CellOf(line, layout, tcPlace), (text + std::string(static_cast<size_t>(place), ' ')).substr(0, static_cast<size_t>(place)));
      const size_t country = static_cast<size_t>(layout.Widths[tcCountry]);
      EXPECT_EQ(CellOf(line, layout, tcCountry), (wideLetters + std::string(country, ' ')).substr(0, country));
      EXPECT_EQ(CellOf(line, layout, tcNumber), " 0012");
      EXPECT_EQ(CellOf(line, layout, tcDepth), " 25.5");
      EXPECT_EQ(CellOf(line, layout, tcTime), " 0:47");
      EXPECT_EQ(CellOf(line, layout, tcWater), "  26");
      EXPECT_EQ(CellOf(line, layout, tcBuddy).substr(0, 6), "Jo\nAnn");
    }
  }
}

TEST_F(DiveTable, ValuesShowInTheUnitsAndEmptyOrTooWideOnesAreNotMisread) {
  TDiveTableLayout layout = LayoutTable(NarrowLine);
  auto dive = Dive(12345);
  dive->Profile = std::make_unique<TProfileBlock>();
  dive->DiveType = DiveTypeNitrox;
  std::string line = TableRow(Format, layout, *dive);
  EXPECT_EQ(CellOf(line, layout, tcNumber), "12345");
  EXPECT_EQ(CellOf(line, layout, tcDate), "12/03/24");
  EXPECT_EQ(CellOf(line, layout, tcStart), "09:05");
  EXPECT_EQ(CellOf(line, layout, tcMarks), "\x04N");

  // 25.5 m / 0.3048 is 83.7, shown as 84 feet; 26.4 * 1.8 + 32 is 79.5, shown as 80 degrees.
  TFormatSettings imperial(usImperial);
  line = TableRow(imperial, layout, *dive);
  EXPECT_EQ(CellOf(line, layout, tcDepth), "   84");
  EXPECT_EQ(CellOf(line, layout, tcWater), "  80");

  TDive empty;  // no time, depth, dive time or temperature: blanks, not 0 or 327.7
  empty.Date = -1;
  line = TableRow(Format, layout, empty);
  // A missing date may leave its separators, so slashes pass as well as blanks, but a digit fails.
  for (int c : {tcDate, tcStart, tcDepth, tcTime, tcWater, tcMarks})
    EXPECT_EQ(CellOf(line, layout, c).find_first_not_of(' ' + std::string("/")), std::string::npos) << c;

  auto odd = Dive(-12345);  // what a damaged file may hold
  odd->DiveTime = 10000;    // 166 hours 40 minutes
  odd->MaxDepth = -32000;
  // Written out, the three values are -12345, 166:40 and -320.0, six characters each for columns
  // of five. Cut digits would read as another number, so the cell is filled with # instead.
  line = TableRow(Format, layout, *odd);
  EXPECT_EQ(CellOf(line, layout, tcNumber), "#####");
  EXPECT_EQ(CellOf(line, layout, tcTime), "#####");
  EXPECT_EQ(CellOf(line, layout, tcDepth), "#####");
}

TEST_F(DiveTable, TheHeadLineNamesTheColumnsAndMarksTheSortedOne) {
  TDiveTableLayout layout = LayoutTable(NarrowLine);
  constexpr char Up = 30, Down = 31;
  std::string head = TableHeadLine(layout, {tcPlace, false});
  ASSERT_EQ(head.size(), static_cast<size_t>(NarrowLine));
  EXPECT_EQ(CellOf(head, layout, tcNumber), "  No.");
  // A text's head is left-aligned, so its arrow follows the name inside the cell.
  EXPECT_EQ(head.substr(static_cast<size_t>(layout.X[tcPlace]), 6), "Place" + std::string(1, Up));
  EXPECT_EQ(head.find(Down), std::string::npos);

  // A number's head is right-aligned: its mark stands in the blank after the column.
  head = TableHeadLine(layout, {tcDepth, true});
  EXPECT_EQ(CellOf(head, layout, tcDepth), "Depth");
  EXPECT_EQ(head[static_cast<size_t>(layout.X[tcDepth] + layout.Widths[tcDepth])], Down);
  EXPECT_EQ(head.find(Up), std::string::npos);

  // A click anywhere in a column's place, its blank too, names the column.
  EXPECT_EQ(TableColumnAt(layout, layout.X[tcDepth]), tcDepth);
  EXPECT_EQ(TableColumnAt(layout, layout.X[tcDepth] + layout.Widths[tcDepth]), tcDepth);
  EXPECT_EQ(TableColumnAt(layout, 0), tcNumber);
  EXPECT_EQ(TableColumnAt(layout, NarrowLine + 5), -1);
}

TEST_F(DiveTable, SortingOrdersTheViewWithEmptyValuesLastAndTiesInLogbookOrder) {
  TLogbook logbook;
  struct {
    int16_t Depth;
    const char* Place;
  } dives[] = {{1800, "Zenobia"}, {NoValue, "ägypten"}, {3000, ""}, {1800, "Abu Nuhas"}, {4250, "Bali"}};
  for (const auto& d : dives) {
    // Numbers run from 1 to 5 and dates rise by a day per dive, so sorting by either one ascending
    // gives the logbook's own order.
    auto dive = Dive(static_cast<int16_t>(logbook.Count() + 1), Cp437(d.Place));
    dive->Date += logbook.Count();
    dive->MaxDepth = d.Depth;
    logbook.AtInsert(logbook.Count(), std::move(dive));
  }
  using TOrder = std::vector<int>;
  // Dives 0 and 3 are both 18 m deep and keep their order, then come 30 m and 42.5 m; dive 1 has
  // no depth.
  EXPECT_EQ(TableOrder(logbook, {tcDepth, false}), (TOrder{0, 3, 2, 4, 1}));
  // Not the ascending order reversed: the tied dives are still 0 before 3, and dive 1 stays at the
  // end.
  EXPECT_EQ(TableOrder(logbook, {tcDepth, true}), (TOrder{4, 2, 0, 3, 1})) << "the deepest first, no depth last";
  // By plain byte value the ä (0x84) would come after Z; folded to a, it falls between Abu Nuhas
  // and Bali. The empty place is last.
  EXPECT_EQ(TableOrder(logbook, {tcPlace, false}), (TOrder{3, 1, 4, 0, 2})) << "Ä sorts as A, case ignored";
  EXPECT_EQ(TableOrder(logbook, {tcPlace, true}), (TOrder{0, 4, 1, 3, 2}));
  EXPECT_EQ(TableOrder(logbook, {tcNumber, true}), (TOrder{4, 3, 2, 1, 0}));
  EXPECT_EQ(TableOrder(logbook, {tcDate, false}), (TOrder{0, 1, 2, 3, 4}));
  EXPECT_TRUE(TableOrder(TLogbook(), {tcBuddy, false}).empty());

  // Moving on drops the direction: from depth descending to time ascending, and from the last
  // column back to the first.
  EXPECT_EQ(NextSortColumn({tcDepth, true}), (TTableSort{tcTime, false}));
  EXPECT_EQ(NextSortColumn({tcMarks, false}), (TTableSort{tcNumber, false}));
}

}  // namespace
