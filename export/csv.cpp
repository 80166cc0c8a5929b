#include "export/csv.h"

#include <algorithm>

#include "language/datefmt.h"
#include "language/units.h"
#include "logbook/diveops.h"
#include "platform/rtl/madeahead.h"
#include "profile/decomodel.h"

namespace {

// A stored value (0.01 of the metric unit) in the export's units, by the program's own
// conversions; imperial values keep one decimal. "" for NoValue.
std::string Measure(int16_t value, TConversion kind, bool imperial) {
  if (!Known(value)) return "";
  if (!imperial) return Fixed(value / 100.0, 2);
  switch (kind) {
    case cvLength: return Fixed(value * 3.3 / 100, 1);
    case cvTemperature: return Fixed(value * 9.0 / 500 + 32, 1);
    case cvVolume: return Fixed(value * 7.0 / 100, 1);
    case cvPressure: return Fixed(value * 14.5038 / 100, 1);
    default: return Fixed(value / 100.0, 2);
  }
}

std::string Plain(int16_t value) { return Known(value) ? std::to_string(value) : std::string(); }

void AppendRow(std::string& text, const std::vector<std::string>& fields) {
  for (size_t k = 0; k < fields.size(); ++k) text += (k ? "," : "") + CsvField(fields[k]);
  text += "\r\n";
}

std::string MarkNames(const TProfileSample& s) {
  static constexpr std::pair<uint16_t, const char*> Marks[] = {
      {MarkRbt, "rbt"}, {MarkUp, "up"}, {MarkDown, "down"}, {MarkBreathing, "breathing"}};
  std::string text;
  for (const auto& [mark, name] : Marks)
    if (IsMarked(mark, s)) text += (text.empty() ? "" : " ") + std::string(name);
  return text;
}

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
  }
  return h;
}

// The file's dates and times are ISO 8601 whatever the program shows: the pictures' own forms.
const TFormatSettings IsoForms;

std::vector<std::string> DiveRow(TExportDive& d, const TExportContext& c) {
  const TDive& dive = d.Dive;
  const bool imp = c.Imperial;
  std::string date = FormatDate(IsoForms, "yyyy-mm-dd", dive.Date);
  if (std::string time; !IsoDateTime(dive.Date, 0, time)) {
    d.Lost("date " + std::to_string(dive.Date) + " is not valid, left empty");
    date.clear();
  }
  std::string start;
  if (dive.StartTime <= 1439) start = FormatTime(IsoForms, "hh:mm", dive.StartTime * 60);
  else if (dive.StartTime != static_cast<uint16_t>(NoValue))
    d.Lost("start time " + std::to_string(dive.StartTime) + " min is not a time of day, left empty");
  const TProfileDive* p = d.Profile.get();
  std::vector<std::string> row = {Known(dive.DiveNumber) ? std::to_string(dive.DiveNumber) : "",
                                  date,
                                  start,
                                  Plain(dive.SurfaceInterval),
                                  Measure(dive.MaxDepth, cvLength, imp),
                                  Plain(dive.DiveTime),
                                  Measure(dive.WaterTemp, cvTemperature, imp),
                                  Measure(dive.TankVolume, cvVolume, imp),
                                  Measure(dive.PressureDrop, cvPressure, imp),
                                  dive.AltitudeClass ? std::to_string(dive.AltitudeClass) : "",
                                  Measure(dive.Value2, cvLength, imp),
                                  d.Text(dive.Text1, "place"),
                                  d.Text(dive.Text2, "buddy"),
                                  d.Text(dive.Text3, "country"),
                                  d.Text(DiveTypeText(dive.DiveType), "dive type"),
                                  d.Text(ActivitiesText(dive.Activities, dive.ActivityText), "activities"),
                                  d.Text(ComputerFlagsText(dive.ComputerFlags), "computer status"),
                                  d.Text(dive.Text4, "notes"),
                                  p ? std::to_string(p->LastSample + 1) : "0"};
  if (c.Model) {
    int level = 0, cns = 0;
    if (p && d.ModelRun) {
      for (int k = 0; k <= p->LastSample; ++k) {
        level = std::max<int>(level, p->Samples[k].DecoLevel);
        cns = std::max<int>(cns, p->Samples[k].CnsPercent);
      }
    }
    const bool modelled = p && d.ModelRun;
    row.push_back(modelled ? std::to_string(StopDepthShown(p->AltitudeClass, imp, level)) : "");
    row.push_back(modelled ? std::to_string(cns) : "");
  }
  return row;
}

