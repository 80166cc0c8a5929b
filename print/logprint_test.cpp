/*
 * Tests the printouts by reading back the bytes the printer wrote to lpt1.out and comparing them
 * with lines spelled out by hand. Range stands in for the dialog, so the commands run from the
 * default numbers through the range check to the finished pages. The fixture fixes the clock,
 * because the head of a list shows the current date. Tests that print more than once delete the
 * output file in between, so that each check sees one job only.
 */
#include "print/logprint.h"

#include "language/daynum.h"
#include "language/units.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/testing.h"
#include "print/statistics.h"
#include "print/testing.h"

namespace {

// A dialog that always answers OK with from..to. When defaults is given, it first receives the
// numbers the command offered; the pointer is copied into the function, so its target must outlive
// the call.
TRangeDialog Range(int from, int to, TPrintRange* defaults = nullptr) {
  return [=](void* record) {
    auto* r = static_cast<uint8_t*>(record);
    // Read before the bytes are overwritten below. The low byte comes first: 300 is stored as 44,
    // 1.
    if (defaults) *defaults = {static_cast<uint16_t>(r[0] | r[1] << 8), static_cast<uint16_t>(r[2] | r[3] << 8)};
    r[0] = static_cast<uint8_t>(from), r[1] = static_cast<uint8_t>(from >> 8);
    r[2] = static_cast<uint8_t>(to), r[3] = static_cast<uint8_t>(to >> 8);
    return true;
  };
}

class LogPrintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TDosDateTime now;
    now.Year = 2026, now.Month = 12, now.Day = 22;
    SetClockForTesting(now);
  }
  void TearDown() override {
    // Takes the fixed date away again, so that it does not reach tests that run later in the same
    // process.
    SetClockForTesting(std::nullopt);
    PrintTest::TearDown();
  }
  // Splits at CR LF only. A lone carriage return stays inside its line, and whatever follows the
  // last line end is kept as a final entry, even when empty.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2)
      lines.push_back(text.substr(start, p - start));
    lines.push_back(text.substr(start));
    return lines;
  }
  TPrinterSettings Settings;
};

const std::string V = "\xB3";

// Two different bytes in 0x0102 prove the byte order, and 0xFFFF that the full 16 bits are kept.
TEST(PrintRange, RecordIsFromDiveThenToDive) {
  ExpectRecordBytes<TPrintRange>({
      {{1, 1}, {1, 0, 1, 0}},
      {{0x0102, 0xFFFF}, {2, 1, 0xFF, 0xFF}},
  });
}

TEST_F(LogPrintTest, ListRowsKeepTheColumnsInBothUnits) {
  auto logbook = NumberedLogbook(1, 7);
  TDive& dive = *logbook->At(0);
  EXPECT_EQ(LogbookListRow(Format, dive), V + "    7 " + V + " 01/05/96 " + V + " 09:05 " + V + "  30.0 " + V +
                                              " 0:45 " + V + " Blue Hole  " + V + " Ann         " + V);
  // Only the depth column changes: whole feet, without a decimal, in the same five characters.
  Format.Units = usImperial;
  EXPECT_NE(LogbookListRow(Format, dive).find(V + "    99 " + V), std::string::npos);
  // Fields without a value are blanks of their width.
  dive.StartTime = static_cast<uint16_t>(NoValue);
  dive.MaxDepth = NoValue;
  dive.DiveTime = NoValue;
  dive.Text1.clear();
  EXPECT_EQ(LogbookListRow(Format, dive), V + "    7 " + V + " 01/05/96 " + V + "       " + V + "       " + V +
                                              "      " + V + "            " + V + " Ann         " + V);
  // Seven columns of 61 characters together and 8 vertical lines, also when the fields are blank.
  EXPECT_EQ(LogbookListRow(Format, dive).size(), 69u);
  EXPECT_EQ(LogbookListFillerRow(), V + "      " + V + "          " + V + "       " + V + "       " + V + "      " + V +
                                        "            " + V + "             " + V);
}

