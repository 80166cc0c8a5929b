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

namespace {

std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::vector<std::string> Entries(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class DosFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = std::filesystem::temp_directory_path() / "dosfiles_test_XXXXXX";
    Dir = mkdtemp(pattern.data());
    mkdir((Dir + "/Logs").c_str(), 0755);
    std::ofstream(Dir + "/Logs/dives.log") << "x";
    std::ofstream(Dir + "/Logs/Other.txt") << "y";
  }
  void TearDown() override {
    std::filesystem::remove_all(Dir);
    unsetenv("NEREOLOG_DRIVE_C");
  }
  std::string Dir;
};

TEST_F(DosFiles, NamesMatchWithoutRegardToCase) {
  EXPECT_EQ(HostPath(Dir + "/LOGS/DIVES.LOG"), Dir + "/Logs/dives.log");
  EXPECT_EQ(HostPath(Dir + "/Logs/NEW.LOG"), Dir + "/Logs/NEW.LOG");  // new files keep the program's spelling
  setenv("NEREOLOG_DRIVE_C", Dir.c_str(), 1);
  EXPECT_EQ(HostPath("C:\\LOGS\\DIVES.LOG"), Dir + "/Logs/dives.log");
  EXPECT_EQ(HostPath("c:\\"), Dir);
  EXPECT_EQ(NameAndExtension("C:\\LOGS\\DIVES.LOG"), "DIVES.LOG");
  EXPECT_EQ(NameAndExtension(Dir + "/Logs/dives.log"), "dives.log");
}

TEST_F(DosFiles, DataFilesComeFromTheWorkingDirectoryElseFromBesideTheProgram) {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  const std::string name = "BESIDE" + std::to_string(getpid()) + ".TAB";
  const std::filesystem::path beside = program.parent_path() / name;
  std::ofstream(beside) << "b";
  const std::filesystem::path keep = std::filesystem::current_path();
  std::filesystem::current_path(Dir);
  EXPECT_EQ(DataFilePath(name), beside.string());
  std::ofstream(Dir + "/" + name) << "w";
  EXPECT_EQ(DataFilePath(name), name);  // the working directory's copy comes first
  EXPECT_EQ(DataFilePath("MISSING.TAB"), "MISSING.TAB");
  std::filesystem::current_path(keep);
  std::filesystem::remove(beside);
}

TEST_F(DosFiles, AnInstalledProgramFindsItsDataInTheShareFolder) {
  // prefix/bin/qd and prefix/share/nereolog/QD.E, under any prefix.
  std::filesystem::create_directories(Dir + "/prefix/bin");
  std::filesystem::create_directories(Dir + "/prefix/share/nereolog");
  std::ofstream(Dir + "/prefix/share/nereolog/QD.E") << "s";
  const std::string bin = Dir + "/prefix/bin";
  EXPECT_EQ(DataFilePathFrom("QD.E", bin), bin + "/../share/nereolog/QD.E");
  EXPECT_EQ(DataFilePathFrom("qd.e", bin + "/"), bin + "/../share/nereolog/QD.E");
  std::ofstream(bin + "/QD.E") << "b";
  EXPECT_EQ(DataFilePathFrom("QD.E", bin), bin + "/QD.E");  // beside the program comes before it
  EXPECT_EQ(DataFilePathFrom("QD.F", bin), "QD.F");
  EXPECT_EQ(DataFilePathFrom("QD.E", ""), "QD.E");
}

TEST_F(DosFiles, WildcardsAndListing) {
  EXPECT_TRUE(WildcardMatch("*.LOG", "dives.log"));
  EXPECT_TRUE(WildcardMatch("*.*", "a.b"));
  EXPECT_TRUE(WildcardMatch("??.DSK", "QD.DSK"));
  EXPECT_FALSE(WildcardMatch("*.LOG", "dives.log.bak"));
  EXPECT_FALSE(WildcardMatch("?.LOG", "ab.log"));
  mkdir((Dir + "/Logs/Old").c_str(), 0755);
  std::vector<TDirEntry> entries = ListDirectory(Dir + "/logs", "*.LOG");
  ASSERT_EQ(entries.size(), 3u);  // "..", Old and dives.log
  EXPECT_EQ(entries[0].Name, "..");
  EXPECT_TRUE(entries[1].IsDirectory);
  EXPECT_EQ(entries[2].Name, "dives.log");
  EXPECT_EQ(entries[2].Size, 1);
}

