#include "logbook/statfigures.h"

#include <gtest/gtest.h>

#include "language/daynum.h"

namespace {

struct TFixtureDive {
  int32_t Date;
  uint16_t Start;
  int16_t Depth, Time, Water;
};

// Eight dives over four years; the figures below are counted by hand from this table.
const TFixtureDive Fixture[] = {
    {InvalidDate, 600, 500, 30, NoValue},                   // index 0: no date
    {DayNumber(30, 12, 2022), 600, 1000, 20, 2400},        // 1: 10.0 m, band 1
    {DayNumber(31, 12, 2022), 600, 1049, 21, 2390},        // 2: 10.49 m rounds to 10, band 1
    {DayNumber(1, 1, 2023), 540, 1050, 45, NoValue},       // 3: 10.5 m rounds to 11, band 2
    {DayNumber(1, 1, 2023), 660, NoValue, NoValue, 1520},  // 4: neither depth nor time
    {DayNumber(1, 1, 2023), 900, 4200, 61, 1480},          // 5
    {DayNumber(5, 1, 2023), 600, 4200, 60, 1480},          // 6: as cold as 5, later
    {DayNumber(14, 7, 2025), 600, 6000, 75, 2900},         // 7
};

std::unique_ptr<TLogbook> FixtureLogbook() {
  auto logbook = std::make_unique<TLogbook>();
  int number = 1;
  for (const TFixtureDive& f : Fixture) {
    auto dive = std::make_unique<TDive>();
    dive->DiveNumber = static_cast<int16_t>(number++);
    dive->Date = f.Date;
    dive->StartTime = f.Start;
    dive->MaxDepth = f.Depth;
    dive->DiveTime = f.Time;
    dive->WaterTemp = f.Water;
    logbook->Insert(std::move(dive));
  }
  return logbook;
}

TEST(StatFigures, YearsMonthsAndBandsOfAFixtureEqualTheHandCount) {
  std::unique_ptr<TLogbook> logbook = FixtureLogbook();
  ASSERT_EQ(logbook->At(0)->Date, InvalidDate);
  TStatFigures f = ComputeStatFigures(*logbook, TFormatSettings{});
  EXPECT_EQ(f.Dives, 8);

  // 2024 has no dive but stands between the others; the undated dive is in no year.
  ASSERT_EQ(f.Years.size(), 4u);
  const int years[4][3] = {{2022, 2, 41}, {2023, 4, 166}, {2024, 0, 0}, {2025, 1, 75}};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(f.Years[k].Year, years[k][0]);
    EXPECT_EQ(f.Years[k].Value.Dives, years[k][1]) << years[k][0];
    EXPECT_EQ(f.Years[k].Value.Minutes, years[k][2]) << years[k][0];
  }
  for (int m = 0; m < 12; ++m) {
    int dives = m == 0 ? 4 : m == 6 ? 1 : m == 11 ? 2 : 0;
    int minutes = m == 0 ? 166 : m == 6 ? 75 : m == 11 ? 41 : 0;
    EXPECT_EQ(f.Months[static_cast<size_t>(m)].Dives, dives) << "month " << m + 1;
    EXPECT_EQ(f.Months[static_cast<size_t>(m)].Minutes, minutes) << "month " << m + 1;
  }

  EXPECT_EQ(f.DepthBands, (std::array<int, 6>{3, 1, 0, 0, 2, 1}));
  EXPECT_EQ(f.WithoutDepth, 1);
  // 20 | 21, 30 | - | 45 | 60 | 61, 75
  EXPECT_EQ(f.TimeBands, (std::array<int, 6>{1, 2, 0, 1, 1, 2}));
  EXPECT_EQ(f.WithoutTime, 1);

  // 15 15 15 24 24 29 degrees need bands of 2 from 14.
  EXPECT_EQ(f.Temperatures.From, 14);
  EXPECT_EQ(f.Temperatures.Step, 2);
  EXPECT_EQ(f.Temperatures.Dives, (std::vector<int>{3, 0, 0, 0, 0, 2, 0, 1}));
  EXPECT_EQ(f.WithoutTemperature, 2);

  // In Fahrenheit: 59 59 59 75 75 84, in bands of 5 from 55.
  TFormatSettings imperial;
  imperial.Units = usImperial;
  TStatFigures fi = ComputeStatFigures(*logbook, imperial);
  EXPECT_EQ(fi.Temperatures.From, 55);
  EXPECT_EQ(fi.Temperatures.Step, 5);
  EXPECT_EQ(fi.Temperatures.Dives, (std::vector<int>{3, 0, 0, 0, 2, 1}));
}

