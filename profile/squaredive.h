// Synthetic dives for trying the tables: a descent and an ascent at 10 m/min around a bottom
// phase, on air at sea level, with profile blocks as the computer writes them.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "logbook/dive.h"

struct TSquareDive {
  double depthMetres = 18;
  double bottomMinutes = 30;  // from the start of the descent to the start of the ascent
  double waterTemp = 26;      // degrees Celsius
  int work = 1;
  int bubble = 0;
  double surfaceMinutes = 5;  // at the surface after the ascent
  // Stops on the way up: (depth in metres, minutes).
  std::vector<std::pair<double, double>> stops;
};

// The dive record with its profile block; the temperature classes follow the skin temperature
// cooling towards the mean of body and water temperature.
std::unique_ptr<TDive> SquareDive(const TSquareDive& shape);
// The sample index at which the bottom depth is first reached.
int BottomSample(const TSquareDive& shape);
