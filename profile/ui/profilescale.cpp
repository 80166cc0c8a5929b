/*
 * Picks for each axis the first step size that keeps it within its number of intervals, and
 * derives the pixel factors from the axis ends.
 */
#include "profile/ui/profilescale.h"

#include <array>
#include <cmath>

double DepthFactor(bool imperial) { return imperial ? 33.0 : 10.0; }
const char* UnitText(bool imperial) { return imperial ? "ft" : "m"; }

ProfileScale ComputeScales(TProfileDive& dive, bool imperial, int graphWidth, int graphHeight) {
  // The change stays in the dive, so a second call finds both pressures equal and leaves them.
  if (dive.nitroxActive && dive.maxPressure < dive.modPressure && dive.modPressure - dive.maxPressure < 0.5)
    dive.maxPressure = dive.modPressure;

  ProfileScale s;
  s.imperial = imperial;
  static constexpr std::array<int, 5> FeetSteps = {5, 10, 20, 30, 50};
  static constexpr std::array<int, 5> MetreSteps = {1, 2, 5, 10, 20};
  const auto& depthSteps = imperial ? FeetSteps : MetreSteps;
  double maxDepth = dive.maxPressure * DepthFactor(imperial);
  // Adding 1 here and again to ticks puts the axis end beyond the deepest point. 29.5 m gives d =
  // 30; steps 1 and 2 need 31 and 16 intervals, step 5 needs 7, so the axis ends at 35.
  long d = static_cast<long>(std::trunc(maxDepth)) + 1;
  long ticks = 0;
  int step = 0;
  for (int candidate : depthSteps) {
    step = candidate;
    ticks = d / step + 1;
    if (ticks <= 10) break;
  }
  s.depthTicks = static_cast<uint8_t>(ticks);
  s.depthStep = static_cast<int16_t>(step);
  s.depthMax = static_cast<int16_t>(step * ticks);

  static constexpr std::array<int, 6> MinuteSteps = {1, 2, 5, 10, 15, 20};
  // A last sample in minute 47 gives t = 48, and step 5 makes 10 intervals up to 50 minutes.
  long t = dive.lastSample / SamplesPerMinute + 1;
  for (int candidate : MinuteSteps) {
    step = candidate;
    ticks = t / step + 1;
    if (ticks <= 15) break;
  }
  s.timeTicks = static_cast<uint8_t>(ticks);
  s.minutesMax = static_cast<double>(step) * ticks;

  s.pxPerSample = graphWidth / s.minutesMax / SamplesPerMinute;
  s.pxPerUnit = graphHeight / static_cast<double>(s.depthMax);
  return s;
}
