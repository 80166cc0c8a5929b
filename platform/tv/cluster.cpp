/*
 * Lays items out down columns of Size.Y rows, moves Sel with keys and mouse, and leaves the
 * meaning of Value to the derived classes through Mark, Press and MovedTo. Column and Row turn an
 * item into its cell, and FindSel turns a cell back into an item. Drawing, cursor and mouse all
 * rely on these, so a change to the layout has to be made there.
 */
#include "platform/tv/cluster.h"

#include <cstring>

#include "platform/tv/group.h"

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items) : TView(bounds), Strings(std::move(items)) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  SetCursor(2, 0);
  ShowCursor();
}

TCluster::TCluster(TStream& s) : TView(s) {
  Value = s.ReadU32();
  Sel = s.ReadI16();
  int count = s.ReadU16();
  // A failed stream or 256 strings end the loop, whatever count says.
  for (int i = 0; i < count && s.Ok() && i < 256; ++i) Strings.push_back(s.ReadStr());
  // Sel must index an existing item; an empty list also gets 0.
  if (Sel < 0 || Sel >= static_cast<int>(Strings.size())) Sel = 0;
}

void TCluster::Store(TStream& s) const {
  TView::Store(s);
  s.WriteU32(Value);
  s.WriteI16(static_cast<int16_t>(Sel));
  s.WriteU16(static_cast<uint16_t>(Strings.size()));
  for (const std::string& item : Strings) s.WriteStr(item);
}

const TPalette& TCluster::GetPalette() const {
  static const TPalette p("\x10\x11\x12\x12\x1F", 5);
  return p;
}

void TCluster::GetData(void* rec) {
  // Only the low 16 bits are exchanged. memcpy is used because rec need not be aligned for a
  // uint16_t.
  uint16_t v = static_cast<uint16_t>(Value);
  std::memcpy(rec, &v, 2);
}

void TCluster::SetData(const void* rec) {
  uint16_t v;
  std::memcpy(&v, rec, 2);
  Value = v;
  DrawView();
}

void TRadioButtons::SetData(const void* rec) {
  TCluster::SetData(rec);
  // The focused item follows the chosen one. With three items, a value of 2 moves Sel to 2, while
  // 3 leaves it where it was.
  if (static_cast<int>(Value) < static_cast<int>(Strings.size())) Sel = static_cast<int>(Value);
}

int TCluster::Column(int item) const {
  // Columns are as wide as their widest item plus the marker.
  if (Size.Y <= 0) return 0;
  int x = 0;
  int column = item / Size.Y;
  for (int c = 0; c < column; ++c) {
    int width = 0;
    for (int i = c * Size.Y; i < (c + 1) * Size.Y && i < static_cast<int>(Strings.size()); ++i)
      width = std::max(width, CStrLen(Strings[static_cast<size_t>(i)]));
    // Five columns for the marker and one as a gap. With two rows and item lengths 3, 5 and 4,
    // item 2 opens column 1 at x = 5 + 6 = 11.
    x += width + 6;
  }
  return x;
}

int TCluster::FindSel(TPoint p) const {
  if (!GetExtent().Contains(p)) return -1;
  // Searching backwards finds the rightmost column that starts at or before p. With columns at 0
  // and 11, x = 12 in row 0 meets item 2 first, while x = 8 rejects it and falls back to item 0.
  for (int i = static_cast<int>(Strings.size()) - 1; i >= 0; --i)
    if (Row(i) == p.Y && Column(i) <= p.X) {
      // The item's column must start at or before p and be the last such column.
      return i;
    }
  return -1;
}

void TCluster::Draw() {
  uint16_t normal = GetColor(0x0301), selected = GetColor(0x0402);
  TDrawBuffer b;
  std::string icon = Icon();
  for (int y = 0; y < Size.Y; ++y) {
    b.MoveChar(0, ' ', static_cast<uint8_t>(normal), Size.X);
    for (int i = y; i < static_cast<int>(Strings.size()); i += std::max(1, Size.Y)) {
      if (Row(i) != y) continue;
      int x = Column(i);
      // Later items of this row lie further right still, so none of them can be visible.
      if (x >= Size.X) break;
      uint16_t color = (i == Sel && GetState(sfFocused)) ? selected : normal;
      b.MoveStr(x, icon, static_cast<uint8_t>(color));
      // Offset 2 is the space between the brackets of the icon; the cursor is put there too.
      if (Mark(i)) b.PutChar(x + 2, MarkChar());
      b.MoveCStr(x + 5, Strings[static_cast<size_t>(i)], color);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
  SetCursor(Column(Sel) + 2, Row(Sel));
}

void TCluster::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  // The colour of the Sel item depends on focus, so the cluster must be redrawn.
  if (state & sfFocused) DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  int count = static_cast<int>(Strings.size());
  // Leaving here also protects the modulo by count below.
  if (count == 0) return;
  if (event.What == evMouseDown) {
    int hit = FindSel(MakeLocal(event.Where));
    if (hit >= 0 && hit < count) {
      Sel = hit;
      Press(hit);
      DrawView();
    }
    ClearEvent(event);
  } else if (event.What == evKeyDown) {
    if (GetState(sfFocused)) {
      int old = Sel;
      switch (event.KeyCode) {
        // Adding count before the modulo keeps it from going negative: from item 0 of 3, Up gives
        // (0 + 2) % 3 = 2. Left and Right do not wrap.
        case kbUp: Sel = (Sel + count - 1) % count; break;
        case kbDown: Sel = (Sel + 1) % count; break;
        case kbLeft: Sel = Sel - Size.Y >= 0 ? Sel - Size.Y : Sel; break;
        case kbRight: Sel = Sel + Size.Y < count ? Sel + Size.Y : Sel; break;
        case kbSpace:
          Press(Sel);
          DrawView();
          ClearEvent(event);
          return;
        default: break;
      }
      // Radio buttons choose the item in MovedTo, while check boxes only move. An arrow that
      // changes nothing is not cleared here.
      if (Sel != old) {
        MovedTo(Sel);
        DrawView();
        ClearEvent(event);
        return;
      }
    }
    char alt = AltCharOf(event.KeyCode);
    uint8_t c = event.CharCode();
    char plain = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    for (int i = 0; i < count; ++i) {
      char hot = HotKey(Strings[static_cast<size_t>(i)]);
      if (hot == 0) continue;
      // A plain letter needs focus or the post-process phase, so it cannot be taken from a focused
      // input line.
      bool match = alt == hot || (c != 0 && plain == hot && (GetState(sfFocused) || (Owner && Owner->Phase == phPostProcess)));
      if (match) {
        Focus();
        Sel = i;
        Press(i);
        DrawView();
        ClearEvent(event);
        return;
      }
    }
  }
}
