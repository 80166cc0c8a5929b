// The diving of a logbook as figures for charts and records: dives and minutes per year and per
// month of the year, the dives by depth, dive time and water temperature, and the records
// (deepest, longest, coldest, the busiest day, the longest series of days, the time under water,
// the first and the last dive), each naming its dive by its index in the logbook.
//
// A dive counts in a figure only where it holds the value: one without a depth is in no depth
// band (and counted as such), one without a valid date in no year or month.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "language/formatsettings.h"
#include "logbook/logbook.h"

struct TDivesAndTime {
  int Dives = 0;
  int32_t Minutes = 0;  // the sum of the dive times that are known
};

struct TYearFigures {
  int Year = 0;
  TDivesAndTime Value;
};

// Six bands, as the statistics dialog's depth bands: whole metres 0..10, ..10..20, ..., > 50.
constexpr int DepthBandCount = 6;
// Six bands of dive time in minutes: 0..20, ..30, ..40, ..50, ..60, > 60.
constexpr int TimeBandCount = 6;
constexpr std::array<int, TimeBandCount - 1> TimeBandLimits = {20, 30, 40, 50, 60};

// Water temperatures in whole degrees of the units shown, in bands of Step degrees from From on:
// band k holds From + k·Step .. From + (k + 1)·Step − 1. Step is the smallest of 1, 2, 5, 10, 20,
// 50, 100, 200 that needs at most TemperatureBandsMax bands (200 for the widest a damaged file
// holds in Fahrenheit).
constexpr int TemperatureBandsMax = 8;
struct TTemperatureBands {
  int From = 0, Step = 1;
  std::vector<int> Dives;
};

enum TStatRecordKind : uint8_t {
  srDeepest, srLongest, srColdest, srBusiestDay, srLongestSeries, srTotalTime, srFirstDive, srLastDive,
  StatRecordCount
};

// A record: its value (centimetres, minutes, 0.01 °C, dives, days, minutes, a day number) and the
// dive it names (for the busiest day and the series, the first dive of it); Dive is -1 where no
// dive holds the record, and for the total time, which names none.
struct TStatRecord {
  bool Present = false;
  int32_t Value = 0;
  int Dive = -1;
};

struct TStatFigures {
  int Dives = 0;
  std::vector<TYearFigures> Years;  // every year from the first dated dive's to the last one's
  std::array<TDivesAndTime, 12> Months{};  // January .. December, all years together
  std::array<int, DepthBandCount> DepthBands{};
  int WithoutDepth = 0;
  std::array<int, TimeBandCount> TimeBands{};
  int WithoutTime = 0;
  TTemperatureBands Temperatures;
  int WithoutTemperature = 0;
  std::array<TStatRecord, StatRecordCount> Records{};
};

// The figures of the logbook's dives; temperatures in the units of `format`.
TStatFigures ComputeStatFigures(const TLogbook& logbook, const TFormatSettings& format);

// The band of a depth (centimetres) as the statistics count it: by whole metres, rounded; band
// 6 (index 5) for everything above 50 m and below 0.
int DepthBandOf(int16_t maxDepth);
// The label of a depth band (" 0...10 m:", ..., "    > 150 ft:"); the imperial labels name the
// same metre bands.
std::string DepthBandLabel(int band, bool imperial);
// The band of a dive time in minutes.
int TimeBandOf(int minutes);
// The upper limits of the depth bands in the units shown (10 .. 50 m, 30 .. 150 ft), and of the
// time bands.
std::vector<int> DepthBandLimits(bool imperial);
std::vector<int> TimeBandLimitList();
// The bands between the limits, as short keys: "0-10", "10-20", ..., ">50".
std::vector<std::string> BandKeys(const std::vector<int>& limits);
// The key of a temperature band: "24" for bands of one degree, "24-25" for wider ones.
std::string TemperatureKey(const TTemperatureBands& bands, size_t k);
// The water temperature in whole degrees of the units shown.
int WholeDegrees(const TFormatSettings& format, int16_t waterTemp);
