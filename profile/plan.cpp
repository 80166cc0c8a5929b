#include "profile/plan.h"

#include <algorithm>
#include <cmath>

#include "profile/decomodel.h"
#include "profile/planreplay.h"

namespace {

constexpr double Tiny = 1e-9;
// Stops closer than half the profile's depth step (1/64 bar) are one stop: the profile records
// them at one depth, and feet name the model's stops so (10 ft for its 0.3 bar).
constexpr double SameStop = 0.5 / 64;

// A starting bubble value inside each class (its upper limit).
constexpr double BubbleValueOfClass[] = {0, 0.5, 1.0, 2.5, 4.5, 7.0, 10.0, 15.0};

// A planned dive: the request's computer with these legs and a minute at the surface.
TDiveShape PlanShape(const TPlanRequest& q, std::vector<TDiveLeg> legs) {
  TDiveShape shape = q.Computer;
  shape.Legs = std::move(legs);
  shape.SurfaceMinutes = 1;
  return shape;
}

TNoStopEntry SearchNoStop(const TPlanRequest& q, double pressure, const TDecoTables& tables) {
  TNoStopEntry entry;
  entry.Pressure = pressure;
  TPlanReplay replay(PlanShape(q, {}), tables);
  const double descent = pressure / q.DescentRate;
  // A way down longer than the computer shows leaves no bottom time to try (and its minutes no
  // whole number to count from).
  if (!(descent <= MaxShownMinutes)) return entry;
  auto legs = [&](int minutes) {
    return std::vector<TDiveLeg>{{pressure, q.DescentRate, minutes - descent}, {0, PlanAscentRate, 0}};
  };
  for (int t = std::max(1, static_cast<int>(std::ceil(descent - Tiny))); t <= MaxShownMinutes; ++t) {
    // Down and at the bottom until leaving it: the readings every longer time shares. A stop
    // shown there is shown by every longer dive too.
    replay.RunTo(legs(t), SampleAtOrBefore(t));
    if (replay.StopShown()) break;
    replay.Keep();
    // The direct ascent and the minute at the surface of this time only.
    replay.RunTo(legs(t), MaxSampleIndex);
    if (replay.StopShown()) break;
    entry.Minutes = t;
  }
  entry.OrMore = entry.Minutes >= MaxShownMinutes;
  if (entry.Minutes > 0) entry.Dive = BuildDive(PlanShape(q, legs(entry.Minutes)));
  return entry;
}

// Builds the plan's legs and follows the computer up: each probe is the model over the dive so
// far with a direct ascent after it, up to the reading in question. The model is kept at the
// dive made so far, so a probe runs only the readings after it.
class TPlanner {
 public:
  TPlanner(const TPlanRequest& request, const TDecoTables& tables)
      : Q(request),
        Tables(tables),
        Alt(std::clamp(request.Computer.AltitudeClass, 1, 4)),
        Replay(PlanShape(request, {}), tables) {}

  TPlan Make() {
    TPlan plan;
    plan.Error = Bottom();
    if (plan.Error == TPlanError::None) plan.Error = CheckOwnStops(plan.OwnStop);
    if (plan.Error == TPlanError::None) plan.Error = Ascent();
    if (plan.Error != TPlanError::None) return plan;
    plan.Dive = BuildDive(PlanShape(Q, Legs));
    plan.Profile = std::make_unique<TProfileDive>();
    LoadProfileDive(*plan.Dive, *plan.Profile);
    RunDecoModel(*plan.Profile, nullptr, Tables);
    plan.BottomSample = SampleAtOrAfter(Q.Pressure / Q.DescentRate);
    plan.LeaveSample = SampleAtOrBefore(LeaveTime);
    plan.SurfaceSample = std::min(SampleAtOrAfter(T), plan.Profile->LastSample);
    for (int k = 0; k <= plan.Profile->LastSample; ++k)
      if (DecoPastRange(plan.At(k))) {
        plan.Error = TPlanError::BeyondModel;
        return plan;
      }
    plan.NoStop = SearchNoStop(Q, Q.Pressure, Tables);
    plan.NoStop.Dive.reset();
    plan.Stops = Stops;
    plan.AscentMinutes = T - LeaveTime;
    plan.RunMinutes = T;
    for (const TDiveLeg& leg : Legs) plan.MaxPressure = std::max(plan.MaxPressure, leg.Pressure);
    plan.Dive->MaxDepth = static_cast<int16_t>(std::lround(plan.MaxPressure * 1000));
    plan.Dive->DiveTime = static_cast<int16_t>(std::ceil(T - Tiny));
    const TDiveShape& c = Q.Computer;
    if (NitroxCapable(c.ModelCode) && c.Mix != 0) {
      plan.ModPressure = (1.2 + 0.05 * c.PpO2Index) / (MixO2[c.Mix] / 256.0) - AltitudeTable(Alt).SurfaceP;
      plan.BeyondMod = plan.MaxPressure > plan.ModPressure;
    }
    return plan;
  }

