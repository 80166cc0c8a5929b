/*
 * Tests the decoding at two levels: single 12-byte entries through DecodeLogEntry, and whole
 * images through DecodeImage. Entry and Context supply plausible defaults that a test then alters
 * in the bytes it cares about. MemoryImageBuilder lays slots and profile blocks into a memory
 * image, while the records tests assemble their bytes by hand. Dives are mostly looked up by
 * LogTime, the clock value the test gave the entry, so the checks do not depend on their position
 * in the logbook.
 */
#include "link/decode.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// In half-seconds, like the entry clocks, so an entry at DownloadClock - 7200 was stamped one hour
// before the download.
constexpr uint32_t DownloadClock = 1000000;

// A download at noon of day 150000. NewDivesOnly keeps its default of true and both callbacks stay
// empty unless a test sets them.
TDecodeContext Context(int32_t date = 150000, int32_t time = 12 * 3600) {
  TDecodeContext c;
  c.Clock = DownloadClock;
  c.Date = date;
  c.Time = time;
  return c;
}

// The dive time is BCD, so the default 0x30 means 30 minutes.
std::array<uint8_t, 12> Entry(uint32_t clock, uint8_t flags = 0, uint8_t minutes = 0x30) {
  std::array<uint8_t, 12> e{};
  e[EntryFlags] = flags;
  e[EntryDiveTime] = minutes;
  e[EntryMaxDepth] = 0x10;  // 1000 cm
  e[EntryPressureUsed] = 50;
  // Most significant byte first, with shifts of 24, 16, 8 and 0, as ReadBE32 expects.
  for (int i = 0; i < 4; ++i) e[EntryClock + i] = static_cast<uint8_t>(clock >> (24 - 8 * i));
  e[EntryWaterTemp] = 80;
  return e;
}

// The default model 0x22 has low nibble 2, which takes the pressure byte as it is, without
// scaling.
TDive Decoded(const std::array<uint8_t, 12>& e, uint8_t model = 0x22, TDecodeContext c = Context()) {
  TDive d;
  DecodeLogEntry(e.data(), model, c, d);
  return d;
}

TEST(DecodeLogEntry, TheExampleEntry) {
  auto e = Entry(DownloadClock - 7200);
  // One byte sets three things: the top bits hold 1, giving altitude class 2, and the hundreds and
  // repetitive bits turn 0x05 into 105 minutes and make the surface interval count.
  e[EntryFlags] = 0x46;
  e[EntryDiveTime] = 0x05;
  e[EntrySurfaceHours] = 0x01;
  e[EntrySurfaceMinutes] = 0x30;
  TDive d = Decoded(e);
  EXPECT_EQ(d.AltitudeClass, 2);
  EXPECT_EQ(d.DiveTime, 105);
  EXPECT_EQ(d.SurfaceInterval, 90);
  EXPECT_EQ(d.DiveType, 2);
  EXPECT_EQ(d.ComputerFlags, 0x46);
  EXPECT_EQ(d.WaterTemp, 2000);
  EXPECT_EQ(d.LogTime, static_cast<int32_t>(DownloadClock - 7200));
  EXPECT_EQ(d.StartTime, 11 * 60);  // one hour before noon

  // With the flags cleared the dive is the first of its series: no surface interval, type 1 and
  // the lowest altitude class.
  TDive first = Decoded(Entry(DownloadClock - 7200, 0x00));
  EXPECT_EQ(first.SurfaceInterval, NoValue);
  EXPECT_EQ(first.DiveType, 1);
  EXPECT_EQ(first.AltitudeClass, 1);
}

// Rounds to the nearest centimetre: raw 2 is 0.49 and gives 0, raw 3 is 0.73 and gives 1, raw
// 0xFFFF is 15999.76 and gives 16000.
TEST(DecodeLogEntry, DepthRounding) {
  struct {
    uint16_t Raw;
    int16_t Cm;
  } cases[] = {{0x1000, 1000}, {0x0002, 0}, {0x0003, 1}, {0x0006, 1}, {0x0000, 0}, {0xFFFF, 16000}};
  for (auto c : cases) {
    auto e = Entry(1);
    e[EntryMaxDepth] = static_cast<uint8_t>(c.Raw >> 8);
    e[EntryMaxDepth + 1] = static_cast<uint8_t>(c.Raw & 0xFF);
    EXPECT_EQ(Decoded(e).MaxDepth, c.Cm) << c.Raw;
  }
}

