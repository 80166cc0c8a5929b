/*
 * Checks the decoding of profile blocks that are put together byte by byte. TBlockBuilder keeps a
 * zeroed header and the data bytes apart, and Dive joins them into a dive record that Load
 * decodes. The order of the Word and Event calls is the order of the bytes, so three words and an
 * event make one group. Below the 700-record cap, the last whole word of a block gives way to the
 * surface record, which is why the blocks carry one word more than the readings they check.
 */
#include "profile/samples.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Bits 4-7 decide the kind of computer: all set here, none in PlainModel.
constexpr uint16_t NitroxModel = 0xF3;
constexpr uint16_t PlainModel = 0x03;

// A dive whose profile block has the given header bytes (offsets 2..) and data bytes.
struct TBlockBuilder {
  std::vector<uint8_t> header;
  std::vector<uint8_t> data;
  uint16_t modelFlags = PlainModel;

  // The header length follows the same test of bits 4-7 as the decoder, so the data bytes begin
  // where it looks for them. All header bytes start as 0.
  explicit TBlockBuilder(uint16_t model = PlainModel) : header(((model >> 4) & 0xF) == 0xF ? 24 : 22), modelFlags(model) {}
  // Takes the block offsets that the decoder uses, so offset 2 is header[0]. The offset is not
  // checked and must lie within the header.
  uint8_t& At(size_t offset) { return header[offset - 2]; }
  // High byte first, as the decoder reads sample words.
  TBlockBuilder& Word(uint16_t w) {
    data.push_back(static_cast<uint8_t>(w >> 8));
    data.push_back(static_cast<uint8_t>(w));
    return *this;
  }
  TBlockBuilder& Event(uint8_t e) {
    data.push_back(e);
    return *this;
  }
  // Each call builds a new dive, so a test can change the dive record and still get a fresh one
  // from the same builder.
  std::unique_ptr<TDive> Dive() const {
    auto dive = std::make_unique<TDive>();
    dive->ModelFlags = modelFlags;
    dive->AltitudeClass = 1;
    dive->Profile = std::make_unique<TProfileBlock>();
    dive->Profile->Bytes = header;
    dive->Profile->Bytes.insert(dive->Profile->Bytes.end(), data.begin(), data.end());
    return dive;
  }
};

// EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns a
// value.
std::unique_ptr<TProfileDive> Load(const TDive& dive) {
  auto p = std::make_unique<TProfileDive>();
  EXPECT_TRUE(LoadProfileDive(dive, *p));
  return p;
}

// A word with the marks clear: Code(64) is 0x1000, 1 bar.
uint16_t Code(int pressure64) { return static_cast<uint16_t>(pressure64 << 6); }

TEST(ProfileSamples, HeaderValues) {
  TBlockBuilder b(NitroxModel);
  b.At(2) = 105;  // 26.25 degrees
  b.At(3) = 0x00;
  b.At(4) = 0x0B;  // 0x0B00 / 4096
  // The eighth tissue word starts at 3 + 2 * 7 = 17, low byte first, so these two bytes read as
  // 0x1234.
  b.At(17) = 0x34;
  b.At(18) = 0x12;
  b.At(19) = 0x80;  // bubble 0x380 / 256 = 3.5
  b.At(20) = 0x3A;  // bubble high nibble 3, load high nibble 0xA
  b.At(21) = 0x01;  // load 0xA01 / 4096
  b.At(22) = 0x40;  // skin 0x940 / 64 = 37.0
  b.At(23) = 0x95;  // skin high nibble 9, temperature class 5
  b.At(24) = 7;     // CNS 3.5 %
  b.At(25) = 0x64;  // ppO2 limit index 6, mix 4
  auto dive = b.Dive();
  dive->DiveType = DiveTypeNitrox;
  auto p = Load(*dive);
  EXPECT_EQ(p->HeaderWaterTemp, 26.25);
  EXPECT_EQ(p->StartTissue[0], 0x0B00 / 4096.0);
  EXPECT_EQ(p->StartTissue[7], 0x1234 / 4096.0);
  EXPECT_EQ(p->StartBubble, 3.5);
  EXPECT_EQ(p->StartLoad, 0xA01 / 4096.0);
  EXPECT_EQ(p->StartSkinTemp, 37.0);
  EXPECT_TRUE(p->NitroxActive);
  EXPECT_EQ(p->StartCns, 3.5);
  EXPECT_EQ(p->FractionO2, 72 / 256.0);
  EXPECT_EQ(p->FractionN2, 185 / 256.0);
  // 0.05 and 1.2 have no exact binary form, so 6 * 0.05 + 1.2 is compared with a tolerance; the
  // values above are exact.
  EXPECT_DOUBLE_EQ(p->PpO2Limit, 1.5);
  // 0.921875 is 236 / 256, the surface pressure of altitude class 1, which Dive sets.
  EXPECT_DOUBLE_EQ(p->ModPressure, 1.5 / (72 / 256.0) - 0.921875);
  // Record 0: 8/64 bar, bubble class of 3.5 (4), work 1, temperature class 5.
  EXPECT_EQ(p->Samples[0].PressureWord, 0x200);
  EXPECT_EQ(p->Samples[0].ClassWord, (4 << 6) + 8 + 5);
}

