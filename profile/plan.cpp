#include "profile/plan.h"

#include <algorithm>
#include <cmath>

#include "profile/decomodel.h"

namespace {

constexpr double AscentRate = 1.0;     // bar per minute: 10 m/min
constexpr double SkinCooling = 0.04800923;  // per minute, the model's own
constexpr double Tiny = 1e-9;

// A starting bubble value inside each class (its upper limit).
constexpr double BubbleValueOfClass[] = {0, 0.5, 1.0, 2.5, 4.5, 7.0, 10.0, 15.0};

int Clamped(double v, int high) { return static_cast<int>(std::clamp<long>(std::lround(v), 0, high)); }

double SkinAt(double start, double waterTemp, double minutes) {
  const double target = (36 + waterTemp) / 2;
  return target + (start - target) * std::exp(-SkinCooling * minutes);
}

void PutWord(std::vector<uint8_t>& b, double bar) {
  const uint16_t w = static_cast<uint16_t>(Clamped(bar * 64, 1023) << 6);
  b.push_back(static_cast<uint8_t>(w >> 8));
  b.push_back(static_cast<uint8_t>(w));
}

bool NitroxCapable(uint8_t modelCode) { return (modelCode >> 4) == 0x0F; }

// The model over a whole dive, its outputs in a fresh sample array.
std::unique_ptr<TProfileDive> Replay(const TDive& dive, int lastStep, const std::string& tables) {
  auto profile = std::make_unique<TProfileDive>();
  LoadProfileDive(dive, *profile);
  RunDecoModelTo(*profile, lastStep, tables);
  return profile;
}

// What the model shows when the diver would need a stop deeper than its deepest level.
bool BeyondDeepestLevel(const TProfileSample& s) {
  return s.DecoLevel == 10 && s.StopTime == 99 && s.AscentTime == 99;
}

}  // namespace

TDiveStart RestedStart(int altitudeClass) {
  TDiveStart start;
  start.Tissue.fill(AltitudeTable(altitudeClass).SurfaceGasP);
  return start;
}

double ShapeMinutes(const TDiveShape& shape) {
  double p = 0, t = 0;
  for (const TDiveLeg& leg : shape.Legs) {
    t += std::fabs(leg.Pressure - p) / leg.Rate + leg.HoldMinutes;
    p = leg.Pressure;
  }
  return t + shape.SurfaceMinutes;
}

double ShapePressureAt(const TDiveShape& shape, double t) {
  double p = 0;
  for (const TDiveLeg& leg : shape.Legs) {
    const double travel = std::fabs(leg.Pressure - p) / leg.Rate;
    if (t < travel) return leg.Pressure > p ? p + t * leg.Rate : p - t * leg.Rate;
    t -= travel;
    p = leg.Pressure;
    if (t < leg.HoldMinutes) return p;
    t -= leg.HoldMinutes;
  }
  return p;
}

int SampleAtOrBefore(double minutes) { return static_cast<int>(std::floor(minutes * SamplesPerMinute + Tiny)); }
int SampleAtOrAfter(double minutes) { return static_cast<int>(std::ceil(minutes * SamplesPerMinute - Tiny)); }

std::unique_ptr<TDive> BuildDive(const TDiveShape& d) {
  const bool nitrox = NitroxCapable(d.ModelCode);
  std::vector<uint8_t> b;
  b.push_back(static_cast<uint8_t>(Clamped(d.WaterTemp * 4, 255)));
  for (double tissue : d.Start.Tissue) {
    const int raw = Clamped(tissue * 4096, 0xFFFF);
    b.push_back(static_cast<uint8_t>(raw));
    b.push_back(static_cast<uint8_t>(raw >> 8));
  }
  const int bubbleValue = Clamped(d.Start.BubbleValue * 256, 0xFFF);
  const int load = Clamped(d.Start.Load * 4096, 0xFFF);
  const int skin = Clamped(d.Start.SkinTemp * 64, 0xFFF);
  int temp = TempClassOf(d.Start.SkinTemp);
  b.push_back(static_cast<uint8_t>(bubbleValue));
  b.push_back(static_cast<uint8_t>(((bubbleValue >> 8) << 4) | (load >> 8)));
  b.push_back(static_cast<uint8_t>(load));
  b.push_back(static_cast<uint8_t>(skin));
  b.push_back(static_cast<uint8_t>(((skin >> 8) << 4) | temp));
  if (nitrox) {
    b.push_back(static_cast<uint8_t>(Clamped(d.Start.Cns * 2, 255)));
    b.push_back(static_cast<uint8_t>((std::clamp(d.PpO2Index, 0, 15) << 4) | std::clamp(d.Mix, 0, 15)));
  }

  // Records 1..3G-1 come from the words; record 3G is the final surface point.
  const int bubble = BubbleClassOf(d.Start.BubbleValue);
  const int groups = std::min(MaxShapeMinutes, static_cast<int>(std::ceil(ShapeMinutes(d))));
  for (int g = 0; g < groups; ++g) {
    const int r = 3 * g + 1;
    for (int k = 0; k < 3; ++k) PutWord(b, ShapePressureAt(d, (r + k) / 3.0));
    // The event byte sets the classes from the third reading of its group on; the temperature
    // class moves by at most one per group, as the computer logs it.
    const int wanted = TempClassOf(SkinAt(d.Start.SkinTemp, d.WaterTemp, (r + 2) / 3.0));
    uint8_t event = static_cast<uint8_t>(bubble | (std::clamp(d.Work, 0, 7) << 4));
    if (wanted > temp) {
      event |= 0x08;
      ++temp;
    } else if (wanted < temp) {
      event |= 0x80;
      --temp;
    }
    b.push_back(event);
  }
  auto dive = std::make_unique<TDive>();
  dive->AltitudeClass = static_cast<uint8_t>(std::clamp(d.AltitudeClass, 1, 4));
  dive->ModelFlags = d.ModelCode;
  if (nitrox && d.Mix != 0) dive->DiveType |= DiveTypeNitrox;
  dive->WaterTemp = static_cast<int16_t>(std::lround(d.WaterTemp * 100));
  dive->DiveTime = static_cast<int16_t>(std::floor(ShapeMinutes(d) - d.SurfaceMinutes + Tiny));
  dive->Profile = std::make_unique<TProfileBlock>();
  dive->Profile->Bytes = std::move(b);
  return dive;
}

