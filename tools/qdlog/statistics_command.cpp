// qdlog statistics: the figures of qd's statistics dialog and of its charts, and the records, for
// the dives of a logbook or of a range of dive numbers, as text, JSON or CSV, and the charts'
// screen as a picture.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "export/csv.h"
#include "graphics/screen.h"
#include "language/datefmt.h"
#include "language/daynum.h"
#include "language/units.h"
#include "logbook/statfigures.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/framebuffer.h"
#include "platform/rtl/cp437.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/safefile.h"
#include "print/statistics.h"
#include "profile/ui/statcharts.h"
#include "tools/qdlog/command.h"

namespace {

enum class TForm { Text, Json, Csv };

// A bound of -1 means not given, which cannot clash with a real one, since ParseNumber yields 0 to
// 65535. ParseArgs uses the same mark to notice a repeated --from or --to.
struct TOptions {
  std::string Path, Png;
  long From = -1, To = -1;
  TForm Form = TForm::Text;
  bool FormGiven = false;
  TFormatSettings Format;  // the units of --imperial
};

// Takes one to five digits and no sign, so strtol cannot overflow. The last check then turns down
// 65536 to 99999; value has been written by then, so callers must go by the result.
bool ParseNumber(const std::string& text, long& value) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::strtol(text.c_str(), nullptr, 10);
  return value <= 65535;
}

// The value options and the form options are matched only while unset, and the value options only
// when an argument follows. A repeat, a missing value or --json with --csv therefore falls through
// to the '-' branch and fails. Only --imperial may be repeated.
bool ParseArgs(const std::vector<std::string>& args, TOptions& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool more = i + 1 < args.size();
    if (a == "--from" && more && o.From < 0) {
      if (!ParseNumber(args[++i], o.From)) return false;
    } else if (a == "--to" && more && o.To < 0) {
      if (!ParseNumber(args[++i], o.To)) return false;
    } else if ((a == "--json" || a == "--csv") && !o.FormGiven) {
      o.Form = a == "--json" ? TForm::Json : TForm::Csv;
      o.FormGiven = true;
    } else if (a == "--png" && more && o.Png.empty()) {
      o.Png = args[++i];
      // An empty name would look like no --png at all to RunStatistics, which would then leave the
      // picture out without a word.
      if (o.Png.empty()) return false;
    } else if (a == "--imperial") {
      o.Format.Units = usImperial;
    } else if (!a.empty() && a[0] == '-') {
      // This also catches a lone "-" and file names that begin with a dash; such a file has to be
      // given as ./-NAME.
      return false;
    } else if (o.Path.empty()) {
      o.Path = a;
    } else {
      return false;
    }
  }
  return !o.Path.empty();
}

// The dives of the range (all without one), copied in the logbook's order.
std::unique_ptr<TLogbook> DivesInRange(const TLogbook& logbook, const TOptions& o) {
  // The new logbook holds clones, so the loaded one stays as it was. Indexes into the result are
  // not indexes into the original: with --from 5, the first dive kept has index 0.
  auto range = std::make_unique<TLogbook>();
  range->ComputerId = logbook.ComputerId;
  for (int i = 0; i < logbook.Count(); ++i) {
    const TDive& dive = *logbook.At(i);
    // Read as unsigned 16 bits to match the bounds of 0 to 65535; a stored -1 counts as 65535.
    long number = static_cast<uint16_t>(dive.DiveNumber);
    // Both bounds are inclusive, and a missing one does not limit. A reversed range such as 9 to 3
    // selects nothing, which RunStatistics reports as an error.
    if ((o.From >= 0 && number < o.From) || (o.To >= 0 && number > o.To)) continue;
    range->AtInsert(range->Count(), dive.Clone());
  }
  return range;
}

// "" for a dive without a valid date.
std::string IsoDate(int32_t day) { return IsCalendarDay(day) ? FormatDate(TFormatSettings{}, "yyyy-mm-dd", day) : ""; }

