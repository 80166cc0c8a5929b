// The two printouts of the logbook: the ruled list of dives (20 to a page half) and one framed
// page half per dive with the detail pane as the logbook window shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "logbook/logbook.h"
#include "logbook/ui/logbookwindow.h"
#include "print/printersettings.h"

// The record of the "PrnExt" dialog: two uint16 dive numbers, FromDive then ToDive, 4 bytes.
struct TPrintRange {
  uint16_t FromDive = 0;
  uint16_t ToDive = 0;
};

// Runs the "PrnExt" dialog on its 4-byte record; true on OK.
using TRangeDialog = std::function<bool(void* record)>;

// The first and last logbook index of a range, or false (the range is not valid).
bool FindPrintRange(const TLogbook& logbook, const TPrintRange& range, int& first, int& last);

// The lines of the list and of the dive page, for the printouts and their tests.
std::string LogbookListRow(const TDive& dive);
std::string LogbookListFillerRow();

// cmPrintLogbook: asks for the range (default: the first and last dive), then prints. fileName is
// the logbook's FileName as stored in the settings.
void PrintLogbookList(const TLogbook& logbook, const TPrinterSettings& printer, const std::string& fileName,
                      const TRangeDialog& runPrnExt);

// cmPrintDives: asks for the range (default: the focused dive), then prints each dive's page,
// giving it the focus so that the screen shows its detail pane; the focus returns afterwards.
// The window lies at the top-left of the desktop (its pane is read back from the text screen).
void PrintDivePages(TLogbookWindow& window, const TPrinterSettings& printer, const std::string& fileName,
                    const TRangeDialog& runPrnExt);
