// The logbook window's table view and search as a user drives them: keys and clicks into the
// headless display, the real language file, the logbook file on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "language/daynum.h"
#include "language/langstrings.h"
#include "logbook/ui/divetableview.h"
#include "platform/pc/keys.h"
#include "platform/rtl/cp437.h"
#include "qd/testing.h"
#include "resources/lang/qd/texts.h"

namespace {

namespace fs = std::filesystem;

// Screen rows of the window: the head line and the table's first row; the bottom line.
constexpr int HeadRow = 2, FirstRow = 3, BottomRow = 24;

std::string Cp437(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(Utf8ToCp437(utf8, out)) << utf8;
  return out;
}

std::string FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class QdTable : public TQdProgramTest {
 protected:
  struct TFixtureDive {
    const char* Place;
    const char* Country;
    const char* Buddy;
    const char* Notes;
    int16_t Depth;
  };
  // Dives 1..6, a day apart: texts of every width, letters of the code page beyond ASCII, a
  // hit for "dahab" in a place in two cases and in the notes, a dive without depth.
  static constexpr TFixtureDive Fixture[] = {
      {"Blue Hole, Dahab", "Ägypten", "Ann", "", 2550},
      {"Canyon, DAHAB", "Ägypten", "", "", 3120},
      {"Les Moines", "France", "", "The Dahab trip was warmer", 3840},
      {"", "", "", "", NoValue},
      {"Küstenstraße über Çesme, sehr lange Beschreibung des Tauchplatzes, die nicht passt", "Türkei", "Jo", "", 1830},
      {"Thistlegorm", "Ägypten", "Bob", "", 3000},
  };

  void WriteLogbook() {
    TLogbook book;
    int16_t number = 1;
    for (const TFixtureDive& f : Fixture) {
      auto d = std::make_unique<TDive>();
      d->Date = DayNumber(1, 6, 2026) + number;
      d->StartTime = 600;
      d->DiveNumber = number++;
      d->Text1 = Cp437(f.Place);
      d->Text3 = Cp437(f.Country);
      d->Text2 = Cp437(f.Buddy);
      d->Text4 = Cp437(f.Notes);
      d->MaxDepth = f.Depth;
      d->DiveTime = 45;
      d->WaterTemp = 2400;
      book.AtInsert(book.Count(), std::move(d));
    }
    ASSERT_EQ(WriteLogbookFile("DIVES.LOG", book).Error(), "");
    Settings.FileName = "DIVES.LOG";
  }

  void Start(int columns = ScreenWidth) {
    Display->Columns = columns;
    WriteLogbook();
    App = std::make_unique<TLogbookApp>(Settings, TCommandLine{}, Printer, Link, Graphics);
  }
  void Run() { App->Run(); }
  TLogbook& Logbook() { return *App->Files.Logbook; }
  TLogbookWindow& Window() { return *App->MainWindow; }
  TDiveTableView& Table() { return *Window().Table; }

  // The code page 437 characters of n screen cells.
  std::string Cells(int x, int y, int n) const {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(Display->Cell(x + i, y).Char);
    return s;
  }
  // The numbers of the dives in the table's rows.
  std::vector<int> RowNumbers() {
    std::vector<int> numbers;
    for (int row = 0; row < Table().Range; ++row) numbers.push_back(Table().DiveAt(row)->DiveNumber);
    return numbers;
  }
  int FocusedNumber() { return Window().List->FocusedDive()->DiveNumber; }
};

TEST_F(QdTable, ShowsADiveALineCutToTheColumnsOn80And132ColumnsAndF6GoesBack) {
  for (int columns : {80, 132}) {
    SCOPED_TRACE(columns);
    Start(columns);
    Run();
    // The screen below the clock's line.
    auto screen = [this] { return Display->Dump().substr(Display->Dump().find('\n')); };
    const std::string listScreen = screen();
    Display->PushKey(kbF6);
    Run();
    ASSERT_TRUE(Window().TableShown());
    EXPECT_EQ(Window().Size.X, columns) << "the table takes the screen's width";
    TDiveTableLayout layout = Table().Layout();
    auto column = [&layout](int c) { return 2 + layout.X[static_cast<size_t>(c)]; };  // frame, list margin
    EXPECT_EQ(Cells(column(tcDepth), HeadRow, 5), "Depth");
    EXPECT_EQ(Cells(column(tcNumber), HeadRow, 6), "  No.\x1E") << "sorted by number, ascending";
    for (int i = 0; i < 6; ++i) {
      const TFixtureDive& f = Fixture[i];
      int y = FirstRow + i, place = layout.Widths[tcPlace];
      std::string text = Cp437(f.Place) + std::string(static_cast<size_t>(place), ' ');
      EXPECT_EQ(Cells(column(tcPlace), y, place), text.substr(0, static_cast<size_t>(place))) << i;
      EXPECT_EQ(Cells(column(tcPlace) + place, y, 1), " ") << "cut, not wrapped: " << i;
      EXPECT_EQ(Cells(column(tcCountry), y, 7), (Cp437(f.Country) + "       ").substr(0, 7)) << i;
      EXPECT_EQ(Cells(column(tcNumber), y, 5), " 000" + std::to_string(i + 1));
    }
    EXPECT_EQ(Cells(column(tcDepth), FirstRow + 3, 5), "     ") << "no depth";
    EXPECT_EQ(Display->Cell(columns - 1, FirstRow).Char, 30) << "the scroll bar in the right frame";

    Display->PushKey(kbF6);
    Run();
    EXPECT_FALSE(Window().TableShown());
    EXPECT_EQ(Window().Size.X, 80);
    EXPECT_EQ(screen(), listScreen) << "the list and pane as they were";
    App.reset();
  }
}

TEST_F(QdTable, SortingAndSearchingLeaveTheLogbookAndItsFileAsTheyWere) {
  Start();
  const std::string before = FileBytes("DIVES.LOG");
  Display->PushKey(kbF6);
  for (int i = 0; i < tcDepth; ++i) Display->PushKey(kbShiftF1 + 5 * 0x100);  // Shift-F6: to Depth
  Display->PushKey(kbCtrlF1 + 5 * 0x100);                                    // Ctrl-F6: deepest first
  Run();
  EXPECT_EQ(Table().Sort(), (TTableSort{tcDepth, true}));
  EXPECT_EQ(RowNumbers(), (std::vector<int>{3, 2, 6, 1, 5, 4})) << "no depth last";
  EXPECT_EQ(Cells(2 + Table().Layout().X[tcDepth], HeadRow, 6), "Depth\x1F");

  // A click on the head of Place sorts by it; a second click the other way round.
  int place = 2 + Table().Layout().X[tcPlace];
  Display->Click(place + 1, HeadRow);
  Run();
  EXPECT_EQ(Table().Sort(), (TTableSort{tcPlace, false}));
  EXPECT_EQ(RowNumbers(), (std::vector<int>{1, 2, 5, 3, 6, 4})) << "Küsten... between Canyon and Les, empty last";
  Display->Click(place + 1, HeadRow);
  Run();
  EXPECT_EQ(Table().Sort(), (TTableSort{tcPlace, true}));

  Display->PushKey(CtrlKeyOf('F'));
  Display->PushText("dahab");
  Display->PushKey(kbDown);
  Display->PushKey(kbEnter);
  Display->PushKey(CtrlKeyOf('N'));
  Display->PushKey(kbEnter);
  Run();
  for (int i = 0; i < Logbook().Count(); ++i) EXPECT_EQ(Logbook().At(i)->DiveNumber, i + 1) << "the logbook's order";
  EXPECT_FALSE(App->Files.Modified);
  Display->PushKey(kbF2);  // saved all the same: the same bytes
  Run();
  EXPECT_EQ(FileBytes("DIVES.LOG"), before);
}

TEST_F(QdTable, TheWindowsCommandsWorkOnTheTablesFocusedDive) {
  Start();
  Display->PushKey(kbF6);
  for (int i = 0; i < tcDepth; ++i) Display->PushKey(kbShiftF1 + 5 * 0x100);
  Display->PushKey(kbCtrlF1 + 5 * 0x100);
  Display->PushKey(kbCtrlPgUp);  // the top row: the deepest dive
  Run();
  EXPECT_EQ(FocusedNumber(), 3);

  // Enter edits it; the profile window would step through the table's order.
  bool edited = false;
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (edited || !d.Shows("Dive 0003")) return;
    edited = true;
    d.PushKey(kbEsc);
  };
  Display->PushKey(kbEnter);
  Run();
  EXPECT_TRUE(edited);
  Display->Feeder = nullptr;
  std::unique_ptr<TDiveCursor> dives = Window().FocusedDiveCursor();
  EXPECT_FALSE(dives->CanStep(-1));
  dives->Step(+1);
  EXPECT_EQ(dives->Dive()->DiveNumber, 2);
  EXPECT_EQ(FocusedNumber(), 2);