// For low nibble 12 the reading is scaled by 1.375: 100 gives 137.5, rounded to 138 bar. A reading
// of 238 reaches 327 by itself and 255 is held there, because 328 * 100 would overflow the 16-bit
// field.
TEST(DecodeLogEntry, PressureByModelCode) {
  struct {
    uint8_t Model;
    uint8_t Raw;
    int16_t Drop;
    bool Absent;
  } cases[] = {
      {0x22, 100, 10000, false}, {0x2C, 100, 13800, false}, {0x2B, 100, NoValue, true},
      {0x2D, 100, NoValue, true}, {0xFE, 100, NoValue, true}, {0x2F, 100, NoValue, true},
      {0x22, 0, NoValue, true},  {0x2C, 238, 32700, false},  {0x2C, 255, 32700, false},
  };
  for (auto c : cases) {
    auto e = Entry(1);
    e[EntryPressureUsed] = c.Raw;
    TDive d = Decoded(e, c.Model);
    EXPECT_EQ(d.PressureDrop, c.Drop) << int{c.Model} << " " << int{c.Raw};
    EXPECT_EQ((d.ModelFlags & ModelFlagNoPressure) != 0, c.Absent) << int{c.Model};
    // The model code survives in the low byte; the no-pressure flag lies above it.
    EXPECT_EQ(d.ModelFlags & 0xFF, c.Model);
  }
}

// The first case gives (10 - 25) / 60, which truncates to 0 and keeps the date. The second gives
// (300 - 600) / 60 = -5, which becomes 1435 on the day before.
TEST(DecodeLogEntry, DateAndTimeAcrossMidnight) {
  struct {
    const char* Name;
    uint32_t HalfSecondsBefore;
    int32_t Time;
    int32_t Date;
    uint16_t Start;
  } cases[] = {
      {"25 s before 00:00:10: minutes truncate toward zero", 50, 10, 150000, 0},
      {"10 min before 00:05", 1200, 300, 149999, 1435},
      {"two days and an hour before noon", 2 * (2 * 86400 + 3600), 43200, 149998, 660},
      {"at the download itself", 0, 43200, 150000, 720},
      // Entries stamped after the download clock: a future time of day, never above 1439.
      {"one hour after 23:30", static_cast<uint32_t>(-7200), 84600, 150001, 30},
      {"a day and a minute after", static_cast<uint32_t>(-2 * 86460), 0, 150001, 1},
  };
  for (const auto& c : cases) {
    // For the negative distances the unsigned subtraction wraps and puts the entry clock after the
    // download: 23:30 plus one hour is minute 1470, carried to minute 30 of the next day.
    TDive d = Decoded(Entry(DownloadClock - c.HalfSecondsBefore), 0x22, Context(150000, c.Time));
    EXPECT_EQ(d.Date, c.Date) << c.Name;
    EXPECT_EQ(d.StartTime, c.Start) << c.Name;
    EXPECT_LE(d.StartTime, 1439) << c.Name;
  }
}

// A kind-0xAA image with entries in slots and profile blocks laid into the ring.
class MemoryImageBuilder {
 public:
  // Sets the three bytes that steer WalkMemory. Slots a test does not fill count as empty.
  MemoryImageBuilder(uint8_t nextSlot, uint8_t counter, uint8_t model = 0x22) {
    Image.Kind = KindMemory;
    Image[ModelCodeAddress] = model;
    Image[NextSlotAddress] = nextSlot;
    Image[ProfileCounterAddress] = counter;
  }
  void Slot(int s, uint32_t clock) {
    auto e = Entry(clock);
    std::copy(e.begin(), e.end(), Image.Bytes.begin() + static_cast<long>(LogEntryAddress(s)));
  }
  // Blocks in ring order from offset 10; the pointer ends on the last byte of the last one.
  void Profiles(const std::vector<std::vector<uint8_t>>& blocks) {
    // The blocks are laid out without wrapping and must not contain 0xFF, which would split them.
    // No marker follows the last block, since WalkMemory writes that one itself.
    size_t p = 10;
    for (const auto& block : blocks) {
      Image[p++] = 0xFF;
      for (uint8_t b : block) Image[p++] = b;
    }
    auto last = static_cast<uint16_t>(p - 1);
    Image[RingPointerAddress] = RingPointerLow(last);
    Image[RingPointerAddress + 1] = RingPointerHigh(last);
  }
  TMemoryImage Image;
};

// Returns null when no dive has this clock, which the tests use to detect a missing entry.
const TDive* ByLogTime(const TLogbook& logbook, uint32_t clock) {
  return logbook.FirstThat([&](const TDive* d) { return d->LogTime == static_cast<int32_t>(clock); });
}

