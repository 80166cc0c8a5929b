/*
 * Tests the logbook's stored form, order and file handling. TBytes, Dive and TwoDiveFile build
 * files byte by byte, Load reads them through ReadLogbook, and StoreBytes writes a logbook back so
 * that the two byte sequences can be compared. LogbookTest registers the stream types that reading
 * needs; LogbookFileTest adds a temporary folder for tests on real files.
 */
#include "logbook/logbook.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/rtl/bufstream.h"
#include "platform/rtl/dosfiles.h"

namespace {

// Builds logbook bytes by hand, independently of the stream code under test.
struct TBytes {
  std::vector<uint8_t> b;
  TBytes& U8(unsigned v) { b.push_back(static_cast<uint8_t>(v)); return *this; }
  // Low byte first, so 0x7FFF becomes FF 7F; U32 is built from two of these, the low half first.
  TBytes& U16(unsigned v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
  TBytes& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  // A text is stored as a length byte and its characters, so it can hold at most 255; an empty one
  // is a single 0.
  TBytes& Str(const std::string& s) { U8(static_cast<unsigned>(s.size())); b.insert(b.end(), s.begin(), s.end()); return *this; }
  TBytes& Raw(std::initializer_list<uint8_t> bytes) { b.insert(b.end(), bytes); return *this; }
};

// A dive in the stored layout; `profile` empty means no profile.
TBytes& Dive(TBytes& t, int32_t date, uint16_t start, const std::string& text1, std::vector<uint8_t> profile = {}) {
  // 160 is the dive's stream type, which precedes its fields. The negative temperature -150 is
  // stored as 0xFF6A.
  t.U16(160).U32(static_cast<uint32_t>(date)).U16(start).Str(text1).Str("")  // Text2 nil
      .U8(2).U16(95).U8(1).U16(0x7FFF).U8(0)                                // AltitudeClass .. Choice3
      .U16(1200).U16(2550).U16(47).U16(static_cast<uint16_t>(-150)).U16(0x7FFF)  // TankVolume .. PressureDrop
      .U16(0x0105).U16(0x0801).Str("Wreck").Str("").Str("\x84" "gypten")     // DiveType .. Text4
      .U16(0x21).U16(7).U32(0x01020304).U16(0x01F3)                          // ComputerFlags .. ModelFlags
      .Raw({1, 2, 3, 4, 5, 6});
  // The profile's length is always written, so a dive without one ends with two zero bytes.
  t.U16(static_cast<unsigned>(profile.size()));
  t.b.insert(t.b.end(), profile.begin(), profile.end());
  return t;
}

std::vector<uint8_t> TwoDiveFile() {
  TBytes t;
  // Type, computer id, count, limit and delta take 2 + 4 + 2 + 2 + 2 = 12 bytes, so the first dive
  // starts at offset 12. The damage tests patch this file by offset and depend on that.
  t.U16(161).U32(0x00123456).U16(2).U16(100).U16(20);
  Dive(t, 143812, 600, "Blue Hole", {0x10, 0x20, 0xFF, 0x00});
  // On the same day but without a start time (0x7FFF), so it belongs after the dive at 600
  // minutes.
  Dive(t, 143812, 0x7FFF, "");
  t.U8(0);
  return t.b;
}

TResult<std::unique_ptr<TLogbook>> Load(const std::vector<uint8_t>& bytes) {
  TMemoryStream s(bytes);
  return ReadLogbook(s);
}

std::vector<uint8_t> StoreBytes(const TLogbook& logbook) {
  TMemoryStream s;
  s.Put(&logbook);
  return s.Data;
}

class LogbookTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLogbookTypes(); }
  // A notice that counts the twins the logbook meets.
  std::function<void()> CountTwins() {
    // The notice holds a pointer to the fixture, so a logbook given it must not outlive the test.
    return [this] { ++Twins; };
  }

  std::unique_ptr<TDive> NewDive(int32_t date, uint16_t start) {
    auto d = std::make_unique<TDive>();
    d->Date = date;
    d->StartTime = start;
    return d;
  }
  int Twins = 0;
};

TEST_F(LogbookTest, EmptyLogbookIsThirteenBytes) {
  TLogbook logbook;
  // The first byte, 0xA1, is the logbook's type 161. Then come the id, count 0, limit 100, delta
  // 20 and the Duplicates byte: 2 + 4 + 2 + 2 + 2 + 1 = 13.
  EXPECT_EQ(StoreBytes(logbook),
            (std::vector<uint8_t>{0xA1, 0, 0, 0, 0, 0, 0, 0, 100, 0, 20, 0, 0}));
}

