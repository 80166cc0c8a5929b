#include "link/commands.h"

#include "link/linkstate.h"
#include "link/serial.h"
#include "link/timeout.h"
#include "platform/rtl/clock.h"
#include "platform/pc/wait.h"

namespace {

void WaitForTransmitter() {
  while (!TransmitterReady()) {
  }
}

uint8_t NR(uint8_t v) { return NibbleReverse[v & 15]; }

}  // namespace

uint8_t Exchange(uint8_t c) {
  WaitForTransmitter();
  Delay(1);
  SendByte(c);
  UpdateClock();
  TTimeout overall;
  StartTimeout(overall, 0.1, true);
  WaitForData(0.1);
  ReadByte();  // the echo of the command byte
  uint8_t previous = 0, current = 0;
  do {
    previous = current;
    WaitForData(0.1);
    current = ReadByte();
    UpdateClock();
  } while (current != '!' && current != '?' && !TimedOut(overall));
  return previous;
}

void SetPointer(uint8_t p) {
  Exchange(static_cast<uint8_t>(CmdSetPointerHigh + NR(p >> 4)));
  Exchange(static_cast<uint8_t>(CmdSetPointerLow + NR(p & 15)));
}

void StoreNibble(uint8_t v) { Exchange(static_cast<uint8_t>(CmdStoreNibble + NR(v))); }
void StorePagedNibble(uint8_t v) { Exchange(static_cast<uint8_t>(CmdStorePagedNibble + NR(v))); }
uint8_t FetchNibble() { return NR(Exchange(CmdFetchNibble) & 15); }
uint8_t FetchPagedNibble() { return NR(Exchange(CmdFetchPagedNibble) & 15); }

void WakeUp() {
  if (LinkState.Program == TLinkProgram::Qd) {
    LinkState.TimeoutFlag = false;
  } else {
    SetBaud(4800);
  }
  UpdateClock();
  TTimeout t;
  StartTimeout(t, 0.8, true);
  for (uint8_t b : WakeUpBytes) {
    SendByte(b);
    WaitForTransmitter();
  }
  Delay(4);
  for (;;) {
    UpdateClock();
    if (TimedOut(t)) break;
    IdleFor(t);  // what the computer sends meanwhile is not looked at
  }
  LinkState.TimeoutFlag = false;
}

void Attention(double seconds) {
  Delay(100);
  WaitForTransmitter();
  SendByte(CmdAttention);
  UpdateClock();
  TTimeout t;
  StartTimeout(t, seconds, true);
  for (;;) {
    UpdateClock();
    bool ready = DataReady();
    bool expired = TimedOut(t);
    if (!ready && !expired) {
      IdleFor(t);
      continue;
    }
    if (ReadByte() == '!') return;
    if (expired) return;
  }
}

void WriteMemoryByte(uint16_t address, uint8_t value) {
  if (LinkState.Program == TLinkProgram::Qd) LinkState.TimeoutFlag = false;
  SetPointer(0x10);
  StoreNibble(address & 15);
  StoreNibble((address >> 4) & 15);
  StoreNibble(value & 15);
  StoreNibble(value >> 4);
  StoreNibble(((address >> 8) * 2) & 15);
  StoreNibble(2);
  Exchange(CmdExecuteWrite);
}

void WritePagedNibbles(uint8_t page, uint8_t address, std::initializer_list<uint8_t> nibbles) {
  if (LinkState.Program == TLinkProgram::Qd) LinkState.TimeoutFlag = false;
  SetPointer(0x14);
  StoreNibble(page);
  SetPointer(address);
  for (uint8_t v : nibbles) StorePagedNibble(v);
}

namespace {
void RequestRead(uint16_t address) {
  uint8_t a = address & 0xFF;
  SetPointer(0x10);
  StoreNibble(a & 15);
  StoreNibble(a >> 4);
  SetPointer(0x14);
  StoreNibble(14);  // addresses 0x700..0x7FF
  StoreNibble(2);
  Exchange(CmdExecuteRead);
  SetPointer(0x12);
}
}  // namespace

uint8_t ReadMemoryByte(uint16_t address) {
  RequestRead(address);
  uint8_t low = FetchNibble();
  uint8_t high = FetchNibble();
  return static_cast<uint8_t>(high * 16 + low);
}

uint8_t ReadMemoryNibble(uint16_t address) {
  RequestRead(address);
  return FetchNibble();
}

uint8_t ReadPagedByte(uint8_t page, uint8_t address) {
  SetPointer(0x14);
  StoreNibble(page);
  SetPointer(address);
  uint8_t low = FetchPagedNibble();
  uint8_t high = FetchPagedNibble();
  return static_cast<uint8_t>(high * 16 + low);
}

void CloseCommands() {
  LinkState.TimeoutFlag = false;
  WaitForTransmitter();
  SendByte(CmdAttention);
  Delay(6);
  ReadByte();
  SendByte(CmdRelease);
}

TFinishFlags FinishCommands() {
  TFinishFlags flags;
  flags.Warning = ReadMemoryNibble(0x7F1) != 0;
  flags.Empty = ReadPagedByte(3, 0x00) == 0;
  if (!flags.Empty) SendByte(CmdRelease);
  return flags;
}