  // F8 deletes it, and the table shows the others in its order.
  Display->PushKey(kbF8);
  Display->PushText("y");
  Run();
  ASSERT_EQ(Logbook().Count(), 5);
  EXPECT_EQ(RowNumbers(), (std::vector<int>{2, 5, 1, 4, 3})) << "renumbered: the old 3 is 2, the old 6 is 5";
  EXPECT_TRUE(App->Files.Modified);
}

TEST_F(QdTable, SearchFindsAsTypedWithoutCaseOrAccentsAndStepsRoundInBothViews) {
  Start();
  Display->PushKey(kbHome);  // the list's first dive
  Run();
  struct TStep {
    std::vector<uint16_t> Keys;
    const char* Line;  // what the bottom line says
    int Focused;
  };
  auto check = [this](const std::vector<TStep>& steps) {
    for (const TStep& step : steps) {
      for (uint16_t key : step.Keys) Display->PushKey(key);
      bool seen = false;
      Display->Feeder = [&](THeadlessDisplay& d) {
        if (seen) return;
        seen = true;
        EXPECT_NE(d.Row(BottomRow).find(step.Line), std::string::npos) << d.Row(BottomRow);
        EXPECT_EQ(FocusedNumber(), step.Focused) << step.Line;
        d.PushKey(kbEnter);
      };
      Run();
      EXPECT_TRUE(seen) << step.Line;
      Display->Feeder = nullptr;
    }
  };
  auto typed = [](const std::string& text) {
    std::vector<uint16_t> keys = {CtrlKeyOf('F')};
    for (unsigned char c : text) keys.push_back(KeyOfChar(c));
    return keys;
  };
  // The list: "DAHAB" is in the places of 1 and 2 and in the notes of 3.
  check({{typed("DAHAB"), "Find: DAHAB  1 of 3", 1},
         {{CtrlKeyOf('F'), kbDown, kbDown, kbDown}, "1 of 3", 1},  // round after the last
         {{CtrlKeyOf('F'), kbUp}, "3 of 3", 3},
         {{CtrlKeyOf('N')}, "1 of 3", 1},                          // Find next goes on from the dive
         {{CtrlKeyOf('P')}, "3 of 3", 3},
         {typed(Cp437("ägypten")), "3 of 3", 6},                   // from dive 3 on: 6 (after 1 and 2)
         {typed("cairo"), "no dive holds it", 6}});

  // Esc goes back to the dive where the search began.
  Display->PushKey(kbHome);
  Display->PushKey(CtrlKeyOf('F'));
  Display->PushText("les");
  Display->PushKey(kbEsc);
  Run();
  EXPECT_EQ(FocusedNumber(), 1);

  // The table: the hits in its order, the deepest first.
  Display->PushKey(kbF6);
  for (int i = 0; i < tcDepth; ++i) Display->PushKey(kbShiftF1 + 5 * 0x100);
  Display->PushKey(kbCtrlF1 + 5 * 0x100);
  Display->PushKey(kbCtrlPgUp);
  Run();
  check({{typed("dahab"), "1 of 3", 3}, {{CtrlKeyOf('N')}, "2 of 3", 2}, {{CtrlKeyOf('N')}, "3 of 3", 1}});
  EXPECT_FALSE(App->Files.Modified);
}

