#include "logbook/ui/divetableview.h"

#include "platform/tv/drawbuf.h"

TDiveTableView::TDiveTableView(const TRect& bounds, TScrollBar* vScrollBar, TDiveListBox& list, TLogbookHost& host)
    : TListViewer(bounds, 1, nullptr, vScrollBar), List(list), Host(host) {
  GrowMode = gfGrowHiX;
}

void TDiveTableView::SetSort(TTableSort sort) {
  SortBy = sort;
  Rebuild();
}

void TDiveTableView::Rebuild() {
  const TLogbook* logbook = List.Logbook;
  Rows = logbook ? TableOrder(*logbook, SortBy) : std::vector<int>();
  RowOf.assign(Rows.size(), 0);
  for (size_t row = 0; row < Rows.size(); ++row) RowOf[static_cast<size_t>(Rows[row])] = static_cast<int>(row);
  SetRange(static_cast<int>(Rows.size()));
  FollowList();
}

void TDiveTableView::FollowList() {
  if (List.Focused >= 0 && List.Focused < static_cast<int>(RowOf.size()))
    TListViewer::FocusItem(RowOf[static_cast<size_t>(List.Focused)]);
  DrawView();
}

TDive* TDiveTableView::DiveAt(int row) const {
  return List.Logbook && row >= 0 && row < static_cast<int>(Rows.size()) ? List.Logbook->At(Rows[static_cast<size_t>(row)])
                                                                         : nullptr;
}

std::string TDiveTableView::GetText(int item, int maxLen) {
  const TDive* dive = DiveAt(item);
  return dive ? TableRow(Host.Format(), Layout(), *dive).substr(0, static_cast<size_t>(maxLen)) : std::string();
}

void TDiveTableView::FocusItem(int item) {
  TListViewer::FocusItem(item);
  // The list takes the dive, and with it the window's commands.
  if (item >= 0 && item < static_cast<int>(Rows.size())) List.FocusItem(Rows[static_cast<size_t>(item)]);
}

void TDiveTableView::HandleEvent(TEvent& event) {
  // The table stands in for the list: the commands follow its focused dive, and Enter, a
  // double click and the Edit command edit it, as they do in the list.
  List.UpdateCommands();
  if (!EditOnRequest(*this, event)) TListViewer::HandleEvent(event);
}

TDiveTableHead::TDiveTableHead(const TRect& bounds, TDiveTableView& table) : TView(bounds), Table(table) {
  GrowMode = gfGrowHiX;
}

const TPalette& TDiveTableHead::GetPalette() const {
  // The names as a dialog's labels, the sorted column's as a label of the focused control.
  static const TPalette p("\x07\x08", 2);
  return p;
}

void TDiveTableHead::Draw() {
  TDiveTableLayout layout = Table.Layout();
  const TTableSort& sort = Table.Sort();
  std::string head = TableHeadLine(layout, sort);
  uint8_t normal = MapColor(1), sorted = MapColor(2);
  TDrawBuffer b;
  b.MoveChar(0, ' ', normal, Size.X);
  // The list's items start one column in; the head stands over them.
  b.MoveStr(1, head, normal, Size.X - 1);
  size_t column = static_cast<size_t>(sort.Column);
  b.MoveStr(1 + layout.X[column], head.substr(static_cast<size_t>(layout.X[column]), static_cast<size_t>(layout.Widths[column] + 1)),
            sorted, Size.X - 1 - layout.X[column]);
  WriteLine(0, 0, Size.X, 1, b);
}

void TDiveTableHead::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What != evMouseDown) return;
  int column = TableColumnAt(Table.Layout(), MakeLocal(event.Where).X - 1);
  if (column >= 0) {
    TTableSort sort = Table.Sort();
    Table.SetSort(sort.Column == column ? TTableSort{sort.Column, !sort.Descending}
                                        : TTableSort{static_cast<TTableColumn>(column), false});
  }
  ClearEvent(event);
}

TDive* TTableDiveCursor::Dive() const { return Table.DiveAt(Table.Focused); }

bool TTableDiveCursor::CanStep(int direction) const {
  return direction < 0 ? Table.Focused > 0 : Table.Focused < Table.Range - 1;
}

void TTableDiveCursor::Step(int direction) { Table.FocusItem(Table.Focused + (direction < 0 ? -1 : 1)); }