 private:
  const TPlanRequest& Q;
  const TDecoTables& Tables;
  const int Alt;
  TPlanReplay Replay;
  std::vector<TDiveLeg> Legs;
  std::vector<TPlanStop> Stops;
  double T = 0;  // minutes from leaving the surface
  double P = 0;  // the pressure reached
  double LeaveTime = 0;

  // Whether the dive so far, a direct ascent and a minute at the surface fit into a profile.
  bool Fits(double extraMinutes = 0) const { return T + extraMinutes + P / PlanAscentRate + 1 <= MaxShapeMinutes; }

  // The computer's display at a time of the dive so far followed by a direct ascent.
  TProfileSample Probe(double minutes) {
    std::vector<TDiveLeg> legs = Legs;
    legs.push_back({0, PlanAscentRate, 0});
    return Replay.RunTo(legs, SampleAtOrBefore(minutes));
  }

  TPlanError Bottom() {
    auto depthOk = [](double p) { return p > 0 && p <= MaxPlanPressure; };
    if (!depthOk(Q.Pressure)) return TPlanError::Depth;
    const double descent = Q.Pressure / Q.DescentRate;
    if (!(Q.Minutes > 0) || Q.Minutes < descent) return TPlanError::Time;
    Legs.push_back({Q.Pressure, Q.DescentRate, Q.Minutes - descent});
    T = Q.Minutes;
    P = Q.Pressure;
    for (auto [pressure, minutes] : Q.Levels) {
      if (!depthOk(pressure)) return TPlanError::Depth;
      const double rate = pressure > P ? Q.DescentRate : PlanAscentRate;
      const double travel = std::fabs(pressure - P) / rate;
      if (!(minutes > 0) || minutes < travel) return TPlanError::Time;
      Legs.push_back({pressure, rate, minutes - travel});
      T += minutes;
      P = pressure;
    }
    LeaveTime = T;
    return Fits() ? TPlanError::None : TPlanError::TimeFormat;
  }

  // The diver's own stops lie on the way up: below the surface, above the depth the ascent
  // starts from, and they have a time.
  TPlanError CheckOwnStops(size_t& bad) const {
    for (bad = 0; bad < Q.Stops.size(); ++bad) {
      const auto [pressure, minutes] = Q.Stops[bad];
      if (!(pressure > 0 && pressure < P) || !(minutes > 0)) return TPlanError::OwnStop;
    }
    bad = 0;
    return TPlanError::None;
  }

  // Up to the stop of a level; a deeper obligation met on the way stops the diver there instead.
  int GoToStop(int level) {
    for (;;) {
      const double stop = std::min(StopPressure(Alt, level), P);
      Legs.push_back({stop, PlanAscentRate, 0});
      const double arrival = T + (P - stop) / PlanAscentRate;
      const TProfileSample s = Probe(arrival);
      if (s.DecoLevel > level && StopPressure(Alt, level) < P) {
        Legs.pop_back();
        level = s.DecoLevel;
        continue;
      }
      Replay.Keep();
      T = arrival;
      P = stop;
      return s.DecoLevel;
    }
  }

