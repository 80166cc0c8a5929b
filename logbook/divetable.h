// The table view of a logbook: one line per dive with its number, date, start time, place,
// country, greatest depth, dive time, water temperature, buddy and marks (a profile, nitrox),
// and its order when sorted by a column. The view's order only: the logbook keeps its order by
// date, so sorting changes no dive and nothing of the file.
//
// The columns fit the width they are given: the fixed ones keep theirs, the texts (place,
// country, buddy) share the rest, and a text longer than its column is cut, not wrapped. Each
// column is followed by a blank, where the head line marks the sorted column's direction.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "language/formatsettings.h"
#include "logbook/logbook.h"

enum TTableColumn : uint8_t {
  tcNumber, tcDate, tcStart, tcPlace, tcCountry, tcDepth, tcTime, tcWater, tcBuddy, tcMarks,
  TableColumnCount
};

struct TTableSort {
  TTableColumn Column = tcNumber;
  bool Descending = false;
  bool operator==(const TTableSort&) const = default;
};

// The next column to sort by, after the last one the first again (ascending).
TTableSort NextSortColumn(TTableSort sort);

struct TDiveTableLayout {
  int Width = 0;
  std::array<int, TableColumnCount> X{};      // the first column of each
  std::array<int, TableColumnCount> Widths{};
  int DatePicture = 0;  // the language text of the date picture that fits
};

// The columns for a line of that many characters (the texts get at least a few each, so a
// narrower line than the fixed columns need is wider than asked).
TDiveTableLayout LayoutTable(int width);

// The column whose place (with its blank) holds x, or -1.
int TableColumnAt(const TDiveTableLayout& layout, int x);

// The head line: the columns' names (language texts), the sorted one with its direction after
// it (code page 437 arrows up for ascending, down for descending).
std::string TableHeadLine(const TDiveTableLayout& layout, const TTableSort& sort);
// A dive's line, as wide as the layout, in code page 437.
std::string TableRow(const TFormatSettings& format, const TDiveTableLayout& layout, const TDive& dive);

// The logbook's indices in the table's order. Dives that lack the column's value (no depth, no
// place) come last in both directions; dives with equal values keep the logbook's order. Texts
// compare with case and accents ignored.
std::vector<int> TableOrder(const TLogbook& logbook, const TTableSort& sort);
