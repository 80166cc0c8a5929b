/*
 * Checks the statistics dialog from the counts placed in it to the bytes sent to the printer. The
 * first tests fill a bare dialog of the usual size, so they need no language file, and drive it
 * with command events as its buttons would. The tests under QD_LANGUAGE_FILE take the real "Stat"
 * dialog and compare the printed rows with what a headless screen shows. Each test hands its
 * dialog over to FillStatistics and works on the returned one from then on.
 */
#include "print/ui/statdialog.h"

#include "language/units.h"
#include "logbook/ui/editorhooks.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/screen.h"
#include "platform/tv/button.h"
#include "platform/tv/program.h"
#include "platform/tv/register.h"
#include "platform/tv/resource.h"
#include "platform/tv/statictext.h"
#include "print/testing.h"

namespace {

class StatDialogTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // A function static, so the types are registered once, however many tests of this fixture run.
    static bool registered = [] {
      RegisterTvTypes();
      return true;
    }();
    (void)registered;
  }
  // The text placed at (x, y) of the dialog, or "?".
  static std::string TextAt(const TDialog& dialog, int x, int y) {
    // The search goes by the right edge, x + 15, because the left edge of a placed text depends on
    // its leading blanks. "?" tells a missing view from one with an empty text.
    std::string found = "?";
    dialog.ForEach([&](TView* v) {
      auto* text = dynamic_cast<TStaticText*>(v);
      if (text && v->Origin.Y == y && v->Origin.X <= x + 15 && v->Origin.X + v->Size.X == x + 15 &&
          !dynamic_cast<TLabel*>(v))
        found = text->Text;
    });
    return found;
  }
};

TEST_F(StatDialogTest, FillsTheDialogAndPrintsItsStatisticsRows) {
  TLogbook logbook;
  // The times 30, 31, 32 and 33 add up to 126 minutes, shown as 2:06. The depths 1000, 2500, 4000
  // and 5500 put one dive in the first band and one in the last, and leave the fifth, on row 9,
  // empty.
  for (int i = 0; i < 4; ++i)
    AddNextDay(logbook, DepthDive(static_cast<int16_t>(1000 + 1500 * i), static_cast<int16_t>(30 + i)));
  Format.Units = usImperial;
  auto plain = std::make_unique<TDialog>(TRect(5, 1, 74, 24), "Statistics");
  auto stat = FillStatistics(std::move(plain), Format, &logbook, Printer, TPrinterSettings{}, "C:\\LOGS\\REEF.LOG");
  ASSERT_TRUE(stat);
  EXPECT_EQ(stat->Title, "Statistics");
  EXPECT_EQ(TextAt(*stat, 22, 2), "4  (100 %)");
  EXPECT_EQ(TextAt(*stat, 53, 2), "2:06");
  EXPECT_EQ(TextAt(*stat, 53, 3), "0:32");  // 126 / 4 = 31.5, rounded up
  EXPECT_EQ(TextAt(*stat, 22, 5), "1  ( 25 %)");
  EXPECT_EQ(TextAt(*stat, 22, 9), "0  (  0 %)");
  EXPECT_EQ(TextAt(*stat, 22, 10), "1  ( 25 %)");
  EXPECT_EQ(TextAt(*stat, 3, 5), "0...30 ft:");
  EXPECT_EQ(TextAt(*stat, 3, 10), "> 150 ft:");
  EXPECT_EQ(TextAt(*stat, 53, 17), "0  (  0 %)");

  // The printout: the rows 2..18 of the dialog in its frame, the values where they were placed.
  std::vector<std::string> rows = StatisticsRows(*stat);
  ASSERT_EQ(rows.size(), 17u);
  for (const std::string& row : rows) {
    // The dialog spans x = 5 to 74, which makes 69 columns.
    ASSERT_EQ(row.size(), 69u);
    EXPECT_EQ(row.front(), '\xBA');
    EXPECT_EQ(row.back(), '\xBA');
  }
  // Three leading blanks, ten characters of text and two blanks fill the 15 cells, so the count
  // sits where PlaceText was told to put it.
  EXPECT_EQ(rows[0].substr(22, 15), "   4  (100 %)  ");
  EXPECT_EQ(rows[3].substr(3, 19), "  0...30 ft:       ");
  TEvent print;
  // Sent as a command rather than by calling PrintStatistics, so the printer, settings and file
  // name stored in the dialog are tested as well.
  print.What = evCommand;
  print.Command = cmPrintStatistics;
  stat->HandleEvent(print);
  EXPECT_EQ(print.What, evNothing);
  std::string out = Printed();
  std::string expected = Esc("=") + "\n\n\xC9" + std::string(67, '\xCD') + "\xBB\r\n";
  for (const std::string& row : rows) expected += row + "\r\n";
  expected += "\xCC" + std::string(67, '\xCD') + "\xB9\r\n";
  // Only the file name is printed, without its directory, padded to 12 characters; with the frame
  // and the blanks the line is again 69 wide.
  expected += "\xBA REEF.LOG    " + std::string(53, ' ') + " \xBA\r\n";
  expected += "\xC8" + std::string(67, '\xCD') + "\xBC\r";
  // Only the end of the output is compared, as printer setup may come before it. Without this
  // check a short output would make the unsigned subtraction below wrap around.
  ASSERT_GE(out.size(), expected.size());
  EXPECT_EQ(out.substr(out.size() - expected.size()), expected);
  EXPECT_FALSE(Printer.FreshSheet());
}

