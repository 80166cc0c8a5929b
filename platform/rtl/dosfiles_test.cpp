/*
 * Exercises the DOS file name helpers against real files, since matching by case, links,
 * permissions and listings depend on what the host file system holds. A fixture gives each test
 * that touches files its own small directory tree and removes it afterwards. The drive variable
 * and the working directory belong to the whole process, so whatever a test changes there has to
 * be put back before the next one runs. Backup names are worked out from the spelling alone, so
 * their test does without the fixture.
 */
#include "platform/rtl/dosfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/rtl/testing.h"

namespace {

// The names mix cases on purpose: a folder "Logs", a lower-case "dives.log" and "Other.txt", so an
// all-capitals DOS spelling matches none of them exactly. Tests count on this content, so a file
// added here changes the listings they expect.
class DosFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the six X's in place, which is why it gets the string's
    // own writable buffer.
    std::string pattern = std::filesystem::temp_directory_path() / "dosfiles_test_XXXXXX";
    Dir = mkdtemp(pattern.data());
    mkdir((Dir + "/Logs").c_str(), 0755);
    // The unnamed stream is closed at the end of the statement, so the byte is on disk before a
    // test looks at it.
    std::ofstream(Dir + "/Logs/dives.log") << "x";
    std::ofstream(Dir + "/Logs/Other.txt") << "y";
  }
  void TearDown() override {
    std::filesystem::remove_all(Dir);
    // Left set, the variable would point C: at the directory just removed for every later test in
    // this process.
    unsetenv("NEREOLOG_DRIVE_C");
  }
  std::string Dir;
};

TEST_F(DosFiles, NamesMatchWithoutRegardToCase) {
  EXPECT_EQ(HostPath(Dir + "/LOGS/DIVES.LOG"), Dir + "/Logs/dives.log");
  EXPECT_EQ(HostPath(Dir + "/Logs/NEW.LOG"), Dir + "/Logs/NEW.LOG");  // new files keep the program's spelling
  setenv("NEREOLOG_DRIVE_C", Dir.c_str(), 1);
  // Traced: C: gives Dir, the backslashes become slashes, LOGS is found as Logs and DIVES.LOG as
  // dives.log.
  EXPECT_EQ(HostPath("C:\\LOGS\\DIVES.LOG"), Dir + "/Logs/dives.log");
  // The drive letter counts in either case, and the root comes back without a slash at its end.
  EXPECT_EQ(HostPath("c:\\"), Dir);
  EXPECT_EQ(NameAndExtension("C:\\LOGS\\DIVES.LOG"), "DIVES.LOG");
  EXPECT_EQ(NameAndExtension(Dir + "/Logs/dives.log"), "dives.log");
}

TEST_F(DosFiles, DataFilesComeFromTheWorkingDirectoryElseFromBesideTheProgram) {
  // DataFilePath takes no directory, so the file has to lie beside the real test binary, which
  // this link names.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  // The process id keeps test runs at the same time from using one another's file in that shared
  // folder.
  const std::string name = "BESIDE" + std::to_string(getpid()) + ".TAB";
  const std::filesystem::path beside = program.parent_path() / name;
  std::ofstream(beside) << "b";
  const std::filesystem::path keep = std::filesystem::current_path();
  std::filesystem::current_path(Dir);
  EXPECT_EQ(DataFilePath(name), beside.string());
  std::ofstream(Dir + "/" + name) << "w";
  EXPECT_EQ(DataFilePath(name), name);  // the working directory's copy comes first
  EXPECT_EQ(DistributionFilePath(name), beside.string());  // the program's own one all the same
  EXPECT_EQ(DataFilePath("MISSING.TAB"), "MISSING.TAB");
  // Must come before TearDown removes Dir, or the process would be left in a directory that no
  // longer exists.
  std::filesystem::current_path(keep);
  std::filesystem::remove(beside);
}

TEST_F(DosFiles, AnInstalledProgramFindsItsDataInTheShareFolder) {
  // prefix/bin/qd and prefix/share/nereolog/QD.E, under any prefix.
  std::filesystem::create_directories(Dir + "/prefix/bin");
  std::filesystem::create_directories(Dir + "/prefix/share/nereolog");
  std::ofstream(Dir + "/prefix/share/nereolog/QD.E") << "s";
  const std::string bin = Dir + "/prefix/bin";
  // The path is expected as it is joined, with ".." left in, so a shortened form would fail the
  // comparison.
  EXPECT_EQ(DataFilePathFrom("QD.E", bin), bin + "/../share/nereolog/QD.E");
  // A slash at the end of the directory is not doubled, and the name is matched by case here too.
  EXPECT_EQ(DataFilePathFrom("qd.e", bin + "/"), bin + "/../share/nereolog/QD.E");
  std::ofstream(bin + "/QD.E") << "b";
  EXPECT_EQ(DataFilePathFrom("QD.E", bin), bin + "/QD.E");  // beside the program comes before it
  EXPECT_EQ(DataFilePathFrom("QD.F", bin), "QD.F");
  // With no program directory the installed copy is not found, although it exists, and the name
  // comes back as given.
  EXPECT_EQ(DataFilePathFrom("QD.E", ""), "QD.E");
  EXPECT_EQ(DistributionFilePathFrom("QD.F", bin), "");
}