TEST(ProfileSamples, MixAndComputerKind) {
  TBlockBuilder nitrox(NitroxModel);  // mix index 0, nitrox mark clear
  auto p = Load(*nitrox.Dive());
  EXPECT_EQ(p->FractionO2, 53 / 256.0);
  EXPECT_EQ(p->FractionN2, 203 / 256.0);
  EXPECT_FALSE(p->NitroxActive);
  EXPECT_EQ(p->ModPressure, 0);

  // A computer that is not nitrox-capable has a 22-byte header: offsets 24, 25 are sample data.
  TBlockBuilder plain(PlainModel);
  // Read as a nitrox header, these first two bytes would give a CNS of 7.5 and mix 15. The second
  // word only makes n = 2, so that the first one is kept as record 1.
  plain.Word(0x0F0F).Word(Code(64));
  auto dive = plain.Dive();
  // The nitrox mark of the dive has no effect on a computer of this kind.
  dive->DiveType = DiveTypeNitrox;
  p = Load(*dive);
  EXPECT_FALSE(p->NitroxActive);
  EXPECT_EQ(p->FractionN2, 203 / 256.0);
  EXPECT_EQ(p->StartCns, 0);
  EXPECT_EQ(p->LastSample, 2);
  EXPECT_EQ(p->Samples[1].PressureWord, 0x0F0F);
}

TEST(ProfileSamples, NoData) {
  TBlockBuilder b;
  b.At(23) = 0x0C;  // a start class above 7 is taken as 7
  auto p = Load(*b.Dive());
  EXPECT_EQ(p->LastSample, 0);
  EXPECT_EQ(p->Samples[0].PressureWord, 0x200);
  // Without the limit, 8 | 12 would give 12, which reads as temperature class 4.
  EXPECT_EQ(p->Samples[0].ClassWord, 8 + 7);
  EXPECT_EQ(p->Samples[1].PressureWord, 0);
  // The synthetic record counts in the air estimate: m = W = 1.
  EXPECT_EQ(p->MaxPressure, 0.125);
  EXPECT_EQ(p->AvgPressure, 0.125);
  auto dive = b.Dive();
  dive->PressureDrop = 10000;  // 100 bar
  dive->TankVolume = 1200;     // 12 l
  p = Load(*dive);
  const double rate = 100.0 * 12.0 / (0.125 + 0.921875 + 0.04) / 1 * 3 * 310 / 293;
  EXPECT_DOUBLE_EQ(p->AirRate, rate);
  EXPECT_DOUBLE_EQ(p->WorkSlope, (rate - 8.0) * 1 / 1);
}

TEST(ProfileSamples, GroupWithOneSpareByteStopsBeforeItsEventByte) {
  TBlockBuilder b;  // D = 8
  // 8 bytes give n = 3 + 1 / 2 = 3, so word C falls to the surface record. The event 0x7F would
  // set bubble and work class 7, so reading it early would show in record 2.
  b.Word(Code(10)).Word(Code(20)).Word(Code(30)).Event(0x7F).Event(0x00);
  auto p = Load(*b.Dive());
  ASSERT_EQ(p->LastSample, 3);
  EXPECT_EQ(p->Samples[1].PressureWord, Code(10));
  EXPECT_EQ(p->Samples[2].PressureWord, Code(20));
  EXPECT_EQ(p->Samples[2].ClassWord, 8);  // the event byte was never read
  EXPECT_EQ(p->Samples[3].PressureWord, 0);
  EXPECT_EQ(p->Samples[3].ClassWord, 0);  // record 2's class word, the surface reading at rest
}

