/*
 * Shows a text as plain rows and lets the user walk through it by key or click. The window keeps
 * the lines as given and passes them to its view, which breaks them once, at construction, and
 * then works on the broken rows. ReadRow is the one place that moves the line being read, the
 * scroll position and the cursor together. Keys the view does not use stay uncleared, so that the
 * window can take them for closing or copying.
 */
#include "platform/tv/plaintextwindow.h"

#include <algorithm>

#include "platform/pc/keys.h"

std::vector<std::string> BreakLine(const std::string& line, int width) {
  std::vector<std::string> rows;
  std::string rest = line;
  width = std::max(width, 8);
  while (static_cast<int>(rest.size()) > width) {
    size_t cut = rest.rfind(' ', static_cast<size_t>(width));
    // A blank at index width still allows a full row. A cut within the indent would make no
    // progress: a cut at 1 in front of a long word gives back the same rest and the loop never
    // ends, so such a word is cut at width.
    if (cut == std::string::npos || cut <= 2) cut = static_cast<size_t>(width);
    rows.push_back(rest.substr(0, cut));
    size_t next = rest.find_first_not_of(' ', cut);
    rest = next == std::string::npos ? "" : "  " + rest.substr(next);
  }
  rows.push_back(rest);
  return rows;
}

// ---- the text

TPlainTextView::TPlainTextView(const TRect& bounds, std::string title, const std::vector<std::string>& lines)
    : TView(bounds), Title(std::move(title)) {
  Options |= ofSelectable;
  GrowMode = gfGrowHiX | gfGrowHiY;
  // One blank column on each side; the rows follow the title.
  for (const std::string& line : lines)
    for (std::string& row : BreakLine(line, Size.X - 2)) Shown.push_back(std::move(row));
  ShowCursor();
  ReadRow(0);
}

const TPalette& TPlainTextView::GetPalette() const {
  // The window's scroller text, its selected text (the line being read) and its active frame
  // (the title).
  static const TPalette p("\x06\x07\x02", 3);
  return p;
}

void TPlainTextView::ReadRow(int row) {
  const int rows = std::max(1, Size.Y - 1);
  // The clamp lets callers pass any row, such as Line - 1 at the top; an empty text gives row 0.
  Line = std::clamp(row, 0, std::max(0, static_cast<int>(Shown.size()) - 1));
  if (Line < First) First = Line;
  // Scrolls no further than needed: with Size.Y 23 there are 22 text rows, so going from First 0
  // to row 40 gives First 19.
  if (Line >= First + rows) First = Line - rows + 1;
  SetCursor(1, 1 + Line - First);
  DrawView();
}

void TPlainTextView::Draw() {
  TDrawBuffer b;
  const uint8_t text = MapColor(1), reading = MapColor(2), title = MapColor(3);
  b.MoveChar(0, ' ', title, Size.X);
  b.MoveStr(1, Title, title, Size.X - 2);
  WriteLine(0, 0, Size.X, 1, b);
  for (int y = 1; y < Size.Y; ++y) {
    const int row = First + y - 1;
    const uint8_t color = row == Line ? reading : text;
    b.MoveChar(0, ' ', color, Size.X);
    if (row < static_cast<int>(Shown.size())) b.MoveStr(1, Shown[row], color, Size.X - 2);
    WriteLine(0, y, Size.X, 1, b);
  }
}

void TPlainTextView::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // One less than the text rows shown, so PgDn from the top row reaches the bottom row without
  // scrolling.
  const int page = std::max(1, Size.Y - 2);
  if (event.What == evMouseDown) {
    TPoint p = MakeLocal(event.Where);
    // A click on the title is used up without moving; one below the text reads the last row.
    if (p.Y >= 1) ReadRow(First + p.Y - 1);
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;
  switch (event.KeyCode) {
    case kbUp: ReadRow(Line - 1); break;
    case kbDown: ReadRow(Line + 1); break;
    case kbPgUp: ReadRow(Line - page); break;
    case kbPgDn: ReadRow(Line + page); break;
    case kbHome:
    case kbCtrlPgUp: ReadRow(0); break;
    case kbEnd:
    case kbCtrlPgDn: ReadRow(static_cast<int>(Shown.size()) - 1); break;
    default: return;
  }
  ClearEvent(event);
}

// ---- the window

TPlainTextWindow::TPlainTextWindow(const TRect& bounds, const std::string& title, std::vector<std::string> lines)
    : TWindow(bounds, title, wnNoNumber), Lines(std::move(lines)) {
  Flags = wfClose;
  State &= ~sfShadow;
  Remove(Frame);
  Frame = nullptr;
  // The parameter lines has been moved from by now, so the view is built from the member.
  Text = Insert(std::make_unique<TPlainTextView>(GetExtent(), title, Lines));
  Text->Select();
}

void TPlainTextWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  bool copy = false, close = false;
  if (event.What == evKeyDown) {
    copy = event.KeyCode == CtrlKeyOf('C') || event.KeyCode == kbCtrlIns;
    close = event.KeyCode == kbEsc || event.KeyCode == kbEnter;
  } else if (event.What == evCommand) {
    copy = event.Command == cmCopy;
    close = event.Command == cmCancel;
  }
  if (!copy && !close) return;
  // Copy keys are used up even when no Copy function is set.
  ClearEvent(event);
  if (close) {
    Close();
  } else if (Copy) {
    Copy(Lines);
  }
}
