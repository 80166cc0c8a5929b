/*
 * Draws wrapped text and the labels that lead to controls. WrapText cuts the text into lines and
 * marks centred ones with a leading character 3, which TStaticText::Draw removes again before
 * placing them. TLabel draws a single line of its own and takes its colours from the state of the
 * linked view. Its events either focus that view or, when focus moves, decide whether the label
 * needs redrawing.
 */
#include "platform/tv/statictext.h"

#include <vector>

#include "platform/tv/group.h"

std::vector<std::string> WrapText(const std::string& text, int width) {
  std::vector<std::string> lines;
  // With a width of 0 the cut below would not advance and the loop would not end.
  if (width <= 0) return lines;
  size_t i = 0;
  while (i < text.size()) {
    // The mark holds for the whole paragraph: it is repeated on each wrapped line and does not
    // count towards the width.
    bool centre = text[i] == 3;
    if (centre) ++i;
    // One paragraph up to a line break.
    size_t end = text.find_first_of("\r\n", i);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(i, end - i);
    size_t p = 0;
    // The body runs at least once, so an empty paragraph still gives an empty line.
    do {
      while (p < paragraph.size() && paragraph[p] == ' ' && p != 0) ++p;
      std::string line;
      if (paragraph.size() - p <= static_cast<size_t>(width)) {
        line = paragraph.substr(p);
        p = paragraph.size();
      } else {
        // The search includes the cell just past the width, so a word that fits exactly stays
        // whole: "aaa bbb ccc" at width 7 is cut at the blank at 7 into "aaa bbb" and "ccc". A
        // word longer than the width is split at the width.
        size_t cut = paragraph.rfind(' ', p + static_cast<size_t>(width));
        if (cut == std::string::npos || cut <= p) cut = p + static_cast<size_t>(width);
        line = paragraph.substr(p, cut - p);
        p = cut;
      }
      lines.push_back((centre ? std::string(1, '\x03') : std::string()) + line);
    } while (p < paragraph.size());
    i = end;
    if (i < text.size()) {
      // CR LF counts as one break.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++i;
      // A break at the very end opens one more, empty line: "a\n" gives "a" and "".
      if (i == text.size()) lines.push_back("");
    }
  }
  return lines;
}

TStaticText::TStaticText(const TRect& bounds, const std::string& text) : TView(bounds), Text(text) {
  GrowMode |= gfGrowHiX;
}

TStaticText::TStaticText(TStream& s) : TView(s), Text(s.ReadStr()) {}

void TStaticText::Store(TStream& s) const {
  TView::Store(s);
  s.WriteStr(Text);
}

const TPalette& TStaticText::GetPalette() const {
  static const TPalette p("\x06", 1);
  return p;
}

void TStaticText::Draw() {
  uint8_t color = MapColor(1);
  std::vector<std::string> lines = WrapText(GetText(), Size.X);
  TDrawBuffer b;
  for (int y = 0; y < Size.Y; ++y) {
    b.MoveChar(0, ' ', color, Size.X);
    if (y < static_cast<int>(lines.size())) {
      std::string line = lines[static_cast<size_t>(y)];
      int x = 0;
      if (!line.empty() && line[0] == 3) {
        line.erase(0, 1);
        // Half of the free space goes to the left: 5 characters in a width of 20 start at column
        // 7.
        x = std::max(0, (Size.X - static_cast<int>(line.size())) / 2);
      }
      b.MoveStr(x, line, color, Size.X - x);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}

TLabel::TLabel(const TRect& bounds, const std::string& text, TView* link) : TStaticText(bounds, text), Link(link) {
  // The label must see keys before and after the focused view does, and broadcasts to learn of
  // focus changes.
  Options |= ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
}

TLabel::TLabel(TStream& s) : TStaticText(s) { GetPeerViewPtr(s, Link); }

void TLabel::Store(TStream& s) const {
  TStaticText::Store(s);
  PutPeerViewPtr(s, Link);
}

const TPalette& TLabel::GetPalette() const {
  static const TPalette p("\x07\x08\x09\x09\x0D\x0D", 6);
  return p;
}

void TLabel::Draw() {
  bool light = Link && Link->GetState(sfFocused);
  uint16_t color;
  if (Link && Link->GetState(sfDisabled))
    color = GetColor(0x0505);
  else
    color = light ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b;
  // The low byte of the pair colours the blanks and the ordinary text, the high byte the part
  // between tildes.
  b.MoveChar(0, ' ', static_cast<uint8_t>(color), Size.X);
  b.MoveCStr(1, Text, color);
  if (light) b.PutChar(0, static_cast<char>(16));
  WriteLine(0, 0, Size.X, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
  if (Link && (Link->Options & ofSelectable) && !Link->GetState(sfDisabled)) Link->Focus();
  // The event is consumed even when the link is missing, disabled or not selectable.
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.What == evMouseDown) {
    FocusLink(event);
  } else if (event.What == evKeyDown) {
    char hot = HotKey(Text);
    if (hot == 0) return;
    char alt = AltCharOf(event.KeyCode);
    uint8_t c = event.CharCode();
    char plain = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    // Alt with the letter works in any phase. The bare letter counts only after the focused view
    // has passed it on, so typing into an input line does not jump to another control.
    if (alt == hot || (Owner && Owner->Phase == phPostProcess && c != 0 && plain == hot)) FocusLink(event);
  } else if (event.What == evBroadcast && (event.Command == cmReceivedFocus || event.Command == cmReleasedFocus)) {
    bool light = Link && Link->GetState(sfFocused);
    // Light remembers the last known state only to avoid needless redraws; Draw asks the link
    // itself.
    if (light != Light) {
      Light = light;
      DrawView();
    }
  }
}
