// The table view of the logbook window: a line per dive (logbook/divetable.h) under a head line
// that names the columns and shows the sort; a click on a column's head sorts by it, a second
// click the other way round.
//
// The table shows the dive list's dives in its own order and shares the list's focus: focusing
// a row focuses that dive in the list (so every command of the window works on it), and the
// table follows when something else focuses the list. The window tells it when the list's
// logbook changed (Rebuild); the table owns nothing but its order.
#pragma once

#include <vector>

#include "logbook/divecursor.h"
#include "logbook/divetable.h"
#include "logbook/ui/logbookwindow.h"
#include "platform/tv/listviewer.h"

class TDiveTableView : public TListViewer {
 public:
  TDiveTableView(const TRect& bounds, TScrollBar* vScrollBar, TDiveListBox& list, TLogbookHost& host);

  const TTableSort& Sort() const { return SortBy; }
  void SetSort(TTableSort sort);
  // The logbook's indices in the order of the rows.
  const std::vector<int>& Order() const { return Rows; }
  // The list's logbook (or its dives) changed: the rows anew, the focused dive kept.
  void Rebuild();
  // The dive of a row, or nullptr.
  TDive* DiveAt(int row) const;
  // Focuses the row of the list's focused dive.
  void FollowList();
  TDiveTableLayout Layout() const { return LayoutTable(Size.X - 1); }

  void HandleEvent(TEvent& event) override;
  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;

 private:
  TDiveListBox& List;
  TLogbookHost& Host;
  TTableSort SortBy;
  std::vector<int> Rows, RowOf;
};

class TDiveTableHead : public TView {
 public:
  TDiveTableHead(const TRect& bounds, TDiveTableView& table);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

 private:
  TDiveTableView& Table;
};

// The focused dive of the table; a step goes to the next or the previous row.
class TTableDiveCursor : public TDiveCursor {
 public:
  explicit TTableDiveCursor(TDiveTableView& table) : Table(table) {}
  TDive* Dive() const override;
  bool CanStep(int direction) const override;
  void Step(int direction) override;

 private:
  TDiveTableView& Table;
};
