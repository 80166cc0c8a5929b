/*
 * One pass over the dives fills the sums, the bands and the records that a single dive can hold.
 * Along the way it collects what can only be settled at the end: sums by year, dives by day and
 * the temperatures in whole degrees. These then become a list of years without gaps, the
 * temperature bands and the two day records, and a second pass finds the first and last dated
 * dive. Dives are walked in index order, which is what lets Keep leave a tied record with the
 * earlier one.
 */
#include "logbook/statfigures.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "language/daynum.h"
#include "language/units.h"

namespace {

const char* const MetricBands[DepthBandCount] = {" 0...10 m:", "10...20 m:", "20...30 m:",
                                                 "30...40 m:", "40...50 m:", "   > 50 m:"};
const char* const ImperialBands[DepthBandCount] = {"  0...30 ft:",  " 30...60 ft:",  " 60...90 ft:",
                                                   " 90...120 ft:", "120...150 ft:", "    > 150 ft:"};

bool HasDate(const TDive& dive) { return IsCalendarDay(dive.Date); }

// Rounds down for negative a as well, where plain division rounds toward zero; b must be positive.
// FloorDiv(-3, 2) is -((3 + 1) / 2) = -2, while -3 / 2 is -1.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

TTemperatureBands TemperatureBands(const std::vector<int>& degrees) {
  TTemperatureBands bands;
  if (degrees.empty()) return bands;
  auto [low, high] = std::minmax_element(degrees.begin(), degrees.end());
  // From moves with the step, so the number of bands is tested only after From is floored. For 15
  // to 29 degrees, step 1 gives a last index of 14, too many; step 2 gives From 14 and (29 - 14) /
  // 2 = 7, so eight bands. If no step fits, 200 stays.
  for (int step : {1, 2, 5, 10, 20, 50, 100, 200}) {
    bands.Step = step;
    bands.From = FloorDiv(*low, step) * step;
    if ((*high - bands.From) / step < TemperatureBandsMax) break;
  }
  bands.Dives.assign(static_cast<size_t>((*high - bands.From) / bands.Step + 1), 0);
  for (int t : degrees) ++bands.Dives[static_cast<size_t>((t - bands.From) / bands.Step)];
  return bands;
}

// Greater by value; on equal values the earlier dive keeps the record.
void Keep(TStatRecord& record, int32_t value, int dive, bool better) {
  // The first value is taken whatever `better` says, so callers may compare with the zero of an
  // empty record: a first water temperature of 2400 is not below 0 but still becomes the coldest.
  if (record.Present && !better) return;
  record = {true, value, dive};
}

// The busiest day and the longest series of days with dives, from the days in order with the
// number of their dives and their first dive.
struct TDay {
  int Dives = 0;
  int First = 0;
};

void DayRecords(const std::map<int32_t, TDay>& days, TStatFigures& f) {
  TStatRecord& busiest = f.Records[srBusiestDay];
  TStatRecord& series = f.Records[srLongestSeries];
  int32_t previous = 0;
  // A length of 0 means no day has been seen yet, so the initial `previous` is never taken for a
  // real day before the first.
  int runLength = 0, runFirst = -1;
  for (const auto& [date, day] : days) {
    Keep(busiest, day.Dives, day.First, day.Dives > busiest.Value);
    if (runLength > 0 && date == previous + 1) {
      ++runLength;
    } else {
      runLength = 1;
      runFirst = day.First;
    }
    previous = date;
    // The running length is offered on each day, not when a series breaks, so one that reaches the
    // last day counts too.
    Keep(series, runLength, runFirst, runLength > series.Value);
  }
}

}  // namespace

int DepthBandOf(int16_t maxDepth) {
  // Rounding comes before the banding, and d - 1 makes each upper limit belong to the lower band:
  // 1049 cm is 10 m, index 0; 1050 cm is 11 m, (11 - 1) / 10 = index 1; 20 m is still index 1.
  long d = Nearest(maxDepth / 100.0);
  if (d < 0 || d > 50) return DepthBandCount - 1;
  return d <= 10 ? 0 : static_cast<int>((d - 1) / 10);
}

std::string DepthBandLabel(int band, bool imperial) {
  if (band < 0 || band >= DepthBandCount) return "";
  return imperial ? ImperialBands[band] : MetricBands[band];
}

int TimeBandOf(int minutes) {
  for (int k = 0; k < TimeBandCount - 1; ++k)
    if (minutes <= TimeBandLimits[static_cast<size_t>(k)]) return k;
  return TimeBandCount - 1;
}

std::vector<int> DepthBandLimits(bool imperial) {
  return imperial ? std::vector<int>{30, 60, 90, 120, 150} : std::vector<int>{10, 20, 30, 40, 50};
}

