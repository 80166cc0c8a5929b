// The PC's two 8259 interrupt controllers and the CPU's interrupt flag.
//
// The master answers at ports 0x20 (command, status) and 0x21 (mask) and serves IRQ 0..7 on
// vectors 0x08..0x0F; the slave answers at 0xA0/0xA1, serves IRQ 8..15 on vectors 0x70..0x77 and
// reaches the CPU through the master's IRQ 2. A request is delivered, in the program's one thread
// from the platform's wait, when the CPU's interrupts are on, its line is unmasked (IRQ 8..15 on
// both controllers), no line of equal or higher priority is in service, and a handler is
// installed at its vector. The handler ends it with an end of interrupt (0x20 to the command port).
#pragma once

#include <cstdint>
#include <functional>

// The controllers' ports, and the command that ends an interrupt (a non-specific EOI).
constexpr uint16_t PicCommand = 0x20, PicMask = 0x21, SlaveCommand = 0xA0, SlaveMask = 0xA1;
constexpr uint8_t PicEndOfInterrupt = 0x20;
// The OCW3 that the programs write before they read the request register: its read-register bit
// is clear, so the selection stays (the request register unless a program chose otherwise).
constexpr uint8_t PicReadRequests = 0x09;
constexpr int KeyboardIrq = 1;

bool IsPicPort(uint16_t port);
uint8_t PicIn(uint16_t port);
void PicOut(uint16_t port, uint8_t value);

// The vector of IRQ line 0..15.
uint8_t IrqVector(int line);

// cli / sti.
void DisableInterrupts();
void EnableInterrupts();
bool InterruptsEnabled();

// Connects the keyboard's request line (IRQ 1) to the master controller while it lives: the
// status read of port 0x20 shows the line as `keyPending` tells it. The keyboard belongs to the
// display backend; a part that tests the line (the polled download) connects the test it was
// given for the time it tests. Without a connection no key is pending. Connections nest: the
// one made last counts until it ends.
class TKeyboardLine {
 public:
  explicit TKeyboardLine(std::function<bool()> keyPending);
  ~TKeyboardLine();
  TKeyboardLine(const TKeyboardLine&) = delete;
  TKeyboardLine& operator=(const TKeyboardLine&) = delete;

  bool Pending() const { return KeyPending && KeyPending(); }

 private:
  std::function<bool()> KeyPending;
  const TKeyboardLine* Previous;
};

// Runs the handlers of every request that can be delivered now (called from the wait sources).
void DispatchInterrupts();
// Called after a change that may let a waiting request through (unmasking, a new vector, an end
// of interrupt, sti): the next wait of the program delivers it.
void NotifyInterruptState();

// Power-on state: masks as the BIOS leaves them (COM lines masked), nothing in service, sti.
void ResetInterruptControllers();
