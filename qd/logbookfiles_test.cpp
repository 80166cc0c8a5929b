/*
 * Drives TLogbookFiles through start, New, Open, Save, Save As and recovery on real files, with a
 * fake interface in place of boxes and dialogs. SetUp makes a fresh temporary directory the
 * current one, so relative names, QD.DSK included, stay inside it. A test prepares files with
 * WriteLogbook, changes the open logbook with AddDive, queues names in Choices and replies in
 * Answers, and then checks return values, boxes, Settings and what is on disk. Queues must be
 * filled before the command, since it asks while it runs.
 */
#include "qd/logbookfiles.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "language/langstrings.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/updatelock.h"
#include "platform/tv/commands.h"
#include "qd/testing.h"

namespace {

// A name dialog takes the next of Choices and a question the next of Answers. When a queue is used
// up, the dialog or question counts as cancelled, which several tests rely on.
class TFakeUi : public TScriptedBoxes<TFileCommandsUi> {
 public:
  TLogbook* Shown = nullptr;
  // The index that the last ShowLogbook asked to focus; -1 until the first call.
  int Focus = -1;
  int Twins = 0;

  void ShowLogbook(TLogbook* logbook, int focus) override {
    Shown = logbook;
    Focus = focus;
  }
  void NameChanged() override {}
  void TellOfTwinDives() override { ++Twins; }
};

// Writes past this many bytes fail with "File too large", as they fail on a full disk.
struct TFileSizeLimit {
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process, so that is dealt
  // with before the limit is set.
  explicit TFileSizeLimit(uintmax_t bytes) {
    FailWritesPastFileSizeLimit();
    getrlimit(RLIMIT_FSIZE, &Unlimited);
    // Only the soft limit goes down. The hard limit stays, because without it the destructor could
    // not raise the soft one again without privileges.
    struct rlimit limit = {static_cast<rlim_t>(bytes), Unlimited.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit holds for the whole process, so tests keep the object in a narrow scope and check
  // the results outside it.
  ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &Unlimited); }
  struct rlimit Unlimited;
};

// The raw bytes of a file; one that cannot be opened gives an empty string.
std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class LogbookFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reading a logbook fails on an object whose type is not registered, so this comes before any
    // file is read.
    RegisterLogbookTypes();
    SetLanguageStrings({{102, " cannot be read."}, {103, " exists. Overwrite?"}, {105, " changed. Save?"},
                        {112, " could not be saved."}, {230, " is not kept for the next start."},
                        {280, " was saved elsewhere. Replace it?"}, {281, " was removed. Save it there?"},
                        {295, " was not saved; see "},
                        {296, ": open it."}});
    // mkdtemp writes the final name over the X's, so it needs a string of its own that it may
    // change.
    std::string pattern = std::filesystem::temp_directory_path() / "files_test_XXXXXX";
    Dir = mkdtemp(pattern.data());
    // Remembered before the chdir, for TearDown to return to.
    ASSERT_NE(getcwd(Previous, sizeof Previous), nullptr);
    ASSERT_EQ(chdir(Dir.c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(Previous), 0);
    chmod(Dir.c_str(), 0755);
    std::filesystem::remove_all(Dir);
    SetLanguageStrings({});
  }
  // Inserting into the logbook directly does not pass through TLogbookFiles, so Modified is set by
  // hand, as an edit in the program would leave it.
  void AddDive(TLogbookFiles& files, int32_t date) {
    auto d = std::make_unique<TDive>();
    d->Date = date;
    d->StartTime = 600;
    files.Logbook->Insert(std::move(d));
    files.Modified = true;
  }
  // Writes a file without any TLogbookFiles knowing of it, so it also plays the other program that
  // saves a logbook. The dates all differ, so there are no twin dives.
  void WriteLogbook(const std::string& name, int dives) {
    TLogbook book;
    for (int i = 0; i < dives; ++i) {
      auto d = std::make_unique<TDive>();
      d->Date = 1000 + i;
      book.Insert(std::move(d));
    }
    ASSERT_EQ(WriteLogbookFile(name, book).Error(), "");
  }

