// The planner's trial dives reading by reading: the readings as the profile block decodes them,
// and the model kept between trials giving what a whole replay of each trial's dive gives.
#include "profile/planreplay.h"

#include <gtest/gtest.h>

#include <tuple>

#include "profile/testing.h"

namespace {

const std::string Tables = NEREOLOG_TABLE_DIR;

auto Reading(const TProfileSample& s) { return std::tuple(s.PressureWord, s.ClassWord); }
auto Outputs(const TProfileSample& s) {
  return std::tuple(s.DecoLevel, s.NoStopTime, s.StopTime, s.AscentTime, s.Saturation, s.LoadingMask, s.CnsPercent);
}

std::unique_ptr<TProfileDive> Replayed(const TDiveShape& shape, const TDecoTables& tables) {
  auto p = std::make_unique<TProfileDive>();
  EXPECT_TRUE(LoadProfileDive(*BuildDive(shape), *p));
  RunDecoModel(*p, nullptr, tables);
  return p;
}

TDiveShape Square(double bar, double bottomMinutes, double water) {
  TDiveShape d;
  d.Start = RestedStart(1);
  d.WaterTemp = water;
  d.Legs = {{bar, 2, bottomMinutes - bar / 2}, {0, 1, 0}};
  return d;
}

TEST(ShapeReadings, AreWhatTheProfileBlockDecodesTo) {
  std::vector<TDiveShape> shapes = {Square(1.8, 40, 26), Square(3.0, 60, 8)};
  TDiveShape after = Square(2.4, 30, 30);  // a cooled diver warming up, loaded, with bubbles
  after.Start.SkinTemp = 23.5;
  after.Start.Tissue.fill(1.1);
  after.Start.BubbleValue = 2.5;
  after.Start.Load = 0.2;
  shapes.push_back(after);
  TDiveShape nitrox = Square(3.3, 25, 15);
  nitrox.ModelCode = 0xF2;
  nitrox.Mix = 6;
  nitrox.Start.Cns = 12;
  nitrox.AltitudeClass = 3;
  nitrox.Work = 5;
  shapes.push_back(nitrox);
  TDiveShape shallow = Square(0.05, 10, 20);  // readings shallower than 1/16 bar rest
  shapes.push_back(shallow);
  shapes.push_back(Square(1.2, 300, 20));  // longer than a profile holds
  for (size_t n = 0; n < shapes.size(); ++n) {
    const TDiveShape& shape = shapes[n];
    TProfileDive decoded;
    ASSERT_TRUE(LoadProfileDive(*BuildDive(shape), decoded));
    const TShapeReadings readings(shape);
    // Written in two stretches, the first of a shorter dive with the same beginning.
    TProfileDive written;
    readings.Start(written);
    std::vector<TDiveLeg> shorter = shape.Legs;
    shorter[0].HoldMinutes /= 2;
    readings.Write(shorter, 1, written);
    readings.Write(shape.Legs, SampleAtOrBefore(shorter[0].HoldMinutes), written);
    ASSERT_EQ(written.LastSample, decoded.LastSample) << n;
    EXPECT_EQ(readings.LastReading(shape.Legs), decoded.LastSample) << n;
    for (int k = 0; k <= decoded.LastSample; ++k)
      ASSERT_EQ(Reading(written.Samples[k]), Reading(decoded.Samples[k])) << n << " reading " << k;
    EXPECT_EQ(written.StartTissue, decoded.StartTissue) << n;
    EXPECT_EQ(std::tuple(written.StartLoad, written.StartSkinTemp, written.StartCns, written.HeaderWaterTemp,
                         written.WaterTemp, written.AltitudeClass, written.FractionN2, written.FractionO2),
              std::tuple(decoded.StartLoad, decoded.StartSkinTemp, decoded.StartCns, decoded.HeaderWaterTemp,
                         decoded.WaterTemp, decoded.AltitudeClass, decoded.FractionN2, decoded.FractionO2))
        << n;
  }
}

TEST(ModelRun, StepsAndCopiesGoOnAsOneWholeRun) {
  const TDecoTables tables = ReadDecoTables(Tables);
  TDiveShape shape = Square(4.0, 35, 10);
  shape.Legs = {{4.0, 2, 33}, {0.6, 1, 0}, {0.6, 1, 12}, {0.3, 1, 30}, {0, 1, 0}};
  auto whole = Replayed(shape, tables);
  TProfileDive p;
  LoadProfileDive(*BuildDive(shape), p);
  TModelRun run(p, tables);
  run.RunTo(120);
  EXPECT_EQ(run.NextStep(), 121);
  TModelRun copy(run);
  copy.RunTo(MaxSampleIndex);
  for (int k = 0; k <= p.LastSample; ++k) ASSERT_EQ(Outputs(p.Samples[k]), Outputs(whole->Samples[k])) << k;
  run.RunTo(p.LastSample);
  TProfileDive again;
  LoadProfileDive(*BuildDive(shape), again);
  const TModelState state = RunDecoModelTo(again, p.LastSample, tables);
  EXPECT_EQ(run.State().Tissue, state.Tissue);
  EXPECT_EQ(std::tuple(run.State().BubbleLoad, run.State().SkinTemp, run.State().OxygenDose),
            std::tuple(state.BubbleLoad, state.SkinTemp, state.OxygenDose));
}

// A diver cooled by an earlier dive warms up in warm water through half an hour of temperature
// classes, so the dives' last readings show the model other classes from trial to trial, and the
// kept state is made again where they do; cold water moves the class the other way. The tables'
// limits depend on the temperature class, so that the classes seen later count.
TEST(PlanReplay, EachTrialGivesTheReplayOfItsOwnDive) {
  TTestTables t;
  t.Pred = [](int, int temp, int i) { return TTestParams{0.02 + 0.01 * i, 1.2 + 0.15 * temp, 1.0}; };
  t.Real = [](int, int temp, int, int i) { return TTestParams{0.02 + 0.01 * i, 1.2 + 0.15 * temp, 1.0}; };
  const std::unique_ptr<TTableDir> dir = t.Write();
  const TDecoTables tables = ReadDecoTables(dir->Path);
  for (auto [water, skin] : {std::pair{26.0, 33.0}, {4.0, 33.0}, {30.0, 22.0}}) {
    TDiveShape computer = Square(2.0, 0, water);
    computer.Start.SkinTemp = skin;
    computer.Legs.clear();
    TPlanReplay replay(computer, tables);
    for (int t = 2; t <= 45; ++t) {
      TDiveShape shape = Square(2.0, t, water);
      shape.Start.SkinTemp = skin;
      auto whole = Replayed(shape, tables);
      replay.RunTo(shape.Legs, SampleAtOrBefore(t));
      for (int k = replay.FirstRun(); k <= replay.LastRun(); ++k)
        ASSERT_EQ(Outputs(replay.At(k)), Outputs(whole->Samples[k])) << water << " C, " << t << " min, " << k;
      replay.Keep();
      replay.RunTo(shape.Legs, MaxSampleIndex);
      EXPECT_EQ(replay.LastRun(), whole->LastSample);
      for (int k = replay.FirstRun(); k <= replay.LastRun(); ++k)
        ASSERT_EQ(Outputs(replay.At(k)), Outputs(whole->Samples[k])) << water << " C, " << t << " min, " << k;
    }
  }
}

}  // namespace