// The value is narrowed to 16 bits on the way, so only -32768 to 32767 reach the conversion
// unchanged.
double Shown(const TFormatSettings& format, int32_t value, int conversion) {
  return ToDisplay(format, static_cast<int16_t>(value), conversion);
}

// Indexed by the numeric value of TStatRecordKind, so the order here must follow that enumeration
// or records get each other's names. The names are also the JSON keys and CSV keys that readers of
// the output depend on.
const char* const RecordNames[StatRecordCount] = {"deepest",       "longest",   "coldest",   "busiestDay",
                                                  "longestSeries", "totalTime", "firstDive", "lastDive"};
// The dialog's dive type rows: nitrox, shore, boat, night, day, fresh water, sea (bits 8, 2, 3, 5, 4, 6, 7).
const std::pair<const char*, int> DiveTypes[] = {{"nitrox", 8}, {"shore", 2}, {"boat", 3}, {"night", 5},
                                                 {"day", 4},    {"freshWater", 6}, {"sea", 7}};

// Reduces the dialog's label to a plain key by dropping one final colon and the leading blanks, so
// "  x:" becomes "x". A label of blanks alone gives "".
std::string BandLabel(int band, bool imperial) {
  std::string label = DepthBandLabel(band, imperial);
  if (!label.empty() && label.back() == ':') label.pop_back();
  size_t start = label.find_first_not_of(' ');
  return start == std::string::npos ? "" : label.substr(start);
}

// A record's value as a number in the units shown (depth, minutes, temperature, dives, days).
double RecordNumber(const TStatRecord& r, TStatRecordKind kind, const TFormatSettings& format) {
  // Only depth and temperature depend on the units; with metric settings a deepest Value of 1850
  // gives 18.5. Minutes, dives and days pass through as they are.
  switch (kind) {
    case srDeepest: return Shown(format, r.Value, cvLength);
    case srColdest: return Shown(format, r.Value, cvTemperature);
    default: return r.Value;
  }
}

// Must stay in step with RecordNumber: a kind converted there needs its unit chosen by the same
// settings here. The empty default serves the first and last dive, which have no value to measure.
const char* RecordUnit(TStatRecordKind kind, const TFormatSettings& format) {
  switch (kind) {
    case srDeepest: return format.Imperial() ? "ft" : "m";
    case srColdest: return format.Imperial() ? "F" : "C";
    case srLongest: case srTotalTime: return "min";
    case srBusiestDay: return "dives";
    case srLongestSeries: return "days";
    default: return "";
  }
}

// What the three writers share. Dives and Format are references, so the logbook and the options
// must outlive the report. The Dive index of a record counts within Dives, so Figures must be
// computed from that same logbook.
struct TReport {
  const TLogbook& Dives;
  TStatCounts Counts;
  TStatFigures Figures;
  const TFormatSettings& Format;
  std::string Name;

  // A negative index gives nullptr, on which the writers leave out the dive's number, date and
  // place. The pointer still belongs to the logbook.
  const TDive* DiveOf(const TStatRecord& r) const { return r.Dive >= 0 ? Dives.At(r.Dive) : nullptr; }
};

