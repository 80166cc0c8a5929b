#include "profile/profilefacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A profile as the decoding leaves it: the start point (1.25 m), the readings, the surface point.
class TReadings {
 public:
  TReadings() { Metres.push_back(1.25); }
  // Straight to a depth over that many readings.
  TReadings& To(double metres, int readings) {
    const double from = Metres.back();
    for (int k = 1; k <= readings; ++k) Metres.push_back(from + (metres - from) * k / readings);
    return *this;
  }
  TReadings& Hold(int readings) { return To(Metres.back(), readings); }
  std::unique_ptr<TProfileDive> Profile() const {
    auto p = std::make_unique<TProfileDive>();
    p->LastSample = static_cast<int>(Metres.size());
    for (size_t i = 0; i < Metres.size(); ++i)
      p->Samples[i].PressureWord = static_cast<uint16_t>(std::lround(Metres[i] / 10 * 64) << 6);
    return p;
  }
  std::vector<double> Metres;
};

TEST(ProfileFacts, ASquareDiveWithASafetyStop) {
  // 9 m a minute down and up, 30 readings at 18 m, 3 minutes at 5 m.
  auto p = TReadings().To(0, 1).To(18, 6).Hold(30).To(5, 4).Hold(9).To(0, 2).Hold(1).Profile();
  TProfileFacts f = FindProfileFacts(*p, false);
  EXPECT_EQ(f.LastSample, 54);
  EXPECT_NEAR(f.Greatest * 10, 18.0, 0.1);
  EXPECT_EQ(f.GreatestAt, 7);
  ASSERT_TRUE(f.Descent);
  EXPECT_EQ(f.Descent->First, 1);
  EXPECT_EQ(f.Descent->Last, 7);
  EXPECT_NEAR(f.Descent->Deepest * 10, 18.0, 0.1);
  ASSERT_EQ(f.Bottom.size(), 1u);
  EXPECT_EQ(f.Bottom[0].First, 7);
  EXPECT_EQ(f.Bottom[0].Last, 37);
  ASSERT_EQ(f.Stops.size(), 1u);
  EXPECT_EQ(f.Stops[0].First, 41);
  EXPECT_EQ(f.Stops[0].Last, 50);
  EXPECT_NEAR(f.Stops[0].Shallowest * 10, 5.0, 0.1);
  ASSERT_TRUE(f.Ascent);
  EXPECT_EQ(f.Ascent->First, 37);
  EXPECT_EQ(f.Ascent->Last, 52);  // the first reading back at the surface
  EXPECT_TRUE(f.FastAscents.empty());
  EXPECT_TRUE(f.Surfacings.empty());
  EXPECT_FALSE(f.Computer);
}

// A level deeper than 9 m, or than half the greatest depth, is a bottom phase wherever it comes;
// a pause of less than a minute on the way down is part of the descent.
TEST(ProfileFacts, LevelsAreBottomPhasesOrStopsByDepthAndTime) {
  auto p = TReadings()
               .To(12, 4).Hold(2).To(25, 4)  // a pause of 40 s at 12 m
               .Hold(30).To(15, 3).Hold(45)  // two levels
               .To(6, 3).Hold(9)             // 6 m: a stop
               .To(0, 2).Profile();
  TProfileFacts f = FindProfileFacts(*p, false);
  ASSERT_TRUE(f.Descent);
  EXPECT_NEAR(f.Descent->Deepest * 10, 25.0, 0.1);
  ASSERT_EQ(f.Bottom.size(), 2u);
  EXPECT_NEAR(f.Bottom[0].Deepest * 10, 25.0, 0.1);
  EXPECT_NEAR(f.Bottom[1].Shallowest * 10, 15.0, 0.1);
  ASSERT_EQ(f.Stops.size(), 1u);
  EXPECT_NEAR(f.Stops[0].Deepest * 10, 6.0, 0.1);
  ASSERT_TRUE(f.Ascent);
  EXPECT_NEAR(f.Ascent->Deepest * 10, 15.0, 0.1);  // the way up starts after the last bottom phase

  // The last metres of an ascent, slower than the rest, are part of it, not of the stop after it.
  auto slowing = TReadings().To(20, 6).Hold(30).To(6.6, 4).To(5, 1).Hold(9).To(0, 3).Profile();
  TProfileFacts u = FindProfileFacts(*slowing, false);
  ASSERT_EQ(u.Stops.size(), 1u);
  EXPECT_EQ(u.Stops[0].First, 41);
  EXPECT_NEAR(u.Stops[0].Deepest * 10, 5.0, 0.1);

  // Two stops 1.9 m apart are two stops; a wiggle of 1.5 m down and back leaves one bottom phase.
  auto stops = TReadings().To(20, 6).Hold(9).To(18.5, 1).To(20, 1).Hold(20).To(5, 5).Hold(9).To(3.1, 1).Hold(6).To(0, 1).Profile();
  TProfileFacts t = FindProfileFacts(*stops, false);
  ASSERT_EQ(t.Bottom.size(), 1u);
  EXPECT_EQ(t.Bottom[0].First, 6);
  ASSERT_EQ(t.Stops.size(), 2u);
  EXPECT_NEAR(t.Stops[0].Deepest * 10, 5.0, 0.1);
  EXPECT_NEAR(t.Stops[1].Shallowest * 10, 3.1, 0.1);

  // On a shallow dive the 6 m level is its bottom; a level before the greatest depth is one too.
  auto shallow = TReadings().To(6, 2).Hold(30).To(10, 2).Hold(6).To(0, 4).Profile();
  TProfileFacts s = FindProfileFacts(*shallow, false);
  EXPECT_EQ(s.Bottom.size(), 2u);
  EXPECT_TRUE(s.Stops.empty());
}

