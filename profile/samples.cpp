/*
 * Turns the packed bytes of a dive's profile block into records and dive-wide values.
 * LoadProfileDive drives it: the header is decoded first, because its size, the mix and the
 * starting classes steer the rest. Record 0 is made up, the readings follow, and a surface record
 * closes the array. The summary comes last, since it walks the finished records and also changes
 * them. Offsets here count from the start of the stored block, with its 2-byte count included.
 */
#include "profile/samples.h"

#include <algorithm>

const std::array<uint8_t, 16> MixO2 = {53, 56, 61, 67, 72, 77, 82, 87, 92, 97, 102, 108, 113, 118, 123, 128};
const std::array<uint8_t, 16> MixN2 = {203, 200, 195, 190, 185, 180, 175, 169,
                                       164, 159, 154, 149, 144, 139, 134, 129};

namespace {

const std::array<TAltitudeEntry, 4> Altitudes = {{
    {175 / 256.0, 236 / 256.0},
    {156 / 256.0, 212 / 256.0},
    {138 / 256.0, 189 / 256.0},
    {114 / 256.0, 159 / 256.0},
}};

constexpr int StartWorkClass = 1;
constexpr uint16_t StartPressureWord = 0x200;  // 8/64 bar, no marks
// Readings shallower than this pressure code (1/16 bar) count as resting at the surface.
constexpr unsigned ShallowCode = 4;
// Readings deeper than this PressureWord (about 0.05 bar) count as under water for the air estimate.
constexpr uint16_t UnderWaterWord = 205;

uint16_t ClassWord(int bubble, int work, int temp) {
  return static_cast<uint16_t>((bubble << 6) | (work << 3) | temp);
}

// Reads the profile block by its offsets (0-1 the count, header from 2); bytes past the end of a
// damaged, too short block read as 0.
class TBlockReader {
 public:
  explicit TBlockReader(const TProfileBlock& block) : Bytes(block.Bytes) {}
  // Testing offset >= 2 first keeps the unsigned subtraction from wrapping; offset 2 is Bytes[0].
  uint8_t At(size_t offset) const { return offset >= 2 && offset - 2 < Bytes.size() ? Bytes[offset - 2] : 0; }
  // Sample words are stored high byte first, unlike the start tissue words, which LittleWord
  // reads.
  uint16_t Word(size_t offset) const { return static_cast<uint16_t>((At(offset) << 8) | At(offset + 1)); }
  uint16_t LittleWord(size_t offset) const { return static_cast<uint16_t>(At(offset) | (At(offset + 1) << 8)); }

 private:
  const std::vector<uint8_t>& Bytes;
};

void DecodeHeader(const TDive& dive, const TBlockReader& block, TProfileDive& p) {
  p.HeaderWaterTemp = block.At(2) / 4.0;
  for (int i = 0; i < 8; ++i) p.StartTissue[i] = block.LittleWord(3 + 2 * i) / 4096.0;
  // Two 12-bit values share byte 20. With bytes 19..21 = 80 3A 01 the bubble is 0x380 / 256 = 3.5
  // and the load 0xA01 / 4096.
  p.StartBubble = (((block.At(20) >> 4) << 8) | block.At(19)) / 256.0;
  p.StartLoad = (((block.At(20) & 0x0F) << 8) | block.At(21)) / 4096.0;
  p.StartSkinTemp = (((block.At(23) >> 4) << 8) | block.At(22)) / 64.0;
  // All four bits must be set: 0xF3 passes, 0xE3 does not.
  p.NitroxCapable = ((dive.ModelFlags >> 4) & 0x0F) == 0x0F;
  if (p.NitroxCapable) {
    p.NitroxActive = (dive.DiveType & DiveTypeNitrox) != 0;
    p.StartCns = block.At(24) / 2.0;
    int mix = block.At(25) & 0x0F;
    p.FractionO2 = MixO2[mix] / 256.0;
    p.FractionN2 = MixN2[mix] / 256.0;
    p.PpO2Limit = (block.At(25) >> 4) * 0.05 + 1.2;
  } else {
    // Air: the inert gas of mix 0 and, for the oxygen dose, its oxygen.
    p.NitroxActive = false;
    p.StartCns = 0;
    p.FractionN2 = MixN2[0] / 256.0;
    p.FractionO2 = MixO2[0] / 256.0;
    p.PpO2Limit = 0;
  }
}

// Records 1..n-1 from the data words, in the order A, B, (event byte), C of each 7-byte group.
void DecodeSamples(const TBlockReader& block, size_t dataStart, int n, int bubble, int temp, TProfileDive& p) {
  int work = StartWorkClass;
  // Record 0 is already filled, and record n is left for the closing surface point.
  int filled = 1;
  for (size_t group = dataStart; filled < n; group += 7) {
    for (int word = 0; word < 3 && filled < n; ++word) {
      if (word == 2) {
        // The event byte is stored after word C but read before it, so its classes hold from C
        // through A and B of the next group.
        uint8_t event = block.At(group + 6);
        bubble = event & 0x07;
        work = (event >> 4) & 0x07;
        bool up = (event & 0x08) != 0, down = (event & 0x80) != 0;
        if (up && !down) temp = std::min(temp + 1, 7);
        if (down && !up) temp = std::max(temp - 1, 0);
      }
      TProfileSample& s = p.Samples[filled++];
      s.PressureWord = block.Word(group + 2 * word);
      s.ClassWord = ClassWord(bubble, work, temp);
    }
  }
}

void SummaryValues(const TDive& dive, TProfileDive& p) {
  const double surfaceP = AltitudeTable(p.AltitudeClass).SurfaceP;
  uint16_t deepest = 0;
  long underWater = 0, codeSum = 0, workSum = 0;
  for (int i = 0; i <= p.LastSample; ++i) {
    TProfileSample& s = p.Samples[i];
    // This must come before WorkClass(s) below, so that a shallow reading adds nothing to workSum.
    if ((s.PressureWord >> 6) < ShallowCode) s.ClassWord &= static_cast<uint16_t>(~(7 << 3));
    deepest = std::max(deepest, s.PressureWord);
    if (s.PressureWord > UnderWaterWord) {
      ++underWater;
      codeSum += s.PressureWord >> 6;
      workSum += WorkClass(s);
    }
  }
  p.MaxPressure = (deepest >> 6) / 64.0;
  if (p.NitroxActive) p.ModPressure = p.PpO2Limit / p.FractionO2 - surfaceP;
  // The synthetic start point always counts, so neither count is 0.
  const double m = static_cast<double>(std::max(underWater, 1L));
  const double w = static_cast<double>(std::max(workSum, 1L));
  p.AvgPressure = codeSum / 64.0 / m;
  // Gauge plus surface pressure gives the absolute pressure, and m / 3 is the time in minutes at
  // three readings a minute.
  p.AirRate = (dive.PressureDrop / 100.0) * (dive.TankVolume / 100.0) / (p.AvgPressure + surfaceP + 0.04) / m * 3;
  p.AirRate = p.AirRate * 310 / 293;
  p.WorkSlope = (p.AirRate - 8.0) * m / w;
}

}  // namespace