TEST_F(LogbookTest, NewDiveHasNoValueInItsMeasuredFields) {
  TDive d;
  for (int16_t v : {d.SurfaceInterval, d.Value2, d.TankVolume, d.MaxDepth, d.DiveTime, d.WaterTemp, d.PressureDrop})
    EXPECT_EQ(v, NoValue);
  // Apart from the loop above because StartTime is unsigned while the others are signed.
  EXPECT_EQ(d.StartTime, NoValue);
  EXPECT_EQ(d.DiveNumber, 0);
  EXPECT_EQ(d.Date, 0);
  EXPECT_FALSE(d.Profile);
}

TEST_F(LogbookTest, ReadsEveryFieldOfAHandWrittenFileAndWritesTheSameBytes) {
  std::vector<uint8_t> file = TwoDiveFile();
  auto read = Load(file);
  ASSERT_TRUE(read) << read.Error();
  const std::unique_ptr<TLogbook>& logbook = read.Value();
  EXPECT_EQ(logbook->ComputerId, 0x123456);
  ASSERT_EQ(logbook->Count(), 2);
  EXPECT_EQ(logbook->Limit(), 100);
  EXPECT_EQ(logbook->Delta(), 20);
  const TDive& d = *logbook->At(0);
  EXPECT_EQ(d.Date, 143812);
  EXPECT_EQ(d.StartTime, 600);
  EXPECT_EQ(d.Text1, "Blue Hole");
  EXPECT_EQ(d.Text2, "");
  EXPECT_EQ(d.AltitudeClass, 2);
  EXPECT_EQ(d.SurfaceInterval, 95);
  EXPECT_EQ(d.Choice2, 1);
  EXPECT_EQ(d.Value2, NoValue);
  EXPECT_EQ(d.TankVolume, 1200);
  EXPECT_EQ(d.MaxDepth, 2550);
  EXPECT_EQ(d.DiveTime, 47);
  EXPECT_EQ(d.WaterTemp, -150);
  EXPECT_EQ(d.PressureDrop, NoValue);
  EXPECT_EQ(d.DiveType, 0x0105);
  EXPECT_EQ(d.Activities, 0x0801);
  EXPECT_EQ(d.ActivityText, "Wreck");
  EXPECT_EQ(d.Text4, "\x84" "gypten");
  EXPECT_EQ(d.ComputerFlags, 0x21);
  EXPECT_EQ(d.DiveNumber, 7);
  EXPECT_EQ(d.LogTime, 0x01020304);
  EXPECT_EQ(d.ModelFlags, 0x01F3);
  EXPECT_EQ(d.Reserved, (std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
  ASSERT_TRUE(d.Profile);
  EXPECT_EQ(d.Profile->Bytes, (std::vector<uint8_t>{0x10, 0x20, 0xFF, 0x00}));
  EXPECT_FALSE(logbook->At(1)->Profile);
  // Equal bytes show that no field was lost, moved or changed on the way, including those the
  // program only carries along, such as Reserved.
  EXPECT_EQ(StoreBytes(*logbook), file);
}

TEST_F(LogbookTest, ADuplicatesByteOtherThanZeroOrOneIsWrittenBackAsItWas) {
  for (uint8_t byte : {0, 1, 2, 0x80, 0xFF}) {
    std::vector<uint8_t> file = TwoDiveFile();
    // The Duplicates byte is the last one of the file.
    file.back() = byte;
    auto read = Load(file);
    ASSERT_TRUE(read) << read.Error();
    const std::unique_ptr<TLogbook>& logbook = read.Value();
    EXPECT_EQ(logbook->Duplicates, byte != 0);
    EXPECT_EQ(StoreBytes(*logbook), file) << int{byte};
  }
}

TEST_F(LogbookTest, LoadingKeepsFileOrderAndComparesNothing) {
  // Two dives at the same date and time (the second has no time here, so make them twins).
  TBytes t;
  // Limit 5 differs from the default 100, so the check further down shows that the limit comes
  // from the file.
  t.U16(161).U32(0).U16(2).U16(5).U16(20);
  Dive(t, 1000, 600, "first");
  Dive(t, 1000, 600, "second");
  t.U8(0);
  auto read = Load(t.b);
  ASSERT_TRUE(read) << read.Error();
  const std::unique_ptr<TLogbook>& logbook = read.Value();
  EXPECT_EQ(Twins, 0);
  EXPECT_EQ(logbook->At(0)->Text1, "first");
  EXPECT_EQ(logbook->At(1)->Text1, "second");
  EXPECT_EQ(logbook->Limit(), 5);
  EXPECT_EQ(StoreBytes(*logbook), t.b);
}

TEST_F(LogbookTest, DiveWithoutStartTimeSortsAfterTimedDivesOfItsDay) {
  TLogbook logbook;
  logbook.TwinDiveNotice = CountTwins();
  // Inserted out of order on purpose. NoValue is 32767 as an unsigned time, above the last minute
  // 1439, which puts it at the end of its day.
  logbook.Insert(NewDive(500, NoValue));
  logbook.Insert(NewDive(500, 1439));
  logbook.Insert(NewDive(500, 0));
  logbook.Insert(NewDive(499, NoValue));
  logbook.Insert(NewDive(501, 0));
  std::vector<std::pair<int32_t, uint16_t>> order;
  logbook.ForEach([&](const TDive* d) { order.emplace_back(d->Date, d->StartTime); });
  EXPECT_EQ(order, (std::vector<std::pair<int32_t, uint16_t>>{
                       {499, NoValue}, {500, 0}, {500, 1439}, {500, NoValue}, {501, 0}}));
  EXPECT_EQ(Twins, 0);
}

TEST_F(LogbookTest, TwinIsInsertedAfterTheDiveAlreadyThereWithOneNoticePerInsertion) {
  TLogbook logbook;
  logbook.TwinDiveNotice = CountTwins();
  // Day 40 lands at index 3 with three dives on either side, so the twin has to find its place in
  // the middle.
  for (int32_t day : {10, 20, 30, 40, 50, 60, 70}) logbook.Insert(NewDive(day, 100));
  auto twin = NewDive(40, 100);
  twin->Text1 = "twin";
  EXPECT_TRUE(logbook.Insert(std::move(twin)));
  EXPECT_EQ(Twins, 1);
  EXPECT_EQ(logbook.Count(), 8);
  EXPECT_EQ(logbook.At(3)->Text1, "");
  EXPECT_EQ(logbook.At(4)->Text1, "twin");
  int index = -1;
  EXPECT_FALSE(logbook.Search(*NewDive(40, 100), index));  // never "found"
  // The search goes past both dives of day 40, at 3 and 4, and ends behind them at 5. Each one
  // gives a notice, so the count goes from 1 to 3.
  EXPECT_EQ(index, 5);
  EXPECT_EQ(Twins, 3);  // meets both twins on its way
}

TEST_F(LogbookTest, CollectionStopsAtTheFrameworkLimit) {
  // One below the limit of 16380: growing by the delta of 20 would give 16399, so the growth has
  // to be capped.
  TLogbook logbook(MaxCollectionSize - 1, 20);
  for (int i = 0; i < MaxCollectionSize; ++i) ASSERT_TRUE(logbook.AtInsert(i, NewDive(i, 0)));
  EXPECT_EQ(logbook.Limit(), MaxCollectionSize);
  EXPECT_FALSE(logbook.CanInsert());
  // A refused dive is reported by the result alone; the count must not change.
  EXPECT_FALSE(logbook.Insert(NewDive(MaxCollectionSize + 1, 0)));
  EXPECT_EQ(logbook.Count(), MaxCollectionSize);
}

TEST_F(LogbookTest, DamagedFilesAreStreamErrorsWithTheirReason) {
  std::vector<uint8_t> good = TwoDiveFile();
  // Overwrites bytes in place and keeps the length, so each case has just one thing wrong.
  auto patched = [&](size_t offset, std::initializer_list<uint8_t> bytes) {
    std::vector<uint8_t> b = good;
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<long>(offset));
    return b;
  };
  const size_t firstDive = 12;
  // The sizes of the first dive's fields in stored order, from its type to Reserved. Texts count
  // their length byte, so "Blue Hole" is 10. The sum is 71, which puts the profile's length at
  // offset 83.
  const size_t firstProfileCount = firstDive + 2 + 4 + 2 + 10 + 1 + 1 + 2 + 1 + 2 + 1 + 10 + 4 + 6 + 1 + 8 + 2 + 2 + 4 + 2 + 6;
  // Guards the sum above: the first profile has 4 bytes, so a change of layout shows here and not
  // as a puzzling failure below.
  ASSERT_EQ(good[firstProfileCount], 4);
  TBytes loneDive;
  Dive(loneDive, 1, 1, "");
  // Offset 6 is the count, after type and id, and 8 is the limit: 0xFD, 0x3F is 16381, one too
  // many. Offset 8 within the dive, after its type, date and time, is the length of Text1.
  struct TCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
    const char* Reason;
  } cases[] = {
      {"a dive where the logbook should be", loneDive.b, "another was expected"},
      {"unregistered type", patched(0, {99, 0}), "unregistered type 99"},
      {"count above limit", patched(6, {101, 0}), "above capacity"},
      {"negative count", patched(6, {0xFF, 0xFF}), "negative dive count"},
      {"limit above 16380", patched(8, {0xFD, 0x3F}), "capacity 16381 out of range"},
      {"dive of unregistered type", patched(firstDive, {7, 0}), "dive 1"},
      {"profile past the end", patched(firstProfileCount, {0xF0, 0xFF}), "runs past the end"},
      {"string past the end", patched(firstDive + 8, {250}), "dive 1"},
      {"empty file", {}, "end of file"},
  };
  for (const TCase& c : cases) {
    auto read = Load(c.Bytes);
    const std::string& reason = read.Error();
    EXPECT_FALSE(read) << c.Name;
    EXPECT_NE(reason.find(c.Reason), std::string::npos) << c.Name << ": " << reason;
    // rfind from position 0 can match only at the start, so this asks for the prefix.
    EXPECT_EQ(reason.rfind("at byte ", 0), 0u) << c.Name << ": " << reason;
  }
  // Every truncation of a sound file is an error.
  for (size_t length = 0; length < good.size(); ++length) {
    // The longest piece lacks only the Duplicates byte, so even that one may not be left out.
    EXPECT_FALSE(Load(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(length))))
        << "length " << length;
  }
}

