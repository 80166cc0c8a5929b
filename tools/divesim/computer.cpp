/*
 * Plays the dive computer's side of the command line, one received byte at a time. Receive waits
 * for the wake-up sequence or 0xFF, then passes each byte to Command until 0xE7 releases the
 * computer. Memory is reached indirectly: address and data travel as nibbles through cells of
 * Base, which must be filled before a read or write is executed.
 */
#include "tools/divesim/computer.h"

#include <cstdio>

namespace {

// Mirrors the four bits, so 1 gives 8. The mapping is its own inverse and serves both directions.
constexpr uint8_t Reverse4[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
constexpr uint8_t Ok = '!', Unknown = '?';

std::string Hex(unsigned v, int digits) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%0*X", digits, v);
  return b;
}

// Low nibble first: 0x3C becomes 0xC, then 0x3. The cell number wraps after 0xFF.
void SetByteCells(std::array<uint8_t, 256>& page, uint8_t cell, uint8_t value) {
  page[cell] = value & 15;
  page[static_cast<uint8_t>(cell + 1)] = value >> 4;
}

}  // namespace

// The cells are filled only here; a later write to Memory does not update them.
TSimComputer::TSimComputer(const TComputerMemory& memory) : Memory(memory) {
  // Working copies of the settings in paged cells, as the computer keeps them.
  SetByteCells(Pages[3], 0x00, 0x05);  // page-3 word 0x00..0x01: not empty
  SetByteCells(Pages[3], 0x18, Memory[2037]);
  SetByteCells(Pages[3], 0x1E, Memory[2002]);
  Pages[1][0x74] = (Memory[2002] & 1) ? 12 : 8;
  Pages[3][0x2B] = Memory[2003] & 15;
  SetByteCells(Pages[2], 0xC0, Memory[2014]);
  SetByteCells(Pages[2], 0xE2, Memory[2027]);
}

// Cells 2, 13 and 14 give 0x002 | 0x0D0 | 7 << 8 = 0x7D2.
uint16_t TSimComputer::RequestAddress() const {
  return static_cast<uint16_t>(Base[0x10] | Base[0x11] << 4 | (Base[0x14] / 2) << 8);
}

std::vector<uint8_t> TSimComputer::Receive(uint8_t c) {
  if (NoAnswer) return {};
  if (!CommandMode) {
    // The wake-up sequence after a download, or the attention byte at any time.
    static constexpr uint8_t wake[3] = {0x55, 0xDD, 0x33};
    if (c == wake[WakeUpSeen]) {
      if (++WakeUpSeen == 3) {
        CommandMode = true;
        WakeUpSeen = 0;
        Log.push_back("wake-up: command mode");
      }
      return {c};
    }
    // The mismatched byte may itself begin the sequence, so 0x55 0x55 0xDD 0x33 still wakes the
    // computer.
    WakeUpSeen = c == wake[0] ? 1 : 0;
    if (c == 0xFF) {
      CommandMode = true;
      Log.push_back("attention: command mode");
      return {c, Ok};
    }
    return {};
  }
  return Command(c);
}

std::vector<uint8_t> TSimComputer::Command(uint8_t c) {
  uint8_t v = Reverse4[c & 15];
  switch (c & 0xF0) {
    case 0x90: Pointer = static_cast<uint8_t>(v << 4 | (Pointer & 15)); return {c, Ok};
    case 0x70: Pointer = static_cast<uint8_t>((Pointer & 0xF0) | v); return {c, Ok};
    case 0xC0: Base[Pointer++] = v; return {c, Ok};
    case 0x30:
      Log.push_back("store " + Hex(v, 1) + " in page " + std::to_string(Base[0x14] & 15) + " cell " + Hex(Pointer, 2));
      Pages[Base[0x14] & 15][Pointer++] = v;
      return {c, Ok};
    case 0xA0:
      // Only the exact byte 0xA0 fetches; 0xA1 to 0xAF fall through to '?'. A cell holding 5 is
      // sent as 0x4A.
      if (c == 0xA0) return {c, static_cast<uint8_t>(0x40 | Reverse4[Base[Pointer++] & 15]), Ok};
      break;
    case 0x50:
      if (c == 0x50) return {c, static_cast<uint8_t>(0x40 | Reverse4[Pages[Base[0x14] & 15][Pointer++] & 15]), Ok};
      break;
  }
  uint16_t address = RequestAddress();
  switch (c) {
    case 0xE5:
      if (Base[0x15] != 2) return {c, Unknown};
      Base[0x12] = Memory[address & 0x7FF] & 15;
      Base[0x13] = Memory[address & 0x7FF] >> 4;
      return {c, Ok};
    case 0xE6: {
      if (Base[0x15] != 2) return {c, Unknown};
      uint8_t value = static_cast<uint8_t>(Base[0x12] | Base[0x13] << 4);
      Memory[address & 0x7FF] = value;
      Log.push_back("write " + Hex(value, 2) + " to address " + Hex(address & 0x7FF, 3));
      return {c, Ok};
    }
    // Already in command mode, so only the echo returns, without '!'.
    case 0xFF: return {c};
    case 0xE7:
      CommandMode = false;
      ReleasedFlag = true;
      Log.push_back("release");
      return {c};
  }
  return {c, Unknown};
}