// Builds the whole document in memory and leaves the printing to RunStatistics. The json type
// sorts object keys by name, so the order of the assignments does not show in the output; arrays
// keep theirs.
nlohmann::json Json(const TReport& r) {
  using nlohmann::json;
  const TStatCounts& c = r.Counts;
  const TStatFigures& f = r.Figures;
  const bool imperial = r.Format.Imperial();
  json dialog = {{"dives", c.Total}, {"totalMinutes", c.TimeSum}, {"meanMinutes", MeanDiveMinutes(r.Counts)}, {"repetitive", c.Repetitive}};
  // The key does not exist yet: [] creates it as null, and the first push_back makes that an
  // array.
  for (int b = 0; b < DepthBandCount; ++b) dialog["depthBands"].push_back({{"band", BandLabel(b, imperial)}, {"dives", c.Bands[b]}});
  for (const auto& [name, bit] : DiveTypes) dialog["diveTypes"][name] = c.TypeBits[bit];
  for (int k = 0; k < 12; ++k) dialog["activities"].push_back(c.ActivityBits[k]);
  dialog["otherActivity"] = c.OtherActivity;

  json charts;
  // Made an array explicitly because there may be no years; without this line the key would then
  // be missing instead of [].
  charts["years"] = json::array();
  for (const TYearFigures& y : f.Years) charts["years"].push_back({{"year", y.Year}, {"dives", y.Value.Dives}, {"minutes", y.Value.Minutes}});
  for (int m = 0; m < 12; ++m) {
    const TDivesAndTime& v = f.Months[static_cast<size_t>(m)];
    charts["months"].push_back({{"month", m + 1}, {"dives", v.Dives}, {"minutes", v.Minutes}});
  }
  // Pairs keys and counts by position, so counts needs at least as many entries as keys. It is
  // generic because the callers pass different containers. Starting from an array keeps an empty
  // list as [] and not null.
  auto bands = [](const std::vector<std::string>& keys, const auto& counts) {
    json list = json::array();
    for (size_t k = 0; k < keys.size(); ++k) list.push_back({{"band", keys[k]}, {"dives", counts[k]}});
    return list;
  };
  charts["depth"] = {{"unit", imperial ? "ft" : "m"}, {"bands", bands(BandKeys(DepthBandLimits(imperial)), f.DepthBands)},
                     {"withoutDepth", f.WithoutDepth}};
  charts["diveTime"] = {{"unit", "min"},
                        {"bands", bands(BandKeys(TimeBandLimitList()), f.TimeBands)},
                        {"withoutTime", f.WithoutTime}};
  // Unlike depth and time, the temperature bands have no fixed list of limits here: their number
  // and keys come from the figures themselves.
  std::vector<std::string> temperatureKeys;
  for (size_t k = 0; k < f.Temperatures.Dives.size(); ++k) temperatureKeys.push_back(TemperatureKey(f.Temperatures, k));
  charts["waterTemperature"] = {{"unit", imperial ? "F" : "C"},
                                {"bands", bands(temperatureKeys, f.Temperatures.Dives)},
                                {"withoutTemperature", f.WithoutTemperature}};

  json records;
  for (int k = 0; k < StatRecordCount; ++k) {
    auto kind = static_cast<TStatRecordKind>(k);
    const TStatRecord& rec = f.Records[kind];
    if (!rec.Present) {
      // An absent record keeps its key with null, so a reader finds the same record names for
      // every logbook. The CSV leaves the row out, and the text shows "-".
      records[RecordNames[k]] = nullptr;
      continue;
    }
    json one;
    // The first and last dive are described by the dive alone, so they get neither value nor unit.
    // The object starts as null and becomes an object with the first key set.
    if (kind != srFirstDive && kind != srLastDive) one = {{"value", RecordNumber(rec, kind, r.Format)}, {"unit", RecordUnit(kind, r.Format)}};
    if (const TDive* dive = r.DiveOf(rec)) {
      one["dive"] = static_cast<uint16_t>(dive->DiveNumber);
      std::string date = IsoDate(dive->Date);
      // A dive without a valid date gets null, not an empty string that a reader might try to
      // parse.
      one["date"] = date.empty() ? nlohmann::json() : nlohmann::json(date);
      one["place"] = Cp437ToUtf8(dive->Text1);
    }
    records[RecordNames[k]] = one;
  }
  return {{"file", r.Name}, {"units", imperial ? "imperial" : "metric"}, {"dialog", dialog}, {"charts", charts},
          {"records", records}};
}

