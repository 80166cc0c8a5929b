/*
 * Checks what follows a transfer against real files: the outcome of FinishDownload, and dumps
 * written and read back. The fixture gives each test an image and a current directory of its own.
 * Whether a dump was written is judged by what appears in that folder.
 */
#include "link/download.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "link/dumpfile.h"
#include "link/transfer.h"

namespace {

namespace fs = std::filesystem;

// The last byte of the serial number ends the dump's name.
constexpr size_t SerialLast = SerialNumberAddress + SerialNumberSize - 1;

// Dumps go to the current directory, so SetUp moves into a new folder and TearDown moves back out
// before deleting it. The image's clock and serial bytes give the dump name 0012A3F4.7.
class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Old = fs::current_path();
    // Tests of this file run side by side: each in its own folder.
    Dir = fs::temp_directory_path() / ("link_download_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                       "_" + std::to_string(std::random_device{}()));
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    fs::current_path(Dir);
    Image = TMemoryImage{};
    Image.Kind = KindMemory;
    const uint8_t clock[] = {0x00, 0x12, 0xA3, 0xF4};
    std::copy(clock, clock + 4, Image.Bytes.begin() + ClockAddress);
    Image[SerialLast] = 7;
    Image[MemoryImageLength] = 0x5A;  // a byte left by an earlier, longer image
  }
  void TearDown() override {
    fs::current_path(Old);
    fs::remove_all(Dir);
  }
  fs::path Old, Dir;
  TMemoryImage Image;
  TLogbook Logbook;
};

TEST_F(DownloadTest, DumpFileNameAndContents) {
  EXPECT_EQ(DumpFileName(Image), "0012A3F4.7");
  Image[SerialLast] = 0;
  Image[ClockAddress] = 0xAB;
  EXPECT_EQ(DumpFileName(Image), "AB12A3F4.0");
  // The largest value of a byte gives the longest extension, three digits.
  Image[SerialLast] = 255;
  EXPECT_EQ(DumpFileName(Image), "AB12A3F4.255");
  ASSERT_EQ(WriteDumpFile(Image).Error(), "");
  EXPECT_EQ(fs::file_size("AB12A3F4.255"), 2048u);
  TResult<TMemoryImage> read = ReadDumpFile("AB12A3F4.255");
  ASSERT_EQ(read.Error(), "");
  const TMemoryImage& back = read.Value();
  // Byte 2046 lies after the checksum word; it comes back because a dump holds 2048 bytes, not
  // just the image's 2046.
  EXPECT_EQ(back[MemoryImageLength], 0x5A);
  EXPECT_EQ(back[ClockAddress], 0xAB);
  EXPECT_EQ(back.Kind, KindMemory);
  // The dump's name is the program's own: a link planted there is replaced, what it points to kept.
  std::ofstream("victim") << "keep";
  fs::remove("AB12A3F4.255");
  fs::create_symlink("victim", "AB12A3F4.255");
  ASSERT_EQ(WriteDumpFile(Image).Error(), "");
  EXPECT_FALSE(fs::is_symlink("AB12A3F4.255"));
  EXPECT_EQ(fs::file_size("AB12A3F4.255"), 2048u);
  // Still the four bytes of "keep": the dump was not written through the link.
  EXPECT_EQ(fs::file_size("victim"), 4u);
}

TEST_F(DownloadTest, AfterTheDialog) {
  TDecodeContext context;
  TDownloadOutcome failed = FinishDownload(TransferFailed, Image, Logbook, context, true);
  EXPECT_EQ(failed.MessageString, 108);
  EXPECT_FALSE(failed.Decoded.Modified);
  TDownloadOutcome cancelled = FinishDownload(TransferCancelled, Image, Logbook, context, true);
  EXPECT_EQ(cancelled.MessageString, 0);
  EXPECT_FALSE(cancelled.Decoded.Modified);
  // dumpMode was true in both calls, so the empty folder shows that they returned before the dump.
  EXPECT_TRUE(fs::is_empty(Dir));

  TDownloadOutcome done = FinishDownload(TransferDone, Image, Logbook, context, true);
  EXPECT_EQ(done.DumpName, "0012A3F4.7");
  EXPECT_EQ(done.Dump.Error(), "");
  EXPECT_TRUE(fs::exists("0012A3F4.7"));
  EXPECT_EQ(Image.ComputerClock, 0x0012A3F4u);
  EXPECT_TRUE(done.Decoded.Modified);

  // No dump for a record list, nor without /D.
  fs::remove("0012A3F4.7");
  TMemoryImage records;
  records.Kind = KindRecords;
  // Eight bytes are the length word, the clock and the checksum. A first record would begin at 6,
  // which is already length - 2, so the list holds none.
  records[RecordsLengthOffset] = 8;
  EXPECT_EQ(FinishDownload(TransferDone, records, Logbook, context, true).DumpName, "");
  EXPECT_EQ(FinishDownload(TransferDone, Image, Logbook, context, false).DumpName, "");
  EXPECT_TRUE(fs::is_empty(Dir));
}

TEST_F(DownloadTest, ADumpThatCannotBeWrittenIsReportedAndTheDivesStillCome) {
  fs::create_directory("0012A3F4.7");  // a directory where the file belongs
  TDecodeContext context;
  TDownloadOutcome done = FinishDownload(TransferDone, Image, Logbook, context, true);
  // The write's result is kept in Dump and decoding goes on, so one outcome carries both the error
  // and the dives.
  EXPECT_FALSE(done.Dump.Ok());
  EXPECT_NE(done.Dump.Error(), "");
  EXPECT_TRUE(done.Decoded.Modified);
}

TEST_F(DownloadTest, ReadingAFileThatIsNoDump) {
  std::ofstream("short.bin") << "not a dump";
  // These 10 bytes fail the size check against 2048 before any are read.
  EXPECT_NE(ReadDumpFile("short.bin").Error().find("not a memory dump"), std::string::npos);
  EXPECT_NE(ReadDumpFile("missing.bin").Error(), "");
}

}  // namespace
