// The logbook statistics: counts of the dives shown (time, repetitive dives, depth bands, dive
// types, activities), their texts, and the printed page of the statistics rows. The dialog that
// shows them is print/ui/statdialog.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logbook/logbook.h"
#include "print/printer.h"
#include "print/printersettings.h"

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
// The mean dive time in minutes, rounded: the sum of the dive times over all dives (a dive without
// a time counts as one of 0 minutes); 0 without dives.
int32_t MeanDiveMinutes(const TStatCounts& counts);
// "   3  ( 25 %)": the count and its share of all dives (the count alone when there are none).
std::string CountText(int count, int total);
// "      2:05" for 125 minutes.
std::string TimeText(int32_t minutes);

// Prints the statistics rows (each as wide as the frame, 69 characters), framed, with the
// logbook file's name below them; false when nothing or not all was printed.
bool PrintStatisticsPage(TPrinter& printer, const std::vector<std::string>& rows, const TPrinterSettings& settings,
                         const std::string& fileName);
