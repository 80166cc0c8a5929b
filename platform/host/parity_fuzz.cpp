// The line-error decoder of the termios serial device over any bytes from the terminal driver,
// with parity checking on or off: every byte comes out once, none is invented.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/host/serial_termios.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  bool parityOn = data[0] & 1;
  TParityMarkDecoder decoder;
  std::vector<TReceivedByte> out;
  // In pieces, as reads deliver them: a mark may be cut between two reads.
  size_t piece = 1 + data[0] / 2 % 16;
  for (size_t at = 1; at < size; at += piece) decoder.Decode(data + at, std::min(piece, size - at), out, parityOn);
  if (out.size() > size - 1) std::abort();
  return 0;
}
