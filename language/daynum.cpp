/*
 * Converts between calendar dates and day numbers by integer arithmetic on years that begin in
 * March, so that a leap day falls at a year's end. DayNumber checks its input and DateToDMY
 * reverses its formula; both treat January and February 1600 apart, as they lie before the first
 * such year. Today feeds the PC's date through DayNumber.
 */
#include "language/daynum.h"

#include "platform/rtl/clock.h"

bool IsLeapYear(int year) {
  // Tested first, since 4000 also divides by 400 and would pass as a leap year below.
  if (year % 4000 == 0) return false;
  if (year % 100 == 0) return year % 400 == 0;
  return year % 4 == 0;
}

int DaysInMonth(int month, int year) {
  static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

int32_t DayNumber(int day, int month, int year) {
  if (year >= 0 && year < 100) year += 1900;
  if (month < 1 || month > 12 || year < 1600 || year > 3999 || day < 1 || day > DaysInMonth(month, year))
    return InvalidDate;
  if (year == 1600 && month < 3) return month == 1 ? day - 1 : day + 30;
  // January and February count with the year before. 5 March 1995 has y = 395 and gives 109572 +
  // 34698 + 0 + 59 + 5 = 144334.
  int32_t y = year - 1600 - (month < 3 ? 1 : 0);
  return day + (y / 100) * 146097 / 4 + ((y % 100) * 1461) / 4 + ((month < 3 ? 1836 : 0) + month * 153 - 457) / 5 +
         59;
}

bool IsCalendarDay(int32_t dayNumber) {
  static const int32_t last = DayNumber(31, 12, 3999);
  return dayNumber >= 0 && dayNumber <= last;
}

TDMY DateToDMY(int32_t dayNumber) {
  if (dayNumber == InvalidDate) return {};
  if (dayNumber <= 59) {
    if (dayNumber <= 30) return {dayNumber + 1, 1, 1600};
    return {dayNumber - 30, 2, 1600};
  }
  // 64 bits: a day number from a damaged file may be large enough to overflow 4 × dayNumber.
  int64_t i = 4 * static_cast<int64_t>(dayNumber) - 237;
  int64_t j = 4 * ((i % 146097) / 4) + 3;
  int32_t year = static_cast<int32_t>(100 * (i / 146097) + j / 1461);
  i = 5 * (((j % 1461) + 4) / 4) - 3;
  int32_t month = static_cast<int32_t>(i / 153);
  int32_t day = static_cast<int32_t>(((i % 153) + 5) / 5);
  // Month 0 is March here, so 10 and 11 are January and February of the next year.
  if (month < 10) {
    month += 3;
  } else {
    month -= 9;
    year += 1;
  }
  return {day, month, year + 1600};
}

int DayOfWeek(int32_t dayNumber) {
  if (dayNumber == InvalidDate) return 7;
  return static_cast<int>((dayNumber + 6) % 7);
}

int32_t Today() {
  TDosDateTime now = GetDosDateTime();
  return DayNumber(now.Day, now.Month, now.Year);
}

int32_t SecondsNow() {
  TDosDateTime now = GetDosDateTime();
  return now.Hour * 3600 + now.Minute * 60 + now.Second;
}
