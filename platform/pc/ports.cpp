/*
 * Routes each port access to the interrupt controllers first and otherwise to the UART found at
 * that port, which gets its register as an offset from its base.
 */
#include "platform/pc/ports.h"

#include "platform/pc/pic.h"
#include "platform/pc/uart.h"

namespace {

TPortTrace Trace;

uint8_t Dispatch(uint16_t port) {
  if (IsPicPort(port)) return PicIn(port);
  if (TUart* uart = UartAtPort(port)) return uart->Read(port - uart->Base());
  return 0xFF;
}

}  // namespace

void SetPortTraceForTesting(TPortTrace trace) { Trace = std::move(trace); }

uint8_t In(uint16_t port) {
  uint8_t value = Dispatch(port);
  if (Trace) Trace(false, port, value);
  return value;
}

void Out(uint16_t port, uint8_t value) {
  // Traced before the device acts, so port traffic its reaction causes follows it.
  if (Trace) Trace(true, port, value);
  if (IsPicPort(port)) return PicOut(port, value);
  if (TUart* uart = UartAtPort(port)) uart->Write(port - uart->Base(), value);
}
