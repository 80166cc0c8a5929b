/*
 * Replays a recorded dive sample by sample through a decompression model and writes its results
 * into the samples. Each step works out the pressures, then the bubble load and skin temperature
 * once a minute, then the eight compartments, and last the stops or no-stop time and the oxygen
 * dose. Forecasts run on a second set of values, the pred members, copied from the real ones at
 * the start of each try. Intermediate values are cut to binary grids at fixed places, so
 * reordering or merging the arithmetic changes the results. The functions at the end run the whole
 * dive or part of it, and TModelRun keeps a model that can be continued or copied.
 */
#include "profile/decomodel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "profile/fixedpoint.h"
#include "profile/tablefile.h"

namespace {

constexpr int Levels = 12;  // stop levels 0..11
// Gauge pressures in bar, indexed by level. Each threshold further down lies below the stop
// pressure of its level, for instance 0.55 against 0.6 at level 2 of the sea table.
constexpr std::array<double, Levels> StopPressureSea = {0, 0.3, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1, 2.4, 2.7, 3.0, 3.3};
constexpr std::array<double, Levels> StopPressureHigh = {0, 0.2, 0.4, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1, 2.4, 2.7, 3.3};
constexpr std::array<double, Levels> ThresholdSea = {0,    0.27, 0.55, 0.85, 1.15, 1.45,
                                                     1.75, 2.05, 2.35, 2.65, 2.95, 3.25};
constexpr std::array<double, Levels> ThresholdHigh = {0,    0.18, 0.37, 0.55, 0.85, 1.15,
                                                      1.45, 1.75, 2.05, 2.35, 2.65, 2.95};
// The shown depths end at level 10, since the model reports level 11 as level 10 with all times at
// their maximum.
constexpr std::array<int, 11> StopFeetSea = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99};
constexpr std::array<int, 11> StopMetresSea = {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30};
constexpr std::array<int, 11> StopFeetHigh = {0, 7, 13, 20, 30, 40, 50, 60, 70, 80, 90};
constexpr std::array<int, 11> StopMetresHigh = {0, 2, 4, 6, 9, 12, 15, 18, 21, 24, 27};

constexpr std::array<double, 8> WorkAdditionO2 = {0, 0, 0.039, 0.078, 0.109, 0.14, 0.172, 0.199};

constexpr double WaterVapour = 0.063;
// Exactly 203/256, so it lies on the 8-bit grid used for the inspired pressure.
constexpr double AirN2 = 0.79296875;
constexpr double ShallowDepth = 0.65;  // bar gauge: no-stop time 99 above, the warm skin target
constexpr int RestWork = 1;
constexpr int MaxMinutes = 99;  // the largest value shown for every time, also the bound of a stop
constexpr int AscentEntries = 128;
constexpr int OxygenEntries = 117;

// The low 8 bits of a rounded value. Values that no 64-bit integer holds (from unusable table
// values) give 0 instead of an undefined conversion.
uint8_t LowByteOfRounded(double x) {
  // Only the low byte survives: 300 is stored as 44. The negated comparison also catches NaN.
  double r = std::round(x);
  if (!(std::fabs(r) < 9.0e18)) return 0;
  return static_cast<uint8_t>(static_cast<int64_t>(r) & 0xFF);
}

int RoundedMinutes(double minutes) {
  double r = std::round(minutes);
  // Written as a negated comparison so that NaN gives the maximum too. 98.6 rounds to 99, and
  // negative values become 0.
  if (!(r < MaxMinutes)) return MaxMinutes;
  return r > 0 ? static_cast<int>(r) : 0;
}

}  // namespace

// The cut values of one depth that the bubble load and the arterial pressure take. A prediction
// holds its depth for many minutes, so it computes them once per depth.
struct TDepthTerms {
  double inverseAmbient = 0, depthFactor = 0, arterialDivisor = 0;
};

namespace {

// The same sum 1 + depth is cut down for the growth of the load and taken up for the arterial
// divisor; the two are not interchangeable.
TDepthTerms DepthTerms(double ambient, double depth) {
  return {TruncBits(1 / UpBits(ambient, 4), 8), TruncBits(1 + depth, 4), UpBits(1 + depth, 4)};
}

}  // namespace

