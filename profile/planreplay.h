// The model over the dives a planner tries: dives made up in the computer's sample form that share
// their beginning and differ in how they go on. The readings are written straight into one sample
// array, and the model is kept at a reading of the dive made so far, so that each trial runs only
// the readings after it: a plan costs a few replays of its dive, not one replay per trial minute.
//
// Each trial's outputs are those of a replay of its own dive from the start. The model's
// predictions look at classes logged later (the temperature class of the dive's last reading and
// of the readings a stop simulation reaches), so the kept state serves a trial only while the
// two dives show it the same classes there; otherwise it is made again on the trial's dive.
#pragma once

#include <memory>
#include <vector>

#include "profile/decomodel.h"
#include "profile/diveshape.h"

class TPlanReplay {
 public:
  // Dives of the computer's shape (start state, water, work, altitude, mix; its legs are ignored).
  TPlanReplay(const TDiveShape& computer, const TDecoTables& tables);
  ~TPlanReplay();

  // Runs the model over the dive with these legs and a minute at the surface up to reading k (at
  // most its last reading) and returns that reading. The legs must give the readings of the dives
  // tried before up to the kept reading.
  const TProfileSample& RunTo(const std::vector<TDiveLeg>& legs, int k);
  // The readings the last RunTo ran, with the model's outputs: from FirstRun() to its k.
  int FirstRun() const { return From; }
  int LastRun() const { return To; }
  const TProfileSample& At(int k) const { return Dive->Samples[k]; }
  // Whether some reading the last RunTo ran shows a mandatory stop.
  bool StopShown() const;
  // Keeps the model after the last RunTo: the next trials go on from its k. Their dives must hold
  // the same readings up to there.
  void Keep();

 private:
  TShapeReadings Readings;
  const TDecoTables& Tables;
  std::unique_ptr<TProfileDive> Dive;
  std::unique_ptr<TModelRun> Kept, Trial;
  int KeptLast = 0;  // the last reading of the dive the kept state was made on
  int From = 0, To = -1;
};