  std::string Dir;
  char Previous[4096];
  TDeskSettings Settings;
  TFakeUi Ui;
};

TEST_F(LogbookFiles, StartupOpensTheLastLogbookOrStartsEmpty) {
  WriteLogbook("DIVES.LOG", 3);
  Settings.FileName = "DIVES.LOG";
  TLogbookFiles files(Settings, Ui);
  files.OpenAtStartup();
  ASSERT_TRUE(files.Logbook);
  EXPECT_EQ(files.Logbook->Count(), 3);
  EXPECT_EQ(Ui.Focus, 2);  // its last dive

  Settings.FileName = "GONE.LOG";  // the first start, or a logbook removed since
  TLogbookFiles gone(Settings, Ui);
  // The file is missing, so the start goes through New, which also renames the logbook and writes
  // QD.DSK.
  gone.OpenAtStartup();
  EXPECT_EQ(gone.Logbook->Count(), 0);
  EXPECT_EQ(Settings.FileName, "NONAME.LOG");
  EXPECT_TRUE(Ui.Asked.empty() && Ui.Errors.empty());  // silently
  EXPECT_TRUE(FileExists("QD.DSK"));
}

TEST_F(LogbookFiles, ADamagedLogbookAtTheStartIsToldKeptByNameAndNeverWrittenOver) {
  WriteLogbook("GOOD.LOG", 3);
  // The first 40 bytes of a good logbook: it starts correctly and breaks off.
  std::ofstream("CUT.LOG", std::ios::binary) << Content("GOOD.LOG").substr(0, 40);
  std::ofstream("GARBAGE.LOG") << "not a logbook";
  std::ofstream("NONAME.LOG") << "not a logbook either";
  std::filesystem::create_directory("FOLDER.LOG");
  // A folder has no content to compare, so a fixed text stands for it; a folder replaced by a file
  // would still be noticed.
  auto state = [](const char* name) {
    return std::filesystem::is_directory(name) ? std::string("a folder") : Content(name);
  };
  for (const char* name : {"CUT.LOG", "GARBAGE.LOG", "NONAME.LOG", "FOLDER.LOG"}) {
    std::string before = state(name);
    Settings.FileName = name;
    // A new interface for each name, so the counts below start from zero.
    TFakeUi ui;
    TLogbookFiles files(Settings, ui);
    files.OpenAtStartup();
    ASSERT_EQ(ui.Errors.size(), 1u) << name;
    // The box is a line break, the text of AboutFile (character 3, name, string), another line
    // break and the reason.
    std::string told = "\r\x03" + std::string(name) + " cannot be read.\r";
    EXPECT_EQ(ui.Errors[0].substr(0, told.size()), told) << name;
    EXPECT_GT(ui.Errors[0].size(), told.size()) << name;  // and why
    EXPECT_EQ(files.Logbook->Count(), 0);
    TDeskSettings stored;
    ReadDeskSettings(stored);
    EXPECT_EQ(stored.FileName, name);  // the next start tries it again
    // Save asks for a name; that name asks before it replaces the file; New leaves it too.
    AddDive(files, 1);
    // The empty name cancels the dialog that Save opens; the second is for SaveAs. That file
    // exists, so SaveAs asks, finds no answer queued and takes it as Cancel.
    ui.Choices = {"", name};
    EXPECT_EQ(files.Save(), cmCancel) << name;
    EXPECT_EQ(files.SaveAs(), cmCancel) << name;
    EXPECT_EQ(ui.Dialogs.size(), 2u) << name;
    EXPECT_EQ(ui.Asked.size(), 1u) << name;
    // AddDive left the logbook modified, so New asks first; No drops the dive.
    ui.Answers = {cmNo};
    EXPECT_TRUE(files.New());
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
    // For NONAME.LOG this matters most: New deletes a file of that name only when it reads as a
    // logbook without dives.
    EXPECT_EQ(state(name), before) << name;
  }
}