namespace {

// Builds the plan's legs and follows the computer up: each probe is the model over the dive so
// far with a direct ascent after it, up to the reading in question.
class TPlanner {
 public:
  explicit TPlanner(const TPlanRequest& request) : Q(request), Alt(std::clamp(request.Computer.AltitudeClass, 1, 4)) {}

  TPlan Make() {
    TPlan plan;
    plan.Error = Bottom();
    if (plan.Error == TPlanError::None) plan.Error = Ascent();
    if (plan.Error != TPlanError::None) return plan;
    TDiveShape shape = Shape(Legs);
    plan.Dive = BuildDive(shape);
    plan.Profile = std::make_unique<TProfileDive>();
    LoadProfileDive(*plan.Dive, *plan.Profile);
    RunDecoModel(*plan.Profile, nullptr, Q.Tables);
    plan.BottomSample = SampleAtOrAfter(Q.Pressure / Q.DescentRate);
    plan.LeaveSample = SampleAtOrBefore(LeaveTime);
    plan.SurfaceSample = std::min(SampleAtOrAfter(T), plan.Profile->LastSample);
    for (int k = 0; k <= plan.Profile->LastSample; ++k)
      if (BeyondDeepestLevel(plan.At(k))) {
        plan.Error = TPlanError::BeyondModel;
        return plan;
      }
    const TProfileSample& bottom = plan.At(plan.BottomSample);
    plan.NoStopAtBottom = bottom.DecoLevel > 0 ? 0 : bottom.NoStopTime;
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
  const int Alt;
  std::vector<TDiveLeg> Legs;
  std::vector<TPlanStop> Stops;
  double T = 0;  // minutes from leaving the surface
  double P = 0;  // the pressure reached
  double LeaveTime = 0;

  TDiveShape Shape(const std::vector<TDiveLeg>& legs) const {
    TDiveShape s = Q.Computer;
    s.Legs = legs;
    s.SurfaceMinutes = 1;
    return s;
  }

  // Whether the dive so far, a direct ascent and a minute at the surface fit into a profile.
  bool Fits(double extraMinutes = 0) const { return T + extraMinutes + P / AscentRate + 1 <= MaxShapeMinutes; }

  TProfileSample Probe(double minutes) const {
    std::vector<TDiveLeg> legs = Legs;
    legs.push_back({0, AscentRate, 0});
    auto dive = BuildDive(Shape(legs));
    const int k = SampleAtOrBefore(minutes);
    return Replay(*dive, k, Q.Tables)->Samples[k];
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
      const double rate = pressure > P ? Q.DescentRate : AscentRate;
      const double travel = std::fabs(pressure - P) / rate;
      if (!(minutes > 0) || minutes < travel) return TPlanError::Time;
      Legs.push_back({pressure, rate, minutes - travel});
      T += minutes;
      P = pressure;
    }
    LeaveTime = T;
    return Fits() ? TPlanError::None : TPlanError::TimeFormat;
  }

  // Up to the stop of a level; a deeper obligation met on the way stops the diver there instead.
  int GoToStop(int level) {
    for (;;) {
      const double stop = std::min(StopPressure(Alt, level), P);
      Legs.push_back({stop, AscentRate, 0});
      const double arrival = T + (P - stop) / AscentRate;
      const TProfileSample s = Probe(arrival);
      if (s.DecoLevel > level && StopPressure(Alt, level) < P) {
        Legs.pop_back();
        level = s.DecoLevel;
        continue;
      }
      T = arrival;
      P = stop;
      return s.DecoLevel;
    }
  }

  // A stop of the diver's own: the way up to it and at least its minutes there.
  TPlanError HoldOwnStop(double pressure, int minutes) {
    Legs.push_back({pressure, AscentRate, static_cast<double>(minutes)});
    T += (P - pressure) / AscentRate;
    P = pressure;
    if (!Fits(minutes)) return TPlanError::TooLong;
    T += minutes;
    Stops.push_back({P, minutes});
    return TPlanError::None;
  }

