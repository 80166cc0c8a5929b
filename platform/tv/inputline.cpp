/*
 * Edits a single line of text held in Data, with CurPos as the insertion point, FirstPos as the
 * first visible character and SelStart up to but excluding SelEnd as the selection. HandleEvent
 * changes these fields, then calls AdjustFirst to scroll the cursor into view and DrawView to
 * repaint. Text set from outside goes through SetText, which cuts it to MaxLen. GetData and
 * SetData exchange the text as a length byte followed by characters.
 */
#include "platform/tv/inputline.h"

#include <cstring>

#include "platform/tv/group.h"
#include "platform/tv/program.h"

// The limit is clamped to 255 because the length has to fit the single byte used in records and
// streams.
TInputLine::TInputLine(const TRect& bounds, int maxLen) : TView(bounds), MaxLen(std::clamp(maxLen, 0, 255)) {
  State |= sfCursorVis;
  Options |= ofSelectable | ofFirstClick;
  SetCursor(1, 0);
}

TInputLine::TInputLine(TStream& s) : TView(s) {
  // Reads in the order Store writes; a text longer than the limit is cut to keep the size within
  // MaxLen.
  MaxLen = s.ReadU8();
  Data = s.ReadStr();
  if (static_cast<int>(Data.size()) > MaxLen) Data.resize(static_cast<size_t>(MaxLen));
  State |= sfCursorVis;
}

void TInputLine::Store(TStream& s) const {
  TView::Store(s);
  s.WriteU8(static_cast<uint8_t>(MaxLen));
  s.WriteStr(Data);
}

const TPalette& TInputLine::GetPalette() const {
  static const TPalette p("\x13\x13\x14\x15", 4);
  return p;
}

void TInputLine::GetData(void* rec) {
  auto* bytes = static_cast<uint8_t*>(rec);
  // Clearing the record first gives the unused tail a defined value: with MaxLen 5, "ab" becomes
  // 2, 'a', 'b', 0, 0, 0.
  std::memset(bytes, 0, DataSize());
  bytes[0] = static_cast<uint8_t>(Data.size());
  std::memcpy(bytes + 1, Data.data(), Data.size());
}

void TInputLine::SetData(const void* rec) {
  const auto* bytes = static_cast<const uint8_t*>(rec);
  // Limiting the length byte to MaxLen keeps the read inside a record of DataSize() bytes.
  size_t length = std::min<size_t>(bytes[0], static_cast<size_t>(MaxLen));
  SetText(std::string(reinterpret_cast<const char*>(bytes + 1), length));
}

void TInputLine::SetText(const std::string& text) {
  Data = text.substr(0, static_cast<size_t>(MaxLen));
  CurPos = static_cast<int>(Data.size());
  FirstPos = 0;
  SelectAll(GetState(sfFocused) && SelectOnFocus);
  AdjustFirst();
  DrawView();
}

// Puts the cursor at the end of the text even when it only removes the selection.
void TInputLine::SelectAll(bool enable) {
  SelStart = 0;
  SelEnd = enable ? static_cast<int>(Data.size()) : 0;
  CurPos = static_cast<int>(Data.size());
  AdjustFirst();
  DrawView();
}

void TInputLine::AdjustFirst() {
  int visible = Size.X - 2;
  if (visible < 1) visible = 1;
  if (CurPos < FirstPos) FirstPos = CurPos;
  // Scrolls just far enough: in a view 12 wide, 10 characters are visible, so CurPos 15 gives
  // FirstPos 6 and cursor column 10. Columns 0 and 11 are kept for the arrows.
  if (CurPos - FirstPos >= visible) FirstPos = CurPos - visible + 1;
  if (FirstPos < 0) FirstPos = 0;
  SetCursor(CurPos - FirstPos + 1, 0);
}

