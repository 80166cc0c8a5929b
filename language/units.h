// Conversions between the stored metric values and what the user sees and types.
//
// Dive values are stored as integers in 0.01 of the metric unit. The shown value is v / 100 in
// metric units and a rounded imperial number otherwise; entered numbers go the other way.
#pragma once

#include <cstdint>
#include <string>

#include "language/formatsettings.h"

// Marks a 16-bit dive field that holds no value: skipped in sums, shown blank.
constexpr int16_t NoValue = 0x7FFF;

enum TConversion : int { cvNone = 0, cvLength = 1, cvTemperature = 2, cvVolume = 3, cvPressure = 4 };

// Rounds to the nearest integer, halves away from zero.
long Nearest(double x);

// The unit label of a conversion in the given units ("m", "ft", "\xF8" "C", ...); "" for none.
std::string UnitLabel(int conversion, int units);

// The shown number in the settings' units: v / 100 in metric units, the rounded imperial value
// otherwise.
double ToDisplay(const TFormatSettings& format, int16_t value, int conversion);
// The stored value of an entered number (a length may have a decimal: 18.5), rounded; NoValue
// when it does not fit the 16-bit field.
int16_t FromDisplay(const TFormatSettings& format, double entered, int conversion);

// The number as the dive editor shows it for editing.
long EditorValue(const TFormatSettings& format, int16_t value, int conversion);
// The editor's text of a length, which takes one decimal: metric lengths with their tenth where it
// is not 0 (2550 gives "25.5", 2500 "25"), feet whole as EditorValue gives them.
std::string EditorLengthText(const TFormatSettings& format, int16_t value);
// A number of the detail pane: blanks for NoValue, else the value right-aligned to width (a
// metric length with one decimal in 5 columns), then a blank and the unit label.
std::string FormatPaneNumber(const TFormatSettings& format, int16_t value, int conversion, int width);
