// The logbook program as a user drives it: keys into the headless display, the real language
// file, and the logbook files on disk.
#include "shell/app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "logbook/divedef.h"
#include "logbook/editorhooks.h"
#include "logbook/langstrings.h"
#include "logbook/units.h"
#include "platform/pc/display_headless.h"
#include "platform/tv/register.h"
#include "shell/language.h"

namespace {

namespace fs = std::filesystem;

class QdApp : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("qd_app_test_" + std::to_string(getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Dir);
    fs::copy_file(QD_LANGUAGE_FILE, Dir / "QD.E", fs::copy_options::overwrite_existing);
    Keep = fs::current_path();
    fs::current_path(Dir);
    Display = &UseHeadlessDisplay();
    RegisterTvTypes();
    RegisterDiveDefTypes();
    RegisterLogbookTypes();
    RegisterDiveEditorTypes();
    std::string error;
    ASSERT_TRUE(Language().Load(0, error)) << error;
  }
  void TearDown() override {
    App.reset();
    CurrentUnits = usMetric;
    fs::current_path(Keep);
    fs::remove_all(Dir);
  }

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
    ASSERT_EQ(WriteLogbookFile(name, book), "");
    Settings.FileName = name;
  }

  void Start() { App = std::make_unique<TLogbookApp>(Settings, TCommandLine{}); }
  void Run() { App->Run(); }
  TLogbook& Logbook() { return *App->Files.Logbook; }

  fs::path Dir, Keep;
  THeadlessDisplay* Display = nullptr;
  TDeskSettings Settings;
  std::unique_ptr<TLogbookApp> App;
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
  Display->PushKey(kbAltD);
  Display->PushText("s");
  Display->PushKey(kbTab);
  Display->PushKey(kbTab);
  Display->PushText(" ");
  Display->PushKey(kbTab);
  Display->PushText("15");
  Display->PushKey(kbTab);
  Display->PushText("99");
  Display->PushKey(kbEnter);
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
  std::string reason;
  auto saved = ReadLogbookFile("DIVES.LOG", reason);
  ASSERT_TRUE(saved) << reason;
  EXPECT_EQ(saved->Count(), 3);
  EXPECT_FALSE(App->Files.Modified);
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

TEST_F(QdApp, EveryDialogOfTheLanguageFileMatchesItsRecord) {
  struct {
    const char* Key;
    size_t Size;
  } dialogs[] = {{"Units", 2}, {"Com", 4},     {"PrintOpt", 16}, {"Color", 2},    {"Lang", 2},
                 {"Time", 8},  {"Sort", 22},   {"Start", 2},     {"TypeOf0", 8},  {"TypeOf3", 8},
                 {"Activity", 6}, {"Info", 0}, {"Stat", 0},      {"PrnExt", 4}};
  for (const auto& d : dialogs) {
    std::unique_ptr<TDialog> dialog = Language().Get<TDialog>(d.Key);
    ASSERT_TRUE(dialog) << d.Key;
    EXPECT_EQ(dialog->DataSize(), d.Size) << d.Key;
  }
  ASSERT_EQ(Language().DefPointers.size(), 22u);
  int block = 0;
  for (const TDiveDefRec* def : Language().DefPointers) block += def->BlockSize();
  EXPECT_EQ(block, 49);  // Date .. ComputerFlags
  for (int list = 1; list <= 3; ++list)
    for (int units = 0; units <= 1; ++units) EXPECT_NE(Language().ChoiceList(list, units), nullptr);
  EXPECT_TRUE(Language().Get<TMenuBar>("MenuBar"));
  EXPECT_TRUE(Language().Get<TStatusLine>("StatusLine"));
  EXPECT_EQ(GetStr(116), "dd/mm/yyyy");
}

}  // namespace
