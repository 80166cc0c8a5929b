// The settings history of a computer: a file of 30-byte settings records, oldest first, named
// after the computer's serial number, and its listing.
#pragma once

#include <string>
#include <vector>

#include "language/formatsettings.h"
#include "platform/rtl/result.h"
#include "qc/compsettings.h"

// Appends the record, stamped with today's date and the time now, to the history file. The file
// is rewritten safely with the earlier records first, so that a failure never loses them. A
// failure's reason says why nothing was appended (a damaged file is left as it is: HistoryDamaged).
// The history is a file of the working directory: a symbolic link at its name holds no records
// (ReadHistory gives none) and the next record replaces it; what it points to is left alone.
TResult<> AppendHistory(const std::string& fileName, TComputerSettings record);
// AppendHistory's reason for a file whose length is not a whole number of records.
constexpr const char* HistoryDamaged = "damaged";
// Creates the history file empty when it does not exist.
TResult<> EnsureHistory(const std::string& fileName);

struct THistory {
  bool Exists = false;
  std::vector<TComputerSettings> Records;
  size_t TrailingBytes = 0;  // bytes after the last whole record: the file is damaged
};
// The file's records; a file that is not there is no failure (Exists is false). A failure: the
// file could not be read.
TResult<THistory> ReadHistory(const std::string& fileName);

// The texts of the listing (language strings 121, 122, 125, 126, 154, 156).
struct THistoryTexts {
  std::string Metric, Imperial, ModeOn, ModeOff, Header, HeaderNoPressure;
};

// The listing's header line for the model read last.
std::string HistoryHeader(uint8_t model, const THistoryTexts& texts);
// One line of the listing (code page 437) for a record, with the columns of the model read last;
// its stamp's date and time as `format` shows them.
std::string HistoryLine(const TFormatSettings& format, const TComputerSettings& record, uint8_t model,
                        const THistoryTexts& texts);
