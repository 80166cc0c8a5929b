// QD.DSK: the logbook program's settings, one 106-byte record in the working directory.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/result.h"
#include "platform/rtl/stream.h"
#include "print/printersettings.h"

struct TDeskSettings {
  static constexpr size_t RecordSize = 106;
  static constexpr size_t FileNameField = 80;

  std::string FileName = "NONAME.LOG";  // the current logbook, at most 79 characters
  uint16_t ComPort = 1;                 // 0..3 = COM1..COM4
  uint16_t NewDivesOnly = 1;
  TPrinterSettings Printer;
  uint16_t Units = 0;     // 0 metric, 1 imperial
  uint16_t Language = 0;  // 0..4: QD.E, QD.F, QD.D, QD.I, QD.S
  uint16_t ColorSet = 0;  // palette 0..2

  void Store(TStream& s) const;
  void Load(TStream& s);
};

constexpr const char* DeskFileName = "QD.DSK";

// Reads QD.DSK; a missing file leaves the defaults. A file that cannot be read whole ends the
// program with a run-time error.
void ReadDeskSettings(TDeskSettings& settings, const std::string& path = DeskFileName);
// Writes QD.DSK safely (the old one stays until the new one is complete). A failure is the
// caller's to tell: the program goes on, so that a full disk never ends it with a changed logbook.
TResult<> WriteDeskSettings(const TDeskSettings& settings, const std::string& path = DeskFileName);

// The logbook's name as QD.DSK keeps it: the full name when it fits the 79 characters, else the
// name relative to the working directory when that fits; "" when neither does (QD.DSK then
// keeps NONAME.LOG rather than a cut name that would open nothing).
std::string StoredLogbookName(const std::string& fileName);

