/*
 * Maps a value in a range to a cell on a track and back again. Mouse and keyboard input both end
 * in SetValue, and so in SetParams, which clamps the value, redraws the bar and tells the owner.
 * Drawing and hit testing share IndicatorPos, so a click is judged against the indicator as it is
 * shown. A mouse press keeps control inside HandleEvent until the button is released or the input
 * ends.
 */
#include "platform/tv/scrollbar.h"

#include "platform/rtl/boxchars.h"
#include "platform/tv/group.h"
#include "platform/tv/program.h"

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  // A vertical bar moves with the owner's right edge and stretches downwards; a horizontal one
  // moves with the bottom edge and stretches to the right.
  GrowMode = Vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

TScrollBar::TScrollBar(TStream& s) : TView(s) {
  Value = s.ReadI16();
  Min = s.ReadI16();
  Max = s.ReadI16();
  PgStep = s.ReadI16();
  ArStep = s.ReadI16();
  // std::clamp requires Min <= Max, which a stream does not guarantee.
  if (Max < Min) Max = Min;
  Value = std::clamp(Value, Min, Max);
}

void TScrollBar::Store(TStream& s) const {
  TView::Store(s);
  for (int v : {Value, Min, Max, PgStep, ArStep}) s.WriteI16(static_cast<int16_t>(v));
}

const TPalette& TScrollBar::GetPalette() const {
  static const TPalette p("\x04\x05\x05", 3);
  return p;
}

int TScrollBar::IndicatorPos() const {
  int length = Length();
  if (length <= 1 || Max <= Min) return 1;
  // Adding half the range rounds to the nearest cell. With range 0..10, Value 5 and Length 9 this
  // is 1 + (5 * 8 + 5) / 10 = 5, the middle of cells 1..9. The check above also keeps the divisor
  // from being 0.
  return 1 + static_cast<int>((static_cast<long>(Value - Min) * (length - 1) + (Max - Min) / 2) / (Max - Min));
}

void TScrollBar::Draw() { ScrollDraw(); }

void TScrollBar::ScrollDraw() {
  TDrawBuffer b;
  uint8_t page = MapColor(1), arrows = MapColor(2), indicator = MapColor(3);
  int total = Vertical() ? Size.Y : Size.X;
  b.MoveChar(0, static_cast<char>(Vertical() ? 30 : 17), arrows, 1);
  b.MoveChar(1, ShadeMedium, page, total - 2);
  b.MoveChar(total - 1, static_cast<char>(Vertical() ? 31 : 16), arrows, 1);
  if (Max > Min && total > 2) b.MoveChar(IndicatorPos(), static_cast<char>(254), indicator, 1);
  if (Vertical()) {
    // The bar is composed as one row, then cell y of the buffer is written to row y of the view.
    for (int y = 0; y < total; ++y) WriteBuf(0, y, 1, 1, &b.Data[y]);
  } else {
    WriteLine(0, 0, total, 1, b);
  }
}

int TScrollBar::PartAt(TPoint p) const {
  int position = Vertical() ? p.Y : p.X;
  int total = Vertical() ? Size.Y : Size.X;
  // The vertical part codes are the horizontal ones plus 4, which leaves their two low bits
  // unchanged for ScrollStep.
  int offset = Vertical() ? 4 : 0;
  if (position <= 0) return sbLeftArrow + offset;
  if (position >= total - 1) return sbRightArrow + offset;
  int indicator = IndicatorPos();
  if (position == indicator) return sbIndicator;
  return (position < indicator ? sbPageLeft : sbPageRight) + offset;
}

int TScrollBar::ScrollStep(int part) {
  // Bit 1 selects a page step and bit 0 the forward direction: sbPageDown is 7 and gives +PgStep,
  // sbUpArrow is 4 and gives -ArStep.
  int step = (part & 2) ? PgStep : ArStep;
  return (part & 1) ? step : -step;
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
  if (max < min) max = min;
  value = std::clamp(value, min, max);
  bool changed = value != Value;
  // New step sizes alone change nothing on screen and cause no redraw.
  bool redraw = changed || min != Min || max != Max;
  Value = value;
  Min = min;
  Max = max;
  PgStep = pgStep;
  ArStep = arStep;
  if (redraw) DrawView();
  // Sent after the fields are stored, so a receiver that looks at the bar finds the new value.
  if (changed && Owner) Message(Owner, evBroadcast, cmScrollBarChanged, this);
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    if (Owner) Message(Owner, evBroadcast, cmScrollBarClicked, this);
    TPoint p = MakeLocal(event.Where);
    int part = PartAt(p);
    if (part == sbIndicator) {
      // Drag the indicator.
      TEvent e = event;
      do {
        GetEvent(e);
        if (e.What == evNothing && InputEnded()) break;
        if (e.What & (evMouseMove | evMouseAuto | evMouseUp)) {
          TPoint q = MakeLocal(e.Where);
          int length = Length();
          int pos = std::clamp(Vertical() ? q.Y : q.X, 1, std::max(1, length));
          // The inverse of IndicatorPos, also rounded: cell 5 with range 0..10 and Length 9 gives
          // (4 * 10 + 4) / 8 = 5.
          if (length > 1) SetValue(Min + static_cast<int>((static_cast<long>(pos - 1) * (Max - Min) + (length - 1) / 2) / (length - 1)));
        }
      } while (e.What != evMouseUp);
    } else {
      SetValue(Value + ScrollStep(part));
      // Repeat while the button stays down over the same part.
      TEvent e;
      do {
        GetEvent(e);
        if (e.What == evNothing && InputEnded()) break;
        // Paging stops by itself when the indicator arrives under the mouse, because PartAt then
        // returns another part.
        if (e.What == evMouseAuto && MouseInView(e.Where) && PartAt(MakeLocal(e.Where)) == part)
          SetValue(Value + ScrollStep(part));
      } while (e.What != evMouseUp);
    }
    ClearEvent(event);
  } else if (event.What == evKeyDown && GetState(sfVisible)) {
    int v = Value;
    if (Vertical()) {
      switch (event.KeyCode) {
        case kbUp: v -= ArStep; break;
        case kbDown: v += ArStep; break;
        case kbPgUp: v -= PgStep; break;
        case kbPgDn: v += PgStep; break;
        case kbCtrlPgUp: v = Min; break;
        case kbCtrlPgDn: v = Max; break;
        // Other keys leave before ClearEvent and stay available to other views. A handled key is
        // consumed even if the value is already at its limit.
        default: return;
      }
    } else {
      switch (event.KeyCode) {
        case kbLeft: v -= ArStep; break;
        case kbRight: v += ArStep; break;
        case kbCtrlLeft: v -= PgStep; break;
        case kbCtrlRight: v += PgStep; break;
        case kbHome: v = Min; break;
        case kbEnd: v = Max; break;
        default: return;
      }
    }
    SetValue(v);
    ClearEvent(event);
  }
}
