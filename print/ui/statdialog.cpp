/*
 * Turns the plain statistics dialog into one that shows the figures of a logbook, and turns that
 * dialog back into text for the printer. FillStatistics copies the dialog through a memory stream,
 * then inserts each figure as a static text at a fixed cell. StatisticsRows later walks those
 * views and paints them into character rows, so a printout takes its figures from the dialog and
 * does not count the logbook again.
 */
#include "print/ui/statdialog.h"

#include <algorithm>

#include "logbook/statfigures.h"
#include "platform/rtl/boxchars.h"
#include "platform/tv/statictext.h"
#include "print/statistics.h"

namespace {

// The text without its leading blanks, as a static text moved right by their number.
void PlaceText(TDialog& dialog, int x, int y, const std::string& s) {
  // The right edge stays at x + 15 while the left edge moves with the blanks: a text with three
  // leading blanks at x = 22 covers columns 25 to 36. A text of blanks alone becomes an empty one.
  size_t k = s.find_first_not_of(' ');
  if (k == std::string::npos) k = s.size();
  int kx = static_cast<int>(k);
  dialog.Insert(std::make_unique<TStaticText>(TRect(x + kx, y, x + 15, y + 1), s.substr(k)));
}

}  // namespace

void TStatDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What != evCommand) return;
  if (event.Command == cmPrintStatistics) {
    if (Printer) PrintStatistics(*Printer, *this, Settings, FileName);
    ClearEvent(event);
  } else if (event.Command == cmStatisticsCharts) {
    // Cleared before the charts run, so the command is used up even when ShowCharts is not set.
    ClearEvent(event);
    if (!ShowCharts) return;
    ChosenDive = ShowCharts();
    // Index 0 is a dive too; only a negative answer leaves the dialog open.
    if (ChosenDive >= 0) EndModal(cmOK);
  }
}

std::unique_ptr<TStatDialog> FillStatistics(std::unique_ptr<TDialog> dialog, const TFormatSettings& format,
                                            const TLogbook* logbook, TPrinter& printer,
                                            const TPrinterSettings& settings, const std::string& fileName) {
  if (!dialog) return nullptr;
  // The dialog comes from the language file as a plain dialog; stored and read back, it comes
  // alive as a TStatDialog with the same views.
  TMemoryStream copy;
  copy.Put(dialog.get());
  copy.Seek(0);
  // ReadU16 takes the type word off the stream, so that the constructor below starts at the
  // dialog's own fields.
  if (!copy.Ok() || copy.ReadU16() != dialog->StreamType()) return nullptr;
  auto stat = std::make_unique<TStatDialog>(copy);
  if (!copy.Ok()) return nullptr;
  // Only the address is kept, so the printer must outlive the dialog.
  stat->Printer = &printer;
  stat->Settings = settings;
  stat->FileName = fileName;

  TStatCounts c = CountStatistics(logbook);
  int total = c.Total;
  PlaceText(*stat, 22, 2, CountText(total, total));
  PlaceText(*stat, 53, 2, TimeText(c.TimeSum));
  PlaceText(*stat, 53, 3, TimeText(MeanDiveMinutes(c)));
  PlaceText(*stat, 22, 3, CountText(c.Repetitive, total));
  for (int b = 0; b < 6; ++b) PlaceText(*stat, 22, 5 + b, CountText(c.Bands[b], total));
  // Row 12 + r shows bit typeRows[r]: row 15 shows bit 5 and row 16 bit 4.
  const int typeRows[7] = {8, 2, 3, 5, 4, 6, 7};  // rows 12..18
  for (int r = 0; r < 7; ++r) PlaceText(*stat, 22, 12 + r, CountText(c.TypeBits[typeRows[r]], total));
  for (int k = 0; k < 12; ++k) PlaceText(*stat, 53, 5 + k, CountText(c.ActivityBits[k], total));
  PlaceText(*stat, 53, 17, CountText(c.OtherActivity, total));
  for (int b = 0; b < 6; ++b) PlaceText(*stat, 3, 5 + b, DepthBandLabel(b, format.Imperial()));
  return stat;
}

std::vector<std::string> StatisticsRows(const TDialog& dialog) {
  // The frame of the running (active) dialog is a double line.
  int width = dialog.Size.X;
  std::vector<std::string> rows(StatLastRow - StatFirstRow + 1,
                                BoxLine(DoubleVertical, ' ', DoubleVertical, width));
  dialog.ForEach([&](TView* view) {
    auto* text = dynamic_cast<TStaticText*>(view);
    if (!text) return;
    std::string shown = text->GetText();
    if (dynamic_cast<TLabel*>(view)) std::erase(shown, '~');
    std::vector<std::string> lines = WrapText(shown, text->Size.X);
    for (int y = 0; y < text->Size.Y; ++y) {
      int row = text->Origin.Y + y;
      if (row < StatFirstRow || row > StatLastRow) continue;
      std::string line = y < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(y)] : "";
      int x = 0;
      // A leading character 3 centres the line: 10 characters in a width of 15 start at cell 2.
      if (!line.empty() && line[0] == 3) {
        line.erase(0, 1);
        x = std::max(0, (text->Size.X - static_cast<int>(line.size())) / 2);
      }
      std::string& out = rows[static_cast<size_t>(row - StatFirstRow)];
      for (int i = 0; i < text->Size.X; ++i) {
        int column = text->Origin.X + i;
        if (column < 0 || column >= width) continue;
        int k = i - x;
        // Cells beside the line are blanked, because the view covers its whole width.
        out[static_cast<size_t>(column)] = k >= 0 && k < static_cast<int>(line.size()) ? line[static_cast<size_t>(k)] : ' ';
      }
    }
  });
  return rows;
}

bool PrintStatistics(TPrinter& printer, const TDialog& dialog, const TPrinterSettings& settings,
                     const std::string& fileName) {
  return PrintStatisticsPage(printer, StatisticsRows(dialog), settings, fileName);
}