// 45 dives split into 20, 20 and 5, so the third half page needs 15 filler rows.
TEST_F(LogPrintTest, ListOf45DivesFillsThreePageHalves) {
  auto logbook = NumberedLogbook(45);
  TPrintRange defaults;
  PrintLogbookList(Printer, Format, *logbook, Settings, "C:\\LOGS\\REEF.LOG", Range(1, 45, &defaults));
  EXPECT_EQ(defaults.FromDive, 1);
  EXPECT_EQ(defaults.ToDive, 45);
  std::string out = Printed();
  EXPECT_EQ(CountOf(out, "HEADINGS"), 3u);
  EXPECT_EQ(CountOf(out, "\f"), 1u);  // after the second page half only
  EXPECT_EQ(CountOf(out, LogbookListFillerRow()), 15u);
  EXPECT_EQ(CountOf(out, PrinterTypes[0].ResetSeq), 2u);
  // The third half page is the upper half of a second sheet, which is left unfinished.
  EXPECT_FALSE(Printer.FreshSheet());
  std::vector<std::string> lines = Lines(out);
  // The page head: an empty line, then the frame with the file name and the date.
  auto head = std::find(lines.begin(), lines.end(), Esc("=") + "\r\xDA" + std::string(67, '\xC4') + "\xBF");
  ASSERT_NE(head, lines.end());
  // The name has 16 characters in a field of 47, and the date has 10 in a field of 18, which
  // leaves 8 blanks before it.
  EXPECT_EQ(head[1], V + " C:\\LOGS\\REEF.LOG" + std::string(47 - 16, ' ') + std::string(8, ' ') + "22/12/2026 " + V);
  EXPECT_EQ(head[1].size(), 69u);
  EXPECT_EQ(head[4], "HEADINGS");
  // Entries 0 to 5 are the head: three lines of frame, a rule, the headings and a rule. The 20
  // dives follow as 6 to 25, and the bottom rule is 26.
  EXPECT_EQ(head[6].substr(0, 7), V + "    1 ");
  EXPECT_EQ(head[25].substr(0, 7), V + "   20 ");
  EXPECT_EQ(head[26].substr(0, 1), "\xC0");
}

TEST_F(LogPrintTest, RangesInTheMiddleAndOfOneDive) {
  auto logbook = NumberedLogbook(60, 100);
  // The logbook runs from 100 to 159. 110..149 is exactly 40 dives, so there must be no third page
  // made of filler rows alone.
  PrintLogbookList(Printer, Format, *logbook, Settings, "REEF.LOG", Range(110, 149));
  std::string out = Printed();
  EXPECT_EQ(CountOf(out, "HEADINGS"), 2u);
  EXPECT_EQ(CountOf(out, LogbookListFillerRow()), 0u);
  EXPECT_NE(out.find(V + "  110 "), std::string::npos);
  EXPECT_NE(out.find(V + "  149 "), std::string::npos);
  EXPECT_EQ(out.find(V + "  150 "), std::string::npos);
  EXPECT_TRUE(Printer.FreshSheet());

  // Clears the first job, so that the counts below belong to the second one.
  std::filesystem::remove(Dir / "lpt1.out");
  PrintLogbookList(Printer, Format, *logbook, Settings, "REEF.LOG", Range(120, 120));
  out = Printed();
  EXPECT_EQ(CountOf(out, "HEADINGS"), 1u);
  EXPECT_EQ(CountOf(out, LogbookListFillerRow()), 19u);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(LogPrintTest, InvalidRangesPrintNothing) {
  auto logbook = NumberedLogbook(10, 5);
  // The logbook holds 5 to 14. The cases are a reversed range, a missing first number, and a
  // missing last number just past the end and at the top of the 16-bit range.
  struct {
    int From, To;
  } cases[] = {{8, 6}, {4, 6}, {6, 15}, {6, 0xFFFF}};
  for (auto c : cases) {
    Messages.clear();
    std::filesystem::remove(Dir / "lpt1.out");
    PrintLogbookList(Printer, Format, *logbook, Settings, "REEF.LOG", Range(c.From, c.To));
    // The lone carriage return shows that the printer was made ready and closed without a page in
    // between.
    EXPECT_EQ(Printed(), "\r") << c.From << ".." << c.To;
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "\x03No such range");
  }
  // Cancel, and an empty logbook, end the command at once.
  Messages.clear();
  std::filesystem::remove(Dir / "lpt1.out");
  PrintLogbookList(Printer, Format, *logbook, Settings, "REEF.LOG", [](void*) { return false; });
  TLogbook empty;
  // Range would answer OK here, so the absence of a file shows that the empty logbook ended the
  // command before the printer was used.
  PrintLogbookList(Printer, Format, empty, Settings, "REEF.LOG", Range(1, 1));
  EXPECT_FALSE(std::filesystem::exists(Dir / "lpt1.out"));
  EXPECT_TRUE(Messages.empty());
}