TEST(StatFigures, RecordsNameTheirDiveAndTheEarlierOneOnATie) {
  TStatFigures f = ComputeStatFigures(*FixtureLogbook(), TFormatSettings{});
  struct TCase {
    TStatRecordKind Kind;
    int32_t Value;
    int Dive;
  } cases[] = {
      {srDeepest, 6000, 7},
      {srLongest, 75, 7},
      {srColdest, 1480, 5},                       // 6 is as cold
      {srBusiestDay, 3, 3},                       // 1 January 2023, from its first dive
      {srLongestSeries, 3, 1},                    // 30 December to 1 January
      {srTotalTime, 312, -1},                     // names no dive
      {srFirstDive, DayNumber(30, 12, 2022), 1},  // the first with a date
      {srLastDive, DayNumber(14, 7, 2025), 7},
  };
  for (const TCase& c : cases) {
    const TStatRecord& r = f.Records[c.Kind];
    EXPECT_TRUE(r.Present) << int(c.Kind);
    EXPECT_EQ(r.Value, c.Value) << int(c.Kind);
    EXPECT_EQ(r.Dive, c.Dive) << int(c.Kind);
  }
}

TEST(StatFigures, AnEmptyLogbookHasNoRecordsAndNoBands) {
  TStatFigures f = ComputeStatFigures(TLogbook(), TFormatSettings{});
  EXPECT_TRUE(f.Years.empty());
  EXPECT_TRUE(f.Temperatures.Dives.empty());
  for (const TStatRecord& r : f.Records) EXPECT_FALSE(r.Present);
}

TEST(StatFigures, TemperaturesBelowZeroFallIntoTheirBands) {
  TLogbook logbook;
  for (int16_t water : {-150, 300, -49}) {  // -1.5 rounds to -2, 3, -0.49 to 0
    auto dive = std::make_unique<TDive>();
    dive->Date = DayNumber(1, 2, 2024);
    dive->StartTime = static_cast<uint16_t>(600 + water);
    dive->WaterTemp = water;
    logbook.Insert(std::move(dive));
  }
  TStatFigures f = ComputeStatFigures(logbook, TFormatSettings{});
  EXPECT_EQ(f.Temperatures.From, -2);
  EXPECT_EQ(f.Temperatures.Step, 1);
  EXPECT_EQ(f.Temperatures.Dives, (std::vector<int>{1, 0, 1, 0, 0, 1}));
  EXPECT_EQ(f.Records[srColdest].Value, -150);
}

// A damaged file's day number far past the calendar's last year (3999) is no date: it makes no
// years up to it, and the last dive is the last one with a date.
TEST(StatFigures, ADayNumberPastTheCalendarIsNoDate) {
  TLogbook logbook;
  for (int32_t date : {DayNumber(14, 7, 2025), DayNumber(31, 12, 3999) + 1, int32_t{2000000000}}) {
    auto dive = std::make_unique<TDive>();
    dive->Date = date;
    dive->DiveTime = 40;
    logbook.Insert(std::move(dive));
  }
  TStatFigures f = ComputeStatFigures(logbook, TFormatSettings{});
  ASSERT_EQ(f.Years.size(), 1u);
  EXPECT_EQ(f.Years[0].Year, 2025);
  EXPECT_EQ(f.Months[6].Dives, 1);
  EXPECT_EQ(f.Records[srLastDive].Value, DayNumber(14, 7, 2025));
  EXPECT_EQ(f.Records[srBusiestDay].Value, 1);
}

// The extremes a temperature's 16 bits hold (a damaged file; 32767 is no value) still make at most
// eight bands.
TEST(StatFigures, TheWidestTemperaturesMakeAtMostEightBands) {
  TLogbook logbook;
  for (int16_t water : {int16_t{-32767}, int16_t{32766}}) {
    auto dive = std::make_unique<TDive>();
    dive->Date = DayNumber(1, 2, 2024);
    dive->WaterTemp = water;
    logbook.Insert(std::move(dive));
  }
  for (TUnitSystem units : {usMetric, usImperial}) {
    TFormatSettings format;
    format.Units = units;
    TStatFigures f = ComputeStatFigures(logbook, format);
    EXPECT_LE(f.Temperatures.Dives.size(), size_t{TemperatureBandsMax}) << int(units);
    EXPECT_EQ(f.Temperatures.Dives.front() + f.Temperatures.Dives.back(), 2) << int(units);
  }
}

}  // namespace
