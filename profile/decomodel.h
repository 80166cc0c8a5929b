// The replay of the dive computer's decompression model over the samples of a dive: eight
// compartments with rates and limits adapted to the logged bubble, work and temperature classes,
// the no-stop time, the deepest stop with its time, the ascent time and the oxygen dose, computed
// every 20-second step with the computer's fixed-point cuts.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "profile/samples.h"
#include "profile/tablefile.h"

// Half-times of compartments 1..8, minutes.
constexpr std::array<double, 8> HalfTimes = {5, 10, 20, 40, 80, 160, 320, 640};
constexpr double Ln2 = 0.6931471806;

// With t cut to half minutes; i is the compartment index 0..7.
double SaturationFactor(double t, int i);
double GrowthFactor(double t, int i);

// Skin temperature classes: 0 is warm (30.7 and above), 7 cold (below 21).
int TempClassOf(double temp);
// The upper edge of a class; classes above 7 are taken as 7.
double TempOfClass(int c);

// Stop levels 0..11 by AltitudeClass (1 or 2..4): gauge pressures in bar.
double StopPressure(int altitudeClass, int level);
double LevelThreshold(int altitudeClass, int level);
// The stop depth shown for a deco level 0..10, in feet or metres.
int StopDepthShown(int altitudeClass, bool imperial, int level);
// The state in which the model knows no stop to show: the deepest stop it needs lies past its
// deepest level, or that stop does not clear within the longest time shown. The computer then
// shows level 10 with stop and ascent times of 99 minutes; no diver could make that stop.
bool DecoPastRange(const TProfileSample& sample);

// Called with the percentage done before every step.
using TModelProgress = std::function<void(int percent)>;

// Runs the model over samples 0..LastSample and fills their model outputs. The table files are
// read from tableDirectory ("" = the current directory); a missing or short one is a run-time error.
void RunDecoModel(TProfileDive& dive, const TModelProgress& progress, const std::string& tableDirectory = "");
// The same on tables read before (ReadDecoTables), for many runs.
void RunDecoModel(TProfileDive& dive, const TModelProgress& progress, const TDecoTables& tables);

// What the computer carries from one reading to the next and into its next dive's header.
struct TModelState {
  std::array<double, 8> Tissue{};  // bar
  double BubbleLoad = 0;
  double SkinTemp = 0;    // degrees Celsius
  double OxygenDose = 0;  // percent
};

// Runs the model over samples 0..lastStep only (at most LastSample) and returns its state after
// that step. A step's outputs depend on the steps before it and on classes logged later, so they
// equal those of a run over the whole dive.
TModelState RunDecoModelTo(TProfileDive& dive, int lastStep, const std::string& tableDirectory = "");
TModelState RunDecoModelTo(TProfileDive& dive, int lastStep, const TDecoTables& tables);

class TDecoModel;

// The replay a step at a time, for a planner that tries several continuations of one dive: a copy
// holds the model's whole state and goes on from the step where the original stood. It runs over
// the sample array it was made on, and its predictions read the classes of later samples and of
// the last one, so the outputs of a step are those of a whole run only over the same samples.
class TModelRun {
 public:
  TModelRun(TProfileDive& dive, const TDecoTables& tables);
  TModelRun(const TModelRun& other);
  TModelRun& operator=(const TModelRun& other);
  ~TModelRun();

  // Runs the steps after the last one run, up to lastStep (at most LastSample).
  void RunTo(int lastStep);
  // The first step not yet run.
  int NextStep() const;
  TModelState State() const;

 private:
  std::unique_ptr<TDecoModel> Model;
};
