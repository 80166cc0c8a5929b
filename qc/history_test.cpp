// The history file: appending without losing records, a damaged file, and the listing's lines.
#include "qc/history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "desk/qc_dsk.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/testing.h"
#include "qc/cmdline.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own, named with the process id, and makes it the current one,
// because the code under test takes bare file names. The desk options test uses it too, since
// QC.DSK is written to the working directory.
class HistoryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("qc_history_test_" + std::to_string(getpid()));
    fs::create_directories(Dir);
    Keep = fs::current_path();
    fs::current_path(Dir);
  }
  void TearDown() override {
    // The clock set by a test is taken back here, so that later tests in the process do not
    // inherit it.
    SetClockForTesting(std::nullopt);
    // The old directory comes back before the removal, so that the process does not stand in the
    // directory being deleted.
    fs::current_path(Keep);
    fs::remove_all(Dir);
  }
  fs::path Dir, Keep;
};

// The clock is fixed so that the stamps can be compared exactly. Different pressures, 60 and 70,
// tell the records apart and prove their order.
TEST_F(HistoryFile, AppendsStampedRecordsOldestFirst) {
  TDosDateTime t;
  t.Year = 2026, t.Month = 6, t.Day = 1, t.Hour = 10, t.Minute = 30, t.Second = 5;
  SetClockForTesting(t);
  TComputerSettings a;
  a.PressureSetting = 60;
  TComputerSettings b;
  b.PressureSetting = 70;
  EXPECT_EQ(EnsureHistory("0A1B2C.HST").Error(), "");
  EXPECT_EQ(fs::file_size("0A1B2C.HST"), 0u);
  EXPECT_EQ(AppendHistory("0A1B2C.HST", a).Error(), "");
  EXPECT_EQ(AppendHistory("0A1B2C.HST", b).Error(), "");
  // Two records of 30 bytes each; the empty file made first adds nothing.
  EXPECT_EQ(fs::file_size("0A1B2C.HST"), 60u);
  EXPECT_EQ(EnsureHistory("0A1B2C.HST").Error(), "");  // an existing file stays as it is
  THistory h = ReadHistory("0A1B2C.HST").Value();
  ASSERT_TRUE(h.Exists);
  ASSERT_EQ(h.Records.size(), 2u);
  EXPECT_EQ(h.Records[0].PressureSetting, 60);
  EXPECT_EQ(h.Records[1].PressureSetting, 70);
  EXPECT_EQ(h.Records[0].RecordDate, 155745);  // 1 June 2026
  EXPECT_EQ(h.Records[0].RecordTime, 10 * 3600 + 30 * 60 + 5);
  EXPECT_EQ(h.TrailingBytes, 0u);
}

// The 45 bytes are one whole record and half of another. Appending must refuse and leave the
// length alone, while reading still gives the whole record and counts the other 15 bytes.
TEST_F(HistoryFile, DamagedFileIsNeitherExtendedNorLost) {
  { std::ofstream("0A1B2C.HST", std::ios::binary) << std::string(45, '\x01'); }
  EXPECT_EQ(AppendHistory("0A1B2C.HST", TComputerSettings{}).Error(), HistoryDamaged);
  EXPECT_EQ(fs::file_size("0A1B2C.HST"), 45u);
  THistory h = ReadHistory("0A1B2C.HST").Value();
  EXPECT_EQ(h.Records.size(), 1u);
  EXPECT_EQ(h.TrailingBytes, 15u);
  // Value() is taken without a check because a missing file is a success with Exists false.
  EXPECT_FALSE(ReadHistory("FFFFFF.HST").Value().Exists);
}

// A link planted at the history's name, to a file of history records elsewhere: none of them is
// listed or copied into the folder, and the file it points to stays as it was.
TEST_F(HistoryFile, ALinkAtItsNameIsReplacedNotReadOrWritten) {
  fs::create_directory("outside");
  { std::ofstream("outside/victim", std::ios::binary) << std::string(60, '\x01'); }
  fs::create_symlink("outside/victim", "B7A103.HST");
  EXPECT_FALSE(ReadHistory("B7A103.HST").Value().Exists);
  EXPECT_EQ(AppendHistory("B7A103.HST", TComputerSettings{}).Error(), "");
  EXPECT_FALSE(fs::is_symlink("B7A103.HST"));
  // The file holds just the new record. Had the two records behind the link been copied, it would
  // be 90 bytes long.
  EXPECT_EQ(fs::file_size("B7A103.HST"), 30u);
  EXPECT_EQ(ReadHistory("B7A103.HST").Value().Records.size(), 1u);
  std::ifstream in("outside/victim", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(60, '\x01'));
}

// The texts stand in the field order of THistoryTexts. The two headers differ, so a test can see
// which one was chosen.
THistoryTexts Texts() { return {"Metric", "Imperial", "On", "Off", "HEADER", "HEADER-NP"}; }
const TFormatSettings Format;

