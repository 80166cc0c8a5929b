/*
 * Implements the settings window's controls as views that exchange their part of the record
 * through GetData and SetData. A step control keeps a position, not the byte it was given: SetData
 * decodes with FromByte, keys and clicks move the position, Draw shows its Text, and GetData
 * encodes with ToByte. The adjustment control does the same with the scroll bar's value. A
 * pressure or adjustment byte that lies between two positions is therefore returned rounded, even
 * if the user changes nothing.
 */
#include "qc/controls.h"

#include <algorithm>
#include <cstdio>

#include "platform/pc/keys.h"
#include "platform/tv/drawbuf.h"
#include "qc/compsettings.h"

TStepControl::TStepControl(const TRect& bounds, int count) : TView(bounds), Count(count) {
  // With ofFirstClick, the click that selects the control is also handled, so it can step at once.
  Options |= ofSelectable | ofFirstClick;
}

// The position is not read from the stream; it stays 0 until SetData supplies a byte.
TStepControl::TStepControl(TStream& s, int count) : TView(s), Count(count) {}

void TStepControl::GetData(void* rec) { *static_cast<uint8_t*>(rec) = ToByte(Position); }

void TStepControl::SetData(const void* rec) {
  // The byte is read in the current unit, so a pressure control needs SetUnit before SetData: byte
  // 97 is position 14 in psi but 13 in bar.
  Position = std::clamp(FromByte(*static_cast<const uint8_t*>(rec)), 0, Count - 1);
  DrawView();
}

void TStepControl::Draw() {
  uint8_t color = static_cast<uint8_t>(GetColor(GetState(sfSelected) ? 2 : 1));
  std::string line(static_cast<size_t>(std::max(0, static_cast<int>(Size.X))), ' ');
  std::string text = Text(Position);
  if (!line.empty()) line.front() = '-';
  // The bound keeps the last column free for "+" and cuts off text that is too long.
  for (size_t i = 0; i < text.size() && 2 + i + 1 < line.size(); ++i) line[2 + i] = text[i];
  if (line.size() > 1) line.back() = '+';
  WriteStr(0, 0, line, color);
}

void TStepControl::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    // A click on the "-" or "+" end steps as the key would.
    TPoint p = MakeLocal(event.Where);
    if (p.X == 0 && Position > 0) --Position;
    else if (p.X == Size.X - 1 && Position < Count - 1) ++Position;
    DrawView();
    ClearEvent(event);
  } else if (event.What == evKeyDown && GetState(sfFocused)) {
    char c = static_cast<char>(event.CharCode());
    // Other keys return uncleared, so the owner can still act on Enter or Tab.
    if (c != '+' && c != '-') return;
    if (c == '+' && Position < Count - 1) ++Position;
    if (c == '-' && Position > 0) --Position;
    DrawView();
    // The key is consumed even at an end position, where nothing moves.
    ClearEvent(event);
  }
}

const TPalette& TStepControl::GetPalette() const {
  static const TPalette p("\x10\x11", 2);  // cluster normal and selected
  return p;
}

TPressureControl::TPressureControl(const TRect& bounds) : TStepControl(bounds, PressurePositions) {}
TPressureControl::TPressureControl(TStream& s) : TStepControl(s, PressurePositions) {}

void TPressureControl::SetUnit(bool imperial) {
  if (imperial == Imperial) return;
  Imperial = imperial;
  DrawView();
}

uint8_t TPressureControl::ToByte(int p) const { return PressureByte(p, Imperial); }
int TPressureControl::FromByte(uint8_t b) const { return PressurePosition(b, Imperial); }
std::string TPressureControl::Text(int p) const { return PressureText(p, Imperial); }

TOxygenControl::TOxygenControl(const TRect& bounds) : TStepControl(bounds, OxygenPositions) {}

uint8_t TOxygenControl::ToByte(int p) const { return static_cast<uint8_t>(std::clamp(p, 0, Count - 1)); }
// Only the upper end needs a limit, since the byte is unsigned: 20 becomes 15.
int TOxygenControl::FromByte(uint8_t b) const { return std::min<int>(b, Count - 1); }
std::string TOxygenControl::Text(int p) const { return OxygenValue(p) + " bar "; }

TAdjustControl::TAdjustControl(const TRect& bounds) : TScrollBar(bounds) {
  // The range is 0 to 23, with a page step of 4 and an arrow step of 1.
  SetParams(0, 0, AdjustPositions - 1, 4, 1);
  Options |= ofSelectable;
}

TAdjustControl::TAdjustControl(TStream& s) : TScrollBar(s) {
  SetParams(std::clamp<int>(Value, 0, AdjustPositions - 1), 0, AdjustPositions - 1, 4, 1);
}

void TAdjustControl::GetData(void* rec) { *static_cast<uint8_t*>(rec) = AdjustByte(Value); }
void TAdjustControl::SetData(const void* rec) { SetValue(AdjustPosition(*static_cast<const uint8_t*>(rec))); }

TCounterDisplay::TCounterDisplay(const TRect& bounds, std::string caption) : TView(bounds), Caption(std::move(caption)) {}

void TCounterDisplay::GetData(void* rec) {
  auto* b = static_cast<uint8_t*>(rec);
  b[0] = static_cast<uint8_t>(Value);
  b[1] = static_cast<uint8_t>(Value >> 8);
}

void TCounterDisplay::SetData(const void* rec) {
  const auto* b = static_cast<const uint8_t*>(rec);
  Value = static_cast<uint16_t>(b[0] | b[1] << 8);
  DrawView();
}

void TCounterDisplay::Draw() {
  uint8_t color = static_cast<uint8_t>(GetColor(1));
  std::string blank(static_cast<size_t>(std::max(0, static_cast<int>(Size.X))), ' ');
  // Padding before the cut fills the row to the view's exact width, overwriting what was drawn
  // there before.
  WriteStr(0, 0, (Caption + blank).substr(0, blank.size()), color);
  char value[16];
  // Three is a minimum width; 65535 still prints in full if the view is wide enough.
  std::snprintf(value, sizeof value, "%3u", Value);
  if (Size.Y > 1) WriteStr(0, 1, (value + blank).substr(0, blank.size()), color);
}

const TPalette& TCounterDisplay::GetPalette() const {
  static const TPalette p("\x06", 1);  // static text
  return p;
}

// The view is hidden and has no area, but still counts one byte in DataSize.
TPlaceholder::TPlaceholder() : TView(TRect(0, 0, 0, 0)) { State &= static_cast<uint16_t>(~sfVisible); }