// Writes one table for all figures: the first two columns say what a row is about, and columns
// that do not apply stay empty. Each row must come to the nine fields of the header.
void Csv(const TReport& r) {
  const TStatCounts& c = r.Counts;
  const TStatFigures& f = r.Figures;
  const bool imperial = r.Format.Imperial();
  std::cout << "figure,key,dives,minutes,value,unit,dive,date,place\r\n";
  // The first four fields are written here, and rest must supply the other five; the default of
  // four commas is five empty fields. Only key is passed through CsvField, so a caller must quote
  // any free text within rest itself.
  auto row = [](const std::string& figure, const std::string& key, const std::string& dives,
                const std::string& minutes, const std::string& rest = ",,,,") {
    std::cout << figure << ',' << CsvField(key) << ',' << dives << ',' << minutes << ',' << rest << "\r\n";
  };
  auto n = [](long v) { return std::to_string(v); };
  row("dives", "", n(c.Total), n(c.TimeSum));
  // The mean stands in the minutes column, with dives left empty, as it is no count.
  row("mean", "", "", n(MeanDiveMinutes(r.Counts)));
  row("repetitive", "", n(c.Repetitive), "");
  for (int b = 0; b < DepthBandCount; ++b) row("dialogDepth", BandLabel(b, imperial), n(c.Bands[b]), "");
  for (const auto& [name, bit] : DiveTypes) row("diveType", name, n(c.TypeBits[bit]), "");
  for (int k = 0; k < 12; ++k) row("activity", n(k), n(c.ActivityBits[k]), "");
  row("activity", "other", n(c.OtherActivity), "");
  for (const TYearFigures& y : f.Years) row("year", n(y.Year), n(y.Value.Dives), n(y.Value.Minutes));
  for (int m = 0; m < 12; ++m) row("month", n(m + 1), n(f.Months[static_cast<size_t>(m)].Dives), n(f.Months[static_cast<size_t>(m)].Minutes));
  std::vector<std::string> keys = BandKeys(DepthBandLimits(imperial));
  for (size_t k = 0; k < keys.size(); ++k) row("depth", keys[k], n(f.DepthBands[k]), "");
  row("depth", "none", n(f.WithoutDepth), "");
  keys = BandKeys(TimeBandLimitList());
  for (size_t k = 0; k < keys.size(); ++k) row("diveTime", keys[k], n(f.TimeBands[k]), "");
  row("diveTime", "none", n(f.WithoutTime), "");
  for (size_t k = 0; k < f.Temperatures.Dives.size(); ++k) row("water", TemperatureKey(f.Temperatures, k), n(f.Temperatures.Dives[k]), "");
  row("water", "none", n(f.WithoutTemperature), "");
  for (int k = 0; k < StatRecordCount; ++k) {
    auto kind = static_cast<TStatRecordKind>(k);
    const TStatRecord& rec = f.Records[kind];
    if (!rec.Present) continue;
    std::string rest;
    // Builds rest in two steps: value and unit, then dive, date and place. A longest dive of 57
    // minutes with number 12 gives "57,min,12,..."; the first dive starts with "," for two empty
    // fields and goes on ",12,...".
    if (kind != srFirstDive && kind != srLastDive) {
      char value[32];
      // RecordNumber returns a double for all kinds, so the format decides the look: one decimal
      // for depth and temperature, none for minutes, dives and days.
      std::snprintf(value, sizeof value, kind == srDeepest || kind == srColdest ? "%.1f" : "%.0f", RecordNumber(rec, kind, r.Format));
      rest = std::string(value) + "," + RecordUnit(kind, r.Format);
    } else {
      rest = ",";
    }
    if (const TDive* dive = r.DiveOf(rec))
      rest += "," + n(static_cast<uint16_t>(dive->DiveNumber)) + "," + IsoDate(dive->Date) + "," + CsvField(Cp437GlyphsToUtf8(dive->Text1));
    else
      rest += ",,,";
    row("record", RecordNames[k], "", "", rest);
  }
}

// 125 minutes give "2:05". Hours do not roll over into days, so 1500 minutes give "25:00". Expects
// minutes of zero or more.
std::string HoursMinutes(long minutes) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", minutes / 60, minutes % 60);
  return text;
}

