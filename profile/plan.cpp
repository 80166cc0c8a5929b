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
bool BeyondDeepestLevel(const ProfileSample& s) {
  return s.decoLevel == 10 && s.stopTime == 99 && s.ascentTime == 99;
}

}  // namespace

TDiveStart RestedStart(int altitudeClass) {
  TDiveStart start;
  start.tissue.fill(AltitudeTable(altitudeClass).surfaceGasP);
  return start;
}

double ShapeMinutes(const TDiveShape& shape) {
  double p = 0, t = 0;
  for (const TDiveLeg& leg : shape.legs) {
    t += std::fabs(leg.pressure - p) / leg.rate + leg.holdMinutes;
    p = leg.pressure;
  }
  return t + shape.surfaceMinutes;
}

double ShapePressureAt(const TDiveShape& shape, double t) {
  double p = 0;
  for (const TDiveLeg& leg : shape.legs) {
    const double travel = std::fabs(leg.pressure - p) / leg.rate;
    if (t < travel) return leg.pressure > p ? p + t * leg.rate : p - t * leg.rate;
    t -= travel;
    p = leg.pressure;
    if (t < leg.holdMinutes) return p;
    t -= leg.holdMinutes;
  }
  return p;
}

int SampleAtOrBefore(double minutes) { return static_cast<int>(std::floor(minutes * SamplesPerMinute + Tiny)); }
int SampleAtOrAfter(double minutes) { return static_cast<int>(std::ceil(minutes * SamplesPerMinute - Tiny)); }

