// QC.DSK: the settings program's options, one 8-byte record in the working directory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rtl/result.h"

// The record of QC.DSK and of the "UserOpt" dialog: the four fields as 16-bit words in this order.
struct TDeskOptions {
  uint16_t ComPort = 1;   // 0..3 = COM1..COM4
  uint16_t Language = 0;  // 0..4: QC.E, QC.F, QC.D, QC.I, QC.S
  uint16_t ColorSet = 0;  // palette 0..2
  uint16_t Spare = 0;     // carried in the file and the options dialog, unused

  static constexpr size_t RecordSize = 8;
  using TBytes = std::array<uint8_t, RecordSize>;
  TBytes ToBytes() const;
  static TDeskOptions FromBytes(const uint8_t* bytes);
};

constexpr const char* DeskOptionsFileName = "QC.DSK";

// Reads QC.DSK; a missing file gives the defaults. A file that is not one whole record is a
// failure that says so (the program then goes on with the defaults).
TResult<TDeskOptions> ReadDeskOptions(const std::string& path = DeskOptionsFileName);
// Writes QC.DSK safely (the old one stays until the new one is complete); an I/O error ends the
// program with a run-time error.
void WriteDeskOptions(const TDeskOptions& options, const std::string& path = DeskOptionsFileName);
