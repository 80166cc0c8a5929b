// Builds what a simulated computer holds: its memory (the kind-0xAA image with rings and
// checksum) and, for kind-0xC6 computers, the record list it sends.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "link/memorymap.h"
#include "platform/rtl/result.h"
#include "tools/divesim/scenario.h"

using TComputerMemory = std::array<uint8_t, ComputerMemorySize>;

// A dive's profile block: header and packed readings, without the 0xFF that separates blocks
// (no byte of it is 0xFF).
std::vector<uint8_t> BuildProfileBlock(const TSimDive& dive, uint8_t model, bool repetitive);
// The log entry of dive i of the scenario.
std::array<uint8_t, LogEntrySize> BuildLogEntry(const TScenario& s, size_t i);

struct TBuildFaults {
  bool SurplusPair = false;     // a stray marker 18 bytes after the newest profile's marker
  bool CounterLow = false;      // the profile counter one below the profiles in the ring
};

// The computer's memory, its checksum set.
TComputerMemory BuildMemory(const TScenario& s, const TBuildFaults& faults = {});
// A kind-0xC6 image: length word, clock, dive records, checksum; refused (with its size) when
// the dives make more than the PC's receiver takes (MaxRecordsLength bytes).
TResult<std::vector<uint8_t>> BuildRecordsImage(const TScenario& s);

void SetChecksum(TComputerMemory& memory);
