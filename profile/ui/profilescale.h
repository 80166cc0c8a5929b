// The scales of the profile graph: depth and time axes chosen so that the dive fills the graph
// with at most 10 depth and 15 time intervals of round sizes.
#pragma once

#include <cstdint>
#include <string>

#include "profile/samples.h"

struct TProfileScale {
  bool Imperial = false;
  int16_t DepthMax = 0;  // feet or metres at the bottom of the graph
  uint8_t DepthTicks = 0;
  int16_t DepthStep = 0;
  double MinutesMax = 0;  // at the right edge
  uint8_t TimeTicks = 0;
  double PxPerSample = 0;
  double PxPerUnit = 0;  // per foot or metre
};

// The units of the window: bar of gauge pressure to feet (33.0) or metres (10.0).
double DepthFactor(bool imperial);
const char* UnitText(bool imperial);

// Fills the scale for a graph of the given Width and Height. On a nitrox dive whose maximum
// operating depth lies less than 0.5 bar below the deepest point, the deepest point becomes that
// depth (in dive.MaxPressure), so that the MOD line falls inside the graph.
TProfileScale ComputeScales(TProfileDive& dive, bool imperial, int graphWidth, int graphHeight);