  // A stop of the diver's own: the way up to it and at least its minutes there.
  TPlanError HoldOwnStop(double pressure, int minutes) {
    Legs.push_back({pressure, PlanAscentRate, static_cast<double>(minutes)});
    T += (P - pressure) / PlanAscentRate;
    P = pressure;
    if (!Fits(minutes)) return TPlanError::TooLong;
    T += minutes;
    Stops.push_back({P, minutes});
    return TPlanError::None;
  }

  // At the stop of a level until the computer clears it, minute by minute, and at least the
  // given minutes.
  TPlanError HoldModelStop(int level, int atLeast) {
    if (DecoPastRange(Probe(T))) return TPlanError::BeyondModel;
    int m = 0;
    for (;;) {
      if (!Fits(++m)) return TPlanError::TooLong;
      Legs.back().HoldMinutes = m;
      const TProfileSample after = Probe(T + m);
      Replay.Keep();
      if (after.DecoLevel < level) break;
    }
    m = std::max(m, atLeast);
    if (!Fits(m)) return TPlanError::TooLong;
    Legs.back().HoldMinutes = m;
    T += m;
    Stops.push_back({P, m});
    return TPlanError::None;
  }

  TPlanError Ascent() {
    // The diver's own stops, deepest first.
    std::vector<std::pair<double, double>> own = Q.Stops;
    std::sort(own.begin(), own.end(), [](auto a, auto b) { return a.first > b.first; });
    size_t next = 0;
    for (;;) {
      const TProfileSample s = Probe(T);
      Replay.Keep();
      if (DecoPastRange(s)) return TPlanError::BeyondModel;
      const int level = s.DecoLevel;
      const double modelStop = level > 0 ? std::min(StopPressure(Alt, level), P) : 0;
      const bool haveOwn = next < own.size();
      if (level == 0 && !haveOwn) break;
      const double ownStop = haveOwn ? own[next].first : 0;
      const int ownMinutes = haveOwn ? static_cast<int>(std::ceil(own[next].second - Tiny)) : 0;
      TPlanError error;
      if (haveOwn && ownStop > modelStop + SameStop) {
        error = HoldOwnStop(ownStop, ownMinutes);
        ++next;
      } else {
        const int arrivalLevel = GoToStop(level);
        if (arrivalLevel < level) continue;  // cleared on the way up
        const bool together = haveOwn && std::fabs(ownStop - P) < SameStop;
        error = HoldModelStop(arrivalLevel, together ? ownMinutes : 0);
        if (together) ++next;
      }
      if (error != TPlanError::None) return error;
    }
    Legs.push_back({0, PlanAscentRate, 0});
    T += P / PlanAscentRate;
    P = 0;
    return TPlanError::None;
  }
};

}  // namespace

bool TPlan::StopShown() const {
  for (int k = 0; k <= Profile->LastSample; ++k)
    if (At(k).DecoLevel > 0) return true;
  return false;
}

TPlan MakePlan(const TPlanRequest& request) { return TPlanner(request, ReadDecoTables(request.Tables)).Make(); }

TNoStopEntry NoStopBottomTime(const TPlanRequest& request, double pressure) {
  return SearchNoStop(request, pressure, ReadDecoTables(request.Tables));
}

double TableDepth(int row, bool imperial) { return imperial ? 30 + 10 * row : 9 + 3 * row; }
double TablePressure(int row, bool imperial) { return TableDepth(row, imperial) / (imperial ? 33.0 : 10.0); }

std::vector<TNoStopEntry> NoStopTable(const TPlanRequest& request, bool imperial) {
  const TDecoTables tables = ReadDecoTables(request.Tables);
  std::vector<TNoStopEntry> table;
  for (int row = 0; row < NoStopTableDepths; ++row)
    table.push_back(SearchNoStop(request, TablePressure(row, imperial), tables));
  return table;
}