class LogbookFileTest : public LogbookTest {
 protected:
  void SetUp() override {
    LogbookTest::SetUp();
    std::string pattern = std::filesystem::temp_directory_path() / "logbook_test_XXXXXX";
    // mkdtemp replaces the six X in the buffer itself, so it needs a writable string and not a
    // literal.
    Dir = mkdtemp(pattern.data());
  }
  void TearDown() override {
    LogbookTest::TearDown();
    chmod(Dir.c_str(), 0755);
    std::filesystem::remove_all(Dir);
  }
  std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string Dir;
};

TEST_F(LogbookFileTest, SavedFileLoadsBackAndLeavesNoTemporaryFile) {
  TLogbook logbook;
  logbook.Insert(NewDive(1000, 600));
  std::string path = Dir + "/DIVES.LOG";
  // Comparing the error with the empty text, instead of testing for success, prints the reason
  // when the save fails.
  EXPECT_EQ(WriteLogbookFile(path, logbook).Error(), "");
  auto back = ReadLogbookFile(Dir + "/dives.log");  // names match without regard to case
  ASSERT_TRUE(back) << back.Error();
  EXPECT_EQ(back.Value()->Count(), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), {}), 1);  // no temporary is left
}

TEST_F(LogbookFileTest, FailedSaveReportsTheReasonAndKeepsThePreviousFile) {
  TLogbook first;
  first.Insert(NewDive(1000, 600));
  std::string path = Dir + "/DIVES.LOG";
  ASSERT_EQ(WriteLogbookFile(path, first).Error(), "");
  std::vector<uint8_t> before = ReadAll(path);

  TLogbook second;
  // The file is read-only while its folder stays writable; the save must still be refused and the
  // old bytes kept.
  chmod(path.c_str(), 0444);
  if (geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(WriteLogbookFile(path, second));
    EXPECT_EQ(ReadAll(path), before);
  }
  EXPECT_FALSE(WriteLogbookFile(Dir + "/missing/DIVES.LOG", second));
  // A full disk: /dev/full takes no byte.
  if (access("/dev/full", W_OK) == 0) {
    TBufStream full("/dev/full", stOpenWrite, LogbookBufferSize);
    // An empty logbook is 13 bytes and fits in the 2048-byte buffer, so the full disk may show
    // only when Close writes the buffer out. That is why the result of Close is what gets checked.
    full.Put(&second);
    EXPECT_FALSE(full.Close(true));
  }
}

}  // namespace