// The model's whole state; a copy goes on from the step where the original stood.
class TDecoModel {
 public:
  TDecoModel(TProfileDive& dive, const TDecoTables& tables) : D(dive), Tables(tables) {}

  // The steps after the last one run, up to lastStep; the first run starts the model.
  void Run(const TModelProgress& progress, int lastStep) {
    // Starting is left to the first run, and happens even if lastStep leaves no step to do.
    if (!Started) Start();
    Started = true;
    // S is a member and stays one past the last step done, so a later call goes on from there and
    // a smaller lastStep does nothing.
    for (; S <= lastStep; ++S) {
      // Percent of the dive: step 60 of 240 reports 25. A dive with the single sample 0 reports
      // 100 instead of dividing by zero.
      if (progress) progress(D.LastSample > 0 ? S * 100 / D.LastSample : 100);
      Step();
    }
  }

  TModelState State() const { return {tissue, bubbleLoad, skinTemp, oxygenDose}; }
  int NextStep() const { return S; }
  TProfileDive& Dive() const { return D; }

 private:
  TProfileDive& D;
  const TDecoTables& Tables;
  // These initialisers read Tables, so Tables must stay declared above them. A copied model refers
  // to the same tables and the same dive.
  const std::vector<double>& Weights = Tables.Weights;
  const std::vector<double>& Ascent = Tables.Ascent;
  const std::vector<double>& OxygenTox = Tables.OxygenTox;
  const double* StopP = nullptr;
  const double* Threshold = nullptr;

  // The loaded parameter records, compartment i at 3i (rate, limitA, limitB).
  const double* Real = nullptr;
  const double* Pred = nullptr;
  // SIZE_MAX matches no record, so the first load is sure to compute the limits.
  size_t PredIndex = SIZE_MAX;

  double depthP = 0, ambientP = 0, inspiredP = 0, weightedP = 0, arterialP = 0, bubbleLoad = 0, skinTemp = 0;
  std::array<double, 8> tissue{};
  double predDepthP = 0, predAmbientP = 0, predInspiredP = 0, predWeightedP = 0, predArterialP = 0;
  double predBubbleLoad = 0, predSkinTemp = 0;
  TDepthTerms predTerms;  // of predDepthP and predAmbientP
  std::array<double, 8> predTissue{};
  double surfaceP = 0, surfaceGasP = 0, skinTargetShallow = 0, skinTargetDeep = 0;
  double loadDecay = 0;  // the factor by which the bubble load falls in a minute
  // currentLevel carries the level found by one step into the next, where it decides on the work
  // class and where the search for a stop begins.
  uint8_t currentLevel = 0, predBubbleClass = 0, predTempClass = 0;
  uint8_t recentTempClass1 = 0, recentTempClass2 = 0, lastWorkClass = 0;
  double ascentMinutes = 0, ascentGasP = 0;
  std::array<double, 8> noStopLimit{};
  // limitP[i][j] is the pressure at which compartment i blocks an ascent to level j.
  std::array<std::array<double, 11>, 8> limitP{};
  std::array<double, 3> restRate{}, predRestRate{};
  double oxygenDose = 0;
  int S = 0;  // the step, also the index of its sample
  bool Started = false;

  TProfileSample& Sample(int k) { return D.Samples[k]; }
  double Rate(const double* p, int i) const { return p[3 * i]; }
  double LimitA(const double* p, int i) const { return p[3 * i + 1]; }
  double LimitB(const double* p, int i) const { return p[3 * i + 2]; }
  double Weight(int i, int work) const { return Weights[8 * i + work]; }

  // Gauge pressures beyond the ascent table take its last entry.
  int AscentEntry(double p) const { return std::clamp(static_cast<int>(std::trunc(10 * p)), 0, AscentEntries - 1); }
  // The table holds pairs for every 0.1 bar, the duration first and the gas load second: 1.27 bar
  // takes entry 12, the values 24 and 25.
  double AscentDuration(double p) const { return Ascent[2 * AscentEntry(p)]; }
  double AscentLoad(double p) const { return Ascent[2 * AscentEntry(p) + 1]; }