int MixIndex(int percent) {
  for (int k = 0; k < 16; ++k)
    if (OxygenPercent(k) == percent) return k;
  return -1;
}

int OxygenPercent(int mix) { return mix == 0 ? 21 : 20 + 2 * mix; }

TSettingError PrepareRequest(const TPlanSetting& setting, TPlanRequest& q) {
  TDiveShape& c = q.Computer;
  c.ModelCode = DefaultPlanModelCode;
  if (setting.After) {
    if (setting.IntervalMinutes <= 0 || setting.IntervalMinutes > MaxIntervalMinutes) return TSettingError::Interval;
    if (!ContinueAfter(*setting.After, setting.IntervalMinutes, q)) return TSettingError::NoProfile;
  }
  if (setting.AltitudeClass > 0) c.AltitudeClass = std::clamp(setting.AltitudeClass, 1, 4);
  if (!setting.After) c.Start = RestedStart(c.AltitudeClass);
  if (!(setting.WaterTemp >= 0 && setting.WaterTemp <= 40)) return TSettingError::Water;
  c.WaterTemp = setting.WaterTemp;
  c.Work = std::clamp(setting.Work, 0, 7);
  c.Mix = MixIndex(setting.OxygenPercent);
  if (c.Mix < 0) return TSettingError::Oxygen;
  if (c.Mix > 0 && !NitroxCapable(c.ModelCode)) return TSettingError::NoNitrox;
  return TSettingError::None;
}

bool ContinueAfter(const TDive& dive, int intervalMinutes, TPlanRequest& request) {
  auto logged = std::make_unique<TProfileDive>();
  if (!LoadProfileDive(dive, *logged)) return false;
  const TDecoTables tables = ReadDecoTables(request.Tables);
  TModelState state = RunDecoModelTo(*logged, logged->LastSample, tables);
  const TProfileSample& last = logged->Samples[logged->LastSample];
  const int bubble = BubbleClass(last);

  // The surface interval as readings at the surface, at rest, breathing air, in as many runs of
  // a sample array as it takes; each run starts from the state the one before ended with.
  auto surface = std::make_unique<TProfileDive>();
  for (int steps = std::max(intervalMinutes, 0) * SamplesPerMinute; steps > 0;) {
    const int n = std::min(steps, SampleArraySize);
    *surface = TProfileDive{};
    surface->HeaderWaterTemp = logged->HeaderWaterTemp;
    surface->WaterTemp = logged->WaterTemp;
    surface->AltitudeClass = logged->AltitudeClass;
    surface->FractionN2 = MixN2[0] / 256.0;
    surface->FractionO2 = MixO2[0] / 256.0;
    surface->StartTissue = state.Tissue;
    surface->StartLoad = state.BubbleLoad;
    surface->StartSkinTemp = state.SkinTemp;
    surface->StartCns = state.OxygenDose;
    const double start = state.SkinTemp;
    for (int k = 0; k < n; ++k) {
      const int temp = TempClassOf(SkinTempAt(start, logged->HeaderWaterTemp, k / 3.0));
      surface->Samples[k].ClassWord = static_cast<uint16_t>((bubble << 6) | temp);
    }
    surface->LastSample = n - 1;
    state = RunDecoModelTo(*surface, n - 1, tables);
    steps -= n;
  }

  const uint8_t modelCode = static_cast<uint8_t>(dive.ModelFlags & 0xFF);
  TDiveShape& c = request.Computer;
  c.ModelCode = modelCode;
  c.AltitudeClass = logged->AltitudeClass;
  c.Start.Tissue = state.Tissue;
  c.Start.BubbleValue = BubbleValueOfClass[bubble];
  c.Start.Load = state.BubbleLoad;
  c.Start.SkinTemp = state.SkinTemp;
  c.Start.Cns = NitroxCapable(modelCode) ? state.OxygenDose : 0;
  if (NitroxCapable(modelCode)) c.PpO2Index = static_cast<int>(std::lround((logged->PpO2Limit - 1.2) / 0.05));
  return true;
}
