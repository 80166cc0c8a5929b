#include "qd/optionrecords.h"

#include "platform/rtl/recordbytes.h"

TComRecord::TBytes TComRecord::ToBytes() const {
  TBytes b{};
  PutU16(&b[0], ComPort);
  PutU16(&b[2], NewDivesOnly);
  return b;
}

TComRecord TComRecord::FromBytes(const uint8_t* b) {
  TComRecord c;
  c.ComPort = GetU16(&b[0]);
  c.NewDivesOnly = GetU16(&b[2]);
  return c;
}
