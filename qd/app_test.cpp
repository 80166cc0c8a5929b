// The logbook program as a user drives it: keys into the headless display, the real language
// file, and the logbook files on disk.
#include "qd/app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "language/datefmt.h"
#include "language/daynum.h"
#include "language/langstrings.h"
#include "language/units.h"
#include "link/ui/porterror.h"
#include "logbook/divedef.h"
#include "logbook/diveops.h"
#include "logbook/ui/divetypefield.h"
#include "logbook/ui/dropfield.h"
#include "logbook/ui/editinputs.h"
#include "logbook/ui/editorhooks.h"
#include "logbook/ui/helpcontexts.h"
#include "platform/pc/display_headless.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/testing.h"
#include "platform/tv/drawbuf.h"
#include "platform/tv/helpwindow.h"
#include "platform/tv/menu.h"
#include "platform/tv/register.h"
#include "platform/tv/statictext.h"
#include "platform/tv/statusline.h"
#include "platform/tv/window.h"
#include "print/logprint.h"
#include "profile/ui/profilewindow.h"
#include "profile/ui/statcharts.h"
#include "qd/language.h"
#include "qd/optionrecords.h"
#include "qd/plandialog.h"
#include "qd/testing.h"
#include "qd/transferdialog.h"
#include "resources/lang/qd/texts.h"

namespace {

namespace fs = std::filesystem;

class QdApp : public TQdProgramTest {
 protected:
  // A logbook file of dives numbered from `first`, one a day from 1 June 2026 at 10:00.
  void WriteLogbook(const std::string& name, int count, int16_t first) {
    TLogbook book;
    for (int i = 0; i < count; ++i) {
      auto d = std::make_unique<TDive>();
      d->Date = 155745 + i;
      d->StartTime = 600;
      d->DiveNumber = static_cast<int16_t>(first + i);
      d->MaxDepth = static_cast<int16_t>(1000 + 1000 * i);
      book.Insert(std::move(d));
    }
    ASSERT_EQ(WriteLogbookFile(name, book).Error(), "");
    Settings.FileName = name;
  }

