#include "platform/pc/uart.h"

#include <array>

#include "platform/pc/pic.h"
#include "platform/pc/wait.h"

namespace {

constexpr size_t QueueLimit = 4096;  // beyond this the program is not reading: overrun

struct TUartWiring {
  uint16_t Base;
  int Irq;
};
constexpr std::array<TUartWiring, 4> Ports{{{0x3F8, 4}, {0x2F8, 3}, {0x3E8, 4}, {0x2E8, 3}}};

// Never destroyed: the UARTs live as long as the program and must not outlive the wait sources
// they are registered with during static destruction.
std::array<std::unique_ptr<TUart>, 4>& Uarts() {
  static auto* uarts = new std::array<std::unique_ptr<TUart>, 4>;
  return *uarts;
}

}  // namespace

TUart* ComPort(int index) {
  if (index < 0 || index > 3) return nullptr;
  auto& uart = Uarts()[static_cast<size_t>(index)];
  if (!uart)
    uart =
        std::make_unique<TUart>(index, Ports[static_cast<size_t>(index)].Base, Ports[static_cast<size_t>(index)].Irq);
  return uart.get();
}

TUart* UartAtPort(uint16_t port) {
  for (int i = 0; i < 4; ++i) {
    uint16_t base = Ports[static_cast<size_t>(i)].Base;
    if (port >= base && port < base + 8) return ComPort(i);
  }
  return nullptr;
}

bool UartRequestsIrq(int line) {
  for (const auto& uart : Uarts())
    if (uart && uart->IrqLine() == line && uart->RequestsInterrupt()) return true;
  return false;
}

TUart::TUart(int index, uint16_t base, int irqLine) : IndexValue(index), BaseValue(base), IrqLineValue(irqLine) {}

TUart::~TUart() { Close(); }

std::string TUart::Open() {
  if (Device && Device->HungUp()) Close();
  if (Device) return "";
  Tried = true;
  std::string path = ComDevicePath(IndexValue);
  std::unique_ptr<TSerialDevice> device = OpenSerialDevice(path, Error);
  if (!device) {
    Error = "COM" + std::to_string(IndexValue + 1) + ": " + Error;
    return Error;
  }
  Error.clear();
  Attach(std::move(device));
  return "";
}

void TUart::EnsureOpen() {
  if (!Device && !Tried) Open();
}

void TUart::Close() {
  if (WaitSourceId != 0) RemoveWaitSource(WaitSourceId);
  WaitSourceId = 0;
  Device.reset();
  FormatApplied = false;
  Tried = false;
}

void TUart::Attach(std::unique_ptr<TSerialDevice> device) {
  Close();
  Device = std::move(device);
  if (!Device) return;
  Tried = true;
  Queue.clear();
  if (Device->Fd() >= 0) WaitSourceId = AddWaitSource(Device->Fd(), [this] { Service(); });
  ApplyFormat();
  ApplyModemLines();
}

void TUart::Reset() {
  Queue.clear();
  Rbr = Ier = Mcr = Scr = 0;
  Lcr = Lcr8N1;
  Divisor = 12;
  Overrun = false;
  FormatApplied = false;
  ApplyFormat();
  ApplyModemLines();
}

TSerialFormat TUart::Format() const {
  TSerialFormat f;
  f.Baud = Divisor == 0 ? 0 : 115200u / Divisor;
  f.DataBits = 5 + (Lcr & 0x03);
  f.StopBits = (Lcr & 0x04) ? 2 : 1;
  f.Parity = (Lcr & 0x08) == 0 ? 'N' : ((Lcr & 0x10) ? 'E' : 'O');
  return f;
}

void TUart::ApplyFormat() {
  if (!Device) return;
  TSerialFormat f = Format();
  if (FormatApplied && f == Applied) return;
  // A speed or format the host lacks (stick parity, odd divisors) stays in the registers only.
  if (f.Baud != 0 && Device->SetFormat(f)) {
    Applied = f;
    FormatApplied = true;
  }
}

void TUart::ApplyModemLines() {
  if (Device) Device->SetModemLines((Mcr & McrDtr) != 0, (Mcr & McrRts) != 0);
}