TEST_F(DosFiles, WildcardsAndListing) {
  EXPECT_TRUE(WildcardMatch("*.LOG", "dives.log"));
  EXPECT_TRUE(WildcardMatch("*.*", "a.b"));
  EXPECT_TRUE(WildcardMatch("??.DSK", "QD.DSK"));
  // The pattern has to cover the whole name, not just a part of it.
  EXPECT_FALSE(WildcardMatch("*.LOG", "dives.log.bak"));
  // "?" stands for one character, and "ab" has two.
  EXPECT_FALSE(WildcardMatch("?.LOG", "ab.log"));
  mkdir((Dir + "/Logs/Old").c_str(), 0755);
  // Old is listed although it does not fit "*.LOG", because the pattern filters files only;
  // Other.txt is dropped.
  std::vector<TDirEntry> entries = ListDirectory(Dir + "/logs", "*.LOG");
  ASSERT_EQ(entries.size(), 3u);  // "..", Old and dives.log
  EXPECT_EQ(entries[0].Name, "..");
  EXPECT_TRUE(entries[1].IsDirectory);
  EXPECT_EQ(entries[2].Name, "dives.log");
  EXPECT_EQ(entries[2].Size, 1);
}

TEST_F(DosFiles, SameFileSeesThroughSymbolicAndHardLinks) {
  std::string log = Dir + "/Logs/dives.log";
  ASSERT_EQ(symlink(log.c_str(), (Dir + "/link.log").c_str()), 0);
  ASSERT_EQ(link(log.c_str(), (Dir + "/hard.log").c_str()), 0);
  struct TCase {
    std::string Other;
    bool Same;
  } cases[] = {
      {log, true},
      {Dir + "/Logs/DIVES.LOG", true},  // as a DOS name is matched
      {Dir + "/link.log", true},
      {Dir + "/hard.log", true},
      {Dir + "/Logs/Other.txt", false},
      {Dir + "/Logs/missing.log", false},
  };
  for (const TCase& c : cases) EXPECT_EQ(SameFile(log, c.Other), c.Same) << c.Other;
  // A missing file is not even the same as itself.
  EXPECT_FALSE(SameFile(Dir + "/Logs/missing.log", Dir + "/Logs/missing.log"));
}

TEST(BackupName, ReplacesTheExtensionInTheCaseOfTheName) {
  // The dot in "/home/a.b/dives" belongs to a folder, so BAK is added rather than put in place of
  // "b/dives".
  const std::pair<const char*, const char*> cases[] = {
      {"DIVES.LOG", "DIVES.BAK"},         {"dives.log", "dives.bak"},    {"C:\\LOGS\\DIVES.LOG", "C:\\LOGS\\DIVES.BAK"},
      {"/home/a.b/dives", "/home/a.b/dives.BAK"}, {"NOEXT", "NOEXT.BAK"}, {"Old.Bak", ""}, {"OLD.BAK", ""}};
  for (const auto& [name, backup] : cases) EXPECT_EQ(BackupName(name), backup) << name;
}

TEST_F(DosFiles, BackupCopyKeepsOneLevelAndReplacesALinkAtItsName) {
  std::string path = Dir + "/Logs/dives.log";
  EXPECT_EQ(KeepBackupCopy(Dir + "/Logs/none.log").Error(), "");  // nothing to keep yet
  EXPECT_FALSE(std::filesystem::exists(Dir + "/Logs/none.bak"));
  // A mode narrower than the usual default shows that the copy takes over the file's permissions;
  // otherwise a private log could be read through its backup.
  chmod(path.c_str(), 0600);
  EXPECT_EQ(KeepBackupCopy(path).Error(), "");
  EXPECT_EQ(FileContent(Dir + "/Logs/dives.bak"), "x");
  struct stat st;
  ASSERT_EQ(stat((Dir + "/Logs/dives.bak").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::ofstream(path) << "second";
  EXPECT_EQ(KeepBackupCopy(path).Error(), "");
  EXPECT_EQ(FileContent(Dir + "/Logs/dives.bak"), "second");
  // A link planted at the backup's name is replaced by the copy; what it pointed to stays.
  std::string victim = Dir + "/victim";
  std::ofstream(victim) << "keep";
  std::filesystem::remove(Dir + "/Logs/dives.bak");
  ASSERT_EQ(symlink(victim.c_str(), (Dir + "/Logs/dives.bak").c_str()), 0);
  EXPECT_EQ(KeepBackupCopy(path).Error(), "");
  EXPECT_EQ(FileContent(victim), "keep");
  // lstat looks at the name itself; stat would follow a link left there and report the victim, a
  // regular file as well.
  ASSERT_EQ(lstat((Dir + "/Logs/dives.bak").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(FileContent(Dir + "/Logs/dives.bak"), "second");
  EXPECT_EQ(FolderEntries(Dir + "/Logs"), (std::vector<std::string>{"Other.txt", "dives.bak", "dives.log"}));  // no temporary
  // A folder that takes no new file: the reason names it.
  if (geteuid() != 0) {
    // Root may write whatever the mode says, so the refusal can only be provoked as another user.
    chmod((Dir + "/Logs").c_str(), 0555);
    // rfind from position 0 finds the text only at the very start, so this checks the prefix and
    // leaves the system's reason open.
    EXPECT_EQ(KeepBackupCopy(path).Error().rfind(Dir + "/Logs: ", 0), 0u);
    // Without write permission on the folder, TearDown could not remove the files in it.
    chmod((Dir + "/Logs").c_str(), 0755);
  }
}

}  // namespace
