/*
 * Finds dives by folding their texts and looking for the folded search text as a substring. Find
 * records the matching rows in ascending order and picks the current one; Step then moves through
 * these stored hits without reading the logbook again, so a changed logbook or row order needs a
 * new Find.
 */
#include "logbook/divesearch.h"

#include <algorithm>

#include "logbook/diveops.h"
#include "platform/rtl/cp437.h"

bool DiveHoldsText(const TDive& dive, const std::string& foldedText) {
  // An empty text would otherwise be found in every non-empty field.
  if (foldedText.empty()) return false;
  auto holds = [&foldedText](const std::string& text) {
    return !text.empty() && FoldForSearch(text).find(foldedText) != std::string::npos;
  };
  return holds(dive.Text1) || holds(dive.Text3) || holds(dive.Text2) || holds(dive.Text4) ||
         holds(DiveTypeText(dive.DiveType)) || holds(WholeActivitiesText(dive.Activities, "")) || holds(dive.ActivityText);
}

void TDiveSearch::Find(const TLogbook& logbook, const std::vector<int>& order, const std::string& text, int from) {
  SearchText = text;
  Hits.clear();
  std::string folded = FoldForSearch(text);
  for (size_t row = 0; row < order.size(); ++row)
    if (const TDive* dive = logbook.At(order[row]); dive && DiveHoldsText(*dive, folded))
      Hits.push_back(static_cast<int>(row));
  if (Hits.empty()) {
    At = -1;
    return;
  }
  auto first = std::lower_bound(Hits.begin(), Hits.end(), from);
  At = first == Hits.end() ? 0 : static_cast<int>(first - Hits.begin());
}

void TDiveSearch::Step(int direction) {
  if (Hits.empty()) return;
  // Adding Count() - 1 steps back without going negative: with 3 hits, (0 + 2) % 3 = 2.
  At = (At + (direction < 0 ? Count() - 1 : 1)) % Count();
}
