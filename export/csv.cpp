/*
 * Turns the chosen dives into CSV text and passes it to a sink, the header first and then one
 * block of text a dive. Each dive is wrapped in a TExportDive, which supplies its values and
 * gathers the losses; DiveRow or SampleRows makes fields of it, and AppendRow quotes and joins
 * them. Header and row functions must give their columns in the same order, since nothing checks
 * one against the other. Separator and decimal sign both follow DecimalComma, so a decimal comma
 * does not collide with the separator.
 */
#include "export/csv.h"

#include <algorithm>

#include "language/datefmt.h"
#include "language/units.h"
#include "logbook/diveops.h"
#include "platform/rtl/madeahead.h"
#include "profile/decomodel.h"

namespace {

// A number with a fraction as the file's form writes it: with a decimal point, or a comma.
std::string Decimal(std::string number, const TExportContext& c) {
  // Meant for the text of a number alone, as each point in the string is replaced: 18.30 becomes
  // 18,30.
  if (c.DecimalComma) std::replace(number.begin(), number.end(), '.', ',');
  return number;
}

// A stored value (0.01 of the metric unit) in the export's units, by the program's own
// conversions; imperial values keep one decimal. "" for NoValue.
std::string Measure(int16_t value, TConversion kind, const TExportContext& c) {
  if (!Known(value)) return "";
  // The divisor is 100.0 because an integer division would drop the hundredths: 2250 gives 22.50,
  // not 22.00.
  if (!c.Imperial) return Decimal(Fixed(value / 100.0, 2), c);
  // Each factor converts the unit and removes the scale of 100 at once. 1830 (18.30 m) gives 1830
  // * 3.3 / 100 = 60.39, written 60.4 ft; 2250 (22.50 °C) gives 40.5 + 32 = 72.5 °F.
  switch (kind) {
    case cvLength: return Decimal(Fixed(value * 3.3 / 100, 1), c);
    case cvTemperature: return Decimal(Fixed(value * 9.0 / 500 + 32, 1), c);
    case cvVolume: return Decimal(Fixed(value * 7.0 / 100, 1), c);
    case cvPressure: return Decimal(Fixed(value * 14.5038 / 100, 1), c);
    default: return Decimal(Fixed(value / 100.0, 2), c);
  }
}

// For values stored in whole units, such as minutes. An unknown value gives an empty cell, so that
// its marker number is not read as a measurement.
std::string Plain(int16_t value) { return Known(value) ? std::to_string(value) : std::string(); }

char Separator(const TExportContext& c) { return c.DecimalComma ? ';' : ','; }

// Takes the fields unquoted and quotes them itself; a field quoted beforehand would have its
// quotes doubled. An empty field still gets its separator, which keeps the later columns in place.
void AppendRow(std::string& text, const std::vector<std::string>& fields, const TExportContext& c) {
  const char separator = Separator(c);
  for (size_t k = 0; k < fields.size(); ++k) text += (k ? std::string(1, separator) : "") + CsvField(fields[k], separator);
  text += "\r\n";
}

// The item of a choice list by the program's language, else its number; "" for none.
std::string ChoiceText(TExportDive& d, TChoiceListNo list, const TExportContext& c) {
  const int index = d.Choice(list);
  if (index == 0) return "";
  const std::string name = ChoiceName(c, list, index);
  // Without a name the item's number stands in, so suit 5 is written as 5. Any list but clSuit is
  // passed on under the label current, so a further list would need a label of its own here.
  return name.empty() ? std::to_string(index) : d.Text(name, list == clSuit ? "suit" : "current");
}

// What the model showed that its numbers cannot say: a deco obligation past its range, an oxygen
// dose past its counter.
std::string ModelAlarms(bool decoPastRange, bool cnsPastCounter) {
  // Both alarms share one cell with a space between them, which needs no quoting with either
  // separator.
  std::string text = decoPastRange ? "deco-out-of-range" : "";
  if (cnsPastCounter) text += std::string(text.empty() ? "" : " ") + "cns-out-of-range";
  return text;
}

std::string MarkNames(const TProfileSample& s) {
  static constexpr std::pair<uint16_t, const char*> Marks[] = {
      {MarkRbt, "rbt"}, {MarkUp, "up"}, {MarkDown, "down"}, {MarkBreathing, "breathing"}};
  std::string text;
  for (const auto& [mark, name] : Marks)
    if (IsMarked(mark, s)) text += (text.empty() ? "" : " ") + std::string(name);
  return text;
}

// Gives 21 columns, or 24 with Model. DiveRow fills them by position, so a column added or moved
// here needs the same change there.
std::vector<std::string> DiveHeader(const TExportContext& c) {
  const bool imp = c.Imperial;
  std::vector<std::string> h = {"dive_number",
                                "date",
                                "start_time",
                                "surface_interval_min",
                                imp ? "max_depth_ft" : "max_depth_m",
                                "dive_time_min",
                                imp ? "water_temp_f" : "water_temp_c",
                                imp ? "tank_volume_cft" : "tank_volume_l",
                                imp ? "pressure_used_psi" : "pressure_used_bar",
                                "altitude_class",
                                imp ? "visibility_ft" : "visibility_m",
                                "suit",
                                "current",
                                "place",
                                "buddy",
                                "country",
                                "dive_type",
                                "activities",
                                "computer_status",
                                "notes",
                                "samples"};
  if (c.Model) {
    h.push_back(imp ? "deepest_stop_ft" : "deepest_stop_m");
    h.push_back("max_cns_percent");
    h.push_back("model_alarms");
  }
  return h;
}

// The file's dates and times are ISO 8601 whatever the program shows: the pictures' own forms.
const TFormatSettings IsoForms;

// Builds the cells of one dive. A value that cannot be true leaves its cell empty and is named in
// the dive's losses, while a value that is merely unknown leaves it empty without a loss.
std::vector<std::string> DiveRow(TExportDive& d, const TExportContext& c) {
  const TDive& dive = d.Dive;
  std::string date = FormatDate(IsoForms, "yyyy-mm-dd", dive.Date);
  // IsoDateTime serves only as a test of the day here: its text is dropped, and the date formatted
  // above is cleared when the test fails.
  if (std::string time; !IsoDateTime(dive.Date, 0, time)) {
    d.Lost("date " + std::to_string(dive.Date) + " is not valid, left empty");
    date.clear();
  }
  std::string start;
  // The time is in minutes after midnight, so 1439 is 23:59 and 1440 is refused. It is multiplied
  // into seconds for FormatTime: 600 becomes 36000, shown as 10:00.
  if (dive.StartTime <= 1439) start = FormatTime(IsoForms, "hh:mm", dive.StartTime * 60);
  else if (dive.StartTime != static_cast<uint16_t>(NoValue))
    d.Lost("start time " + std::to_string(dive.StartTime) + " min is not a time of day, left empty");
  int16_t interval = dive.SurfaceInterval;
  // Known is asked first so that the marker for a missing interval is not reported as a negative
  // one.
  if (Known(interval) && interval < 0) {
    d.Lost("surface interval " + std::to_string(interval) + " min cannot be negative, left empty");
    interval = NoValue;
  }
  const TProfileDive* p = d.Profile.get();
  const int altitude = d.Choice(clAltitude);
  // The cells must match DiveHeader one for one. The words left empty go into the text of a loss,
  // as CSV can leave a blank where another format has to write something. LastSample is an index,
  // hence the + 1 in the count of samples.
  std::vector<std::string> row = {Known(dive.DiveNumber) ? std::to_string(dive.DiveNumber) : "",
                                  date,
                                  start,
                                  Plain(interval),
                                  Measure(d.Value(mdMaxDepth, "left empty"), cvLength, c),
                                  Plain(d.Value(mdDiveTime, "left empty")),
                                  Measure(d.Value(mdWaterTemp, "left empty"), cvTemperature, c),
                                  Measure(d.Value(mdTankVolume, "left empty"), cvVolume, c),
                                  Measure(d.Value(mdPressureDrop, "left empty"), cvPressure, c),
                                  altitude ? std::to_string(altitude) : "",
                                  Measure(d.Value(mdVisibility, "left empty"), cvLength, c),
                                  ChoiceText(d, clSuit, c),
                                  ChoiceText(d, clCurrent, c),
                                  d.Text(dive.Text1, "place"),
                                  d.Text(dive.Text2, "buddy"),
                                  d.Text(dive.Text3, "country"),
                                  d.Text(DiveTypeText(dive.DiveType), "dive type"),
                                  d.Text(WholeActivitiesText(dive.Activities, dive.ActivityText), "activities"),
                                  d.Text(ComputerFlagsText(dive.ComputerFlags), "computer status"),
                                  d.Text(dive.Text4, "notes"),
                                  p ? std::to_string(p->LastSample + 1) : "0"};
  if (c.Model) {
    // Both branches add three cells, so a row keeps its 24 columns when the dive has no profile or
    // the model was not run.
    if (p && d.ModelRun) {
      // The deepest stop shown, unless the model was past its range, where it knows none.
      int level = 0, cns = 0;
      bool pastRange = false;
      // Level and dose are the highest of the dive. One sample past the range is enough to blank
      // the deepest stop for the whole dive.
      for (int k = 0; k <= p->LastSample; ++k) {
        level = std::max<int>(level, p->Samples[k].DecoLevel);
        pastRange = pastRange || DecoPastRange(p->Samples[k]);
        cns = std::max(cns, d.Cns(k));
      }
      row.push_back(pastRange ? "" : std::to_string(StopDepthShown(p->AltitudeClass, c.Imperial, level)));
      row.push_back(std::to_string(cns));
      // The oxygen alarm stays on once the counter is passed, so asking at the last sample covers
      // the whole dive.
      row.push_back(ModelAlarms(pastRange, d.CnsPastCounter(p->LastSample)));
    } else {
      row.insert(row.end(), 3, "");
    }
  }
  return row;
}

// Gives 7 columns, or 22 with Model: six values, eight saturations and the alarms are added.
// SampleRows fills them by position.
std::vector<std::string> SampleHeader(const TExportContext& c) {
  const bool imp = c.Imperial;
  std::vector<std::string> h = {"dive_number", "time_s",      imp ? "depth_ft" : "depth_m", "temperature_class",
                                "work_class",  "bubble_class", "marks"};
  if (c.Model) {
    for (const char* name : {"deco_level", imp ? "stop_depth_ft" : "stop_depth_m", "stop_time_min",
                             "ascent_time_min", "no_stop_time_min", "cns_percent"})
      h.push_back(name);
    for (int i = 1; i <= 8; ++i) h.push_back("saturation" + std::to_string(i) + "_percent");
    h.push_back("model_alarms");
  }
  return h;
}

// The dive must have a profile, which ExportCsv tests before the call. The dive number is repeated
// in every row, since the rows of several dives follow each other in one text.
void SampleRows(std::string& text, const TExportDive& d, const TExportContext& c) {
  const TProfileDive& p = *d.Profile;
  const std::string number = Known(d.Dive.DiveNumber) ? std::to_string(d.Dive.DiveNumber) : "";
  // Turns pressure into depth: 3.0 gives 30 m or 99 ft.
  const double factor = c.Imperial ? 33.0 : 10.0;
  for (int k = 0; k <= p.LastSample; ++k) {
    const TProfileSample& s = p.Samples[k];
    // Samples lie 20 seconds apart and start at 0, so sample 51 stands at 1020 s, or 17:00 min.
    std::vector<std::string> row = {number,
                                    std::to_string(k * 20),
                                    Decimal(Shortest(SamplePressure(s) * factor), c),
                                    std::to_string(TempClass(s)),
                                    std::to_string(WorkClass(s)),
                                    std::to_string(BubbleClass(s)),
                                    MarkNames(s)};
    if (c.Model && d.ModelRun) {
      // Past its range the model knows no stop depth; the computer shows 99 for both times.
      const bool pastRange = DecoPastRange(s);
      row.push_back(std::to_string(s.DecoLevel));
      row.push_back(pastRange ? "" : std::to_string(StopDepthShown(p.AltitudeClass, c.Imperial, s.DecoLevel)));
      row.push_back(std::to_string(s.StopTime));
      row.push_back(std::to_string(s.AscentTime));
      // Once a stop is due no time without stops is left, so 0 is written whatever the sample
      // holds.
      row.push_back(s.DecoLevel > 0 ? "0" : std::to_string(s.NoStopTime));
      row.push_back(std::to_string(d.Cns(k)));
      for (uint8_t sat : s.Saturation) row.push_back(std::to_string(sat));
      row.push_back(ModelAlarms(pastRange, d.CnsPastCounter(k)));
    }
    AppendRow(text, row, c);
  }
}

}  // namespace

