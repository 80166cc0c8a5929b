// Dive plans on the dive computer's own decompression model. A plan is a dive made up in the
// computer's own sample form (a profile block of 20-second readings with the classes it logs),
// and everything the plan says comes from the model run over that dive: the no-stop time on
// arriving at the bottom, the obligation on leaving it, the stops the computer holds the diver at
// on the way up, the ascent and run time and the oxygen dose. After a logged dive the model first
// runs over that dive's own readings and the surface interval, and the plan starts from the state
// it reaches, written into the plan's profile header as the computer writes it into its next dive.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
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

// Minutes from leaving the surface to the end of the surface time.
double ShapeMinutes(const TDiveShape& shape);
// The gauge pressure of the shape at a time, minutes.
double ShapePressureAt(const TDiveShape& shape, double minutes);
// The dive record with its profile block (at most MaxShapeMinutes of it). The temperature classes
// follow the skin cooling from the start value towards the mean of body and water temperature.
std::unique_ptr<TDive> BuildDive(const TDiveShape& shape);
// The reading at or just before a time; the first reading at or after it.
int SampleAtOrBefore(double minutes);
int SampleAtOrAfter(double minutes);

enum class TPlanError {
  None,
  Depth,        // not deeper than the surface, or beyond the model's tables
  Time,         // not as long as the way to the depth
  TimeFormat,   // the dive with a direct ascent does not fit into a profile
  TooLong,      // the stops the model demands do not fit into a profile
  BeyondModel,  // the model asks for a stop deeper than its deepest level
};

// The deepest plannable gauge pressure: the end of the model's ascent table.
constexpr double MaxPlanPressure = 12.7;

struct TPlanRequest {
  double Pressure = 1.8;   // the bottom, bar gauge
  double Minutes = 30;     // bottom time, from leaving the surface to leaving the bottom
  // Further levels after the bottom: (bar gauge, minutes there including the way there).
  std::vector<std::pair<double, double>> Levels;
  // The diver's own stops on the way up: (bar gauge, minutes at least), besides the model's.
  std::vector<std::pair<double, double>> Stops;
  double DescentRate = 2;  // bar per minute
  TDiveShape Computer;     // water, work, altitude, mix, model code and start state; legs are made here
  std::string Tables;      // the table files' directory, "" = where the program finds them
};

struct TPlanStop {
  double Pressure;  // bar gauge
  int Minutes;
};

struct TPlan {
  TPlanError Error = TPlanError::None;
  std::unique_ptr<TDive> Dive;
  std::unique_ptr<TProfileDive> Profile;  // with the model's outputs of every reading
  int BottomSample = 0;   // the first reading at the bottom
  int LeaveSample = 0;    // the last reading before the ascent
  int SurfaceSample = 0;  // the first reading back at the surface
  int NoStopAtBottom = 0;
  std::vector<TPlanStop> Stops;  // held as the computer demands them
  double AscentMinutes = 0;      // from leaving the bottom to the surface
  double RunMinutes = 0;         // from leaving the surface to arriving there again
  double MaxPressure = 0;
  double ModPressure = 0;        // nitrox only: the mix's maximum operating depth, bar gauge
  bool BeyondMod = false;
  const TProfileSample& At(int sample) const { return Profile->Samples[sample]; }
};

// The plan of a dive: descent, bottom, further levels and the ascent at 1 bar per minute with the
// stops the model demands, each held until the computer clears it, and the diver's own stops.
TPlan MakePlan(const TPlanRequest& request);

// The no-stop table: the computer's planning depths 9, 12 .. 48 m (30, 40 .. 160 ft).
constexpr int NoStopTableDepths = 14;
double TablePressure(int row, bool imperial);
double TableDepth(int row, bool imperial);  // in metres or feet

struct TNoStopEntry {
  double Pressure = 0;
  int NoStopTime = 0;  // at the first reading at the bottom; 0 under an obligation
  int BottomSample = 0;
  std::unique_ptr<TDive> Dive;  // the dive the entry comes from: the descent, the no-stop time, the ascent
};

// For each depth, the no-stop time the model gives on arriving at the bottom of a dive that stays
// there for that time. The request gives everything but the depth and time.
std::vector<TNoStopEntry> NoStopTable(const TPlanRequest& request, bool imperial);

// The computer's state after a logged dive and a surface interval (minutes > 0): the model over
// the dive's own readings, then over readings at the surface. False when the dive has no profile.
// Sets the request's start state, model code and altitude class from the dive.
bool ContinueAfter(const TDive& dive, int intervalMinutes, TPlanRequest& request);
