/*
 * Scrolls a text larger than its view. Delta is the text position shown at the top left, and the
 * scroll bars hold the master copy of it: keys go to the bars through ScrollTo, and a bar changed
 * elsewhere reports back by broadcast. The terminal appends to Buffer, trims it, recomputes the
 * limits and scrolls to the end; Draw then picks the lines from Delta on.
 */
#include "platform/tv/terminal.h"

#include <vector>

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
  Options |= ofSelectable;
  EventMask |= evBroadcast;
  GrowMode = gfGrowHiX | gfGrowHiY;
}

const TPalette& TScroller::GetPalette() const {
  static const TPalette p("\x06\x07", 2);
  return p;
}

void TScroller::SetLimit(int x, int y) {
  Limit = {x, y};
  // A bar's range stops where the last page fills the view: 100 lines in 20 rows give 0 to 80,
  // with a page step of 19.
  if (HScrollBar) HScrollBar->SetParams(HScrollBar->Value, 0, std::max(0, x - Size.X), std::max(1, Size.X - 1), 1);
  if (VScrollBar) VScrollBar->SetParams(VScrollBar->Value, 0, std::max(0, y - Size.Y), std::max(1, Size.Y - 1), 1);
}

void TScroller::ScrollTo(int x, int y) {
  if (HScrollBar) HScrollBar->SetValue(x);
  if (VScrollBar) VScrollBar->SetValue(y);
  // Delta is read back from the bars so that both agree on the value that was accepted.
  Delta = {HScrollBar ? HScrollBar->Value : 0, VScrollBar ? VScrollBar->Value : std::max(0, y)};
  DrawView();
}

void TScroller::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  // The bar ranges depend on Size, so they are recomputed for the unchanged limit.
  SetLimit(Limit.X, Limit.Y);
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evBroadcast && event.Command == cmScrollBarChanged &&
      (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar)) {
    Delta = {HScrollBar ? HScrollBar->Value : 0, VScrollBar ? VScrollBar->Value : 0};
    DrawView();
  } else if (event.What == evKeyDown && GetState(sfFocused)) {
    int x = Delta.X, y = Delta.Y;
    switch (event.KeyCode) {
      case kbUp: --y; break;
      case kbDown: ++y; break;
      case kbPgUp: y -= Size.Y - 1; break;
      case kbPgDn: y += Size.Y - 1; break;
      case kbLeft: --x; break;
      case kbRight: ++x; break;
      case kbHome: x = 0; break;
      case kbCtrlPgUp: y = 0; break;
      case kbCtrlPgDn: y = Limit.Y; break;
      // Other keys leave uncleared, so another view can still handle them.
      default: return;
    }
    ScrollTo(std::max(0, x), std::max(0, y));
    ClearEvent(event);
  }
}

TTerminal::TTerminal(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, size_t bufSize)
    : TScroller(bounds, hScrollBar, vScrollBar), BufSize(std::max<size_t>(bufSize, 2)) {}

int TTerminal::LineCount() const {
  // Counts separators plus one: an empty buffer has 1 line, and "a\n" has 2.
  int lines = 1;
  for (char c : Buffer)
    if (c == '\n') ++lines;
  return lines;
}

void TTerminal::Write(const std::string& text) {
  for (char c : text)
    if (c != '\r') Buffer.push_back(c);
  if (Buffer.size() > BufSize) {
    // Keep whole lines of the last BufSize bytes.
    size_t cut = Buffer.size() - BufSize;
    // The search starts one byte early so that a cut right after a newline loses no extra line.
    // For "ab\ncd\nef" and BufSize 5, cut is 3, the newline at 2 is found and "cd\nef" stays. A
    // single overlong line is cut in the middle.
    size_t line = Buffer.find('\n', cut == 0 ? 0 : cut - 1);
    Buffer.erase(0, line == std::string::npos ? cut : line + 1);
  }
  int width = 0, current = 0;
  for (char c : Buffer) {
    if (c == '\n') {
      width = std::max(width, current);
      current = 0;
    } else {
      ++current;
    }
  }
  width = std::max(width, current);
  int lines = LineCount();
  SetLimit(width, lines);
  ScrollTo(Delta.X, std::max(0, lines - Size.Y));
}

void TTerminal::Draw() {
  uint8_t color = MapColor(1);
  std::vector<std::string> lines = SplitLines(Buffer);
  TDrawBuffer b;
  for (int y = 0; y < Size.Y; ++y) {
    b.MoveChar(0, ' ', color, Size.X);
    size_t index = static_cast<size_t>(Delta.Y + y);
    // Lines that end left of Delta.X stay blank; substr would throw for a start beyond the end.
    if (index < lines.size() && Delta.X < static_cast<int>(lines[index].size()))
      b.MoveStr(0, lines[index].substr(static_cast<size_t>(Delta.X)), color, Size.X);
    WriteLine(0, y, Size.X, 1, b);
  }
}
