/*
 * Keeps help texts by context number and shows one in a modal window. HelpContextNow picks the
 * number, ShowHelp looks up its text and runs a THelpWindow on the desktop, and the window sizes
 * itself from the split lines before it inserts the viewer that draws and scrolls them.
 */
#include "platform/tv/helpwindow.h"

#include <algorithm>

#include "platform/pc/keys.h"
#include "platform/tv/drawbuf.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"

THelpTexts::THelpTexts(TStream& s) {
  int count = s.ReadU16();
  for (int i = 0; i < count && s.Ok(); ++i) {
    uint16_t context = s.ReadU16();
    uint16_t length = s.ReadU16();
    // Checked before the string is made, so a damaged length cannot cause a large allocation.
    // Texts read up to here stay in the table.
    if (length > s.Remaining()) {
      s.Error(stReadError, "help text longer than its file");
      return;
    }
    std::string text(length, '\0');
    s.Read(text.data(), length);
    // If a context occurs twice, the later text wins.
    Texts[context] = text;
  }
}

void THelpTexts::Store(TStream& s) const {
  s.WriteU16(static_cast<uint16_t>(Texts.size()));
  for (const auto& [context, text] : Texts) {
    s.WriteU16(context);
    s.WriteU16(static_cast<uint16_t>(text.size()));
    s.Write(text.data(), text.size());
  }
}

std::string THelpTexts::Get(uint16_t context) const {
  auto found = Texts.find(context);
  return found == Texts.end() ? std::string() : found->second;
}

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* vScrollBar, const std::string& text)
    : TScroller(bounds, nullptr, vScrollBar), Lines(SplitLines(text)) {
  SetLimit(0, static_cast<int>(Lines.size()));
}

void THelpViewer::Draw() {
  // One blank column on each side; key names in the scroller's highlight colour.
  uint16_t colors = static_cast<uint16_t>(GetColor(0x0201));
  TDrawBuffer b;
  for (int y = 0; y < Size.Y; ++y) {
    // The cast keeps the low byte, the normal colour; MoveCStr gets both and uses the high byte
    // between "~" marks.
    b.MoveChar(0, ' ', static_cast<uint8_t>(colors), Size.X);
    size_t index = static_cast<size_t>(Delta.Y + y);
    // Rows past the last line stay blank.
    if (index < Lines.size()) b.MoveCStr(1, Lines[index], colors);
    WriteLine(0, y, Size.X, 1, b);
  }
}

namespace {
// As large as the text needs (a blank column on each side, the title readable), within limits.
TRect HelpBounds(const std::string& title, const std::vector<std::string>& lines, const TRect& limits) {
  int width = static_cast<int>(title.size()) + 12;
  // The 4 columns are the frame and a blank column on each side. With the title "Keys" (4 + 12 =
  // 16) and a longest line of 20, the width is 24.
  for (const std::string& line : lines) width = std::max(width, CStrLen(line) + 4);
  width = std::min(width, limits.Width());
  int height = std::min(static_cast<int>(lines.size()) + 2, limits.Height());
  int x = limits.A.X + (limits.Width() - width) / 2, y = limits.A.Y + (limits.Height() - height) / 2;
  return TRect(x, y, x + width, y + height);
}
}  // namespace

THelpWindow::THelpWindow(const std::string& title, const std::string& text, const TRect& limits)
    : TWindow(HelpBounds(title, SplitLines(text), limits), title, wnNoNumber) {
  Flags = wfMove | wfClose;
  TRect inside = GetExtent();
  // Leaves the frame's row and column free on each side.
  inside.Grow(-1, -1);
  // A scroll bar only for a text longer than the window.
  bool longer = static_cast<int>(SplitLines(text).size()) > inside.Height();
  Viewer = Insert(std::make_unique<THelpViewer>(inside, longer ? StandardScrollBar(true) : nullptr, text));
  Viewer->Select();
}

void THelpWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  // Tested after the base class, so a key that it has used and cleared does not close the window.
  if (event.What == evKeyDown && (event.KeyCode == kbEsc || event.KeyCode == kbEnter)) {
    ClearEvent(event);
    Close();
  }
}

int HelpContextNow() {
  if (!Application) return -1;
  TView* top = Application->TopView();
  // With no modal view on top, the program answers, and its number is passed on unchanged.
  if (!top || top == Application) return Application->GetHelpCtx();
  return top->GetHelpCtx() != hcNoContext ? top->GetHelpCtx() : -1;
}

bool ShowHelp(const THelpTexts& texts, int context, const std::string& title) {
  TDeskTop* desk = DeskTopOf();
  // Must precede the cast below, which would turn -1 into the valid context 65535.
  if (context < 0 || !desk) return false;
  std::string text = texts.Get(static_cast<uint16_t>(context));
  if (text.empty()) return false;
  TRect room = desk->GetExtent();
  // A local variable is enough, because ExecView returns only when the window is closed and gives
  // it back without deleting it.
  THelpWindow window(title, text, room);
  desk->ExecView(&window);
  return true;
}
