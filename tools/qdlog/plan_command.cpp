// qdlog plan: a no-stop table or a dive plan on the dive computer's own decompression model,
// alone or after a logged dive and a surface interval.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "language/daynum.h"
#include "language/units.h"
#include "platform/rtl/dosfiles.h"
#include "profile/decomodel.h"
#include "profile/plan.h"
#include "tools/qdlog/command.h"

namespace {

// The arguments as typed. Depths, rates and the water temperature stay in display units until
// Setup and RunPlan convert them, which is why --imperial may stand before or after the numbers it
// applies to. The have... flags tell a value that was given from a default.
struct TOptions {
  bool table = false, csv = false;
  bool haveDepth = false, haveTime = false;
  double depth = 0, minutes = 0;
  std::vector<std::pair<double, double>> levels;  // display units, minutes
  std::vector<std::pair<double, double>> stops;   // the diver's own, display units, minutes
  bool haveWater = false;
  // Used only with haveWater set, so this default is never read as 20 degrees Fahrenheit.
  double water = 20;  // display units
  int work = 1;
  int o2 = 21;  // percent
  // With -1, meaning not given, Setup passes on 0; the classes 0 to 3 become 1 to 4.
  int altitude = -1;  // the computer's class 0..3
  double descent = -1;  // display units per minute
  std::string afterPath;
  long afterNumber = 0;
  int interval = 0;
  bool haveInterval = false;
  std::string logPath;
  TFormatSettings format;  // the units of --imperial

  bool Imperial() const { return format.Imperial(); }
  // Display units of depth for each bar of the profile's pressure: 1.8 bar is 18 m or 59.4 ft.
  // Dividing by it takes a typed depth to pressure.
  double Factor() const { return Imperial() ? 33.0 : 10.0; }
  const char* Unit() const { return Imperial() ? "ft" : "m"; }
  // A depth of the profile's pressure in these units ("18 m", "59 ft").
  std::string Depth(double pressure) const;
  double Celsius(double shown) const { return Imperial() ? (shown - 32) * 5 / 9 : shown; }
  // A water temperature in these units ("20.0 C", "68 F").
  std::string Water(double celsius) const;
};

// The whole text must be a number: strtod stops at the first character it cannot use, so "18m"
// leaves a rest and is refused. isfinite keeps out "inf" and "nan", which strtod accepts. The
// value may be overwritten even when false is returned.
bool ParseReal(const std::string& text, double& value) {
  if (text.empty() || text.size() > 12) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(value);
}

bool ParseInt(const std::string& text, long& value) {
  double v;
  // Going through ParseReal means that "20.0" and "1e3" are integers too, 20 and 1000. The bound
  // of a million keeps the cast to long in range, and also the hours times 60 in ParseInterval.
  if (!ParseReal(text, v) || v != std::floor(v) || std::fabs(v) > 1e6) return false;
  value = static_cast<long>(v);
  return true;
}

// Minutes, or hours and minutes as H:MM.
bool ParseInterval(const std::string& text, int& minutes) {
  long h = 0, m = 0;
  size_t colon = text.find(':');
  if (colon == std::string::npos) {
    // Without a colon the number is taken as it is, even a negative one; the limits of an interval
    // are checked later by PrepareRequest.
    if (!ParseInt(text, m)) return false;
  } else if (!ParseInt(text.substr(0, colon), h) || !ParseInt(text.substr(colon + 1), m) || text.size() - colon != 3 ||
             h < 0 || m < 0 || m > 59) {
    return false;
  }
  minutes = static_cast<int>(h * 60 + m);
  return true;
}

// Reads "18:20,9:5" as the pairs (18, 20) and (9, 5). Pairs are appended, so a repeated option
// adds to the earlier ones. An item without a colon fails, and so does an empty text. The ranges
// are not looked at here; MakePlan judges them.
bool ParseLevels(const std::string& text, std::vector<std::pair<double, double>>& levels) {
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    size_t colon = item.find(':');
    double d, t;
    if (colon == std::string::npos || !ParseReal(item.substr(0, colon), d) || !ParseReal(item.substr(colon + 1), t))
      return false;
    levels.push_back({d, t});
  }
  return !levels.empty();
}