TEST(ProfileFacts, FastAscentsAreStretchesOfReadingsAboveTenMetresAMinute) {
  auto p = TReadings()
               .To(30, 10).Hold(12)  // readings 1..22
               .To(20, 2)            // 15 m a minute: readings 22..24
               .To(17, 1)            // 9 m a minute
               .Hold(6)
               .To(13, 1)            // 12 m a minute: one reading
               .To(0, 5)             // 7.8 m a minute
               .Profile();
  TProfileFacts f = FindProfileFacts(*p, false);
  ASSERT_EQ(f.FastAscents.size(), 2u);
  EXPECT_EQ(f.FastAscents[0].First, 22);
  EXPECT_EQ(f.FastAscents[0].Last, 24);
  EXPECT_NEAR(f.FastAscents[0].From * 10, 30.0, 0.1);
  EXPECT_NEAR(f.FastAscents[0].To * 10, 20.0, 0.1);
  EXPECT_NEAR(f.FastAscents[0].FastestRate, 1.5, 0.05);
  EXPECT_EQ(f.FastAscents[1].First, 31);
  EXPECT_EQ(f.FastAscents[1].Last, 32);

  // Straight up at the limit: the readings' steps of 1/64 bar make some look a little faster.
  auto steady = TReadings().To(30, 10).Hold(12).To(0, 9).Hold(3).Profile();
  EXPECT_TRUE(FindProfileFacts(*steady, false).FastAscents.empty());

  // The step into the surface point closes every profile and was never measured.
  auto cut = TReadings().To(20, 3).Hold(10).Profile();
  EXPECT_TRUE(FindProfileFacts(*cut, false).FastAscents.empty());
}

TEST(ProfileFacts, ShortAndShallowProfiles) {
  // No data: the start point and the surface point.
  TProfileDive none;
  none.Samples[0].PressureWord = 0x200;
  TProfileFacts f = FindProfileFacts(none, false);
  EXPECT_EQ(f.LastSample, 0);
  EXPECT_EQ(f.GreatestAt, 0);
  EXPECT_FALSE(f.Descent);
  EXPECT_FALSE(f.Ascent);
  EXPECT_TRUE(f.Bottom.empty());

  // A dive back at the surface between two stretches under water.
  auto twice = TReadings().To(12, 4).Hold(12).To(0, 4).Hold(9).To(10, 3).Hold(12).To(0, 4).Profile();
  TProfileFacts t = FindProfileFacts(*twice, false);
  ASSERT_EQ(t.Surfacings.size(), 1u);
  EXPECT_EQ(t.Surfacings[0].First, 20);
  EXPECT_EQ(t.Surfacings[0].Last, 29);
  EXPECT_EQ(t.Bottom.size(), 2u);
}

TEST(ProfileFacts, MarksAreRunsOfMarkedReadingsInTheStripsOrder) {
  auto p = TReadings().To(10, 3).Hold(20).To(0, 3).Profile();
  for (int i : {4, 5, 6, 12}) p->Samples[i].PressureWord |= MarkUp;
  p->Samples[8].PressureWord |= MarkDown | MarkBreathing;
  TProfileFacts f = FindProfileFacts(*p, false);
  const std::vector<std::tuple<uint16_t, int, int>> expected = {
      {MarkDown, 8, 8}, {MarkUp, 4, 6}, {MarkUp, 12, 12}, {MarkBreathing, 8, 8}};
  ASSERT_EQ(f.Marks.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(f.Marks[k].Mark, std::get<0>(expected[k])) << k;
    EXPECT_EQ(f.Marks[k].First, std::get<1>(expected[k])) << k;
    EXPECT_EQ(f.Marks[k].Last, std::get<2>(expected[k])) << k;
  }
}

TEST(ProfileFacts, TheComputersStopsSaturationAndOxygen) {
  auto p = TReadings().To(30, 10).Hold(30).To(0, 10).Profile();
  TProfileSample* s = p->Samples.data();
  for (int i = 0; i <= p->LastSample; ++i) s[i].NoStopTime = 99;
  s[12].NoStopTime = 4;
  s[14].NoStopTime = 2;
  for (int i = 20; i <= 25; ++i) s[i].DecoLevel = 1;
  s[23].DecoLevel = 3;
  for (int i = 30; i <= p->LastSample; ++i) s[i].DecoLevel = 2;
  s[27].Saturation[4] = 104;
  s[33].Saturation[4] = 104;  // as high again: the first one counts
  s[p->LastSample].CnsPercent = 15;

  TProfileFacts f = FindProfileFacts(*p, true);
  ASSERT_TRUE(f.Computer);
  const TComputerFacts& c = *f.Computer;
  ASSERT_EQ(c.Deco.size(), 2u);
  EXPECT_EQ(c.Deco[0].First, 20);
  EXPECT_EQ(c.Deco[0].End, 26);  // the first reading without a stop
  EXPECT_EQ(c.Deco[0].DeepestLevel, 3);
  EXPECT_EQ(c.Deco[0].DeepestAt, 23);
  EXPECT_EQ(c.Deco[1].First, 30);
  EXPECT_EQ(c.Deco[1].End, p->LastSample);  // owed to the end
  EXPECT_EQ(c.DecoReadings, 6 + p->LastSample - 30);
  EXPECT_EQ(c.LevelAtEnd, 2);
  EXPECT_EQ(c.ShortestNoStop, 2);
  EXPECT_EQ(c.ShortestNoStopAt, 14);
  EXPECT_EQ(c.HighestSaturation, 104);
  EXPECT_EQ(c.HighestCompartment, 5);
  EXPECT_EQ(c.HighestSaturationAt, 27);
  EXPECT_EQ(c.Cns, 15);
}

}  // namespace
