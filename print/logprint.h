// The two printouts of the logbook: the ruled list of dives (20 to a page half) and one framed
// page half per dive with the detail pane as the logbook window shows it. Both are built from
// the logbook and the language's field descriptors, so any program prints the same bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "language/formatsettings.h"
#include "logbook/detailpane.h"
#include "logbook/logbook.h"
#include "print/printer.h"
#include "print/printersettings.h"

// The record of the "PrnExt" dialog: two uint16 dive numbers, FromDive then ToDive, 4 bytes.
struct TPrintRange {
  uint16_t FromDive = 0;
  uint16_t ToDive = 0;

  static constexpr size_t RecordSize = 4;
  using TBytes = std::array<uint8_t, RecordSize>;
  TBytes ToBytes() const;
  static TPrintRange FromBytes(const uint8_t* bytes);
};

// Runs the "PrnExt" dialog on its 4-byte record; true on OK.
using TRangeDialog = std::function<bool(void* record)>;

// What a dive page shows of a dive: the field descriptors and choice lists of the language.
struct TDivePageFields {
  std::vector<const TDiveDefRec*> Defs;
  TChoiceListLookup Lists;
};

// The logbook index of the first dive of the number, or -1.
int FirstDiveNumbered(const TLogbook& logbook, uint16_t number);
// The first and last logbook index of a range: the first dive of each number. False (the range
// is not valid) when a number is missing or its dive comes before the first in the list; dive
// numbers need not ascend (dives of two computers, sorted by time).
bool FindPrintRange(const TLogbook& logbook, const TPrintRange& range, int& first, int& last);

// The lines of the list and of the dive page, for the printouts and their tests; dates and
// numbers as `format` shows them.
std::string LogbookListRow(const TFormatSettings& format, const TDive& dive);
std::string LogbookListFillerRow();
// The 21 body lines of a dive page: the detail pane with its left border and the window's right
// border, 69 characters each, as the logbook window shows the dive.
std::vector<std::string> DivePageBody(const TFormatSettings& format, const TDive& dive,
                                      const TDivePageFields& fields);

// The printouts of a valid range (logbook indexes first..last) on a printer that is ready; they
// close the printer and say whether all was printed. fileName is the logbook's FileName as
// stored in the settings.
bool PrintListRange(TPrinter& printer, const TFormatSettings& format, const TLogbook& logbook,
                    const TPrinterSettings& settings, const std::string& fileName, int first, int last);
bool PrintDiveRange(TPrinter& printer, const TFormatSettings& format, const TLogbook& logbook,
                    const TDivePageFields& fields, const TPrinterSettings& settings, const std::string& fileName,
                    int first, int last);

// cmPrintLogbook: asks for the range (default: the first and last dive), then prints. The
// default, kept, is every dive in list order.
void PrintLogbookList(TPrinter& printer, const TFormatSettings& format, const TLogbook& logbook,
                      const TPrinterSettings& settings, const std::string& fileName, const TRangeDialog& runPrnExt);
// cmPrintDives: asks for the range (default: the focused dive, which it then prints also when
// another dive has its number), then prints each dive's page.
void PrintDivePages(TPrinter& printer, const TFormatSettings& format, const TLogbook& logbook, int focused,
                    const TDivePageFields& fields, const TPrinterSettings& settings, const std::string& fileName,
                    const TRangeDialog& runPrnExt);
