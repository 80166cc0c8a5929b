#include "platform/pc/lpt.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class LptTest : public testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("lpt_test_" + std::to_string(getpid()) +
                                       "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of a run with the same process id would otherwise be appended to by the append
    // test.
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }
  fs::path Dir;
};

TEST(LptTarget, ParsesCommandsDevicesAndFiles) {
  TLptTarget t = ParseLptTarget("|lp  -o raw", 1);
  EXPECT_EQ(t.Kind, TLptKind::Command);
  EXPECT_EQ(t.Args, (std::vector<std::string>{"lp", "-o", "raw"}));
  // A blank-separated text stays words: nothing in it is interpreted.
  t = ParseLptTarget("|cat $HOME;rm x", 1);
  EXPECT_EQ(t.Args, (std::vector<std::string>{"cat", "$HOME;rm", "x"}));
  EXPECT_EQ(ParseLptTarget("/dev/usb/lp0", 1).Kind, TLptKind::Device);
  EXPECT_EQ(ParseLptTarget("/dev/null", 1).Kind, TLptKind::Device);
  EXPECT_EQ(ParseLptTarget("out.prn", 1).Kind, TLptKind::File);
  // An empty target falls back on the port number, which counts from 1 while the device names
  // count from 0.
  EXPECT_EQ(ParseLptTarget("", 1).Path, "/dev/lp0");
  EXPECT_EQ(ParseLptTarget("", 2).Path, "/dev/lp1");
}

TEST_F(LptTest, FileTargetAppendsAcrossOpenings) {
  TLptTarget t = ParseLptTarget((Dir / "lpt.out").string(), 1);
  for (const char* text : {"first\r\n", "second\f"}) {
    std::string error;
    auto out = OpenLptTarget(t, error);
    ASSERT_TRUE(out) << error;
    EXPECT_TRUE(out->Write(text, std::strlen(text)));
    EXPECT_TRUE(out->Close());
  }
  EXPECT_EQ(ReadAll(Dir / "lpt.out"), "first\r\nsecond\f");
}

TEST_F(LptTest, PrintFileTakesThePlaceOfTheOldOne) {
  std::string path = (Dir / "HP Las 1.PRN").string();
  std::ofstream(path) << "old contents";
  std::string error;
  auto out = CreatePrintFile(path, TNamedBy::Program, error);
  ASSERT_TRUE(out) << error;
  EXPECT_TRUE(out->Write("\x1b" "E", 2));
  out->Close();
  EXPECT_EQ(ReadAll(path), "\x1b" "E");
}

// A printout that cannot be finished (here past the file-size limit, as on a full disk) leaves
// no part of itself: the file of a print file's name stays as it was, a collecting file is cut
// back to what it held; so does a printout given up.
TEST_F(LptTest, AnOutputThatFailsLeavesNoPartOfItsPrintout) {
  using TOpen = std::function<std::unique_ptr<TPrinterChannel>(const std::string&, std::string&)>;
  const std::pair<const char*, TOpen> outputs[] = {
      {"HP Las 1.PRN", [](const std::string& p, std::string& e) { return CreatePrintFile(p, TNamedBy::Program, e); }},
      {"named.pdf", [](const std::string& p, std::string& e) { return CreatePrintFile(p, TNamedBy::User, e); }},
      {"lpt.out", [](const std::string& p, std::string& e) { return OpenLptTarget(ParseLptTarget(p, 1), e); }},
  };
  for (const auto& [name, open] : outputs) {
    const std::string path = (Dir / name).string();
    std::ofstream(path) << "old";
    pid_t pid = fork();
    if (pid == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{4096, 4096};
      setrlimit(RLIMIT_FSIZE, &limit);
      std::string error;
      auto out = open(path, error);
      std::string block(10000, 'x');
      for (int i = 0; out && i < 10; ++i) out->Write(block.data(), block.size());
      bool closed = out && out->Close();
      _exit(!closed && out->Error.find("File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
    EXPECT_EQ(ReadAll(path), "old") << name;

    std::string error;
    auto out = open(path, error);
    ASSERT_TRUE(out) << error;
    out->Write("given up", 8);
    out->Abandon();
    EXPECT_EQ(ReadAll(path), "old") << name;
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1) << name;  // no temporary
    fs::remove(path);
  }
}

// A device target is opened as it is: a file in its place is not written, and a pipe that no
// program reads is refused at once instead of holding the program.
TEST_F(LptTest, ADeviceThatIsNoneIsRefusedUntouched) {
  const std::string file = (Dir / "file").string(), fifo = (Dir / "fifo").string();
  std::ofstream(file) << "keep";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {file, fifo}) {
    std::string error;
    EXPECT_FALSE(OpenLptTarget({TLptKind::Device, path, {}}, error)) << path;
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
  }
  EXPECT_EQ(ReadAll(file), "keep");
}

TEST_F(LptTest, CommandGetsTheBytesUnchanged) {
  std::string path = (Dir / "piped").string();
  std::string error;
  auto out = OpenLptTarget(ParseLptTarget("|dd status=none of=" + path, 1), error);
  ASSERT_TRUE(out) << error;
  // The explicit length keeps the zero byte at index 5 from ending the string early.
  std::string bytes("\x1b*b3W\x00\xff\x0d\x0a\x1a", 10);
  EXPECT_TRUE(out->Write(bytes.data(), bytes.size()));
  // The file is read right after this, so Close has to wait until dd has finished.
  EXPECT_TRUE(out->Close()) << out->Error;
  EXPECT_EQ(ReadAll(path), bytes);
}

TEST_F(LptTest, FailuresComeBackAsResults) {
  std::string error;
  EXPECT_FALSE(OpenLptTarget(ParseLptTarget("/dev/nereolog-no-such-printer", 1), error));
  EXPECT_NE(error.find("/dev/nereolog-no-such-printer"), std::string::npos);
  EXPECT_FALSE(OpenLptTarget(ParseLptTarget("|nereolog-no-such-command", 1), error));
  EXPECT_FALSE(OpenLptTarget(ParseLptTarget("|", 1), error));
  EXPECT_FALSE(CreatePrintFile((Dir / "missing" / "X.PRN").string(), TNamedBy::Program, error));

  // A command that does not read: writing after it has gone fails instead of ending the program.
  auto out = OpenLptTarget(ParseLptTarget("|true", 1), error);
  ASSERT_TRUE(out) << error;
  std::string block(1 << 16, 'x');
  bool failed = false;
  for (int i = 0; i < 64 && !failed; ++i) failed = !out->Write(block.data(), block.size());
  EXPECT_TRUE(failed);
  out->Close();
}

}  // namespace