TEST_F(StatDialogTest, ChartsEndTheDialogWhenTheyNameADiveToGoTo) {
  TLogbook logbook;
  auto stat =
      FillStatistics(std::make_unique<TDialog>(TRect(5, 1, 74, 24), "S"), Format, &logbook, Printer, {}, "X.LOG");
  ASSERT_TRUE(stat);
  TEvent charts;
  charts.What = evCommand;
  charts.Command = cmStatisticsCharts;
  stat->HandleEvent(charts);  // no charts to show: nothing
  EXPECT_EQ(charts.What, evNothing);
  for (int chosen : {-1, 4}) {
    int shown = 0;
    stat->ShowCharts = [&] {
      ++shown;
      return chosen;
    };
    // EndModal sets EndState only on a modal view, so the test gives the dialog the state that
    // running it would.
    stat->SetState(sfModal, true);
    stat->EndState = 0;
    // HandleEvent cleared the event in the round before, so it has to be armed again.
    charts.What = evCommand;
    charts.Command = cmStatisticsCharts;
    stat->HandleEvent(charts);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(stat->ChosenDive, chosen);
    EXPECT_EQ(stat->EndState, chosen >= 0 ? cmOK : 0);  // back to the logbook at the dive
  }
}

TEST_F(StatDialogTest, EmptyLogbookShowsCountsWithoutShares) {
  TLogbook logbook;
  auto stat =
      FillStatistics(std::make_unique<TDialog>(TRect(5, 1, 74, 24), "S"), Format, &logbook, Printer, {}, "X.LOG");
  ASSERT_TRUE(stat);
  EXPECT_EQ(TextAt(*stat, 22, 2), "0");
  // With no dives the mean has nothing to divide by and must come out as zero.
  EXPECT_EQ(TextAt(*stat, 53, 3), "0:00");
  EXPECT_EQ(TextAt(*stat, 3, 5), "0...10 m:");
}

}  // namespace

#ifdef QD_LANGUAGE_FILE
namespace {

TEST(StatDialogResource, TheLanguageFilesDialogBecomesAStatDialog) {
  RegisterTvTypes();
  RegisterDiveEditorTypes();
  auto read = TResourceFile::Open(QD_LANGUAGE_FILE);
  ASSERT_TRUE(read) << read.Error();
  const std::unique_ptr<TResourceFile>& file = read.Value();
  auto dialog = file->GetAs<TDialog>("Stat");
  ASSERT_TRUE(dialog) << file->Get("Stat").Error();
  size_t views = 0;
  // Counted now, because the dialog is moved away by FillStatistics.
  dialog->ForEach([&views](TView*) { ++views; });
  TLogbook logbook;
  TTestPrinterUi ui;
  TPrinter printer(ui);
  auto stat = FillStatistics(std::move(dialog), TFormatSettings(), &logbook, printer, {}, "X.LOG");
  ASSERT_TRUE(stat);
  EXPECT_EQ(stat->Size.X, 69);
  size_t after = 0;
  bool printButton = false, chartsButton = false;
  stat->ForEach([&](TView* v) {
    ++after;
    if (auto* b = dynamic_cast<TButton*>(v)) {
      printButton |= b->Command == cmPrintStatistics;
      chartsButton |= b->Command == cmStatisticsCharts;
    }
  });
  EXPECT_TRUE(printButton);
  EXPECT_TRUE(chartsButton);
  // The 28 counts are the total, the repetitive dives, 6 depth bands, 7 types, 12 activities and
  // the other activities.
  EXPECT_EQ(after, views + 36);  // 28 counts, 2 times and 6 band labels
}

// The printout holds the statistics rows as the running dialog shows them, and not its buttons
// (whose focus marks 0x10 and 0x11 are control codes to an Epson printer).
TEST_F(StatDialogTest, PrintsTheRowsTheDialogShowsWithoutItsButtons) {
  RegisterDiveEditorTypes();
  auto read = TResourceFile::Open(QD_LANGUAGE_FILE);
  ASSERT_TRUE(read) << read.Error();
  const std::unique_ptr<TResourceFile>& file = read.Value();
  TLogbook logbook;
  for (int i = 0; i < 3; ++i) AddNextDay(logbook, DepthDive(static_cast<int16_t>(900 + 2000 * i)));
  TPrinterSettings settings;
  settings.PrinterType = 2;  // Epson FX
  auto stat = FillStatistics(file->GetAs<TDialog>("Stat"), Format, &logbook, Printer, settings, "REEF.LOG");
  ASSERT_TRUE(stat);
  UseHeadlessDisplay();
  auto app = std::make_unique<TProgram>();
  // The desktop owns the dialog from here on; the plain pointer is good as long as the desktop
  // holds it.
  TStatDialog* shown = DeskTopOf()->Insert(std::move(stat));
  DeskTopOf()->DrawView();
  TPoint origin = shown->MakeGlobal({0, 0});
  std::vector<std::string> rows = StatisticsRows(*shown);
  ASSERT_EQ(rows.size(), 17u);
  // The rows rebuilt from the views must match the drawn screen cell by cell, frame included.
  for (int i = 0; i < 17; ++i) {
    std::string screen;
    for (int x = 0; x < shown->Size.X; ++x)
      screen += static_cast<char>(TextScreen().ReadCell(origin.X + x, origin.Y + StatFirstRow + i).Char);
    EXPECT_EQ(rows[static_cast<size_t>(i)], screen) << "row " << StatFirstRow + i;
  }
  PrintStatistics(Printer, *shown, settings, "REEF.LOG");
  std::string out = Printed();
  EXPECT_EQ(out.find('\x10'), std::string::npos);
  EXPECT_EQ(out.find('\x11'), std::string::npos);
  // The divider and the bottom line begin with other frame characters, so they do not count here.
  EXPECT_EQ(CountOf(out, "\r\n\xBA"), 17u + 1u);  // the rows and the file name line
  EXPECT_EQ(out.find(rows[0]), out.find("\xBB\r\n") + 3);
}

}  // namespace
#endif
