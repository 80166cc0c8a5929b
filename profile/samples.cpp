/*
 * Turns a dive's packed profile block into one record per reading and derives the dive-wide values
 * from them. Loading decodes the header first, since it supplies the starting classes and gas
 * fractions, then the readings, whose classes carry over from one to the next, and last the
 * summary, which needs both. The small accessors at the end unpack the bit fields that the decoder
 * packed.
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
// Readings deeper than this pressureWord (about 0.05 bar) count as under water for the air estimate.
constexpr uint16_t UnderWaterWord = 205;

// Each class must be within 0..7 or it spills into its neighbour. Bubble 2, work 1 and temperature
// 3 give 128 + 8 + 3 = 139.
uint16_t ClassWord(int bubble, int work, int temp) {
  return static_cast<uint16_t>((bubble << 6) | (work << 3) | temp);
}

// Reads the profile block by its offsets (0-1 the count, header from 2); bytes past the end of a
// damaged, too short block read as 0.
class TBlockReader {
 public:
  explicit TBlockReader(const TProfileBlock& block) : Bytes(block.Bytes) {}
  // The count at offsets 0-1 is not part of Bytes, so offset 2 is Bytes[0].
  uint8_t At(size_t offset) const { return offset >= 2 && offset - 2 < Bytes.size() ? Bytes[offset - 2] : 0; }
  uint16_t Word(size_t offset) const { return static_cast<uint16_t>((At(offset) << 8) | At(offset + 1)); }
  uint16_t LittleWord(size_t offset) const { return static_cast<uint16_t>(At(offset) | (At(offset + 1) << 8)); }

 private:
  // Only a reference is kept, so the block must outlive the reader.
  const std::vector<uint8_t>& Bytes;
};

void DecodeHeader(const TDive& dive, const TBlockReader& block, TProfileDive& p) {
  p.headerWaterTemp = block.At(2) / 4.0;
  for (int i = 0; i < 8; ++i) p.startTissue[i] = block.LittleWord(3 + 2 * i) / 4096.0;
  // Byte 20 is shared: its high nibble tops the bubble value and its low nibble the load. Bytes
  // 19..21 of 80 12 00 give 0x180 / 256 = 1.5 and 0x200 / 4096 = 0.125.
  p.startBubble = (((block.At(20) >> 4) << 8) | block.At(19)) / 256.0;
  p.startLoad = (((block.At(20) & 0x0F) << 8) | block.At(21)) / 4096.0;
  p.startSkinTemp = (((block.At(23) >> 4) << 8) | block.At(22)) / 64.0;
  p.nitroxCapable = ((dive.ModelFlags >> 4) & 0x0F) == 0x0F;
  if (p.nitroxCapable) {
    p.nitroxActive = (dive.DiveType & DiveTypeNitrox) != 0;
    p.startCns = block.At(24) / 2.0;
    int mix = block.At(25) & 0x0F;
    p.fractionO2 = MixO2[mix] / 256.0;
    p.fractionN2 = MixN2[mix] / 256.0;
    p.ppO2Limit = (block.At(25) >> 4) * 0.05 + 1.2;
  } else {
    // Air: the inert gas of mix 0 and, for the oxygen dose, its oxygen.
    p.nitroxActive = false;
    p.startCns = 0;
    p.fractionN2 = MixN2[0] / 256.0;
    p.fractionO2 = MixO2[0] / 256.0;
    p.ppO2Limit = 0;
  }
}

// Records 1..n-1 from the data words, in the order A, B, (event byte), C of each 7-byte group.
void DecodeSamples(const TBlockReader& block, size_t dataStart, int n, int bubble, int temp, TProfileDive& p) {
  int work = StartWorkClass;
  int filled = 1;
  // A group is three big-endian words and then the event byte. The classes from that byte apply to
  // word C and stay in force for A and B of the next group.
  for (size_t group = dataStart; filled < n; group += 7) {
    for (int word = 0; word < 3 && filled < n; ++word) {
      if (word == 2) {
        uint8_t event = block.At(group + 6);
        bubble = event & 0x07;
        work = (event >> 4) & 0x07;
        bool up = (event & 0x08) != 0, down = (event & 0x80) != 0;
        // The temperature class moves one step at a time; with both bits set or neither it stays.
        if (up && !down) temp = std::min(temp + 1, 7);
        if (down && !up) temp = std::max(temp - 1, 0);
      }
      ProfileSample& s = p.samples[filled++];
      s.pressureWord = block.Word(group + 2 * word);
      s.classWord = ClassWord(bubble, work, temp);
    }
  }
}

void SummaryValues(const TDive& dive, TProfileDive& p) {
  const double surfaceP = AltitudeTable(p.altitudeClass).surfaceP;
  uint16_t deepest = 0;
  long underWater = 0, codeSum = 0, workSum = 0;
  for (int i = 0; i <= p.lastSample; ++i) {
    ProfileSample& s = p.samples[i];
    // This must precede the sums below, so that work at the surface does not count.
    if ((s.pressureWord >> 6) < ShallowCode) s.classWord &= static_cast<uint16_t>(~(7 << 3));
    // Whole words can be compared because the pressure is in the upper bits; the marks only decide
    // between equal pressures and are shifted out afterwards.
    deepest = std::max(deepest, s.pressureWord);
    if (s.pressureWord > UnderWaterWord) {
      ++underWater;
      codeSum += s.pressureWord >> 6;
      workSum += WorkClass(s);
    }
  }
  p.maxPressure = (deepest >> 6) / 64.0;
  if (p.nitroxActive) p.modPressure = p.ppO2Limit / p.fractionO2 - surfaceP;
  // The synthetic start point always counts, so neither count is 0.
  const double m = static_cast<double>(std::max(underWater, 1L));
  const double w = static_cast<double>(std::max(workSum, 1L));
  p.avgPressure = codeSum / 64.0 / m;
  // Gas used, divided by the mean absolute pressure and by the readings under water, times 3
  // readings per minute. A drop of 150 from a volume of 12 at about 2.0 bar over 90 readings gives
  // 1800 / 2.0 / 90 * 3 = 30.
  p.airRate = (dive.PressureDrop / 100.0) * (dive.TankVolume / 100.0) / (p.avgPressure + surfaceP + 0.04) / m * 3;
  p.airRate = p.airRate * 310 / 293;
  // m / w is one over the mean work class, so this is the air rate above 8 for each unit of work
  // class.
  p.workSlope = (p.airRate - 8.0) * m / w;
}

}  // namespace

const TAltitudeEntry& AltitudeTable(int altitudeClass) {
  return Altitudes[std::clamp(altitudeClass, 1, 4) - 1];
}

bool LoadProfileDive(const TDive& dive, TProfileDive& p) {
  if (!dive.Profile) return false;
  const TBlockReader block(*dive.Profile);
  // Clears readings and model outputs of an earlier dive, so the same object can be loaded again.
  p = TProfileDive{};
  p.altitudeClass = std::clamp<int>(dive.AltitudeClass, 1, 4);
  p.waterTemp = dive.WaterTemp;
  DecodeHeader(dive, block, p);

  const int headerSize = p.nitroxCapable ? 24 : 22;
  const long data = static_cast<long>(dive.Profile->Count()) - headerSize;
  // A block shorter than its header holds no readings.
  int n = data > 0 ? static_cast<int>(3 * (data / 7) + (data % 7) / 2) : 0;
  // Keeps the surface point at index n inside the array. Before the cap, 74 data bytes give 3 * 10
  // + 4 / 2 = 32 readings.
  n = std::min(n, MaxSampleIndex);

  const int temp = std::min(block.At(23) & 0x0F, 7);
  const int bubble = BubbleClassOf(p.startBubble);
  p.samples[0].pressureWord = StartPressureWord;
  p.samples[0].classWord = ClassWord(bubble, StartWorkClass, temp);
  DecodeSamples(block, 2 + headerSize, n, bubble, temp, p);
  // With no readings, index 0 must remain the start point, because SummaryValues relies on it to
  // avoid dividing by zero.
  if (n > 0) {
    p.samples[n].pressureWord = 0;
    p.samples[n].classWord = p.samples[n - 1].classWord;
  }
  p.lastSample = n;
  SummaryValues(dive, p);
  return true;
}

double SamplePressure(const ProfileSample& sample) { return (sample.pressureWord >> 6) / 64.0; }
int BubbleClass(const ProfileSample& sample) { return (sample.classWord >> 6) & 7; }
int WorkClass(const ProfileSample& sample) { return (sample.classWord >> 3) & 7; }
int TempClass(const ProfileSample& sample) { return sample.classWord & 7; }
bool IsMarked(uint16_t mask, const ProfileSample& sample) { return (sample.pressureWord & mask) == mask; }

// A value equal to a limit stays in the lower class: 0.5 gives class 1, and anything above 10
// gives 7.
int BubbleClassOf(double value) {
  static constexpr double Limits[] = {0.0625, 0.5, 1.0, 2.5, 4.5, 7.0, 10.0};
  int c = 0;
  while (c < 7 && value > Limits[c]) ++c;
  return c;
}
