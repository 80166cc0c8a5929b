#include "platform/rtl/dosfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class DosFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/dosfiles_test_XXXXXX";
    Dir = mkdtemp(pattern);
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

TEST_F(DosFiles, SafeSaveReplacesOnlyWhenComplete) {
  std::string path = Dir + "/Logs/dives.log";
  EXPECT_EQ(SaveFileSafely(path, 64, [](TStream& s) { s.WriteStr("new"); }), "");
  std::ifstream in(path);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, std::string("\x03new"));
  // A writer that fails leaves the old file and no temporary file.
  std::string reason = SaveFileSafely(path, 64, [](TStream& s) { s.Error(stWriteError, "disk full"); });
  EXPECT_NE(reason.find("disk full"), std::string::npos);
  std::ifstream again(path);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), std::string("\x03new"));
  EXPECT_FALSE(FileExists(path + ".$$$"));
  EXPECT_NE(SaveFileSafely(Dir + "/Logs", 64, [](TStream&) {}), "");  // a directory is no file
}

}  // namespace
