#include "link/serial.h"

#include "link/testing.h"
#include "platform/pc/intvec.h"

namespace {

using SerialTest = LinkFixture;

TEST_F(SerialTest, SetBaudSequenceForEachRate) {
  Link.State.Base = 0x2F8;
  struct {
    uint16_t Rate;
    std::vector<TPortWrite> Expected;
  } cases[] = {
      {19200, {{0x2FB, 0x80}, {0x2F8, 6}, {0x2F9, 0}, {0x2FB, 0x00}, {0x2F9, 0x00}, {0x2FB, 0x03}}},
      {4800, {{0x2FB, 0x80}, {0x2F8, 24}, {0x2F9, 0}, {0x2FB, 0x00}, {0x2F9, 0x00}, {0x2FB, 0x03}}},
      // Any other rate leaves the latch low byte but does everything else.
      {9600, {{0x2FB, 0x80}, {0x2F9, 0}, {0x2FB, 0x00}, {0x2F9, 0x00}, {0x2FB, 0x03}}},
  };
  for (const auto& c : cases) {
    TraceWrites();
    SetBaud(Link, c.Rate);
    EXPECT_EQ(Writes, c.Expected) << c.Rate;
  }
  // The 9600 call kept the divisor of the 4800 call before it.
  EXPECT_EQ(ComPort(1)->Format().Baud, 4800u);
}

TEST_F(SerialTest, SetBaudSwitchesTheReceiveInterruptOffAndDiscardsOneByte) {
  Link.State.Base = 0x2F8;
  Out(0x2F9, 0x01);
  Line.Incoming = {{0x42, 0}, {0x43, 0}};
  SetBaud(Link, 19200);
  EXPECT_EQ(In(0x2F9), 0x00);
  EXPECT_EQ(In(0x2F8), 0x43);  // the first byte went to the discarded read
}

TEST_F(SerialTest, QcReloadsTheBaseAddressQdDoesNot) {
  Link.State.Base = 0x2F8;
  Link.State.Port = 0;
  TraceWrites();
  SetBaud(Link, 4800);
  EXPECT_EQ(Writes.front().Port, 0x2FB);
  Link.State.Program = TLinkProgram::Qc;
  TraceWrites();
  SetBaud(Link, 4800);
  EXPECT_EQ(Writes.front().Port, 0x3FB);
  EXPECT_EQ(Link.State.StatusPort, 0x3FD);
}

TEST_F(SerialTest, SendByteIsSuppressedWhileTimedOut) {
  Link.State.Base = Link.State.DataPort = 0x2F8;
  SendByte(Link, 0x12);
  Link.State.TimeoutFlag = true;
  SendByte(Link, 0x34);
  EXPECT_EQ(Line.Written, std::vector<uint8_t>{0x12});
}

struct TOpenCase {
  const char* Name;
  bool Override;
  uint8_t Irq;
  uint8_t Vector;
  uint8_t MasterMask;  // after OpenLink, from the reset mask 0xB8
  uint8_t SlaveMask;
};

TEST_F(SerialTest, OpenLinkVectorsAndMasks) {
  const TOpenCase cases[] = {
      {"COM2 default", false, 0, 0x0B, 0xB0, 0xFF},
      {"/Q:5", true, 5, 0x0D, 0x98, 0xFF},
      {"/Q:20 is IRQ 4", true, 20 & 15, 0x0C, 0xA8, 0xFF},
      {"/Q:10 through the slave", true, 10, 0x72, 0xB8 & ~0x04, 0xFB},
  };
  for (const auto& c : cases) {
    ResetInterruptControllers();
    Link.State = TLinkState{};
    Link.State.IrqOverride = c.Override;
    Link.State.IrqNumber = c.Irq;
    OpenLink(Link);
    EXPECT_EQ(GetIntVec(c.Vector), &Link) << c.Name;
    EXPECT_EQ(In(0x21), c.MasterMask) << c.Name;
    EXPECT_EQ(In(0xA1), c.SlaveMask) << c.Name;
    EXPECT_EQ(In(0x2F9), 0x01) << c.Name;
    EXPECT_EQ(In(0x2FC), 0x09) << c.Name;
    EXPECT_EQ(ComPort(1)->Format().Baud, 19200u) << c.Name;
    CloseLink(Link);
    EXPECT_EQ(GetIntVec(c.Vector), nullptr) << c.Name;
    EXPECT_EQ(In(0x2F9), 0x00) << c.Name;
    EXPECT_EQ(In(0x21) & ~0x04, 0xB8) << c.Name;
    EXPECT_EQ(In(0xA1), 0xFF) << c.Name;
    // A second close leaves the same state.
    CloseLink(Link);
    EXPECT_EQ(In(0x21) & ~0x04, 0xB8) << c.Name;
    EXPECT_EQ(GetIntVec(c.Vector), nullptr) << c.Name;
  }
}

// Another program's handler on COM2's vector comes back when the link closes, and when a link
// goes while it is still open: no vector is left pointing at a link that no longer exists.
TEST_F(SerialTest, TheVectorsPreviousHandlerComesBack) {
  struct TOther : TInterruptHandler {
    void Interrupt() override {}
  } other;
  SetIntVec(0x0B, &other);
  OpenLink(Link);
  EXPECT_EQ(GetIntVec(0x0B), &Link);
  OpenLink(Link);  // a second open keeps the handler saved first
  CloseLink(Link);
  EXPECT_EQ(GetIntVec(0x0B), &other);
  {
    TLink gone;
    OpenLink(gone);
    EXPECT_EQ(GetIntVec(0x0B), &gone);
  }
  EXPECT_EQ(GetIntVec(0x0B), &other);
  SetIntVec(0x0B, nullptr);
}

TEST_F(SerialTest, AlternativeModeOpensWithoutHandlerAndCloseDoesNothing) {
  Link.State.AltTransfer = true;
  Link.State.Receiver = TReceiverState::AnswerSent;
  Link.State.Index = 77;
  OpenLink(Link);
  EXPECT_EQ(Link.State.Receiver, TReceiverState::Header);
  EXPECT_EQ(Link.State.Index, 0);
  EXPECT_EQ(ComPort(1)->Format().Baud, 19200u);
  EXPECT_EQ(In(0x2FC), 0x09);
  EXPECT_EQ(GetIntVec(0x0B), nullptr);
  EXPECT_EQ(In(0x21), 0xB8);
  TraceWrites();
  CloseLink(Link);
  EXPECT_TRUE(Writes.empty());
}

TEST_F(SerialTest, ReceiveHandlerTakesAllReadyBytesReversedAndAcknowledges) {
  OpenLink(Link);
  Line.Incoming = {{0x55, 0}, {0x00, 0}, {0x80, 0}};  // header 0xAA, zero, first data byte 0x01
  TraceWrites();
  ComPort(1)->Service();
  EXPECT_EQ(Link.State.Receiver, TReceiverState::Data);
  EXPECT_EQ(Link.State.Index, 1);
  EXPECT_EQ(Link.State.LastByte, 0x01);
  EXPECT_EQ(Writes.back(), (TPortWrite{0x20, 0x20}));
  CloseLink(Link);
}

TEST(ReverseBits, Examples) {
  EXPECT_EQ(ReverseBits(0x55), 0xAA);
  EXPECT_EQ(ReverseBits(0x63), 0xC6);
  EXPECT_EQ(ReverseBits(0x00), 0x00);
  EXPECT_EQ(ReverseBits(0xFF), 0xFF);
  EXPECT_EQ(ReverseBits(0x01), 0x80);
  for (int v = 0; v < 16; ++v) EXPECT_EQ(NibbleReverse[static_cast<size_t>(v)], ReverseBits(static_cast<uint8_t>(v)) >> 4);
}

}  // namespace
