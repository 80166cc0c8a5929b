/*
 * Shows a range of numbered items in columns and keeps one of them focused. Keys, mouse and the
 * vertical scroll bar lead to FocusItemNum, which clamps the number, and on to FocusItem, which
 * scrolls and repaints; Draw fetches the texts through GetText. SelectItem reports a choice to the
 * owner by broadcast. TListBox supplies texts from a collection it does not own, and a table of
 * 32-bit references lets records name such a collection.
 */
#include "platform/tv/listviewer.h"

#include <map>

#include <cstring>

#include "platform/rtl/boxchars.h"
#include "platform/tv/group.h"
#include "platform/tv/program.h"

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(std::max(1, numCols)) {
  Options |= ofFirstClick | ofSelectable;
  EventMask |= evBroadcast;
  if (VScrollBar) VScrollBar->SetStep(ItemsPerPage() - 1, 1);
  if (HScrollBar) HScrollBar->SetStep(Size.X / NumCols, 1);
}

TListViewer::TListViewer(TStream& s) : TView(s) {
  GetPeerViewPtr(s, HScrollBar);
  GetPeerViewPtr(s, VScrollBar);
  // NumCols is a divisor in Draw and in the mouse code, so it must not be below 1.
  NumCols = std::clamp<int>(s.ReadI16(), 1, 16);
  TopItem = s.ReadI16();
  Focused = s.ReadI16();
  Range = std::max<int>(0, s.ReadI16());
}

void TListViewer::Store(TStream& s) const {
  TView::Store(s);
  PutPeerViewPtr(s, HScrollBar);
  PutPeerViewPtr(s, VScrollBar);
  for (int v : {NumCols, TopItem, Focused, Range}) s.WriteI16(static_cast<int16_t>(v));
}

const TPalette& TListViewer::GetPalette() const {
  static const TPalette p("\x1A\x1A\x1B\x1C\x1D", 5);
  return p;
}

std::string TListViewer::GetText(int, int) { return {}; }

void TListViewer::Draw() {
  bool focusedView = GetState(sfSelected | sfActive) || GetState(sfFocused);
  uint8_t normal = MapColor(focusedView ? 1 : 2), focusedColor = MapColor(3), selected = MapColor(4),
          divider = MapColor(5);
  // The extra column makes room for the divider: width 20 with 2 columns gives 11, so columns
  // start at 0 and 11 with a divider at 10.
  int colWidth = Size.X / NumCols + 1;
  int indent = HScrollBar ? HScrollBar->Value : 0;
  TDrawBuffer b;
  for (int y = 0; y < Size.Y; ++y) {
    b.MoveChar(0, ' ', normal, Size.X);
    for (int c = 0; c < NumCols; ++c) {
      // Items run down a column before going on to the next: with 5 rows and TopItem 10, row 2 of
      // column 1 shows item 17.
      int item = c * Size.Y + y + TopItem;
      int x = c * colWidth;
      int width = std::min(colWidth - 1, Size.X - x);
      uint8_t color = normal;
      if (item < Range) {
        // Without the focus, the focused item falls through to IsSelected, which by default shows
        // it in the selected color.
        if (item == Focused && GetState(sfFocused) && Range > 0) color = focusedColor;
        else if (IsSelected(item)) color = selected;
      }
      b.MoveChar(x, ' ', color, width);
      if (item < Range) {
        std::string text = GetText(item, 255);
        if (indent < static_cast<int>(text.size())) b.MoveStr(x + 1, text.substr(static_cast<size_t>(indent)), color, width - 1);
        if (item == Focused && GetState(sfFocused)) SetCursor(x + 1, y);
      }
      if (c < NumCols - 1 && x + colWidth - 1 < Size.X) b.MoveChar(x + colWidth - 1, BoxVertical, divider, 1);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}

// Does not check the range; FocusItemNum does that. Focused is set before the scroll bar, so a
// cmScrollBarChanged for this value finds both equal in HandleEvent and does not focus again.
void TListViewer::FocusItem(int item) {
  Focused = item;
  if (VScrollBar) VScrollBar->SetValue(item);
  if (item < TopItem) {
    TopItem = NumCols == 1 ? item : item - item % Size.Y;
  } else if (item >= TopItem + ItemsPerPage()) {
    // One column scrolls by single items: 5 rows and item 7 give TopItem 3. Several columns scroll
    // by whole ones: 5 rows, 2 columns and item 12 give TopItem 5, showing 5 to 14.
    TopItem = NumCols == 1 ? item - Size.Y + 1 : item - item % Size.Y - (ItemsPerPage() - Size.Y);
  }
  if (TopItem < 0) TopItem = 0;
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  if (Range <= 0) return;
  FocusItem(std::clamp(item, 0, Range - 1));
}

void TListViewer::SelectItem(int item) {
  // The broadcast carries the viewer, not the item, so a receiver reads Focused; HandleEvent
  // therefore focuses an item before selecting it.
  Message(Owner, evBroadcast, cmListItemSelected, this);
  (void)item;
}

void TListViewer::SetRange(int range) {
  Range = std::max(0, range);
  // Pulls the focus back to the last item when the list shrinks, or to 0 when it becomes empty.
  if (Focused >= Range) Focused = Range > 0 ? Range - 1 : 0;
  if (VScrollBar) VScrollBar->SetParams(Focused, 0, std::max(0, Range - 1), std::max(1, ItemsPerPage() - 1), 1);
  DrawView();
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  if (HScrollBar) HScrollBar->SetStep(Size.X / NumCols, HScrollBar->ArStep);
  if (VScrollBar) VScrollBar->SetStep(std::max(1, ItemsPerPage() - 1), VScrollBar->ArStep);
}

void TListViewer::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if (state & (sfSelected | sfActive | sfFocused)) DrawView();
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    int colWidth = Size.X / NumCols + 1;
    TEvent e = event;
    int item = Focused;
    for (;;) {
      TPoint p = MakeLocal(e.Where);
      if (GetExtent().Contains(p)) {
        // The inverse of the item formula in Draw; the two must change together.
        int hit = p.Y + Size.Y * (p.X / colWidth) + TopItem;
        if (hit < Range) item = hit;
        if (item != Focused && item < Range) FocusItemNum(item);
      } else if (e.What == evMouseAuto) {
        // While the button is held outside the view, each auto event moves the focus one item, up
        // if the mouse is above and down otherwise.
        FocusItemNum(p.Y < 0 ? Focused - 1 : Focused + 1);
        item = Focused;
      }
      if (e.What == evMouseUp || (e.What == evNothing && InputEnded())) break;
      // A double click ends the tracking after one pass, so the item is selected without waiting
      // for the release.
      if (event.Double) break;
      GetEvent(e);
    }
    FocusItemNum(item);
    if (event.Double && item < Range) SelectItem(item);
    ClearEvent(event);
  } else if (event.What == evKeyDown) {
    if (event.KeyCode == kbSpace && Focused < Range) {
      SelectItem(Focused);
      ClearEvent(event);
      return;
    }
    int item = Focused;
    switch (event.KeyCode) {
      case kbUp: --item; break;
      case kbDown: ++item; break;
      // With one column, Left and Right do nothing here and stay uncleared for other views.
      case kbRight: if (NumCols > 1) item += Size.Y; else return; break;
      case kbLeft: if (NumCols > 1) item -= Size.Y; else return; break;
      case kbPgDn: item += ItemsPerPage(); break;
      case kbPgUp: item -= ItemsPerPage(); break;
      // Home and End go to the first and last visible items; Ctrl-PgUp and Ctrl-PgDn go to the
      // ends of the whole list.
      case kbHome: item = TopItem; break;
      case kbEnd: item = TopItem + ItemsPerPage() - 1; break;
      case kbCtrlPgDn: item = Range - 1; break;
      case kbCtrlPgUp: item = 0; break;
      default: return;
    }
    FocusItemNum(item);
    ClearEvent(event);
  } else if (event.What == evBroadcast) {
    if (event.Command == cmScrollBarClicked && (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar)) {
      Focus();
    } else if (event.Command == cmScrollBarChanged) {
      if (VScrollBar && event.InfoPtr == VScrollBar && VScrollBar->Value != Focused) FocusItemNum(VScrollBar->Value);
      else if (HScrollBar && event.InfoPtr == HScrollBar) DrawView();
    }
  }
}

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar) {
  SetRange(0);
}

