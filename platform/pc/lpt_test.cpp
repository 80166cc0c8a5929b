/*
 * Checks how printer target strings are parsed and how the resulting outputs behave when written,
 * closed or refused. The fixture tests work in a temporary directory of their own: they write
 * through the returned output, close it, then read the file back as raw bytes. A refused open
 * comes back as an empty result.
 */
#include "platform/pc/lpt.h"

#include <gtest/gtest.h>

#include <cstring>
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

TEST_F(LptTest, PrintFileIsTruncated) {
  std::string path = (Dir / "HP Las 1.PRN").string();
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // CreatePrintFile opens the path.
  std::ofstream(path) << "old contents";
  std::string error;
  auto out = CreatePrintFile(path, error);
  ASSERT_TRUE(out) << error;
  // The literal is split because a hex escape swallows every hex digit after it, and E is one. The
  // pieces join to two bytes, 1B 45.
  EXPECT_TRUE(out->Write("\x1b" "E", 2));
  out->Close();
  EXPECT_EQ(ReadAll(path), "\x1b" "E");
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
  EXPECT_FALSE(CreatePrintFile((Dir / "missing" / "X.PRN").string(), error));

  // A command that does not read: writing after it has gone fails instead of ending the program.
  auto out = OpenLptTarget(ParseLptTarget("|true", 1), error);
  ASSERT_TRUE(out) << error;
  std::string block(1 << 16, 'x');
  bool failed = false;
  // Early writes may still succeed while the command is exiting or the pipe has room, so up to 4
  // MiB is offered until one fails.
  for (int i = 0; i < 64 && !failed; ++i) failed = !out->Write(block.data(), block.size());
  EXPECT_TRUE(failed);
  out->Close();
}

}  // namespace
