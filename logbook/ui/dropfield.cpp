/*
 * Draws the one-line value field and turns the Down key or a click on its arrow column into a call
 * of Open, which derived classes implement along with Text.
 */
#include "logbook/ui/dropfield.h"

TDropField::TDropField(const TRect& bounds) : TView(bounds) { Options |= ofSelectable | ofFirstClick; }

const TPalette& TDropField::GetPalette() const {
  // normal, (unused), selected, arrow: the colours of an input line
  static const TPalette p("\x13\x13\x14\x15", 4);
  return p;
}

void TDropField::Draw() {
  bool selected = GetState(sfSelected);
  uint8_t color = MapColor(selected ? 3 : 1);
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.X);
  b.MoveStr(1, Text(), color, TextWidth(Size.X));
  if (selected && Size.X > 0) b.MoveChar(Size.X - 1, static_cast<char>(25), MapColor(4), 1);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void TDropField::HandleEvent(TEvent& event) {
  // The base class goes first because a mouse click may select the field, and only a selected one
  // opens.
  TView::HandleEvent(event);
  if (!GetState(sfSelected)) return;
  bool open = false;
  if (event.What == evMouseDown) {
    open = MakeLocal(event.Where).X == Size.X - 1;
    ClearEvent(event);
  } else if (event.What == evKeyDown && event.KeyCode == kbDown) {
    open = true;
    ClearEvent(event);
  }
  if (open) {
    Open();
    DrawView();
  }
}
