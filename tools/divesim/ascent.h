// The readings of a dive made up from its depth and time (a scenario's max_depth and minutes): a
// descent, a time at the bottom, and the ascent of a diver: 10 m/min, each stop the computer asks
// for held until it clears, and a safety stop of 3 minutes at 5 m.
#pragma once

#include <functional>
#include <vector>

// The computer's ascent rate: metres per 20-second reading.
constexpr double AscentPerReading = 10.0 / 3;
constexpr double SafetyStopDepth = 5;  // metres
constexpr int SafetyStopReadings = 9;  // 3 minutes

// The depth (metres) of the stop the computer demands after the last of these readings, 0 for
// none.
using TStopAfter = std::function<double(const std::vector<double>& readings)>;

// Readings every 20 s from the surface: the time at the bottom is what `minutes` leaves after the
// descent and an ascent with the safety stop alone, so that a dive without stops lasts `minutes`;
// the stops of `stopAfter` (when given) come on top. At most maxReadings.
std::vector<double> SquareDiveReadings(double depth, int minutes, size_t maxReadings,
                                       const TStopAfter& stopAfter = nullptr);