void Text(const TReport& r) {
  const TStatCounts& c = r.Counts;
  const TStatFigures& f = r.Figures;
  const bool imperial = r.Format.Imperial();
  char line[256];
  std::snprintf(line, sizeof line, "%s: %d dives, %s h under water (mean %s), %d repetitive\n", r.Name.c_str(), c.Total,
                HoursMinutes(c.TimeSum).c_str(), HoursMinutes(MeanDiveMinutes(r.Counts)).c_str(), c.Repetitive);
  std::cout << line << "\nyear   dives    hours\n";
  for (const TYearFigures& y : f.Years) {
    std::snprintf(line, sizeof line, "%4d %7d %8s\n", y.Year, y.Value.Dives, HoursMinutes(y.Value.Minutes).c_str());
    std::cout << line;
  }
  std::cout << "\nmonth  dives    hours\n";
  for (int m = 0; m < 12; ++m) {
    const TDivesAndTime& v = f.Months[static_cast<size_t>(m)];
    std::snprintf(line, sizeof line, "%5d %6d %8s\n", m + 1, v.Dives, HoursMinutes(v.Minutes).c_str());
    std::cout << line;
  }
  // Keys and counts go together by position, as in Json. The elements of counts must be int to
  // suit %d. The "not given" line appears only when there are such dives, whereas JSON and CSV
  // state that number even when it is 0.
  auto bands = [&](const char* title, const std::vector<std::string>& keys, const auto& counts, int without) {
    std::cout << "\n" << title << "\n";
    for (size_t k = 0; k < keys.size(); ++k) {
      std::snprintf(line, sizeof line, "%10s %6d\n", keys[k].c_str(), counts[k]);
      std::cout << line;
    }
    if (without > 0) {
      std::snprintf(line, sizeof line, "%10s %6d\n", "not given", without);
      std::cout << line;
    }
  };
  bands(imperial ? "depth (ft)  dives" : "depth (m)   dives", BandKeys(DepthBandLimits(imperial)), f.DepthBands,
        f.WithoutDepth);
  bands("time (min)  dives", BandKeys(TimeBandLimitList()), f.TimeBands, f.WithoutTime);
  std::vector<std::string> keys;
  for (size_t k = 0; k < f.Temperatures.Dives.size(); ++k) keys.push_back(TemperatureKey(f.Temperatures, k));
  bands(imperial ? "water (F)   dives" : "water (C)   dives", keys, f.Temperatures.Dives, f.WithoutTemperature);
  std::cout << "\nrecords\n";
  for (int k = 0; k < StatRecordCount; ++k) {
    auto kind = static_cast<TStatRecordKind>(k);
    const TStatRecord& rec = f.Records[kind];
    // "-" stands for a record that is absent. The first and last dive set it to "" instead,
    // because the dive printed after the column says it all.
    std::string value = "-";
    if (rec.Present) {
      switch (kind) {
        case srDeepest: case srColdest: {
          char text[32];
          // Feet and Fahrenheit are rounded to whole numbers and metric values keep one decimal:
          // 60.7 prints as "61 ft", 18.5 as "18.5 m". The CSV keeps the decimal in both systems.
          std::snprintf(text, sizeof text, imperial ? "%.0f %s" : "%.1f %s", RecordNumber(rec, kind, r.Format),
                        RecordUnit(kind, r.Format));
          value = text;
          break;
        }
        // Shown as hours and minutes, so 625 gives "10:25 h"; JSON and CSV give the same record in
        // plain minutes.
        case srTotalTime: value = HoursMinutes(rec.Value) + " h"; break;
        case srFirstDive: case srLastDive: value = ""; break;
        default: value = std::to_string(rec.Value) + " " + RecordUnit(kind, r.Format);
      }
    }
    std::snprintf(line, sizeof line, "%-14s %10s", RecordNames[k], value.c_str());
    std::cout << line;
    if (const TDive* dive = r.DiveOf(rec))
      std::cout << "  dive " << static_cast<uint16_t>(dive->DiveNumber) << "  " << IsoDate(dive->Date) << "  "
                << Cp437GlyphsToUtf8(dive->Text1);
    std::cout << "\n";
  }
}

