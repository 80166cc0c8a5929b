/*
 * Checks the saving and copying functions against a real temporary folder: a save either puts
 * complete new content in place or leaves the old file and no temporary of its own. The fixture
 * builds a fresh folder before each test and removes it afterwards, so tests share no files. They
 * plant links, pipes, old temporaries or stream errors, save, and then compare content, file type
 * and the folder's listing. Saves that need rival processes or a lowered limit run in forked
 * children, which report through their exit code.
 */
#include "platform/rtl/safefile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/rtl/dosfiles.h"
#include "platform/rtl/testing.h"

namespace {

// lstat examines the name itself, where stat would report the link's target. A name that does not
// exist gives false.
bool IsLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

class SafeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X in place, so it needs a writable buffer that ends in them.
    std::string pattern = std::filesystem::temp_directory_path() / "safefile_test_XXXXXX";
    Dir = mkdtemp(pattern.data());
    mkdir((Dir + "/Logs").c_str(), 0755);
    std::ofstream(Dir + "/Logs/dives.log") << "x";
    std::ofstream(Dir + "/Logs/Other.txt") << "y";
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  std::string Dir;
};

TEST_F(SafeFile, SafeSaveReplacesOnlyWhenComplete) {
  std::string path = Dir + "/Logs/dives.log";
  EXPECT_EQ(SaveFileSafely(path, 64, [](TStream& s) { s.WriteStr("new"); }).Error(), "");
  // WriteStr puts a length byte before the text: "new" is stored as four bytes, 3 and then the
  // letters.
  EXPECT_EQ(FileContent(path), std::string("\x03new"));
  // A writer that fails leaves the old file and no temporary file.
  std::string reason = SaveFileSafely(path, 64, [](TStream& s) { s.Error(stWriteError, "disk full"); }).Error();
  EXPECT_NE(reason.find("disk full"), std::string::npos);
  EXPECT_EQ(FileContent(path), std::string("\x03new"));
  EXPECT_EQ(FolderEntries(Dir + "/Logs"), (std::vector<std::string>{"Other.txt", "dives.log"}));  // no temporary
  EXPECT_FALSE(SaveFileSafely(Dir + "/Logs", 64, [](TStream&) {}));  // a directory is no file
  // A failure names the folder where the file could not be made.
  EXPECT_EQ(SaveFileSafely(Dir + "/Gone/new.log", 64, [](TStream&) {}).Error().rfind(Dir + "/Gone: ", 0), 0u);
}

TEST_F(SafeFile, SafeSaveOfALargeFileKeepsEveryByte) {
  // Large files go to the disk in steps while they are written; the steps change no byte.
  std::string path = Dir + "/Logs/large.uddf";
  std::string chunk(100000, '\0');
  // The i / 256 term shifts the pattern by one in each 256-byte block: byte 0 is 0 and byte 256 is
  // 1. With i * 7 alone the blocks would be identical, and a displaced one would go unnoticed.
  for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 7 + i / 256);
  EXPECT_EQ(SaveFileSafely(path, 1 << 16, [&](TStream& s) {
              // 200 chunks of 100000 bytes make 20000000, enough to pass the 8 MiB (8388608 byte)
              // writeback step twice.
              for (int k = 0; k < 200; ++k) s.Write(chunk.data(), chunk.size());
            }).Error(), "");
  const std::string content = FileContent(path);
  ASSERT_EQ(content.size(), 200 * chunk.size());
  for (int k = 0; k < 200; ++k) ASSERT_EQ(content.compare(k * chunk.size(), chunk.size(), chunk), 0) << k;
}