// The models cover the column choices: 0xF2 has the oxygen column, 0x20 has none, 0x2E shows
// dashes for mode and pressure, and 0x2B takes the header without pressure. The lines are compared
// whole, so a shift of one space fails.
TEST(HistoryListing, LinesOfTheColumnsOfEachModel) {
  TComputerSettings r;
  r.RecordDate = 155745;
  r.RecordTime = 10 * 3600 + 5 * 60;
  r.UnitSystem = 1;
  r.PressureSetting = 39;  // 565.5 psi, which the settings window shows as its step 580
  r.AdjustSetting = 26;
  r.PpO2Limit = 4;
  EXPECT_EQ(HistoryLine(Format, r, 0xF2, Texts()),
            " 01.06.26 \xB3 10:05 \xB3 Imperial \xB3 Off    \xB3  580 psi  \xB3  -11   \xB3 1.40 ");
  r.UnitSystem = 0;
  r.ModeSwitch = 1;
  r.PressureSetting = 100;
  r.AdjustSetting = 97;
  EXPECT_EQ(HistoryLine(Format, r, 0x20, Texts()),
            " 01.06.26 \xB3 10:05 \xB3 Metric   \xB3 On     \xB3  100 bar  \xB3   12   ");
  // The record still holds pressure 100 and adjustment 97; the dashes come from the model, not
  // from the values.
  EXPECT_EQ(HistoryLine(Format, r, 0x2E, Texts()), " 01.06.26 \xB3 10:05 \xB3 Metric   \xB3    -   \xB3     -     ");
  EXPECT_EQ(HistoryHeader(0xF2, Texts()), "HEADER\xB3 ppO2 ");
  EXPECT_EQ(HistoryHeader(0x2B, Texts()), "HEADER-NP");
}

TEST(HistoryListing, PressuresReadAsTheSettingsWindowShowsThem) {
  // Every step of the pressure control, stored and listed again, reads as the control showed
  // it (68 bar is the control's 1000 psi; 68 x 14.5 would list 986).
  TComputerSettings r;
  for (bool imperial : {false, true})
    for (int p = 0; p < PressurePositions; ++p) {
      // The bool becomes 0 or 1, the values HistoryLine tests for the unit.
      r.UnitSystem = imperial;
      r.PressureSetting = PressureByte(p, imperial);
      // Only the pressure text is searched for, so the other columns cannot disturb the
      // comparison. On failure the control's position is printed.
      EXPECT_NE(HistoryLine(Format, r, 0x20, Texts()).find(PressureText(p, imperial)), std::string::npos) << p;
    }
}

// The width of an ordinary line is the measure for 36 pairs of date and time. They include both
// ends of the 32-bit range, and 86399 and 86400, the last second of a day and the first one past
// it.
TEST(HistoryListing, StampsOfAnyValueKeepTheColumns) {
  // Records come from files: a stamp of any value still lists in the columns of the others.
  TComputerSettings r;
  r.RecordDate = 155745;
  r.RecordTime = 10 * 3600 + 5 * 60;
  size_t width = HistoryLine(Format, r, 0xF2, Texts()).size();
  for (int32_t date : {INT32_MIN, -2, -1, 0, 10000000, INT32_MAX})
    for (int32_t time : {INT32_MIN, -1, 0, 86399, 86400, INT32_MAX}) {
      r.RecordDate = date;
      r.RecordTime = time;
      EXPECT_EQ(HistoryLine(Format, r, 0xF2, Texts()).size(), width) << date << " " << time;
    }
}

// Letters count in either case. A value that is missing or does not start with a digit gives no
// override, and 21 is brought down to 5 instead of being refused.
TEST(DeskOptionsCommandLine, Options) {
  TQcCommandLine c = ParseQcCommandLine({"/q:5", "/a", "x", "/E"});
  EXPECT_TRUE(c.IrqOverride);
  EXPECT_EQ(c.IrqNumber, 5);
  EXPECT_TRUE(c.AltTransfer);
  EXPECT_TRUE(c.EgaMode);
  EXPECT_FALSE(ParseQcCommandLine({"/Q:X5"}).IrqOverride);
  EXPECT_FALSE(ParseQcCommandLine({"/Q:"}).IrqOverride);
  EXPECT_EQ(ParseQcCommandLine({"/Q:21"}).IrqNumber, 5);
  EXPECT_TRUE(ParseQcCommandLine({"?"}).ShowHelp);
  EXPECT_TRUE(ParseQcCommandLine({"--help", "/E"}).ShowHelp);
  EXPECT_FALSE(ParseQcCommandLine({"/E", "?"}).ShowHelp);  // only as the first argument, as qd
}

// Each word is stored low byte first, so 0xABCD becomes CD AB. A default record differs from zeros
// only in its first word, 1.
TEST(DeskOptions, RecordIsFourWordsInFieldOrder) {
  ExpectRecordBytes<TDeskOptions>({
      {TDeskOptions{}, {1, 0, 0, 0, 0, 0, 0, 0}},
      {{3, 4, 2, 0xABCD}, {3, 0, 4, 0, 2, 0, 0xCD, 0xAB}},
  });
}

// Without a file the defaults come back and no error. A written file is 8 bytes long and keeps the
// spare word as well; the three bytes of abc are too short for a record and must be reported as
// damaged.
TEST_F(HistoryFile, DeskOptionsDefaultsDamageAndRoundTrip) {
  TResult<TDeskOptions> none = ReadDeskOptions();
  ASSERT_EQ(none.Error(), "");
  TDeskOptions o = none.Value();
  EXPECT_EQ(o.ComPort, 1);
  EXPECT_EQ(o.Language, 0);
  EXPECT_EQ(o.ColorSet, 0);
  WriteDeskOptions(o);
  EXPECT_EQ(fs::file_size("QC.DSK"), 8u);
  o.ComPort = 3;
  o.ColorSet = 2;
  o.Spare = 7;
  WriteDeskOptions(o);
  TDeskOptions back = ReadDeskOptions().Value();
  EXPECT_EQ(back.ComPort, 3);
  EXPECT_EQ(back.ColorSet, 2);
  EXPECT_EQ(back.Spare, 7);
  { std::ofstream("QC.DSK", std::ios::binary) << "abc"; }
  EXPECT_NE(ReadDeskOptions().Error().find("damaged"), std::string::npos);
}

}  // namespace
