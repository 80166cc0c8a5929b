/*
 * Lays out the dive list as fixed-width text lines and computes the order its rows are shown in.
 * LayoutTable derives column widths and positions from the window width; the head line, the rows
 * and the column lookup all read that one layout, so they agree only when given the same one. Cell
 * makes the text a column shows, while KeyOf makes the value it is sorted by, so sorting does not
 * depend on formatting. TableOrder returns logbook indices and leaves the logbook itself
 * unchanged.
 */
#include "logbook/divetable.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "language/datefmt.h"
#include "language/langstrings.h"
#include "language/units.h"
#include "platform/rtl/cp437.h"
#include "resources/lang/qd/texts.h"

namespace {

constexpr uint8_t ProfileMark = 4;  // the diamond the dive list shows for a profile
constexpr char NitroxMark = 'N';
constexpr uint8_t ArrowUp = 30, ArrowDown = 31;

// The fixed widths; the texts share what is left in these proportions, at least MinText each.
constexpr int FixedWidths[TableColumnCount] = {5, 0, 5, 0, 0, 5, 5, 4, 0, 2};
// A column with a share gets its width in LayoutTable and has 0 among the fixed widths. The date
// also has 0 there, but takes its width from the date picture.
constexpr int TextShares[TableColumnCount] = {0, 0, 0, 4, 3, 0, 0, 0, 4, 0};
constexpr int MinText = 4;
// From this width on the date shows its year in full.
constexpr int FullDateFrom = 100;

bool RightAligned(int column) {
  return column == tcNumber || column == tcDepth || column == tcTime || column == tcWater;
}

// A text cut or filled to the width; a number (right-aligned) too wide for it shows as "#"s
// rather than as other digits.
std::string Fit(const std::string& text, int width, bool right = false) {
  // Only numbers are replaced by "#"; a text that is too long is simply cut.
  if (right && static_cast<int>(text.size()) > width) return std::string(static_cast<size_t>(width), '#');
  std::string cut = text.substr(0, static_cast<size_t>(std::max(0, width)));
  std::string blanks(static_cast<size_t>(width) - cut.size(), ' ');
  return right ? blanks + cut : cut + blanks;
}

bool IsNitrox(const TDive& dive) { return (dive.DiveType & DiveTypeNitroxMask) == DiveTypeNitrox; }

// The stored values are hundredths. Example in metric units: a length of 1834 becomes 183 tenths
// and shows as 18.3, and a temperature of 2460 shows as 25. Rounding is done by Nearest before
// printing, so it is not left to snprintf. Imperial values are converted and shown whole.
std::string Number(const TFormatSettings& format, int16_t value, int conversion) {
  if (value == NoValue) return "";
  char text[32];
  if (!format.Imperial() && conversion == cvLength)
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(Nearest(value / 10.0)) / 10.0);
  else
    std::snprintf(text, sizeof text, "%ld",
                  format.Imperial() ? static_cast<long>(ToDisplay(format, value, conversion)) : Nearest(value / 100.0));
  return text;
}

// Hours and minutes, the hours without a leading zero and with all their digits.
std::string DiveTime(const TFormatSettings& format, int16_t minutes) {
  // A negative time is shown as blank, like a missing one. Example: 605 minutes give 10 hours and
  // 05 minutes.
  if (minutes == NoValue || minutes < 0) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%d%c%02d", minutes / 60, format.TimeSeparator, minutes % 60);
  return text;
}

std::string Cell(const TFormatSettings& format, const TDiveTableLayout& layout, const TDive& dive, int column) {
  switch (column) {
    case tcNumber: return FormatDiveNumber(dive.DiveNumber);
    // The picture comes from the layout, because the column's width was taken from the same
    // picture.
    case tcDate: return FormatDate(format, GetStr(layout.DatePicture), dive.Date);
    case tcStart:
      // StartTime counts minutes, and the factor 60 makes seconds of them.
      return dive.StartTime == static_cast<uint16_t>(NoValue) ? "" : FormatTime(format, "hh:mm", dive.StartTime * 60);
    case tcPlace: return dive.Text1;
    case tcCountry: return dive.Text3;
    case tcDepth: return Number(format, dive.MaxDepth, cvLength);
    case tcTime: return DiveTime(format, dive.DiveTime);
    case tcWater: return Number(format, dive.WaterTemp, cvTemperature);
    case tcBuddy: return dive.Text2;
    case tcMarks:
      // Always two characters: a blank holds the place of a missing profile mark, so the nitrox
      // mark stays in its own position.
      return std::string(1, dive.Profile ? static_cast<char>(ProfileMark) : ' ') + (IsNitrox(dive) ? NitroxMark : ' ');
    default: return "";
  }
}

