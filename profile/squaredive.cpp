/*
 * Turns a square dive into legs, each a pressure in bar, a rate and the minutes held there, from
 * which BuildDive makes the dive record.
 */
#include "profile/squaredive.h"

#include <algorithm>
#include <cmath>

#include "profile/plan.h"

namespace {

TDiveShape ShapeOf(const TSquareDive& d) {
  static constexpr double BubbleValue[] = {0, 0.5, 1.0, 2.5, 4.5, 7.0, 10.0, 15.0};
  TDiveShape shape;
  const double bottom = d.depthMetres / 10;
  // At 1 bar per minute the bottom pressure is also the descent time: 18 m take 1.8 of 30 minutes,
  // leaving 28.2.
  shape.legs.push_back({bottom, 1, std::max(0.0, d.bottomMinutes - bottom)});
  for (const auto& [metres, minutes] : d.stops) shape.legs.push_back({metres / 10, 1, minutes});
  shape.legs.push_back({0, 1, 0});
  shape.surfaceMinutes = d.surfaceMinutes;
  shape.start = RestedStart(1);
  shape.start.bubbleValue = BubbleValue[std::clamp(d.bubble, 0, 7)];
  shape.start.skinTemp = 33;
  shape.waterTemp = d.waterTemp;
  shape.work = d.work;
  return shape;
}

}  // namespace

int BottomSample(const TSquareDive& shape) { return SampleAtOrAfter(shape.depthMetres / 10); }

std::unique_ptr<TDive> SquareDive(const TSquareDive& d) { return BuildDive(ShapeOf(d)); }