std::string Minutes(double m) {
  // Rounds up to whole minutes, so that a time is never shown too short: 12.2 gives 13. The tiny
  // subtraction keeps a rounding error such as 12.0000000001 from becoming 13.
  const int whole = static_cast<int>(std::ceil(m - 1e-9));
  return std::to_string(whole) + " min";
}

std::string Interval(int minutes) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
  return text;
}

std::string TOptions::Depth(double pressure) const {
  char text[32];
  std::snprintf(text, sizeof text, Imperial() ? "%.0f %s" : "%.1f %s", pressure * Factor(), Unit());
  std::string s = text;
  // Drops a zero decimal in front of the blank and the one-letter unit: "18.0 m" becomes "18 m",
  // while "18.5 m" stays. Feet are printed without decimals and do not match.
  if (s.size() > 4 && s.compare(s.size() - 4, 2, ".0") == 0) s.erase(s.size() - 4, 2);
  return s;
}

std::string TOptions::Water(double celsius) const {
  char text[32];
  if (Imperial()) std::snprintf(text, sizeof text, "%.0f F", celsius * 9 / 5 + 32);
  else std::snprintf(text, sizeof text, "%.1f C", celsius);
  return text;
}

// What Setup prepares for RunTable and RunPlan. "after" points into the logbook, so the logbook
// must stay here as long as that pointer is used; it is null for a plan that starts rested.
struct TSetup {
  TPlanRequest request;
  std::unique_ptr<TLogbook> logbook;
  const TDive* after = nullptr;
  int bubbleClass = 0;
};

// Turns the options into the model's request; 0 means ready, and another value is the exit code
// after a printed message. request.Tables must be filled before the call, as RunPlanCommand does.
int Setup(const TOptions& o, TSetup& s) {
  TPlanRequest& q = s.request;
  TPlanSetting setting;
  setting.Work = o.work;
  setting.OxygenPercent = o.o2;
  setting.AltitudeClass = o.altitude + 1;
  if (!o.afterPath.empty()) {
    if (!o.haveInterval) return Fail("--after needs the surface interval (--interval MIN or H:MM)");
    s.logbook = LoadLogbookOrComplain(o.afterPath);
    if (!s.logbook) return 1;
    // If several dives carry the number, the first match is taken.
    s.after = s.logbook->FirstThat([&](const TDive* d) { return d->DiveNumber == o.afterNumber; });
    if (!s.after) return Fail(o.afterPath + ": no dive number " + std::to_string(o.afterNumber));
    setting.After = s.after;
    setting.IntervalMinutes = o.interval;
    // The log keeps hundredths of a degree Celsius: 2150 is 21.5. An explicit --water is applied
    // further down and so overrides the logged value; the order of the two matters.
    if (s.after->WaterTemp != NoValue) setting.WaterTemp = s.after->WaterTemp / 100.0;
  } else if (o.haveInterval) {
    return Fail("--interval belongs to --after FILE.LOG N");
  }
  if (o.haveWater) setting.WaterTemp = o.Celsius(o.water);
  switch (PrepareRequest(setting, q)) {
    case TSettingError::None: break;
    case TSettingError::Interval:
      return Fail("the surface interval must be from 1 minute to " + Interval(MaxIntervalMinutes));
    case TSettingError::NoProfile:
      return Fail(o.afterPath + ": dive " + std::to_string(o.afterNumber) +
                  " has no profile, so the model cannot know what it left in the tissues");
    case TSettingError::Water: return Fail("the water temperature must be 0 to 40 C (32 to 104 F)");
    case TSettingError::Oxygen:
      return Fail("--nitrox takes the oxygen percentage of the mix: 21, or 22 to 50 in steps of 2");
    case TSettingError::NoNitrox:
      return Fail("the computer of dive " + std::to_string(o.afterNumber) + " has no nitrox mode");
  }
  // Read only after PrepareRequest has succeeded, since that call sets up the request.
  s.bubbleClass = BubbleClassOf(q.Computer.Start.BubbleValue);
  // The typed rate replaces the request's own only when one was given; 20 m/min becomes 2 bar per
  // minute.
  if (o.descent > 0) q.DescentRate = o.descent / o.Factor();
  return 0;
}

