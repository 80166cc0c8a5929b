// Day numbers: days counted from 1 January 1600 = 0 in the proleptic Gregorian calendar; -1 is the invalid date.
#pragma once

#include <cstdint>

constexpr int32_t InvalidDate = -1;

bool IsLeapYear(int year);
int DaysInMonth(int month, int year);
// A two-digit year (below 100) lies in the 1900s. Invalid dates (before 1600, after 3999) give -1.
int32_t DayNumber(int day, int month, int year);

// A day of the calendar (1 January 1600 .. 31 December 3999); a damaged file's day number may be
// any other.
bool IsCalendarDay(int32_t dayNumber);

struct TDMY {
  int Day = 0, Month = 0, Year = 0;
};
TDMY DateToDMY(int32_t dayNumber);

// 0 = Sunday .. 6 = Saturday; 7 for the invalid date.
int DayOfWeek(int32_t dayNumber);

// Day number of the PC's date, and seconds since midnight of its time.
int32_t Today();
int32_t SecondsNow();