  void LoadRealParams(int bubble, int temp, int work) {
    // The three classes are digits of base 8: bubble 1, temperature 2 and work 3 give record 64 +
    // 16 + 3 = 83.
    Real = &Tables.Real[(bubble * 64 + temp * 8 + work) * RealTableLayout.ValuesPerRecord()];
  }
  void LoadPredParams(int bubble, int temp) {
    size_t index = bubble * 8 + temp;
    Pred = &Tables.Pred[index * PredTableLayout.ValuesPerRecord()];
    // The limits follow the record; computing them again for the same record would give the same.
    if (index != PredIndex) ComputeLimits();
    PredIndex = index;
  }

  void ComputeLimits() {
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j <= 10; ++j) limitP[i][j] = LimitA(Pred, i) + (surfaceP + Threshold[j]) / LimitB(Pred, i);
  }

  // Divides by the ascent time d, so callers must make sure that it is above zero. The load from
  // the table is scaled from air to the nitrogen share of the dive.
  double MeanAscentGas(double d, double g) const {
    return (surfaceP - WaterVapour) * D.FractionN2 + g * (D.FractionN2 / AirN2) / d;
  }
  double InspiredAt(double ambient) const { return UpBits((ambient - WaterVapour) * D.FractionN2, 8); }

  void Start() {
    const TProfileSample& first = Sample(0);
    // The surface pressure and the level thresholds first: the limits of every PredParams record
    // loaded are computed from them.
    const TAltitudeEntry& altitude = AltitudeTable(D.AltitudeClass);
    surfaceP = altitude.SurfaceP;
    const bool sea = D.AltitudeClass == 1;
    StopP = sea ? StopPressureSea.data() : StopPressureHigh.data();
    Threshold = sea ? ThresholdSea.data() : ThresholdHigh.data();
    LoadRealParams(BubbleClass(first), TempClass(first), WorkClass(first));
    LoadPredParams(BubbleClass(first), TempClass(first));
    skinTemp = D.StartSkinTemp;
    // Each skin target lies halfway between 36 degrees and the water. WaterTemp is in hundredths:
    // 1200 gives (12 + 36) / 2 = 24.
    skinTargetShallow = (36 + D.HeaderWaterTemp) / 2;
    skinTargetDeep = (D.WaterTemp / 100.0 + 36) / 2;
    bubbleLoad = D.StartLoad;
    tissue = D.StartTissue;
    surfaceP = ambientP = altitude.SurfaceP;
    surfaceGasP = inspiredP = altitude.SurfaceGasP;
    arterialP = weightedP = altitude.SurfaceGasP + 0.03125;
    currentLevel = 0;
    Sample(0).NoStopTime = MaxMinutes;

    // The class 0 records are loaded only to copy the rates of their first three compartments.
    // Real and Pred each point to one record at a time, so those of the first sample are loaded
    // again afterwards.
    predBubbleClass = predTempClass = 0;
    LoadRealParams(0, 0, RestWork);
    for (int i = 0; i < 3; ++i) restRate[i] = Rate(Real, i);
    LoadPredParams(0, 0);
    for (int i = 0; i < 3; ++i) predRestRate[i] = Rate(Pred, i);
    LoadRealParams(BubbleClass(first), TempClass(first), WorkClass(first));
    LoadPredParams(BubbleClass(first), TempClass(first));
    oxygenDose = D.StartCns;
    // The half-time is 29.266 minutes at altitude class 1 and changes with the surface gas
    // pressure. For class 1 the rounded factor is 250/256.
    const double loadHalfTime = altitude.SurfaceGasP / AltitudeTable(1).SurfaceGasP * 29.266;
    loadDecay = RoundBits(std::exp(-Ln2 / loadHalfTime), 8);
  }

  void Step() {
    TProfileSample& cur = Sample(S);
    // The mean of two neighbouring samples less 0.055: 1.0 and 1.2 bar give 1.045. The first
    // sample has no predecessor and is averaged with zero.
    depthP = S == 0 ? SamplePressure(cur) / 2 : (SamplePressure(Sample(S - 1)) + SamplePressure(cur)) / 2 - 0.055;
    if (depthP < 0) depthP = 0;
    ambientP = surfaceP + depthP;
    inspiredP = InspiredAt(ambientP);

    // At or above the decompression zone the diver counts as resting.
    int w = (currentLevel >= 11 || Threshold[currentLevel + 1] <= depthP) ? WorkClass(cur) : RestWork;
    // The records change only with one of their classes. The work class compared is the effective
    // w, not the logged one, because entering or leaving the zone changes the record as well.
    if (S == 0 || BubbleClass(cur) != BubbleClass(Sample(S - 1)) || TempClass(cur) != TempClass(Sample(S - 1)) ||
        w != lastWorkClass) {
      LoadRealParams(BubbleClass(cur), TempClass(cur), w);
      LoadPredParams(BubbleClass(cur), TempClass(cur));
    }
    if (S % SamplesPerMinute == 0) {
      UpdateBubbleLoad();
      UpdateSkinTemp();
    }
    // Between full minutes this uses the bubble load and weighted pressure of the last minute. It
    // must come before ComputeDecompression, whose forecasts start from the new compartment
    // pressures.
    UpdateTissues();
    ComputeDecompression();
    UpdateOxygenDose();
    lastWorkClass = static_cast<uint8_t>(w);
  }

  // The weighted compartment pressure and the bubble load of one minute.
  static double WeightedMean(const std::array<double, 8>& t, const TDecoModel& m, int work) {
    double sum = 0;
    for (int i = 0; i < 8; ++i) sum += TruncBits(t[i], 4) * m.Weight(i, work);
    return RoundBits(sum, 4);
  }
  double NextBubbleLoad(double load, double weighted, const TDepthTerms& d) const {
    double ratio = TruncBits(d.inverseAmbient * weighted, 8);
    // The load grows only while the weighted pressure exceeds the ambient one. With a ratio of 1.5
    // and a depth factor of 2 it gains 2 * 0.5 * 0.02734375 = 0.02734375. The cap of 0.3125 is
    // applied before the decay, which follows in either case.
    if (ratio > 1.0)
      load = std::min(load + TruncBits(d.depthFactor * TruncBits((ratio - 1) * 0.02734375, 12), 12), 0.3125);
    load = TruncBits(loadDecay * load, 12);
    return load <= 0 ? 0 : load;
  }
  void UpdateBubbleLoad() {
    // The weights follow the logged work class, even where Step chose the resting rates.
    weightedP = WeightedMean(tissue, *this, WorkClass(Sample(S)));
    bubbleLoad = NextBubbleLoad(bubbleLoad, weightedP, DepthTerms(ambientP, depthP));
  }
  void UpdatePredictedBubbleLoad() {
    predWeightedP = WeightedMean(predTissue, *this, RestWork);
    predBubbleLoad = NextBubbleLoad(predBubbleLoad, predWeightedP, predTerms);
  }

  double SkinTempAfterMinute(double temp, double depth) const {
    double target = depth < ShallowDepth ? skinTargetShallow : skinTargetDeep;
    // Each minute closes about 4.7 percent of the gap to the target: 30 degrees with a target of
    // 24 falls to about 29.7.
    return TruncBits(temp + (target - temp) * (1 - std::exp(-0.04800923)), 6);
  }
  void UpdateSkinTemp() {
    skinTemp = SkinTempAfterMinute(skinTemp, depthP);
    if (S == 0) return;
    // The logged class wins: the skin temperature stays within it, or moves to the edge it crossed.
    int c = TempClass(Sample(S)), p = TempClass(Sample(S - 1));
    // A higher class is colder. Cooling from class 1 to 2 sets 28.0, the upper edge of class 2;
    // warming from 3 to 2 sets 26.0, its lower edge.
    if (c > p) {
      skinTemp = TempOfClass(c);
    } else if (c < p) {
      skinTemp = TempOfClass(p);
    } else {
      if (skinTemp < TempOfClass(c + 1)) skinTemp = TempOfClass(c + 1);
      if (skinTemp > TempOfClass(c)) skinTemp = TempOfClass(c);
    }
  }
  void UpdatePredictedSkinTemp() {
    predSkinTemp = SkinTempAfterMinute(predSkinTemp, predDepthP);
    // The class at the end of the dive bounds the forecast: once the skin falls below the upper
    // edge of that class, it is put on the lower edge.
    int c = TempClass(Sample(D.LastSample));
    if (TempOfClass(c) > predSkinTemp) predSkinTemp = TempOfClass(c + 1);
    predTempClass = static_cast<uint8_t>(TempClassOf(predSkinTemp));
  }

  double ArterialOf(double load, const TDepthTerms& d, double weighted, double inspired) const {
    // f is the share of weighted compartment pressure mixed into the inspired gas. Without a
    // bubble load it is zero, and the inspired pressure alone counts.
    double f = TruncBits(TruncBits(load, 8) / d.arterialDivisor, 8);
    return RoundBits(TruncBits(f * weighted, 12) + TruncBits((1 - f) * inspired, 12), 8);
  }

  void UpdateTissues() {
    TProfileSample& cur = Sample(S);
    arterialP = ArterialOf(bubbleLoad, DepthTerms(ambientP, depthP), weightedP, inspiredP);
    // Two marked readings in a row: the computer held its compartments.
    const bool held = S > 0 && (cur.PressureWord & MarkDown) && (Sample(S - 1).PressureWord & MarkDown);
    std::array<double, 8> change{};
    if (!held) {
      for (int i = 0; i < 8; ++i) {
        // The first three compartments load at the resting rate whatever the work class; they
        // unload at the rate of the loaded record.
        double rate = (tissue[i] < arterialP && i < 3) ? restRate[i] : Rate(Real, i);
        change[i] = TruncBits(rate * TruncBits(arterialP - tissue[i], 16), 20);
        // Unloading stops at the surface level (tested before the change, so one step may pass it).
        if (change[i] < 0 && tissue[i] <= surfaceGasP + 0.03125) change[i] = 0;
      }
    }
    cur.LoadingMask = held ? Sample(S - 1).LoadingMask : 0;
    for (int i = 0; i < 8; ++i) {
      tissue[i] += change[i];
      if (!held && change[i] > 0) cur.LoadingMask |= static_cast<uint8_t>(1 << i);
      // Percent of the pressure tolerated at the present ambient pressure. It is computed for held
      // samples too, as the ambient pressure may have moved.
      cur.Saturation[i] = LowByteOfRounded(100 * tissue[i] / (LimitA(Real, i) + ambientP / LimitB(Real, i)));
    }
  }

  void UpdatePredictedTissues() {
    predArterialP = ArterialOf(predBubbleLoad, predTerms, predWeightedP, predInspiredP);
    // Near the surface the difference keeps 16 binary places instead of 8, so small differences
    // still move the compartments there.
    const int n = predDepthP < 0.05 ? 16 : 8;
    for (int i = 0; i < 8; ++i) {
      double rate = (predArterialP > predTissue[i] && i < 3) ? predRestRate[i] : Rate(Pred, i);
      predTissue[i] += TruncBits(rate * TruncBits(predArterialP - predTissue[i], n), 20);
    }
  }

  void StartPrediction() {
    const TProfileSample& cur = Sample(S);
    predTissue = tissue;
    predDepthP = depthP;
    predSkinTemp = skinTemp;
    predInspiredP = inspiredP;
    predArterialP = arterialP;
    predWeightedP = weightedP;
    predBubbleLoad = bubbleLoad;
    predAmbientP = ambientP;
    // The terms are computed from the two values just copied, so they must follow them; the same
    // holds wherever the forecast changes depth.
    predTerms = DepthTerms(predAmbientP, predDepthP);
    predBubbleClass = static_cast<uint8_t>(BubbleClass(cur));
    predTempClass = static_cast<uint8_t>(TempClass(cur));
    LoadPredParams(predBubbleClass, predTempClass);
  }

  // The sample the diver reaches after the given minutes, at most the last one.
  int SampleAfter(double minutes) const {
    // Compared as a double before the cast, so a time far past the end of the dive cannot overflow
    // the int.
    double k = S + std::round(minutes) * SamplesPerMinute;
    return k < D.LastSample ? static_cast<int>(k) : D.LastSample;
  }

  bool AnyAtLimit(int level) const {
    for (int i = 0; i < 8; ++i)
      if (predTissue[i] >= limitP[i][level]) return true;
    return false;
  }

  void ComputeDecompression() {
    TProfileSample& cur = Sample(S);
    // The first level tried is one deeper than that of the last step. From level 2 the search
    // tries 3, then 2, 1 and 0, so a step can deepen the stop by one level but lift it by several.
    int L = std::min(currentLevel + 2, Levels);
    for (;;) {
      StartPrediction();
      --L;
      ascentMinutes = AscentDuration(depthP) - AscentDuration(StopP[L]);
      // A diver already at or above the stop needs no ascent, and the compartments stay as copied.
      // The test also keeps zero out of MeanAscentGas.
      if (ascentMinutes > 0) {
        ascentGasP = MeanAscentGas(ascentMinutes, AscentLoad(depthP) - AscentLoad(StopP[L]));
        for (int i = 0; i < 8; ++i)
          predTissue[i] = tissue[i] + (ascentGasP - tissue[i]) * SaturationFactor(ascentMinutes, i);
      } else {
        ascentMinutes = 0;
        ascentGasP = inspiredP;
      }
      // Level L is the stop if some compartment would be at its limit one level higher. L > 0 is
      // tested first, since there is no limit above the surface.
      bool blocked = L > 0 && AnyAtLimit(L - 1);
      if (blocked || L == 0) break;
    }
    if (L >= 11) {
      cur.DecoLevel = 10;
      cur.StopTime = MaxMinutes;
      cur.AscentTime = MaxMinutes;
      currentLevel = 10;
      return;
    }
    if (L == 0) {
      currentLevel = 0;
      cur.DecoLevel = 0;
      ComputeNoStopTime();
      return;
    }
    // Set before the simulation, which reads currentLevel for the stop time and in
    // CheckClassChange. The compartments enter it as they are after the ascent to this stop, and
    // ascentMinutes goes on counting from that ascent.
    currentLevel = static_cast<uint8_t>(L);
    cur.DecoLevel = static_cast<uint8_t>(L);
    cur.NoStopTime = MaxMinutes;
    SimulateStops(L);
  }

  void SimulateStops(int deepest) {
    TProfileSample& cur = Sample(S);
    std::array<int, Levels> minutes{};
    // Each level is held until the limit of the next one up is clear, and for one minute at least.
    for (int level = deepest; level >= 1; --level) {
      predDepthP = StopP[level];
      predAmbientP = predDepthP + surfaceP;
      predTerms = DepthTerms(predAmbientP, predDepthP);
      predInspiredP = InspiredAt(predAmbientP);
      minutes[level] = 0;
      bool clear = false;
      // Table values under which the compartments never clear would hold the diver here for
      // ever; after the longest time shown the stop counts as done.
      while (!clear && minutes[level] < MaxMinutes) {
        ++minutes[level];
        ascentMinutes += 1;
        if (predTempClass != recentTempClass1) LoadPredParams(predBubbleClass, predTempClass);
        UpdatePredictedBubbleLoad();
        UpdatePredictedSkinTemp();
        int k = SampleAfter(ascentMinutes);
        // The forecast minute is matched with the sample logged at that time, and the logged
        // temperature class there replaces the predicted one.
        if (TempClass(Sample(k)) != predTempClass) {
          predTempClass = static_cast<uint8_t>(TempClass(Sample(k)));
          predSkinTemp = TempOfClass(predTempClass);
        }
        UpdatePredictedTissues();
        clear = !AnyAtLimit(level - 1);
        if (clear) {
          // The class may change in the next minute and bring other limits, so the stop ends only
          // if they are clear as well.
          CheckClassChange();
          clear = !AnyAtLimit(level - 1);
        }
      }
    }
    // StopTime covers the deepest stop alone; AscentTime covers the ascent to it and the minutes
    // of all stops.
    cur.StopTime = static_cast<uint16_t>(minutes[currentLevel]);
    cur.AscentTime = static_cast<uint16_t>(RoundedMinutes(ascentMinutes));
    recentTempClass1 = recentTempClass2 = static_cast<uint8_t>(TempClass(cur));
  }

  void CheckClassChange() {
    const double keptSkin = predSkinTemp;
    const uint8_t keptClass = predTempClass;
    UpdatePredictedSkinTemp();
    // The extra minute was only a trial, so the temperature goes back, while a changed class stays
    // in force.
    predSkinTemp = keptSkin;
    if (predTempClass != keptClass) {
      LoadPredParams(predBubbleClass, predTempClass);
      // This moves the real skin temperature, not the predicted one.
      if (currentLevel > 0 && Threshold[currentLevel + 1] > depthP) UpdateSkinTemp();
    }
  }

  void ComputeNoStopTime() {
    TProfileSample& cur = Sample(S);
    StartPrediction();
    if (depthP < ShallowDepth) {
      cur.NoStopTime = MaxMinutes;
    } else {
      ascentMinutes = AscentDuration(depthP);
      if (ascentMinutes > 0) ascentGasP = MeanAscentGas(ascentMinutes, AscentLoad(depthP));
      predTempClass = static_cast<uint8_t>(std::round((recentTempClass1 + recentTempClass2) / 2.0));
      LoadPredParams(predBubbleClass, predTempClass);
      for (int i = 0; i < 8; ++i) {
        if (ascentMinutes > 0) {
          // The pressure from which an ascent ends exactly at the surface limit. With a growth
          // factor of 2, ascent gas 1.0 and limit 1.5 this gives 2.0, and the ascent halves the
          // excess again.
          noStopLimit[i] = ascentGasP + (limitP[i][0] - ascentGasP) * GrowthFactor(ascentMinutes, i);
          if (noStopLimit[i] < 0) noStopLimit[i] = 0;
        } else {
          noStopLimit[i] = limitP[i][0];
        }
      }
      predTempClass = static_cast<uint8_t>(TempClass(cur));
      // Starting at -1 makes the first simulated minute count as 0: a limit reached in the third
      // minute gives a no-stop time of 2.
      int n = -1;
      bool reached = false;
      do {
        if (predTempClass != recentTempClass1) LoadPredParams(predBubbleClass, predTempClass);
        UpdatePredictedBubbleLoad();
        UpdatePredictedSkinTemp();
        UpdatePredictedTissues();
        for (int i = 0; i < 8; ++i) reached = reached || predTissue[i] >= noStopLimit[i];
        ++n;
        cur.NoStopTime = static_cast<uint16_t>(n);
      } while (!reached && n < MaxMinutes);
    }
    // The two latest classes are kept, and the next no-stop limits use their rounded mean: 2 and 3
    // give 3.
    recentTempClass1 = recentTempClass2;
    recentTempClass2 = predTempClass;
  }

  void UpdateOxygenDose() {
    TProfileSample& cur = Sample(S);
    double ppO2 = ambientP * D.FractionO2 + WorkAdditionO2[WorkClass(cur)];
    // One entry for each 1/64 bar: 1.4 bar gives 89. Everything from 1.8125 bar up takes the last
    // entry, 116.
    int k = static_cast<int>(std::clamp(std::trunc(64 * ppO2), 0.0, static_cast<double>(OxygenEntries - 1)));
    oxygenDose += OxygenTox[k];
    // Shown in steps of 5: a dose of 12.4 gives 10, and 13 gives 15.
    cur.CnsPercent = static_cast<uint8_t>(LowByteOfRounded(oxygenDose / 5) * 5);
  }

};

