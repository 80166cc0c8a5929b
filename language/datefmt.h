// Dates, times and dive numbers through the pictures of the language file.
//
// A date picture marks its fields with letters: m month number, d day, y year, n month name,
// w weekday name. A lower-case letter pads a number with "0", an upper-case one with blanks and
// shows a name in capitals. Time pictures use h, m, s, and t / e for "am"/"pm".
#pragma once

#include <cstdint>
#include <string>

#include "language/formatsettings.h"

// The national upper-case table of code page 437: a..z to A..Z, accented letters 128..165 to
// their capitals (the table DOS uses when the country gives none), everything else unchanged.
uint8_t NationalUpper(uint8_t c);
std::string NationalUpper(const std::string& s);

// Dates take the names and the separator of the settings, and a date typed without year or
// month their defaults; times take the separator.
std::string FormatDate(const TFormatSettings& format, const std::string& picture, int32_t dayNumber);
int32_t ParseDate(const TFormatSettings& format, const std::string& picture, const std::string& text);
std::string FormatTime(const TFormatSettings& format, const std::string& picture, int32_t seconds);
int32_t ParseTime(const std::string& picture, const std::string& text);

// The number right-aligned in 4 columns with leading blanks as "0": 7 -> "0007".
std::string FormatDiveNumber(int16_t number);
