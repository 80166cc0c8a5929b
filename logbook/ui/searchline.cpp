#include "logbook/ui/searchline.h"

#include "language/langstrings.h"
#include "logbook/ui/helpcontexts.h"
#include "platform/pc/keys.h"
#include "platform/tv/drawbuf.h"
#include "resources/lang/qd/texts.h"

namespace {
constexpr int TextRoom = 20;  // the searched text's place; a longer text shows its end
}

TSearchLine::TSearchLine(const TRect& bounds, TDiveSearch& search, TSearchTarget target)
    : TGroup(bounds), Searching(search), Target(std::move(target)), Text(search.Text()) {
  HelpCtx = hcSearchLine;
  ShowCursor();
}

const TPalette& TSearchLine::GetPalette() const {
  // The status line's colours: the line stands in its place.
  static const TPalette p("\x02\x03\x04\x05\x06\x07", 6);
  return p;
}

void TSearchLine::Start(int step) {
  StartRow = Target.FocusedRow();
  Target.Find(Searching, Text, StartRow);
  if (step != 0 && Searching.Current() >= 0) {
    // The hit at the focused dive is the one to leave; the first after it was found already,
    // the one before it is a step back.
    if (Searching.Current() == StartRow || step < 0) Searching.Step(step);
    Replace = false;
  }
  if (Searching.Current() >= 0) Target.FocusRow(Searching.Current());
}

void TSearchLine::Search() {
  Target.Find(Searching, Text, StartRow);
  // A text that no dive holds leaves no dive of a shorter one chosen.
  Target.FocusRow(Searching.Current() >= 0 ? Searching.Current() : StartRow);
  DrawView();
}

void TSearchLine::Step(int direction) {
  Replace = false;
  Searching.Step(direction);
  if (Searching.Current() >= 0) Target.FocusRow(Searching.Current());
  DrawView();
}

void TSearchLine::Draw() {
  uint16_t normal = GetColor(0x0301), selected = GetColor(0x0604);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(normal), Size.X);
  std::string caption = GetStr(StrFindCaption);
  int x = 1;
  b.MoveCStr(x, caption, normal);
  x += CStrLen(caption) + 1;
  std::string shown = Text.size() > TextRoom ? Text.substr(Text.size() - TextRoom) : Text;
  b.MoveStr(x, shown, static_cast<uint8_t>(Replace && !Text.empty() ? selected : normal));
  x += static_cast<int>(shown.size());
  SetCursor(x, 0);
  x += 2;
  std::string found;
  if (Searching.Count() > 0)
    found = std::to_string(Searching.Position()) + GetStr(StrFindOf) + std::to_string(Searching.Count());
  else if (!Text.empty())
    found = GetStr(StrFindNone);
  b.MoveStr(x, found, static_cast<uint8_t>(normal));
  x += static_cast<int>(found.size());
  // The keys at the right end, when there is room for them.
  std::string keys = GetStr(StrFindKeys);
  int keysAt = Size.X - 1 - CStrLen(keys);
  if (keysAt >= x + 2) b.MoveCStr(keysAt, keys, normal);
  WriteLine(0, 0, Size.X, 1, b);
}

void TSearchLine::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What == evKeyDown) {
    uint16_t key = event.KeyCode;
    uint8_t c = static_cast<uint8_t>(key & 0xFF);
    if (key == kbEnter) {
      EndModal(cmOK);
    } else if (key == kbEsc) {
      Target.FocusRow(StartRow);
      EndModal(cmCancel);
    } else if (key == kbDown || key == CtrlKeyOf('N')) {
      Step(+1);
    } else if (key == kbUp || key == CtrlKeyOf('P')) {
      Step(-1);
    } else if (key == kbBack) {
      if (Replace) Text.clear();
      else if (!Text.empty()) Text.pop_back();
      Replace = false;
      Search();
    } else if (c >= ' ' && c != 0x7F) {
      if (Replace) Text.clear();
      Replace = false;
      if (Text.size() < 255) Text += static_cast<char>(c);
      Search();
    } else {
      return;
    }
    ClearEvent(event);
  } else if (event.What == evCommand && event.Command == cmCancel) {
    Target.FocusRow(StartRow);
    EndModal(cmCancel);
    ClearEvent(event);
  }
}