void TInputLine::Draw() {
  uint8_t color = MapColor(GetState(sfFocused) ? 2 : 1);
  uint8_t selected = MapColor(3), arrows = MapColor(4);
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.X);
  int visible = Size.X - 2;
  // The min keeps substr from throwing if FirstPos lies beyond the end of the text.
  b.MoveStr(1, Data.substr(static_cast<size_t>(std::min<int>(FirstPos, static_cast<int>(Data.size())))), color, visible);
  if (FirstPos > 0) b.MoveChar(0, static_cast<char>(17), arrows, 1);
  if (static_cast<int>(Data.size()) - FirstPos > visible) b.MoveChar(Size.X - 1, static_cast<char>(16), arrows, 1);
  if (GetState(sfFocused))
    for (int i = std::max(SelStart, FirstPos); i < SelEnd && i - FirstPos < visible; ++i) b.PutAttribute(i - FirstPos + 1, selected);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void TInputLine::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  // Other state bits, such as sfCursorIns set by the Ins key, leave the selection alone.
  if (state & sfFocused) {
    if (SelectOnFocus) SelectAll(enable);
    else {
      SelStart = SelEnd = 0;
      DrawView();
    }
  }
}

// Leaves the cursor where the removed text began; scrolling and repainting are up to the caller.
void TInputLine::DeleteSelection() {
  if (SelStart < SelEnd) {
    Data.erase(static_cast<size_t>(SelStart), static_cast<size_t>(SelEnd - SelStart));
    CurPos = SelStart;
  }
  SelStart = SelEnd = 0;
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!GetState(sfSelected)) return;
  int length = static_cast<int>(Data.size());
  if (event.What == evMouseDown) {
    TPoint p = MakeLocal(event.Where);
    if (event.Double) {
      SelectAll(true);
    } else {
      // Column 1 shows the character at FirstPos, so a click in column 3 with FirstPos 6 puts the
      // cursor at 8.
      CurPos = std::clamp(p.X - 1 + FirstPos, 0, length);
      SelStart = SelEnd = 0;
    }
    AdjustFirst();
    DrawView();
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;
  bool hadSelection = SelStart < SelEnd;
  switch (event.KeyCode) {
    case kbLeft: if (CurPos > 0) --CurPos; SelStart = SelEnd = 0; break;
    case kbRight: if (CurPos < length) ++CurPos; SelStart = SelEnd = 0; break;
    case kbHome: CurPos = 0; SelStart = SelEnd = 0; break;
    case kbEnd: CurPos = length; SelStart = SelEnd = 0; break;
    // Skips spaces, then the word before them: in "one two " the cursor goes from 8 to 4.
    case kbCtrlLeft:
      while (CurPos > 0 && Data[static_cast<size_t>(CurPos - 1)] == ' ') --CurPos;
      while (CurPos > 0 && Data[static_cast<size_t>(CurPos - 1)] != ' ') --CurPos;
      SelStart = SelEnd = 0;
      break;
    case kbCtrlRight:
      while (CurPos < length && Data[static_cast<size_t>(CurPos)] != ' ') ++CurPos;
      while (CurPos < length && Data[static_cast<size_t>(CurPos)] == ' ') ++CurPos;
      SelStart = SelEnd = 0;
      break;
    case kbBack:
      if (hadSelection) DeleteSelection();
      else if (CurPos > 0) Data.erase(static_cast<size_t>(--CurPos), 1);
      break;
    case kbDel:
      if (hadSelection) DeleteSelection();
      else if (CurPos < length) Data.erase(static_cast<size_t>(CurPos), 1);
      break;
    case kbIns:
      Overwrite = !Overwrite;
      SetState(sfCursorIns, Overwrite);
      break;
    default: {
      uint8_t c = event.CharCode();
      // Returns without clearing the event, so keys that aren't text remain available to other
      // views, as the history button needs for Down.
      if (c == 0 || (c < 32 && c != 25) || (event.KeyCode >> 8) == 0x1C) return;
      if (c == 25) {  // Ctrl-Y clears the line
        Data.clear();
        CurPos = 0;
        SelStart = SelEnd = 0;
        break;
      }
      if (!AcceptChar(c)) {
        ClearEvent(event);
        return;
      }
      // Deleting the selection before testing the length makes room in a full line: with MaxLen 3
      // and "abc" selected, typing x gives "x".
      DeleteSelection();
      if (Overwrite && CurPos < static_cast<int>(Data.size()))
        Data[static_cast<size_t>(CurPos++)] = static_cast<char>(c);
      else if (static_cast<int>(Data.size()) < MaxLen)
        Data.insert(static_cast<size_t>(CurPos++), 1, static_cast<char>(c));
      break;
    }
  }
  AdjustFirst();
  DrawView();
  ClearEvent(event);
}
