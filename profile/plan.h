// Dive plans on the dive computer's own decompression model. A plan is a dive made up in the
// computer's own sample form (a profile block of 20-second readings with the classes it logs),
// and everything the plan says comes from the model run over that dive: the obligation on leaving
// the bottom, the stops the computer holds the diver at on the way up, the ascent and run time and
// the oxygen dose. A no-stop bottom time is found the same way: the longest bottom time for which
// the planned dive, replayed, shows no stop at any reading. After a logged dive the model first
// runs over that dive's own readings and the surface interval, and the plan starts from the state
// it reaches, written into the plan's profile header as the computer writes it into its next dive.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "logbook/dive.h"
#include "profile/diveshape.h"
#include "profile/samples.h"

// The computer a plan runs on when it follows no logged dive: nitrox-capable, so that it keeps an
// oxygen dose.
constexpr uint8_t DefaultPlanModelCode = 0xF2;
// The ascent of every plan: 10 m/min.
constexpr double PlanAscentRate = 1.0;  // bar per minute
// The longest time the computer shows; a no-stop bottom time of this or more is marked so.
constexpr int MaxShownMinutes = 99;
// The longest surface interval the computer logs: two digits of hours.
constexpr int MaxIntervalMinutes = 99 * 60 + 59;

enum class TPlanError {
  None,
  Depth,        // not deeper than the surface, or beyond the model's tables
  Time,         // not as long as the way to the depth
  TimeFormat,   // the dive with a direct ascent does not fit into a profile
  TooLong,      // the stops the model demands do not fit into a profile
  BeyondModel,  // the model asks for a stop deeper than its deepest level
  OwnStop,      // a stop of the diver's own not between the surface and the ascent's start, or without time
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

// What the user of a planner chooses besides the dive itself; qd's dialog and qdlog plan make
// their requests from it, so the two give the same numbers.
struct TPlanSetting {
  double WaterTemp = 20;   // degrees Celsius
  int Work = 1;            // work class under water
  int OxygenPercent = 21;  // 21 air, 22 to 50 nitrox in steps of 2
  int AltitudeClass = 0;   // 1..4; 0: sea level, or after a dive that dive's own
  const TDive* After = nullptr;  // the logged dive the plan follows, if any
  int IntervalMinutes = 0;       // and the surface interval after it
};

enum class TSettingError { None, Water, Oxygen, Interval, NoProfile, NoNitrox };

// Sets the request's computer (model code, start state, water, work, altitude, mix) from the
// setting; depth and times are the caller's. After a dive the computer is that dive's.
TSettingError PrepareRequest(const TPlanSetting& setting, TPlanRequest& request);

// The mix index of an oxygen percentage (21, or 22 to 50 in steps of 2), or -1; and back.
int MixIndex(int oxygenPercent);
int OxygenPercent(int mix);

// The longest bottom time at a depth for which the planned dive shows no stop.
struct TNoStopEntry {
  double Pressure = 0;  // bar gauge
  int Minutes = 0;      // whole minutes from leaving the surface; 0: none without a stop
  bool OrMore = false;  // no stop even at MaxShownMinutes
  std::unique_ptr<TDive> Dive;  // the dive of that time: descent, bottom, direct ascent (none for 0)
};

// Searched on the plan builder: for bottom times from the way down on, minute by minute, the
// dive with a descent at the request's rate and a direct ascent is replayed, until some reading
// shows a stop. The request gives everything but the depth and time.
TNoStopEntry NoStopBottomTime(const TPlanRequest& request, double pressure);

struct TPlanStop {
  double Pressure;  // bar gauge
  int Minutes;
};

struct TPlan {
  TPlanError Error = TPlanError::None;
  size_t OwnStop = 0;  // with TPlanError::OwnStop: the index of the stop in the request
  std::unique_ptr<TDive> Dive;
  std::unique_ptr<TProfileDive> Profile;  // with the model's outputs of every reading
  int BottomSample = 0;   // the first reading at the bottom
  int LeaveSample = 0;    // the last reading before the ascent
  int SurfaceSample = 0;  // the first reading back at the surface
  TNoStopEntry NoStop;    // of the bottom depth (its dive left out)
  std::vector<TPlanStop> Stops;  // held as the computer demands them
  double AscentMinutes = 0;      // from leaving the bottom to the surface
  double RunMinutes = 0;         // from leaving the surface to arriving there again
  double MaxPressure = 0;
  double ModPressure = 0;        // nitrox only: the mix's maximum operating depth, bar gauge
  bool BeyondMod = false;
  const TProfileSample& At(int sample) const { return Profile->Samples[sample]; }
  // Whether the computer shows a stop at some reading of the planned dive.
  bool StopShown() const;
};

// The plan of a dive: descent, bottom, further levels and the ascent at 1 bar per minute with the
// stops the model demands, each held until the computer clears it, and the diver's own stops.
TPlan MakePlan(const TPlanRequest& request);

// The no-stop table: the computer's planning depths 9, 12 .. 48 m (30, 40 .. 160 ft).
constexpr int NoStopTableDepths = 14;
double TablePressure(int row, bool imperial);
double TableDepth(int row, bool imperial);  // in metres or feet

std::vector<TNoStopEntry> NoStopTable(const TPlanRequest& request, bool imperial);

// The computer's state after a logged dive and a surface interval (minutes > 0): the model over
// the dive's own readings, then over readings at the surface. False when the dive has no profile.
// Sets the request's start state, model code, altitude class and oxygen limit from the dive.
bool ContinueAfter(const TDive& dive, int intervalMinutes, TPlanRequest& request);
