#include "link/serial.h"

#include "link/linkstate.h"
#include "link/memimage.h"
#include "link/receiver.h"
#include "platform/pc/pic.h"
#include "platform/pc/ports.h"
#include "platform/pc/uart.h"

namespace {

void LoadBase() {
  LinkState.Base = ComPortEntry(LinkState.Port).Base;
  LinkState.DataPort = LinkState.Base;
  LinkState.StatusPort = static_cast<uint16_t>(LinkState.Base + UartLineStatus);
}

// The IRQ line whose mask OpenLink opens: the port's own, or the /Q: number.
uint8_t LinkIrq() {
  return LinkState.IrqOverride ? static_cast<uint8_t>(LinkState.IrqNumber & 15) : ComPortEntry(LinkState.Port).Irq;
}

}  // namespace

void SetUpLink(TLinkProgram program, int port, bool altTransfer, bool irqOverride, unsigned irqNumber) {
  LinkState.Program = program;
  LinkState.Port = port & 3;
  LinkState.AltTransfer = altTransfer;
  LinkState.IrqOverride = irqOverride;
  LinkState.IrqNumber = static_cast<uint8_t>(irqNumber);
}

void SetBaud(uint16_t rate) {
  if (LinkState.Program == TLinkProgram::Qc) LoadBase();
  uint16_t base = LinkState.Base;
  Out(base + UartLineControl, LcrDlab);
  if (rate == 4800) Out(base + UartData, 24);  // divisors of 115200 baud
  if (rate == 19200) Out(base + UartData, 6);
  Out(base + UartIntEnable, 0);
  Out(base + UartLineControl, 0x00);
  Out(base + UartIntEnable, 0x00);
  Out(base + UartLineControl, Lcr8N1);
  In(base + UartData);
}

bool TransmitterReady() { return (In(LinkState.StatusPort) & LsrTransmitterEmpty) != 0; }
bool DataReady() { return (In(LinkState.StatusPort) & LsrDataReady) != 0; }

void SendByte(uint8_t b) {
  if (!LinkState.TimeoutFlag) Out(LinkState.DataPort, b);
}

uint8_t ReadByte() { return In(LinkState.DataPort); }

void SwitchOnModemControl() {
  if (LinkState.Base == 0) LoadBase();
  Out(static_cast<uint16_t>(ComPortEntry(LinkState.Port).Base + UartModemControl), McrDtr | McrOut2);
}

std::string OpenLink() {
  LinkState.Answer = 0xAA;
  LinkState.Complete = false;
  LinkState.MarkerCount = 0;
  LinkState.State = RxHeader;  // QcRxHeader too
  if (LinkState.Program == TLinkProgram::Qc) LinkState.Sum = 510;
  LoadBase();
  LinkState.LineError = false;
  LinkState.LengthError = false;
  LinkState.Index = 0;

  std::string deviceError;
  if (TUart* uart = UartAtPort(LinkState.Base)) deviceError = uart->Open();

  SetBaud(19200);
  Out(LinkState.Base + UartModemControl, McrDtr | McrOut2);
  if (LinkState.AltTransfer) return deviceError;

  uint8_t irq = LinkIrq();
  LinkState.Vector = LinkState.IrqOverride ? IrqVectorTable[irq] : ComPortEntry(LinkState.Port).Vector;
  if (!LinkState.HandlerInstalled) {
    LinkState.SavedVector = GetIntVec(LinkState.Vector);
    SetIntVec(LinkState.Vector, ReceiveInterrupt);
    LinkState.HandlerInstalled = true;
  }
  LinkState.InstalledIrq = irq;
  Out(LinkState.Base + UartIntEnable, IerReceive);
  if (!LinkState.IrqOverride) {
    Out(PicMask, In(PicMask) & ComPortEntry(LinkState.Port).MaskAnd);
  } else if (irq < 8) {
    Out(PicMask, In(PicMask) & ~(1 << irq));
  } else {
    // Lines 8..15 reach the CPU through the slave controller and the master's cascade line 2.
    Out(SlaveMask, In(SlaveMask) & ~(1 << (irq - 8)));
    Out(PicMask, In(PicMask) & ~0x04);
  }
  return deviceError;
}

std::string LinkHangUp() {
  TUart* uart = UartAtPort(LinkState.Base);
  if (!uart || !uart->HungUp()) return "";
  return "COM" + std::to_string(uart->Index() + 1) + " (" + ComDevicePath(uart->Index()) + ")";
}

void CloseLink() {
  if (LinkState.AltTransfer) return;
  Out(LinkState.Base + UartIntEnable, 0x00);
  uint8_t irq = LinkState.InstalledIrq;
  if (!LinkState.IrqOverride) {
    Out(PicMask, In(PicMask) | ComPortEntry(LinkState.Port).MaskOr);
  } else if (irq < 8) {
    Out(PicMask, In(PicMask) | (1 << irq));
  } else {
    Out(SlaveMask, In(SlaveMask) | (1 << (irq - 8)));  // the cascade line stays open for others
  }
  if (LinkState.HandlerInstalled) {
    SetIntVec(LinkState.Vector, LinkState.SavedVector);
    LinkState.HandlerInstalled = false;
  }
}

void ReceiveInterrupt() {
  for (;;) {
    LinkState.LastStatus = In(LinkState.StatusPort);
    if (!(LinkState.LastStatus & LsrDataReady)) break;
    LinkState.LastByte = ReverseBits(In(LinkState.DataPort));
    DownloadReceiverStep(LinkState.LastByte);
  }
  if (LinkState.InstalledIrq >= 8) Out(SlaveCommand, PicEndOfInterrupt);
  Out(PicCommand, PicEndOfInterrupt);
}
