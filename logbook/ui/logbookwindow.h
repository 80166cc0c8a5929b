// The logbook window: the dive list on the left and the detail pane of the focused dive on the
// right, and the operations on the dives that it offers (edit, enter by hand, delete, renumber,
// the first number of an empty logbook). Instead of list and pane it can show the table of the
// dives (logbook/ui/divetableview.h), sorted by any column, as wide as the desktop; both views
// search the dives (logbook/ui/searchline.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "language/formatsettings.h"
#include "logbook/divecursor.h"
#include "logbook/divedef.h"
#include "logbook/divesearch.h"
#include "logbook/divetable.h"
#include "logbook/logbook.h"
#include "logbook/ui/qdcommands.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/window.h"

// Broadcast by the dive list when another dive gets the focus, and when it shows another
// logbook or the logbook's dives changed.
enum : uint16_t { cmDiveFocused = 806, cmDiveListChanged = 807 };

// What the window needs from the program around it.
class TLogbookHost {
 public:
  virtual ~TLogbookHost() = default;
  virtual TLogbook* CurrentLogbook() = 0;
  virtual void SetModified() = 0;
  // How dates and numbers are shown (the program's settings: the pane shows their units as they
  // are when it draws).
  virtual const TFormatSettings& Format() = 0;
  // The 22 field descriptors and the choice list of a number for the current units.
  virtual const std::vector<const TDiveDefRec*>& FieldDefs() = 0;
  virtual const TChoiceList* ChoiceList(int listNo) = 0;
  // Runs a dialog of the language file on a record; true when it ended with OK. The record is
  // taken back on OK, or however the dialog ended when takeBackAlways is set.
  virtual bool RunDialog(const std::string& key, void* record, bool takeBackAlways = false) = 0;
  // The dive editor; true when the dive was changed.
  virtual bool EditDive(TDive& dive) = 0;
  // A message box of the language's texts; returns the command of the button.
  virtual uint16_t Message(const std::string& text, uint16_t options) = 0;
  // False (the user told why) when the logbook takes no more dives.
  virtual bool RoomForNewDives() { return true; }
  // Commands the window hands on (printouts, download).
  virtual void WindowCommand(uint16_t command) { (void)command; }
};

class TDiveListBox : public TListViewer {
 public:
  TDiveListBox(const TRect& bounds, TScrollBar* vScrollBar);

  TLogbook* Logbook = nullptr;  // the list's collection (not owned)

  void HandleEvent(TEvent& event) override;
  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;
  // Shows another logbook (nullptr: an empty list).
  void NewList(TLogbook* logbook);
  TDive* FocusedDive() const;
  // Enables the commands that the focused dive allows (the table calls it for the list).
  void UpdateCommands();
};

// Enter, a double click and the Edit command in a view of the window's dives (the list, the
// table) edit the focused dive, or, while editing is off, tell the program why nothing happens
// (cmCommandRefused). True when the event was one of them.
bool EditOnRequest(TView& view, TEvent& event);

// The focused dive of a dive list; a step moves the list's focus (by the list's own rule for
// keeping the focused item in view).
class TListDiveCursor : public TDiveCursor {
 public:
  explicit TListDiveCursor(TDiveListBox& list) : List(list) {}
  TDive* Dive() const override;
  bool CanStep(int direction) const override;
  void Step(int direction) override;

 private:
  TDiveListBox& List;
};

class TDiveTableView;
class TDiveTableHead;

class TLogbookWindow : public TDialog {
 public:
  explicit TLogbookWindow(const TRect& bounds, TLogbookHost& host);

  TDiveListBox* List = nullptr;
  TDive* CurrentDive = nullptr;
  TDiveTableView* Table = nullptr;

  // The table instead of the list and the pane: the window then spans the desktop's width.
  bool TableShown() const;
  void ShowTable(bool shown);
  const TTableSort& TableSort() const;
  void SetTableSort(TTableSort sort);
  // The focused dive as the view shown steps through its dives (for the profile window).
  std::unique_ptr<TDiveCursor> FocusedDiveCursor();
  // Opens the search line; a step of 1 or -1 goes on to the next or previous hit of the last
  // search at once.
  void Find(int step);

  void Draw() override;
  void HandleEvent(TEvent& event) override;

  void EditFocusedDive();
  void NewDive();
  void DeleteFocusedDive();
  // Runs "Start": the first dive number, taken from the dialog whether it ends with OK or not.
  int16_t AskFirstNumber();
  // Sets the list's range to the logbook's count and focuses the item.
  void ShowItem(int index);

 private:
  // The dives as the shown view orders them (the logbook's indices), and its focused row.
  std::vector<int> ShownOrder() const;
  int FocusedRow() const;
  void FocusRow(int row);

  TLogbookHost& Host;
  TView* ListBar = nullptr;
  TView* ListLabel = nullptr;
  TView* TableBar = nullptr;
  TDiveTableHead* TableHead = nullptr;
  TDiveSearch Search;  // the last search, which Find next and Find previous go on with
};

// The commands that depend on the dive list's state.
extern const TCommandSet ProfileCommands;
extern const TCommandSet LogbookCommands;
extern const TCommandSet EmptyListCommands;
extern const TCommandSet FilterDisabledCommands;
// The commands of the table only.
extern const TCommandSet TableCommands;