// A dive's value for the sort: a number, or a folded text; `Empty` when the dive has none.
struct TSortKey {
  bool Empty = false;
  long Number = 0;
  std::string Text;
};

TSortKey KeyOf(const TDive& dive, int column) {
  auto number = [](long value, bool empty) { return TSortKey{empty, value, {}}; };
  // Folding makes the sort ignore case and accents. Number stays 0, so only the texts decide
  // between two such keys.
  auto text = [](const std::string& value) { return TSortKey{value.empty(), 0, FoldForSearch(value)}; };
  switch (column) {
    case tcNumber: return number(dive.DiveNumber, dive.DiveNumber == NoValue);
    case tcDate: return number(static_cast<long>(dive.Date) * 65536 + dive.StartTime, false);
    case tcStart: return number(dive.StartTime, dive.StartTime == static_cast<uint16_t>(NoValue));
    case tcPlace: return text(dive.Text1);
    case tcCountry: return text(dive.Text3);
    case tcDepth: return number(dive.MaxDepth, dive.MaxDepth == NoValue);
    case tcTime: return number(dive.DiveTime, dive.DiveTime == NoValue);
    case tcWater: return number(dive.WaterTemp, dive.WaterTemp == NoValue);
    case tcBuddy: return text(dive.Text2);
    // Ranks both marks as 3, a profile alone as 2, nitrox alone as 1 and neither as 0. A dive
    // without marks is a value here, not an empty key.
    case tcMarks: return number((dive.Profile ? 2 : 0) + (IsNitrox(dive) ? 1 : 0), false);
    default: return {};
  }
}

}  // namespace

// From the last column it goes back to the first, and the new column starts ascending.
TTableSort NextSortColumn(TTableSort sort) {
  return {static_cast<TTableColumn>((sort.Column + 1) % TableColumnCount), false};
}

TDiveTableLayout LayoutTable(int width) {
  TDiveTableLayout layout;
  layout.Width = width;
  layout.DatePicture = width >= FullDateFrom ? StrDateFormat : StrShortDateFormat;
  int fixed = 0, shares = 0;
  for (int c = 0; c < TableColumnCount; ++c) {
    int w = c == tcDate ? static_cast<int>(GetStr(layout.DatePicture).size()) : FixedWidths[c];
    layout.Widths[static_cast<size_t>(c)] = w;
    // The extra 1 is the blank behind each column; the text columns add only that blank here.
    fixed += w + 1;
    shares += TextShares[c];
  }
  // The texts' room, shared by their proportions; what rounding leaves goes to the first ones.
  int room = std::max(0, width - fixed), given = 0;
  for (int c = 0; c < TableColumnCount; ++c)
    if (TextShares[c] > 0) {
      // Example: at width 80 with a date picture of 8 characters, the fixed part is 44 and the
      // room 36. The shares 4, 3 and 4 of 11 give 13, 9 and 13, and the one column left over goes
      // to the place, which becomes 14.
      int w = room * TextShares[c] / shares;
      layout.Widths[static_cast<size_t>(c)] = w;
      given += w;
    }
  // Three divisions rounded down lose at most 2 columns together, so one pass hands out all that
  // is left.
  for (int c = 0; c < TableColumnCount && given < room; ++c)
    if (TextShares[c] > 0) {
      ++layout.Widths[static_cast<size_t>(c)];
      ++given;
    }
  // In a narrow window these minimums can push the columns past Width; the head line and the rows
  // are cut to Width for that reason.
  for (int c = 0; c < TableColumnCount; ++c)
    if (TextShares[c] > 0) layout.Widths[static_cast<size_t>(c)] = std::max(MinText, layout.Widths[static_cast<size_t>(c)]);
  int x = 0;
  for (int c = 0; c < TableColumnCount; ++c) {
    layout.X[static_cast<size_t>(c)] = x;
    x += layout.Widths[static_cast<size_t>(c)] + 1;
  }
  return layout;
}

