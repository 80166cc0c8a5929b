// Dates, times and dive numbers through the pictures of the language file.
//
// A date picture marks its fields with letters: m month number, d day, y year, n month name,
// w weekday name. A lower-case letter pads a number with "0", an upper-case one with blanks and
// shows a name in capitals. Time pictures use h, m, s, and t / e for "am"/"pm".
#pragma once

#include <cstdint>
#include <string>

// Month names (1..12, at most 12 characters) and weekday names (0 = Sunday, at most 15), filled
// from the language file at start-up; English until then.
void SetMonthName(int month, const std::string& name);
void SetWeekdayName(int weekday, const std::string& name);
const std::string& MonthName(int month);
const std::string& WeekdayName(int weekday);

extern char DateSeparator;  // replaces "/" of date pictures
extern char TimeSeparator;  // replaces ":" of time pictures

// The defaults of date entry: the PC's year and month, read at start-up (InitDateEntry) or set by tests.
extern int CurrentYear;
extern int CurrentMonth;
void InitDateEntry();

// The national upper-case table of code page 437: a..z to A..Z, accented letters 128..165 to
// their capitals (the table DOS uses when the country gives none), everything else unchanged.
uint8_t NationalUpper(uint8_t c);
std::string NationalUpper(const std::string& s);

std::string FormatDate(const std::string& picture, int32_t dayNumber);
int32_t ParseDate(const std::string& picture, const std::string& text);
std::string FormatTime(const std::string& picture, int32_t seconds);
int32_t ParseTime(const std::string& picture, const std::string& text);

// The number right-aligned in 4 columns with leading blanks as "0": 7 -> "0007".
std::string FormatDiveNumber(int16_t number);
