/*
 * Prints a logbook as a ruled list or as one framed half page per dive, both 69 characters wide.
 * The two command functions at the end offer default dive numbers, let the dialog edit them in a
 * 4-byte record, turn them into logbook indexes and pass those to the range printers. A page is
 * first built as one string of printer bytes, then sent whole between PageSetup and NextHalfPage.
 * The range printers expect a printer that PrinterReady has accepted, and they close it
 * themselves, also after an abort.
 */
#include "print/logprint.h"

#include <cstdio>

#include "language/datefmt.h"
#include "language/daynum.h"
#include "language/langstrings.h"
#include "language/units.h"
#include "platform/rtl/boxchars.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/recordbytes.h"
#include "print/printer.h"
#include "print/printertext.h"
#include "resources/lang/qd/texts.h"

namespace {

// ListPage fills its body up to this count and PrintListRange splits the range by it, so the two
// must keep using the same value.
constexpr int RowsPerPage = 20;
const std::string CrLf = "\r\n";

// A printed page half is 69 characters wide, its frame included.
constexpr int PageWidth = 69;
// The list's columns between their vertical lines: number, date, time, depth, dive time and the
// two texts.
constexpr int ColumnWidths[] = {6, 10, 7, 7, 6, 12, 13};

// A rule of the list's columns: its left end, a tee or cross at each line between two columns,
// its right end.
std::string ColumnRule(char left, char between, char right) {
  std::string rule(1, left);
  // Each width adds its dashes and a joint, so the last joint stands where the right end belongs
  // and is overwritten below. The widths sum to 61, and the 8 vertical lines bring a row to the 69
  // of PageWidth.
  for (int width : ColumnWidths) rule += std::string(static_cast<size_t>(width), BoxHorizontal) + between;
  rule.back() = right;
  return rule;
}

// Cuts or pads to exactly width characters, so that a long text cannot push the lines after it out
// of their columns.
std::string Fit(const std::string& s, size_t width) {
  std::string out = s.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// Pads on the left but does not cut: a text longer than width comes back whole and lengthens its
// line.
std::string RightAligned(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// Five characters for the depth column, blank without a value. In metric units the stored depth is
// rounded to tenths first: 1834 becomes 183 and prints as 18.3.
std::string Depth(const TFormatSettings& format, int16_t maxDepth) {
  if (maxDepth == NoValue) return std::string(5, ' ');
  char text[32];
  if (format.Imperial())
    std::snprintf(text, sizeof text, "%5ld", static_cast<long>(ToDisplay(format, maxDepth, cvLength)));
  else
    std::snprintf(text, sizeof text, "%5.1f", static_cast<double>(Nearest(maxDepth / 10.0)) / 10.0);
  return text;
}

// The dialog edits a copy in record form, so after a cancel range still holds what it held before.
bool AskRange(const TRangeDialog& runPrnExt, TPrintRange& range) {
  TPrintRange::TBytes record = range.ToBytes();
  if (!runPrnExt(record.data())) return false;
  range = TPrintRange::FromBytes(record.data());
  return true;
}

// The dives of the range the user chose: those the defaults were taken from when they came back
// as they were (dive numbers may repeat and need not ascend, the defaults still mean those
// dives), else those of the numbers typed.
bool ChosenRange(const TLogbook& logbook, const TPrintRange& range, const TPrintRange& defaults, int defaultFirst,
                 int defaultLast, int& first, int& last) {
  // One changed number is enough to look up both. Numbers typed again exactly as offered count as
  // kept.
  if (range.FromDive != defaults.FromDive || range.ToDive != defaults.ToDive)
    return FindPrintRange(logbook, range, first, last);
  first = defaultFirst;
  last = defaultLast;
  return true;
}

// Steps 2..4 of the range selection: the printer, then the range; false ends the command.
bool StartRange(TPrinter& printer, const TPrinterSettings& settings, bool validRange) {
  // The printer comes first, so a wrong range is reported only once the printer is ready, and it
  // then has to be closed again here.
  if (!printer.PrinterReady(settings)) return false;
  if (validRange) return true;
  printer.Message(GetStr(StrNoSuchRange), TPrinterMessage::Error);
  printer.ClosePrinter(false, settings);
  return false;
}

// Prints the dives from..to, both included, on one half page. With filler set, blank rows bring
// the body to 20 so that the bottom rule keeps its place; the caller passes at most 20 dives.
void ListPage(TPrinter& printer, const TFormatSettings& format, const TLogbook& logbook,
              const TPrinterSettings& settings, const std::string& fileName, int from, int to, bool filler) {
  printer.PageSetup(false, settings);
  const TPrinterType& type = PrinterTypeOf(settings.PrinterType);
  TPrinterTextBuilder page(type);
  page.Command(CrLf + type.TextStartSeq + "\r").Line(BoxLine(BoxTopLeft, BoxHorizontal, BoxTopRight, PageWidth));
  // The widths are 1 + 1 + 47 + 18 + 1 + 1 = 69. A longer file name loses its end, not its
  // beginning.
  page.Line(BoxVertical + (" " + Fit(fileName, 47)) +
            RightAligned(FormatDate(format, GetStr(StrLongDateFormat), Today()), 18) + ' ' + BoxVertical);
  page.Line(BoxLine(BoxBottomLeft, BoxHorizontal, BoxBottomRight, PageWidth));
  page.Line(ColumnRule(BoxTopLeft, BoxTeeDown, BoxTopRight));
  page.Line(GetStr(StrListHeadings));
  page.Line(ColumnRule(BoxTeeRight, BoxCross, BoxTeeLeft));
  for (int k = from; k <= to; ++k) page.Line(LogbookListRow(format, *logbook.At(k)));
  // k starts at the number of dives printed: with 5 dives it runs from 5 to 19 and adds 15 blank
  // rows.
  if (filler)
    for (int k = to - from + 1; k < RowsPerPage; ++k) page.Line(LogbookListFillerRow());
  page.Text(ColumnRule(BoxBottomLeft, BoxTeeUp, BoxBottomRight)).Command("\r");
  // A failed print leaves the half page where it is. No result goes back to PrintListRange, which
  // asks Aborted() before its next page.
  if (!printer.PrintText(page.Bytes)) return;
  printer.NextHalfPage();
}

// The bytes of a dive page: TextStartSeq, the frame and its texts.
std::string DivePage(const TPrinterType& type, const TFormatSettings& format, const TDive& dive,
                     const TDivePageFields& fields, const std::string& fileName) {
  const std::string side(1, DoubleVertical);
  TPrinterTextBuilder page(type);
  page.Command(type.TextStartSeq + "\r").Line(BoxLine(DoubleTopLeft, DoubleHorizontal, DoubleTopRight, PageWidth));
  for (const std::string& line : DivePageBody(format, dive, fields)) page.Line(line);
  page.Line(BoxLine(DoubleSingleTeeRight, BoxHorizontal, DoubleSingleTeeLeft, PageWidth));
  // The right side closes at 69 only with a title of 17 characters: 1 + 1 + 17 + 50.
  page.Line(side + " " + GetStr(StrDivePageTitle) + RightAligned(side, 50));
  for (int i = 0; i < 2; ++i) page.Line(side + RightAligned(side, PageWidth - 1));
  page.Line(BoxLine(DoubleTeeRight, DoubleHorizontal, DoubleTeeLeft, PageWidth));
  // The path is dropped and 12 characters hold an 8.3 name. The line closes at 69 with a
  // four-character dive number: 1 + 1 + 12 + 49 + 4 + 1 + 1.
  page.Line(side + " " + Fit(NameAndExtension(fileName), 12) + RightAligned(GetStr(StrDivePageDive), 49) +
            FormatDiveNumber(dive.DiveNumber) + " " + side);
  page.Text(BoxLine(DoubleBottomLeft, DoubleHorizontal, DoubleBottomRight, PageWidth)).Command("\r");
  return page.Bytes;
}

}  // namespace

TPrintRange::TBytes TPrintRange::ToBytes() const {
  TBytes b{};
  PutWords(b.data(), FromDive, ToDive);
  return b;
}

TPrintRange TPrintRange::FromBytes(const uint8_t* b) {
  TPrintRange r;
  GetWords(b, r.FromDive, r.ToDive);
  return r;
}

int FirstDiveNumbered(const TLogbook& logbook, uint16_t number) {
  // Numbers are compared as unsigned 16-bit values, as the dialog record holds them, so a stored
  // -1 would match 0xFFFF.
  for (int k = 0; k < logbook.Count(); ++k)
    if (static_cast<uint16_t>(logbook.At(k)->DiveNumber) == number) return k;
  return -1;
}

bool FindPrintRange(const TLogbook& logbook, const TPrintRange& range, int& first, int& last) {
  first = FirstDiveNumbered(logbook, range.FromDive);
  last = FirstDiveNumbered(logbook, range.ToDive);
  // A missing last number is -1 and fails the second test too. With dives numbered 9, 3, 7, 3 the
  // range 9..3 gives 0 and 1, while 7..9 gives 2 and 0 and is refused. On false the two outputs
  // are not usable indexes.
  return first >= 0 && last >= first;
}

// Each field is padded to its entry in ColumnWidths less the two blanks around it, so a change of
// width has to be made in both places, and in the headings text.
std::string LogbookListRow(const TFormatSettings& format, const TDive& dive) {
  char number[16];
  std::snprintf(number, sizeof number, "%4d", dive.DiveNumber);
  const std::string sep = {' ', BoxVertical, ' '};
  std::string row = BoxVertical + (" " + std::string(number));
  row += sep + Fit(FormatDate(format, GetStr(StrShortDateFormat), dive.Date), 8);
  // Times are stored in minutes and formatted from seconds: 545 becomes 32700 and shows as 09:05.
  // The cast lets the unsigned StartTime compare equal to NoValue.
  row += sep + (dive.StartTime == static_cast<uint16_t>(NoValue) ? std::string(5, ' ')
                                                                 : FormatTime(format, "hh:mm", dive.StartTime * 60));
  row += sep + Depth(format, dive.MaxDepth);
  row += sep + (dive.DiveTime == NoValue ? std::string(4, ' ') : FormatTime(format, "h:mm", dive.DiveTime * 60));
  row += sep + Fit(dive.Text1, 10);
  row += sep + Fit(dive.Text2, 11);
  return row + ' ' + BoxVertical;
}

std::string LogbookListFillerRow() {
  std::string row(1, BoxVertical);
  for (int width : ColumnWidths) row += std::string(static_cast<size_t>(width), ' ') + BoxVertical;
  return row;
}

std::vector<std::string> DivePageBody(const TFormatSettings& format, const TDive& dive,
                                      const TDivePageFields& fields) {
  // The logbook window lies at the top-left of the desktop, 80 x 23: the body is its interior
  // rows 1..21 from the pane's left border at column 11 to its right frame at column 79.
  constexpr int WindowWidth = 80, WindowHeight = 23, Left = 11, Width = WindowWidth - Left;
  // 68 blanks and the window's right border. The pane's left border is not set here; it comes with
  // the texts of DetailPaneTexts.
  std::vector<std::string> rows(WindowHeight - 2, std::string(Width - 1, ' ') + DoubleVertical);
  for (const TPaneText& t : DetailPaneTexts(format, fields.Defs, true, &dive, fields.Lists, WindowWidth, WindowHeight)) {
    // Rows 0 and 22 are the window's own frame, so window row 1 becomes body row 0.
    if (t.Row < 1 || t.Row > WindowHeight - 2) continue;
    std::string& row = rows[static_cast<size_t>(t.Row - 1)];
    for (size_t i = 0; i < t.Text.size(); ++i) {
      // Window column 11 becomes 0 and column 79 becomes 68. Clipping goes by character, so a text
      // that crosses an edge keeps its visible part.
      int x = t.Column + static_cast<int>(i) - Left;
      if (x >= 0 && x < Width) row[static_cast<size_t>(x)] = t.Text[i];
    }
  }
  return rows;
}

bool PrintListRange(TPrinter& printer, const TFormatSettings& format, const TLogbook& logbook,
                    const TPrinterSettings& settings, const std::string& fileName, int first, int last) {
  // Counts full pages only: 45 dives give 2, and the 5 left over go to the filled page below. With
  // 40 dives nothing is left and no third page follows.
  int pages = (last - first + 1) / RowsPerPage;
  for (int k = 0; k < pages && !printer.Aborted(); ++k)
    ListPage(printer, format, logbook, settings, fileName, first + RowsPerPage * k,
             first + RowsPerPage * k + RowsPerPage - 1, false);
  if (first + RowsPerPage * pages <= last && !printer.Aborted())
    ListPage(printer, format, logbook, settings, fileName, first + RowsPerPage * pages, last, true);
  return printer.ClosePrinter(false, settings);
}

bool PrintDiveRange(TPrinter& printer, const TFormatSettings& format, const TLogbook& logbook,
                    const TDivePageFields& fields, const TPrinterSettings& settings, const std::string& fileName,
                    int first, int last) {
  for (int k = first; k <= last && !printer.Aborted(); ++k) {
    printer.PageSetup(false, settings);
    // Leaves the loop, not the function, so that the printer is still closed.
    if (!printer.PrintText(DivePage(PrinterTypeOf(settings.PrinterType), format, *logbook.At(k), fields, fileName)))
      break;
    printer.NextHalfPage();
  }
  return printer.ClosePrinter(false, settings);
}

void PrintLogbookList(TPrinter& printer, const TFormatSettings& format, const TLogbook& logbook,
                      const TPrinterSettings& settings, const std::string& fileName, const TRangeDialog& runPrnExt) {
  // Without this, At(0) below would have no dive to give the default numbers.
  if (logbook.Count() == 0) return;
  int count = logbook.Count();
  TPrintRange defaults{static_cast<uint16_t>(logbook.At(0)->DiveNumber),
                       static_cast<uint16_t>(logbook.At(count - 1)->DiveNumber)};
  TPrintRange range = defaults;
  if (!AskRange(runPrnExt, range)) return;
  int i = 0, j = 0;
  // ChosenRange is an argument, so it has run and set i and j before StartRange touches the
  // printer.
  if (!StartRange(printer, settings, ChosenRange(logbook, range, defaults, 0, count - 1, i, j))) return;
  PrintListRange(printer, format, logbook, settings, fileName, i, j);
}

void PrintDivePages(TPrinter& printer, const TFormatSettings& format, const TLogbook& logbook, int focused,
                    const TDivePageFields& fields, const TPrinterSettings& settings, const std::string& fileName,
                    const TRangeDialog& runPrnExt) {
  if (logbook.Count() == 0) return;
  const TDive* current = logbook.At(focused);
  // A focused index without a dive falls back to the first one. The index must change along with
  // the pointer, since it becomes the default range below.
  if (!current) focused = 0, current = logbook.At(0);
  TPrintRange defaults;
  defaults.FromDive = defaults.ToDive = static_cast<uint16_t>(current->DiveNumber);
  TPrintRange range = defaults;
  if (!AskRange(runPrnExt, range)) return;
  int i = 0, j = 0;
  if (!StartRange(printer, settings, ChosenRange(logbook, range, defaults, focused, focused, i, j))) return;
  PrintDiveRange(printer, format, logbook, fields, settings, fileName, i, j);
}
