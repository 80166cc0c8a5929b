// The profile samples of a dive: its profile block decoded into one record per 20-second reading,
// with the dive-wide values the profile window and the decompression model need.
#pragma once

#include <array>
#include <cstdint>

#include "logbook/dive.h"

// The computer records a depth every 20 seconds.
constexpr int SamplesPerMinute = 3;
// Records 0..700 of the sample array.
constexpr int MaxSampleIndex = 700;
constexpr int SampleArraySize = MaxSampleIndex + 1;

// One reading (21 bytes in the design's record; kept here with natural alignment, it is never
// stored in a file). Model outputs stay zero until the decompression model has run.
struct TProfileSample {
  uint16_t PressureWord = 0;  // bits 6-15 gauge pressure in 1/64 bar; bits 1-4 event marks
  uint16_t ClassWord = 0;     // bits 6-8 bubble class, bits 3-5 work class, bits 0-2 temperature class
  uint8_t DecoLevel = 0;      // 0 = no obligation, 1..10 = deepest required stop
  uint16_t NoStopTime = 0;    // minutes, 99 = 99 or more
  uint16_t StopTime = 0;      // minutes at the deepest required stop
  uint16_t AscentTime = 0;    // minutes, at most 99
  std::array<uint8_t, 8> Saturation{};  // compartments 1..8, percent of their limit
  uint8_t LoadingMask = 0;    // bit i-1: compartment i took up gas in this step
  uint8_t CnsPercent = 0;     // oxygen dose, a multiple of 5
};

using TSampleArray = std::array<TProfileSample, SampleArraySize>;

// Event marks of PressureWord.
constexpr uint16_t MarkRbt = 0x02;
constexpr uint16_t MarkUp = 0x04;
constexpr uint16_t MarkDown = 0x08;
constexpr uint16_t MarkBreathing = 0x10;

// The sample array of the shown dive with its dive-wide values (the profile context).
struct TProfileDive {
  TSampleArray Samples{};
  int LastSample = 0;

  double HeaderWaterTemp = 0;           // degrees Celsius
  std::array<double, 8> StartTissue{};  // bar
  double StartBubble = 0;
  double StartLoad = 0;
  double StartSkinTemp = 0;  // degrees Celsius
  bool NitroxCapable = false;
  bool NitroxActive = false;
  double StartCns = 0;  // percent
  double FractionN2 = 0;
  double FractionO2 = 0;
  double PpO2Limit = 0;  // bar; only on nitrox-capable computers
  double MaxPressure = 0;
  double ModPressure = 0;  // bar gauge; nitrox dives only
  double AvgPressure = 0;
  double AirRate = 0;  // litres per minute
  double WorkSlope = 0;

  // From the dive record, for the model: AltitudeClass kept within 1..4, WaterTemp in 0.01 degrees.
  int AltitudeClass = 1;
  int16_t WaterTemp = 0;
};

// Decodes the dive's profile block into the sample array and the dive-wide values. A dive without
// a profile block leaves everything as it was and returns false.
bool LoadProfileDive(const TDive& dive, TProfileDive& profile);

// Gauge pressure of a reading, bar.
double SamplePressure(const TProfileSample& sample);
int BubbleClass(const TProfileSample& sample);
int WorkClass(const TProfileSample& sample);
int TempClass(const TProfileSample& sample);
// True when every bit of mask is set in the reading's PressureWord.
bool IsMarked(uint16_t mask, const TProfileSample& sample);
// The bubble class 0..7 of a starting bubble value.
int BubbleClassOf(double value);

// The breathing mixes by mix index 0..15, in 1/256.
extern const std::array<uint8_t, 16> MixO2;
extern const std::array<uint8_t, 16> MixN2;

struct TAltitudeEntry {
  double SurfaceGasP;  // surface inert-gas pressure, bar
  double SurfaceP;     // surface pressure, bar
};
// Indexed by AltitudeClass 1..4; classes outside that range are taken as the nearest one.
const TAltitudeEntry& AltitudeTable(int altitudeClass);