TEST(DecodeImage, SlotsWithProfilesGetTheirBlocksOldestFirst) {
  // Next slot 5, three profiles: slots 2, 3 and 4.
  MemoryImageBuilder b(5, 3);
  // Clocks rise from the next slot onwards: slot 5 is the oldest with 1000, and slot 4 the newest
  // with 1000 + 36 * 100 = 4600.
  for (int s = 0; s < 37; ++s) b.Slot(s, static_cast<uint32_t>(1000 + ((s + 37 - 5) % 37) * 100));
  b.Profiles({{0x02}, {0x03, 0x03}, {0x04, 0x04, 0x04}});
  TLogbook logbook;
  TDecodeContext c = Context();
  c.NewDivesOnly = false;
  TDecodeResult r = DecodeImage(b.Image, logbook, c);
  EXPECT_EQ(r.Inserted, 37);
  for (int s = 0; s < 37; ++s) {
    const TDive* d = ByLogTime(logbook, static_cast<uint32_t>(1000 + ((s + 37 - 5) % 37) * 100));
    ASSERT_NE(d, nullptr) << s;
    if (s >= 2 && s <= 4) {
      ASSERT_NE(d->Profile, nullptr) << s;
      // Length and content both name the slot: slot 2 expects one byte of 2, slot 4 three bytes of
      // 4, so a block given to the wrong dive shows up.
      EXPECT_EQ(d->Profile->Bytes, std::vector<uint8_t>(static_cast<size_t>(s - 1), static_cast<uint8_t>(s))) << s;
    } else {
      EXPECT_EQ(d->Profile, nullptr) << s;
    }
  }
  EXPECT_TRUE(r.Modified);
}

// Here the first slot is computed as (0 + 37 - 40) % 37 = -3, which becomes 253 as a byte. The
// wrapped half of the range test then reads s < 253 + 40 - 37 = 256, true for every slot.
TEST(DecodeImage, ACounterAboveTheSlotsGivesEverySlotAProfile) {
  MemoryImageBuilder b(0, 40);
  std::vector<std::vector<uint8_t>> blocks;
  for (int s = 0; s < 37; ++s) {
    b.Slot(s, static_cast<uint32_t>(500 + s));
    blocks.push_back({static_cast<uint8_t>(s)});
  }
  b.Profiles(blocks);
  TLogbook logbook;
  DecodeImage(b.Image, logbook, Context());
  for (int s = 0; s < 37; ++s) {
    const TDive* d = ByLogTime(logbook, static_cast<uint32_t>(500 + s));
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->Profile, nullptr) << s;
    EXPECT_EQ(d->Profile->Bytes, std::vector<uint8_t>{static_cast<uint8_t>(s)});
  }
}

// Slot 3 is within the profile range but has a zero clock. If its block were not passed over, slot
// 4 would receive 0x03 instead of 0x04.
TEST(DecodeImage, AnEmptySlotInTheProfileRangeStillConsumesItsBlock) {
  MemoryImageBuilder b(5, 3);
  b.Slot(2, 900);
  // slot 3 empty
  b.Slot(4, 1100);
  b.Profiles({{0x02}, {0x03}, {0x04}});
  TLogbook logbook;
  DecodeImage(b.Image, logbook, Context());
  ASSERT_EQ(logbook.Count(), 2);
  EXPECT_EQ(ByLogTime(logbook, 900)->Profile->Bytes, std::vector<uint8_t>{0x02});
  EXPECT_EQ(ByLogTime(logbook, 1100)->Profile->Bytes, std::vector<uint8_t>{0x04});
}

TEST(DecodeImage, NitroxMarkNeedsANitroxModelAndALongEnoughBlock) {
  // Byte 23 decides by its low nibble: 0x45 names mix 5, while 0x40 names mix 0, which is air. The
  // 23-byte block ends just before that byte, so it must not be marked.
  std::vector<uint8_t> longBlock(30, 0x10);
  longBlock[23] = 0x45;  // block offset 25: mix index 5
  std::vector<uint8_t> airBlock = longBlock;
  airBlock[23] = 0x40;
  std::vector<uint8_t> shortBlock(23, 0x45);
  struct {
    uint8_t Model;
    std::vector<uint8_t> Block;
    bool Nitrox;
  } cases[] = {{0xF2, longBlock, true}, {0x22, longBlock, false}, {0xF2, airBlock, false}, {0xF2, shortBlock, false}};
  for (const auto& c : cases) {
    MemoryImageBuilder b(1, 1, c.Model);
    b.Slot(0, 900);
    b.Profiles({c.Block});
    TLogbook logbook;
    DecodeImage(b.Image, logbook, Context());
    ASSERT_EQ(logbook.Count(), 1);
    EXPECT_EQ((logbook.At(0)->DiveType & DiveTypeNitroxMask) == DiveTypeNitrox, c.Nitrox) << int{c.Model};
    // The nitrox flag must leave the dive type in the low bits alone; these entries are not
    // repetitive, so it stays 1.
    EXPECT_EQ(logbook.At(0)->DiveType & 3, 1);
  }
}