// The charts' screen of the dives, drawn on a graphics screen that no display shows, as a PNG.
int WritePicture(const TLogbook& dives, const TOptions& o) {
  LoadProgramTexts("the picture's texts are left out");
  // The headless display is chosen before its hooks go to the frame buffer, and graphics start
  // only after that. The test that compares pictures follows the same order.
  UseHeadlessDisplay();
  Framebuffer().SetHooks(DisplayGraphicsHooks());
  TGraphics graphics(Framebuffer());
  GraphicsInit(graphics, false);
  // The picture is finished in memory before the output file is touched, so a failure to draw
  // leaves an existing file alone.
  TResult<std::vector<uint8_t>> png = StatChartsPng(graphics, dives, NameAndExtension(o.Path), o.Format);
  if (!png) return Fail(o.Path + ": " + png.Error());
  const std::vector<uint8_t>& bytes = png.Value();
  TResult<> saved = SaveFileSafely(
      o.Png, 1 << 16, [&](TStream& out) { out.Write(bytes.data(), bytes.size()); }, TNamedBy::User);
  return saved ? 0 : Fail(o.Png + ": " + saved.Error());
}

// Checks first, then loads, selects, draws and prints. Nothing reaches standard output until the
// picture, if one is wanted, has been saved. Returns 0 on success and otherwise the exit code of
// the step that failed.
int RunStatistics(const std::vector<std::string>& args) {
  TOptions o;
  if (!ParseArgs(args, o)) return UsageError("statistics");
  // Has to come before anything is written, or --png with the logbook's own name would overwrite
  // the dives.
  if (OutputReplacesInput(o.Png, {o.Path})) return 1;
  std::unique_ptr<TLogbook> logbook = LoadLogbookOrComplain(o.Path);
  if (!logbook) return 1;
  std::unique_ptr<TLogbook> dives = DivesInRange(*logbook, o);
  // Selecting nothing is an error only when a bound was given; an empty logbook without a range
  // goes on to the report.
  if ((o.From >= 0 || o.To >= 0) && dives->Count() == 0) {
    // The message fills in the bound that was not given: --from 9000 alone reads "9000 to 65535".
    return Fail(o.Path + ": no dives numbered " + std::to_string(o.From >= 0 ? o.From : 0) + " to " +
                std::to_string(o.To >= 0 ? o.To : 65535));
  }
  if (!o.Png.empty())
    if (int failed = WritePicture(*dives, o)) return failed;
  // With --png alone the command prints nothing. Adding --json or --csv gives both picture and
  // figures; no option asks for the text, so it cannot be had together with a picture.
  if (!o.Png.empty() && !o.FormGiven) return 0;
  // The values follow the order of TReport's fields. The references are to dives and o, locals
  // that live until the function returns.
  TReport report{*dives, CountStatistics(dives.get()), ComputeStatFigures(*dives, o.Format), o.Format,
                 NameAndExtension(o.Path)};
  switch (o.Form) {
    // The file's name is the host's bytes: any that are not UTF-8 show as U+FFFD.
    case TForm::Json:
      std::cout << Json(report).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
      break;
    case TForm::Csv: Csv(report); break;
    case TForm::Text: Text(report); break;
  }
  return 0;
}

// Constructed with the program's static objects, so the command is announced without any other
// code naming RunStatistics.
TCommandRegistrar Registrar({"statistics", "FILE.LOG [--from N --to M] [--json|--csv] [--png OUT.png] [--imperial]",
                             "the figures of qd's statistics dialog and its charts (dives and hours per year and "
                             "month, dives by depth, time and water temperature) and the records (deepest, longest, "
                             "coldest, busiest day, longest series of days, time under water, first and last dive) "
                             "of the dives numbered N to M; with --png the charts as qd draws them",
                             &RunStatistics});

}  // namespace