namespace {

// The replay is one long chain of cut-and-multiply steps. Where the processor has SSE4.1, its
// cuts (trunc, round to the 2^-n grid) are single instructions instead of sequences: the same
// operations on the same values, so the same results, in about two thirds of the time. Every
// call below the run is inlined into each of the two versions (GCC; clang has no such pair).
#if defined(__x86_64__) && !defined(__clang__)
#define MODEL_VERSIONS gnu::target_clones("sse4.1", "default"),
#else
#define MODEL_VERSIONS
#endif
[[MODEL_VERSIONS gnu::flatten]] void RunModel(TDecoModel& model, const TModelProgress& progress, int lastStep) {
  model.Run(progress, lastStep);
}
#undef MODEL_VERSIONS

}  // namespace

double SaturationFactor(double t, int i) {
  // Time counts in whole half minutes: 3.7 is taken as 3.5, and anything below 0.5 as none.
  double half = std::trunc(2 * t) / 2;
  return 1 - std::exp(-Ln2 * half / HalfTimes[i]);
}

// The inverse of the share left by SaturationFactor: for the same time and compartment, this times
// (1 - SaturationFactor) is 1.
double GrowthFactor(double t, int i) {
  double half = std::trunc(2 * t) / 2;
  return std::exp(Ln2 * half / HalfTimes[i]);
}