// Covers a low word with the top bit set, one without it, and the records kind, where the number
// sits in the first record and 0, 0xFF, 0xFF gives -1.
TEST(DecodeImage, SerialNumberSignRule) {
  TMemoryImage image;
  image.Kind = KindMemory;
  auto serial = [&](size_t at, std::array<uint8_t, 3> bytes) {
    std::copy(bytes.begin(), bytes.end(), image.Bytes.begin() + static_cast<long>(at));
    return ImageSerialNumber(image);
  };
  EXPECT_EQ(serial(SerialNumberAddress, {1, 0x80, 0x00}), 32768);
  EXPECT_EQ(serial(SerialNumberAddress, {1, 0x12, 0x34}), 65536 + 0x1234);
  image.Kind = KindRecords;
  EXPECT_EQ(serial(FirstRecordOffset + RecordSerialNumber, {0, 0xFF, 0xFF}), -1);
}

TEST(DecodeImage, ASecondDownloadAddsNothingButRenumbers) {
  // A counter of 0 makes the profile range empty, so neither slot looks for a block.
  MemoryImageBuilder b(2, 0);
  b.Slot(0, 900);
  b.Slot(1, 1000);
  b.Profiles({});
  TLogbook logbook;
  TDecodeContext c = Context();
  int asked = 0;
  c.AskFirstNumber = [&] {
    ++asked;
    return int16_t{40};
  };
  // Taken before the first run because DecodeImage writes its closing marker into the image it is
  // given.
  TMemoryImage copy = b.Image;
  EXPECT_EQ(DecodeImage(b.Image, logbook, c).Inserted, 2);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(logbook.At(0)->DiveNumber, 40);
  EXPECT_EQ(logbook.At(1)->DiveNumber, 41);
  // Puts the numbers out of order on purpose. The second run finds both clocks already present,
  // yet renumbers from the first dive's 7, so the other becomes 8. Nobody is asked, since the
  // logbook is no longer empty.
  logbook.At(0)->DiveNumber = 7;
  logbook.At(1)->DiveNumber = 3;
  TDecodeResult again = DecodeImage(copy, logbook, c);
  EXPECT_EQ(again.Inserted, 0);
  EXPECT_TRUE(again.Modified);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(logbook.At(1)->DiveNumber, 8);
}

TEST(DecodeImage, AnotherComputersLogbookAsksFirst) {
  MemoryImageBuilder b(1, 0);
  b.Slot(0, 900);
  b.Image[SerialNumberAddress] = 7;
  TLogbook logbook;
  logbook.ComputerId = 99;
  auto dive = std::make_unique<TDive>();
  dive->DiveNumber = 5;
  // The dive is needed for the question to come up: a differing ComputerId alone is not enough
  // when the logbook is empty.
  logbook.Insert(std::move(dive));
  TDecodeContext c = Context();
  c.ConfirmOtherComputer = [] { return false; };
  TDecodeResult r = DecodeImage(b.Image, logbook, c);
  EXPECT_TRUE(r.Declined);
  EXPECT_FALSE(r.Modified);
  EXPECT_EQ(logbook.Count(), 1);
  EXPECT_EQ(logbook.ComputerId, 99);
  c.ConfirmOtherComputer = [] { return true; };
  // Declining returned before the walk, so the same image can be decoded again, this time with
  // consent.
  r = DecodeImage(b.Image, logbook, c);
  EXPECT_EQ(r.Inserted, 1);
  EXPECT_EQ(logbook.ComputerId, 7 * 65536);
  // An empty logbook of another computer takes the dives without asking.
  TLogbook empty;
  empty.ComputerId = 99;
  // A missing callback would count as No, so the inserted dive proves that the question was not
  // reached.
  c.ConfirmOtherComputer = nullptr;
  EXPECT_EQ(DecodeImage(b.Image, empty, c).Inserted, 1);
}

