/*
 * Draws and feeds four small views of the dive editor and its dialogs. Dialog data passes through
 * two-byte records: the flags field turns them into names and leaves the record alone, the spin
 * value reads and writes its number. The free-space indicator has no data of its own and reads the
 * text of the input line it points to at each drawing, so that line must live as long as the
 * indicator does.
 */
#include "logbook/ui/editviews.h"

#include <cstdio>

#include "language/units.h"
#include "logbook/diveblock.h"
#include "logbook/diveops.h"

TFlagsField::TFlagsField(const TRect& bounds) : TStaticText(bounds, "") { Options &= static_cast<uint16_t>(~ofSelectable); }

void TFlagsField::SetData(const void* rec) {
  Text = ComputerFlagsText(GetU16(static_cast<const uint8_t*>(rec)));
  DrawView();
}

TFreeSpaceIndicator::TFreeSpaceIndicator(const TRect& bounds, const TInputLine* input) : TView(bounds), Input(input) {
  // Every event may change the text, so it looks at all of them after the input line.
  Options |= ofPostProcess;
  EventMask = 0xFFFF;
}

// 2.54 is one percent of 254 characters. A text of 200 gives 200 / 2.54 = 78.7, rounded to 79, so
// 21 is shown.
int TFreeSpaceIndicator::FreePercent(int length) { return 100 - static_cast<int>(Nearest(length / 2.54)); }

void TFreeSpaceIndicator::Draw() {
  uint8_t color = MapColor(19);
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.X);
  if (Input && Input->GetState(sfSelected)) {
    char text[16];
    std::snprintf(text, sizeof text, "%3d %%", FreePercent(static_cast<int>(Input->Data.size())));
    b.MoveStr(0, text, color, Size.X);
  }
  WriteLine(0, 0, Size.X, Size.Y, b);
}

// Redraws without asking what the event was, because nothing tells the indicator that the text
// changed.
void TFreeSpaceIndicator::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  DrawView();
}

TSpinValue::TSpinValue(const TRect& bounds) : TScrollBar(bounds) {
  Options |= ofSelectable;
  GrowMode = 0;
}

void TSpinValue::GetData(void* rec) { PutU16(static_cast<uint8_t*>(rec), static_cast<uint16_t>(Value)); }

void TSpinValue::SetData(const void* rec) { SetValue(GetU16(static_cast<const uint8_t*>(rec))); }

void TSpinValue::Draw() {
  uint8_t color = MapColor(GetState(sfSelected) ? 3 : 1);
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.X);
  b.MoveChar(0, '-', color, 1);
  char text[16];
  std::snprintf(text, sizeof text, "%3d", Value);
  // The width limit ends the number before the last column, which belongs to the "+". It is kept
  // from going below zero in a very narrow view.
  b.MoveStr(2, text, color, std::max(0, Size.X - 3));
  if (Size.X > 1) b.MoveChar(Size.X - 1, '+', color, 1);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void TSpinValue::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && GetState(sfSelected)) {
    char c = static_cast<char>(event.CharCode());
    if (c == '+' || c == '-') {
      // SetValue holds the result within the bar's limits, so a step at either end changes
      // nothing.
      SetValue(Value + (c == '+' ? 1 : -1));
      DrawView();
      ClearEvent(event);
      return;
    }
  }
  TScrollBar::HandleEvent(event);
}

const TPalette& TSpinValue::GetPalette() const {
  // normal, (unused), selected: the colours of an input line, so that the focus shows
  static const TPalette p("\x13\x13\x14", 3);
  return p;
}

const TPalette& TDiveStaticText::GetPalette() const {
  static const TPalette p("\x06", 1);
  return p;
}
