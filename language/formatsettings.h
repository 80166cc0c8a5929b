// How a program shows and reads dates, times and measured values: the Units setting, the
// separators of date and time pictures, the defaults of date entry and the month and weekday
// names of the language. Each program makes one at start-up and hands it to what formats; the
// Units dialog changes the program's object, so the next drawing shows the other units.
#pragma once

#include <array>
#include <string>

enum TUnitSystem : int { usMetric = 0, usImperial = 1 };

class TFormatSettings {
 public:
  TFormatSettings() = default;
  explicit TFormatSettings(int units) : Units(units) {}

  int Units = usMetric;      // the Units setting
  char DateSeparator = '/';  // replaces "/" of date pictures
  char TimeSeparator = ':';  // replaces ":" of time pictures
  // The defaults of date entry (a date typed without year or month): the PC's year and month.
  int CurrentYear = 1995;
  int CurrentMonth = 1;

  bool Imperial() const { return Units == usImperial; }

  // Month names (1..12, at most 12 characters) and weekday names (0 = Sunday, at most 15);
  // English until the program takes the language's names. A number outside gives "".
  void SetMonthName(int month, const std::string& name);
  void SetWeekdayName(int weekday, const std::string& name);
  const std::string& MonthName(int month) const;
  const std::string& WeekdayName(int weekday) const;

 private:
  std::array<std::string, 13> MonthNames = {"",        "January",  "February", "March",  "April",
                                            "May",     "June",     "July",     "August", "September",
                                            "October", "November", "December"};
  std::array<std::string, 7> WeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
};

// A program's settings at start-up: the given units, the PC's year and month for date entry.
TFormatSettings FormatSettingsAtStart(int units);