TEST(DecodeImage, NewDivesOnlySkipsDivesBeforeTheLast) {
  MemoryImageBuilder b(2, 0);
  b.Slot(0, DownloadClock - 2 * 86400 * 3);  // three days ago
  b.Slot(1, DownloadClock - 2 * 3600);       // an hour ago
  TLogbook logbook;
  auto last = std::make_unique<TDive>();
  // The last dive is at 10:00 on the day before the download: the three-day-old entry is earlier
  // and is skipped, the one from an hour ago is later and is taken.
  last->Date = 150000 - 1;
  last->StartTime = 600;
  logbook.Insert(std::move(last));
  TDecodeResult r = DecodeImage(b.Image, logbook, Context());
  EXPECT_EQ(r.Inserted, 1);
  TDecodeContext all = Context();
  all.NewDivesOnly = false;
  // With the date limit off the old entry goes in, while the recent one is now a duplicate by
  // LogTime; hence one insertion again.
  EXPECT_EQ(DecodeImage(b.Image, logbook, all).Inserted, 1);
}

TEST(DecodeImage, RecordsImageWithAndWithoutProfiles) {
  TMemoryImage image;
  image.Kind = KindRecords;
  std::vector<uint8_t> bytes = {0, 0, 0, 0x0F, 0x42, 0x40};  // length later, clock 1000000
  // Appends one record: three serial bytes, the model, the 12-byte entry, the profile length with
  // its low byte first, then the profile. The high length byte is fixed at 0, so profiles here
  // must stay under 256 bytes.
  auto record = [&](uint32_t clock, uint8_t model, std::vector<uint8_t> profile) {
    bytes.insert(bytes.end(), {0x05, 0x00, 0x00, model});
    auto e = Entry(clock);
    bytes.insert(bytes.end(), e.begin(), e.end());
    bytes.push_back(static_cast<uint8_t>(profile.size()));
    bytes.push_back(0);
    bytes.insert(bytes.end(), profile.begin(), profile.end());
  };
  record(900, 0x22, {1, 2, 3});
  record(950, 0x2B, {});
  // Room for the checksum, which the walk leaves out of the record area; DecodeImage does not
  // verify it, so zeros will do.
  bytes.insert(bytes.end(), {0, 0});
  bytes[0] = static_cast<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), image.Bytes.begin());
  TLogbook logbook;
  EXPECT_EQ(DecodeImage(image, logbook, Context()).Inserted, 2);
  EXPECT_EQ(logbook.ComputerId, 5 * 65536);
  EXPECT_EQ(ByLogTime(logbook, 900)->Profile->Bytes, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(ByLogTime(logbook, 950)->Profile, nullptr);
  EXPECT_EQ(ByLogTime(logbook, 950)->ModelFlags, 0x2B | ModelFlagNoPressure);

  // A record whose profile runs past the image ends the walk instead of reading beyond it.
  size_t second = FirstRecordOffset + RecordHeaderSize + 3;  // after the first record's three profile bytes
  // The second record now claims 255 profile bytes, far past the end, so the walk stops there and
  // keeps the first dive.
  image[second + RecordProfileLength] = 0xFF;
  TLogbook damaged;
  EXPECT_EQ(DecodeImage(image, damaged, Context()).Inserted, 1);
}

TEST(DecodeImage, AnEmptyRecordsImageLeavesTheComputerAsItWas) {
  TMemoryImage image;
  image.Kind = KindRecords;
  // The stated length of 8 covers the six header bytes and the checksum. The bytes from 0x57 on
  // lie where a first record's serial number would be, and must not be read as one.
  const uint8_t bytes[] = {8, 0, 0, 0x0F, 0x42, 0x40, 0x57, 0x00, 0x33};  // length, clock, checksum; then stale
  std::copy(std::begin(bytes), std::end(bytes), image.Bytes.begin());
  TLogbook logbook;
  logbook.ComputerId = 0x51234;
  logbook.Insert(std::make_unique<TDive>());
  bool asked = false;
  TDecodeContext c = Context();
  // Notes the call and answers Yes in one expression, so a wrongly asked question would be seen
  // here and would also let ComputerId be replaced.
  c.ConfirmOtherComputer = [&] { return asked = true; };
  EXPECT_EQ(DecodeImage(image, logbook, c).Inserted, 0);
  EXPECT_EQ(logbook.ComputerId, 0x51234);
  EXPECT_FALSE(asked);
  TLogbook empty;
  DecodeImage(image, empty, c);
  EXPECT_EQ(empty.ComputerId, 0);
}

}  // namespace