std::unique_ptr<TDive> BuildDive(const TDiveShape& d) {
  const bool nitrox = NitroxCapable(d.modelCode);
  std::vector<uint8_t> b;
  b.push_back(static_cast<uint8_t>(Clamped(d.waterTemp * 4, 255)));
  for (double tissue : d.start.tissue) {
    const int raw = Clamped(tissue * 4096, 0xFFFF);
    b.push_back(static_cast<uint8_t>(raw));
    b.push_back(static_cast<uint8_t>(raw >> 8));
  }
  const int bubbleValue = Clamped(d.start.bubbleValue * 256, 0xFFF);
  const int load = Clamped(d.start.load * 4096, 0xFFF);
  const int skin = Clamped(d.start.skinTemp * 64, 0xFFF);
  int temp = TempClassOf(d.start.skinTemp);
  b.push_back(static_cast<uint8_t>(bubbleValue));
  b.push_back(static_cast<uint8_t>(((bubbleValue >> 8) << 4) | (load >> 8)));
  b.push_back(static_cast<uint8_t>(load));
  b.push_back(static_cast<uint8_t>(skin));
  b.push_back(static_cast<uint8_t>(((skin >> 8) << 4) | temp));
  if (nitrox) {
    b.push_back(static_cast<uint8_t>(Clamped(d.start.cns * 2, 255)));
    b.push_back(static_cast<uint8_t>((std::clamp(d.ppO2Index, 0, 15) << 4) | std::clamp(d.mix, 0, 15)));
  }

  // Records 1..3G-1 come from the words; record 3G is the final surface point.
  const int bubble = BubbleClassOf(d.start.bubbleValue);
  const int groups = std::min(MaxShapeMinutes, static_cast<int>(std::ceil(ShapeMinutes(d))));
  for (int g = 0; g < groups; ++g) {
    const int r = 3 * g + 1;
    for (int k = 0; k < 3; ++k) PutWord(b, ShapePressureAt(d, (r + k) / 3.0));
    // The event byte sets the classes from the third reading of its group on; the temperature
    // class moves by at most one per group, as the computer logs it.
    const int wanted = TempClassOf(SkinAt(d.start.skinTemp, d.waterTemp, (r + 2) / 3.0));
    uint8_t event = static_cast<uint8_t>(bubble | (std::clamp(d.work, 0, 7) << 4));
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
  dive->AltitudeClass = static_cast<uint8_t>(std::clamp(d.altitudeClass, 1, 4));
  dive->ModelFlags = d.modelCode;
  if (nitrox && d.mix != 0) dive->DiveType |= DiveTypeNitrox;
  dive->WaterTemp = static_cast<int16_t>(std::lround(d.waterTemp * 100));
  dive->DiveTime = static_cast<int16_t>(std::floor(ShapeMinutes(d) - d.surfaceMinutes + Tiny));
  dive->Profile = std::make_unique<TProfileBlock>();
  dive->Profile->Bytes = std::move(b);
  return dive;
}

namespace {

// Builds the plan's legs and follows the computer up: each probe is the model over the dive so
// far with a direct ascent after it, up to the reading in question.
class TPlanner {
 public:
  explicit TPlanner(const TPlanRequest& request) : Q(request), Alt(std::clamp(request.computer.altitudeClass, 1, 4)) {}

  TPlan Make() {
    TPlan plan;
    plan.error = Bottom();
    if (plan.error == TPlanError::None) plan.error = Ascent();
    if (plan.error != TPlanError::None) return plan;
    TDiveShape shape = Shape(Legs);
    plan.dive = BuildDive(shape);
    plan.profile = std::make_unique<TProfileDive>();
    LoadProfileDive(*plan.dive, *plan.profile);
    RunDecoModel(*plan.profile, nullptr, Q.tables);
    plan.bottomSample = SampleAtOrAfter(Q.pressure / Q.descentRate);
    plan.leaveSample = SampleAtOrBefore(LeaveTime);
    plan.surfaceSample = std::min(SampleAtOrAfter(T), plan.profile->lastSample);
    for (int k = 0; k <= plan.profile->lastSample; ++k)
      if (BeyondDeepestLevel(plan.At(k))) {
        plan.error = TPlanError::BeyondModel;
        return plan;
      }
    const ProfileSample& bottom = plan.At(plan.bottomSample);
    plan.noStopAtBottom = bottom.decoLevel > 0 ? 0 : bottom.noStopTime;
    plan.stops = Stops;
    plan.ascentMinutes = T - LeaveTime;
    plan.runMinutes = T;
    for (const TDiveLeg& leg : Legs) plan.maxPressure = std::max(plan.maxPressure, leg.pressure);
    plan.dive->MaxDepth = static_cast<int16_t>(std::lround(plan.maxPressure * 1000));
    plan.dive->DiveTime = static_cast<int16_t>(std::ceil(T - Tiny));
    const TDiveShape& c = Q.computer;
    if (NitroxCapable(c.modelCode) && c.mix != 0) {
      plan.modPressure = (1.2 + 0.05 * c.ppO2Index) / (MixO2[c.mix] / 256.0) - AltitudeTable(Alt).surfaceP;
      plan.beyondMod = plan.maxPressure > plan.modPressure;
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
    TDiveShape s = Q.computer;
    s.legs = legs;
    s.surfaceMinutes = 1;
    return s;
  }

  // Whether the dive so far, a direct ascent and a minute at the surface fit into a profile.
  bool Fits(double extraMinutes = 0) const { return T + extraMinutes + P / AscentRate + 1 <= MaxShapeMinutes; }

  ProfileSample Probe(double minutes) const {
    std::vector<TDiveLeg> legs = Legs;
    legs.push_back({0, AscentRate, 0});
    auto dive = BuildDive(Shape(legs));
    const int k = SampleAtOrBefore(minutes);
    return Replay(*dive, k, Q.tables)->samples[k];
  }

  TPlanError Bottom() {
    auto depthOk = [](double p) { return p > 0 && p <= MaxPlanPressure; };
    if (!depthOk(Q.pressure)) return TPlanError::Depth;
    const double descent = Q.pressure / Q.descentRate;
    if (!(Q.minutes > 0) || Q.minutes < descent) return TPlanError::Time;
    Legs.push_back({Q.pressure, Q.descentRate, Q.minutes - descent});
    T = Q.minutes;
    P = Q.pressure;
    for (auto [pressure, minutes] : Q.levels) {
      if (!depthOk(pressure)) return TPlanError::Depth;
      const double rate = pressure > P ? Q.descentRate : AscentRate;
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
      const ProfileSample s = Probe(arrival);
      if (s.decoLevel > level && StopPressure(Alt, level) < P) {
        Legs.pop_back();
        level = s.decoLevel;
        continue;
      }
      T = arrival;
      P = stop;
      return s.decoLevel;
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
    ProfileSample arrival = Probe(T);
    if (BeyondDeepestLevel(arrival)) return TPlanError::BeyondModel;
    ProfileSample after;
    auto cleared = [&](int minutes) {
      Legs.back().holdMinutes = minutes;
      after = Probe(T + minutes);
      return after.decoLevel < level;
    };
    int m = std::max<int>(1, arrival.stopTime);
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
    for (auto stop : Q.stops)
      if (stop.first > 0 && stop.first < P) own.push_back(stop);
    std::sort(own.begin(), own.end(), [](auto a, auto b) { return a.first > b.first; });
    size_t next = 0;
    for (;;) {
      const ProfileSample s = Probe(T);
      if (BeyondDeepestLevel(s)) return TPlanError::BeyondModel;
      const int level = s.decoLevel;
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
    entry.pressure = TablePressure(row, imperial);
    const double descent = entry.pressure / request.descentRate;
    entry.bottomSample = SampleAtOrAfter(descent);
    // The prediction looks at the dive's last reading, so the dive stays at the bottom for the
    // time the table gives: from the longest time shown on, until the time no longer changes.
    int minutes = 99;
    for (int round = 0; round < 4; ++round) {
      TDiveShape shape = request.computer;
      shape.legs = {{entry.pressure, request.descentRate, static_cast<double>(minutes)}, {0, AscentRate, 0}};
      entry.dive = BuildDive(shape);
      const ProfileSample s = Replay(*entry.dive, entry.bottomSample, request.tables)->samples[entry.bottomSample];
      entry.noStopTime = s.decoLevel > 0 ? 0 : s.noStopTime;
      if (entry.noStopTime == minutes) break;
      minutes = entry.noStopTime;
    }
    table.push_back(std::move(entry));
  }
  return table;
}

bool ContinueAfter(const TDive& dive, int intervalMinutes, TPlanRequest& request) {
  auto logged = std::make_unique<TProfileDive>();
  if (!LoadProfileDive(dive, *logged)) return false;
  TModelState state = RunDecoModelTo(*logged, logged->lastSample, request.tables);
  const ProfileSample& last = logged->samples[logged->lastSample];
  const int bubble = BubbleClass(last);

  // The surface interval as readings at the surface, at rest, breathing air, in as many runs of
  // a sample array as it takes; each run starts from the state the one before ended with.
  auto surface = std::make_unique<TProfileDive>();
  for (int steps = std::max(intervalMinutes, 0) * SamplesPerMinute; steps > 0;) {
    const int n = std::min(steps, SampleArraySize);
    *surface = TProfileDive{};
    surface->headerWaterTemp = logged->headerWaterTemp;
    surface->waterTemp = logged->waterTemp;
    surface->altitudeClass = logged->altitudeClass;
    surface->fractionN2 = MixN2[0] / 256.0;
    surface->fractionO2 = MixO2[0] / 256.0;
    surface->startTissue = state.tissue;
    surface->startLoad = state.bubbleLoad;
    surface->startSkinTemp = state.skinTemp;
    surface->startCns = state.oxygenDose;
    const double start = state.skinTemp;
    for (int k = 0; k < n; ++k) {
      const int temp = TempClassOf(SkinAt(start, logged->headerWaterTemp, k / 3.0));
      surface->samples[k].classWord = static_cast<uint16_t>((bubble << 6) | temp);
    }
    surface->lastSample = n - 1;
    state = RunDecoModelTo(*surface, n - 1, request.tables);
    steps -= n;
  }

  const uint8_t modelCode = static_cast<uint8_t>(dive.ModelFlags & 0xFF);
  TDiveShape& c = request.computer;
  c.modelCode = modelCode;
  c.altitudeClass = logged->altitudeClass;
  c.start.tissue = state.tissue;
  c.start.bubbleValue = BubbleValueOfClass[bubble];
  c.start.load = state.bubbleLoad;
  c.start.skinTemp = state.skinTemp;
  c.start.cns = NitroxCapable(modelCode) ? state.oxygenDose : 0;
  return true;
}
