// The replies of the command protocol, any bytes: the computer answers every command byte with
// the next piece of the input (a length byte, then that many bytes), and with "!" alone once the
// input is used up, so that no exchange waits for its time-out. Both programs' command sequences
// run over them; whatever the replies, the sequences end and the link's state stays in range.
// The link's delays and time-outs run on a clock of the target's own that each wait moves on
// instead of sleeping, so an input that lets every exchange time out takes no real time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "link/commands.h"
#include "link/link.h"
#include "platform/pc/pic.h"
#include "platform/pc/ports.h"
#include "platform/pc/testing.h"
#include "platform/pc/uart.h"
#include "platform/pc/wait.h"
#include "platform/rtl/clock.h"

namespace {

// The far end's answer to one command byte: the next piece of the input, or "!" alone once it
// is used up.
std::vector<uint8_t> NextReply(const uint8_t*& data, size_t& size) {
  if (size == 0) return {'!'};
  size_t n = std::min<size_t>(data[0] % 8, size - 1);
  std::vector<uint8_t> reply(data + 1, data + 1 + n);
  data += n + 1;
  size -= n + 1;
  return reply;
}

// The time of day `ms` milliseconds after noon (no run comes near midnight).
TDosDateTime Noon(unsigned ms) {
  TDosDateTime t;
  unsigned cs = ms / 10;
  t.Centisecond = static_cast<int>(cs % 100);
  t.Second = static_cast<int>(cs / 100 % 60);
  t.Minute = static_cast<int>(cs / 6000 % 60);
  t.Hour = 12 + static_cast<int>(cs / 360000);
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 256) return 0;
  unsigned passed = 0;
  SetClockForTesting(Noon(passed));
  SetTimePassingForTesting([&passed](unsigned ms) { SetClockForTesting(Noon(passed += ms)); });
  TLink link;
  ResetInterruptControllers();
  const uint8_t* replies = data + 1;
  size_t left = size - 1;
  TFakeSerial::TState line;
  line.Reply = [&](uint8_t) { return NextReply(replies, left); };
  ComPort(1)->Attach(std::make_unique<TFakeSerial>(line));
  ComPort(1)->Reset();
  link.State.Base = link.State.DataPort = 0x2F8;
  link.State.StatusPort = 0x2FD;
  Out(0x2FB, 0x03);
  if (data[0] & 1) {
    link.State.Program = TLinkProgram::Qc;
    Attention(link, 0.1);
    ReadMemoryByte(link, UnitModeAddress);
    ReadMemoryNibble(link, StatusByteAddress);
    ReadPagedByte(link, ProfileCounterCells.Page, ProfileCounterCells.Cell);
    WritePagedNibbles(link, ProfileCounterCells, {1, 2});
    FinishCommands(link);
  } else {
    link.State.Program = TLinkProgram::Qd;
    WriteMemoryByte(link, ProfileCounterAddress, 4);
    CloseCommands(link);
  }
  ComPort(1)->Close();
  SetTimePassingForTesting(nullptr);
  SetClockForTesting(std::nullopt);
  return 0;
}