// Dive numbers need not ascend (the dives of two computers, sorted by time): a range runs in
// list order from the first dive of its first number to the first dive of its last, and the
// dialog's defaults, kept, are every dive and the focused dive.
TEST_F(LogPrintTest, RangesFollowTheListOrder) {
  auto logbook = NumberedLogbook(4);
  const int16_t numbers[] = {9, 3, 7, 3};
  for (int k = 0; k < 4; ++k) logbook->At(k)->DiveNumber = numbers[k];
  // 9 is at index 0, 7 at index 2, and 3 at both 1 and 3, where the first one counts. So 3..7
  // gives 1..2, 7..9 runs backwards and 5 does not exist.
  struct {
    uint16_t From, To;
    bool Valid;
    int First, Last;
  } cases[] = {{9, 3, true, 0, 1}, {9, 9, true, 0, 0}, {3, 7, true, 1, 2}, {7, 9, false, 0, 0}, {5, 7, false, 0, 0}};
  for (auto c : cases) {
    int first = -1, last = -1;
    EXPECT_EQ(FindPrintRange(*logbook, {c.From, c.To}, first, last), c.Valid) << c.From << ".." << c.To;
    if (c.Valid) {
      EXPECT_EQ(std::make_pair(first, last), std::make_pair(c.First, c.Last)) << c.From << ".." << c.To;
    }
  }

  // Leaves the record as offered. The defaults are 9..3, which a search would turn into indexes
  // 0..1, so finding all four rows shows that kept defaults are not looked up.
  auto keep = [](void*) { return true; };
  PrintLogbookList(Printer, Format, *logbook, Settings, "REEF.LOG", keep);
  std::string out = Printed();
  size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    // Each search starts at the row found before, so the rows must also appear in list order.
    at = out.find(LogbookListRow(Format, *logbook->At(k)), at);
    EXPECT_NE(at, std::string::npos) << "dive " << k;
  }
  // The focused dive's page, not that of the first dive of its number (the date tells them apart).
  TDiveDefRec date;
  date.Kind = dkDate;
  date.Row = 1;
  date.LabelX = date.ValueX = 14;
  date.Width = 10;
  TDivePageFields fields{{&date}, nullptr};
  std::filesystem::remove(Dir / "lpt1.out");
  // Index 3 has the number 3, as has index 1. Their dates are the 4th and the 2nd of May, which
  // the two counts below tell apart.
  PrintDivePages(Printer, Format, *logbook, 3, fields, Settings, "REEF.LOG", keep);
  EXPECT_EQ(CountOf(Printed(), "04/05/1996"), 1u);
  EXPECT_EQ(CountOf(Printed(), "02/05/1996"), 0u);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(LogPrintTest, DivePagesFillBothHalves) {
  auto logbook = NumberedLogbook(15, 1);
  TPrintRange defaults;
  // Index 4 is dive 5, which must be offered as both ends of the range although 12..13 is then
  // typed.
  PrintDivePages(Printer, Format, *logbook, 4, {}, Settings, "C:\\LOGS\\REEF.LOG", Range(12, 13, &defaults));
  EXPECT_EQ(defaults.FromDive, 5);
  EXPECT_EQ(defaults.ToDive, 5);
  std::string out = Printed();
  EXPECT_EQ(CountOf(out, "\f"), 1u);
  EXPECT_EQ(out.back(), '\f');
  EXPECT_TRUE(Printer.FreshSheet());
  std::vector<std::string> lines = Lines(out);
  // Compares the end of the line only, because printer setup bytes may stand before the frame:
  // unlike a list page, a dive page does not begin with a line end.
  auto top = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.ends_with(Esc("=") + "\r\xC9" + std::string(67, '\xCD') + "\xBB");
  });
  ASSERT_NE(top, lines.end());
  // The body: the pane's left border and the window's right border close every line.
  for (int row = 0; row < 21; ++row) {
    // No field descriptors were passed, so the pane is blank, yet both borders must be there.
    EXPECT_EQ(top[1 + row], "\xBA" + std::string(67, ' ') + "\xBA") << "row " << row;
  }
  EXPECT_EQ(top[22], "\xC7" + std::string(67, '\xC4') + "\xB6");
  EXPECT_EQ(top[23], "\xBA Nereolog dive log" + std::string(49, ' ') + "\xBA");
  EXPECT_EQ(top[24], "\xBA" + std::string(67, ' ') + "\xBA");
  // The name is padded to 12 characters, and the 44 blanks with the word and its space make up the
  // 49 before the number.
  EXPECT_EQ(top[27], "\xBA REEF.LOG    " + std::string(44, ' ') + "Dive 0012 \xBA");
  EXPECT_EQ(top[27].size(), 69u);
  EXPECT_NE(out.find("\xBA REEF.LOG    " + std::string(44, ' ') + "Dive 0013 \xBA"), std::string::npos);
  EXPECT_EQ(CountOf(out, "\xC8" + std::string(67, '\xCD') + "\xBC\r"), 2u);
}

