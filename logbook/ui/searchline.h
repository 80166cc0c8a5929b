// The search line: it takes the bottom line of the screen (where the status line is) while the
// user looks for dives. Each typed character finds anew (logbook/divesearch.h) and focuses the
// first hit at or after the dive focused when the search began (that dive again when no dive
// holds the text); the line says which hit that is ("3 of 17") or that no dive holds it. Down and Up (or Ctrl-N, Ctrl-P) step through the
// hits, round from the last to the first; Enter ends the search at the hit, Esc back at the
// dive where it began. It runs modally (TLogbookWindow::Find).
#pragma once

#include <functional>
#include <string>

#include "logbook/divesearch.h"
#include "platform/tv/group.h"

// What the line searches: the dives as the window shows them, and its focus.
struct TSearchTarget {
  std::function<void(TDiveSearch& search, const std::string& text, int from)> Find;
  std::function<int()> FocusedRow;
  std::function<void(int row)> FocusRow;
};

class TSearchLine : public TGroup {
 public:
  // `search` holds the last search's text, which the line starts with (selected: a typed
  // character replaces it).
  TSearchLine(const TRect& bounds, TDiveSearch& search, TSearchTarget target);

  // Starts at the focused dive; a step other than 0 goes on to the next (1) or previous (-1)
  // hit of the text at once, as Find next and Find previous do.
  void Start(int step);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

 private:
  void Search();
  void Step(int direction);

  TDiveSearch& Searching;
  TSearchTarget Target;
  std::string Text;
  bool Replace = true;  // the text is the last search's and the next character replaces it
  int StartRow = 0;
};
