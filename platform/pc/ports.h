// The PC's I/O ports: In and Out reach the devices that platform/pc plays (the UARTs of COM1..COM4
// and the two interrupt controllers). Other ports read 0xFF (an empty bus) and ignore writes.
#pragma once

#include <cstdint>
#include <functional>

uint8_t In(uint16_t port);
void Out(uint16_t port, uint8_t value);

// Tests watch the port traffic: every In (out = false, with the value read) and Out.
using TPortTrace = std::function<void(bool out, uint16_t port, uint8_t value)>;
void SetPortTraceForTesting(TPortTrace trace);