TEST_F(SafeFile, SafeSaveWritesToADeviceInsteadOfReplacingIt) {
  // A save to /dev/null or a printer device writes to it; a rename over it would put a plain
  // file in its place. Root makes a node of its own for this, others try /dev/null itself.
  std::string device = "/dev/null";
  // mknod can fail even for root, as in a restricted container; the test then falls back to
  // /dev/null.
  if (geteuid() == 0 && mknod((Dir + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) device = Dir + "/null";
  // TNamedBy::User is essential here: under Program, the default, the save would replace the
  // device with a regular file.
  EXPECT_EQ(SaveFileSafely(device, 64, [](TStream& s) { s.WriteStr("gone"); }, TNamedBy::User).Error(), "");
  struct stat st;
  ASSERT_EQ(stat(device.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << device;
}

TEST_F(SafeFile, APlantedLinkAtATemporaryNameRedirectsNoWrite) {
  std::string victim = Dir + "/victim";
  std::ofstream(victim) << "keep";
  std::string path = Dir + "/Logs/dives.log";
  // This bare name also counts as a temporary of dives.log, so the stale-file sweep looks at it;
  // its open with O_NOFOLLOW fails on a link and the sweep passes on.
  ASSERT_EQ(symlink(victim.c_str(), (path + ".$$$").c_str()), 0);
  ASSERT_EQ(symlink(victim.c_str(), (Dir + "/Logs/QD.DSK.$$$").c_str()), 0);
  EXPECT_EQ(SaveFileSafely(path, 64, [](TStream& s) { s.WriteStr("new"); }).Error(), "");
  EXPECT_EQ(SaveFileSafely(Dir + "/Logs/QD.DSK", 64, [](TStream& s) { s.WriteStr("dsk"); }).Error(), "");
  EXPECT_EQ(FileContent(victim), "keep");
  EXPECT_EQ(FileContent(path), "\x03new");
  // The literal is split because d is a hexadecimal digit: "\x03dsk" would read as the escape \x3d
  // followed by "sk".
  EXPECT_EQ(FileContent(Dir + "/Logs/QD.DSK"), "\x03" "dsk");
  struct stat st;
  EXPECT_EQ(lstat((path + ".$$$").c_str(), &st), 0);  // the links are left as they were
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(lstat((Dir + "/Logs/QD.DSK.$$$").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(SafeFile, ConcurrentSavesOfOneFileEachLeaveItComplete) {
  std::string path = Dir + "/Logs/dives.log";
  for (int round = 0; round < 10; ++round) {
    std::vector<pid_t> writers;
    for (char fill : {'a', 'b', 'c', 'd'}) {
      // Children forked after the name generator was seeded inherit the same state and try the
      // same names; O_EXCL sends a loser on to its next name.
      pid_t pid = fork();
      if (pid == 0) {
        std::string block(64 * 1024, fill);
        // _exit ends the child here, so it never goes on into the parent's loop or runs the
        // fixture's cleanup on the shared folder.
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
    std::string content = FileContent(path);
    ASSERT_EQ(content.size(), 8u * 64 * 1024);
    // Any of the four letters may win, depending on which rename came last; a second letter in the
    // content would mean two saves were mixed.
    EXPECT_EQ(content, std::string(content.size(), content[0])) << "round " << round;
  }
  EXPECT_EQ(FolderEntries(Dir + "/Logs"), (std::vector<std::string>{"Other.txt", "dives.log"}));
}

TEST_F(SafeFile, StaleTemporariesOfACrashedSaveAreRemoved) {
  std::string logs = Dir + "/Logs/";
  auto plant = [&](const std::string& name, bool old) {
    std::ofstream(logs + name) << "partial";
    if (old) {
      // Ten minutes exceeds the 60-second limit. The time is set after the stream has closed,
      // since its final write would renew it.
      struct utimbuf times = {time(nullptr) - 600, time(nullptr) - 600};
      utime((logs + name).c_str(), &times);
    }
  };
  plant("dives.log.$$$", true);         // left by an older version
  plant("dives.log.Ab3dE6gH.$$$", true);
  // No process holds a lock on this file, so its fresh time alone keeps it from being removed.
  plant("dives.log.Zz9yX8wV.$$$", false);  // being written right now
  plant("other.log.Qq1wE2rT.$$$", true);   // another file's
  ASSERT_EQ(symlink("/nonexistent", (logs + "dives.log.Ln0kM1jH.$$$").c_str()), 0);
  EXPECT_EQ(SaveFileSafely(logs + "dives.log", 64, [](TStream& s) { s.WriteStr("new"); }).Error(), "");
  EXPECT_EQ(FolderEntries(Dir + "/Logs"), (std::vector<std::string>{"Other.txt", "dives.log", "dives.log.Ln0kM1jH.$$$",
                                                               "dives.log.Zz9yX8wV.$$$", "other.log.Qq1wE2rT.$$$"}));
}

// What a program's own file meets at its name in a folder someone else prepared: it is replaced
// by a file of the folder, and what a link points to is neither written nor created.
TEST_F(SafeFile, AProgramsOwnFileReplacesWhatIsPlantedAtItsName) {
  const std::string victim = Dir + "/victim", absent = Dir + "/absent";
  const std::string name = Dir + "/Logs/QD.DSK";
  const std::vector<std::pair<const char*, std::function<void()>>> plantings = {
      {"a link to a file", [&] { ASSERT_EQ(symlink(victim.c_str(), name.c_str()), 0); }},
      {"a dangling link", [&] { ASSERT_EQ(symlink(absent.c_str(), name.c_str()), 0); }},
      {"a link to a folder", [&] { ASSERT_EQ(symlink(Dir.c_str(), name.c_str()), 0); }},
      {"a hard link", [&] { ASSERT_EQ(link(victim.c_str(), name.c_str()), 0); }},
      {"a pipe", [&] { mkfifo(name.c_str(), 0644); }},
  };
  for (const auto& [what, plant] : plantings) {
    // The victim is rewritten for each planting. With the hard link, name and victim are one file
    // until the save's rename gives the name a new one, which leaves the victim's content alone.
    std::ofstream(victim) << "keep";
    chmod(victim.c_str(), 0644);
    plant();
    EXPECT_EQ(SaveFileSafely(name, 64, [](TStream& s) { s.WriteStr("dsk"); }).Error(), "") << what;
    EXPECT_EQ(FileContent(victim), "keep") << what;
    EXPECT_FALSE(std::filesystem::exists(absent)) << what;
    struct stat st;
    ASSERT_EQ(lstat(name.c_str(), &st), 0) << what;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << what;
    EXPECT_EQ(FileContent(name), "\x03" "dsk") << what;
    EXPECT_EQ(FolderEntries(Dir + "/Logs"), (std::vector<std::string>{"Other.txt", "QD.DSK", "dives.log"})) << what;
    // The name must be free again, or the next symlink, link or mkfifo would fail.
    std::filesystem::remove(name);
  }
  // A copy made by the program is such a file too.
  ASSERT_EQ(symlink(victim.c_str(), name.c_str()), 0);
  chmod((Dir + "/Logs/dives.log").c_str(), 0750);
  EXPECT_EQ(CopyFileSafely(Dir + "/Logs/dives.log", name, TNamedBy::Program).Error(), "");
  EXPECT_EQ(FileContent(victim), "keep");
  EXPECT_FALSE(IsLink(name));
  EXPECT_EQ(FileContent(name), "x");
  struct stat st;
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  // The execute bits can only come from SetMode: a new file starts with at most 0666, and the
  // planted link passes on no mode.
  EXPECT_EQ(st.st_mode & 0777, 0750u);  // a program stays a program
}

TEST_F(SafeFile, AFileTheUserNamedIsSavedThroughItsLinkAsEditorsDo) {
  const std::string real = Dir + "/Logs/dives.log", name = Dir + "/DIVES.LOG";
  chmod(real.c_str(), 0600);
  // The relative target is resolved from the link's own folder. Create follows it with realpath,
  // so the temporary is made in Logs and the rename leaves the link alone.
  ASSERT_EQ(symlink("Logs/dives.log", name.c_str()), 0);
  EXPECT_EQ(SaveFileSafely(name, 64, [](TStream& s) { s.WriteStr("new"); }, TNamedBy::User).Error(), "");
  EXPECT_TRUE(IsLink(name));
  EXPECT_EQ(FileContent(real), "\x03new");
  struct stat st;
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SafeFile, AFileNotFinishedLeavesTheOldOneAndNoTemporary) {
  const std::string path = Dir + "/Logs/dives.log";
  {
    TSafeFile file;
    ASSERT_TRUE(file.Create(path, 64, TNamedBy::Program));
    file.Stream().WriteStr("abandoned");
    // The destructor calls Abandon once more, which finds no stream and no temporary name left and
    // does nothing.
    file.Abandon();
  }
  {
    TSafeFile file;
    ASSERT_TRUE(file.Create(path, 64, TNamedBy::Program));
    file.Stream().WriteStr("dropped");
  }  // destroyed without Commit
  {
    TSafeFile file;
    ASSERT_TRUE(file.Create(path, 64, TNamedBy::Program));
    file.Stream().Error(stWriteError, "No space left on device");
    EXPECT_EQ(file.Commit().Error(), path + ": No space left on device");
  }
  EXPECT_EQ(FileContent(path), "x");
  EXPECT_EQ(FolderEntries(Dir + "/Logs"), (std::vector<std::string>{"Other.txt", "dives.log"}));
  // Refused before anything is written: a directory, a write-protected file.
  TSafeFile file;
  EXPECT_EQ(file.Create(Dir + "/Logs", 64, TNamedBy::Program).Error(), Dir + "/Logs: is a directory");
  // Root passes the access check whatever the mode bits say. For others that check is what refuses
  // the save, as a rename needs write permission on the folder only.
  if (geteuid() != 0) {
    chmod(path.c_str(), 0444);
    EXPECT_EQ(file.Create(path, 64, TNamedBy::Program).Error(), path + ": Permission denied");
  }
}

TEST_F(SafeFile, AWritePastTheFileSizeLimitKeepsTheOldFile) {
  const std::string path = Dir + "/Logs/dives.log";
  pid_t pid = fork();
  if (pid == 0) {
    // By default SIGXFSZ kills the process; when it is ignored, the write past 4096 bytes fails
    // with EFBIG and the save can report it. The child keeps the lowered limit away from the other
    // tests.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string block(100000, 'z');
    std::string reason = SaveFileSafely(path, 4096, [&](TStream& s) { s.Write(block.data(), block.size()); }).Error();
    // A failed EXPECT in the child would not reach the parent's results, so the comparison travels
    // as the exit code.
    _exit(reason == path + ": File too large" ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(FileContent(path), "x");
  EXPECT_EQ(FolderEntries(Dir + "/Logs"), (std::vector<std::string>{"Other.txt", "dives.log"}));
}

}  // namespace
