// The four printer types and the colour maps of the graphics dump.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Raster methods of the graphics dump; a Kind above 63 marks a PCL printer. The PDF printer
// takes the page set-up and text of the HP laser and the screen as a picture.
enum : uint8_t { pkEpsonFx = 0x10, pkEpsonLq = 0x11, pkHpLaser = 0x40, pkHpColor = 0x80, pkPdf = 0xC0 };

struct TPrinterType {
  std::string Name;  // its first 6 characters also name the print files
  uint8_t Kind;
  std::string ResetSeq;       // at the start of every fresh page
  std::string SecondHalfSeq;  // to the lower half of the page
  std::string TextStartSeq;   // after the page set-up of a text printout
  std::string GraphicsStartSeq;
  std::string GraphicsEndSeq;

  bool IsPcl() const { return Kind > 63; }
};

// The PrinterType setting indexes this table; 4 (PDF) was added to the four printers of the
// original settings files, whose values keep their meaning.
extern const std::array<TPrinterType, 5> PrinterTypes;
// The row of a PrinterType setting; an unknown value is taken as the first printer.
const TPrinterType& PrinterTypeOf(uint16_t printerType);

// Screen colour (palette index 0..15) to printer dots. 0 is the background and prints white.
extern const uint8_t FxMap[16];              // 2-bit pin pair, upper pin high
extern const uint8_t LqMap[16];              // 2-bit pin pair; a single pin takes the low bit
extern const uint8_t LaserMap[16][3];        // 3-bit dot pattern per printer row, leftmost dot high
extern const uint8_t DeskJetMap[16][3][3];   // [colour][cyan, magenta, yellow][printer row]