namespace {
std::map<uint32_t, TCollection<std::string>*>& ListRefs() {
  static std::map<uint32_t, TCollection<std::string>*> refs;
  return refs;
}
uint32_t NextListRef = 1;
}  // namespace

// Returns a number that stands for the list in records, with 0 reserved for no list. The table
// holds plain pointers, so a reference should be released before its list is destroyed.
uint32_t NewListRef(TCollection<std::string>* list) {
  if (!list) return 0;
  // A list that already has a reference keeps it.
  for (const auto& [ref, known] : ListRefs())
    if (known == list) return ref;
  // Skips 0 when the counter wraps round.
  if (NextListRef == 0) NextListRef = 1;
  ListRefs()[NextListRef] = list;
  return NextListRef++;
}

TCollection<std::string>* ListOfRef(uint32_t ref) {
  auto found = ListRefs().find(ref);
  return found == ListRefs().end() ? nullptr : found->second;
}

void ReleaseListRef(uint32_t ref) { ListRefs().erase(ref); }

void TListBox::GetData(void* rec) {
  TListBoxRec r{NewListRef(List), static_cast<uint16_t>(Focused)};
  std::memcpy(rec, &r, sizeof r);
}

void TListBox::SetData(const void* rec) {
  TListBoxRec r;
  std::memcpy(&r, rec, sizeof r);
  // NewList resets the focus to 0, so the stored selection has to be applied after it. An unknown
  // reference gives nullptr and thus an empty list.
  NewList(ListOfRef(r.List));
  FocusItemNum(r.Selection);
}

void TListBox::NewList(TCollection<std::string>* list) {
  List = list;
  Focused = 0;
  TopItem = 0;
  // Range is a copy of the count taken here; strings added to the collection later don't show
  // until NewList or SetRange is called.
  SetRange(list ? list->Count() : 0);
  if (Range > 0) FocusItem(0);
  DrawView();
}

std::string TListBox::GetText(int item, int maxLen) {
  if (!List || !List->At(item)) return {};
  return List->At(item)->substr(0, static_cast<size_t>(std::max(0, maxLen)));
}