std::vector<int> TimeBandLimitList() { return {TimeBandLimits.begin(), TimeBandLimits.end()}; }

std::vector<std::string> BandKeys(const std::vector<int>& limits) {
  std::vector<std::string> keys;
  int from = 0;
  // Each limit closes one band and opens the next, so n limits give n + 1 keys; an empty list
  // gives just ">0".
  for (int limit : limits) {
    keys.push_back(std::to_string(from) + "-" + std::to_string(limit));
    from = limit;
  }
  keys.push_back(">" + std::to_string(from));
  return keys;
}

std::string TemperatureKey(const TTemperatureBands& bands, size_t k) {
  // With From 14 and Step 2, k = 5 starts at 24 and gives "24-25". The index is not checked
  // against the number of bands.
  int from = bands.From + static_cast<int>(k) * bands.Step;
  return bands.Step == 1 ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(from + bands.Step - 1);
}

int WholeDegrees(const TFormatSettings& format, int16_t waterTemp) {
  return static_cast<int>(Nearest(ToDisplay(format, waterTemp, cvTemperature)));
}

TStatFigures ComputeStatFigures(const TLogbook& logbook, const TFormatSettings& format) {
  TStatFigures f;
  f.Dives = logbook.Count();
  std::map<int, TDivesAndTime> years;
  std::map<int32_t, TDay> days;
  std::vector<int> degrees;
  TStatRecord& total = f.Records[srTotalTime];
  for (int i = 0; i < logbook.Count(); ++i) {
    const TDive& dive = *logbook.At(i);
    // A negative time counts as unknown, like NoValue. Such a dive still counts in its year, month
    // and day, but adds no minutes.
    bool hasTime = dive.DiveTime != NoValue && dive.DiveTime >= 0;
    int minutes = hasTime ? dive.DiveTime : 0;
    if (HasDate(dive)) {
      TDMY dmy = DateToDMY(dive.Date);
      TDivesAndTime& year = years[dmy.Year];
      ++year.Dives;
      year.Minutes += minutes;
      if (dmy.Month >= 1 && dmy.Month <= 12) {
        TDivesAndTime& month = f.Months[static_cast<size_t>(dmy.Month - 1)];
        ++month.Dives;
        month.Minutes += minutes;
      }
      // try_emplace leaves an existing entry alone, so First stays the index of the day's first
      // dive while the count rises for each one.
      auto [day, added] = days.try_emplace(dive.Date, TDay{0, i});
      ++day->second.Dives;
    }
    if (dive.MaxDepth != NoValue && dive.MaxDepth >= 0) {
      ++f.DepthBands[static_cast<size_t>(DepthBandOf(dive.MaxDepth))];
      TStatRecord& deepest = f.Records[srDeepest];
      Keep(deepest, dive.MaxDepth, i, dive.MaxDepth > deepest.Value);
    } else {
      ++f.WithoutDepth;
    }
    if (hasTime) {
      ++f.TimeBands[static_cast<size_t>(TimeBandOf(minutes))];
      TStatRecord& longest = f.Records[srLongest];
      Keep(longest, minutes, i, minutes > longest.Value);
      total.Value += minutes;
    } else {
      ++f.WithoutTime;
    }
    if (dive.WaterTemp != NoValue) {
      // The bands use the rounded degrees as shown, while the coldest record compares and keeps
      // the stored value, so its dive does not depend on the units.
      degrees.push_back(WholeDegrees(format, dive.WaterTemp));
      TStatRecord& coldest = f.Records[srColdest];
      Keep(coldest, dive.WaterTemp, i, dive.WaterTemp < coldest.Value);
    } else {
      ++f.WithoutTemperature;
    }
  }
  if (!years.empty()) {
    // years[y] creates a zero entry for a year without dives. It lies between the first and last
    // key, so the loop's end does not move.
    for (int y = years.begin()->first; y <= years.rbegin()->first; ++y) f.Years.push_back({y, years[y]});
  }
  f.Temperatures = TemperatureBands(degrees);
  DayRecords(days, f);
  // Total time is present as soon as there is a dive, even if no time is known and the sum is 0.
  total.Present = f.Dives > 0;
  // The logbook is in date order, so the first and the last dated dive are the first and the
  // last dive; an undated one sorts before all.
  for (int i = 0; i < f.Dives; ++i) {
    const TDive& dive = *logbook.At(i);
    if (!HasDate(dive)) continue;
    if (!f.Records[srFirstDive].Present) f.Records[srFirstDive] = {true, dive.Date, i};
    f.Records[srLastDive] = {true, dive.Date, i};
  }
  return f;
}
