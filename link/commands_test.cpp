#include "link/commands.h"

#include <chrono>

#include "link/serial.h"
#include "link/testing.h"
#include "link/timeout.h"

namespace {

class CommandsTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    Link.State.Base = Link.State.DataPort = 0x2F8;
    Link.State.StatusPort = 0x2FD;
    Out(0x2FB, 0x03);
  }
  // A computer that echoes each command and ends its reply with '!'.
  void Answering() {
    Line.Reply = [](uint8_t c) { return std::vector<uint8_t>{c, '!'}; };
  }
};

TEST_F(CommandsTest, TimedOutArithmetic) {
  TTimeout t;
  Link.State.ClockNow = 100;
  StartTimeout(Link, t, 0.1, true);
  // The clock counts hundredths of a second, so 0.1 s is a limit of 10: started at 100, the wait
  // is still open at 109 and over at 110.
  EXPECT_EQ(t.Limit, 10);
  Link.State.ClockNow = 109;
  EXPECT_FALSE(TimedOut(Link, t));
  EXPECT_FALSE(Link.State.TimeoutFlag);
  Link.State.ClockNow = 110;
  EXPECT_TRUE(TimedOut(Link, t));
  EXPECT_TRUE(Link.State.TimeoutFlag);
  // With the flag set, a time-out with the abort flag expires as soon as it starts.
  Link.State.ClockNow = 500;
  StartTimeout(Link, t, 1.0, true);
  EXPECT_TRUE(TimedOut(Link, t));
  Link.State.TimeoutFlag = true;
  StartTimeout(Link, t, 1.0, false);
  EXPECT_FALSE(TimedOut(Link, t));
  // Crossing midnight makes the difference large: expired at once.
  Link.State.TimeoutFlag = false;
  // A day has 8640000 hundredths, so only 15 pass between this value and 5, fewer than the 80
  // allowed, and the wait expires all the same.
  Link.State.ClockNow = 8639990;
  StartTimeout(Link, t, 0.8, true);
  Link.State.ClockNow = 5;
  EXPECT_TRUE(TimedOut(Link, t));
}

TEST_F(CommandsTest, ExchangeReturnsTheByteBeforeTheTerminator) {
  // The first byte of each reply is the echo and never the result, and of several data bytes the
  // last one counts.
  struct {
    std::vector<uint8_t> Reply;
    uint8_t Result;
  } cases[] = {
      {{0xC8, 0x5A, '!'}, 0x5A},
      {{0xC8, '!'}, 0},
      {{0xC8, '?'}, 0},
      {{0xC8, 0x11, 0x22, 0x33, '!'}, 0x33},
  };
  for (const auto& c : cases) {
    Line.Reply = [&](uint8_t) { return c.Reply; };
    EXPECT_EQ(Exchange(Link, 0xC8), c.Result);
    EXPECT_FALSE(Link.State.TimeoutFlag);
  }
}

TEST_F(CommandsTest, CommandBytesOnTheWire) {
  Answering();
  StoreNibble(Link, 1);
  SetPointer(Link, 0x14);
  Exchange(Link, CmdExecuteWrite);
  EXPECT_EQ(Line.Written, (std::vector<uint8_t>{0xC8, 0x98, 0x72, 0xE6}));
  Line.Written.clear();
  // The unit and mode byte: address nibbles 2 and 13, the data, the high part 7 as 14, type 2.
  WriteMemoryByte(Link, UnitModeAddress, 0x12);
  EXPECT_EQ(Line.Written, (std::vector<uint8_t>{0x98, 0x70, 0xC4, 0xCB, 0xC4, 0xC8, 0xC7, 0xC4, 0xE6}));
  Line.Written.clear();
  WritePagedNibbles(Link, ProfileCounterCells, {5});
  EXPECT_EQ(Line.Written, (std::vector<uint8_t>{0x98, 0x72, 0xCC, 0x98, 0x71, 0x3A}));
}

TEST_F(CommandsTest, FetchNibbleReversesTheReplysLowNibble) {
  Line.Reply = [](uint8_t c) { return std::vector<uint8_t>{c, 0x5A, '!'}; };
  EXPECT_EQ(FetchNibble(Link), 5);
  EXPECT_EQ(FetchPagedNibble(Link), 5);
}

