// Dives made up in the dive computer's own sample form: legs of travel and time at a depth, made
// into the profile block the computer would have logged (20-second readings with its classes),
// or written reading by reading straight into a sample array for a planner's trial dives.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "logbook/dive.h"
#include "profile/samples.h"

// One leg of a dive: travel to a gauge pressure (bar) at a rate (bar per minute), then stay there.
struct TDiveLeg {
  double Pressure = 0;
  double Rate = 1;
  double HoldMinutes = 0;
};

// The computer's state at the start of a dive, as the dive's profile header holds it.
struct TDiveStart {
  std::array<double, 8> Tissue{};  // bar
  double BubbleValue = 0;          // its class is the dive's first bubble class
  double Load = 0;
  double SkinTemp = 33;  // degrees Celsius
  double Cns = 0;        // percent; kept only by nitrox-capable computers
};

// A diver who has been at the surface long: tissues at the surface inert-gas pressure of the class.
TDiveStart RestedStart(int altitudeClass);

// A dive as the computer records it: legs from the surface at time 0, then minutes at the surface.
struct TDiveShape {
  std::vector<TDiveLeg> Legs;
  double SurfaceMinutes = 1;
  TDiveStart Start;
  double WaterTemp = 20;  // degrees Celsius, 0..63
  int Work = 1;           // work class under water
  int AltitudeClass = 1;  // 1..4, as in the dive record
  uint8_t ModelCode = 0x03;
  int Mix = 0;        // mix index 0..15 (nitrox-capable computers)
  int PpO2Index = 4;  // oxygen limit 1.2 + 0.05 x index bar
};

// Readings 1..699 follow the start point; the last one is the surface point.
constexpr int MaxShapeMinutes = MaxSampleIndex / SamplesPerMinute;

bool NitroxCapable(uint8_t modelCode);

// Minutes from leaving the surface to the end of the surface time.
double ShapeMinutes(const TDiveShape& shape);
// The gauge pressure of the shape at a time, minutes.
double ShapePressureAt(const TDiveShape& shape, double minutes);
// The skin temperature after some minutes in water of a temperature: from the start value
// towards the mean of body and water temperature, at the model's own rate.
double SkinTempAt(double start, double waterTemp, double minutes);
// The dive record with its profile block (at most MaxShapeMinutes of it). The temperature classes
// follow the skin cooling from the start value, by at most one class per minute.
std::unique_ptr<TDive> BuildDive(const TDiveShape& shape);
// The reading at or just before a time; the first reading at or after it.
int SampleAtOrBefore(double minutes);
int SampleAtOrAfter(double minutes);

// The readings of dives that differ only in their legs, as LoadProfileDive decodes them from
// BuildDive's block, written into a sample array one stretch at a time.
class TShapeReadings {
 public:
  explicit TShapeReadings(const TDiveShape& computer);  // all but its legs

  // The dive-wide values of the computer's dives (the samples are left to Write).
  void Start(TProfileDive& profile) const;
  // The surface point of the dive with these legs and the computer's minutes at the surface.
  int LastReading(const std::vector<TDiveLeg>& legs) const;
  // Readings from (at least 1) to the surface point of that dive, with no model outputs; sets
  // LastSample.
  void Write(const std::vector<TDiveLeg>& legs, int from, TProfileDive& profile) const;
  // Whether two dives that end at readings a and b show the same temperature class at every
  // reading, where readings past a dive's end count as its last one.
  bool SameClassesToTheEnd(int a, int b) const;

 private:
  TDiveShape Computer;
  std::unique_ptr<TProfileDive> Header;
  std::array<uint8_t, SampleArraySize> TempClasses{};  // of each reading while the dive goes on
  uint16_t FirstClassWord = 0;  // readings 0..2, before the first event byte
  uint16_t LaterClassWord = 0;  // bubble and work class of the later readings
};
