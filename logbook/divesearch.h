// The search of the logbook window: the dives whose place, country, buddy, notes, dive type or
// activities hold a text, with case and accents ignored, and the steps through them in the
// order the window shows its dives.
#pragma once

#include <string>
#include <vector>

#include "logbook/logbook.h"

// Whether the dive holds the text (folded by FoldForSearch); an empty text is held by none.
bool DiveHoldsText(const TDive& dive, const std::string& foldedText);

// A search over the dives as the window shows them: `order` is the logbook's indices in the
// order of the rows (the table's sort, or the logbook's own order). Its hits are rows.
class TDiveSearch {
 public:
  // Looks for the text, starting at the row `from` (the focused one): the current hit is the
  // first at or after it, else the first of all. No hit: Current() is -1.
  void Find(const TLogbook& logbook, const std::vector<int>& order, const std::string& text, int from);
  // The next or the previous hit, from the last back to the first and the other way round.
  void Step(int direction);

  const std::string& Text() const { return SearchText; }
  int Current() const { return At < 0 ? -1 : Hits[static_cast<size_t>(At)]; }  // a row, or -1
  int Position() const { return At + 1; }  // 1 .. Count(), 0 without a hit
  int Count() const { return static_cast<int>(Hits.size()); }

 private:
  std::string SearchText;
  std::vector<int> Hits;  // rows, ascending
  int At = -1;
};
