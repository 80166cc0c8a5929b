// The command side of the simulated computer: wake-up and attention, the nibble pointer, base
// page and paged cells, execute read and write on its memory, release.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/divesim/image_builder.h"

class TSimComputer {
 public:
  explicit TSimComputer(const TComputerMemory& memory);

  // One byte from the PC; returns what the computer sends back (echo, reply, '!' or '?').
  std::vector<uint8_t> Receive(uint8_t c);

  bool InCommandMode() const { return CommandMode; }
  bool Released() const { return ReleasedFlag; }
  void ClearReleased() { ReleasedFlag = false; }
  // After a download the computer listens for the wake-up bytes.
  void ExpectWakeUp() {
    CommandMode = false;
    WakeUpSeen = 0;
  }
  // Back to waiting for a wake-up or an attention (the PC went silent).
  void EndCommandMode() { ExpectWakeUp(); }

  TComputerMemory Memory;
  std::array<uint8_t, 256> Base{};
  std::array<std::array<uint8_t, 256>, 16> Pages{};
  std::vector<std::string> Log;  // what the PC did, one line each
  bool NoAnswer = false;         // fault: stays silent

 private:
  std::vector<uint8_t> Command(uint8_t c);
  uint16_t RequestAddress() const;

  bool CommandMode = false;
  bool ReleasedFlag = false;
  int WakeUpSeen = 0;
  uint8_t Pointer = 0;
};
