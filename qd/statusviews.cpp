/*
 * Paints two one-row fields in the same colour, a clock and a file name. The clock's Update reads
 * the time, stores and formats it when it has moved on, and asks for a redraw; Draw paints the
 * stored text.
 */
#include "qd/statusviews.h"

#include <cstdio>

#include "platform/rtl/clock.h"
#include "platform/rtl/dosfiles.h"

namespace {
// Both views draw in entry 2 of their palette, the menu bar's normal text.
const TPalette StatusPalette = "\x02\x02";
}  // namespace

TTimeOfDayView::TTimeOfDayView(const TRect& bounds) : TView(bounds) {}

const TPalette& TTimeOfDayView::GetPalette() const { return StatusPalette; }

void TTimeOfDayView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(2)), Size.X);
  b.MoveStr(0, Text, static_cast<uint8_t>(GetColor(2)));
  WriteLine(0, 0, Size.X, 1, b);
}

void TTimeOfDayView::Update() {
  TDosDateTime now = GetDosDateTime();
  // The unsigned difference also handles a new minute: from 59 to 0 it is -59, which becomes 65477
  // and passes. The initial 0xFFFF makes the first call pass too, as second 0 gives 1.
  if (static_cast<uint16_t>(now.Second - LastShown[5]) < Interval) return;
  LastShown[0] = static_cast<uint16_t>(now.Year);
  LastShown[1] = static_cast<uint16_t>(now.Month);
  LastShown[2] = static_cast<uint16_t>(now.Day);
  LastShown[3] = static_cast<uint16_t>(now.Hour);
  LastShown[4] = static_cast<uint16_t>(now.Minute);
  LastShown[5] = static_cast<uint16_t>(now.Second);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.Hour, now.Minute, now.Second);
  Text = text;
  DrawView();
}

TLogNameView::TLogNameView(const TRect& bounds, const std::string& fileName) : TView(bounds), FileName(fileName) {}

const TPalette& TLogNameView::GetPalette() const { return StatusPalette; }

void TLogNameView::Draw() {
  std::string name = NameAndExtension(FileName).substr(0, static_cast<size_t>(Size.X));
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(2)), Size.X);
  // Right-aligned: REEF.LOG in a width of 12 starts at column 4. Cutting the name to Size.X above
  // keeps this column from going negative.
  b.MoveStr(Size.X - static_cast<int>(name.size()), name, static_cast<uint8_t>(GetColor(2)));
  WriteLine(0, 0, Size.X, 1, b);
  Changed = false;
}