std::string CsvField(const std::string& text, char separator) {
  // Only the separator in use forces quotes: Reef; north goes out bare between commas and quoted
  // between semicolons. A single CR or LF forces them too, as it could be taken for the end of the
  // row.
  if (text.find_first_of(std::string(1, separator) + "\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

TExportResult ExportCsv(const TLogbook& logbook, const TExportContext& context, const TExportSink& sink) {
  TExportResult result;
  // Asked before the sink gets its first byte, so that missing tables leave no partial output.
  result.Error = ModelTablesMissing(context);
  if (!result.Error.empty()) return result;
  const std::vector<const TDive*> dives = ExportedDives(logbook, context);
  // Declared before rows, whose function reaches the tables by reference: locals are destroyed in
  // reverse order, so the tables outlive it. Without Model the pointer stays null and the profile
  // is decoded without them.
  auto tables = context.Model ? std::make_unique<TDecoTables>(ReadDecoTables(context.TableDirectory)) : nullptr;
  TMadeAhead<TDiveText> rows(dives.size(), [&](size_t k) {
    TDiveText out;
    TExportDive d(*dives[k], out.Losses);
    d.SetProfile(DecodeProfile(*dives[k], tables.get()), tables != nullptr);
    // With Samples a dive without a profile gives an empty text; it adds no row but is still
    // counted in Dives.
    if (!context.Samples) AppendRow(out.Text, DiveRow(d, context), context);
    else if (d.Profile) SampleRows(out.Text, d, context);
    return out;
  });
  // The byte order mark tells a spreadsheet that the text is UTF-8, not the system's code page.
  std::string header = context.DecimalComma ? "\xEF\xBB\xBF" : "";
  AppendRow(header, context.Samples ? SampleHeader(context) : DiveHeader(context), context);
  bool ok = sink(header.data(), header.size());
  // A sink that returns false ends the loop, and the error is set after it. The losses are added
  // here, dive by dive, because each dive gathers its own while its text is made.
  for (size_t k = 0; k < dives.size() && ok; ++k) {
    TDiveText dive = rows.Next();
    ok = sink(dive.Text.data(), dive.Text.size());
    result.Losses.insert(result.Losses.end(), dive.Losses.begin(), dive.Losses.end());
    ++result.Dives;
  }
  if (!ok) result.Error = "the CSV text could not be written";
  return result;
}