int TempClassOf(double temp) {
  // Each edge belongs to the warmer class: exactly 28 degrees is class 1.
  if (temp >= 30.7) return 0;
  if (temp >= 28) return 1;
  if (temp >= 26) return 2;
  if (temp >= 24) return 3;
  if (temp >= 23) return 4;
  if (temp >= 22) return 5;
  if (temp >= 21) return 6;
  return 7;
}

double TempOfClass(int c) {
  static constexpr double Edges[] = {36.0, 30.7, 28.0, 26.0, 24.0, 23.0, 22.0, 21.0};
  // Gives the warm edge of a class. Callers ask for c + 1 to get the cold edge; for class 7 the
  // clamp then answers 21.0.
  return Edges[std::clamp(c, 0, 7)];
}

double StopPressure(int altitudeClass, int level) {
  return (altitudeClass <= 1 ? StopPressureSea : StopPressureHigh)[std::clamp(level, 0, Levels - 1)];
}

double LevelThreshold(int altitudeClass, int level) {
  return (altitudeClass <= 1 ? ThresholdSea : ThresholdHigh)[std::clamp(level, 0, Levels - 1)];
}

int StopDepthShown(int altitudeClass, bool imperial, int level) {
  const auto& depths = altitudeClass <= 1 ? (imperial ? StopFeetSea : StopMetresSea)
                                          : (imperial ? StopFeetHigh : StopMetresHigh);
  // These tables have 11 entries, one fewer than the pressures, hence the clamp at 10. Level 2 of
  // the high table is 13 feet or 4 metres.
  return depths[std::clamp(level, 0, 10)];
}