TEST_F(LogbookFiles, ACommandWhoseSaveDidNotHappenStopsAndKeepsTheChangedLogbook) {
  WriteLogbook("OTHER.LOG", 5);
  // Open returns nothing, so whether a command stopped is judged below by the dialogs, the logbook
  // and its name.
  const std::pair<const char*, std::function<void(TLogbookFiles&)>> commands[] = {
      {"New", [](TLogbookFiles& files) { EXPECT_FALSE(files.New()); }},
      {"Open", [](TLogbookFiles& files) { files.Open(); }},
  };
  for (const auto& [name, command] : commands) {
    WriteLogbook("DIVES.LOG", 2);
    Settings.FileName = "DIVES.LOG";
    TFakeUi ui;
    TLogbookFiles files(Settings, ui);
    files.OpenAtStartup();
    AddDive(files, 9000);
    ui.Answers = {cmYes};
    // Queued for the case that Open goes on after the failed save; it must not be taken.
    ui.Choices = {"OTHER.LOG"};
    {
      // Two dives fit exactly, three do not, so the save fails on the dive just added.
      TFileSizeLimit full(std::filesystem::file_size("DIVES.LOG"));
      command(files);
    }
    ASSERT_EQ(ui.Errors.size(), 1u) << name;  // the save's failure
    EXPECT_NE(ui.Errors[0].find("File too large"), std::string::npos) << ui.Errors[0];
    // The message is built only when the check fails, and then there is a first dialog to name.
    EXPECT_TRUE(ui.Dialogs.empty()) << name << ": went on to " << ui.Dialogs[0];
    EXPECT_EQ(files.Logbook->Count(), 3) << name;
    EXPECT_TRUE(files.Modified) << name;
    EXPECT_EQ(Settings.FileName, "DIVES.LOG") << name;
    EXPECT_EQ(ReadLogbookFile("DIVES.LOG").Value()->Count(), 2) << name;
  }
  // A save whose name dialog is cancelled stops the command too.
  Settings.FileName = "NONAME.LOG";
  TFakeUi ui;
  TLogbookFiles files(Settings, ui);
  files.New();
  AddDive(files, 1);
  // Yes leads to Save, the unnamed logbook needs a name, and no name is queued: the cancelled
  // dialog makes SaveQuestion false and New stops.
  ui.Answers = {cmYes};
  EXPECT_FALSE(files.New());
  EXPECT_EQ(ui.Dialogs.size(), 1u);
  EXPECT_EQ(files.Logbook->Count(), 1);
  EXPECT_TRUE(files.Modified);
}

TEST_F(LogbookFiles, ASettingsFileThatCannotBeWrittenIsToldAndTheProgramGoesOn) {
  WriteLogbook("DIVES.LOG", 2);
  Settings.FileName = "DIVES.LOG";
  std::filesystem::create_directory("QD.DSK");  // in the way, as a full disk would be
  TLogbookFiles files(Settings, Ui);
  files.OpenAtStartup();
  AddDive(files, 9000);
  // The logbook counts as saved although QD.DSK could not be written: Write tells of the settings
  // but does not let them change its result.
  EXPECT_EQ(files.Save(), cmOK);
  EXPECT_FALSE(files.Modified);
  EXPECT_EQ(ReadLogbookFile("DIVES.LOG").Value()->Count(), 3);
  ASSERT_EQ(Ui.Errors.size(), 2u);  // at the start and after the save
  // Character 3, six characters of name and twenty of text make the 27; the reason after them is
  // left open.
  EXPECT_EQ(Ui.Errors[1].substr(0, 27), "\x03QD.DSK could not be saved.") << Ui.Errors[1];
}

TEST_F(LogbookFiles, EveryLogbookItTakesTellsOfTwinDivesThroughTheUi) {
  // The started, the new and the opened logbook: in each a second dive at the same moment.
  WriteLogbook("DIVES.LOG", 1);
  Settings.FileName = "DIVES.LOG";
  TLogbookFiles files(Settings, Ui);
  // The first insert finds no dive at that moment and the second finds the first, so each call
  // adds one notice. Modified is cleared because New or Open would otherwise ask, get no answer
  // and stop.
  auto addTwins = [&] {
    AddDive(files, 5000);
    AddDive(files, 5000);
    files.Modified = false;
  };
  files.OpenAtStartup();
  addTwins();
  EXPECT_EQ(Ui.Twins, 1);
  files.New();
  addTwins();
  EXPECT_EQ(Ui.Twins, 2);
  Ui.Choices = {"DIVES.LOG"};
  // The twins were never saved, so the file still holds its one dive, and the notice comes from
  // the new pair.
  files.Open();
  addTwins();
  EXPECT_EQ(Ui.Twins, 3);
}

