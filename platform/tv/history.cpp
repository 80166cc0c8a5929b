/*
 * Keeps up to MaxHistory recent texts per history number in one process-wide map, and shows them
 * in a modal list beside an input line. A click, or the Down key while the line is focused, leads
 * HandleEvent to Choose, which records the line's text, fills a temporary collection and runs the
 * list window over it. The chosen text then goes back through TInputLine::SetText. Broadcasts
 * record the text without opening the list.
 */
#include "platform/tv/history.h"

#include <map>
#include <vector>

#include "platform/tv/group.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/program.h"
#include "platform/tv/strings.h"
#include "platform/tv/window.h"

namespace {
std::map<uint8_t, std::vector<std::string>>& Lists() {
  static std::map<uint8_t, std::vector<std::string>> lists;
  return lists;
}
constexpr size_t MaxHistory = 20;

// The list window: a list box of the history that ends with cmOK on Enter or a double click.
class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, TStrCollection* items) : TWindow(bounds, "", wnNoNumber) {
    Flags = wfClose;
    Palette = wpCyanWindow;
    State &= static_cast<uint16_t>(~sfShadow);
    TScrollBar* bar = StandardScrollBar(true);
    TRect r = GetExtent();
    r.Grow(-1, -1);
    List = Insert(std::make_unique<TListBox>(r, 1, bar));
    List->NewList(items);
    List->Select();
  }
  TListBox* List;
  void HandleEvent(TEvent& event) override {
    // These two cases end the window before TWindow sees the event, so a click outside or Esc
    // cannot reach the list.
    if ((event.What == evMouseDown && !ContainsMouse(event)) || (event.What == evKeyDown && event.KeyCode == kbEsc)) {
      EndModal(cmCancel);
      ClearEvent(event);
      return;
    }
    if (event.What == evKeyDown && event.KeyCode == kbEnter) {
      EndModal(cmOK);
      ClearEvent(event);
      return;
    }
    TWindow::HandleEvent(event);
    // TListViewer::SelectItem broadcasts this to the list's owner, on Space as well as on a double
    // click.
    if (event.What == evBroadcast && event.Command == cmListItemSelected) {
      EndModal(cmOK);
      ClearEvent(event);
    }
  }
};
}  // namespace

void HistoryAdd(uint8_t id, const std::string& text) {
  if (text.empty()) return;
  std::vector<std::string>& list = Lists()[id];
  // Erasing before inserting moves a repeated text to the front: adding c to {a, b, c} gives {c,
  // a, b}.
  std::erase(list, text);
  list.insert(list.begin(), text);
  if (list.size() > MaxHistory) list.resize(MaxHistory);
}

int HistoryCount(uint8_t id) {
  // Uses find, since operator[] would create an empty list for a number merely asked about.
  auto found = Lists().find(id);
  return found == Lists().end() ? 0 : static_cast<int>(found->second.size());
}

std::string HistoryStr(uint8_t id, int index) {
  auto found = Lists().find(id);
  if (found == Lists().end() || index < 0 || index >= static_cast<int>(found->second.size())) return {};
  return found->second[static_cast<size_t>(index)];
}

void ClearHistory() { Lists().clear(); }

THistory::THistory(const TRect& bounds, TInputLine* link, uint8_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
  // Post-processing gives the button the Down key after the focused input line, which leaves that
  // key uncleared.
  Options |= ofPostProcess;
  EventMask |= evBroadcast;
}

THistory::THistory(TStream& s) : TView(s) {
  GetPeerViewPtr(s, Link);
  HistoryId = s.ReadU8();
}

void THistory::Store(TStream& s) const {
  TView::Store(s);
  PutPeerViewPtr(s, Link);
  s.WriteU8(HistoryId);
}

const TPalette& THistory::GetPalette() const {
  static const TPalette p("\x16\x17", 2);
  return p;
}

void THistory::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, static_cast<char>(222), MapColor(2), 1);
  b.MoveChar(1, static_cast<char>(25), MapColor(1), 1);
  b.MoveChar(2, static_cast<char>(221), MapColor(2), 1);
  WriteLine(0, 0, std::min(3, Size.X), Size.Y, b);
}

bool THistory::Choose(std::string& chosen) {
  if (!Link || !Owner) return false;
  if (!Link->Focused()) Link->Focus();
  // Records the current text first, so it heads the list and is not lost when another is chosen.
  HistoryAdd(HistoryId, Link->Data);
  TStrCollection items(20, 5);
  for (int i = 0; i < HistoryCount(HistoryId); ++i) items.Add(HistoryStr(HistoryId, i));
  TRect r = Link->GetBounds();
  r.A.X -= 1;
  r.B.X = std::min(Owner->Size.X - 1, r.B.X + 3);
  r.A.Y -= 1;
  // Five items ask for 8 rows: the frame takes two and one row stays spare, unless the owner is
  // too short.
  r.B.Y = std::min(Owner->Size.Y - 1, r.A.Y + std::max(4, items.Count() + 3));
  THistoryWindow window(r, &items);
  uint16_t result = Owner->ExecView(&window);
  // Enter gives cmOK even on an empty list, hence the Range test.
  if (result != cmOK || window.List->Range == 0) return false;
  chosen = window.List->GetText(window.List->Focused, 255);
  return true;
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  bool open = event.What == evMouseDown ||
              (event.What == evKeyDown && event.KeyCode == kbDown && Link && Link->GetState(sfFocused));
  if (open) {
    std::string chosen;
    if (Choose(chosen) && Link) {
      Link->SetText(chosen);
      Link->SelectAll(true);
    }
    ClearEvent(event);
  } else if (event.What == evBroadcast) {
    if ((event.Command == cmReleasedFocus && event.InfoPtr == Link) || event.Command == cmRecordHistory)
      if (Link) HistoryAdd(HistoryId, Link->Data);
  }
}