// Used by the text output alone. It spells out what the result rests on, and the wording depends
// on whether a logged dive comes first.
void PrintAssumptions(const TOptions& o, const TSetup& s) {
  const TDiveShape& c = s.request.Computer;
  std::printf("\nWhat the model needs and the log does not carry:\n");
  std::printf("- the classes the computer logs as they happen: this plan takes work class %d under water,\n"
              "  micro-bubble class %d throughout and temperature classes from the skin cooling in %s water;\n",
              c.Work, s.bubbleClass, o.Water(c.WaterTemp).c_str());
  if (s.after) {
    std::printf("- the computer's own state during the surface interval: the model ran over dive %ld's readings\n"
                "  and over %s of readings at the surface, at rest, on air; the bubble class is the one dive %ld\n"
                "  ended with. The computer writes its real state into the next dive's header, which may differ.\n",
                o.afterNumber, Interval(o.interval).c_str(), o.afterNumber);
    if (!NitroxCapable(c.ModelCode))
      std::printf("- this computer keeps no oxygen dose from one dive to the next: the dose starts at 0.\n");
  } else {
    std::printf("- the diver's past: the plan starts rested, with the tissues at the surface pressure.\n");
  }
}

std::string Mix(const TDiveShape& c) {
  return c.Mix == 0 ? "air" : "nitrox " + std::to_string(OxygenPercent(c.Mix)) + " %";
}

void PrintHeading(const TOptions& o, const TSetup& s) {
  const TDiveShape& c = s.request.Computer;
  std::printf("%s, water %s, work class %d, altitude class %d", Mix(c).c_str(), o.Water(c.WaterTemp).c_str(), c.Work,
              c.AltitudeClass - 1);
  if (s.after)
    std::printf(", after dive %ld of %s and %s at the surface", o.afterNumber, NameAndExtension(o.afterPath).c_str(),
                Interval(o.interval).c_str());
  std::printf("\n");
}

// The dives get the numbers given (the table's rows), or 1, 2, ... in their order.
int WriteLog(const std::string& path, std::vector<std::unique_ptr<TDive>> dives, int interval,
             std::vector<int> numbers = {}) {
  // Held from the look for the file to its writing, so that no other writer makes it meanwhile.
  TUpdateLock lock;
  if (!LockForUpdate(lock, path)) return 1;
  // This test must come after the lock: made before it, another program could create the file
  // while this one waits.
  if (FileExists(path)) return Fail(path + " exists; the plan does not replace a file");
  TLogbook logbook;
  for (size_t k = 0; k < dives.size(); ++k) {
    auto& d = dives[k];
    d->Date = Today();
    // The table passes its row numbers, so gaps are possible: with numbers 1 and 3 the second dive
    // becomes number 3. Without numbers the dives count 1, 2 and so on.
    d->DiveNumber = static_cast<int16_t>(k < numbers.size() ? numbers[k] : k + 1);
    // An interval of 0 means that there was no earlier dive, and the field keeps its initial
    // value.
    if (interval > 0) d->SurfaceInterval = static_cast<int16_t>(interval);
    d->StartTime = static_cast<uint16_t>(d->DiveNumber - 1);  // distinct times keep the order
    logbook.Insert(std::move(d));
  }
  TResult<> saved = WriteLogbookFile(path, logbook);
  return saved ? 0 : Fail(path + ": " + saved.Error());
}

// A rate of the profile's bar per minute in these units ("20 m/min", "66 ft/min").
std::string Rate(const TOptions& o, double barPerMinute) {
  char text[32];
  // Rounded to a tenth, after which %g drops a zero decimal: 2 bar per minute gives "20 m/min" or
  // "66 ft/min".
  std::snprintf(text, sizeof text, "%g %s/min", std::round(barPerMinute * o.Factor() * 10) / 10, o.Unit());
  return text;
}

// A no-stop bottom time: "61 min", ">= 99 min".
std::string NoStopMinutes(const TNoStopEntry& e) { return (e.OrMore ? ">= " : "") + Minutes(e.Minutes); }