std::vector<std::string> SampleHeader(const TExportContext& c) {
  const bool imp = c.Imperial;
  std::vector<std::string> h = {"dive_number", "time_s",      imp ? "depth_ft" : "depth_m", "temperature_class",
                                "work_class",  "bubble_class", "marks"};
  if (c.Model) {
    for (const char* name : {"deco_level", imp ? "stop_depth_ft" : "stop_depth_m", "stop_time_min",
                             "ascent_time_min", "no_stop_time_min", "cns_percent"})
      h.push_back(name);
    for (int i = 1; i <= 8; ++i) h.push_back("saturation" + std::to_string(i) + "_percent");
  }
  return h;
}

void SampleRows(std::string& text, const TExportDive& d, const TExportContext& c) {
  const TProfileDive& p = *d.Profile;
  const std::string number = Known(d.Dive.DiveNumber) ? std::to_string(d.Dive.DiveNumber) : "";
  const double factor = c.Imperial ? 33.0 : 10.0;
  for (int k = 0; k <= p.LastSample; ++k) {
    const TProfileSample& s = p.Samples[k];
    std::vector<std::string> row = {number,
                                    std::to_string(k * 20),
                                    Shortest(SamplePressure(s) * factor),
                                    std::to_string(TempClass(s)),
                                    std::to_string(WorkClass(s)),
                                    std::to_string(BubbleClass(s)),
                                    MarkNames(s)};
    if (c.Model && d.ModelRun) {
      row.push_back(std::to_string(s.DecoLevel));
      row.push_back(std::to_string(StopDepthShown(p.AltitudeClass, c.Imperial, s.DecoLevel)));
      row.push_back(std::to_string(s.StopTime));
      row.push_back(std::to_string(s.AscentTime));
      row.push_back(s.DecoLevel > 0 ? "0" : std::to_string(s.NoStopTime));
      row.push_back(std::to_string(s.CnsPercent));
      for (uint8_t sat : s.Saturation) row.push_back(std::to_string(sat));
    }
    AppendRow(text, row);
  }
}

}  // namespace

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

TExportResult ExportCsv(const TLogbook& logbook, const TExportContext& context, const TExportSink& sink) {
  TExportResult result;
  result.Error = ModelTablesMissing(context);
  if (!result.Error.empty()) return result;
  const std::vector<const TDive*> dives = ExportedDives(logbook, context);
  auto tables = context.Model ? std::make_unique<TDecoTables>(ReadDecoTables(context.TableDirectory)) : nullptr;
  TMadeAhead<TDiveText> rows(dives.size(), [&](size_t k) {
    TDiveText out;
    TExportDive d(*dives[k], out.Losses);
    d.SetProfile(DecodeProfile(*dives[k], tables.get()), tables != nullptr);
    if (!context.Samples) AppendRow(out.Text, DiveRow(d, context));
    else if (d.Profile) SampleRows(out.Text, d, context);
    return out;
  });
  std::string header;
  AppendRow(header, context.Samples ? SampleHeader(context) : DiveHeader(context));
  bool ok = sink(header.data(), header.size());
  for (size_t k = 0; k < dives.size() && ok; ++k) {
    TDiveText dive = rows.Next();
    ok = sink(dive.Text.data(), dive.Text.size());
    result.Losses.insert(result.Losses.end(), dive.Losses.begin(), dive.Losses.end());
    ++result.Dives;
  }
  if (!ok) result.Error = "the CSV text could not be written";
  return result;
}
