// Parts of the termios backend that tests reach: the raw settings and the decoding of marked
// line errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pc/serial_device.h"

struct termios;

// Fills the flags for a raw line of the format; false when the host lacks the speed.
bool MakeRawTermios(struct termios& t, const TSerialFormat& format);

// Undoes the marking of PARMRK: 0xFF 0xFF is a data byte 0xFF, 0xFF 0x00 X a byte X with a
// parity or framing error, 0xFF 0x00 0x00 a break. Sequences may span reads.
class TParityMarkDecoder {
 public:
  void Decode(const uint8_t* data, size_t count, std::vector<TReceivedByte>& out, bool parityOn);

 private:
  int State = 0;
};