  // At the stop of a level until the computer clears it, and at least the given minutes.
  TPlanError HoldModelStop(int level, int atLeast) {
    // The computer's own stop time on arrival is the first guess; then minute by minute to
    // the first minute after which it shows the level cleared.
    TProfileSample arrival = Probe(T);
    if (BeyondDeepestLevel(arrival)) return TPlanError::BeyondModel;
    TProfileSample after;
    auto cleared = [&](int minutes) {
      Legs.back().HoldMinutes = minutes;
      after = Probe(T + minutes);
      return after.DecoLevel < level;
    };
    int m = std::max<int>(1, arrival.StopTime);
    if (!Fits(m)) m = 1;
    if (cleared(m)) {
      while (m > 1 && cleared(m - 1)) --m;
    } else {
      do {
        if (!Fits(++m)) return TPlanError::TooLong;
      } while (!cleared(m));
    }
    m = std::max(m, atLeast);
    if (!Fits(m)) return TPlanError::TooLong;
    cleared(m);
    T += m;
    Stops.push_back({P, m});
    return TPlanError::None;
  }

  TPlanError Ascent() {
    // The diver's own stops above the last level, deepest first.
    std::vector<std::pair<double, double>> own;
    for (auto stop : Q.Stops)
      if (stop.first > 0 && stop.first < P) own.push_back(stop);
    std::sort(own.begin(), own.end(), [](auto a, auto b) { return a.first > b.first; });
    size_t next = 0;
    for (;;) {
      const TProfileSample s = Probe(T);
      if (BeyondDeepestLevel(s)) return TPlanError::BeyondModel;
      const int level = s.DecoLevel;
      const double modelStop = level > 0 ? std::min(StopPressure(Alt, level), P) : 0;
      const bool haveOwn = next < own.size();
      if (level == 0 && !haveOwn) break;
      const double ownStop = haveOwn ? own[next].first : 0;
      const int ownMinutes = haveOwn ? static_cast<int>(std::ceil(own[next].second - Tiny)) : 0;
      TPlanError error;
      if (haveOwn && ownStop > modelStop + Tiny) {
        error = HoldOwnStop(ownStop, ownMinutes);
        ++next;
      } else {
        const int arrivalLevel = GoToStop(level);
        if (arrivalLevel < level) continue;  // cleared on the way up
        const bool together = haveOwn && std::fabs(ownStop - P) < Tiny;
        error = HoldModelStop(arrivalLevel, together ? ownMinutes : 0);
        if (together) ++next;
      }
      if (error != TPlanError::None) return error;
    }
    Legs.push_back({0, AscentRate, 0});
    T += P / AscentRate;
    P = 0;
    return TPlanError::None;
  }
};

}  // namespace

TPlan MakePlan(const TPlanRequest& request) { return TPlanner(request).Make(); }

double TableDepth(int row, bool imperial) { return imperial ? 30 + 10 * row : 9 + 3 * row; }
double TablePressure(int row, bool imperial) { return TableDepth(row, imperial) / (imperial ? 33.0 : 10.0); }

std::vector<TNoStopEntry> NoStopTable(const TPlanRequest& request, bool imperial) {
  std::vector<TNoStopEntry> table;
  for (int row = 0; row < NoStopTableDepths; ++row) {
    TNoStopEntry entry;
    entry.Pressure = TablePressure(row, imperial);
    const double descent = entry.Pressure / request.DescentRate;
    entry.BottomSample = SampleAtOrAfter(descent);
    // The prediction looks at the dive's last reading, so the dive stays at the bottom for the
    // time the table gives: from the longest time shown on, until the time no longer changes.
    int minutes = 99;
    for (int round = 0; round < 4; ++round) {
      TDiveShape shape = request.Computer;
      shape.Legs = {{entry.Pressure, request.DescentRate, static_cast<double>(minutes)}, {0, AscentRate, 0}};
      entry.Dive = BuildDive(shape);
      const TProfileSample s = Replay(*entry.Dive, entry.BottomSample, request.Tables)->Samples[entry.BottomSample];
      entry.NoStopTime = s.DecoLevel > 0 ? 0 : s.NoStopTime;
      if (entry.NoStopTime == minutes) break;
      minutes = entry.NoStopTime;
    }
    table.push_back(std::move(entry));
  }
  return table;
}

bool ContinueAfter(const TDive& dive, int intervalMinutes, TPlanRequest& request) {
  auto logged = std::make_unique<TProfileDive>();
  if (!LoadProfileDive(dive, *logged)) return false;
  TModelState state = RunDecoModelTo(*logged, logged->LastSample, request.Tables);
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
      const int temp = TempClassOf(SkinAt(start, logged->HeaderWaterTemp, k / 3.0));
      surface->Samples[k].ClassWord = static_cast<uint16_t>((bubble << 6) | temp);
    }
    surface->LastSample = n - 1;
    state = RunDecoModelTo(*surface, n - 1, request.Tables);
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
  return true;
}