TEST_F(DosFiles, SameFileSeesThroughSymbolicAndHardLinks) {
  std::string log = Dir + "/Logs/dives.log";
  symlink(log.c_str(), (Dir + "/link.log").c_str());
  link(log.c_str(), (Dir + "/hard.log").c_str());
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
  EXPECT_FALSE(SameFile(Dir + "/Logs/missing.log", Dir + "/Logs/missing.log"));
}

TEST_F(DosFiles, SafeSaveReplacesOnlyWhenComplete) {
  std::string path = Dir + "/Logs/dives.log";
  EXPECT_EQ(SaveFileSafely(path, 64, [](TStream& s) { s.WriteStr("new"); }).Error(), "");
  std::ifstream in(path);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, std::string("\x03new"));
  // A writer that fails leaves the old file and no temporary file.
  std::string reason = SaveFileSafely(path, 64, [](TStream& s) { s.Error(stWriteError, "disk full"); }).Error();
  EXPECT_NE(reason.find("disk full"), std::string::npos);
  std::ifstream again(path);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), std::string("\x03new"));
  EXPECT_EQ(Entries(Dir + "/Logs"), (std::vector<std::string>{"Other.txt", "dives.log"}));  // no temporary
  EXPECT_FALSE(SaveFileSafely(Dir + "/Logs", 64, [](TStream&) {}));  // a directory is no file
  // A failure names the folder where the file could not be made.
  EXPECT_EQ(SaveFileSafely(Dir + "/Gone/new.log", 64, [](TStream&) {}).Error().rfind(Dir + "/Gone: ", 0), 0u);
}

TEST_F(DosFiles, SafeSaveOfALargeFileKeepsEveryByte) {
  // Large files go to the disk in steps while they are written; the steps change no byte.
  std::string path = Dir + "/Logs/large.uddf";
  std::string chunk(100000, '\0');
  for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 7 + i / 256);
  EXPECT_EQ(SaveFileSafely(path, 1 << 16, [&](TStream& s) {
              for (int k = 0; k < 200; ++k) s.Write(chunk.data(), chunk.size());
            }).Error(), "");
  std::ifstream in(path, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(content.size(), 200 * chunk.size());
  for (int k = 0; k < 200; ++k) ASSERT_EQ(content.compare(k * chunk.size(), chunk.size(), chunk), 0) << k;
}

