/*
 * Runs the logbook window: a dive list with a detail pane, or a table in their place, over the
 * logbook that the host supplies. The list holds the focus for the dive operations, even while the
 * table is shown. Its broadcasts tell the window which dive is focused and when the dives changed,
 * and the window redraws or passes this on to the table. Edit, new and delete share one pattern:
 * remember the first dive number, change the logbook, renumber from that number, then call
 * ShowItem so that list, table and pane catch up.
 */
#include "logbook/ui/logbookwindow.h"

#include <algorithm>
#include <numeric>

#include "language/daynum.h"
#include "language/langstrings.h"
#include "logbook/detailpane.h"
#include "logbook/diveops.h"
#include "logbook/ui/divetableview.h"
#include "logbook/ui/searchline.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/statictext.h"
#include "resources/lang/qd/texts.h"

const TCommandSet ProfileCommands = {cmProfile};
const TCommandSet LogbookCommands = {cmNewLogbook, cmSave,         cmSaveAs,    cmPrintDives,
                                     cmEditDive,   cmNewDive,      cmDeleteDive, cmPrintLogbook,
                                     cmTimeShift,  cmFilter,       cmStatistics, cmFormFeed};
// Switched off while there are no dives. cmNewDive is not among them, so that a first dive can
// still be entered.
const TCommandSet EmptyListCommands = {cmNewLogbook,   cmSave,      cmSaveAs, cmPrintDives, cmEditDive,
                                       cmDeleteDive,   cmProfile,   cmPrintLogbook, cmTimeShift, cmFilter,
                                       cmStatistics,   cmFormFeed};
const TCommandSet FilterDisabledCommands = {cmNewLogbook, cmSave,       cmSaveAs,    cmOpen,   cmEditDive,
                                            cmNewDive,    cmDeleteDive, cmTimeShift, cmFilter, cmDownload};
const TCommandSet TableCommands = {cmSortNext, cmSortReverse};

TDiveListBox::TDiveListBox(const TRect& bounds, TScrollBar* vScrollBar)
    : TListViewer(bounds, 1, nullptr, vScrollBar) {}

TDive* TDiveListBox::FocusedDive() const { return Logbook ? Logbook->At(Focused) : nullptr; }

std::string TDiveListBox::GetText(int item, int maxLen) {
  const TDive* dive = Logbook ? Logbook->At(item) : nullptr;
  return dive ? DiveListItemText(*dive).substr(0, static_cast<size_t>(maxLen)) : std::string();
}

// Called at every event of the list, so the commands follow the focus without a separate notice.
// The profile command depends on the focused dive, the others on whether there are dives at all.
void TDiveListBox::UpdateCommands() {
  if (Range > 0) {
    const TDive* dive = FocusedDive();
    if (dive && dive->Profile) EnableCommands(ProfileCommands);
    else DisableCommands(ProfileCommands);
    // An enabled cmUnfilter means that a filter is active. Enabling the set then would bring back
    // commands such as cmEditDive and cmNewDive that are in FilterDisabledCommands.
    if (!::CommandEnabled(cmUnfilter)) EnableCommands(LogbookCommands);
  } else {
    DisableCommands(EmptyListCommands);
  }
}

bool EditOnRequest(TView& view, TEvent& event) {
  bool edit = (event.What == evCommand && event.Command == cmEditDive) ||
              (event.What == evMouseDown && event.Double && view.MouseInView(event.Where)) ||
              (event.What == evKeyDown && event.KeyCode == kbEnter);
  if (!edit) return false;
  if (::CommandEnabled(cmEditDive)) {
    view.ClearEvent(event);
    if (auto* window = dynamic_cast<TLogbookWindow*>(view.Owner)) window->EditFocusedDive();
    return true;
  }
  // A disabled Edit command is left as it is for the caller to pass on; the refusal below answers
  // the key and the double click.
  if (event.What == evCommand) return false;
  // Enter or a double click while editing is off (Select dives, an empty list): the program
  // says why, as for the keys of its menu.
  view.ClearEvent(event);
  TEvent refused;
  refused.What = evCommand;
  refused.Command = cmCommandRefused;
  refused.InfoInt = cmEditDive;
  // Posted as a new event that carries the refused command, after the original one was cleared.
  view.PutEvent(refused);
  return true;
}