TEST_F(LogbookFiles, SaveOnTheUnnamedLogbookAlwaysAsksForAName) {
  WriteLogbook("NONAME.LOG", 0);
  TLogbookFiles files(Settings, Ui);
  files.New();
  AddDive(files, 5000);
  Ui.Choices = {Dir + "/TRIP.LOG"};
  EXPECT_EQ(files.Save(), cmOK);
  // The record of a dialog is its title's string number and the file mask; a name on offer would
  // follow as a third part.
  EXPECT_EQ(Ui.Dialogs, std::vector<std::string>{"18 *.LOG"});
  EXPECT_FALSE(files.Modified);
  EXPECT_EQ(Settings.FileName, Dir + "/TRIP.LOG");
  TDeskSettings stored;
  ReadDeskSettings(stored);
  EXPECT_EQ(stored.FileName, Dir + "/TRIP.LOG");
}

TEST_F(LogbookFiles, ANameTooLongForTheSettingsIsSavedAndTold) {
  // The folder's name alone has 80 characters, one more than QD.DSK can keep.
  const std::string folder = Dir + "/" + std::string(80, 'x');
  std::filesystem::create_directory(folder);
  TLogbookFiles files(Settings, Ui);
  // Set without a start or New, so no file is known yet and Write has nothing to compare with the
  // disk.
  files.Logbook = std::make_unique<TLogbook>();
  AddDive(files, 1);
  Ui.Choices = {folder + "/TRIP.LOG"};
  // The name that cannot be kept is told of after the save, and the result is still cmOK.
  EXPECT_EQ(files.SaveAs(), cmOK);
  EXPECT_TRUE(FileExists(folder + "/TRIP.LOG"));
  EXPECT_EQ(Ui.Errors, std::vector<std::string>{"\x03TRIP.LOG is not kept for the next start."});
  TDeskSettings stored;
  ReadDeskSettings(stored);
  EXPECT_EQ(stored.FileName, "NONAME.LOG");
}

TEST_F(LogbookFiles, SaveAsCancelledOrDeclinedKeepsTheName) {
  WriteLogbook("OLD.LOG", 1);
  Settings.FileName = "CURRENT.LOG";
  TLogbookFiles files(Settings, Ui);
  files.Logbook = std::make_unique<TLogbook>();
  AddDive(files, 1);
  // The first SaveAs uses up two names and both answers; the empty name is left for the second.
  Ui.Choices = {"OLD.LOG", "OLD.LOG", ""};
  Ui.Answers = {cmNo, cmCancel};
  EXPECT_EQ(files.SaveAs(), cmCancel);  // No asks again, then Cancel at the question
  EXPECT_EQ(Ui.Asked.size(), 2u);
  EXPECT_EQ(Ui.Asked[0], "\x03OLD.LOG exists. Overwrite?");
  // SaveAs sets FileName to the chosen name before it asks, since the question names that file.
  // Each way out without a save therefore has to put the old name back.
  EXPECT_EQ(Settings.FileName, "CURRENT.LOG");
  EXPECT_TRUE(files.Modified);
  EXPECT_EQ(files.SaveAs(), cmCancel);  // the dialog cancelled
  EXPECT_EQ(Settings.FileName, "CURRENT.LOG");
}

