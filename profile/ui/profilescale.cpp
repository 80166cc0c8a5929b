/*
 * Chooses the axes of the profile graph: the smallest round step that keeps the tick count within
 * its limit, and from it the pixels per sample and per depth unit.
 */
#include "profile/ui/profilescale.h"

#include <array>
#include <cmath>

double DepthFactor(bool imperial) { return imperial ? 33.0 : 10.0; }
const char* UnitText(bool imperial) { return imperial ? "ft" : "m"; }

TProfileScale ComputeScales(TProfileDive& dive, bool imperial, int graphWidth, int graphHeight) {
  // Stretches the depth range to take in a ModPressure less than 0.5 deeper. This changes the
  // caller's dive, not a copy.
  if (dive.NitroxActive && dive.MaxPressure < dive.ModPressure && dive.ModPressure - dive.MaxPressure < 0.5)
    dive.MaxPressure = dive.ModPressure;

  TProfileScale s;
  s.Imperial = imperial;
  static constexpr std::array<int, 5> FeetSteps = {5, 10, 20, 30, 50};
  static constexpr std::array<int, 5> MetreSteps = {1, 2, 5, 10, 20};
  const auto& depthSteps = imperial ? FeetSteps : MetreSteps;
  double maxDepth = dive.MaxPressure * DepthFactor(imperial);
  long d = static_cast<long>(std::trunc(maxDepth)) + 1;
  long ticks = 0;
  int step = 0;
  // For 18 m, d is 19: step 1 needs 20 ticks, step 2 needs 10, so the axis ends at 20. If no step
  // fits, the largest stays, with more ticks.
  for (int candidate : depthSteps) {
    step = candidate;
    ticks = d / step + 1;
    if (ticks <= 10) break;
  }
  s.DepthTicks = static_cast<uint8_t>(ticks);
  s.DepthStep = static_cast<int16_t>(step);
  s.DepthMax = static_cast<int16_t>(step * ticks);

  static constexpr std::array<int, 6> MinuteSteps = {1, 2, 5, 10, 15, 20};
  long t = dive.LastSample / SamplesPerMinute + 1;
  for (int candidate : MinuteSteps) {
    step = candidate;
    ticks = t / step + 1;
    if (ticks <= 15) break;
  }
  s.TimeTicks = static_cast<uint8_t>(ticks);
  s.MinutesMax = static_cast<double>(step) * ticks;

  s.PxPerSample = graphWidth / s.MinutesMax / SamplesPerMinute;
  s.PxPerUnit = graphHeight / static_cast<double>(s.DepthMax);
  return s;
}