// Computes the table, prints it as CSV or as text, and then writes the rows' dives if a log was
// asked for. The CSV holds nothing but the header and the rows, so that a program can read it; the
// heading and the assumptions belong to the text.
int RunTable(const TOptions& o, TSetup& s) {
  std::vector<TNoStopEntry> table = NoStopTable(s.request, o.Imperial());
  if (o.csv) {
    std::printf("depth,unit,noStopBottomTime,orMore\n");
    for (const auto& e : table)
      std::printf("%g,%s,%d,%d\n", std::round(e.Pressure * o.Factor()), o.Unit(), e.Minutes, e.OrMore ? 1 : 0);
  } else {
    std::printf("No-stop bottom times on the computer's model: ");
    PrintHeading(o, s);
    std::printf("\n  depth  no-stop bottom time\n");
    for (const auto& e : table)
      std::printf("%4.0f %-2s  %s%2d min\n", e.Pressure * o.Factor(), o.Unit(), e.OrMore ? ">= " : "   ", e.Minutes);
    std::printf("\nEach time is the longest bottom time, counted from leaving the surface, for which the dive\n"
                "(descent at %s, the bottom, ascent at %s without stops) shows no mandatory\n"
                "stop at any reading of the computer's model: a plan of that time needs no stop, a longer one\n"
                "does. \">= 99\": no stop within 99 minutes, the longest time the computer shows.\n",
                Rate(o, s.request.DescentRate).c_str(), Rate(o, PlanAscentRate).c_str());
    PrintAssumptions(o, s);
  }
  // The log comes last, so the table has been printed even if writing the file fails.
  if (o.logPath.empty()) return 0;
  std::vector<std::unique_ptr<TDive>> dives;
  std::vector<int> rows;
  for (size_t row = 0; row < table.size(); ++row)
    if (table[row].Dive) {
      // Rows without a dive are skipped but still counted, so a logged dive's number is its row in
      // the table: if row 2 has none, the log holds numbers 1 and 3.
      dives.push_back(std::move(table[row].Dive));
      rows.push_back(static_cast<int>(row) + 1);
    }
  return WriteLog(o.logPath, std::move(dives), s.after ? o.interval : 0, rows);
}

