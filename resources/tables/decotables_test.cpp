// The generated tables: their files as the distribution holds them, and the model over square dives
// on air at sea level.
#include "resources/tables/decotables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "profile/decomodel.h"
#include "profile/real48.h"
#include "profile/testing.h"

namespace {

const std::string Dist = NEREOLOG_TABLE_DIR;

// Reads through stream buffer iterators, which skip no whitespace bytes. A file that cannot be
// opened gives an empty vector, so the size check of the caller reports it.
std::vector<uint8_t> FileBytes(const char* name) {
  std::ifstream in(Dist + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The comparison is exact to the byte, so a change to a formula or constant of the tables also
// needs the distributed files generated anew.
TEST(DecoTableFiles, DistributionHoldsTheGeneratedBytes) {
  for (const TTableLayout& layout : TableLayouts) {
    std::vector<uint8_t> bytes = FileBytes(layout.Name);
    EXPECT_EQ(bytes.size(), layout.FileSize()) << layout.Name;
    EXPECT_EQ(bytes, TableFileBytes(layout)) << layout.Name;
  }
}

TEST(DecoTableFiles, ValuesAreSound) {
  for (int work = 0; work < 8; ++work) {
    double sum = 0;
    // The resting and the working shares each sum to 1, and a linear blend of the two keeps that
    // sum for every class.
    for (int i = 0; i < 8; ++i) sum += WorkWeightFor(i, work);
    EXPECT_NEAR(sum, 1.0, 1e-12) << work;
  }
  // Read back from the file: weight[i][w] with w inner.
  std::vector<double> weights = ReadTableFile(Dist, WorkWeightLayout);
  // Compartment 2 at class 7 has the full working share, 0.30. With the indices swapped this place
  // would hold compartment 7 at class 2, about 0.028, so a transposed file is caught.
  EXPECT_NEAR(weights[8 * 2 + 7], WorkWeightFor(2, 7), 1e-12);

  for (int i = 0; i < 8; ++i) {
    const TCompartmentParams rest = RealParamsFor(0, 0, 1, i);
    EXPECT_GT(rest.rate, 0);
    EXPECT_LT(rest.rate, 1);
    // 20 seconds at a half-time of T minutes.
    EXPECT_NEAR(rest.rate, 1 - std::pow(0.5, 1.0 / 3 / HalfTimes[i]), 1e-12);
    EXPECT_NEAR(PredParamsFor(0, 0, i).rate, 1 - std::pow(0.5, 1.0 / HalfTimes[i]), 1e-12);
    for (int c = 1; c < 8; ++c) {
      // The gradient factor scales only the excess over ambient, so the limit falls with each
      // bubble class but stays above ambient. Compartment 0 at 2 bar tolerates about 4.76 bar in
      // class 0, 4.62 in class 1 and 3.79 in class 7.
      auto tolerated = [](const TCompartmentParams& p, double ambient) { return p.limitA + ambient / p.limitB; };
      for (double ambient : {0.9, 2.0, 5.0}) {
        EXPECT_LT(tolerated(RealParamsFor(c, 0, 1, i), ambient), tolerated(RealParamsFor(c - 1, 0, 1, i), ambient));
        EXPECT_GT(tolerated(RealParamsFor(c, 0, 1, i), ambient), ambient);
      }
      // Equality is allowed in both checks: work leaves compartments 0..2 alone and classes 0 and
      // 1 are the same, while cold leaves compartments 3..7 alone.
      EXPECT_GE(RealParamsFor(0, 0, c, i).rate, RealParamsFor(0, 0, c - 1, i).rate);  // work: faster
      EXPECT_LE(RealParamsFor(0, c, 1, i).rate, RealParamsFor(0, c - 1, 1, i).rate);  // cold: slower
    }
  }
  EXPECT_EQ(AscentDurationFor(0), 0);
  EXPECT_EQ(AscentDurationFor(127), 12.7);
  EXPECT_DOUBLE_EQ(AscentLoadFor(30), 0.79296875 * 9 / 2);
  // CNS: nothing below 0.5 bar, a third of a minute of 300 minutes at 1.0 bar, rising throughout.
  EXPECT_EQ(OxygenDoseFor(30), 0);
  // Entry 63 stands for the upper end of its bin, 64 / 64 = 1.0 bar, where the limit is 300
  // minutes.
  EXPECT_DOUBLE_EQ(OxygenDoseFor(63), 100.0 / 3 / 300);
  // Neighbours may be equal, as the dose is 0 up to entry 31 and then constant until the partial
  // pressure passes 0.6 bar.
  for (int k = 1; k < 117; ++k) EXPECT_GE(OxygenDoseFor(k), OxygenDoseFor(k - 1)) << k;
}

// Keeps the dive alive as long as the profile loaded from it; the profile, declared second, is
// destroyed first.
struct TModelRun {
  std::unique_ptr<TDive> dive;
  TProfileDive profile;
};

std::unique_ptr<TModelRun> RunModel(const TSquareDive& shape) {
  auto run = std::make_unique<TModelRun>();
  run->dive = SquareDive(shape);
  // ASSERT_TRUE would not compile in a function that returns a value, so after a failed load the
  // model still runs and the test is marked as failed.
  EXPECT_TRUE(LoadProfileDive(*run->dive, run->profile));
  RunDecoModel(run->profile, nullptr, Dist);
  return run;
}

// What the computer shows as time left without stops: 0 under an obligation.
int NoStopShown(const TProfileSample& s) { return s.DecoLevel > 0 ? 0 : s.NoStopTime; }

TEST(DecoTablesOnSquareDives, NoStopTimeAtTheStartOfTheBottomPhase) {
  struct {
    double metres;
    int low, high;
  } cases[] = {{18, 40, 70}, {30, 15, 25}, {40, 5, 12}};
  for (const auto& c : cases) {
    TSquareDive shape;
    shape.DepthMetres = c.metres;
    shape.BottomMinutes = 10;
    auto run = RunModel(shape);
    const TProfileSample& s = run->profile.Samples[BottomSample(shape)];
    EXPECT_EQ(s.DecoLevel, 0) << c.metres;
    EXPECT_GE(s.NoStopTime, c.low) << c.metres;
    EXPECT_LE(s.NoStopTime, c.high) << c.metres;
  }
}

TEST(DecoTablesOnSquareDives, FortyMetresForTwentyFiveMinutesNeedsStops) {
  TSquareDive shape;
  shape.DepthMetres = 40;
  shape.BottomMinutes = 25;
  auto run = RunModel(shape);
  // The deepest stop can fall anywhere in the dive, so the whole profile is searched; the level
  // becomes metres only afterwards.
  int deepest = 0;
  for (int k = 0; k <= run->profile.LastSample; ++k)
    deepest = std::max<int>(deepest, run->profile.Samples[k].DecoLevel);
  const int metres = StopDepthShown(1, false, deepest);
  EXPECT_GE(metres, 3);
  EXPECT_LE(metres, 9);
}

TEST(DecoTablesOnSquareDives, ThreeMetresNeverNeedsStops) {
  TSquareDive shape;
  shape.DepthMetres = 3;
  shape.BottomMinutes = 225;
  auto run = RunModel(shape);
  // At 20 seconds a step, 225 minutes make 675 steps; this bound keeps the loop below from passing
  // on a profile cut short.
  EXPECT_GT(run->profile.LastSample, 650);
  for (int k = 0; k <= run->profile.LastSample; ++k) {
    EXPECT_EQ(run->profile.Samples[k].DecoLevel, 0) << k;
    EXPECT_EQ(run->profile.Samples[k].NoStopTime, 99) << k;
  }
}

TEST(DecoTablesOnSquareDives, HarderConditionsNeverLengthenTheNoStopTime) {
  // The dive to 40 m for 25 minutes runs into stops, so the comparison also covers samples where
  // NoStopShown gives 0.
  const std::pair<double, double> dives[] = {{18, 45}, {30, 20}, {40, 12}, {40, 25}, {24, 60}};
  for (auto [metres, minutes] : dives) {
    TSquareDive base;
    base.DepthMetres = metres;
    base.BottomMinutes = minutes;
    auto reference = RunModel(base);
    // Each variant changes one condition only, so a failure points to the table index behind it.
    TSquareDive cold = base, work = base, bubbles = base;
    cold.WaterTemp = 8;
    work.Work = 5;
    bubbles.Bubble = 4;
    for (const TSquareDive& harder : {cold, work, bubbles}) {
      auto run = RunModel(harder);
      // Equal lengths let sample k be compared in both runs and keep the index within both
      // profiles, hence the assertion that ends the test.
      ASSERT_EQ(run->profile.LastSample, reference->profile.LastSample);
      for (int k = 0; k <= reference->profile.LastSample; ++k)
        EXPECT_LE(NoStopShown(run->profile.Samples[k]), NoStopShown(reference->profile.Samples[k]))
            << metres << " m, " << minutes << " min, sample " << k << ", water " << harder.WaterTemp
            << ", work " << harder.Work << ", bubbles " << harder.Bubble;
    }
  }
}

}  // namespace