void TUart::Receive() {
  if (!Device) return;
  std::vector<TReceivedByte> received;
  Device->Read(received);
  if (received.empty()) return;
  bool unattended = !(Ier & IerReceive) && std::chrono::steady_clock::now() - LastLooked > UnattendedAfter;
  if (unattended) {
    // Each byte overwrote the one before it in the receive buffer.
    Overrun = Overrun || received.size() > 1 || !Queue.empty();
    Queue.clear();
    Queue.push_back(received.back());
    return;
  }
  for (const TReceivedByte& b : received) {
    if (Queue.size() >= QueueLimit) {
      Overrun = true;
      continue;
    }
    Queue.push_back(b);
  }
}

void TUart::Service() {
  Receive();
  if (Device && Device->HungUp() && WaitSourceId != 0) {
    // A line that hung up stays readable; the wait must not spin on it. The next open tries anew.
    RemoveWaitSource(WaitSourceId);
    WaitSourceId = 0;
    Error = "COM" + std::to_string(IndexValue + 1) + ": " + ComDevicePath(IndexValue) +
            ": the line hung up (device unplugged?)";
  }
  DispatchInterrupts();
}

bool TUart::RequestsInterrupt() const { return (Ier & IerReceive) && (Mcr & McrOut2) && !Queue.empty(); }

uint8_t TUart::Read(int offset) {
  EnsureOpen();
  if (offset == UartData || offset == UartLineStatus) {
    // The receiver is read now: first what came while nobody looked, then the program attends.
    Receive();
    LastLooked = std::chrono::steady_clock::now();
  }
  switch (offset) {
    case UartData:
      if (Lcr & LcrDlab) return static_cast<uint8_t>(Divisor & 0xFF);
      if (!Queue.empty()) {
        Rbr = Queue.front().Value;
        Queue.pop_front();
      }
      return Rbr;  // an empty receiver gives its last byte again
    case UartIntEnable:
      if (Lcr & LcrDlab) return static_cast<uint8_t>(Divisor >> 8);
      return Ier;
    case UartIntId:
      if ((Ier & IerLineStatus) && !Queue.empty() && Queue.front().Errors) return 0x06;
      if ((Ier & IerReceive) && !Queue.empty()) return 0x04;
      if (Ier & IerTransmit) return 0x02;
      return 0x01;
    case UartLineControl: return Lcr;
    case UartModemControl: return Mcr;
    case UartLineStatus: {
      uint8_t lsr = LsrTransmitterEmpty | LsrTransmitterIdle;  // always ready: the host takes the byte at once
      if (!Queue.empty()) {
        lsr |= LsrDataReady | Queue.front().Errors;
        Queue.front().Errors = 0;  // reading the status clears the error bits
      }
      if (Overrun) lsr |= LsrOverrun;
      Overrun = false;
      return lsr;
    }
    case UartModemStatus: return Device ? Device->ModemStatus() : 0;
    case UartScratch: return Scr;
  }
  return 0xFF;
}

void TUart::Write(int offset, uint8_t value) {
  EnsureOpen();
  LastLooked = std::chrono::steady_clock::now();  // a program setting up the port attends to it
  switch (offset) {
    case UartData:
      if (Lcr & LcrDlab) {
        Divisor = static_cast<uint16_t>((Divisor & 0xFF00) | value);
      } else if (Device) {
        Device->Write(value);
      }
      break;
    case UartIntEnable:
      if (Lcr & LcrDlab) {
        Divisor = static_cast<uint16_t>((Divisor & 0x00FF) | (value << 8));
      } else {
        Ier = value & 0x0F;
        NotifyInterruptState();
      }
      break;
    case UartIntId: break;  // no FIFO on an 8250
    case UartLineControl: {
      bool breakChanged = ((Lcr ^ value) & LcrBreak) != 0;
      Lcr = value;
      if (breakChanged && Device) Device->SetBreak((Lcr & LcrBreak) != 0);
      if (!(Lcr & LcrDlab)) ApplyFormat();
      break;
    }
    case UartModemControl:
      Mcr = value & 0x1F;
      ApplyModemLines();
      NotifyInterruptState();
      break;
    case UartScratch: Scr = value; break;
  }
}
