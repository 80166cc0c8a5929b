/*
 * Counts a logbook's dives in one pass, turns the counts into fixed-width texts, and prints
 * finished rows as a framed page. The mean is derived from the counts afterwards. Printing checks
 * readiness first, and the page is built in memory before any of its text is sent.
 */
#include "print/statistics.h"

#include <cstdio>

#include "language/units.h"
#include "logbook/statfigures.h"
#include "platform/rtl/boxchars.h"
#include "platform/rtl/dosfiles.h"
#include "print/printertext.h"

namespace {

// The printout's frame is as wide as the dialog, 69 characters.
constexpr int PageWidth = 69;

}  // namespace

// The cast comes before the division so that the fraction survives for rounding: 100 minutes over
// 3 dives give 33.
int32_t MeanDiveMinutes(const TStatCounts& counts) {
  return counts.Total ? static_cast<int32_t>(Nearest(static_cast<double>(counts.TimeSum) / counts.Total)) : 0;
}

// A null logbook gives all zeros. Each dive adds to one depth band, even without a depth, but to
// as many types and activities as it has bits set.
TStatCounts CountStatistics(const TLogbook* logbook) {
  TStatCounts c;
  if (!logbook) return c;
  c.Total = logbook->Count();
  for (int i = 0; i < logbook->Count(); ++i) {
    const TDive& dive = *logbook->At(i);
    if (dive.DiveTime != NoValue) c.TimeSum += dive.DiveTime;
    if (dive.SurfaceInterval != NoValue) ++c.Repetitive;
    ++c.Bands[DepthBandOf(dive.MaxDepth)];
    for (int k = 2; k <= 8; ++k)
      if (dive.DiveType & (1u << k)) ++c.TypeBits[k];
    for (int k = 0; k < 12; ++k)
      if (dive.Activities & (1u << k)) ++c.ActivityBits[k];
    if (!dive.ActivityText.empty()) ++c.OtherActivity;
  }
  return c;
}

// Shares are rounded one by one, so they need not add up to 100: three counts of 1 in 3 show 33 %
// each.
std::string CountText(int count, int total) {
  char text[48];
  if (total == 0)
    std::snprintf(text, sizeof text, "%4d", count);
  else
    std::snprintf(text, sizeof text, "%4d  (%3ld %%)", count, Nearest(count * (100.0 / total)));
  return text;
}

std::string TimeText(int32_t minutes) {
  char text[32];
  std::snprintf(text, sizeof text, "%7ld:%02ld", static_cast<long>(minutes / 60), static_cast<long>(minutes % 60));
  return text;
}

bool PrintStatisticsPage(TPrinter& printer, const std::vector<std::string>& rows, const TPrinterSettings& settings,
                         const std::string& fileName) {
  if (!printer.PrinterReady(settings)) return false;
  printer.PageSetup(false, settings);
  const TPrinterType& type = PrinterTypeOf(settings.PrinterType);
  TPrinterTextBuilder page(type);
  page.Command(type.TextStartSeq + "\n\n").Line(BoxLine(DoubleTopLeft, DoubleHorizontal, DoubleTopRight, PageWidth));
  for (const std::string& row : rows) page.Line(row);
  page.Line(BoxLine(DoubleTeeRight, DoubleHorizontal, DoubleTeeLeft, PageWidth));
  // Cut or padded to 12 so that the line fills the frame: 1 + 1 + 12 + 53 + 1 + 1 = 69.
  std::string name = NameAndExtension(fileName).substr(0, 12);
  name.resize(12, ' ');
  page.Line(DoubleVertical + (" " + name) + std::string(53, ' ') + ' ' + DoubleVertical);
  page.Text(BoxLine(DoubleBottomLeft, DoubleHorizontal, DoubleBottomRight, PageWidth)).Command("\r");
  // The half page counts as used only if the text went out; the printer is closed either way.
  if (printer.PrintText(page.Bytes)) printer.NextHalfPage();
  return printer.ClosePrinter(false, settings);
}
