#include "print/logprint.h"

#include <cstdio>

#include "logbook/datefmt.h"
#include "logbook/daynum.h"
#include "logbook/langstrings.h"
#include "logbook/units.h"
#include "platform/pc/screen.h"
#include "platform/rtl/dosfiles.h"
#include "platform/tv/msgbox.h"
#include "print/printer.h"
#include "resources/lang/qd/texts.h"

namespace {

constexpr int RowsPerPage = 20;
const std::string CrLf = "\r\n";

std::string Rule(const char* ch) {
  std::string s;
  for (int i = 0; i < 67; ++i) s += ch;
  return s;
}

std::string Fit(const std::string& s, size_t width) {
  std::string out = s.substr(0, width);
  out.resize(width, ' ');
  return out;
}

std::string RightAligned(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

std::string Depth(int16_t maxDepth) {
  if (maxDepth == NoValue) return std::string(5, ' ');
  char text[32];
  if (CurrentUnits == usImperial)
    std::snprintf(text, sizeof text, "%5ld", static_cast<long>(ToDisplay(maxDepth, cvLength)));
  else
    std::snprintf(text, sizeof text, "%5.1f", static_cast<double>(Nearest(maxDepth / 10.0)) / 10.0);
  return text;
}

bool AskRange(const TRangeDialog& runPrnExt, TPrintRange& range) {
  uint8_t record[4] = {static_cast<uint8_t>(range.FromDive), static_cast<uint8_t>(range.FromDive >> 8),
                       static_cast<uint8_t>(range.ToDive), static_cast<uint8_t>(range.ToDive >> 8)};
  if (!runPrnExt(record)) return false;
  range.FromDive = static_cast<uint16_t>(record[0] | record[1] << 8);
  range.ToDive = static_cast<uint16_t>(record[2] | record[3] << 8);
  return true;
}

// Steps 2..4 of the range selection: the printer, then the range; false ends the command.
bool StartRange(const TLogbook& logbook, const TPrinterSettings& printer, const TPrintRange& range, int& first,
                int& last) {
  if (!PrinterReady(printer)) return false;
  if (FindPrintRange(logbook, range, first, last)) return true;
  PrinterMessage(GetStr(StrNoSuchRange), mfError | mfOKButton);
  ClosePrinter(false, printer);
  return false;
}

void ListPage(const TLogbook& logbook, const TPrinterSettings& printer, const std::string& fileName, int from,
              int to, bool filler) {
  PageSetup(false, printer);
  std::string head = CrLf + PrinterTypeOf(printer.PrinterType).TextStartSeq;
  head += "\r\xDA" + Rule("\xC4") + "\xBF" + CrLf;
  head +=
      "\xB3 " + Fit(fileName, 47) + RightAligned(FormatDate(GetStr(StrLongDateFormat), Today()), 18) + " \xB3" + CrLf;
  head += "\xC0" + Rule("\xC4") + "\xD9" + CrLf;
  head += "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
          "\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
          "\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF" + CrLf;
  head += GetStr(StrListHeadings) + CrLf;
  head += "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
          "\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
          "\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4" + CrLf;
  if (!PrintText(head)) return;
  for (int k = from; k <= to; ++k)
    if (!PrintText(LogbookListRow(*logbook.At(k)) + CrLf)) return;
  if (filler)
    for (int k = to - from + 1; k < RowsPerPage; ++k)
      if (!PrintText(LogbookListFillerRow() + CrLf)) return;
  std::string foot = "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4"
                     "\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4"
                     "\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9\r";
  if (!PrintText(foot)) return;
  NextHalfPage();
}

std::string DivePage(const TDive& dive, const std::string& fileName) {
  std::string page = "\r\xC9" + Rule("\xCD") + "\xBB" + CrLf;
  // The body as the screen shows it: the detail pane's left border, its 67 columns and the
  // window's right border, on the window's interior rows.
  const TTextScreen& screen = TextScreen();
  for (int y = 2; y <= 22; ++y) {
    for (int x = 11; x <= 79; ++x) page += static_cast<char>(screen.ReadCell(x, y).Char);
    page += CrLf;
  }
  page += "\xC7" + Rule("\xC4") + "\xB6" + CrLf;
  page += "\xBA " + GetStr(StrDivePageTitle) + RightAligned("\xBA", 50) + CrLf;
  for (int i = 0; i < 2; ++i) page += "\xBA" + RightAligned("\xBA", 68) + CrLf;
  page += "\xCC" + Rule("\xCD") + "\xB9" + CrLf;
  page += "\xBA " + Fit(NameAndExtension(fileName), 12) + RightAligned(GetStr(StrDivePageDive), 49) +
          FormatDiveNumber(dive.DiveNumber) + " \xBA" + CrLf;
  page += "\xC8" + Rule("\xCD") + "\xBC\r";
  return page;
}

}  // namespace

bool FindPrintRange(const TLogbook& logbook, const TPrintRange& range, int& first, int& last) {
  int count = logbook.Count();
  if (count == 0) return false;
  first = last = count;
  for (int k = count - 1; k >= 0; --k) {
    uint16_t number = static_cast<uint16_t>(logbook.At(k)->DiveNumber);
    if (number == range.FromDive) first = k;
    if (number == range.ToDive) last = k;
  }
  uint16_t lowest = static_cast<uint16_t>(logbook.At(0)->DiveNumber);
  uint16_t highest = static_cast<uint16_t>(logbook.At(count - 1)->DiveNumber);
  return range.FromDive >= lowest && range.ToDive <= highest && range.ToDive >= range.FromDive && first < count &&
         last < count && last >= first;
}

std::string LogbookListRow(const TDive& dive) {
  char number[16];
  std::snprintf(number, sizeof number, "%4d", dive.DiveNumber);
  const std::string sep = " \xB3 ";
  std::string row = "\xB3 " + std::string(number);
  row += sep + Fit(FormatDate(GetStr(StrShortDateFormat), dive.Date), 8);
  row += sep + (dive.StartTime == static_cast<uint16_t>(NoValue) ? std::string(5, ' ')
                                                                 : FormatTime("hh:mm", dive.StartTime * 60));
  row += sep + Depth(dive.MaxDepth);
  row += sep + (dive.DiveTime == NoValue ? std::string(4, ' ') : FormatTime("h:mm", dive.DiveTime * 60));
  row += sep + Fit(dive.Text1, 10);
  row += sep + Fit(dive.Text2, 11);
  return row + " \xB3";
}

std::string LogbookListFillerRow() {
  std::string row = "\xB3";
  for (int width : {7, 11, 8, 8, 7, 13, 14}) row += RightAligned("\xB3", static_cast<size_t>(width));
  return row;
}

void PrintLogbookList(const TLogbook& logbook, const TPrinterSettings& printer, const std::string& fileName,
                      const TRangeDialog& runPrnExt) {
  if (logbook.Count() == 0) return;
  TPrintRange range;
  range.FromDive = static_cast<uint16_t>(logbook.At(0)->DiveNumber);
  range.ToDive = static_cast<uint16_t>(logbook.At(logbook.Count() - 1)->DiveNumber);
  int i = 0, j = 0;
  if (!AskRange(runPrnExt, range) || !StartRange(logbook, printer, range, i, j)) return;
  int n = j - i + 1;
  int pages = n / RowsPerPage;
  for (int k = 0; k < pages && !PrintAbort; ++k)
    ListPage(logbook, printer, fileName, i + RowsPerPage * k, i + RowsPerPage * k + RowsPerPage - 1, false);
  if (i + RowsPerPage * pages <= j && !PrintAbort)
    ListPage(logbook, printer, fileName, i + RowsPerPage * pages, j, true);
  ClosePrinter(false, printer);
}

void PrintDivePages(TLogbookWindow& window, const TPrinterSettings& printer, const std::string& fileName,
                    const TRangeDialog& runPrnExt) {
  TDiveListBox& list = *window.List;
  if (!list.Logbook || list.Logbook->Count() == 0) return;
  const TLogbook& logbook = *list.Logbook;
  int focused = list.Focused;
  const TDive* current = logbook.At(focused);
  TPrintRange range;
  range.FromDive = range.ToDive = current ? static_cast<uint16_t>(current->DiveNumber) : 0;
  int i = 0, j = 0;
  if (!AskRange(runPrnExt, range) || !StartRange(logbook, printer, range, i, j)) return;
  for (int k = i; k <= j && !PrintAbort; ++k) {
    list.FocusItem(k);
    window.DrawView();
    PageSetup(false, printer);
    if (!PrintText(PrinterTypeOf(printer.PrinterType).TextStartSeq + DivePage(*logbook.At(k), fileName))) break;
    NextHalfPage();
  }
  ClosePrinter(false, printer);
  list.FocusItem(focused);
  window.DrawView();
}