void TDiveListBox::HandleEvent(TEvent& event) {
  // Comes first because EditOnRequest goes by whether cmEditDive is enabled.
  UpdateCommands();
  if (!EditOnRequest(*this, event)) TListViewer::HandleEvent(event);
}

// An empty list or an index of -1 skips the move of the focus but still sends the broadcast, with
// nullptr, so the window lets go of a dive that is no longer there.
void TDiveListBox::FocusItem(int item) {
  if (Range > 0 && item >= 0) TListViewer::FocusItem(item);
  TDive* dive = Range > 0 && item >= 0 && Logbook ? Logbook->At(item) : nullptr;
  if (Owner) Message(Owner, evBroadcast, cmDiveFocused, dive);
}

TDive* TListDiveCursor::Dive() const {
  // Checks both the list's range and the logbook's count, since the range is a copy that is
  // renewed in NewList.
  if (!List.Logbook || List.Range <= 0 || List.Focused < 0 || List.Focused >= List.Logbook->Count()) return nullptr;
  return List.Logbook->At(List.Focused);
}

bool TListDiveCursor::CanStep(int direction) const {
  return direction < 0 ? List.Focused > 0 : List.Focused < List.Range - 1;
}

// Does not check the ends itself: ask CanStep first.
void TListDiveCursor::Step(int direction) { List.FocusItem(List.Focused + (direction < 0 ? -1 : 1)); }

// Also needed for the same logbook after dives were added or removed, because the range does not
// follow the count by itself. The broadcast comes after the range is set, so whoever answers it
// finds the new one. The focus is left to the caller.
void TDiveListBox::NewList(TLogbook* logbook) {
  Logbook = logbook;
  SetRange(logbook ? logbook->Count() : 0);
  DrawView();
  if (Owner) Message(Owner, evBroadcast, cmDiveListChanged, this);
}

// The order of insertion matters: the list takes its scroll bar, the label and the table take the
// list, and the table's head takes the table. The table is built once and then hidden or shown, so
// its sort order is kept while the list is in view.
TLogbookWindow::TLogbookWindow(const TRect& bounds, TLogbookHost& host) : TDialog(bounds, ""), Host(host) {
  // No flags: the window cannot be moved, resized, zoomed or closed with the frame's controls.
  Flags = 0;
  EventMask |= evBroadcast;
  auto bar = Insert(std::make_unique<TScrollBar>(TRect(9, 2, 10, 22)));
  ListBar = bar;
  List = Insert(std::make_unique<TDiveListBox>(TRect(2, 2, 9, 22), bar));
  ListLabel = Insert(std::make_unique<TLabel>(TRect(2, 1, 10, 2), GetStr(StrDivesLabel), List));
  // The table, hidden until it is asked for: its head in row 1, its rows where the list's are,
  // its scroll bar in the right frame.
  int right = Size.X - 1;
  auto tableBar = Insert(std::make_unique<TScrollBar>(TRect(right, 2, right + 1, 22)));
  tableBar->GrowMode = gfGrowLoX | gfGrowHiX;
  TableBar = tableBar;
  Table = Insert(std::make_unique<TDiveTableView>(TRect(1, 2, right, 22), tableBar, *List, host));
  TableHead = Insert(std::make_unique<TDiveTableHead>(TRect(1, 1, right, 2), *Table));
  for (TView* v : {TableBar, static_cast<TView*>(Table), static_cast<TView*>(TableHead)}) v->Hide();
  List->Select();
  DisableCommands(TableCommands);
}

// The table's visible flag is the one record of which view is shown; the other methods ask here.
bool TLogbookWindow::TableShown() const { return Table->GetState(sfVisible); }

const TTableSort& TLogbookWindow::TableSort() const { return Table->Sort(); }

void TLogbookWindow::SetTableSort(TTableSort sort) {
  Table->SetSort(sort);
  DrawView();
}