TEST_F(LogbookFiles, FailedSaveKeepsTheOldFileAndTheModifiedMark) {
  WriteLogbook("DIVES.LOG", 2);
  Settings.FileName = "DIVES.LOG";
  TLogbookFiles files(Settings, Ui);
  files.OpenAtStartup();
  AddDive(files, 9000);
  {
    // A file-size limit (ulimit -f) as small as the old file: the new one cannot be written whole.
    TFileSizeLimit full(std::filesystem::file_size("DIVES.LOG"));
    // The limit stops only the larger new logbook; the backup, a copy of the old file, just fits
    // and is there afterwards.
    EXPECT_EQ(files.Save(), cmCancel);
  }
  ASSERT_EQ(Ui.Errors.size(), 1u);
  EXPECT_NE(Ui.Errors[0].find("DIVES.LOG could not be saved."), std::string::npos);
  // The reason names the logbook itself, whatever file the write was using when it failed.
  EXPECT_NE(Ui.Errors[0].find("DIVES.LOG: File too large"), std::string::npos) << Ui.Errors[0];
  EXPECT_TRUE(files.Modified);
  EXPECT_EQ(ReadLogbookFile("DIVES.LOG").Value()->Count(), 2);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 3);  // DIVES.LOG, its .BAK, QD.DSK
  // The old file was not touched, so it still matches the stamp from the start, and this save asks
  // nothing.
  EXPECT_EQ(files.Save(), cmOK);
  EXPECT_EQ(ReadLogbookFile("DIVES.LOG").Value()->Count(), 3);
}

TEST_F(LogbookFiles, ASaveKeepsTheVersionBeforeItAsTheBackup) {
  WriteLogbook("DIVES.LOG", 2);
  Settings.FileName = "DIVES.LOG";
  TLogbookFiles files(Settings, Ui);
  files.OpenAtStartup();
  AddDive(files, 9000);
  EXPECT_EQ(files.Save(), cmOK);
  // The backup is made before the new file is written, so it holds the two dives from before the
  // save.
  EXPECT_EQ(ReadLogbookFile("DIVES.BAK").Value()->Count(), 2);
  AddDive(files, 9100);
  EXPECT_EQ(files.Save(), cmOK);  // one level: the backup is the version of the first save
  EXPECT_EQ(ReadLogbookFile("DIVES.BAK").Value()->Count(), 3);
  EXPECT_EQ(ReadLogbookFile("DIVES.LOG").Value()->Count(), 4);
  EXPECT_TRUE(Ui.Errors.empty());
}

TEST_F(LogbookFiles, ASaveOverAnotherProgramsSaveAsksFirst) {
  WriteLogbook("DIVES.LOG", 2);
  Settings.FileName = "DIVES.LOG";
  TLogbookFiles files(Settings, Ui);
  files.OpenAtStartup();
  AddDive(files, 9000);
  // A save ends by remembering the file's new stamp, so the next one recognizes its own work.
  EXPECT_EQ(files.Save(), cmOK);  // its own saves ask nothing
  AddDive(files, 9001);
  EXPECT_EQ(files.Save(), cmOK);
  EXPECT_TRUE(Ui.Asked.empty());
  // Seven dives in place of four also change the size, so the difference does not rest on the time
  // alone.
  WriteLogbook("DIVES.LOG", 7);  // another program saves the logbook meanwhile
  AddDive(files, 9002);
  Ui.Answers = {cmNo};
  // No counts as cancelled here: nothing is written and the changes stay in memory.
  EXPECT_EQ(files.Save(), cmCancel);
  ASSERT_EQ(Ui.Asked.size(), 1u);
  EXPECT_EQ(Ui.Asked[0], "\x03" "DIVES.LOG was saved elsewhere. Replace it?");
  EXPECT_TRUE(files.Modified);
  EXPECT_EQ(ReadLogbookFile("DIVES.LOG").Value()->Count(), 7);
  // After Yes, Write takes the seen stamp as known, locks again and looks once more, so a further
  // save made during the question would be asked about too.
  Ui.Answers = {cmYes};
  EXPECT_EQ(files.Save(), cmOK);
  EXPECT_EQ(ReadLogbookFile("DIVES.LOG").Value()->Count(), 5);  // this program's 2 + 3 dives
  EXPECT_FALSE(files.Modified);
  // A logbook removed meanwhile is not "saved elsewhere": the question says what happened.
  std::filesystem::remove("DIVES.LOG");
  AddDive(files, 9003);
  Ui.Answers = {cmYes};
  // The missing file has a negative size. Once Yes makes that the known stamp, the second pass
  // leaves the loop without comparing.
  EXPECT_EQ(files.Save(), cmOK);
  EXPECT_EQ(Ui.Asked.back(), "\x03" "DIVES.LOG was removed. Save it there?");
  EXPECT_EQ(ReadLogbookFile("DIVES.LOG").Value()->Count(), 6);
}

