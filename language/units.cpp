/*
 * Converts stored hundredths of metric units into shown numbers and back, and formats them for the
 * editor and the detail pane. The settings choose the unit system and the conversion chooses the
 * factor. Imperial texts go through ToDisplay, so pane and editor round them alike.
 */
#include "language/units.h"

#include <cmath>
#include <cstdio>

long Nearest(double x) { return static_cast<long>(std::round(x)); }

std::string UnitLabel(int conversion, int units) {
  // Rows follow TConversion. The degree literals are split because C and F would otherwise be read
  // as further hex digits.
  static const char* const labels[5][2] = {
      {"", ""}, {"m", "ft"}, {"\xF8" "C", "\xF8" "F"}, {"l", "cft"}, {"bar", "psi"}};
  if (conversion < 0 || conversion > 4) return "";
  return labels[conversion][units == usImperial ? 1 : 0];
}

double ToDisplay(const TFormatSettings& format, int16_t value, int conversion) {
  double v = value;
  if (!format.Imperial()) return conversion == cvNone ? v : v / 100;
  switch (conversion) {
    // 2550 (25.5 m) gives 84.15 and so 84.
    case cvLength: return static_cast<double>(Nearest(v * 3.3 / 100));
    case cvTemperature: return static_cast<double>(Nearest(v * 9 / 500 + 32));
    case cvVolume: return static_cast<double>(Nearest(v * 7 / 100));
    case cvPressure: return static_cast<double>(Nearest(v * 14.5038 / 100));
    default: return v;
  }
}

int16_t FromDisplay(const TFormatSettings& format, double a, int conversion) {
  double stored;
  if (conversion == cvNone) {
    stored = static_cast<double>(Nearest(a));
  } else if (!format.Imperial()) {
    // 326 is the largest metric entry: it becomes 32600, while 327 is refused although 32700 would
    // fit.
    if (a > 326) return NoValue;
    stored = static_cast<double>(Nearest(a * 100));
  } else {
    switch (conversion) {
      case cvLength: stored = static_cast<double>(Nearest(a * 100 / 3.3)); break;
      case cvTemperature: stored = static_cast<double>(Nearest((a - 32) / 9 * 500)); break;
      case cvVolume: stored = static_cast<double>(Nearest(a / 7 * 100)); break;
      default: stored = static_cast<double>(Nearest(a / 14.5038 * 100)); break;
    }
  }
  // Values beyond the 16-bit field would wrap into nonsense; they count as no value.
  if (stored > 32767 || stored < -32768) return NoValue;
  return static_cast<int16_t>(stored);
}

long EditorValue(const TFormatSettings& format, int16_t value, int conversion) {
  if (conversion == cvNone) return value;
  if (format.Imperial()) return static_cast<long>(ToDisplay(format, value, conversion));
  // The added 0.01 lifts negative halves: -2550 becomes -25.49 and gives -25, where plain rounding
  // would give -26.
  return Nearest(value / 100.0 + 0.01);
}

std::string EditorLengthText(const TFormatSettings& format, int16_t value) {
  if (format.Imperial()) return std::to_string(EditorValue(format, value, cvLength));
  // Rounding to tenths comes first, so 2596 becomes 260 tenths and is shown as "26" without a
  // decimal.
  long tenths = Nearest(value / 10.0);
  if (tenths % 10 == 0) return std::to_string(tenths / 10);
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(tenths) / 10);
  return text;
}

std::string FormatPaneNumber(const TFormatSettings& format, int16_t value, int conversion, int width) {
  if (value == NoValue) return std::string(8, ' ');
  char text[40];
  if (!format.Imperial() && conversion == cvLength) {
    std::snprintf(text, sizeof text, "%5.1f", static_cast<double>(Nearest(value / 10.0)) / 10.0);
  } else {
    // Metric numbers are divided by 100 here even for cvNone, so 47 shows as 0; in imperial units
    // ToDisplay passes it on as 47.
    long shown = format.Imperial() ? static_cast<long>(ToDisplay(format, value, conversion)) : Nearest(value / 100.0);
    std::snprintf(text, sizeof text, "%*ld", width, shown);
  }
  std::string out = text;
  if (conversion != cvNone) out += " " + UnitLabel(conversion, format.Units);
  return out;
}
