// qdlog list: one line per dive.
#include <cstdio>
#include <iostream>

#include "language/datefmt.h"
#include "language/units.h"
#include "platform/rtl/cp437.h"
#include "tools/qdlog/command.h"

namespace {

// Gives the empty string for a value that was not recorded, and the caller's %9s or %7s then pads
// it, so the columns stay aligned. The test is on the stored value, not on the converted one: the
// caller has already computed "shown" from the marker, and that number must not be printed.
std::string Field(int16_t value, const char* format, double shown) {
  char text[32];
  if (value == NoValue) return "";
  std::snprintf(text, sizeof text, format, shown);
  return text;
}

int RunList(const std::vector<std::string>& args) {
  std::string path;
  TFormatSettings format;
  for (const auto& a : args) {
    if (a == "--imperial") format.Units = usImperial;
    else if (a == "--metric") format.Units = usMetric;
    else if (!a.empty() && a[0] == '-') return UsageError("list");
    else if (path.empty()) path = a;
    else return UsageError("list");
  }
  if (path.empty()) return UsageError("list");
  std::unique_ptr<TLogbook> logbook = LoadLogbookOrComplain(path);
  if (!logbook) return 1;
  // The unit is part of the format, so it disappears together with a missing depth.
  const char* depthFormat = format.Imperial() ? "%.0f ft" : "%.1f m";
  logbook->ForEach([&](const TDive* d) {
    std::string number = d->DiveNumber == NoValue ? "----" : FormatDiveNumber(d->DiveNumber);
    std::string date = FormatDate(format, "yyyy-mm-dd", d->Date);
    // Five blanks take the width of "hh:mm". StartTime counts minutes and FormatTime is given
    // seconds: 90 becomes 5400, shown as 01:30.
    std::string time = d->StartTime == NoValue ? "     " : FormatTime(format, "hh:mm", d->StartTime * 60);
    char line[128];
    // Only the columns go through the fixed buffer, where snprintf cuts off what does not fit. The
    // dive's text has no such bound here and is streamed after it.
    std::snprintf(line, sizeof line, "%s  %s  %s  %9s  %7s  ", number.c_str(), date.c_str(), time.c_str(),
                  Field(d->MaxDepth, depthFormat, ToDisplay(format, d->MaxDepth, cvLength)).c_str(),
                  Field(d->DiveTime, "%.0f min", d->DiveTime).c_str());
    // A text's control characters show as the glyphs qd's screen shows for them: an Esc of a
    // logbook never reaches the terminal as the start of a sequence.
    std::cout << line << Cp437GlyphsToUtf8(d->Text1) << "\n";
  });
  return 0;
}

TCommandRegistrar Registrar({"list", "FILE.LOG [--imperial]",
                             "one line per dive: number, date, start time, maximum depth, dive time, first text",
                             &RunList});

}  // namespace