TEST(ProfileSamples, EventByteTakesEffectFromWordC) {
  TBlockBuilder b;  // D = 14: two full groups
  b.At(23) = 2;
  b.Word(Code(10)).Word(Code(20)).Word(Code(30)).Event(0x3D);  // bubble 5, work 3, temperature + 1
  // Word C of this group would be record 6, the surface point, so neither it nor the event 0x77 is
  // used. The deepest reading is therefore 50 and not 60.
  b.Word(Code(40)).Word(Code(50)).Word(Code(60)).Event(0x77);
  auto p = Load(*b.Dive());
  ASSERT_EQ(p->LastSample, 6);
  const uint16_t before = (0 << 6) | (1 << 3) | 2;
  const uint16_t after = (5 << 6) | (3 << 3) | 3;
  const uint16_t expected[] = {before, before, before, after, after, after};
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(p->Samples[i].ClassWord, expected[i]) << i;
  EXPECT_EQ(p->Samples[3].PressureWord, Code(30));
  EXPECT_EQ(p->Samples[5].PressureWord, Code(50));
  // The surface point: record 5's classes, work class 0 because it is shallow.
  EXPECT_EQ(p->Samples[6].PressureWord, 0);
  EXPECT_EQ(p->Samples[6].ClassWord, (5 << 6) | 3);
  EXPECT_EQ(p->MaxPressure, 50 / 64.0);
}

// An event changes the temperature class by one step at most, and both direction bits together
// cancel out. Record 2 still has the starting class; record 3, word C of the first group, is the
// first to show the change.
TEST(ProfileSamples, TemperatureStepsOfTheEventByte) {
  struct {
    int start;
    uint8_t event;
    int expected;
  } cases[] = {
      {3, 0x88, 3}, {3, 0x08, 4}, {3, 0x80, 2}, {3, 0x00, 3},
      {7, 0x08, 7}, {0, 0x80, 0},  // clamped to 0..7
  };
  for (const auto& c : cases) {
    TBlockBuilder b;
    b.At(23) = static_cast<uint8_t>(c.start);
    // The two words after the event make n = 5, which keeps record 3 an ordinary reading.
    b.Word(Code(64)).Word(Code(64)).Word(Code(64)).Event(c.event).Word(Code(64)).Word(Code(64));
    auto p = Load(*b.Dive());
    EXPECT_EQ(TempClass(p->Samples[2]), c.start) << int(c.event);
    EXPECT_EQ(TempClass(p->Samples[3]), c.expected) << c.start << " " << int(c.event);
  }
}

TEST(ProfileSamples, ShallowReadingsRest) {
  TBlockBuilder b;
  // Shifted right by 6, the first three words give codes 3, 4 and 3, on both sides of the limit of
  // 4. The event sets work class 6 from record 3 on.
  b.Word(0x00FF).Word(0x0100).Word(0x00C0).Event(0x60).Word(Code(3)).Word(Code(4)).Word(0).Event(0);
  auto p = Load(*b.Dive());
  ASSERT_EQ(p->LastSample, 6);
  EXPECT_EQ(WorkClass(p->Samples[1]), 0);  // code 3
  EXPECT_EQ(WorkClass(p->Samples[2]), 1);  // code 4
  EXPECT_EQ(WorkClass(p->Samples[3]), 0);  // code 3, although the event byte said 6
  EXPECT_EQ(WorkClass(p->Samples[4]), 0);
  // Resting is decided for each record alone: the work class 6 cleared in records 3 and 4 is back
  // once the code reaches 4.
  EXPECT_EQ(WorkClass(p->Samples[5]), 6);
  // Marks and unused bits stay in PressureWord.
  EXPECT_EQ(p->Samples[1].PressureWord, 0x00FF);
  EXPECT_TRUE(IsMarked(MarkRbt | MarkBreathing, p->Samples[1]));
  EXPECT_FALSE(IsMarked(MarkRbt, p->Samples[2]));
}

TEST(ProfileSamples, PartialGroupHoldsWholeWords) {
  TBlockBuilder b;  // D = 7 + 4 + 1 spare byte: n = 3 + 2 = 5
  // The 0xAA lies where word C of the second group would begin; half a word is dropped.
  b.Word(Code(1)).Word(Code(2)).Word(Code(3)).Event(0).Word(Code(4)).Word(Code(5)).Event(0xAA);
  auto p = Load(*b.Dive());
  EXPECT_EQ(p->LastSample, 5);
  EXPECT_EQ(p->Samples[4].PressureWord, Code(4));
  EXPECT_EQ(p->Samples[5].PressureWord, 0);
}

