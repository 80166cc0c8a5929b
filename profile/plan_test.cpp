// Plans over the distribution's table files.
#include "profile/plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "profile/decomodel.h"

namespace {

const std::string Tables = NEREOLOG_TABLE_DIR;

TPlanRequest Request(double metres = 30, double minutes = 25) {
  TPlanRequest q;
  q.Pressure = metres / 10;
  q.Minutes = minutes;
  q.Tables = Tables;
  q.Computer.ModelCode = 0xF2;
  q.Computer.Start = RestedStart(1);
  return q;
}

// A logged dive: 40 m for 25 minutes with the stops of its time, as the computer recorded it.
std::unique_ptr<TDive> DeepDive() {
  TDiveShape d;
  d.Legs = {{4.0, 2, 23}, {0.6, 1, 3}, {0.3, 1, 10}, {0, 1, 0}};
  d.Start = RestedStart(1);
  d.ModelCode = 0xF2;
  d.WaterTemp = 18;
  return BuildDive(d);
}

std::vector<int> NoStopTimes(const TPlanRequest& q, bool imperial = false) {
  std::vector<int> times;
  for (const TNoStopEntry& e : NoStopTable(q, imperial)) times.push_back(e.Minutes);
  return times;
}

// What a diver may dive by: a plan of exactly an entry's time needs no stop, one or two minutes
// more show one; over every depth of both tables, rested and after a deep dive.
TEST(NoStopTable, EachEntryIsTheLongestBottomTimeWithoutAStop) {
  std::unique_ptr<TDive> deep = DeepDive();
  TPlanRequest after = Request();
  ASSERT_TRUE(ContinueAfter(*deep, 60, after));
  for (const TPlanRequest& q : {Request(), after})
    for (bool imperial : {false, true}) {
      std::vector<TNoStopEntry> table = NoStopTable(q, imperial);
      ASSERT_EQ(table.size(), 14u);
      EXPECT_EQ(TableDepth(0, imperial), imperial ? 30 : 9);
      EXPECT_EQ(TableDepth(13, imperial), imperial ? 160 : 48);
      for (const TNoStopEntry& e : table) {
        const std::string where = std::to_string(e.Pressure) + " bar" + (&q == &after ? " after a dive" : "");
        ASSERT_GT(e.Minutes, 0) << where;
        EXPECT_EQ(e.OrMore, e.Minutes == 99) << where;
        TPlanRequest plan = q;
        plan.Pressure = e.Pressure;
        plan.Minutes = e.Minutes;
        TPlan exact = MakePlan(plan);
        ASSERT_EQ(exact.Error, TPlanError::None) << where;
        EXPECT_FALSE(exact.StopShown()) << where;
        EXPECT_TRUE(exact.Stops.empty()) << where;
        EXPECT_EQ(exact.NoStop.Minutes, e.Minutes) << where << ": the plan gives the table's number";
        ASSERT_TRUE(e.Dive && e.Dive->Profile);
        EXPECT_EQ(e.Dive->Profile->Bytes, exact.Dive->Profile->Bytes) << where << ": the entry's dive is the plan's";
        if (e.OrMore) continue;
        for (int more : {1, 2}) {
          plan.Minutes = e.Minutes + more;
          EXPECT_TRUE(MakePlan(plan).StopShown()) << where << ", " << more << " min more";
        }
      }
    }
}

TEST(NoStopTable, FallsAsDepthRisesAndWithAShorterInterval) {
  std::unique_ptr<TDive> deep = DeepDive();
  std::vector<std::vector<int>> tables = {NoStopTimes(Request())};
  for (int interval : {360, 120, 30}) {
    TPlanRequest q = Request();
    ASSERT_TRUE(ContinueAfter(*deep, interval, q));
    tables.push_back(NoStopTimes(q));
  }
  for (size_t t = 0; t < tables.size(); ++t) {
    EXPECT_GT(tables[t].front(), tables[t].back());
    for (int row = 1; row < NoStopTableDepths; ++row) EXPECT_LE(tables[t][row], tables[t][row - 1]) << t << " " << row;
    if (t == 0) continue;
    for (int row = 0; row < NoStopTableDepths; ++row) EXPECT_LE(tables[t][row], tables[t - 1][row]) << t << " " << row;
  }
  EXPECT_LT(tables[3][5], tables[0][5]) << "half an hour after a deep dive counts at 24 m";
  const std::vector<int> metric = NoStopTimes(Request()), imperial = NoStopTimes(Request(), true);
  EXPECT_NEAR(imperial.back(), metric.back(), 1) << "160 ft is about 48 m";
}

// A diver right after a dive that still demands stops: no bottom time is without one.
TEST(NoStopTable, NoneAtAllWhileAnObligationLasts) {
  TDiveShape d;
  d.Legs = {{4.0, 2, 40}, {0, 1, 0}};  // straight up from a deco dive
  d.Start = RestedStart(1);
  d.ModelCode = 0xF2;
  TPlanRequest q = Request();
  ASSERT_TRUE(ContinueAfter(*BuildDive(d), 1, q));
  const TNoStopEntry e = NoStopBottomTime(q, 3.0);
  EXPECT_EQ(e.Minutes, 0);
  EXPECT_FALSE(e.OrMore);
  EXPECT_FALSE(e.Dive);
}

// A way down slower than the longest time the computer shows leaves no bottom time to try, however
// slow it is.
TEST(NoStopTable, NoneWhenTheWayDownTakesLongerThanTheComputerShows) {
  for (double rate : {0.02, 1e-300}) {  // bar per minute: 30 m in 150 minutes, or never
    TPlanRequest q = Request(30, 25);
    q.DescentRate = rate;
    const TNoStopEntry e = NoStopBottomTime(q, 3.0);
    EXPECT_EQ(e.Minutes, 0) << rate;
    EXPECT_FALSE(e.OrMore) << rate;
    EXPECT_FALSE(e.Dive) << rate;
    EXPECT_EQ(MakePlan(q).Error, TPlanError::Time) << rate;
  }
}

TEST(DivePlan, FollowsTheComputerUpAndReportsItsOwnValues) {
  TPlanRequest q = Request(40, 30);
  q.Computer.WaterTemp = 10;
  TPlan plan = MakePlan(q);
  ASSERT_EQ(plan.Error, TPlanError::None);
  ASSERT_FALSE(plan.Stops.empty());
  // A fresh replay of the plan's dive gives what the plan says.
  TProfileDive p;
  ASSERT_TRUE(LoadProfileDive(*plan.Dive, p));
  RunDecoModel(p, nullptr, Tables);
  const TProfileSample& leave = p.Samples[plan.LeaveSample];
  EXPECT_EQ(leave.DecoLevel, plan.At(plan.LeaveSample).DecoLevel);
  EXPECT_EQ(leave.AscentTime, plan.At(plan.LeaveSample).AscentTime);
  EXPECT_NEAR(SamplePressure(leave), 4.0, 1 / 64.0);
  EXPECT_EQ(StopPressure(1, leave.DecoLevel), plan.Stops.front().Pressure);
  // Never above the stop the computer demands; each stop ends when the computer clears it.
  for (int k = plan.LeaveSample; k <= plan.SurfaceSample; ++k) {
    const TProfileSample& s = p.Samples[k];
    EXPECT_GE(SamplePressure(s) + 0.07, StopPressure(1, s.DecoLevel)) << k;
  }
  EXPECT_EQ(p.Samples[plan.SurfaceSample].DecoLevel, 0);
  int stopMinutes = 0;
  for (const TPlanStop& st : plan.Stops) stopMinutes += st.Minutes;
  EXPECT_NEAR(plan.AscentMinutes, 4.0 + stopMinutes, 0.01);
  EXPECT_NEAR(plan.RunMinutes, 30 + plan.AscentMinutes, 0.01);
  EXPECT_EQ(plan.Dive->MaxDepth, 4000);
}

TEST(DivePlan, AfterADeepDiveDemandsAtLeastAsMuchAsAlone) {
  std::unique_ptr<TDive> deep = DeepDive();
  for (auto [metres, minutes] : {std::pair{18.0, 50.0}, {30.0, 25.0}, {40.0, 20.0}}) {
    TPlan alone = MakePlan(Request(metres, minutes));
    TPlanRequest q = Request(metres, minutes);
    ASSERT_TRUE(ContinueAfter(*deep, 45, q));
    TPlan after = MakePlan(q);
    ASSERT_EQ(alone.Error, TPlanError::None);
    ASSERT_EQ(after.Error, TPlanError::None);
    EXPECT_LE(after.NoStop.Minutes, alone.NoStop.Minutes) << metres;
    EXPECT_GE(after.At(after.LeaveSample).DecoLevel, alone.At(alone.LeaveSample).DecoLevel) << metres;
    EXPECT_GE(after.AscentMinutes, alone.AscentMinutes) << metres;
    EXPECT_GE(after.At(after.Profile->LastSample).CnsPercent, alone.At(alone.Profile->LastSample).CnsPercent);
  }
}

TEST(DivePlan, TheDiversOwnStopsComeOnTopOfTheModels) {
  TPlanRequest q = Request(18, 30);
  q.Stops = {{0.5, 3}};
  TPlan plan = MakePlan(q);
  ASSERT_EQ(plan.Error, TPlanError::None);
  ASSERT_EQ(plan.Stops.size(), 1u);
  EXPECT_EQ(plan.Stops[0].Pressure, 0.5);
  EXPECT_EQ(plan.Stops[0].Minutes, 3);
  EXPECT_NEAR(plan.AscentMinutes, 1.8 + 3, 0.01);
  EXPECT_NEAR(SamplePressure(plan.At(SampleAtOrBefore(30 + 1.3 + 1.5))), 0.5, 1 / 64.0);
  // Where the model stops the diver too, the longer of the two holds.
  TPlanRequest deco = Request(40, 30);
  TPlan without = MakePlan(deco);
  ASSERT_FALSE(without.Stops.empty());
  deco.Stops = {{without.Stops.back().Pressure, without.Stops.back().Minutes + 10.0}};
  TPlan with = MakePlan(deco);
  ASSERT_EQ(with.Stops.size(), without.Stops.size());
  EXPECT_EQ(with.Stops.back().Minutes, without.Stops.back().Minutes + 10);
}

// In feet the computer names its stops in whole feet (10 ft for its 3 m stop): a stop of the
// diver's own at 10 or 20 ft is the model's stop there, held for the longer of the two times.
TEST(DivePlan, AnOwnStopInFeetAtTheModelsStopIsThatStop) {
  const TPlan without = MakePlan(Request(40, 30));
  ASSERT_EQ(without.Error, TPlanError::None);
  for (auto [feet, minutes] : {std::pair{10.0, 3.0}, {10.0, 40.0}, {20.0, 2.0}}) {
    TPlanRequest q = Request(40, 30);
    q.Stops = {{feet / 33, minutes}};
    const TPlan with = MakePlan(q);
    ASSERT_EQ(with.Error, TPlanError::None);
    ASSERT_EQ(with.Stops.size(), without.Stops.size()) << feet << " ft, " << minutes << " min";
    for (size_t k = 0; k < with.Stops.size(); ++k) {
      const TPlanStop& model = without.Stops[k];
      EXPECT_EQ(with.Stops[k].Pressure, model.Pressure) << feet << " ft";
      const bool there = std::fabs(model.Pressure - feet / 33) < 0.01;
      EXPECT_EQ(with.Stops[k].Minutes, there ? std::max(model.Minutes, static_cast<int>(minutes)) : model.Minutes)
          << feet << " ft, " << minutes << " min, stop " << k;
    }
  }
}

// A stop the diver cannot make on the way up, or one without time, is refused, never dropped.
TEST(DivePlan, RefusesOwnStopsOffTheWayUp) {
  const std::vector<std::pair<double, double>> bad[] = {
      {{0, 5}}, {{-0.3, 5}}, {{1.8, 5}}, {{3.0, 5}}, {{0.5, 0}}, {{0.5, -3}}, {{0.5, 3}, {0.9, 0}},
  };
  for (const auto& stops : bad) {
    TPlanRequest q = Request(18, 30);
    q.Stops = stops;
    const TPlan plan = MakePlan(q);
    EXPECT_EQ(plan.Error, TPlanError::OwnStop) << stops.back().first << ":" << stops.back().second;
    EXPECT_EQ(plan.OwnStop, stops.size() - 1);
  }
  TPlanRequest levels = Request(30, 15);
  levels.Levels = {{1.2, 20}};
  levels.Stops = {{1.5, 3}};  // shallower than the bottom, deeper than where the ascent starts
  EXPECT_EQ(MakePlan(levels).Error, TPlanError::OwnStop);
}

TEST(DivePlan, LevelsAndNitrox) {
  TPlanRequest q = Request(30, 15);
  q.Levels = {{1.5, 20}, {0.6, 10}};
  q.Computer.Mix = 6;  // 32 %
  TPlan plan = MakePlan(q);
  ASSERT_EQ(plan.Error, TPlanError::None);
  EXPECT_NEAR(plan.RunMinutes, 45 + 0.6, 0.01);
  EXPECT_NEAR(SamplePressure(plan.At(SampleAtOrBefore(30))), 1.5, 1 / 64.0);
  EXPECT_NE(plan.Dive->DiveType & DiveTypeNitrox, 0);
  EXPECT_FALSE(plan.BeyondMod);
  q.Pressure = 4.0;
  q.Levels.clear();
  EXPECT_TRUE(MakePlan(q).BeyondMod);
}

TEST(DivePlan, RefusesWhatTheModelOrTheProfileCannotHold) {
  struct {
    double metres, minutes;
    TPlanError error;
  } cases[] = {
      {0, 10, TPlanError::Depth},          {128, 10, TPlanError::Depth},      {40, 1.5, TPlanError::Time},
      {20, 0, TPlanError::Time},           {20, 232, TPlanError::TimeFormat}, {60, 100, TPlanError::TooLong},
      {100, 30, TPlanError::BeyondModel},
  };
  for (const auto& c : cases) EXPECT_EQ(MakePlan(Request(c.metres, c.minutes)).Error, c.error) << c.metres;
  TPlanRequest q = Request(20, 20);
  q.Levels = {{3.0, 0.4}};
  EXPECT_EQ(MakePlan(q).Error, TPlanError::Time) << "a level shorter than the way to it";
  TDive handEntered;
  EXPECT_FALSE(ContinueAfter(handEntered, 60, q));
}

}  // namespace
