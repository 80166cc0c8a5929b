#include "platform/pc/pic.h"

#include <gtest/gtest.h>

#include "platform/pc/intvec.h"
#include "platform/pc/ports.h"
#include "platform/pc/testing.h"
#include "platform/pc/uart.h"
#include "platform/pc/wait.h"

namespace {

// COM2's handler: drains the UART and (unless told not to) ends the interrupt; a handler on a
// slave line ends it on both controllers.
struct TCountingHandler : TInterruptHandler {
  explicit TCountingHandler(bool slave = false) : Slave(slave) {}
  void Interrupt() override {
    ++Calls;
    while (In(0x2FD) & 0x01) In(0x2F8);
    if (Slave) Out(0xA0, 0x20);
    if (SendEoi) Out(0x20, 0x20);
  }
  const bool Slave;
  int Calls = 0;
  bool SendEoi = true;
};

class PicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInterruptControllers();
    ComPort(1)->Attach(std::make_unique<TFakeSerial>(Line));
    ComPort(1)->Reset();
    Out(0x2FB, 0x03);
    Out(0x2FC, 0x09);
    Out(0x2F9, 0x01);
  }
  void TearDown() override {
    ComPort(1)->Close();
    for (int v : {0x0B, 0x0D, 0x71}) SetIntVec(static_cast<uint8_t>(v), nullptr);
    ResetInterruptControllers();
  }
  void Arrive(uint8_t b) {
    Line.Incoming.push_back({b, 0});
    ComPort(1)->Service();
  }
  TFakeSerial::TState Line;
  TCountingHandler Handler;
};

TEST_F(PicTest, DeliveredOnlyWithHandlerAtTheLinesVectorAndUnmasked) {
  EXPECT_EQ(In(0x21) & 0x08, 0x08);  // COM2's line starts masked
  SetIntVec(0x0B, &Handler);
  Arrive(1);
  EXPECT_EQ(Handler.Calls, 0);
  Out(0x21, In(0x21) & 0xF7);
  Arrive(2);
  EXPECT_EQ(Handler.Calls, 1);
  EXPECT_EQ(In(0x2FD), 0x60);  // the handler drained both bytes
}

TEST_F(PicTest, AHandlerOnTheWrongVectorNeverRuns) {
  // A wrong IRQ number installs at vector 0x0D and opens line 5; COM2 raises line 3.
  SetIntVec(0x0D, &Handler);
  Out(0x21, In(0x21) & ~0x20);
  Arrive(1);
  EXPECT_EQ(Handler.Calls, 0);
}

TEST_F(PicTest, CliHoldsTheRequestUntilSti) {
  SetIntVec(0x0B, &Handler);
  Out(0x21, In(0x21) & 0xF7);
  DisableInterrupts();
  Arrive(1);
  EXPECT_EQ(Handler.Calls, 0);
  EnableInterrupts();
  WaitForSources(100);  // the wait delivers what became deliverable
  EXPECT_EQ(Handler.Calls, 1);
}

TEST_F(PicTest, NoSecondInterruptUntilEndOfInterrupt) {
  Handler.SendEoi = false;
  SetIntVec(0x0B, &Handler);
  Out(0x21, In(0x21) & 0xF7);
  Arrive(1);
  Arrive(2);
  EXPECT_EQ(Handler.Calls, 1);
  Out(0x20, 0x0B);  // select the in-service register
  EXPECT_EQ(In(0x20), 0x08);
  Out(0x20, 0x20);
  EXPECT_EQ(In(0x20), 0x00);
  Out(0x20, 0x0A);
  Arrive(3);
  EXPECT_EQ(Handler.Calls, 2);
}

TEST_F(PicTest, SlaveLinesNeedBothMasksAndAckBothControllers) {
  // A card jumpered to IRQ 10 reaches the CPU through the slave and the master's cascade line.
  ComPort(1)->SetIrqLine(10);
  EXPECT_EQ(IrqVector(10), 0x72);
  EXPECT_EQ(IrqVector(15), 0x77);
  EXPECT_EQ(IrqVector(5), 0x0D);
  TCountingHandler SlaveHandler(true);
  SetIntVec(0x72, &SlaveHandler);
  Out(0xA1, In(0xA1) & ~0x04);
  Out(0x21, In(0x21) | 0x04);
  Arrive(1);
  EXPECT_EQ(SlaveHandler.Calls, 0);  // the cascade line is masked
  Out(0x21, In(0x21) & ~0x04);
  Arrive(2);
  EXPECT_EQ(SlaveHandler.Calls, 1);
  Arrive(3);
  EXPECT_EQ(SlaveHandler.Calls, 2);  // both controllers were acknowledged
  SetIntVec(0x72, nullptr);
  ComPort(1)->SetIrqLine(3);
}

TEST_F(PicTest, KeyboardRequestShowsInTheStatusRead) {
  bool key = false;
  {
    TKeyboardLine keyboard([&] { return key; });
    Out(0x20, 0x09);
    EXPECT_EQ(In(0x20) & 0x02, 0);
    key = true;
    Out(0x20, 0x09);
    EXPECT_EQ(In(0x20) & 0x02, 0x02);
  }
  // Without the connection no key is pending.
  Out(0x20, 0x09);
  EXPECT_EQ(In(0x20) & 0x02, 0);
}

}  // namespace