TEST_F(LogbookFiles, ASaveWaitsForAWriterBetweenItsReadAndItsWrite) {
  WriteLogbook("DIVES.LOG", 2);
  Settings.FileName = "DIVES.LOG";
  TLogbookFiles files(Settings, Ui);
  files.OpenAtStartup();
  AddDive(files, 9000);
  // Another program (qdlog import-dump) holds the lock, has read the file and writes it soon.
  TUpdateLock other;
  // Both locks belong to this one process and still have to exclude each other, or the save below
  // would not wait.
  ASSERT_TRUE(other.Lock("DIVES.LOG"));
  std::thread writer([&] {
    // 200 ms is far below the 3000 ms that a save waits for the lock, so it gets the lock after
    // the other program's write instead of giving up.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    WriteLogbook("DIVES.LOG", 7);
    // Released only after the file is written; earlier, the save could look before there was
    // anything to see.
    other.Unlock();
  });
  Ui.Answers = {cmNo};
  EXPECT_EQ(files.Save(), cmCancel);
  // The thread uses this test's local objects and must end before they do; a thread destroyed
  // without join would also end the program.
  writer.join();
  ASSERT_EQ(Ui.Asked.size(), 1u);  // it saw the other program's save before it wrote
  EXPECT_EQ(ReadLogbookFile("DIVES.LOG").Value()->Count(), 7);
  EXPECT_TRUE(files.Modified);
}

TEST_F(LogbookFiles, OpenOfAnUnreadableFileNeverSavesOverIt) {
  std::ofstream("ODD.LOG") << "something else";
  TLogbookFiles files(Settings, Ui);
  files.New();
  Ui.Choices = {Dir + "/ODD.LOG"};
  files.Open();
  ASSERT_EQ(Ui.Errors.size(), 1u);
  // The first two bytes, "so", are read as a type number, low byte first: 115 + 111 * 256 = 28531.
  // Two bytes have then been read, hence the position.
  EXPECT_EQ(Ui.Errors[0], "\r\x03ODD.LOG cannot be read.\rat byte 2: object of unregistered type 28531");
  EXPECT_EQ(files.Logbook->Count(), 0);
  EXPECT_EQ(Settings.FileName, Dir + "/ODD.LOG");  // the next start tries it again
  AddDive(files, 1);
  // Without SaveNeedsName, Save would write to ODD.LOG at once, as FileName still names it.
  Ui.Choices = {""};
  EXPECT_EQ(files.Save(), cmCancel);  // asked for a name instead of writing over it
  std::ifstream in("ODD.LOG");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "something else");
}

TEST_F(LogbookFiles, SaveQuestionAnswers) {
  Settings.FileName = "A.LOG";
  TLogbookFiles files(Settings, Ui);
  // New replaces A.LOG by the unnamed logbook, which is why the question below names NONAME.LOG.
  files.New();
  AddDive(files, 1);
  Ui.Answers = {cmCancel};
  // Cancel leaves before anything is replaced, so the same logbook with its dive is still there
  // for the next round.
  EXPECT_FALSE(files.New());
  EXPECT_EQ(files.Logbook->Count(), 1);
  Ui.Answers = {cmNo};
  EXPECT_TRUE(files.New());
  EXPECT_EQ(files.Logbook->Count(), 0);
  EXPECT_EQ(Ui.Asked.back(), "\x03NONAME.LOG changed. Save?");
}

TEST_F(LogbookFiles, NewKeepsANonameLogbookThatHoldsDives) {
  WriteLogbook("NONAME.LOG", 2);
  TLogbookFiles files(Settings, Ui);
  // Nothing is modified and no question comes up; what decides about the file is only the number
  // of dives read from it.
  files.New();
  EXPECT_TRUE(FileExists("NONAME.LOG"));
  WriteLogbook("NONAME.LOG", 0);
  files.New();
  EXPECT_FALSE(FileExists("NONAME.LOG"));
}

}  // namespace

