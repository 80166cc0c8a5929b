/*
 * Pins down how the command line is parsed and what the two settings files hold byte for byte. The
 * command line tests feed argument lists to the parser and check the resulting flags. The file
 * tests write and read in a temporary directory of their own, comparing raw bytes as well as
 * values read back, so a change of layout fails even if reader and writer still agree with each
 * other.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desk/qd_dsk.h"
#include "desk/qd_view.h"
#include "language/ui/languagefile.h"
#include "platform/rtl/bufstream.h"
#include "qd/cmdline.h"

namespace {

TEST(CommandLine, HelpOnlyAsFirstArgument) {
  EXPECT_TRUE(ParseCommandLine({"?"}).ShowHelp);
  EXPECT_TRUE(ParseCommandLine({"--help"}).ShowHelp);
  // A question mark after the first argument is ignored like the unknown /x, and parsing goes on
  // to /e.
  TCommandLine line = ParseCommandLine({"/x", "?", "/e"});
  EXPECT_FALSE(line.ShowHelp);
  EXPECT_TRUE(line.EgaMode);
  EXPECT_FALSE(line.AltTransfer || line.DumpMode || line.IrqOverride);
  EXPECT_EQ(CommandLineHelp(),
            "/D           Dump (Copy memory to file)\n/E           EGA mode\n"
            "/A           Alternative transfer mode\n/Q:IRQ#      IRQ number for data transfer\n");
}

// Slash and dash both introduce an option, in either case, and a plain word such as foo is passed
// over.
TEST(CommandLine, Options) {
  TCommandLine line = ParseCommandLine({"/a", "-D", "foo", "/E"});
  EXPECT_TRUE(line.AltTransfer && line.DumpMode && line.EgaMode);
  // Large numbers wrap: 21 is 16 + 5 and 261 is 256 + 5, so both give 5. Without the colon or a
  // digit after it there is no override and the number stays 0.
  struct {
    const char* Arg;
    bool Override;
    unsigned Irq;
  } cases[] = {{"/Q:5", true, 5}, {"/Q:21", true, 5}, {"/q:261", true, 5}, {"/Q:x", false, 0},
               {"/Q5", false, 0}, {"/Q:", false, 0}};
  for (const auto& c : cases) {
    TCommandLine q = ParseCommandLine({c.Arg});
    EXPECT_EQ(q.IrqOverride, c.Override) << c.Arg;
    EXPECT_EQ(q.IrqNumber, c.Irq) << c.Arg;
  }
}

class DeskSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so the pattern has to be a writable string.
    std::string pattern = std::filesystem::temp_directory_path() / "desk_test_XXXXXX";
    Dir = mkdtemp(pattern.data());
    Path = Dir + "/QD.DSK";
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  std::string Dir, Path;
};

TEST_F(DeskSettings, ALongLogbookNameIsKeptRelativeOrNotAtAll) {
  const std::string here = std::filesystem::current_path().string();
  // The name field is a length byte and up to 79 characters, as ComPort follows at offset 80.
  // These 70 fit once the working directory is taken off; the 110 of the other name do not, and it
  // has no shorter relative form.
  const std::string belowHere = std::string(61, 'd') + "/REEF.LOG";  // 70 characters
  const std::string far = "/" + std::string(100, 'f') + "/REEF.LOG";
  EXPECT_EQ(StoredLogbookName("/dives/REEF.LOG"), "/dives/REEF.LOG");
  EXPECT_EQ(StoredLogbookName(here + "/" + belowHere), belowHere);
  EXPECT_EQ(StoredLogbookName(far), "");
  TDeskSettings s;
  s.FileName = far;  // what QD.DSK cannot hold becomes the unnamed logbook, never a cut name
  ASSERT_TRUE(WriteDeskSettings(s, Path));
  TDeskSettings back;
  ReadDeskSettings(back, Path);
  EXPECT_EQ(back.FileName, "NONAME.LOG");
}

// A missing file is no error and leaves the defaults, unlike a file that is too short. Language
// numbers run from 0 to 4, and 5 gives an empty file name.
TEST_F(DeskSettings, DefaultsWithoutAFile) {
  TDeskSettings s;
  ReadDeskSettings(s, Path);
  EXPECT_EQ(s.FileName, "NONAME.LOG");
  EXPECT_EQ(s.ComPort, 1);  // COM2
  EXPECT_EQ(s.NewDivesOnly, 1);
  EXPECT_EQ(s.Units, 0);
  EXPECT_EQ(s.Language, 0);
  EXPECT_EQ(s.ColorSet, 0);
  EXPECT_EQ(LanguageFileName("QD", s.Language), "QD.E");
  EXPECT_EQ(LanguageFileName("QD", 4), "QD.S");
  EXPECT_EQ(LanguageFileName("QD", 5), "");
}

TEST_F(DeskSettings, RecordLayoutAndRoundTrip) {
  TDeskSettings s;
  s.FileName = "C:\\LOGS\\DIVES.LOG";
  s.ComPort = 3;
  s.Printer.PrinterType = 2;
  s.Printer.Port = 2;
  s.Printer.VerticalOffset = -3;
  s.Units = 1;
  s.Language = 2;
  s.ColorSet = 1;
  ASSERT_TRUE(WriteDeskSettings(s, Path));
  std::ifstream in(Path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // The numbers are 16-bit words with the low byte first, so each offset checked below is that of
  // a low byte; the last word starts at 104 and ends the record at 106.
  ASSERT_EQ(bytes.size(), 106u);
  // The length byte: "C:\LOGS\DIVES.LOG" has 17 characters.
  EXPECT_EQ(bytes[0], 17);
  EXPECT_EQ(bytes[1], 'C');
  EXPECT_EQ(bytes[80], 3);    // ComPort
  EXPECT_EQ(bytes[82], 1);    // NewDivesOnly
  EXPECT_EQ(bytes[88], 2);    // Printer.PrinterType after the 4-byte name list
  EXPECT_EQ(bytes[94], 0xFD);  // VerticalOffset -3
  EXPECT_EQ(bytes[100], 1);   // Units
  EXPECT_EQ(bytes[102], 2);   // Language
  EXPECT_EQ(bytes[104], 1);   // ColorSet
  TDeskSettings back;
  ReadDeskSettings(back, Path);
  EXPECT_EQ(back.FileName, s.FileName);
  EXPECT_EQ(back.Printer.VerticalOffset, -3);
  EXPECT_EQ(back.ColorSet, 1);
}

TEST_F(DeskSettings, AShortFileIsARunTimeErrorAFailedWriteIsTold) {
  std::ofstream(Path, std::ios::binary) << "short";
  TDeskSettings s;
  // The read ends the process with code 100, so the check runs it as a death test, in a child
  // process.
  EXPECT_EXIT(ReadDeskSettings(s, Path), ::testing::ExitedWithCode(100), "Runtime error 100: .*QD.DSK");
  // A write that fails is the program's to tell: it goes on.
  TResult<> written = WriteDeskSettings(s, Dir + "/missing/QD.DSK");
  EXPECT_NE(written.Error().find("missing"), std::string::npos) << written.Error();
}

TEST_F(DeskSettings, TheViewFileKeepsTheTableAndItsSortAndADamagedOneGivesTheList) {
  const std::string view = Dir + "/QDVIEW.DSK";
  TResult<TViewSettings> read = ReadViewSettings(view);
  ASSERT_TRUE(read) << "no file: the defaults";
  EXPECT_EQ(read.Value(), TViewSettings{});

  ASSERT_TRUE(WriteViewSettings({1, 5, 1}, view));
  std::ifstream in(view, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // Three words, low byte first. The explicit length is needed because the literal contains zero
  // bytes, at which the string would otherwise end.
  EXPECT_EQ(bytes, std::string("\x01\x00\x05\x00\x01\x00", 6));
  read = ReadViewSettings(view);
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(read.Value(), (TViewSettings{1, 5, 1}));

  // In turn: a word missing, a second word of 10 where 5 was accepted, a first word of 2 where 1
  // was accepted, and one byte too many. Each has to be refused with an error, not read in part.
  for (const std::string& damaged : {std::string("\x01\x00\x05\x00", 4), std::string("\x01\x00\x0A\x00\x00\x00", 6),
                                     std::string("\x02\x00\x00\x00\x00\x00", 6), std::string(7, '\0')}) {
    std::ofstream(view, std::ios::binary) << damaged;
    read = ReadViewSettings(view);
    ASSERT_FALSE(read) << damaged.size();
    EXPECT_NE(read.Error().find("QDVIEW.DSK is damaged"), std::string::npos) << read.Error();
  }
}

}  // namespace
