// The PC's I/O ports: In and Out reach the devices that platform/pc plays (the UARTs of COM1..COM4
// and the two interrupt controllers). Other devices map their own port ranges.
#pragma once

#include <cstdint>
#include <functional>

uint8_t In(uint16_t port);
void Out(uint16_t port, uint8_t value);

using TPortReader = std::function<uint8_t(uint16_t port)>;
using TPortWriter = std::function<void(uint16_t port, uint8_t value)>;

// Maps ports first..last to a device; a later mapping of the same ports replaces it. Ports nobody
// maps read 0xFF (an empty bus) and ignore writes.
void MapPorts(uint16_t first, uint16_t last, TPortReader reader, TPortWriter writer);

// Tests watch the port traffic: every In (out = false, with the value read) and Out.
using TPortTrace = std::function<void(bool out, uint16_t port, uint8_t value)>;
void SetPortTraceForTesting(TPortTrace trace);
