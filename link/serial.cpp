/*
 * Programs the UART's registers and connects the link to its receive interrupt. SetUpLink records
 * the choices, and OpenLink turns them into a base address, a vector and an open interrupt mask.
 * OpenLink also stores the old vector and the line it used, which CloseLink needs to undo the
 * work. SetBaud leaves the receive interrupt off, so a caller that still wants it must enable it
 * afterwards.
 */
#include "link/serial.h"

#include "link/linkstate.h"
#include "link/receiver.h"
#include "platform/pc/pic.h"
#include "platform/pc/ports.h"
#include "platform/pc/uart.h"

namespace {

// The data and status ports are kept ready for the byte routines, so they must change together
// with the base.
void LoadBase(TLinkState& state) {
  state.Base = ComPortEntry(state.Port).Base;
  state.DataPort = state.Base;
  state.StatusPort = static_cast<uint16_t>(state.Base + UartLineStatus);
}

// The IRQ line whose mask OpenLink opens: the port's own, or the /Q: number.
uint8_t LinkIrq(const TLinkState& state) {
  // Only the low four bits count: 20 becomes IRQ 4.
  return state.IrqOverride ? static_cast<uint8_t>(state.IrqNumber & 15) : ComPortEntry(state.Port).Irq;
}

}  // namespace

void SetUpLink(TLink& link, TLinkProgram program, int port, bool altTransfer, bool irqOverride, unsigned irqNumber) {
  TLinkState& state = link.State;
  state.Program = program;
  state.Port = port & 3;
  state.AltTransfer = altTransfer;
  state.IrqOverride = irqOverride;
  state.IrqNumber = static_cast<uint8_t>(irqNumber);
}

void SetBaud(TLink& link, uint16_t rate) {
  TLinkState& state = link.State;
  if (state.Program == TLinkProgram::Qc) LoadBase(state);
  uint16_t base = state.Base;
  // While this bit is set, the data and interrupt enable registers address the divisor latch
  // instead.
  Out(base + UartLineControl, LcrDlab);
  if (rate == 4800) Out(base + UartData, 24);  // divisors of 115200 baud
  if (rate == 19200) Out(base + UartData, 6);
  // The latch is still open, so this clears the divisor's high byte. The same write after the
  // latch closes is the one that switches the interrupts off.
  Out(base + UartIntEnable, 0);
  Out(base + UartLineControl, 0x00);
  Out(base + UartIntEnable, 0x00);
  Out(base + UartLineControl, Lcr8N1);
  In(base + UartData);
}

bool TransmitterReady(const TLink& link) { return (In(link.State.StatusPort) & LsrTransmitterEmpty) != 0; }
bool DataReady(const TLink& link) { return (In(link.State.StatusPort) & LsrDataReady) != 0; }

void SendByte(const TLink& link, uint8_t b) {
  if (!link.State.TimeoutFlag) Out(link.State.DataPort, b);
}

uint8_t ReadByte(const TLink& link) { return In(link.State.DataPort); }

void SwitchOnModemControl(TLink& link) {
  TLinkState& state = link.State;
  if (state.Base == 0) LoadBase(state);
  // The address comes from the port table, so the configured port is meant even if Base was loaded
  // for another. On a PC, OUT2 lets the UART's interrupt through to the controller.
  Out(static_cast<uint16_t>(ComPortEntry(state.Port).Base + UartModemControl), McrDtr | McrOut2);
}

std::string OpenLink(TLink& link) {
  TLinkState& state = link.State;
  state.Answer = 0xAA;
  state.Complete = false;
  state.MarkerCount = 0;
  state.Receiver = TReceiverState::Header;
  // QcStep never seeds the sum, so it happens here. QdStep does it at the header, when the kind is
  // known.
  if (state.Program == TLinkProgram::Qc) state.Sum = MemoryChecksumStart;
  LoadBase(state);
  state.LineError = false;
  state.LengthError = false;
  state.Index = 0;

  std::string deviceError;
  if (TUart* uart = UartAtPort(state.Base)) deviceError = uart->Open();

  SetBaud(link, 19200);
  Out(state.Base + UartModemControl, McrDtr | McrOut2);
  if (state.AltTransfer) return deviceError;

  uint8_t irq = LinkIrq(state);
  state.Vector = state.IrqOverride ? IrqVectorTable[irq] : ComPortEntry(state.Port).Vector;
  // A second open must not save the link as its own predecessor, or CloseLink could not bring back
  // the earlier handler.
  if (!state.HandlerInstalled) {
    state.SavedVector = GetIntVec(state.Vector);
    SetIntVec(state.Vector, &link);
    state.HandlerInstalled = true;
  }
  state.InstalledIrq = irq;
  // The handler is in place before the UART may interrupt and before the mask opens.
  Out(state.Base + UartIntEnable, IerReceive);
  if (!state.IrqOverride) {
    Out(PicMask, In(PicMask) & ComPortEntry(state.Port).MaskAnd);
  } else if (irq < 8) {
    // A clear bit opens a line: for IRQ 5, mask 0xB8 becomes 0x98.
    Out(PicMask, In(PicMask) & ~(1 << irq));
  } else {
    // Lines 8..15 reach the CPU through the slave controller and the master's cascade line 2.
    Out(SlaveMask, In(SlaveMask) & ~(1 << (irq - 8)));
    Out(PicMask, In(PicMask) & ~0x04);
  }
  return deviceError;
}

std::string LinkHangUp(const TLink& link) {
  const TLinkState& state = link.State;
  TUart* uart = UartAtPort(state.Base);
  if (!uart || !uart->HungUp()) return "";
  return "COM" + std::to_string(uart->Index() + 1) + " (" + ComDevicePath(uart->Index()) + ")";
}

void CloseLink(TLink& link) {
  TLinkState& state = link.State;
  if (state.AltTransfer) return;
  // The source is silenced and its line masked before the old vector returns, so that handler is
  // not left with the link's interrupts.
  Out(state.Base + UartIntEnable, 0x00);
  uint8_t irq = state.InstalledIrq;
  if (!state.IrqOverride) {
    Out(PicMask, In(PicMask) | ComPortEntry(state.Port).MaskOr);
  } else if (irq < 8) {
    Out(PicMask, In(PicMask) | (1 << irq));
  } else {
    Out(SlaveMask, In(SlaveMask) | (1 << (irq - 8)));  // the cascade line stays open for others
  }
  if (state.HandlerInstalled) {
    SetIntVec(state.Vector, state.SavedVector);
    state.HandlerInstalled = false;
  }
}
