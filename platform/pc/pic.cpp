#include "platform/pc/pic.h"

#include "platform/pc/intvec.h"
#include "platform/pc/uart.h"
#include "platform/pc/wait.h"
#include "platform/pc/wake.h"

namespace {

struct TPic {
  uint8_t Mask = 0xFF;
  uint8_t InService = 0;
  bool ReadInService = false;  // OCW3 register select: false = request register
};

// The BIOS leaves the timer, keyboard and cascade lines open.
constexpr uint8_t MasterResetMask = 0xB8;
constexpr uint8_t SlaveResetMask = 0xFF;

TPic Master{MasterResetMask}, Slave{SlaveResetMask};
bool InterruptFlag = true;
bool Dispatching = false;
const TKeyboardLine* Keyboard = nullptr;

TWakeSignal& Wake() {
  static TWakeSignal wake;
  static bool registered = false;
  if (!registered && wake.Fd() >= 0) {
    registered = true;
    AddWaitSource(wake.Fd(), [] {
      Wake().Clear();
      DispatchInterrupts();
    });
  }
  return wake;
}

bool Requested(int line) {
  if (line == KeyboardIrq) return Keyboard && Keyboard->Pending();
  return UartRequestsIrq(line);
}

uint8_t RequestRegister(bool slave) {
  uint8_t bits = 0;
  for (int i = 0; i < 8; ++i)
    if (Requested(slave ? i + 8 : i)) bits |= static_cast<uint8_t>(1 << i);
  if (!slave && RequestRegister(true) != 0) bits |= 0x04;
  return bits;
}

// True when a line of priority equal to or higher than `bit` is in service (bit 0 is highest).
bool Blocked(const TPic& pic, int bit) { return (pic.InService & ((2 << bit) - 1)) != 0; }

bool Deliverable(int line) {
  if (!InterruptFlag || !Requested(line) || GetIntVec(IrqVector(line)) == nullptr) return false;
  if (line < 8) return (Master.Mask & (1 << line)) == 0 && !Blocked(Master, line);
  return (Master.Mask & 0x04) == 0 && !Blocked(Master, 2) && (Slave.Mask & (1 << (line - 8))) == 0 &&
         !Blocked(Slave, line - 8);
}

// Priority order: 0, 1, then the slave's 8..15 on the cascade, then 3..7.
constexpr int PriorityOrder[] = {0, 1, 8, 9, 10, 11, 12, 13, 14, 15, 3, 4, 5, 6, 7};

void EndOfInterrupt(TPic& pic) {
  // Non-specific: the highest-priority line in service ends.
  for (int bit = 0; bit < 8; ++bit) {
    if (pic.InService & (1 << bit)) {
      pic.InService = static_cast<uint8_t>(pic.InService & ~(1 << bit));
      break;
    }
  }
}

void Command(TPic& pic, uint8_t value) {
  if ((value & 0x18) == 0x08) {  // OCW3: register select when RR is set
    if (value & 0x02) pic.ReadInService = (value & 0x01) != 0;
  } else if ((value & 0x18) == 0x00 && (value & 0xE0) == 0x20) {  // OCW2: non-specific EOI
    EndOfInterrupt(pic);
    NotifyInterruptState();
  } else if ((value & 0x18) == 0x00 && (value & 0xE0) == 0x60) {  // OCW2: specific EOI
    pic.InService = static_cast<uint8_t>(pic.InService & ~(1 << (value & 7)));
    NotifyInterruptState();
  }
  // Initialisation words are not played: the vector bases stay those of the PC.
}

}  // namespace

bool IsPicPort(uint16_t port) {
  return port == PicCommand || port == PicMask || port == SlaveCommand || port == SlaveMask;
}

uint8_t PicIn(uint16_t port) {
  switch (port) {
    case PicCommand: return Master.ReadInService ? Master.InService : RequestRegister(false);
    case PicMask: return Master.Mask;
    case SlaveCommand: return Slave.ReadInService ? Slave.InService : RequestRegister(true);
    case SlaveMask: return Slave.Mask;
  }
  return 0xFF;
}

void PicOut(uint16_t port, uint8_t value) {
  switch (port) {
    case PicCommand: Command(Master, value); break;
    case SlaveCommand: Command(Slave, value); break;
    case PicMask: Master.Mask = value; NotifyInterruptState(); break;
    case SlaveMask: Slave.Mask = value; NotifyInterruptState(); break;
  }
}

uint8_t IrqVector(int line) {
  line &= 15;
  return static_cast<uint8_t>(line < 8 ? 0x08 + line : 0x70 + line - 8);
}

void DisableInterrupts() { InterruptFlag = false; }
void EnableInterrupts() {
  InterruptFlag = true;
  NotifyInterruptState();
}
bool InterruptsEnabled() { return InterruptFlag; }

TKeyboardLine::TKeyboardLine(std::function<bool()> keyPending) : KeyPending(std::move(keyPending)), Previous(Keyboard) {
  Keyboard = this;
}

TKeyboardLine::~TKeyboardLine() { Keyboard = Previous; }

void DispatchInterrupts() {
  if (Dispatching) return;  // a handler's own port writes never nest a second handler
  Dispatching = true;
  // Each line is delivered at most once per pass, as an edge-triggered controller would: a
  // handler that leaves its device requesting gets no second call until the next wait.
  for (int line : PriorityOrder) {
    if (!Deliverable(line)) continue;
    if (line < 8) {
      Master.InService = static_cast<uint8_t>(Master.InService | (1 << line));
    } else {
      Master.InService |= 0x04;
      Slave.InService = static_cast<uint8_t>(Slave.InService | (1 << (line - 8)));
    }
    GetIntVec(IrqVector(line))->Interrupt();
  }
  Dispatching = false;
}

void NotifyInterruptState() {
  if (Dispatching) return;
  for (int line : PriorityOrder) {
    if (Deliverable(line)) {
      Wake().Signal();
      return;
    }
  }
}

void ResetInterruptControllers() {
  Master = TPic{MasterResetMask};
  Slave = TPic{SlaveResetMask};
  InterruptFlag = true;
}
