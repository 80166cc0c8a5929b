/*
 * Converts the printer settings to and from their 16-byte record and moves that record through a
 * stream; storing and loading share the two conversions, whose field order must match.
 */
#include "print/printersettings.h"

#include "platform/rtl/recordbytes.h"

TPrinterSettings::TBytes TPrinterSettings::ToBytes() const {
  TBytes b{};
  PutU32(&b[0], NameList);
  PutWords(&b[4], PrinterType, Port, PaperFormat, VerticalOffset, HorizontalOffset, Reserved);
  return b;
}

TPrinterSettings TPrinterSettings::FromBytes(const uint8_t* b) {
  TPrinterSettings p;
  p.NameList = GetU32(&b[0]);
  GetWords(&b[4], p.PrinterType, p.Port, p.PaperFormat, p.VerticalOffset, p.HorizontalOffset, p.Reserved);
  return p;
}

void StorePrinterSettings(TStream& s, const TPrinterSettings& p) {
  TPrinterSettings::TBytes bytes = p.ToBytes();
  s.Write(bytes.data(), bytes.size());
}

TPrinterSettings LoadPrinterSettings(TStream& s) {
  // Zeroed first, so whatever Read leaves untouched decodes as 0.
  TPrinterSettings::TBytes bytes{};
  s.Read(bytes.data(), bytes.size());
  return TPrinterSettings::FromBytes(bytes.data());
}