// Adds the dive's depths and times to the prepared request, lets MakePlan compute the profile, and
// reports it. A plan error ends the command with a message before anything is printed or written.
int RunPlan(const TOptions& o, TSetup& s) {
  TPlanRequest& q = s.request;
  // Typed depths become pressures here: 18 m is 1.8 bar, and 66 ft is 2 bar. The times are minutes
  // already.
  q.Pressure = o.depth / o.Factor();
  q.Minutes = o.minutes;
  for (auto [d, t] : o.levels) q.Levels.push_back({d / o.Factor(), t});
  for (auto [d, t] : o.stops) q.Stops.push_back({d / o.Factor(), t});
  TPlan plan = MakePlan(q);
  char limit[64];
  switch (plan.Error) {
    case TPlanError::None: break;
    case TPlanError::Depth:
      std::snprintf(limit, sizeof limit, "%.0f %s", MaxPlanPressure * o.Factor(), o.Unit());
      return Fail("a depth must lie below the surface and at most " + std::string(limit) +
                  " deep, the end of the model's ascent table");
    case TPlanError::Time: return Fail("each time must be at least as long as the way to its depth");
    case TPlanError::TimeFormat:
      return Fail("the dive with its ascent must fit into the " + std::to_string(MaxShapeMinutes) +
                  " minutes a profile holds");
    case TPlanError::TooLong:
      return Fail("the stops the model demands do not fit into the " + std::to_string(MaxShapeMinutes) +
                  " minutes a profile holds: no plan");
    case TPlanError::BeyondModel:
      return Fail("the model asks for a stop deeper than its deepest level: no plan");
    case TPlanError::OwnStop: {
      const auto [d, t] = o.stops[plan.OwnStop];
      // The ascent starts from the last further level, or from the bottom if there is none; a stop
      // of the diver's own must lie above that depth.
      const double start = q.Levels.empty() ? q.Pressure : q.Levels.back().first;
      char stop[64];
      std::snprintf(stop, sizeof stop, "%g:%g", d, t);
      return Fail("--stops " + std::string(stop) +
                  (t > 0 ? ": a stop must lie below the surface and above " + o.Depth(start) +
                               ", where the ascent starts"
                         : ": a stop needs a time of more than 0 minutes"));
    }
  }
  const TDiveShape& c = q.Computer;
  // These samples are looked up only now, when the plan is known to be free of errors and to have
  // a profile.
  const TProfileSample& arrive = plan.At(plan.BottomSample);
  const TProfileSample& leave = plan.At(plan.LeaveSample);
  const TProfileSample& end = plan.At(plan.Profile->LastSample);
  auto stopDepth = [&](int level) { return StopDepthShown(c.AltitudeClass, o.Imperial(), level); };
  const int bottom = static_cast<int>(std::ceil(o.minutes - 1e-9));
  // Whole minutes, and negative when the dive is longer than the no-stop time. With 61 minutes
  // allowed, a bottom time of 45.5 counts as 46 and leaves 15; one of 70 gives -9, reported as
  // exceeding it by 9 min.
  const int left = plan.NoStop.Minutes - bottom;
  if (o.csv) {
    // What the computer shows is named so: on arriving at the bottom and on leaving it.
    std::printf("depth,unit,bottomTime,noStopBottomTime,orMore,noStopLeft,computerNoStopOnArrival,"
                "computerDecoLevelOnLeaving,computerStopDepthOnLeaving,computerStopTimeOnLeaving,"
                "computerAscentTimeOnLeaving,computerNoStopOnLeaving,stopShown,ascentMinutes,runMinutes,cnsPercent,"
                "stops\n");
    std::string stops;
    for (const TPlanStop& st : plan.Stops) {
      const std::string depth = o.Depth(st.Pressure);
      // The unit is cut off, since it has its own column, and the stops are separated by blanks
      // because commas separate the columns: "6:2 3:5" is 2 minutes at 6 and 5 minutes at 3.
      stops += (stops.empty() ? "" : " ") + depth.substr(0, depth.find(' ')) + ":" + std::to_string(st.Minutes);
    }
    // The no-stop time and the stop data exclude each other: with a deco level above 0 the no-stop
    // column is 0, and at level 0 the stop and ascent times are. The values must keep the order of
    // the header line above.
    std::printf("%g,%s,%g,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s\n", o.depth, o.Unit(), o.minutes,
                plan.NoStop.Minutes, plan.NoStop.OrMore ? 1 : 0, left, arrive.DecoLevel > 0 ? 0 : arrive.NoStopTime,
                leave.DecoLevel, stopDepth(leave.DecoLevel), leave.DecoLevel ? leave.StopTime : 0,
                leave.DecoLevel ? leave.AscentTime : 0, leave.DecoLevel ? 0 : leave.NoStopTime,
                plan.StopShown() ? 1 : 0, static_cast<int>(std::ceil(plan.AscentMinutes - 1e-9)),
                static_cast<int>(std::ceil(plan.RunMinutes - 1e-9)), end.CnsPercent, stops.c_str());
  } else {
    std::printf("Dive plan on the computer's model: %s for %s", o.Depth(q.Pressure).c_str(),
                Minutes(o.minutes).c_str());
    for (auto [d, t] : q.Levels) std::printf(", then %s for %s", o.Depth(d).c_str(), Minutes(t).c_str());
    std::printf("\n");
    PrintHeading(o, s);
    std::printf("\nno-stop bottom time at %s: %s (as the no-stop table gives it); ", o.Depth(q.Pressure).c_str(),
                NoStopMinutes(plan.NoStop).c_str());
    // With further levels the time is that of the first one; the levels come on top of it.
    const char* levels = q.Levels.empty() ? "" : ", before the further levels";
    if (left >= 0)
      std::printf("the bottom time of %s leaves %s%s of it%s\n", Minutes(bottom).c_str(), Minutes(left).c_str(),
                  plan.NoStop.OrMore ? " or more" : "", levels);
    else
      std::printf("the bottom time of %s exceeds it by %s%s\n", Minutes(bottom).c_str(), Minutes(-left).c_str(),
                  levels);
    if (leave.DecoLevel == 0) {
      std::printf("the computer shows on leaving the bottom: no stop, %d min of no-stop time\n", leave.NoStopTime);
    } else {
      std::printf("the computer shows on leaving the bottom: deco level %d, first stop %d %s for %d min, "
                  "ascent time %d min\n",
                  leave.DecoLevel, stopDepth(leave.DecoLevel), o.Unit(), leave.StopTime, leave.AscentTime);
    }
    if (!plan.Stops.empty()) {
      std::printf("stops, each held until the computer clears it (and your own for their time):\n");
      for (const TPlanStop& st : plan.Stops)
        std::printf("  %8s  %3d min\n", o.Depth(st.Pressure).c_str(), st.Minutes);
    }
    std::printf("ascent at %s: %s from leaving the bottom\n", Rate(o, PlanAscentRate).c_str(),
                Minutes(plan.AscentMinutes).c_str());
    std::printf("run time: %s\n", Minutes(plan.RunMinutes).c_str());
    std::printf("oxygen dose at the end: %d %% CNS\n", end.CnsPercent);
    // Only a warning: the plan is still printed in full and logged if --log was given.
    if (plan.BeyondMod)
      std::printf("WARNING: deeper than the mix's maximum operating depth of %s\n",
                  o.Depth(plan.ModPressure).c_str());
    PrintAssumptions(o, s);
  }
  if (o.logPath.empty()) return 0;
  std::vector<std::unique_ptr<TDive>> dives;
  // The dive is moved out of the plan as the very last step, after everything has been printed
  // from it.
  dives.push_back(std::move(plan.Dive));
  return WriteLog(o.logPath, std::move(dives), s.after ? o.interval : 0);
}

