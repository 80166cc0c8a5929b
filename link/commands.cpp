/*
 * Drives the device on the serial link by one-byte commands. Exchange is the base: it sends a
 * command and waits for '!' or '?', and the pointer, store and fetch commands go through it. The
 * memory functions build on those by setting a pointer, storing address nibbles and fetching the
 * result. The order of these steps matters, since the pointer is state kept at the other end.
 */
#include "link/commands.h"

#include "link/serial.h"
#include "link/timeout.h"
#include "platform/rtl/clock.h"
#include "platform/pc/wait.h"

namespace {

void WaitForTransmitter(const TLink& link) {
  while (!TransmitterReady(link)) {
  }
}

// The mask keeps the table index within 0..15; nibbles pass through here on the way out and back
// in.
uint8_t NR(uint8_t v) { return NibbleReverse[v & 15]; }

}  // namespace

uint8_t Exchange(TLink& link, uint8_t c) {
  WaitForTransmitter(link);
  Delay(1);
  SendByte(link, c);
  UpdateClock(link);
  TTimeout overall;
  StartTimeout(link, overall, 0.1, true);
  WaitForData(link, 0.1);
  ReadByte(link);  // the echo of the command byte
  // The answer is the byte before the closing '!' or '?': after '5' and '!' the result is '5',
  // after a '!' alone it is 0.
  uint8_t previous = 0, current = 0;
  do {
    previous = current;
    WaitForData(link, 0.1);
    current = ReadByte(link);
    UpdateClock(link);
  } while (current != '!' && current != '?' && !TimedOut(link, overall));
  return previous;
}

void SetPointer(TLink& link, uint8_t p) {
  Exchange(link, static_cast<uint8_t>(CmdSetPointerHigh + NR(p >> 4)));
  Exchange(link, static_cast<uint8_t>(CmdSetPointerLow + NR(p & 15)));
}

void StoreNibble(TLink& link, uint8_t v) { Exchange(link, static_cast<uint8_t>(CmdStoreNibble + NR(v))); }
void StorePagedNibble(TLink& link, uint8_t v) { Exchange(link, static_cast<uint8_t>(CmdStorePagedNibble + NR(v))); }
uint8_t FetchNibble(TLink& link) { return NR(Exchange(link, CmdFetchNibble) & 15); }
uint8_t FetchPagedNibble(TLink& link) { return NR(Exchange(link, CmdFetchPagedNibble) & 15); }

void WakeUp(TLink& link) {
  if (link.State.Program == TLinkProgram::Qd) {
    link.State.TimeoutFlag = false;
  } else {
    SetBaud(link, 4800);
  }
  UpdateClock(link);
  TTimeout t;
  StartTimeout(link, t, 0.8, true);
  for (uint8_t b : WakeUpBytes) {
    SendByte(link, b);
    WaitForTransmitter(link);
  }
  Delay(4);
  // The timeout was started before the bytes were sent, so their sending counts in the 0.8 s.
  for (;;) {
    UpdateClock(link);
    if (TimedOut(link, t)) break;
    IdleFor(link, t);  // what the computer sends meanwhile is not looked at
  }
  link.State.TimeoutFlag = false;
}

void Attention(TLink& link, double seconds) {
  Delay(100);
  WaitForTransmitter(link);
  SendByte(link, CmdAttention);
  UpdateClock(link);
  TTimeout t;
  StartTimeout(link, t, seconds, true);
  for (;;) {
    UpdateClock(link);
    bool ready = DataReady(link);
    bool expired = TimedOut(link, t);
    if (!ready && !expired) {
      IdleFor(link, t);
      continue;
    }
    // Other bytes are dropped and the wait goes on until '!' or the timeout.
    if (ReadByte(link) == '!') return;
    if (expired) return;
  }
}

void WriteMemoryByte(TLink& link, uint16_t address, uint8_t value) {
  if (link.State.Program == TLinkProgram::Qd) link.State.TimeoutFlag = false;
  // The nibbles go in this order: address low, address middle, value low, value high, address top
  // doubled, then 2. Address 0x712 with value 0xA5 stores 2, 1, 5, 10, 14, 2. The execute command
  // comes last, when they are in place.
  SetPointer(link, 0x10);
  StoreNibble(link, address & 15);
  StoreNibble(link, (address >> 4) & 15);
  StoreNibble(link, value & 15);
  StoreNibble(link, value >> 4);
  StoreNibble(link, ((address >> 8) * 2) & 15);
  StoreNibble(link, 2);
  Exchange(link, CmdExecuteWrite);
}

void WritePagedNibbles(TLink& link, uint8_t page, uint8_t address, std::initializer_list<uint8_t> nibbles) {
  if (link.State.Program == TLinkProgram::Qd) link.State.TimeoutFlag = false;
  // The page is stored at 0x14 first; the pointer must then be set again for the address.
  SetPointer(link, 0x14);
  StoreNibble(link, page);
  SetPointer(link, address);
  for (uint8_t v : nibbles) StorePagedNibble(link, v);
}

namespace {
void RequestRead(TLink& link, uint16_t address) {
  uint8_t a = address & 0xFF;
  SetPointer(link, 0x10);
  StoreNibble(link, a & 15);
  StoreNibble(link, a >> 4);
  SetPointer(link, 0x14);
  StoreNibble(link, 14);  // addresses 0x700..0x7FF
  StoreNibble(link, 2);
  Exchange(link, CmdExecuteRead);
  // 0x12 is where WriteMemoryByte puts the value, low nibble first, so the fetches that follow
  // take it in that order.
  SetPointer(link, 0x12);
}
}  // namespace

uint8_t ReadMemoryByte(TLink& link, uint16_t address) {
  RequestRead(link, address);
  uint8_t low = FetchNibble(link);
  uint8_t high = FetchNibble(link);
  return static_cast<uint8_t>(high * 16 + low);
}

uint8_t ReadMemoryNibble(TLink& link, uint16_t address) {
  RequestRead(link, address);
  return FetchNibble(link);
}

uint8_t ReadPagedByte(TLink& link, uint8_t page, uint8_t address) {
  SetPointer(link, 0x14);
  StoreNibble(link, page);
  SetPointer(link, address);
  uint8_t low = FetchPagedNibble(link);
  uint8_t high = FetchPagedNibble(link);
  return static_cast<uint8_t>(high * 16 + low);
}

void CloseCommands(TLink& link) {
  link.State.TimeoutFlag = false;
  WaitForTransmitter(link);
  SendByte(link, CmdAttention);
  Delay(6);
  ReadByte(link);
  SendByte(link, CmdRelease);
}

TFinishFlags FinishCommands(TLink& link) {
  TFinishFlags flags;
  flags.Warning = ReadMemoryNibble(link, StatusByteAddress) != 0;
  flags.Empty = ReadPagedByte(link, ContentsCells.Page, ContentsCells.Cell) == 0;
  // Both flags are read before the release; when the contents cell reads 0, no release is sent
  // here.
  if (!flags.Empty) SendByte(link, CmdRelease);
  return flags;
}
