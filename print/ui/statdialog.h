// The statistics dialog: the "Stat" dialog of the language file with the counts of the dives shown
// placed into it as texts; its Print button prints the statistics rows as the dialog shows them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "language/formatsettings.h"
#include "logbook/logbook.h"
#include "platform/tv/window.h"
#include "print/printer.h"
#include "print/printersettings.h"

constexpr uint16_t cmPrintStatistics = 105, cmStatisticsCharts = 106;

// The rows of the dialog that hold the statistics; the buttons lie below them.
constexpr int StatFirstRow = 2, StatLastRow = 18;

// The "Stat" dialog with its Print button (PrintStatistics on command 105) and its Charts button
// (command 106), which runs ShowCharts: when that names a dive to go to, the dialog ends with
// it in ChosenDive.
class TStatDialog : public TDialog {
 public:
  explicit TStatDialog(TStream& s) : TDialog(s) {}
  void HandleEvent(TEvent& event) override;

  TPrinter* Printer = nullptr;
  TPrinterSettings Settings;
  std::string FileName;  // the current logbook file
  // The charts of the same dives; the index of the dive the user chose in them, or -1.
  std::function<int()> ShowCharts;
  int ChosenDive = -1;
};

// Makes the loaded "Stat" dialog a TStatDialog with the counts of the logbook placed in it
// (the units of `format` choose the depth band labels). nullptr when the dialog cannot be taken
// over.
std::unique_ptr<TStatDialog> FillStatistics(std::unique_ptr<TDialog> dialog, const TFormatSettings& format,
                                            const TLogbook* logbook, TPrinter& printer,
                                            const TPrinterSettings& settings, const std::string& fileName);

// The statistics rows of the dialog as it shows them while it runs: its frame and its texts,
// as wide as the dialog.
std::vector<std::string> StatisticsRows(const TDialog& dialog);

// Prints the statistics rows, framed; false when nothing or not all was printed.
bool PrintStatistics(TPrinter& printer, const TDialog& dialog, const TPrinterSettings& settings,
                     const std::string& fileName);
