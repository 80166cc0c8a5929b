/*
 * Converts TComRecord to and from bytes; both directions must list the fields alike.
 */
#include "qd/optionrecords.h"

#include "platform/rtl/recordbytes.h"

TComRecord::TBytes TComRecord::ToBytes() const {
  TBytes b{};
  PutWords(b.data(), ComPort, NewDivesOnly);
  return b;
}

TComRecord TComRecord::FromBytes(const uint8_t* b) {
  TComRecord c;
  GetWords(b, c.ComPort, c.NewDivesOnly);
  return c;
}
