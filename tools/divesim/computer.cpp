/*
 * Plays the dive computer's side of the line one byte at a time, as a small state machine. Receive
 * recognises the ways into command mode and from then on hands each byte to Command, which works
 * on Base and Pages through a self-advancing Pointer. A memory access takes several commands: the
 * PC points at 0x10, stores a request block there and then sends an execute byte. The constructor
 * copies settings from Memory into Pages once; later a write to one leaves the other as it was, so
 * the PC has to change both.
 */
#include "tools/divesim/computer.h"

#include <cstdio>

namespace {

constexpr uint8_t Reverse4[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
constexpr uint8_t Ok = '!', Unknown = '?';

std::string Hex(unsigned v, int digits) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%0*X", digits, v);
  return b;
}

// The computer's paged cells (a page of 256 nibbles each).
using TPages = std::array<std::array<uint8_t, 256>, 16>;

// The low nibble goes into the first cell and the high nibble into the next one, which wraps to
// cell 0 of the same page after cell 255.
void SetByteCells(TPages& pages, TPagedCell at, uint8_t value) {
  pages[at.Page][at.Cell] = value & 15;
  pages[at.Page][static_cast<uint8_t>(at.Cell + 1)] = value >> 4;
}

// Memory addresses wrap at the end of the memory.
size_t InMemory(uint16_t address) { return address % ComputerMemorySize; }

}  // namespace

TSimComputer::TSimComputer(const TComputerMemory& memory) : Memory(memory) {
  // Working copies of the settings in paged cells, as the computer keeps them.
  SetByteCells(Pages, ContentsCells, 0x05);  // not empty
  SetByteCells(Pages, ProfileCounterCells, Memory[ProfileCounterAddress]);
  SetByteCells(Pages, UnitModeCells, Memory[UnitModeAddress]);
  Pages[UnitSystemCell.Page][UnitSystemCell.Cell] = (Memory[UnitModeAddress] & 1) ? UnitCellImperial : UnitCellMetric;
  Pages[PpO2LimitCell.Page][PpO2LimitCell.Cell] = Memory[PpO2LimitAddress] & 15;
  SetByteCells(Pages, PressureSettingCells, Memory[PressureSettingAddress]);
  SetByteCells(Pages, AdjustSettingCells, Memory[AdjustSettingAddress]);
}

// Cells 0x10 and 0x11 give the low and middle nibbles and half of cell 0x14 the high part: 2, 13
// and 14 make 0x7D2.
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
    // A 0x55 that breaks the sequence counts as a new first byte, so 0x55, 0x55, 0xDD, 0x33 still
    // reaches command mode.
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
  // Operands arrive with their four bits in reverse order: 0x98 carries 1 and makes the pointer's
  // high nibble 1.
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
      Base[0x12] = Memory[InMemory(address)] & 15;
      Base[0x13] = Memory[InMemory(address)] >> 4;
      return {c, Ok};
    case 0xE6: {
      if (Base[0x15] != 2) return {c, Unknown};
      uint8_t value = static_cast<uint8_t>(Base[0x12] | Base[0x13] << 4);
      Memory[InMemory(address)] = value;
      Log.push_back("write " + Hex(value, 2) + " to address " + Hex(static_cast<unsigned>(InMemory(address)), 3));
      return {c, Ok};
    }
    case 0xFF: return {c};
    case 0xE7:
      CommandMode = false;
      ReleasedFlag = true;
      Log.push_back("release");
      return {c};
  }
  return {c, Unknown};
}