TEST(ProfileSamples, LongBlockStopsAt700Records) {
  TBlockBuilder b;
  // 300 groups hold 900 words, 200 above the cap. Only word C has code 120, so a shift by one
  // record would show at record 699.
  for (int g = 0; g < 300; ++g) b.Word(Code(100)).Word(Code(100 + g % 7)).Word(Code(120)).Event(0x10);
  auto p = Load(*b.Dive());
  EXPECT_EQ(p->LastSample, 700);
  EXPECT_EQ(p->Samples[699].PressureWord, Code(120));  // record 699 is word 698, the C of group 232
  EXPECT_EQ(p->Samples[700].PressureWord, 0);
  EXPECT_EQ(p->Samples[700].ClassWord, p->Samples[699].ClassWord & ~(7 << 3));
}

TEST(ProfileSamples, BlockShorterThanItsHeader) {
  TBlockBuilder b(NitroxModel);
  auto dive = b.Dive();
  // Five bytes cover offsets 2..6 only. The eighth tissue word at 17 and 18 lies past the end and
  // reads as 0, and the negative data length gives no readings.
  dive->Profile->Bytes.resize(5);
  dive->Profile->Bytes[0] = 40;
  auto p = Load(*dive);
  EXPECT_EQ(p->LastSample, 0);
  EXPECT_EQ(p->HeaderWaterTemp, 10.0);
  EXPECT_EQ(p->StartTissue[7], 0);
}

TEST(ProfileSamples, DiveWithoutProfileChangesNothing) {
  TProfileDive p;
  // Marker values that the reset in LoadProfileDive would wipe out if it ran before the check for
  // a profile.
  p.LastSample = 17;
  p.Samples[3].PressureWord = 99;
  TDive dive;
  EXPECT_FALSE(LoadProfileDive(dive, p));
  EXPECT_EQ(p.LastSample, 17);
  EXPECT_EQ(p.Samples[3].PressureWord, 99);
}

TEST(ProfileSamples, AirConsumptionCountsUnderWaterReadings) {
  TBlockBuilder b;
  // 205 is the surface, 206 under water; work classes 2 (from the event byte) and 1.
  b.Word(205).Word(206).Word(Code(128)).Event(0x20).Word(Code(64)).Word(Code(64)).Word(0).Event(0);
  auto dive = b.Dive();
  dive->AltitudeClass = 3;
  dive->PressureDrop = 15000;
  dive->TankVolume = 1000;
  auto p = Load(*dive);
  // Records 0 (code 8, work 1), 2 (code 3, work 0), 3 (code 128, work 2), 4, 5 (code 64, work 2).
  const double m = 5, w = 1 + 0 + 2 + 2 + 2;
  const double avg = (8 + 3 + 128 + 64 + 64) / 64.0 / m;
  EXPECT_DOUBLE_EQ(p->AvgPressure, avg);
  // 15000 and 1000 are hundredths, so 150 bar from a 10-litre tank; 189 / 256 is the surface
  // pressure of altitude class 3.
  const double rate = 150.0 * 10.0 / (avg + 189 / 256.0 + 0.04) / m * 3 * 310 / 293;
  EXPECT_DOUBLE_EQ(p->AirRate, rate);
  EXPECT_DOUBLE_EQ(p->WorkSlope, (rate - 8.0) * m / w);
  EXPECT_EQ(p->MaxPressure, 2.0);
}

TEST(ProfileSamples, Accessors) {
  TProfileSample s;
  // Bit 0 and the mark lie below the pressure code and must not change the 100 / 64 bar.
  s.PressureWord = (100 << 6) | MarkDown | 1;
  s.ClassWord = (6 << 6) | (4 << 3) | 2;
  EXPECT_EQ(SamplePressure(s), 100 / 64.0);
  EXPECT_EQ(BubbleClass(s), 6);
  EXPECT_EQ(WorkClass(s), 4);
  EXPECT_EQ(TempClass(s), 2);
  EXPECT_TRUE(IsMarked(MarkDown, s));
  // One of the two marks is not enough, since every bit of the mask has to be set.
  EXPECT_FALSE(IsMarked(MarkDown | MarkUp, s));
  // Each limit is tried at its exact value, where the lower class still holds. 15.99 is close to
  // 4095 / 256, the most the 12-bit header field can give.
  const std::pair<double, int> bubbles[] = {{0, 0}, {0.0625, 0}, {0.07, 1}, {0.5, 1}, {1.0, 2}, {2.5, 3},
                                            {4.5, 4}, {7.0, 5}, {10.0, 6}, {10.01, 7}, {15.99, 7}};
  for (auto [value, expected] : bubbles) EXPECT_EQ(BubbleClassOf(value), expected) << value;
  EXPECT_EQ(AltitudeTable(4).SurfaceP, 159 / 256.0);
  EXPECT_EQ(AltitudeTable(0).SurfaceP, AltitudeTable(1).SurfaceP);  // a hand-made class 0 is sea level
}

}  // namespace