  void Start() { App = std::make_unique<TLogbookApp>(Settings, TCommandLine{}, Printer, Link, Graphics); }
  void Run() { App->Run(); }
  TLogbook& Logbook() { return *App->Files.Logbook; }
};

TEST_F(QdApp, StartsWithTheLastLogbookAndShowsItsDives) {
  WriteLogbook("DIVES.LOG", 3, 7);
  Start();
  Run();
  EXPECT_EQ(Logbook().Count(), 3);
  EXPECT_TRUE(Display->Shows("0009"));
  EXPECT_TRUE(Display->Shows("DIVES.LOG"));
  EXPECT_TRUE(Display->Shows("30.0 m"));  // the last dive has the focus
}

TEST_F(QdApp, F1ShowsTheHelpOfTheWindowTheEditorOrTheDialogTheUserIsIn) {
  WriteLogbook("DIVES.LOG", 3, 1);
  Start();
  // Each step: what the screen must show, then the keys that go on.
  TScreenSteps steps = {
      {"F9 Download", {kbF1}},
      {"The logbook window", {kbEsc, kbEnter}},   // the help closes; the editor opens
      {"Dive 0003", {kbF1}},
      {"The dive editor", {kbEsc}},
      {"Dive 0003", {kbEsc, kbF10, '?', 'k'}},     // the editor cancelled; "Keys" in the menu
      {"The logbook window", {kbEsc, kbF10, 'o', 'u'}},
      {"Units for display", {kbF1}},
      {"In every dialog", {kbEsc}},
      {"Units for display", {kbEsc}},
  };
  size_t taken = 0, all = steps.size();
  Display->Feeder = KeysWhenShown(std::move(steps), taken);
  Run();
  EXPECT_EQ(taken, all) << Display->Dump();
  EXPECT_FALSE(Display->Shows("In every dialog"));
  EXPECT_FALSE(App->Files.Modified);
}

TEST_F(QdApp, NewDiveIntoAnEmptyLogbookTakesTheNumberShownWhenStartIsCancelled) {
  Start();
  Display->PushKey(kbF7);                         // new dive: "Start" asks for the first number
  Display->PushText("5");                         // typed, then the dialog is cancelled
  Display->PushKey(kbEsc);
  Display->PushKey(kbEsc);                        // the editor cancelled too: the dive stays
  Run();
  ASSERT_EQ(Logbook().Count(), 1);
  EXPECT_EQ(Logbook().At(0)->DiveNumber, 5);
  EXPECT_TRUE(App->Files.Modified);
}

TEST_F(QdApp, DeletingTheFirstDiveKeepsTheFirstNumber) {
  WriteLogbook("DIVES.LOG", 3, 10);
  Start();
  Display->PushKey(kbHome);
  Display->PushKey(kbF8);
  Display->PushText("y");
  Run();
  ASSERT_EQ(Logbook().Count(), 2);
  EXPECT_EQ(Logbook().At(0)->DiveNumber, 10);
  EXPECT_EQ(Logbook().At(0)->MaxDepth, 2000);  // the former second dive
  EXPECT_EQ(Logbook().At(1)->DiveNumber, 11);
}

TEST_F(QdApp, SavingAtQuitLeavesTheFilterSoTheWholeLogbookIsSaved) {
  WriteLogbook("DIVES.LOG", 3, 1);
  Start();
  App->Files.Modified = true;
  // Select dives deeper than 15 m only: Dives menu, Select dives, depth between 15 and 99.
  PushSelectByDepth(*Display, "15", "99");
  bool filtered = false;
  Display->Feeder = [this, &filtered](THeadlessDisplay& d) {
    if (!App->FilterActive() || filtered) return;
    filtered = true;
    EXPECT_EQ(App->CurrentLogbook()->Count(), 2);
    EXPECT_EQ(App->HelpCtx, hcFilterActive);
    d.PushKey(kbAltX);
    d.PushText("y");  // save: the filter is left first
  };
  Run();
  EXPECT_TRUE(filtered);
  EXPECT_FALSE(App->FilterActive());
  auto read = ReadLogbookFile("DIVES.LOG");
  ASSERT_TRUE(read) << read.Error();
  const std::unique_ptr<TLogbook>& saved = read.Value();
  EXPECT_EQ(saved->Count(), 3);
  EXPECT_FALSE(App->Files.Modified);
}

TEST_F(QdApp, TheFilterDialogsDiveTypeFieldOpensItsDialog) {
  WriteLogbook("DIVES.LOG", 3, 1);
  Start();
  auto shows = [](uint16_t helpContext) { return [helpContext] { return TheTopView->HelpCtx == helpContext; }; };
  RunSteps({{[] { return true; },
             [](THeadlessDisplay& d) {
               d.PushKey(kbAltD);
               d.PushText("s");
             }},
            {shows(hcSortDialog),
             [](THeadlessDisplay& d) {
               for (int i = 0; i < 5; ++i) d.PushKey(kbTab);  // dates, depth check box and range
               d.PushKey(kbDown);
             }},
            {shows(hcDiveTypeDialog), [](THeadlessDisplay& d) {
               d.PushKey(kbEsc);
               d.PushKey(kbEsc);
               d.PushKey(kbAltX);
             }}});
}

TEST_F(QdApp, CancellingSaveAsAtQuitKeepsTheProgramRunning) {
  Start();
  App->Files.Modified = true;
  Display->PushKey(kbAltX);
  Display->PushText("y");   // save: the unnamed logbook asks for a name
  Display->PushKey(kbEsc);  // ... and the name dialog is cancelled
  Display->PushKey(kbF7);   // still running: a new dive
  Display->PushKey(kbEnter);
  Display->PushKey(kbEsc);
  Run();
  EXPECT_EQ(Logbook().Count(), 1);
  EXPECT_TRUE(App->Files.Modified);
  EXPECT_FALSE(fs::exists("NONAME.LOG"));
}

TEST_F(QdApp, CtrlCEndsTheProgramAsAltXDoesAfterTheSaveQuestion) {
  WriteLogbook("CTRLC.LOG", 2, 1);
  Start();
  Display->PushKey(kbF7);  // a dive by hand: the logbook is changed
  Display->PushText("y");
  Display->PushKey(kbEsc);
  Display->PushKey(CtrlKeyOf('C'));
  Display->PushText("y");  // save it
  Run();
  EXPECT_FALSE(App->Files.Modified);
  EXPECT_EQ(ReadLogbookFile("CTRLC.LOG").Value()->Count(), 3);
}

TEST_F(QdApp, OnlyChangesNoOneWasAskedAboutAreKeptForRecovery) {
  WriteLogbook("DIVES.LOG", 2, 1);
  Start();
  Display->PushKey(kbF7);  // a dive by hand, then the input ends at the save question
  Display->PushText("y");
  Display->PushKey(kbEsc);
  Display->PushKey(kbAltX);
  Run();
  EXPECT_TRUE(App->Files.Modified);
  EXPECT_NE(App->Files.KeepUnsavedChanges(), "");
  EXPECT_EQ(ReadLogbookFile("DIVES.REC").Value()->Count(), 3);
  fs::remove("DIVES.REC");

  App.reset();
  Start();
  Display->PushKey(kbF7);
  Display->PushText("y");
  Display->PushKey(kbEsc);
  Display->PushKey(kbAltX);
  Display->PushText("n");  // the user lets the changes go
  Run();
  EXPECT_EQ(App->Files.KeepUnsavedChanges(), "");
  EXPECT_FALSE(fs::exists("DIVES.REC"));
}

TEST_F(QdApp, SwitchingUnitsRedrawsTheDetailPane) {
  WriteLogbook("DIVES.LOG", 1, 1);
  Start();
  Display->PushKey(kbAltO);
  Display->PushText("u");
  Display->PushKey(kbDown);  // imperial
  Display->PushKey(kbEnter);
  Run();
  EXPECT_EQ(Settings.Units, 1);
  EXPECT_TRUE(Display->Shows("33 ft"));
}

TEST_F(QdApp, ANearlyFullLogbookRefusesNewDives) {
  WriteLogbook("BIG.LOG", MaxCollectionSize - LowMemoryReserve + 1, 1);
  Start();
  EXPECT_EQ(App->FreeDiveSlots(), LowMemoryReserve - 1);
  Run();  // the first idle pass warns
  EXPECT_TRUE(App->LowMemory);
  Display->PushKey(kbF7);  // a new dive: refused with the same warning
  Display->PushKey(kbEnter);
  Run();
  EXPECT_EQ(Logbook().Count(), MaxCollectionSize - LowMemoryReserve + 1);
  EXPECT_FALSE(App->Files.Modified);
}

// Each language file, loaded as the Language setting picks it, with every dialog matching its
// record and every text fitting the place the layout gives it.
class QdLanguageFile : public QdApp, public ::testing::WithParamInterface<const char*> {
 protected:
  static constexpr const char* Letters = "EFDIS";
  void LoadThisLanguage() {
    std::string name = std::string("QD.") + GetParam();
    fs::copy_file(fs::path(QD_LANGUAGE_FILE).parent_path() / name, name, fs::copy_options::overwrite_existing);
    if (name != "QD.E") fs::remove("QD.E");  // no falling back to English unnoticed
    TResult<> loaded = Language().Load(static_cast<unsigned>(std::string(Letters).find(GetParam())));
    ASSERT_TRUE(loaded) << loaded.Error();
  }
};

TEST_P(QdLanguageFile, HasEveryDialogMatchingItsRecordAndTextsThatFit) {
  LoadThisLanguage();
  struct {
    const char* Key;
    size_t Size;
    uint16_t Help;
  } dialogs[] = {{"Units", 2, hcUnitsDialog},
                 {"Com", TComRecord::RecordSize, hcComDialog},
                 {"PrintOpt", TPrinterSettings::RecordSize, hcPrintOptDialog},
                 {"Color", 2, hcColorDialog},
                 {"Lang", 2, hcLangDialog},
                 {"Time", TTimeShiftRecord::RecordSize, hcTimeDialog},
                 {"Sort", TFilterRecord::RecordSize, hcSortDialog},
                 {"Start", 2, hcStartDialog},
                 {"TypeOf0", TDiveTypeRecord::RecordSize, hcDiveTypeDialog},
                 {"TypeOf3", TDiveTypeRecord::RecordSize, hcDiveTypeDialog},
                 {"Activity", TActivitiesRecord::RecordSize, hcActivityDialog},
                 {"Info", 0, hcInfoDialog},
                 {"Stat", 0, hcStatDialog},
                 {"PrnExt", TPrintRange::RecordSize, hcPrnExtDialog},
                 {"Plan", TPlanChoice::RecordSize, hcPlanDialog},
                 {"Export", TExportChoice::RecordSize, hcExportDialog},
                 {"PlanTable", 0, hcPlanResult},
                 {"PlanShow", 0, hcPlanResult},
                 {"FirstRun", 2, hcFirstRunDialog}};  // a one-word record (Units, Color, Lang, Start) is that word
  for (const auto& d : dialogs) {
    std::unique_ptr<TDialog> dialog = Language().Get<TDialog>(d.Key);
    ASSERT_TRUE(dialog) << d.Key;
    EXPECT_EQ(dialog->DataSize(), d.Size) << d.Key;
    EXPECT_EQ(dialog->HelpCtx, d.Help) << d.Key;
    ExpectDialogTextsFit(*dialog, d.Key);
  }
  // The selection's depths take a decimal, as the editor's do: 18.5 is no 185 m.
  std::unique_ptr<TDialog> sort = Language().Get<TDialog>("Sort");
  int decimals = 0;
  sort->ForEach([&](TView* v) {
    if (auto* n = dynamic_cast<TNumberInput*>(v)) decimals += n->TakesDecimal();
  });
  EXPECT_EQ(decimals, 2);

  // Help for every context: the text-mode ones on one screen of the desktop (23 lines, 80
  // columns, within the help window's frame and margins), the profile window's within the
  // panel that the graphics screen shows it in.
  const std::map<uint16_t, std::pair<int, int>> helpRoom = {
      {hcLogbookWindow, {76, 21}}, {hcFilterActive, {76, 21}}, {hcDiveEditor, {76, 21}}, {hcFileDialog, {76, 21}},
      {hcSearchLine, {76, 21}},
      {hcProfileWindow, {ProfileHelpColumns, ProfileHelpLines}}, {hcStatCharts, {GraphicsHelpColumns, GraphicsHelpLines}},
      {hcProfileWords, {76, 21}}};
  std::map<uint16_t, std::pair<int, int>> contexts = helpRoom;
  for (const auto& d : dialogs) contexts[d.Help] = {76, 21};
  for (const auto& [context, room] : contexts) {
    std::vector<std::string> lines = SplitLines(Language().Help->Get(context));
    EXPECT_GT(lines.size(), 2u) << "help " << context;
    EXPECT_LE(static_cast<int>(lines.size()), room.second) << "help " << context;
    for (const std::string& line : lines) EXPECT_LE(CStrLen(line), room.first) << "help " << context << ": " << line;
  }
  // The profile window's help names how graphics are shown (the longest name here) above its
  // last line.
  std::vector<std::string> profileHelp = SplitLines(ProfileHelpText("headless"));
  ASSERT_GE(profileHelp.size(), 2u);
  const std::string& graphicsLine = profileHelp[profileHelp.size() - 2];
  EXPECT_LE(static_cast<int>(profileHelp.size()), ProfileHelpLines);
  EXPECT_NE(graphicsLine.find("headless (NEREOLOG_GRAPHICS"), std::string::npos) << graphicsLine;
  EXPECT_LE(CStrLen(graphicsLine), ProfileHelpColumns) << graphicsLine;
  EXPECT_EQ(Language().Help->All().size(), contexts.size());  // none without a view

  // The statistics charts: titles within their charts, record names within their column, the
  // buttons' hot keys and those of the statistics dialog each once.
  for (int chart = 0; chart < ChartCount; ++chart)
    EXPECT_LE(CStrLen(GetStr(StrChartsYears + chart)), ChartTitleColumns(chart)) << GetStr(StrChartsYears + chart);
  for (int k = 0; k < StatRecordCount; ++k)
    EXPECT_LE(CStrLen(GetStr(StrRecordFirst + k)), RecordNameColumns) << GetStr(StrRecordFirst + k);
  ExpectUniqueHotKeys({GetStr(StrCloseButton), GetStr(StrChartsShowDive), GetStr(StrPrintButton)}, "charts");
  EXPECT_FALSE(GetStr(StrHelpTitle).empty());
  EXPECT_FALSE(GetStr(StrExportOverLogbook).empty());

  // The dive fields: captions clear of their values, choices within the field, the editor's
  // hot keys (with those of its buttons) each once.
  ASSERT_EQ(Language().DefPointers.size(), 22u);
  int block = 0;
  std::vector<std::string> editorKeys = {GetStr(StrOK), GetStr(StrCancel)};
  for (const TDiveDefRec* def : Language().DefPointers) {
    block += def->BlockSize();
    if (def->IsSeparator()) continue;
    EXPECT_LT(def->LabelX + 1 + CStrLen(def->Caption), def->ValueX) << def->Caption;
    editorKeys.push_back(def->Caption);
    for (int units = 0; units <= 1 && def->Kind == dkChoice; ++units)
      for (const std::string& item : Language().ChoiceList(def->ListNo, units)->Items)
        EXPECT_LE(item.size(), TDropField::TextWidth(def->Width)) << def->Caption << ": " << item;
  }
  EXPECT_EQ(block, 49);  // Date .. ComputerFlags
  ExpectUniqueHotKeys(editorKeys, "dive editor");
  for (int list = 1; list <= 3; ++list)
    for (int units = 0; units <= 1; ++units) EXPECT_NE(Language().ChoiceList(list, units), nullptr);

  // The menu bar and its boxes within the screen, the status line's keys all shown left of
  // the logbook's name in its last 13 columns.
  std::unique_ptr<TMenuBar> bar = Language().Get<TMenuBar>("MenuBar");
  ASSERT_TRUE(bar);
  std::vector<std::string> barNames;
  bool keysEntry = false;  // the help from the menu
  for (const TMenuItem& item : bar->Menu.Items) {
    barNames.push_back(item.Name);
    ASSERT_TRUE(item.SubMenu) << item.Name;
    EXPECT_LT(TMenuBox::SizeFor(*item.SubMenu).X, 80) << item.Name;
    std::vector<std::string> names;
    for (const TMenuItem& sub : item.SubMenu->Items) {
      names.push_back(sub.Name);
      // Key names beside the items are the language's, not English left over.
      if (std::string(GetParam()) != "E") {
        EXPECT_NE(sub.Param, "Enter") << sub.Name;
      }
      keysEntry = keysEntry || sub.Command == cmHelp;
    }
    ExpectUniqueHotKeys(names, item.Name);
  }
  EXPECT_TRUE(keysEntry);
  EXPECT_LE(bar->ItemX(static_cast<int>(bar->Menu.Items.size())), 80);
  ExpectUniqueHotKeys(barNames, "menu bar");
  std::unique_ptr<TStatusLine> status = Language().Get<TStatusLine>("StatusLine");
  ASSERT_TRUE(status);
  for (const TStatusDef& def : status->Defs) {
    int width = 0;
    for (const TStatusItem& item : def.Items)
      if (!item.Text.empty()) width += CStrLen(item.Text) + 2;
    EXPECT_LE(width, 80 - 13) << "status line " << def.Min;
  }

  // Messages within the 40 x 9 message box and the transfer dialog; the about box too.
  const int BoxWidth = 35, BoxRows = 4;
  for (int n : {100, 101, 104, 106, 108, 109, 194, 195, 196, 198})
    EXPECT_LE(WrapText(GetStr(n), BoxWidth).size(), BoxRows) << n << ": " << GetStr(n);
  for (int n : {102, 103, 105, 112, 230}) {
    EXPECT_FALSE(GetStr(n).empty()) << n;
    EXPECT_LE(WrapText("C:\\DIVES\\NONAME.LOG" + GetStr(n), BoxWidth).size(), BoxRows) << n << ": " << GetStr(n);
  }
  EXPECT_LE(WrapText(GetStr(StrDeleteDive) + "1234", BoxWidth).size(), BoxRows) << GetStr(StrDeleteDive);
  for (int n : {StrDepthPastRange, StrDepthTooLarge})
    EXPECT_LE(WrapText("1081.5 ft" + GetStr(n), BoxWidth).size(), BoxRows) << n << ": " << GetStr(n);
  EXPECT_LE(WrapText(GetStr(StrDownloadPrompt), 38).size(), 3u) << GetStr(StrDownloadPrompt);
  EXPECT_LE(WrapText(GetStr(StrDownloadWaiting), 38).size(), 2u) << GetStr(StrDownloadWaiting);
  EXPECT_LE(WrapText(GetStr(StrReceiving), 38).size(), 2u) << GetStr(StrReceiving);  // above the bar
  // The printer error shows in message boxes (which centre it themselves) and at a fixed place of
  // the profile window's message box, where a centring character would show as a heart.
  EXPECT_FALSE(GetStr(StrPrinterNotReady).empty());
  EXPECT_NE(GetStr(StrPrinterNotReady)[0], '\x03') << GetStr(StrPrinterNotReady);
  EXPECT_LE(WrapText(GetStr(StrPrintNotFinished), BoxWidth).size(), 2u) << GetStr(StrPrintNotFinished);
  EXPECT_LE((GetStr(StrPrintedTo) + "HP Las 12.PRN").size(), 36u) << GetStr(StrPrintedTo);
  // A port that cannot be opened, with three adapters of long stable names.
  std::vector<TSerialPortInfo> adapters(3, {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A9041ABC-if00-port0", "ftdi_sio", false, "dialout"});
  std::string portError = PortOpenMessage("COM2: /dev/ttyS1: permission denied (is the user in the dialout group?)", 1,
                                          adapters, {GetStr(StrPortHowToMap), GetStr(StrPortsFound), GetStr(StrNoPortFound)});
  EXPECT_LE(WrapText(portError, PortErrorBoxWidth - 5).size(), PortErrorBoxHeight - 5u) << portError;
  for (int n : {StrPortHowToMap, StrPortsFound, StrNoPortFound}) EXPECT_FALSE(GetStr(n).empty()) << n;
  // The status line's messages, left of the logbook's name.
  for (int n : {StrNoNewDives, StrDownloadDeclined, StrNoProfile, StrNoDivesYet, StrFilterRefuses, StrSortInTable})
    EXPECT_TRUE(!GetStr(n).empty() && CStrLen(GetStr(n)) <= 64) << n << ": " << GetStr(n);
  EXPECT_LE(CStrLen("NONAME.LOG" + GetStr(StrSaved)), 64) << GetStr(StrSaved);
  EXPECT_LE(CStrLen(GetStr(StrNewDives) + "1234"), 64) << GetStr(StrNewDives);
  // Before the percentage of the graphics message box.
  EXPECT_LE(GetStr(StrPrinting).size(), 12u);
  EXPECT_LE(GetStr(StrComputing).size(), 12u);

  // Dates: the entry picture in the 10 places of the date input with its separators at 2 and
  // 5, read back as written; the detail pane's date clear of the start time; the names within
  // their tables.
  const int32_t day = DayNumber(28, 9, 2026);
  TFormatSettings format;
  Language().DateNamesInto(format);
  ASSERT_EQ(GetStr(StrDateFormat).size(), 10u);
  EXPECT_TRUE(!std::isalpha(static_cast<unsigned char>(GetStr(StrDateFormat)[2])) &&
              !std::isalpha(static_cast<unsigned char>(GetStr(StrDateFormat)[5])))
      << GetStr(StrDateFormat);
  EXPECT_EQ(ParseDate(format, GetStr(StrDateFormat), FormatDate(format, GetStr(StrDateFormat), day)), day)
      << GetStr(StrDateFormat);
  EXPECT_LE(FormatDate(format, GetStr(StrLongDateFormat), day).size(), 18u) << GetStr(StrLongDateFormat);
  EXPECT_EQ(FormatDate(format, GetStr(StrShortDateFormat), day).size(), 8u) << GetStr(StrShortDateFormat);
  for (int n = StrJanuary; n < StrJanuary + 12; ++n) EXPECT_TRUE(!GetStr(n).empty() && GetStr(n).size() <= 12) << n;
  for (int n = StrSunday; n < StrSunday + 7; ++n) EXPECT_TRUE(!GetStr(n).empty() && GetStr(n).size() <= 15) << n;

  // Printouts: the dive page's footer line fills the frame; the list's headings have their
  // bars where the rows have them.
  EXPECT_EQ(GetStr(StrDivePageTitle).size(), 17u) << GetStr(StrDivePageTitle);
  std::string headings = GetStr(StrListHeadings), filler = LogbookListFillerRow();
  ASSERT_EQ(headings.size(), filler.size()) << headings;
  for (size_t i = 0; i < filler.size(); ++i) EXPECT_EQ(headings[i] == '\xB3', filler[i] == '\xB3') << i;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, QdLanguageFile, ::testing::Values("E", "F", "D", "I", "S"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
