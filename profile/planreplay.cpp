#include "profile/planreplay.h"

#include <algorithm>

TPlanReplay::TPlanReplay(const TDiveShape& computer, const TDecoTables& tables)
    : Readings(computer), Tables(tables), Dive(std::make_unique<TProfileDive>()) {
  Readings.Start(*Dive);
  Kept = std::make_unique<TModelRun>(*Dive, Tables);
}

TPlanReplay::~TPlanReplay() = default;

const TProfileSample& TPlanReplay::RunTo(const std::vector<TDiveLeg>& legs, int k) {
  const int last = Readings.LastReading(legs);
  k = std::clamp(k, 0, last);
  const int next = Kept->NextStep();
  if (next > k + 1) {
    // Not a continuation of the kept dive: from the start.
    Readings.Write(legs, 1, *Dive);
    Kept = std::make_unique<TModelRun>(*Dive, Tables);
  } else if (next > 0 && !Readings.SameClassesToTheEnd(KeptLast, last)) {
    // The kept state saw other classes later in its dive: made again up to the same reading.
    Readings.Write(legs, 1, *Dive);
    Kept = std::make_unique<TModelRun>(*Dive, Tables);
    Kept->RunTo(next - 1);
  } else {
    Readings.Write(legs, next, *Dive);
  }
  KeptLast = last;
  Trial = std::make_unique<TModelRun>(*Kept);
  From = Trial->NextStep();
  To = k;
  Trial->RunTo(k);
  return Dive->Samples[k];
}

bool TPlanReplay::StopShown() const {
  for (int r = From; r <= To; ++r)
    if (Dive->Samples[r].DecoLevel > 0) return true;
  return false;
}

void TPlanReplay::Keep() {
  if (Trial) Kept = std::move(Trial);
}