TEST_F(QdTable, SearchWithTheSelectionFilterFindsOnlyTheSelectedDives) {
  Start();
  PushSelectByDepth(*Display, "29", "99");  // dives 2, 3 and 6
  Display->PushKey(kbF6);
  Display->PushKey(CtrlKeyOf('F'));
  Display->PushText("dahab");
  bool seen = false;
  Display->Feeder = [&](THeadlessDisplay& d) {
    if (seen) return;
    seen = true;
    EXPECT_TRUE(App->FilterActive());
    EXPECT_NE(d.Row(BottomRow).find("1 of 2"), std::string::npos) << d.Row(BottomRow);
    d.PushKey(kbEnter);
  };
  Run();
  EXPECT_TRUE(seen);
  EXPECT_EQ(Table().Range, 3);
}

TEST_F(QdTable, TheNextStartShowsTheDivesAsTheLastEndLeftThem) {
  Start();
  Run();
  ASSERT_TRUE(App->KeepView());
  EXPECT_FALSE(fs::exists(ViewFileName)) << "nothing changed, nothing written";

  Display->PushKey(kbF6);
  for (int i = 0; i < tcDepth; ++i) Display->PushKey(kbShiftF1 + 5 * 0x100);
  Display->PushKey(kbCtrlF1 + 5 * 0x100);
  Run();
  ASSERT_TRUE(App->KeepView());
  EXPECT_EQ(FileBytes(ViewFileName), std::string("\x01\x00\x05\x00\x01\x00", 6));

  App.reset();
  Start();
  Run();
  EXPECT_TRUE(Window().TableShown());
  EXPECT_EQ(Table().Sort(), (TTableSort{tcDepth, true}));
  EXPECT_EQ(RowNumbers(), (std::vector<int>{3, 2, 6, 1, 5, 4}));
  Display->PushKey(kbF6);  // the list again; the sort stays for the table's next time
  Run();
  ASSERT_TRUE(App->KeepView());
  EXPECT_EQ(FileBytes(ViewFileName), std::string("\x00\x00\x05\x00\x01\x00", 6));

  // A damaged file is told, and the list shown.
  App.reset();
  std::ofstream(ViewFileName, std::ios::binary) << "bad";
  bool told = false;
  Display->Feeder = [&told](THeadlessDisplay& d) {
    if (told || !d.Shows("QDVIEW.DSK is damaged")) return;
    told = true;
    d.PushKey(kbEnter);
  };
  Display->PushMouse(deMouseMove, 0, 0, 0);  // input to come: the box waits for the user
  Start();
  Run();
  EXPECT_TRUE(told);
  EXPECT_FALSE(Window().TableShown());
  // Written anew at the end, though the view stayed the list: the next start tells nothing.
  ASSERT_TRUE(App->KeepView());
  EXPECT_EQ(FileBytes(ViewFileName), std::string(6, '\0'));
}

}  // namespace
