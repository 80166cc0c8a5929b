// The printer settings: which printer, where its output goes, paper and offsets. QD.DSK keeps
// them and the "PrintOpt" dialog edits them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/rtl/stream.h"

// The record as QD.DSK and the dialog lay it out (16 bytes).
struct TPrinterSettings {
  uint32_t NameList = 0;  // filled in memory before the dialog runs; its stored value means nothing
  uint16_t PrinterType = 0;  // 0 HP Laser, 1 HP DeskJet Color, 2 Epson FX, 3 Epson LQ, 4 PDF (added; 0..3 as ever)
  uint16_t Port = 0;         // 0 LPT1, 1 LPT2, 2 print file
  uint16_t PaperFormat = 0;  // 0 A4, else US Letter
  int16_t VerticalOffset = 0;
  int16_t HorizontalOffset = 0;
  uint16_t Reserved = 0;

  // The fields in this order, NameList 32 bits, the others 16 bits each.
  static constexpr size_t RecordSize = 16;
  using TBytes = std::array<uint8_t, RecordSize>;
  TBytes ToBytes() const;
  static TPrinterSettings FromBytes(const uint8_t* bytes);
};

void StorePrinterSettings(TStream& s, const TPrinterSettings& p);
TPrinterSettings LoadPrinterSettings(TStream& s);