void TLogbookWindow::ShowTable(bool shown) {
  // The list and its pane keep the window's 80 columns; the table takes what the desktop has.
  constexpr int ListWidth = 80;
  // A desktop of 132 columns gives a table window of 132, one of 60 columns still gives 80.
  int width = shown && Owner ? std::max(ListWidth, Owner->Size.X) : ListWidth;
  GrowMode = shown ? gfGrowHiX : 0;
  ChangeBounds(TRect(Origin.X, Origin.Y, Origin.X + width, Origin.Y + Size.Y));
  for (TView* v : {static_cast<TView*>(List), ListBar, ListLabel}) shown ? v->Hide() : v->Show();
  for (TView* v : {TableBar, static_cast<TView*>(Table), static_cast<TView*>(TableHead)}) shown ? v->Show() : v->Hide();
  if (shown) {
    // Changes to the dives are not passed on to a hidden table, so it has to be rebuilt each time
    // it appears.
    Table->Rebuild();
    Table->Select();
    EnableCommands(TableCommands);
  } else {
    List->Select();
    DisableCommands(TableCommands);
  }
  // Going back to 80 columns uncovers part of the desktop, which has to be drawn again.
  if (Owner) Owner->DrawView();
  DrawView();
}

// The cursor is tied to the view shown at this moment and does not follow a later switch between
// list and table.
std::unique_ptr<TDiveCursor> TLogbookWindow::FocusedDiveCursor() {
  if (TableShown()) return std::make_unique<TTableDiveCursor>(*Table);
  return std::make_unique<TListDiveCursor>(*List);
}

// Maps rows to logbook indices. In the list they are the same, so three dives give 0, 1, 2; the
// table gives its sorted order.
std::vector<int> TLogbookWindow::ShownOrder() const {
  if (TableShown()) return Table->Order();
  std::vector<int> order(static_cast<size_t>(std::max(0, List->Range)));
  std::iota(order.begin(), order.end(), 0);
  return order;
}

int TLogbookWindow::FocusedRow() const { return TableShown() ? Table->Focused : List->Focused; }

void TLogbookWindow::FocusRow(int row) {
  if (TableShown()) Table->FocusItemNum(row);
  else List->FocusItemNum(row);
}

void TLogbookWindow::Find(int step) {
  if (!TheRootGroup) return;
  TPoint screen = TheRootGroup->Size;
  TSearchTarget target;
  // Asks for the order and the dives at each search, so a hit is a row of the view shown. Without
  // a logbook it searches an empty one.
  target.Find = [this](TDiveSearch& search, const std::string& text, int from) {
    static const TLogbook none;
    search.Find(List->Logbook ? *List->Logbook : none, ShownOrder(), text, from);
  };
  target.FocusedRow = [this] { return FocusedRow(); };
  target.FocusRow = [this](int row) { FocusRow(row); };
  TSearchLine line(TRect(0, screen.Y - 1, screen.X, screen.Y), Search, std::move(target));
  line.GrowMode = gfGrowHiX;
  line.Start(step);
  // ExecView returns when the search line is closed, so the line can live on the stack and its
  // callbacks can use this window.
  TheRootGroup->ExecView(&line);
}

void TLogbookWindow::Draw() {
  TDialog::Draw();
  // Taken before the next line renews CurrentDive. The old pointer is just compared with null, as
  // its dive may have been deleted since.
  bool captions = CurrentDive != nullptr;
  CurrentDive = List->Range > 0 ? List->FocusedDive() : nullptr;
  // The pane's texts are written straight onto the window and would cover the table.
  if (TableShown()) return;
  for (const TPaneText& t : DetailPaneTexts(Host.Format(), Host.FieldDefs(), captions, CurrentDive,
                                            [this](int n) { return Host.ChoiceList(n); }, Size.X, Size.Y))
    WriteStr(t.Column, t.Row, t.Text, static_cast<uint8_t>(t.Color));
}

void TLogbookWindow::HandleEvent(TEvent& event) {
  // The views inside the window get the event first; what they cleared does not reach the cases
  // below.
  TDialog::HandleEvent(event);
  if (event.What == evCommand) {
    switch (event.Command) {
      case cmNewDive: NewDive(); break;
      case cmDeleteDive: DeleteFocusedDive(); break;
      case cmPrintDives:
      case cmPrintLogbook:
      case cmDownload: Host.WindowCommand(event.Command); break;
      case cmTableView: ShowTable(!TableShown()); break;
      case cmSortNext: SetTableSort(NextSortColumn(TableSort())); break;
      case cmSortReverse: SetTableSort({TableSort().Column, !TableSort().Descending}); break;
      case cmFind: Find(0); break;
      case cmFindNext: Find(+1); break;
      case cmFindPrevious: Find(-1); break;
      // Commands not handled here leave uncleared, so the program can still take them.
      default: return;
    }
    ClearEvent(event);
  } else if (event.What == evBroadcast && event.Command == cmDiveFocused) {
    CurrentDive = static_cast<TDive*>(event.InfoPtr);
    if (TableShown()) Table->FollowList();
    DrawView();
  } else if (event.What == evBroadcast && event.Command == cmDiveListChanged) {
    if (TableShown()) Table->Rebuild();
  }
}