// The new extension takes the case of the old one, and both kinds of path separator count. In
// "/a.b/DIVES" the dot belongs to the folder, so the extension is added at the end and the folder
// stays.
TEST(RecoveryName, IsNeverTheLogbooksOwnName) {
  const std::pair<const char*, const char*> cases[] = {
      {"DIVES.LOG", "DIVES.REC"}, {"dives.log", "dives.rec"},           {"C:\\LOGS\\TRIP.LOG", "C:\\LOGS\\TRIP.REC"},
      {"NONAME", "NONAME.REC"},   {"OLD.REC", "OLD.RE1"},               {"/a.b/DIVES", "/a.b/DIVES.REC"}};
  for (const auto& [name, recovery] : cases) EXPECT_EQ(RecoveryName(name), recovery) << name;
}

TEST_F(LogbookFiles, UnsavedChangesGoToTheRecoveryFileAndTheNextStartTellsOfIt) {
  WriteLogbook("DIVES.LOG", 2);
  std::string saved;
  std::getline(std::ifstream("DIVES.LOG", std::ios::binary), saved, '\0');
  Settings.FileName = "DIVES.LOG";
  {
    // The scope is one run of the program; the object after it is the next run, with the same
    // settings.
    TLogbookFiles files(Settings, Ui);
    files.OpenAtStartup();
    EXPECT_EQ(files.KeepUnsavedChanges(), "");  // nothing changed: no recovery file
    EXPECT_FALSE(FileExists("DIVES.REC"));
    AddDive(files, 5000);
    std::string told = files.KeepUnsavedChanges();
    EXPECT_NE(told.find("DIVES.REC"), std::string::npos) << told;
  }
  auto read = ReadLogbookFile("DIVES.REC");
  ASSERT_TRUE(read) << read.Error();
  const std::unique_ptr<TLogbook>& kept = read.Value();
  // The two dives from the file and the one that was not saved.
  EXPECT_EQ(kept->Count(), 3);
  std::string now;
  std::getline(std::ifstream("DIVES.LOG", std::ios::binary), now, '\0');
  EXPECT_EQ(now, saved);  // the logbook stays as last saved

  TLogbookFiles next(Settings, Ui);
  next.OpenAtStartup();
  // The recovery file was written after the logbook, and only a later change time makes it worth
  // telling.
  next.TellOfRecovery();
  EXPECT_EQ(Ui.Infos, std::vector<std::string>{"\x03" "DIVES.LOG was not saved; see DIVES.REC: open it."});
  // Once the logbook is saved again, the older recovery file is no longer told of.
  AddDive(next, 6000);
  // This save makes the logbook the newer of the two; DIVES.REC itself stays.
  ASSERT_EQ(next.Save(), cmOK);
  next.TellOfRecovery();
  EXPECT_EQ(Ui.Infos.size(), 1u);
}

// The logbook the user opened is saved through a link at its name, as editors do; the recovery
// file is a name of the program's own and replaces a link planted there.
TEST_F(LogbookFiles, TheLogbookIsSavedThroughItsLinkTheRecoveryFileNever) {
  namespace fs = std::filesystem;
  fs::create_directory("outside");
  WriteLogbook("outside/real.LOG", 1);
  std::ofstream("outside/victim") << "keep";
  fs::create_symlink("outside/real.LOG", "SAMPLE.LOG");
  fs::create_symlink("outside/victim", "SAMPLE.REC");
  Settings.FileName = "SAMPLE.LOG";
  TLogbookFiles files(Settings, Ui);
  files.OpenAtStartup();
  AddDive(files, 5000);
  // The recovery file is written as a name given by the program, the logbook as one given by the
  // user; that difference decides whether a link is replaced or followed.
  EXPECT_NE(files.KeepUnsavedChanges().find("SAMPLE.REC"), std::string::npos);
  EXPECT_FALSE(fs::is_symlink("SAMPLE.REC"));
  // Still the four bytes of "keep": nothing went through the link.
  EXPECT_EQ(fs::file_size("outside/victim"), 4u);
  auto kept = ReadLogbookFile("SAMPLE.REC");
  ASSERT_TRUE(kept) << kept.Error();
  EXPECT_EQ(kept.Value()->Count(), 2);

  // KeepUnsavedChanges has cleared Modified, but Save does not look at it and writes the logbook
  // all the same.
  ASSERT_EQ(files.Save(), cmOK);
  EXPECT_TRUE(fs::is_symlink("SAMPLE.LOG"));
  auto saved = ReadLogbookFile("outside/real.LOG");
  ASSERT_TRUE(saved) << saved.Error();
  EXPECT_EQ(saved.Value()->Count(), 2);
}