TEST_F(CommandsTest, AnAbsentComputerCostsOneByteAndOneWait) {
  auto start = std::chrono::steady_clock::now();
  WriteMemoryByte(Link, UnitModeAddress, 0x12);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(Line.Written, std::vector<uint8_t>{0x98});
  EXPECT_TRUE(Link.State.TimeoutFlag);
  EXPECT_LT(seconds, 1.0);  // the first exchange waits its 0.1 s, the rest end at once
  // qd clears the flag at the next write, so each correction gets its own chance.
  Line.Written.clear();
  WriteMemoryByte(Link, ProfileCounterAddress, 4);
  EXPECT_EQ(Line.Written.size(), 1u);
}

TEST_F(CommandsTest, QcKeepsTheTimeOutFlagAcrossWrites) {
  Link.State.Program = TLinkProgram::Qc;
  Link.State.TimeoutFlag = true;
  Answering();
  WriteMemoryByte(Link, UnitModeAddress, 0x12);
  EXPECT_TRUE(Line.Written.empty());
}

TEST_F(CommandsTest, CloseCommandsClearsTheFlagAndReleases) {
  Link.State.TimeoutFlag = true;
  CloseCommands(Link);
  EXPECT_EQ(Line.Written, (std::vector<uint8_t>{0xFF, 0xE7}));
  EXPECT_FALSE(Link.State.TimeoutFlag);
}

TEST_F(CommandsTest, QcReadsAndFinishes) {
  Link.State.Program = TLinkProgram::Qc;
  // The unit and mode byte holds 0x3C, the status byte 0; the contents cells hold 5.
  uint8_t cells[256] = {};
  uint8_t pointer = 0;
  Line.Reply = [&](uint8_t c) -> std::vector<uint8_t> {
    uint8_t v = NibbleReverse[c & 15];
    switch (c & 0xF0) {
      case 0x90: pointer = static_cast<uint8_t>(v << 4 | (pointer & 15)); break;
      case 0x70: pointer = static_cast<uint8_t>((pointer & 0xF0) | v); break;
      case 0xC0: cells[pointer++] = v; break;
      case 0xA0: return {c, static_cast<uint8_t>(0x40 | NibbleReverse[cells[pointer++]]), '!'};
      case 0x50: {
        uint8_t page = cells[0x14];
        uint8_t value = page == ContentsCells.Page && pointer == ContentsCells.Cell ? 5 : 0;
        ++pointer;
        return {c, static_cast<uint8_t>(0x40 | NibbleReverse[value]), '!'};
      }
      case 0xE0:
        if (c == 0xE5) {
          unsigned address = cells[0x10] | cells[0x11] << 4 | (cells[0x14] / 2) << 8;
          uint8_t value = address == UnitModeAddress ? 0x3C : 0x00;
          cells[0x12] = value & 15;
          cells[0x13] = value >> 4;
        }
        break;
    }
    return {c, '!'};
  };
  EXPECT_EQ(ReadMemoryByte(Link, UnitModeAddress), 0x3C);
  TFinishFlags flags = FinishCommands(Link);
  EXPECT_FALSE(flags.Warning);
  EXPECT_FALSE(flags.Empty);
  EXPECT_EQ(Line.Written.back(), CmdRelease);
  EXPECT_FALSE(Link.State.TimeoutFlag);
}

}  // namespace

#include <ctime>

namespace {

// A wait for data sleeps in the platform's wait: half a second of silence costs almost no CPU.
TEST_F(CommandsTest, WaitingForASilentLineSleeps) {
  std::clock_t cpu = std::clock();
  auto start = std::chrono::steady_clock::now();
  WaitForData(Link, 0.5);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // std::clock counts processor time, so a busy poll would pass the bound on elapsed time and fail
  // this one.
  double used = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  EXPECT_GE(wall, 0.45);
  EXPECT_LT(used, 0.1);
  EXPECT_TRUE(Link.State.TimeoutFlag);
}

}  // namespace
