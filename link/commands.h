// The link command protocol: nibble commands at 4800 baud on the computer's working memory.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "link/link.h"
#include "link/memorymap.h"

// Command bytes.
constexpr uint8_t CmdSetPointerHigh = 0x90, CmdSetPointerLow = 0x70, CmdStoreNibble = 0xC0,
                  CmdStorePagedNibble = 0x30, CmdFetchNibble = 0xA0, CmdFetchPagedNibble = 0x50,
                  CmdExecuteRead = 0xE5, CmdExecuteWrite = 0xE6, CmdRelease = 0xE7, CmdAttention = 0xFF;
constexpr uint8_t WakeUpBytes[3] = {0x55, 0xDD, 0x33};

// One command and its reply: the byte received just before the '!' or '?' that ends it, or 0.
uint8_t Exchange(TLink& link, uint8_t c);

void SetPointer(TLink& link, uint8_t p);
void StoreNibble(TLink& link, uint8_t v);
void StorePagedNibble(TLink& link, uint8_t v);
uint8_t FetchNibble(TLink& link);
uint8_t FetchPagedNibble(TLink& link);

// Switches the computer into command mode after a download (0.8 s).
void WakeUp(TLink& link);
// qc: 0xFF, then up to `seconds` for the '!' reply.
void Attention(TLink& link, double seconds);

void WriteMemoryByte(TLink& link, uint16_t address, uint8_t value);
void WritePagedNibbles(TLink& link, uint8_t page, uint8_t address, std::initializer_list<uint8_t> nibbles);
inline void WritePagedNibbles(TLink& link, TPagedCell at, std::initializer_list<uint8_t> nibbles) {
  WritePagedNibbles(link, at.Page, at.Cell, nibbles);
}
// qc: memory byte 0x700 + a (the one-nibble variant returns the low nibble only).
uint8_t ReadMemoryByte(TLink& link, uint16_t address);
uint8_t ReadMemoryNibble(TLink& link, uint16_t address);
uint8_t ReadPagedByte(TLink& link, uint8_t page, uint8_t address);

// qd: the closing byte and the release.
void CloseCommands(TLink& link);

// qc's end of a command sequence: the warning flag (the status byte's low nibble is set) and the
// empty flag (the contents cells hold zero); the release is sent unless the computer is empty.
struct TFinishFlags {
  bool Warning = false;
  bool Empty = false;
};
TFinishFlags FinishCommands(TLink& link);
