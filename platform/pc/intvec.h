// The interrupt vector table: one handler per vector number, as DOS's get and set interrupt
// vector services keep it. A vector without a handler holds nullptr.
#pragma once

#include <cstdint>

using TInterruptHandler = void (*)();

TInterruptHandler GetIntVec(uint8_t vector);
void SetIntVec(uint8_t vector, TInterruptHandler handler);
