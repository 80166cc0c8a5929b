// The interrupt vector table: one handler per vector number, as DOS's get and set interrupt
// vector services keep it. A handler is an object, so that it reaches its own state as a
// real vector's far pointer reaches the handler's data segment; a vector without a handler holds
// nullptr. Saving a vector and setting it back later restores the handler that was there.
#pragma once

#include <cstdint>

class TInterruptHandler {
 public:
  // Runs in the program's one thread, from the platform's wait, when the controllers deliver
  // the request of the handler's line.
  virtual void Interrupt() = 0;

 protected:
  ~TInterruptHandler() = default;
};

TInterruptHandler* GetIntVec(uint8_t vector);
void SetIntVec(uint8_t vector, TInterruptHandler* handler);
