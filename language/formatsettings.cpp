/*
 * Stores and looks up the names by number, ignoring or answering with an empty text what lies out
 * of range, and builds the start settings.
 */
#include "language/formatsettings.h"

#include "platform/rtl/clock.h"

namespace {
// The getters return references, so the empty answer needs an object that outlives the call.
const std::string NoName;
}

void TFormatSettings::SetMonthName(int month, const std::string& name) {
  if (month >= 1 && month <= 12) MonthNames[month] = name.substr(0, 12);
}

void TFormatSettings::SetWeekdayName(int weekday, const std::string& name) {
  if (weekday >= 0 && weekday <= 6) WeekdayNames[weekday] = name.substr(0, 15);
}

const std::string& TFormatSettings::MonthName(int month) const {
  return month >= 1 && month <= 12 ? MonthNames[month] : NoName;
}

const std::string& TFormatSettings::WeekdayName(int weekday) const {
  return weekday >= 0 && weekday <= 6 ? WeekdayNames[weekday] : NoName;
}

TFormatSettings FormatSettingsAtStart(int units) {
  // Any number but usImperial counts as metric.
  TFormatSettings format(units == usImperial ? usImperial : usMetric);
  TDosDateTime now = GetDosDateTime();
  format.CurrentYear = now.Year;
  format.CurrentMonth = now.Month;
  return format;
}