TEST_F(LogbookFiles, ARecoveryThatCannotBeWrittenSaysWhy) {
  WriteLogbook("DIVES.LOG", 1);
  // A folder cannot be replaced by a file, so the write fails for any user, even one whom
  // permissions do not stop.
  std::filesystem::create_directory("DIVES.REC");  // in the way of the recovery file
  Settings.FileName = "DIVES.LOG";
  TLogbookFiles files(Settings, Ui);
  files.OpenAtStartup();
  AddDive(files, 5000);
  std::string told = files.KeepUnsavedChanges();
  EXPECT_NE(told.find("DIVES.LOG could not be kept: "), std::string::npos) << told;
  EXPECT_NE(told.find("DIVES.REC"), std::string::npos) << told;  // the reason names the file
}

TEST_F(LogbookFiles, TheDistributionsSampleIsReadNeverWrittenAndItsChangesStayInTheWorkingDirectory) {
  std::filesystem::create_directories("share/nereolog");
  WriteLogbook("share/nereolog/SAMPLE.LOG", 3);
  const std::string shipped = Dir + "/share/nereolog/SAMPLE.LOG", before = Content(shipped);
  Settings.FileName = shipped;
  TLogbookFiles files(Settings, Ui);
  // Set before the start, because the read compares the opened file with this name to decide
  // whether the logbook is read only.
  files.ShippedSample = shipped;
  files.OpenAtStartup();
  AddDive(files, 2000);

  // At the end with no one to ask, the changes go beside the working directory's copy-to-be.
  EXPECT_NE(files.KeepUnsavedChanges().find(Dir + "/SAMPLE.REC"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("share/nereolog/SAMPLE.REC"));
  // RecoveryFile gives the same working directory path here as when the changes were kept, so the
  // file is found although the logbook lies elsewhere.
  files.TellOfRecovery();
  EXPECT_EQ(Ui.Infos.size(), 1u);

  // Save asks for a name and offers the sample's; cancelled, nothing is written anywhere.
  files.Modified = true;
  EXPECT_EQ(files.Save(), cmCancel);
  // The third part is the sample's bare name, which the dialog resolves in the working directory.
  EXPECT_EQ(Ui.Dialogs, std::vector<std::string>{"18 *.LOG SAMPLE.LOG"});
  EXPECT_EQ(Settings.FileName, shipped);
  Ui.Choices = {Dir + "/SAMPLE.LOG"};
  EXPECT_EQ(files.Save(), cmOK);
  // Three shipped dives and the added one.
  EXPECT_EQ(ReadLogbookFile("SAMPLE.LOG").Value()->Count(), 4);
  EXPECT_EQ(Content(shipped), before);
  // By the time Write makes its backup, FileName is the chosen copy, so nothing is put beside the
  // shipped file.
  EXPECT_FALSE(std::filesystem::exists("share/nereolog/SAMPLE.BAK"));

  // The copy is the user's: the next save writes it where it is.
  AddDive(files, 2001);
  EXPECT_EQ(files.Save(), cmOK);
  // One cancelled dialog and one answered; the third save opened none, because the write under the
  // new name ended the read-only state.
  EXPECT_EQ(Ui.Dialogs.size(), 2u);
  EXPECT_EQ(ReadLogbookFile("SAMPLE.LOG").Value()->Count(), 5);
}