TEST_F(DosFiles, SafeSaveWritesToADeviceInsteadOfReplacingIt) {
  // A save to /dev/null or a printer device writes to it; a rename over it would put a plain
  // file in its place. Root makes a node of its own for this, others try /dev/null itself.
  std::string device = "/dev/null";
  if (geteuid() == 0 && mknod((Dir + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) device = Dir + "/null";
  EXPECT_EQ(SaveFileSafely(device, 64, [](TStream& s) { s.WriteStr("gone"); }).Error(), "");
  struct stat st;
  ASSERT_EQ(stat(device.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << device;
}

TEST_F(DosFiles, APlantedLinkAtATemporaryNameRedirectsNoWrite) {
  std::string victim = Dir + "/victim";
  std::ofstream(victim) << "keep";
  std::string path = Dir + "/Logs/dives.log";
  ASSERT_EQ(symlink(victim.c_str(), (path + ".$$$").c_str()), 0);
  ASSERT_EQ(symlink(victim.c_str(), (Dir + "/Logs/QD.DSK.$$$").c_str()), 0);
  EXPECT_EQ(SaveFileSafely(path, 64, [](TStream& s) { s.WriteStr("new"); }).Error(), "");
  EXPECT_EQ(SaveFileSafely(Dir + "/Logs/QD.DSK", 64, [](TStream& s) { s.WriteStr("dsk"); }).Error(), "");
  EXPECT_EQ(Content(victim), "keep");
  EXPECT_EQ(Content(path), "\x03new");
  EXPECT_EQ(Content(Dir + "/Logs/QD.DSK"), "\x03" "dsk");
  struct stat st;
  EXPECT_EQ(lstat((path + ".$$$").c_str(), &st), 0);  // the links are left as they were
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(lstat((Dir + "/Logs/QD.DSK.$$$").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(BackupName, ReplacesTheExtensionInTheCaseOfTheName) {
  const std::pair<const char*, const char*> cases[] = {
      {"DIVES.LOG", "DIVES.BAK"},         {"dives.log", "dives.bak"},    {"C:\\LOGS\\DIVES.LOG", "C:\\LOGS\\DIVES.BAK"},
      {"/home/a.b/dives", "/home/a.b/dives.BAK"}, {"NOEXT", "NOEXT.BAK"}, {"Old.Bak", ""}, {"OLD.BAK", ""}};
  for (const auto& [name, backup] : cases) EXPECT_EQ(BackupName(name), backup) << name;
}

TEST_F(DosFiles, BackupCopyKeepsOneLevelAndReplacesALinkAtItsName) {
  std::string path = Dir + "/Logs/dives.log";
  EXPECT_EQ(KeepBackupCopy(Dir + "/Logs/none.log").Error(), "");  // nothing to keep yet
  EXPECT_FALSE(std::filesystem::exists(Dir + "/Logs/none.bak"));
  chmod(path.c_str(), 0600);
  EXPECT_EQ(KeepBackupCopy(path).Error(), "");
  EXPECT_EQ(Content(Dir + "/Logs/dives.bak"), "x");
  struct stat st;
  ASSERT_EQ(stat((Dir + "/Logs/dives.bak").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::ofstream(path) << "second";
  EXPECT_EQ(KeepBackupCopy(path).Error(), "");
  EXPECT_EQ(Content(Dir + "/Logs/dives.bak"), "second");
  // A link planted at the backup's name is replaced by the copy; what it pointed to stays.
  std::string victim = Dir + "/victim";
  std::ofstream(victim) << "keep";
  std::filesystem::remove(Dir + "/Logs/dives.bak");
  ASSERT_EQ(symlink(victim.c_str(), (Dir + "/Logs/dives.bak").c_str()), 0);
  EXPECT_EQ(KeepBackupCopy(path).Error(), "");
  EXPECT_EQ(Content(victim), "keep");
  ASSERT_EQ(lstat((Dir + "/Logs/dives.bak").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(Content(Dir + "/Logs/dives.bak"), "second");
  EXPECT_EQ(Entries(Dir + "/Logs"), (std::vector<std::string>{"Other.txt", "dives.bak", "dives.log"}));  // no temporary
  // A folder that takes no new file: the reason names it.
  if (geteuid() != 0) {
    chmod((Dir + "/Logs").c_str(), 0555);
    EXPECT_EQ(KeepBackupCopy(path).Error().rfind(Dir + "/Logs: ", 0), 0u);
    chmod((Dir + "/Logs").c_str(), 0755);
  }
}

TEST_F(DosFiles, ConcurrentSavesOfOneFileEachLeaveItComplete) {
  std::string path = Dir + "/Logs/dives.log";
  for (int round = 0; round < 10; ++round) {
    std::vector<pid_t> writers;
    for (char fill : {'a', 'b', 'c', 'd'}) {
      pid_t pid = fork();
      if (pid == 0) {
        std::string block(64 * 1024, fill);
        _exit(SaveFileSafely(path, 4096, [&](TStream& s) {
                for (int i = 0; i < 8; ++i) s.Write(block.data(), block.size());
              }).Ok() ? 0 : 1);
      }
      writers.push_back(pid);
    }
    for (pid_t pid : writers) {
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::string content = Content(path);
    ASSERT_EQ(content.size(), 8u * 64 * 1024);
    EXPECT_EQ(content, std::string(content.size(), content[0])) << "round " << round;
  }
  EXPECT_EQ(Entries(Dir + "/Logs"), (std::vector<std::string>{"Other.txt", "dives.log"}));
}

TEST_F(DosFiles, StaleTemporariesOfACrashedSaveAreRemoved) {
  std::string logs = Dir + "/Logs/";
  auto plant = [&](const std::string& name, bool old) {
    std::ofstream(logs + name) << "partial";
    if (old) {
      struct utimbuf times = {time(nullptr) - 600, time(nullptr) - 600};
      utime((logs + name).c_str(), &times);
    }
  };
  plant("dives.log.$$$", true);         // left by an older version
  plant("dives.log.Ab3dE6gH.$$$", true);
  plant("dives.log.Zz9yX8wV.$$$", false);  // being written right now
  plant("other.log.Qq1wE2rT.$$$", true);   // another file's
  ASSERT_EQ(symlink("/nonexistent", (logs + "dives.log.Ln0kM1jH.$$$").c_str()), 0);
  EXPECT_EQ(SaveFileSafely(logs + "dives.log", 64, [](TStream& s) { s.WriteStr("new"); }).Error(), "");
  EXPECT_EQ(Entries(Dir + "/Logs"), (std::vector<std::string>{"Other.txt", "dives.log", "dives.log.Ln0kM1jH.$$$",
                                                               "dives.log.Zz9yX8wV.$$$", "other.log.Qq1wE2rT.$$$"}));
}

}  // namespace
