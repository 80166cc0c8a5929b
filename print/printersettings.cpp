#include "print/printersettings.h"

#include "platform/rtl/recordbytes.h"

TPrinterSettings::TBytes TPrinterSettings::ToBytes() const {
  TBytes b{};
  PutU32(&b[0], NameList);
  PutU16(&b[4], PrinterType);
  PutU16(&b[6], Port);
  PutU16(&b[8], PaperFormat);
  PutU16(&b[10], static_cast<uint16_t>(VerticalOffset));
  PutU16(&b[12], static_cast<uint16_t>(HorizontalOffset));
  PutU16(&b[14], Reserved);
  return b;
}

TPrinterSettings TPrinterSettings::FromBytes(const uint8_t* b) {
  TPrinterSettings p;
  p.NameList = GetU32(&b[0]);
  p.PrinterType = GetU16(&b[4]);
  p.Port = GetU16(&b[6]);
  p.PaperFormat = GetU16(&b[8]);
  p.VerticalOffset = static_cast<int16_t>(GetU16(&b[10]));
  p.HorizontalOffset = static_cast<int16_t>(GetU16(&b[12]));
  p.Reserved = GetU16(&b[14]);
  return p;
}

void StorePrinterSettings(TStream& s, const TPrinterSettings& p) {
  TPrinterSettings::TBytes bytes = p.ToBytes();
  s.Write(bytes.data(), bytes.size());
}

TPrinterSettings LoadPrinterSettings(TStream& s) {
  TPrinterSettings::TBytes bytes{};
  s.Read(bytes.data(), bytes.size());
  return TPrinterSettings::FromBytes(bytes.data());
}