// Texts that hold control characters (and what would be printer commands after an ESC) print
// as characters on every printer: the list and the statistics page keep one sheet of their
// columns and frame, nothing resets the printer or ejects a page.
TEST_F(LogPrintTest, TextsNeverActAsPrinterCommands) {
  auto logbook = NumberedLogbook(2);
  // The ten characters fill the column exactly, so none is cut off. The literal is split after the
  // first escape because E is a hex digit and would be read as part of it.
  logbook->At(0)->Text1 = "\x1b" "E\x0c\x0a\x0d\x1b" "&a0R";  // ESC E resets a PCL printer
  logbook->At(0)->Text2 = "\x1b(^\x05\x00\x9b\x8d";
  const std::string name = "C:\\LOGS\\\x1b\x0cREEF.LOG";
  std::string row = "\xBA Band \x1b@ \x0b\x0c\x0a\x0d \x7f";
  // Pads to 68 characters, so that the border added next closes the row at 69.
  row.resize(68, ' ');
  const std::vector<std::string> rows = {row + "\xBA"};
  for (uint16_t type = 0; type < 4; ++type) {
    std::filesystem::remove(Dir / "lpt1.out");
    Settings.PrinterType = type;
    const TPrinterType& printer = PrinterTypes[type];
    ASSERT_TRUE(Printer.PrinterReady(Settings));
    // Two dives take one half page and the statistics the other, so the job must come out as one
    // sheet with a form feed at its end.
    ASSERT_TRUE(PrintListRange(Printer, Format, *logbook, Settings, name, 0, 1));
    ASSERT_TRUE(PrintStatisticsPage(Printer, rows, Settings, name));
    std::string bytes = Printed();
    TReadPrintout read = ReadPrintout(printer, bytes);
    ASSERT_EQ(read.Error, "") << printer.Name;
    ASSERT_EQ(read.Sheets.size(), 1u) << printer.Name;
    EXPECT_EQ(bytes.back(), '\f') << printer.Name;
    const std::vector<std::string>& lines = read.Sheets[0];
    // Looks for whole lines in the form AsPrinted gives for this printer, since the same text may
    // be printed differently on each type.
    auto has = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has(AsPrinted(printer, LogbookListRow(Format, *logbook->At(0))))) << printer.Name;
    EXPECT_TRUE(has(AsPrinted(printer, V + " " + name + std::string(47 - name.size(), ' ') + "        22/12/2026 " + V)))
        << printer.Name;
    EXPECT_TRUE(has(AsPrinted(printer, rows[0]))) << printer.Name;
    // Six head lines, 20 rows of dives and filler, and the bottom rule, then 5 lines of
    // statistics. A line feed taken from a text would raise the count.
    EXPECT_EQ(lines.size(), (6u + 20u + 1u) + 5u) << printer.Name;  // the list, the statistics
  }
}

}  // namespace