bool DecoPastRange(const TProfileSample& sample) {
  // Level 10 alone can still be a computed stop; only with both times at the maximum does it count
  // as past the range.
  return sample.DecoLevel >= 10 && sample.StopTime >= MaxMinutes && sample.AscentTime >= MaxMinutes;
}

void RunDecoModel(TProfileDive& dive, const TModelProgress& progress, const TDecoTables& tables) {
  TDecoModel model(dive, tables);
  RunModel(model, progress, dive.LastSample);
}

void RunDecoModel(TProfileDive& dive, const TModelProgress& progress, const std::string& tableDirectory) {
  // The temporary tables live until the call returns, which is as long as the model inside it
  // needs them.
  RunDecoModel(dive, progress, ReadDecoTables(tableDirectory));
}

TModelState RunDecoModelTo(TProfileDive& dive, int lastStep, const TDecoTables& tables) {
  TDecoModel model(dive, tables);
  // A negative lastStep becomes 0, so at least one step is run.
  RunModel(model, nullptr, std::clamp(lastStep, 0, dive.LastSample));
  return model.State();
}

TModelState RunDecoModelTo(TProfileDive& dive, int lastStep, const std::string& tableDirectory) {
  return RunDecoModelTo(dive, lastStep, ReadDecoTables(tableDirectory));
}

// The model keeps references, so the dive and the tables must outlive this object and its copies.
TModelRun::TModelRun(TProfileDive& dive, const TDecoTables& tables)
    : Model(std::make_unique<TDecoModel>(dive, tables)) {}
TModelRun::TModelRun(const TModelRun& other) : Model(std::make_unique<TDecoModel>(*other.Model)) {}
TModelRun& TModelRun::operator=(const TModelRun& other) {
  // The model has reference members and cannot be assigned, so a new one is copied from the other.
  // Both then write into the samples of the same dive.
  if (this != &other) Model = std::make_unique<TDecoModel>(*other.Model);
  return *this;
}
// Defined here because unique_ptr needs the complete TDecoModel to delete it.
TModelRun::~TModelRun() = default;

void TModelRun::RunTo(int lastStep) {
  // Only the upper end is limited; a lastStep already passed changes nothing.
  RunModel(*Model, nullptr, std::min(lastStep, Model->Dive().LastSample));
}
int TModelRun::NextStep() const { return Model->NextStep(); }
TModelState TModelRun::State() const { return Model->State(); }