// Reads the options, finds the model's tables, and prepares the request before the table or the
// plan runs. Each of these steps can end the command with its own exit code.
int RunPlanCommand(const std::vector<std::string>& args) {
  TOptions o;
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    // Takes the next argument and moves k past it. "a" still refers to the option's own name, so
    // when a value is missing or malformed, no later branch matches and the chain ends in the
    // usage error. Branches that have no flag to set use "continue".
    auto value = [&](std::string& v) {
      if (k + 1 >= args.size()) return false;
      v = args[++k];
      return true;
    };
    std::string v, w;
    long n = 0;
    if (a == "--table") o.table = true;
    else if (a == "--csv") o.csv = true;
    else if (a == "--imperial") o.format.Units = usImperial;
    else if (a == "--metric") o.format.Units = usMetric;
    else if (a == "--depth" && value(v) && ParseReal(v, o.depth)) o.haveDepth = true;
    else if (a == "--time" && value(v) && ParseReal(v, o.minutes)) o.haveTime = true;
    else if (a == "--levels" && value(v) && ParseLevels(v, o.levels)) continue;
    else if (a == "--stops" && value(v) && ParseLevels(v, o.stops)) continue;
    else if (a == "--water" && value(v) && ParseReal(v, o.water)) o.haveWater = true;
    else if (a == "--work" && value(v) && ParseInt(v, n) && n >= 0 && n <= 7) o.work = static_cast<int>(n);
    else if (a == "--nitrox" && value(v) && ParseInt(v, n)) o.o2 = static_cast<int>(n);
    else if (a == "--altitude" && value(v) && ParseInt(v, n) && n >= 0 && n <= 3) o.altitude = static_cast<int>(n);
    else if (a == "--descent" && value(v) && ParseReal(v, o.descent) && o.descent > 0) continue;
    else if (a == "--after" && value(v) && value(w) && ParseInt(w, o.afterNumber)) o.afterPath = v;
    else if (a == "--interval" && value(v) && ParseInterval(v, o.interval)) o.haveInterval = true;
    else if (a == "--log" && value(v)) o.logPath = v;
    else return UsageError("plan");
  }
  // Either --table alone or both --depth and --time. The first comparison refuses a table together
  // with a depth or time, and also the lack of all three; the second part refuses a depth without
  // a time or a time without a depth.
  if (o.table == (o.haveDepth || o.haveTime) || (!o.table && !(o.haveDepth && o.haveTime)))
    return UsageError("plan");
  TSetup s;
  // Must come before Setup, which hands the request with its table directory to PrepareRequest.
  if (!FindModelTables(s.request.Tables)) return 1;
  if (int failed = Setup(o, s)) return failed;
  return o.table ? RunTable(o, s) : RunPlan(o, s);
}

TCommandRegistrar Registrar(
    {"plan",
     "(--table | --depth D --time MIN [--levels D:MIN,...] [--stops D:MIN,...]) [--water T] [--work 0-7] [--nitrox O2%] "
     "[--altitude 0-3] [--descent D/MIN] [--after FILE.LOG N --interval MIN|H:MM] [--imperial] [--csv] "
     "[--log NEW.LOG]",
     "a no-stop table (9 to 48 m, 30 to 160 ft) or a dive plan (stops, ascent and run time, oxygen dose) on the "
     "computer's own decompression model, alone or after dive N of a logbook; a no-stop bottom time is the "
     "longest bottom time (from leaving the surface) for which the planned dive shows no stop at any reading; "
     "--stops adds the diver's own stops (above the depth the ascent starts from, each with a time); --log "
     "writes the planned dives into a new logbook",
     &RunPlanCommand});

}  // namespace