// The range must be renewed before the focus moves, or the index of a dive just added could lie
// outside it. An index of -1 stands for an empty logbook.
void TLogbookWindow::ShowItem(int index) {
  TLogbook* logbook = Host.CurrentLogbook();
  List->NewList(logbook);
  List->FocusItem(index);
  DrawView();
}

int16_t TLogbookWindow::AskFirstNumber() {
  int16_t first = 1;
  Host.RunDialog("Start", &first, true);
  return first;
}

void TLogbookWindow::EditFocusedDive() {
  TLogbook* logbook = Host.CurrentLogbook();
  if (!logbook || logbook->Count() == 0) return;
  // Read before the dives move. If 103 of 101 to 103 gets the earliest date, it goes to the front
  // and numbering still starts at 101, not at 103.
  int16_t first = logbook->At(0)->DiveNumber;
  int index = List->Focused;
  if (Host.EditDive(*logbook->At(index))) Host.SetModified();
  // The date or time may have changed: the dive takes its place again.
  std::unique_ptr<TDive> dive = logbook->AtRemove(index);
  int place;
  // The dive must be out of the logbook by now: place is a position among the remaining dives,
  // which is what AtInsert needs.
  logbook->Search(*dive, place);
  logbook->AtInsert(place, std::move(dive));
  Renumber(*logbook, first);
  ShowItem(place);
}

void TLogbookWindow::NewDive() {
  TLogbook* logbook = Host.CurrentLogbook();
  if (!logbook || !Host.RoomForNewDives()) return;
  int16_t first;
  // An empty logbook has no number to go on from, so the user is asked for it. Otherwise the first
  // dive's number is kept and entering by hand has to be confirmed.
  if (logbook->Count() == 0) {
    first = AskFirstNumber();
  } else {
    first = logbook->At(0)->DiveNumber;
    if (Host.Message(GetStr(StrEnterByHand), mfInformation | mfYesButton | mfNoButton) != cmYes) return;
  }
  if (!logbook->CanInsert()) return;
  // Set before the editor runs and whatever it returns, because the dive is added in either case.
  Host.SetModified();
  auto dive = std::make_unique<TDive>();
  dive->Date = Today();
  // A placeholder until Renumber below gives the dive its number.
  dive->DiveNumber = NoValue;
  Host.EditDive(*dive);  // the dive goes into the logbook also when the editor is cancelled
  int place;
  // Searched after the editor, since the date or time entered there decides the place.
  logbook->Search(*dive, place);
  logbook->AtInsert(place, std::move(dive));
  Renumber(*logbook, first);
  ShowItem(place);
}

void TLogbookWindow::DeleteFocusedDive() {
  TLogbook* logbook = Host.CurrentLogbook();
  if (!logbook || logbook->Count() == 0) return;
  int16_t first = logbook->At(0)->DiveNumber;
  int index = List->Focused;
  const TDive* dive = logbook->At(index);
  // No is the default: Enter typed ahead does not delete a dive.
  if (Host.Message(GetStr(StrDeleteDive) + std::to_string(dive->DiveNumber),
                   mfWarning | mfYesButton | mfNoButton | mfDefaultNo) != cmYes)
    return;
  Host.SetModified();
  // Frees the dive, so the pointer above must not be used from here on.
  logbook->AtFree(index);
  // Deleting the last of five dives (index 4) moves the focus to index 3. Deleting the only dive
  // gives -1, which FocusItem answers by reporting no dive.
  if (index >= logbook->Count()) index = logbook->Count() - 1;
  Renumber(*logbook, first);
  ShowItem(index);
}
