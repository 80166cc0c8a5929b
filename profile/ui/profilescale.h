// The scales of the profile graph: depth and time axes chosen so that the dive fills the graph
// with at most 10 depth and 15 time intervals of round sizes.
#pragma once

#include <cstdint>
#include <string>

#include "profile/samples.h"

struct ProfileScale {
  bool imperial = false;
  int16_t depthMax = 0;  // feet or metres at the bottom of the graph
  uint8_t depthTicks = 0;
  int16_t depthStep = 0;
  double minutesMax = 0;  // at the right edge
  uint8_t timeTicks = 0;
  double pxPerSample = 0;
  double pxPerUnit = 0;  // per foot or metre
};

// The units of the window: bar of gauge pressure to feet (33.0) or metres (10.0).
double DepthFactor(bool imperial);
const char* UnitText(bool imperial);

// Fills the scale for a graph of the given Width and Height. On a nitrox dive whose maximum
// operating depth lies less than 0.5 bar below the deepest point, the deepest point becomes that
// depth (in dive.maxPressure), so that the MOD line falls inside the graph.
ProfileScale ComputeScales(TProfileDive& dive, bool imperial, int graphWidth, int graphHeight);
