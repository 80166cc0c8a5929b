// Stroked font glyphs: the strokes of one character in font units, y downwards, the baseline at
// y = 9 and capitals reaching up to y = -12 (the Hershey Roman proportions).
#pragma once

#include <cstdint>

struct TStrokeGlyph {
  int8_t Left, Right;    // the glyph's extent; the advance is Right − Left
  const int8_t* Points;  // x, y pairs; a pair of −128 lifts the pen
  uint16_t Count;        // pairs
};

// The characters 32..126 of the Triplex font.
extern const TStrokeGlyph TriplexGlyphs[95];

constexpr int StrokeTop = -12;
constexpr int StrokeBaseline = 9;
constexpr int StrokeBottom = 16;  // lowest descender
