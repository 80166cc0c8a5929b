// The logbook statistics: counts of the dives shown (time, repetitive dives, depth bands, dive
// types, activities) placed as texts into the "Stat" dialog, whose Print button prints the
// dialog as it stands on the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "logbook/logbook.h"
#include "platform/tv/window.h"
#include "print/printer.h"
#include "print/printersettings.h"

constexpr uint16_t cmPrintStatistics = 105;

struct TStatCounts {
  int Total = 0;
  int32_t TimeSum = 0;
  int Repetitive = 0;
  int Bands[6] = {};
  int TypeBits[9] = {};       // [k] for bit k, k = 2..8
  int ActivityBits[12] = {};  // [k] for bit k
  int OtherActivity = 0;
};

TStatCounts CountStatistics(const TLogbook* logbook);
// "   3  ( 25 %)": the count and its share of all dives (the count alone when there are none).
std::string CountText(int count, int total);
// "      2:05" for 125 minutes.
std::string TimeText(int32_t minutes);

// The rows of the dialog that hold the statistics; the buttons lie below them.
constexpr int StatFirstRow = 2, StatLastRow = 18;

// The "Stat" dialog with its Print button: PrintStatistics on command 105.
class TStatDialog : public TDialog {
 public:
  explicit TStatDialog(TStream& s) : TDialog(s) {}
  void HandleEvent(TEvent& event) override;

  TPrinter* Printer = nullptr;
  TPrinterSettings Settings;
  std::string FileName;  // the current logbook file
};

// Makes the loaded "Stat" dialog a TStatDialog with the counts of the logbook placed in it
// (CurrentUnits chooses the depth band labels). nullptr when the dialog cannot be taken over.
std::unique_ptr<TStatDialog> FillStatistics(std::unique_ptr<TDialog> dialog, const TLogbook* logbook,
                                            TPrinter& printer, const TPrinterSettings& settings,
                                            const std::string& fileName);

// The statistics rows of the dialog as it shows them while it runs: its frame and its texts,
// as wide as the dialog.
std::vector<std::string> StatisticsRows(const TDialog& dialog);

// Prints the statistics rows, framed; false when nothing or not all was printed.
bool PrintStatistics(TPrinter& printer, const TDialog& dialog, const TPrinterSettings& settings,
                     const std::string& fileName);
