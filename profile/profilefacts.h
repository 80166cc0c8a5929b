// What a dive's profile shows, found in its readings so that it can be told in words: the
// descent, the phases spent at a depth (on the bottom, and the stops on the way up), the
// greatest depth and when, the ascents faster than a diver should rise, the marks, and, after
// the model's replay, what the computer asked for (its stops, the time in deco) with the highest
// saturation and the oxygen dose. Depths are gauge pressures in bar, times are reading indices
// (20 seconds each).
//
// The curve is first drawn as straight pieces, each reading within PieceTolerance of its
// piece; a piece slower than LevelRate is spent at a depth, and so is a wiggle (a piece that
// changes less than LevelChange and is undone by the one beside it); the others go down or up.
// Pieces of one kind in a row are one phase, and the runs at the start and the end that stay
// within LevelChange of the surface belong to the way down and up. A phase at a depth
// of a minute or more is a stop when it comes after the greatest depth no deeper than StopDepth
// and half the greatest depth, else a bottom phase.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "profile/samples.h"

constexpr double PieceTolerance = 0.1;   // bar: 1 m
constexpr double LevelChange = 0.2;      // bar: 2 m
constexpr double LevelRate = 0.1;        // bar a minute: 1 m a minute
constexpr double StopDepth = 0.9;        // bar: 9 m
constexpr double SurfaceDepth = 0.1;     // bar: shallower is at the surface
constexpr double AscentRateLimit = 1.0;  // bar a minute: 10 m (33 ft) a minute
// A reading is to 1/64 bar, so a steady ascent at the limit shows steps of one more now and then:
// a reading is too fast when it rose more than that beyond the limit.
constexpr double DepthResolution = 1.0 / 64;
constexpr int ReadingsOfAMinute = SamplesPerMinute;

struct TDepthPhase {
  int First = 0, Last = 0;             // readings
  double Shallowest = 0, Deepest = 0;  // bar
};

// A stretch of readings each of which was reached faster than AscentRateLimit from the one before
// (by more than the readings' resolution).
struct TFastAscent {
  int First = 0, Last = 0;  // the reading it started from, the last one reached too fast
  double From = 0, To = 0;  // bar
  double FastestRate = 0;   // bar a minute
};

struct TMarkRun {
  uint16_t Mark = 0;  // MarkDown, MarkUp, MarkRbt or MarkBreathing
  int First = 0, Last = 0;
};

// Readings from First on at which the computer asked for a stop; End is the first reading
// without one, or the last reading when the dive ended with a stop owed.
struct TDecoRun {
  int First = 0, End = 0;
  int DeepestLevel = 0, DeepestAt = 0;
};

struct TComputerFacts {
  std::vector<TDecoRun> Deco;
  int DecoReadings = 0;  // the time owed, as the sum of the runs' End - First
  int LevelAtEnd = 0;    // the stop still asked for at the last reading
  // While no stop was owed: the shortest no-stop time below 99 minutes, and where (-1: none).
  int ShortestNoStop = 99, ShortestNoStopAt = -1;
  int HighestSaturation = 0, HighestCompartment = 1, HighestSaturationAt = 0;
  int Cns = 0;  // percent, at the end
};

struct TProfileFacts {
  int LastSample = 0;
  double Greatest = 0;  // bar
  int GreatestAt = 0;
  // From leaving the surface to the end of the first way down (Deepest: the depth reached); it
  // starts within LevelChange of the surface.
  std::optional<TDepthPhase> Descent;
  std::vector<TDepthPhase> Bottom, Stops;
  // Between the dive's readings, stretches back at the surface.
  std::vector<TDepthPhase> Surfacings;
  // From the deepest reading after the last bottom phase to the first one back at the surface
  // (Deepest: where it began).
  std::optional<TDepthPhase> Ascent;
  std::vector<TFastAscent> FastAscents;
  std::vector<TMarkRun> Marks;  // by mark in the order of the window's strips, then by time
  std::optional<TComputerFacts> Computer;  // when the model's outputs are there
};

TProfileFacts FindProfileFacts(const TProfileDive& profile, bool modelRun);
