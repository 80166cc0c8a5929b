#include "platform/pc/intvec.h"

#include <array>

#include "platform/pc/pic.h"

namespace {
std::array<TInterruptHandler*, 256> Vectors{};
}

TInterruptHandler* GetIntVec(uint8_t vector) { return Vectors[vector]; }

void SetIntVec(uint8_t vector, TInterruptHandler* handler) {
  Vectors[vector] = handler;
  // A request may have been waiting for its handler.
  NotifyInterruptState();
}
