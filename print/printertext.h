// Texts on the printer. Code page 437 shows a glyph for every byte, the control range included
// (0x0A ◙, 0x0C ♀, 0x0D ♪, 0x1B ←), and a logbook may hold any of them; sent as they are they
// would act as line feeds, form feeds and escapes. What a printout sends of a text (a dive's
// texts, the logbook's name, the language's words) therefore goes through PrinterText, so that
// no byte of it acts as a command and each prints as its glyph where the printer has it:
//   HP Laser, HP DeskJet, PDF (PCL, symbol set PC-8, which has all 256 glyphs): a run of
//     0x01..0x1F or 0x7F goes as transparent print data, ESC "&p" n "X" and the n bytes, which
//     the printer prints as characters whatever their value;
//   Epson LQ (24-pin ESC/P): a run of 0x01..0x1F, 0x7F or 0x80..0x9F goes as ESC "(^" n1 n2 and
//     the n1 + 256 × n2 bytes ("print data as characters");
//   Epson FX (9-pin ESC/P): 0x80..0x9F print as characters (its reset sends ESC "6"); the 9-pin
//     command set has no way to print 0x01..0x1F or 0x7F, which print as "?".
// 0 shows as a blank on the screen and prints as one. Every other byte passes unchanged.
#pragma once

#include <string>

#include "print/printertypes.h"

// The bytes that print `text` (code page 437) on a printer of the type.
std::string PrinterText(const TPrinterType& type, const std::string& text);

// The bytes of a text printout as it is built: its texts through PrinterText, its own line ends
// and commands as they are.
class TPrinterTextBuilder {
 public:
  explicit TPrinterTextBuilder(const TPrinterType& type) : Type(type) {}
  TPrinterTextBuilder& Text(const std::string& text) {
    Bytes += PrinterText(Type, text);
    return *this;
  }
  TPrinterTextBuilder& Command(const std::string& bytes) {
    Bytes += bytes;
    return *this;
  }
  // A text and CR LF.
  TPrinterTextBuilder& Line(const std::string& text) { return Text(text).Command("\r\n"); }

  std::string Bytes;

 private:
  const TPrinterType& Type;
};
