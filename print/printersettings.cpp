#include "print/printersettings.h"

void StorePrinterSettings(TStream& s, const TPrinterSettings& p) {
  s.WriteU32(p.NameList);
  s.WriteU16(p.PrinterType);
  s.WriteU16(p.Port);
  s.WriteU16(p.PaperFormat);
  s.WriteI16(p.VerticalOffset);
  s.WriteI16(p.HorizontalOffset);
  s.WriteU16(p.Reserved);
}

TPrinterSettings LoadPrinterSettings(TStream& s) {
  TPrinterSettings p;
  p.NameList = s.ReadU32();
  p.PrinterType = s.ReadU16();
  p.Port = s.ReadU16();
  p.PaperFormat = s.ReadU16();
  p.VerticalOffset = s.ReadI16();
  p.HorizontalOffset = s.ReadI16();
  p.Reserved = s.ReadU16();
  return p;
}