// The upper bound includes the blank behind the column, so the columns adjoin without gaps. The
// result is -1 left of the first column and beyond the last one's blank.
int TableColumnAt(const TDiveTableLayout& layout, int x) {
  for (int c = 0; c < TableColumnCount; ++c)
    if (x >= layout.X[static_cast<size_t>(c)] && x <= layout.X[static_cast<size_t>(c)] + layout.Widths[static_cast<size_t>(c)])
      return c;
  return -1;
}

std::string TableHeadLine(const TDiveTableLayout& layout, const TTableSort& sort) {
  // Long enough for columns that run past Width and for an arrow behind the last one, so the
  // writes below stay inside the string. The surplus is cut at the end.
  std::string line(static_cast<size_t>(std::max(layout.Width, layout.X[tcMarks] + layout.Widths[tcMarks] + 1)), ' ');
  for (int c = 0; c < TableColumnCount; ++c) {
    size_t x = static_cast<size_t>(layout.X[static_cast<size_t>(c)]);
    int width = layout.Widths[static_cast<size_t>(c)];
    std::string name = Fit(GetStr(StrTableFirstHead + c), width, RightAligned(c));
    line.replace(x, name.size(), name);
    if (c != sort.Column) continue;
    // The direction stands right after the name, in the column's blank at the latest.
    size_t end = name.find_last_not_of(' ');
    // A right-aligned name ends at the column's edge, so its arrow goes into the blank behind it.
    // A left-aligned name that fills its column puts the arrow in that same blank, and so does an
    // empty name.
    size_t mark = RightAligned(c) || end == std::string::npos ? x + static_cast<size_t>(width) : x + end + 1;
    line[mark] = static_cast<char>(sort.Descending ? ArrowDown : ArrowUp);
  }
  return line.substr(0, static_cast<size_t>(layout.Width));
}

// Each cell is brought to exactly its column's width plus one blank, which puts it at the layout's
// X without looking X up.
std::string TableRow(const TFormatSettings& format, const TDiveTableLayout& layout, const TDive& dive) {
  std::string row;
  row.reserve(static_cast<size_t>(layout.Width) + 1);
  for (int c = 0; c < TableColumnCount; ++c)
    row += Fit(Cell(format, layout, dive, c), layout.Widths[static_cast<size_t>(c)], RightAligned(c)) + ' ';
  return Fit(row, layout.Width);
}

std::vector<int> TableOrder(const TLogbook& logbook, const TTableSort& sort) {
  const int count = logbook.Count();
  // The keys are made once per dive, since folding texts within each comparison would repeat the
  // work many times.
  std::vector<TSortKey> keys;
  keys.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) keys.push_back(KeyOf(*logbook.At(i), sort.Column));
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps dives with equal keys in logbook order, in both directions.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const TSortKey &ka = keys[static_cast<size_t>(a)], &kb = keys[static_cast<size_t>(b)];
    // Dives without a value come last whichever way the sort runs, and two of them count as equal.
    // Example: the depths 1800, none and 3000 give the order 0, 2, 1 ascending and 2, 0, 1
    // descending.
    if (ka.Empty || kb.Empty) return !ka.Empty && kb.Empty;
    // Number keys have an empty Text and text keys have Number 0, so one comparison serves both
    // kinds.
    int compared = ka.Number < kb.Number ? -1 : ka.Number > kb.Number ? 1 : ka.Text.compare(kb.Text);
    // Equal keys must give false in both directions, as the sort needs a strict order; negating
    // the ascending result would break that.
    return sort.Descending ? compared > 0 : compared < 0;
  });
  return order;
}
