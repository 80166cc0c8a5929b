#include "tools/divesim/ascent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int DescentReadings = 9;  // 3 minutes down
// Dives of this depth or more end with the safety stop; shallower ones come up directly.
constexpr double SafetyStopFrom = 10;
// The computer logs gauge pressure in 1/64 bar.
constexpr double StepsPerMetre = 6.4;

double DescentDepth(double depth, int reading) { return depth * reading / DescentReadings; }
// Around the bottom depth as a diver swims.
double BottomDepth(double depth, int reading) { return std::max(0.0, depth - 1.5 * std::sin(reading / 3.0)); }

// A stop's depth as the computer logs it at or just below the stop: its pressure rounded up to the
// next 1/64 bar.
double HoldDepth(double stop) { return std::ceil(stop * StepsPerMetre - 1e-9) / StepsPerMetre; }

// Ascends from the last reading to the surface, or until there are maxReadings.
void Ascend(std::vector<double>& readings, bool safetyStop, size_t maxReadings, const TStopAfter& stopAfter) {
  int atSafetyStop = 0;
  double c = readings.back();
  while (c > 0 && readings.size() < maxReadings) {
    double stop = stopAfter ? HoldDepth(stopAfter(readings)) : 0;
    double floor = std::min(stop, c);  // a deeper demand holds the diver where he is
    if (safetyStop && atSafetyStop < SafetyStopReadings) floor = std::max(floor, std::min(SafetyStopDepth, c));
    double next = std::max(c - AscentPerReading, floor);
    if (next < 1e-9) next = 0;
    if (std::abs(next - SafetyStopDepth) < 1e-9) ++atSafetyStop;
    readings.push_back(next);
    c = next;
  }
}

double ReadingAt(double depth, int reading) {
  return reading < DescentReadings ? DescentDepth(depth, reading) : BottomDepth(depth, reading);
}

std::vector<double> WithBottom(double depth, int bottomReadings) {
  std::vector<double> readings;
  for (int i = 0; i < bottomReadings; ++i) readings.push_back(ReadingAt(depth, i));
  return readings;
}

// The readings of an ascent from this depth with the safety stop alone.
size_t PlainAscentReadings(double from, bool safetyStop) {
  std::vector<double> ascent = {from};
  Ascend(ascent, safetyStop, SIZE_MAX, nullptr);
  return ascent.size() - 1;
}

}  // namespace

std::vector<double> SquareDiveReadings(double depth, int minutes, size_t maxReadings, const TStopAfter& stopAfter) {
  const bool safetyStop = depth >= SafetyStopFrom;
  const int wanted = minutes * 3;
  // The longest bottom whose dive, with the ascent alone, takes no more readings than wanted.
  int bottom = std::max(wanted, DescentReadings + 1);
  for (; bottom > DescentReadings + 1; --bottom)
    if (bottom + PlainAscentReadings(ReadingAt(depth, bottom - 1), safetyStop) <= static_cast<size_t>(wanted)) break;
  std::vector<double> readings = WithBottom(depth, std::min<int>(bottom, static_cast<int>(maxReadings)));
  Ascend(readings, safetyStop, maxReadings, stopAfter);
  return readings;
}
