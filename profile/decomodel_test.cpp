#include "profile/decomodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "profile/fixedpoint.h"
#include "profile/testing.h"

namespace {

constexpr double SurfaceGas = 175 / 256.0;
constexpr uint16_t Rest = 1 << 3;

uint16_t PressureWord(double bar) { return static_cast<uint16_t>(std::lround(bar * 64) << 6); }

// Samples 1..n-1 at one depth after the synthetic start point, then the surface point n.
std::unique_ptr<TProfileDive> FlatDive(double bar, int n, uint16_t classWord = Rest) {
  auto d = std::make_unique<TProfileDive>();
  d->FractionN2 = 203 / 256.0;
  d->FractionO2 = 53 / 256.0;
  d->StartTissue.fill(SurfaceGas);
  d->StartSkinTemp = 33;
  d->HeaderWaterTemp = 26;
  d->WaterTemp = 2600;
  d->LastSample = n;
  d->Samples[0] = {0x200, Rest};
  for (int k = 1; k < n; ++k) {
    d->Samples[k].PressureWord = PressureWord(bar);
    d->Samples[k].ClassWord = classWord;
  }
  d->Samples[n].ClassWord = static_cast<uint16_t>(classWord & ~(7 << 3));
  return d;
}

void RunModel(TProfileDive& dive, const TTableDir& tables) { RunDecoModel(dive, nullptr, tables.Path); }

TEST(FixedPoint, CutsToBinaryFractions) {
  struct {
    double x;
    int n;
    double trunc, round, up;
  } cases[] = {
      {1.99, 1, 1.5, 2.0, 2.0},
      {-1.99, 1, -1.5, -2.0, -1.0},  // toward zero; the step above -1.5 is -1.0
      {0.75, 1, 0.5, 1.0, 1.0},      // a half goes away from zero
      {-0.75, 1, -0.5, -1.0, 0.0},
      {1.5, 1, 1.5, 1.5, 2.0},       // a multiple still steps up
      {0.68105, 8, 174 / 256.0, 174 / 256.0, 175 / 256.0},
      {1.0 / 3, 20, 349525 / 1048576.0, 349525 / 1048576.0, 349526 / 1048576.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TruncBits(c.x, c.n), c.trunc) << c.x;
    EXPECT_EQ(RoundBits(c.x, c.n), c.round) << c.x;
    EXPECT_EQ(UpBits(c.x, c.n), c.up) << c.x;
  }
}

TEST(DecoModelTables, CompartmentFactorsAndClasses) {
  EXPECT_EQ(SaturationFactor(1.9, 0), SaturationFactor(1.5, 0));  // cut to half minutes
  EXPECT_DOUBLE_EQ(SaturationFactor(5, 0), 1 - std::exp(-Ln2));
  EXPECT_DOUBLE_EQ(GrowthFactor(640.4, 7), std::exp(Ln2 * 640 / 640));
  EXPECT_EQ(SaturationFactor(0.4, 3), 0.0);
  const std::pair<double, int> classes[] = {{36, 0}, {30.7, 0}, {30.69, 1}, {28, 1}, {26, 2}, {24, 3},
                                            {23, 4}, {22, 5},   {21, 6},    {20.9, 7}, {-5, 7}};
  for (auto [temp, c] : classes) EXPECT_EQ(TempClassOf(temp), c) << temp;
  // The upper edge of a class already belongs to the warmer class.
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(TempClassOf(TempOfClass(c)), c - 1);
  EXPECT_EQ(TempOfClass(8), 21.0);
  EXPECT_EQ(StopPressure(1, 11), 3.3);
  EXPECT_EQ(StopPressure(3, 4), 0.9);
  EXPECT_EQ(LevelThreshold(2, 1), 0.18);
  EXPECT_EQ(StopDepthShown(1, true, 10), 99);
  EXPECT_EQ(StopDepthShown(1, false, 2), 6);
  EXPECT_EQ(StopDepthShown(4, true, 2), 13);
  EXPECT_EQ(StopDepthShown(2, false, 4), 9);
}

TEST(DecoModel, ShallowDiveNeverDecompresses) {
  TTestTables t;
  auto tables = t.Write();
  auto dive = FlatDive(0.64, 600);
  RunModel(*dive, *tables);
  for (int k = 0; k <= dive->LastSample; ++k) {
    EXPECT_EQ(dive->Samples[k].NoStopTime, 99) << k;
    EXPECT_EQ(dive->Samples[k].DecoLevel, 0) << k;
    EXPECT_EQ(dive->Samples[k].StopTime, 0) << k;
  }
  EXPECT_NE(dive->Samples[5].LoadingMask, 0);  // the compartments did take up gas
}

TEST(DecoModel, ConsecutiveMarkedSamplesHoldTheCompartments) {
  TTestTables t;
  auto tables = t.Write();
  auto dive = FlatDive(2.0, 30);
  for (int k : {10, 11, 12}) dive->Samples[k].PressureWord |= MarkDown;
  RunModel(*dive, *tables);
  const auto& s = dive->Samples;
  EXPECT_EQ(s[10].LoadingMask, 0xFF);  // the first marked sample still loads
  EXPECT_NE(s[10].Saturation, s[9].Saturation);
  for (int k : {11, 12}) {
    EXPECT_EQ(s[k].LoadingMask, s[10].LoadingMask) << k;
    EXPECT_EQ(s[k].Saturation, s[10].Saturation) << k;
  }
  EXPECT_NE(s[13].Saturation, s[12].Saturation);
  // A held mask is copied as it was, also when it is not all ones.
  dive = FlatDive(2.0, 30);
  dive->Samples[20].PressureWord |= MarkDown;
  dive->Samples[21].PressureWord |= MarkDown;
  dive->Samples[19].PressureWord = dive->Samples[20].PressureWord = PressureWord(0.0);
  dive->Samples[21].PressureWord |= 0;
  RunModel(*dive, *tables);
  EXPECT_EQ(dive->Samples[21].LoadingMask, dive->Samples[20].LoadingMask);
}

TEST(DecoModel, UnloadingStopsAtTheSurfaceLevel) {
  TTestTables t;
  // Saturation = 100 * tissue pressure; fast unloading.
  t.Real = [](int, int, int, int) { return TTestParams{0.5, 1.0, 1e30}; };
  auto tables = t.Write();
  auto dive = FlatDive(0.0, 200);
  dive->StartTissue.fill(2.0);
  RunModel(*dive, *tables);
  const double floor = SurfaceGas + 0.03125;  // 0.7148 bar
  EXPECT_LT(dive->Samples[0].Saturation[0], 140);  // halfway down in the first step
  for (int k = 0; k <= dive->LastSample; ++k) {
    for (int i = 0; i < 8; ++i) {
      // One step may pass the floor, by at most half the distance left to the inspired pressure.
      EXPECT_GE(dive->Samples[k].Saturation[i], 70) << k;
    }
    EXPECT_EQ(dive->Samples[k].LoadingMask, 0) << k;
  }
  EXPECT_LE(dive->Samples[200].Saturation[7], std::lround(100 * floor));
}

TEST(DecoModel, LevelElevenShowsAsTenWithFullTimes) {
  TTestTables t;
  // Nothing is ever tolerated: every step the level goes one deeper and no stop ever clears.
  t.Pred = [](int, int, int) { return TTestParams{0.15, 0.0, 1e30}; };
  auto tables = t.Write();
  auto dive = FlatDive(4.0, 20);
  RunModel(*dive, *tables);
  for (int k = 0; k <= dive->LastSample; ++k) {
    const TProfileSample& s = dive->Samples[k];
    EXPECT_EQ(s.DecoLevel, std::min(k + 1, 10)) << k;
    EXPECT_EQ(s.StopTime, 99) << k;  // each stop ends after 99 minutes
    EXPECT_EQ(s.AscentTime, 99) << k;
    EXPECT_EQ(s.NoStopTime, k < 10 ? 99 : 0) << k;
  }
}

TEST(DecoModel, DiverRestsAboveTheDecompressionZone) {
  TTestTables t;
  // Only the resting parameter sets take up gas; compartments 1..3 always load at the resting rate.
  t.Real = [](int, int, int work, int) { return TTestParams{work == 1 ? 0.1 : 0.0, 2.0, 1.0}; };
  auto tables = t.Write();
  const uint16_t hardWork = 5 << 3;
  auto dive = FlatDive(0.2, 60, hardWork);
  for (int k = 30; k < 60; ++k) dive->Samples[k].PressureWord = PressureWord(2.0);
  RunModel(*dive, *tables);
  EXPECT_EQ(dive->Samples[20].LoadingMask, 0xFF);  // 0.2 bar: above the first level's 0.27 bar
  EXPECT_EQ(dive->Samples[40].LoadingMask, 0x07);  // deep: the sample's work class
}

TEST(DecoModel, BubblesMixTheWorkWeightedPressureIntoTheArterialGas) {
  // Compartment 1 starts high, the others at the surface level; with a bubble load the arterial gas
  // takes part of the weighted mean, so compartment 2 loads faster when the resting weights (work
  // class 1) point at compartment 1 than when they point at compartment 8.
  auto saturationOfSecond = [](int weighted) {
    TTestTables t;
    t.Weight = [weighted](int i, int work) { return i == weighted && work == 1 ? 1.0 : 0.0; };
    t.Real = [](int, int, int, int) { return TTestParams{0.05, 1.0, 1e30}; };
    auto tables = t.Write();
    auto dive = FlatDive(0.5, 10);
    dive->StartTissue[0] = 3.0;
    dive->StartLoad = 0.3;
    RunModel(*dive, *tables);
    return dive->Samples[9].Saturation[1];
  };
  EXPECT_GT(saturationOfSecond(0), saturationOfSecond(7) + 2);
}

TEST(DecoModel, OxygenDoseInStepsOfFive) {
  TTestTables t;
  t.OxygenDose = [](int) { return 0.5; };
  auto tables = t.Write();
  auto dive = FlatDive(1.0, 40);
  dive->StartCns = 10;
  RunModel(*dive, *tables);
  for (int k = 0; k <= dive->LastSample; ++k) {
    const double dose = 10 + 0.5 * (k + 1);
    EXPECT_EQ(dive->Samples[k].CnsPercent, std::lround(dose / 5) * 5) << k;
  }
  EXPECT_EQ(dive->Samples[4].CnsPercent, 15);  // 12.5 rounds away from zero
}

TEST(DecoModel, OxygenDoseEntryAndWorkAddition) {
  TTestTables t;
  t.OxygenDose = [](int k) { return static_cast<double>(k); };
  auto tables = t.Write();
  // Sample 0 only: ambient 0.984375 bar, ppO2 0.2038 bar plus the work addition.
  for (auto [work, cns] : {std::pair{1, 15}, std::pair{7, 25}}) {
    auto dive = FlatDive(0, 0);
    dive->Samples[0].ClassWord = static_cast<uint16_t>(work << 3);
    RunModel(*dive, *tables);
    EXPECT_EQ(dive->Samples[0].CnsPercent, cns) << work;  // entries 13 and 25
  }
  // Deep on a rich mix the entry stops at 116; the percentage keeps its low 8 bits.
  auto dive = FlatDive(4.0, 10);
  dive->FractionO2 = 0.5;
  RunModel(*dive, *tables);
  // Entries 31 (sample 0 at 0.0625 bar), 93 (the mean of 0.125 and 4 bar), then 116.
  EXPECT_EQ(dive->Samples[0].CnsPercent, 30);
  EXPECT_EQ(dive->Samples[1].CnsPercent, 125);
  EXPECT_EQ(dive->Samples[2].CnsPercent, 240);
  EXPECT_EQ(dive->Samples[3].CnsPercent, 355 - 256);
}

TEST(DecoModel, ProgressInWholePercent) {
  TTestTables t;
  auto tables = t.Write();
  for (auto [last, expected] : {std::pair{0, std::vector<int>{100}}, std::pair{3, std::vector<int>{0, 33, 66, 100}}}) {
    auto dive = FlatDive(1.0, last);
    std::vector<int> seen;
    RunDecoModel(*dive, [&](int percent) { seen.push_back(percent); }, tables->Path);
    EXPECT_EQ(seen, expected) << last;
  }
}

TEST(DecoModel, DeepestSamplesUseTheLastAscentEntry) {
  TTestTables t;
  t.Pred = [](int, int, int) { return TTestParams{0.15, 1.0, 1.0}; };
  auto tables = t.Write();
  auto deep = FlatDive(15.9, 120);
  auto deeper = FlatDive(12.8, 120);
  RunModel(*deep, *tables);
  RunModel(*deeper, *tables);
  for (int k = 0; k <= 120; ++k) {
    EXPECT_LE(deep->Samples[k].DecoLevel, 10);
    EXPECT_LE(deep->Samples[k].NoStopTime, 99);
    EXPECT_LE(deep->Samples[k].AscentTime, 99);
  }
  EXPECT_GT(deep->Samples[60].DecoLevel, 0);
}

TEST(DecoModelFiles, MissingOrShortTableIsARunTimeError) {
  TTestTables t;
  auto tables = t.Write();
  auto dive = FlatDive(1.0, 10);
  // Names are matched regardless of case.
  std::filesystem::rename(tables->Path + "/QdFIKT.TAB", tables->Path + "/qdfikt.tab");
  RunDecoModel(*dive, nullptr, tables->Path);
  EXPECT_EQ(dive->Samples[1].NoStopTime, 99);

  TTestTables::WriteFile(tables->Path, AscentTableLayout.Name, std::vector<uint8_t>(1535));
  EXPECT_EXIT(RunDecoModel(*dive, nullptr, tables->Path), testing::ExitedWithCode(100),
              "Runtime error 100: QdASC.TAB: disk read error");
  std::filesystem::remove(tables->Path + "/QdREAL.TAB");
  EXPECT_EXIT(RunDecoModel(*dive, nullptr, tables->Path), testing::ExitedWithCode(2),
              "Runtime error 2: QdREAL.TAB: file not found");
}

}  // namespace