const TAltitudeEntry& AltitudeTable(int altitudeClass) {
  return Altitudes[std::clamp(altitudeClass, 1, 4) - 1];
}

bool LoadProfileDive(const TDive& dive, TProfileDive& p) {
  if (!dive.Profile) return false;
  const TBlockReader block(*dive.Profile);
  // Only records 0..n are written below, so the reset keeps an earlier, longer dive from showing
  // through.
  p = TProfileDive{};
  p.AltitudeClass = std::clamp<int>(dive.AltitudeClass, 1, 4);
  p.WaterTemp = dive.WaterTemp;
  DecodeHeader(dive, block, p);

  const int headerSize = p.NitroxCapable ? 24 : 22;
  // Signed, so that a short block gives a negative number. A group of 7 bytes holds three words,
  // and a rest gives its whole words: 12 bytes make 3 + 5 / 2 = 5.
  const long data = static_cast<long>(dive.Profile->Count()) - headerSize;
  // A block shorter than its header holds no readings.
  int n = data > 0 ? static_cast<int>(3 * (data / 7) + (data % 7) / 2) : 0;
  // Record n is written too, so n may not pass the last index.
  n = std::min(n, MaxSampleIndex);

  // The nibble can reach 15, which would spill into the work class bits.
  const int temp = std::min(block.At(23) & 0x0F, 7);
  const int bubble = BubbleClassOf(p.StartBubble);
  p.Samples[0].PressureWord = StartPressureWord;
  p.Samples[0].ClassWord = ClassWord(bubble, StartWorkClass, temp);
  DecodeSamples(block, 2 + headerSize, n, bubble, temp, p);
  // With n = 0 this would overwrite the starting record and read index -1.
  if (n > 0) {
    p.Samples[n].PressureWord = 0;
    p.Samples[n].ClassWord = p.Samples[n - 1].ClassWord;
  }
  p.LastSample = n;
  SummaryValues(dive, p);
  return true;
}

double SamplePressure(const TProfileSample& sample) { return (sample.PressureWord >> 6) / 64.0; }
int BubbleClass(const TProfileSample& sample) { return (sample.ClassWord >> 6) & 7; }
int WorkClass(const TProfileSample& sample) { return (sample.ClassWord >> 3) & 7; }
int TempClass(const TProfileSample& sample) { return sample.ClassWord & 7; }
bool IsMarked(uint16_t mask, const TProfileSample& sample) { return (sample.PressureWord & mask) == mask; }

int BubbleClassOf(double value) {
  // A limit belongs to the class below it: 0.5 gives 1, anything above it up to 1.0 gives 2.
  static constexpr double Limits[] = {0.0625, 0.5, 1.0, 2.5, 4.5, 7.0, 10.0};
  int c = 0;
  while (c < 7 && value > Limits[c]) ++c;
  return c;
}
