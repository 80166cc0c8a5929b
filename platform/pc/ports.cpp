/*
 * Routes port reads and writes to the device that owns the port. Both directions ask the interrupt
 * controllers first, then the UARTs, then the mapped ranges, so a mapping cannot take over a port
 * of the first two.
 */
#include "platform/pc/ports.h"

#include <vector>

#include "platform/pc/pic.h"
#include "platform/pc/uart.h"

namespace {

struct TPortRange {
  uint16_t First, Last;
  TPortReader Reader;
  TPortWriter Writer;
};

std::vector<TPortRange>& Ranges() {
  static std::vector<TPortRange> ranges;
  return ranges;
}

const TPortRange* Find(uint16_t port) {
  // The newest mapping wins.
  const auto& ranges = Ranges();
  // MapPorts only appends, so searching from the back lets a later range hide an earlier one where
  // they overlap.
  for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
    if (port >= it->First && port <= it->Last) return &*it;
  return nullptr;
}

TPortTrace Trace;

uint8_t Dispatch(uint16_t port) {
  if (IsPicPort(port)) return PicIn(port);
  // The UART gets a register offset: port 0x2FD on base 0x2F8 is register 5.
  if (TUart* uart = UartAtPort(port)) return uart->Read(port - uart->Base());
  if (const TPortRange* range = Find(port)) return range->Reader(port);
  return 0xFF;
}

}  // namespace

void SetPortTraceForTesting(TPortTrace trace) { Trace = std::move(trace); }

void MapPorts(uint16_t first, uint16_t last, TPortReader reader, TPortWriter writer) {
  Ranges().push_back({first, last, std::move(reader), std::move(writer)});
}

uint8_t In(uint16_t port) {
  uint8_t value = Dispatch(port);
  if (Trace) Trace(false, port, value);
  return value;
}

void Out(uint16_t port, uint8_t value) {
  // Traced before the device acts, so port traffic it causes in answer appears afterwards.
  if (Trace) Trace(true, port, value);
  if (IsPicPort(port)) return PicOut(port, value);
  if (TUart* uart = UartAtPort(port)) return uart->Write(port - uart->Base(), value);
  if (const TPortRange* range = Find(port)) range->Writer(port, value);
}
