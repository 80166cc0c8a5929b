/*
 * Tests the installer's key prompt, its line editor and whole runs, with a scripted console in
 * place of the terminal. A test queues every key first, calls the code, then looks at the
 * transcript, the last field shown and the files in the target. Full runs start from a small
 * distribution built anew on disk, whose file contents differ so that a copied file reveals where
 * it came from. Several helpers change state of the whole process, the working directory or an
 * environment variable, so the tests are not made to run side by side in one process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "desk/qc_dsk.h"
#include "desk/qd_dsk.h"
#include "install/installer.h"
#include "install/lineinput.h"
#include "platform/pc/keys.h"
#include "platform/rtl/testing.h"

namespace fs = std::filesystem;

namespace {

// A folder of this test process alone, removed when the process ends (also a death test's child).
fs::path InstallTestDir() { return TestDir(); }

// Keys fed in, a transcript of what was written, the field as last shown.
class TFakeConsole : public TConsole {
 public:
  std::deque<uint16_t> Keys;
  std::string Transcript;
  // Kept apart from Transcript, so editing a line leaves no trace there.
  std::string Field;
  int FieldCursor = 0;
  int ScreenWidth = 80;
  // Stays 0 as long as the code under test asks for no more keys than were queued.
  int KeysAfterEnd = 0;

  void Type(const std::string& text) {
    for (unsigned char c : text) Keys.push_back(KeyOfChar(c));
  }
  void Press(std::initializer_list<uint16_t> keys) { Keys.insert(Keys.end(), keys); }

  // An exhausted queue answers Esc, which aborts a prompt; a test with too few keys therefore ends
  // instead of waiting forever.
  uint16_t ReadKey() override {
    if (Keys.empty()) {
      ++KeysAfterEnd;
      return kbEsc;
    }
    uint16_t key = Keys.front();
    Keys.pop_front();
    return key;
  }
  void Write(const std::string& text) override {
    Transcript += text;
    CursorColumn += static_cast<int>(text.size());
  }
  void NewLine() override {
    Transcript += "\n";
    CursorColumn = 0;
  }
  void ClearScreen() override { Transcript += "<clear>"; }
  int Column() const override { return CursorColumn; }
  int Width() const override { return ScreenWidth; }
  void ShowField(int startColumn, const std::string& text, int cursorColumn) override {
    Field = text;
    // Stored relative to the field, so a test need not know where the prompt ended.
    FieldCursor = cursorColumn - startColumn;
    CursorColumn = cursorColumn;
  }

 private:
  int CursorColumn = 0;
};

// A file that cannot be opened reads as an empty string, so comparing with the expected content
// fails in that case too.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Missing parent folders are made on the way, which lets a test name a deep path directly.
void MakeFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// The execute bit is what the copying code goes by to tell a program from a data file.
void MakeProgram(const fs::path& path, const std::string& content) {
  MakeFile(path, content);
  fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
}

// A distribution directory with data files, the programs, a developer's tool, the installer, a
// settings file and a PROT build.
struct TDistribution {
  fs::path Root = InstallTestDir() / "dist";
  TInstallSource Source;
  TDistribution() {
    // Each test starts from the same tree, whatever an earlier one left.
    fs::remove_all(Root);
    MakeFile(Root / "QD.E", "english texts");
    MakeFile(Root / "QdREAL.TAB", std::string(64, '\x7F'));
    MakeProgram(Root / "qd", "common build");
    MakeProgram(Root / "qc", "the settings program");
    MakeProgram(Root / "tvdemo", "a developer's tool");
    MakeProgram(Root / "qdinst", "the installer");
    // Its content differs from anything the installer writes, so a copy of it over the new
    // settings would show.
    MakeFile(Root / "QD.DSK", std::string(106, 'x'));
    // Same name as the common build but other content: the target's qd tells which copy came last.
    MakeFile(Root / "PROT" / "qd", "protected-mode build");
    MakeFile(Root / "docs" / "deep.txt", "not a distribution file");
    Source = {Root.string(), (Root / "qdinst").string()};
  }
};

// Keys for a whole run: language, a fresh directory typed over the default, port. The directory
// is typed relative to the test's folder, whose name may hold characters that the directory
// editor does not take (a "-" or a blank in TMPDIR).
void TypeRun(TFakeConsole& console, char language, const std::string& directory, char port) {
  console.Type(std::string(1, language));
  // The cursor goes behind the proposed text first, as backspace deletes to the left. Eleven
  // strokes clear C:\NEREOLOG: three characters for the drive and eight for the name.
  console.Keys.push_back(kbEnd);
  for (int i = 0; i < 11; ++i) console.Keys.push_back(kbBack);
  // The relative path typed below is resolved during the run, so this folder has to stay current
  // after the function returns.
  fs::current_path(InstallTestDir());
  console.Type(fs::path(directory).lexically_relative(fs::current_path()).string());
  console.Press({kbEnter});
  // The port is a single key and takes no Enter.
  console.Type(std::string(1, port));
}

// The special keys go in before the typed text, and the closing Enter is added here. The text is a
// copy, so the caller's start value stays as it was.
std::string Edit(std::string text, std::initializer_list<uint16_t> keys, const std::string& typed = "") {
  TFakeConsole console;
  console.Press(keys);
  console.Type(typed);
  console.Press({kbEnter});
  EXPECT_TRUE(EditLine(console, text));
  return text;
}

}  // namespace

TEST(ChooseKey, LettersInEitherCaseOthersIgnoredEscAborts) {
  TFakeConsole console;
  // The first four keys are not among the choices and are dropped; the small e counts as E.
  console.Type("xq1 e");
  EXPECT_EQ(ChooseKey(console, "EFDIS", false), 'E');
  EXPECT_EQ(console.Transcript, "\n");  // no echo, one line end
  EXPECT_TRUE(console.Keys.empty());

  TFakeConsole digits;
  // 0, 5 and 9 lie outside 1 to 4. With echo on, only the accepted digit is written.
  digits.Type("0593");
  EXPECT_EQ(ChooseKey(digits, "1234", true), '3');
  EXPECT_EQ(digits.Transcript, "3\n");

  TFakeConsole esc;
  esc.Type("x");
  esc.Press({kbF1, kbEsc});
  // This valid letter comes too late: Esc has already ended the choice with 0, and without a line
  // end.
  esc.Type("E");
  EXPECT_EQ(ChooseKey(esc, "EFDIS", false), 0);
  EXPECT_EQ(esc.Transcript, "");
}

TEST(EditLine, KeysEditTheText) {
  struct Case {
    const char* Name;
    std::string Start;
    std::initializer_list<uint16_t> Keys;
    std::string Typed;
    std::string Expected;
  };
  // Worked through for "ABC" with End, Backspace, Left, Backspace: C goes, the cursor moves
  // between A and B, then A goes, leaving "B". In the first case no key precedes the typing, which
  // shows that the cursor starts behind the text.
  const Case cases[] = {
      {"typing goes on behind the proposed text", "C:\\NEREOLOG", {}, "\\DIVES", "C:\\NEREOLOG\\DIVES"},
      {"blank and minus are refused", "AB", {kbEnd}, " -_.:/\\9z", "AB_.:/\\9z"},
      {"backspace at the start does nothing", "AB", {kbHome, kbBack}, "", "AB"},
      {"backspace deletes before the position", "ABC", {kbEnd, kbBack, kbLeft, kbBack}, "", "B"},
      {"del deletes at the position", "ABC", {kbHome, kbRight, kbDel, kbEnd, kbDel}, "", "AC"},
      {"right stops behind the text", "AB", {kbRight, kbRight, kbRight, kbRight}, "X", "ABX"},
      {"left stops at the start", "AB", {kbEnd, kbLeft, kbLeft, kbLeft}, "X", "XAB"},
      {"home and end", "AB", {kbEnd, kbHome}, "1", "1AB"},
      {"other keys do nothing", "AB", {kbUp, kbF1, kbTab, kbAltX, kbIns}, "", "AB"},
      {"a DOS path typed over the default", "C:\\NEREOLOG",
       {kbEnd, kbBack, kbBack, kbBack, kbBack, kbBack, kbBack, kbBack, kbBack, kbBack, kbBack, kbBack},
       "D:\\DIVE\\LOG", "D:\\DIVE\\LOG"},
  };
  for (const Case& c : cases) EXPECT_EQ(Edit(c.Start, c.Keys, c.Typed), c.Expected) << c.Name;
}

TEST(EditLine, EnterEndsTheLineEscAbortsEmptyTextIsNotTaken) {
  TFakeConsole console;
  std::string text = "A";
  // Backspace empties the text, so the first Enter is refused and editing goes on; the second one,
  // after B, ends it. The transcript holds one line end, so the refused Enter wrote nothing.
  console.Press({kbBack, kbEnter});
  console.Type("B");
  console.Press({kbEnter});
  EXPECT_TRUE(EditLine(console, text));
  EXPECT_EQ(text, "B");
  EXPECT_EQ(console.Transcript, "\n");

  TFakeConsole esc;
  std::string kept = "AB";
  esc.Press({kbEsc});
  EXPECT_FALSE(EditLine(esc, kept));
}

TEST(EditLine, HoldsAt255CharactersAndScrollsInANarrowField) {
  TFakeConsole console;
  // Of the 12 columns, 5 go to the prompt and the last stays free, which leaves the 6.
  console.ScreenWidth = 12;
  console.Write("Dir: ");  // the field starts in column 5: 6 visible characters
  std::string text;
  // 301 characters are offered and the first 255 kept. The b at the end would show up if later
  // keys pushed out earlier ones.
  console.Type(std::string(300, 'a') + "b");
  console.Press({kbEnter});
  EXPECT_TRUE(EditLine(console, text));
  EXPECT_EQ(text, std::string(255, 'a'));

  TFakeConsole narrow;
  narrow.ScreenWidth = 12;
  narrow.Write("Dir: ");
  std::string path = "ABCDEFGHIJ";
  narrow.Press({kbEnd, kbEsc});
  EditLine(narrow, path);
  // With the cursor behind the J, five letters and the cursor's own cell fill the 6 visible
  // places, so A to E have scrolled out.
  EXPECT_EQ(narrow.Field, "FGHIJ");
  EXPECT_EQ(narrow.FieldCursor, 5);
}

TEST(Installer, FullRunWritesBothSettingsFilesAndCopiesTheDistribution) {
  TDistribution dist;
  fs::path target = InstallTestDir() / "targetfull" / "NEREOLOG";
  fs::remove_all(target.parent_path());
  TFakeConsole console;
  // D is the third of the letters EFDIS and port 3 the third port; both are stored counting from
  // zero, hence the 2s in the files below.
  TypeRun(console, 'd', target.string(), '3');
  EXPECT_EQ(RunInstaller(console, dist.Source), 0);

  std::string qd = ReadFile(target / "QD.DSK");
  // 80 bytes of file name, 4 of port and dives flag, 16 of printer data and 6 for the rest make
  // 106.
  ASSERT_EQ(qd.size(), 106u);
  // The first byte is the length, 10 for NONAME.LOG. With the 69 zero bytes that follow, the name
  // field fills its 80 bytes.
  EXPECT_EQ(qd.substr(0, 11), "\x0ANONAME.LOG");
  EXPECT_EQ(qd.substr(11, 69), std::string(69, '\0'));
  // The explicit length is needed because the bytes contain zeros, at which a plain literal would
  // end.
  EXPECT_EQ(qd.substr(80, 4), std::string("\x02\0\x01\0", 4));    // ComPort 2, NewDivesOnly 1
  EXPECT_EQ(qd.substr(84, 16), std::string(16, '\0'));            // the printer part
  EXPECT_EQ(qd.substr(100, 6), std::string("\0\0\x02\0\0\0", 6));  // Units, Language 2, ColorSet
  EXPECT_EQ(ReadFile(target / "QC.DSK"), std::string("\x02\0\x02\0\0\0\0\0", 8));

  EXPECT_EQ(ReadFile(target / "QD.E"), "english texts");
  EXPECT_EQ(ReadFile(target / "QdREAL.TAB"), std::string(64, '\x7F'));
  EXPECT_EQ(ReadFile(target / "qd"), "protected-mode build");
  EXPECT_EQ(ReadFile(target / "qc"), "the settings program");
  // The installer and tvdemo are executable but not on the list of user programs; docs and PROT
  // are folders, which are not copied as such.
  EXPECT_FALSE(fs::exists(target / "qdinst"));
  EXPECT_FALSE(fs::exists(target / "tvdemo"));
  EXPECT_FALSE(fs::exists(target / "docs"));
  EXPECT_FALSE(fs::exists(target / "PROT"));

  const std::string& t = console.Transcript;
  EXPECT_EQ(t.find("<clear>Press E, if you would like to install Nereolog/Nereoset in English\n"), 0u);
  EXPECT_NE(t.find("Das Standardverzeichnis für Nereolog/Nereoset ist:\n(Ändern Sie"), std::string::npos);
  // The directory was typed in relative form, yet the message gives the full path.
  EXPECT_NE(t.find("\nDie Programme werden installiert in: " + target.string() + "\n"), std::string::npos) << t;
  EXPECT_NE(t.find("verwenden (1 - 4): 3\n"), std::string::npos);
  EXPECT_NE(t.find("Protected Mode Version installiert\nNereolog/Nereoset erfolgreich installiert !\n"),
            std::string::npos);
  // The run used no more keys than were typed: language, directory and port were all it asked for.
  EXPECT_EQ(console.KeysAfterEnd, 0);
}

TEST(Installer, FromAnInstalledPackageItTakesTheDataFilesFromTheShareFolder) {
  fs::path prefix = InstallTestDir() / "usr";
  fs::remove_all(prefix);
  MakeProgram(prefix / "bin" / "qdinst", "the installer");
  MakeProgram(prefix / "bin" / "qd", "qd");
  // Executable but not a user program, so it must stay behind.
  MakeProgram(prefix / "bin" / "ls", "a program of the host");
  // No QD.E lies in bin, so the data files are taken from share/nereolog and this one is never
  // considered.
  MakeFile(prefix / "bin" / "README", "not ours");
  MakeFile(prefix / "share" / "nereolog" / "QD.E", "english texts");
  MakeFile(prefix / "share" / "nereolog" / "SAMPLE.LOG", "sample");
  fs::path target = InstallTestDir() / "targetpackage";
  fs::remove_all(target);
  TFakeConsole console;
  TypeRun(console, 'E', target.string(), '1');
  ASSERT_EQ(RunInstaller(console, {(prefix / "bin").string(), (prefix / "bin" / "qdinst").string()}), 0);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(target)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // The sort is by byte value, capitals before small letters, which puts qd last.
  EXPECT_EQ(names, (std::vector<std::string>{"QC.DSK", "QD.DSK", "QD.E", "SAMPLE.LOG", "qd"}));
}

TEST(Installer, TheRecordsReadBackThroughBothPrograms) {
  TDistribution dist;
  fs::path target = InstallTestDir() / "targetreadback";
  fs::remove_all(target);
  fs::create_directories(target);  // an existing directory is fine
  // Too short to be a valid record; reading back the new values shows that it was replaced.
  MakeFile(target / "QD.DSK", "old");
  TFakeConsole console;
  TypeRun(console, 'S', target.string(), '4');
  ASSERT_EQ(RunInstaller(console, dist.Source), 0);
  TDeskSettings desk;
  // A value the installer cannot write, so a read that left the field alone would be noticed.
  desk.ComPort = 9;
  ReadDeskSettings(desk, (target / "QD.DSK").string());
  EXPECT_EQ(desk.FileName, "NONAME.LOG");
  // Port 4 is stored as 3, and S, the fifth language letter, as 4.
  EXPECT_EQ(desk.ComPort, 3);
  EXPECT_EQ(desk.Language, 4);
  EXPECT_EQ(desk.NewDivesOnly, 1);
  TResult<TDeskOptions> read = ReadDeskOptions((target / "QC.DSK").string());
  ASSERT_EQ(read.Error(), "");
  const TDeskOptions& options = read.Value();
  EXPECT_EQ(options.ComPort, 3);
  EXPECT_EQ(options.Language, 4);
}

// A target prepared by someone else, with links at the names the installer writes: each is
// replaced by the installer's file, and the files they point to are neither written nor made.
TEST(Installer, LinksPlantedInTheTargetAreReplacedNotWrittenThrough) {
  TDistribution dist;
  fs::path root = InstallTestDir() / "targetlinks", target = root / "NEREOLOG";
  fs::remove_all(root);
  fs::create_directories(target);
  MakeFile(root / "victim", "keep");
  // All these links lead to one file, so a single write through any of them would change its
  // content.
  for (const char* name : {"QD.DSK", "QC.DSK", "qd", "QdREAL.TAB"}) fs::create_symlink(root / "victim", target / name);
  // This link points to nothing; writing through it would create the file "absent".
  fs::create_symlink(root / "absent", target / "QD.E");
  TFakeConsole console;
  TypeRun(console, 'E', target.string(), '2');
  ASSERT_EQ(RunInstaller(console, dist.Source), 0);
  EXPECT_EQ(ReadFile(root / "victim"), "keep");
  EXPECT_FALSE(fs::exists(root / "absent"));
  for (const char* name : {"QD.DSK", "QC.DSK", "qd", "QdREAL.TAB", "QD.E"}) {
    EXPECT_FALSE(fs::is_symlink(target / name)) << name;
  }
  EXPECT_EQ(fs::file_size(target / "QD.DSK"), 106u);
  EXPECT_EQ(ReadFile(target / "qd"), "protected-mode build");
  EXPECT_EQ(ReadFile(target / "QD.E"), "english texts");
  // The safe copy has to carry the permissions over, or the installed program could not be
  // started.
  EXPECT_NE(fs::status(target / "qc").permissions() & fs::perms::owner_exec, fs::perms::none);  // a program stays one
}

TEST(Installer, TheDefaultDirectoryLandsOnDriveC) {
  TDistribution dist;
  fs::path drive = InstallTestDir() / "drivec";
  fs::remove_all(drive);
  fs::create_directories(drive);
  // Makes this folder stand for drive C, so the default path C:\NEREOLOG ends up inside the test's
  // own directory.
  setenv("NEREOLOG_DRIVE_C", drive.c_str(), 1);
  TFakeConsole console;
  console.Type("e");
  // Enter straight away accepts the proposed directory.
  console.Press({kbEnter});
  console.Type("1");
  EXPECT_EQ(RunInstaller(console, dist.Source), 0);
  unsetenv("NEREOLOG_DRIVE_C");
  // English and port 1 are both stored as 0, so the whole record is zero bytes.
  EXPECT_EQ(ReadFile(drive / "NEREOLOG" / "QC.DSK"), std::string("\0\0\0\0\0\0\0\0", 8));
  EXPECT_TRUE(fs::exists(drive / "NEREOLOG" / "QD.E"));
}

TEST(Installer, EscAbortsInTheChosenLanguageAndWritesNothing) {
  struct Case {
    std::string Keys;
    bool EscInEditor;
    const char* Message;
  };
  // In the first case Esc comes before a language is chosen, and the message is in English. In the
  // others a language letter goes first and Esc meets the directory editor.
  const Case cases[] = {
      {"", false, "\nError: Installation terminated\n"},
      {"f", true, "\nErreur: Installation terminée\n"},
      {"I", true, "\nErrore: Installazione terminata\n"},
  };
  TDistribution dist;
  fs::path drive = InstallTestDir() / "driveesc";
  fs::remove_all(drive);
  fs::create_directories(drive);
  setenv("NEREOLOG_DRIVE_C", drive.c_str(), 1);
  for (const Case& c : cases) {
    TFakeConsole console;
    console.Type(c.Keys);
    console.Press({kbEsc});
    // An abort by the user returns 0; a run that fails returns 1.
    EXPECT_EQ(RunInstaller(console, dist.Source), 0);
    EXPECT_TRUE(console.Transcript.ends_with(c.Message)) << console.Transcript;
  }
  unsetenv("NEREOLOG_DRIVE_C");
  // Not even the NEREOLOG folder has been made, so the directory is created only after it was
  // confirmed.
  EXPECT_TRUE(fs::is_empty(drive));
}

TEST(Installer, EscAtThePortPromptWritesNoSettingsFile) {
  TDistribution dist;
  fs::path target = InstallTestDir() / "targetescport";
  fs::remove_all(target);
  TFakeConsole console;
  // 9 is no valid port and is ignored, so the prompt is still waiting when Esc arrives.
  TypeRun(console, 'E', target.string(), '9');
  console.Press({kbEsc});
  EXPECT_EQ(RunInstaller(console, dist.Source), 0);
  EXPECT_TRUE(console.Transcript.ends_with("\nError: Installation terminated\n"));
  // The settings contain the port, so neither file may exist before that question is answered.
  EXPECT_FALSE(fs::exists(target / "QD.DSK"));
  EXPECT_FALSE(fs::exists(target / "QC.DSK"));
}

TEST(Installer, ATargetThatCannotBeMadeIsReportedAndNotClaimedInstalled) {
  TDistribution dist;
  fs::path blocker = InstallTestDir() / "afile";
  // A plain file where a parent folder is needed makes creating the target fail, whatever rights
  // the test runs with.
  MakeFile(blocker, "in the way");
  TFakeConsole console;
  TypeRun(console, 'E', (blocker / "NEREOLOG").string(), '1');
  EXPECT_EQ(RunInstaller(console, dist.Source), 1);
  const std::string& t = console.Transcript;
  EXPECT_NE(t.find("Cannot create the directory " + (blocker / "NEREOLOG").string() + ": "), std::string::npos) << t;
  EXPECT_TRUE(t.ends_with("Error: Installation terminated\n"));
  // The failed run must not print the success line as well.
  EXPECT_EQ(t.find("successful"), std::string::npos);
}

TEST(Installer, AFileThatCannotBeCopiedIsNamedAndTheRunFails) {
  TDistribution dist;
  fs::path target = InstallTestDir() / "targetcopyfail";
  fs::remove_all(target);
  // The copy cannot replace a folder by a file, so just this one name fails.
  fs::create_directories(target / "QD.E");  // a directory where a file must go
  TFakeConsole console;
  TypeRun(console, 'E', target.string(), '2');
  EXPECT_EQ(RunInstaller(console, dist.Source), 1);
  const std::string& t = console.Transcript;
  EXPECT_NE(t.find("Cannot copy " + (dist.Root / "QD.E").string() + " to " + target.string() + ": "),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("successful"), std::string::npos);
  // The settings and the other files are there still.
  EXPECT_EQ(ReadFile(target / "QC.DSK").size(), 8u);
  // qd is copied in later passes than QD.E, so its presence shows that the failure did not stop
  // the rest.
  EXPECT_EQ(ReadFile(target / "qd"), "protected-mode build");
}

TEST(InstallerDeathTest, ASettingsFileThatCannotBeWrittenEndsWithARunTimeError) {
  // In this style the child process starts the test program afresh and runs the test from its
  // beginning, so the set-up below is done in the child too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TDistribution dist;
  fs::path target = InstallTestDir() / "targetdskfail";
  fs::remove_all(target);
  // A folder of this name blocks the settings file. Unlike a failed copy, which makes RunInstaller
  // return 1, this ends the process itself with code 101.
  fs::create_directories(target / "QD.DSK");
  TFakeConsole console;
  TypeRun(console, 'E', target.string(), '2');
  EXPECT_EXIT(RunInstaller(console, dist.Source), testing::ExitedWithCode(101),
              "Runtime error 101: .*QD.DSK: .*is a directory");
}
