#include "platform/pc/uart.h"

#include <gtest/gtest.h>

#include "platform/pc/ports.h"
#include "platform/pc/testing.h"

namespace {

class UartTest : public ::testing::Test {
 protected:
  void SetUp() override { ComPort(1)->Attach(std::make_unique<TFakeSerial>(Line));
    ComPort(1)->Reset(); }
  void TearDown() override { ComPort(1)->Close(); }
  TFakeSerial::TState Line;
};

TEST_F(UartTest, DivisorAndLineControlBecomeTheHostFormat) {
  Out(0x2FB, 0x80);
  Out(0x2F8, 6);
  Out(0x2F9, 0);
  EXPECT_EQ(In(0x2F8), 6);  // the latch reads back while DLAB is set
  Out(0x2FB, 0x03);
  ASSERT_FALSE(Line.Formats.empty());
  EXPECT_EQ(Line.Formats.back(), (TSerialFormat{19200, 8, 1, 'N'}));
  Out(0x2FB, 0x80);
  Out(0x2F8, 24);
  Out(0x2FB, 0x1F);  // 8 data bits, 2 stop bits, even parity
  EXPECT_EQ(Line.Formats.back(), (TSerialFormat{4800, 8, 2, 'E'}));
  EXPECT_EQ(In(0x2FB), 0x1F);
}

TEST_F(UartTest, RegistersReadBackAndModemControlDrivesTheLines) {
  Out(0x2FB, 0x03);
  Out(0x2F9, 0xFF);
  EXPECT_EQ(In(0x2F9), 0x0F);  // the upper bits of the interrupt enable register do not exist
  Out(0x2FC, 0x09);
  EXPECT_EQ(In(0x2FC), 0x09);
  EXPECT_TRUE(Line.Dtr);
  EXPECT_FALSE(Line.Rts);
  Out(0x2FF, 0x5A);
  EXPECT_EQ(In(0x2FF), 0x5A);
  EXPECT_EQ(In(0x2FE), 0x30);
}

TEST_F(UartTest, TransmitAndReceiveWithLineStatus) {
  Out(0x2FB, 0x03);
  Out(0x2F8, 0x55);
  EXPECT_EQ(Line.Written, std::vector<uint8_t>{0x55});
  EXPECT_EQ(In(0x2FD), 0x60);  // empty receiver, transmitter ready
  Line.Incoming = {{0x11, 0}, {0xFF, LsrFramingError}, {0x13, 0}};
  EXPECT_EQ(In(0x2FD), 0x61);
  EXPECT_EQ(In(0x2F8), 0x11);
  EXPECT_EQ(In(0x2FD), 0x61 | LsrFramingError);
  EXPECT_EQ(In(0x2FD), 0x61);  // reading the status cleared the error
  EXPECT_EQ(In(0x2F8), 0xFF);
  EXPECT_EQ(In(0x2F8), 0x13);
  EXPECT_EQ(In(0x2FD), 0x60);
  EXPECT_EQ(In(0x2F8), 0x13);  // an empty receiver gives its last byte again
}

TEST_F(UartTest, BytesThatNobodyReadsOverrunOneAnother) {
  Out(0x2FB, 0x03);
  ComPort(1)->UnattendedAfter = std::chrono::milliseconds(0);
  Line.Incoming = {{0x01, 0}, {0x02, 0}, {0x03, 0}};
  ComPort(1)->Service();  // arrived while the program did not look: only the newest stays
  EXPECT_EQ(In(0x2FD), 0x61 | LsrOverrun);
  EXPECT_EQ(In(0x2F8), 0x03);
  EXPECT_EQ(In(0x2FD), 0x60);
  // A program that reads keeps every byte, and so does the receive interrupt.
  ComPort(1)->UnattendedAfter = std::chrono::milliseconds(60000);
  Line.Incoming = {{0x04, 0}, {0x05, 0}};
  ComPort(1)->Service();
  EXPECT_EQ(In(0x2F8), 0x04);
  EXPECT_EQ(In(0x2F8), 0x05);
  ComPort(1)->UnattendedAfter = std::chrono::milliseconds(0);
  Out(0x2F9, 0x01);
  Line.Incoming = {{0x06, 0}, {0x07, 0}};
  ComPort(1)->Service();
  EXPECT_EQ(In(0x2F8), 0x06);
  EXPECT_EQ(In(0x2F8), 0x07);
}

TEST_F(UartTest, InterruptRequestNeedsEnableOut2AndData) {
  Out(0x2FB, 0x03);
  Line.Incoming = {{0x42, 0}};
  ComPort(1)->Service();
  EXPECT_FALSE(UartRequestsIrq(3));
  Out(0x2F9, 0x01);
  EXPECT_FALSE(UartRequestsIrq(3));  // OUT2 gates the UART's line on the PC
  Out(0x2FC, 0x09);
  EXPECT_TRUE(UartRequestsIrq(3));
  EXPECT_FALSE(UartRequestsIrq(4));
  EXPECT_EQ(In(0x2FA), 0x04);
  In(0x2F8);
  EXPECT_FALSE(UartRequestsIrq(3));
  EXPECT_EQ(In(0x2FA), 0x01);
}

TEST(UartDeviceTable, EnvironmentOverridesTheDefault) {
  unsetenv("NEREOLOG_COM3");
  EXPECT_EQ(ComDevicePath(2), "/dev/ttyS2");
  setenv("NEREOLOG_COM3", "/dev/ttyUSB0", 1);
  EXPECT_EQ(ComDevicePath(2), "/dev/ttyUSB0");
  unsetenv("NEREOLOG_COM3");
}

TEST(UartDeviceTable, AMissingDeviceIsNamedInTheMessage) {
  setenv("NEREOLOG_COM4", "/nonexistent/ttyX", 1);
  std::string error = ComPort(3)->Open();
  EXPECT_EQ(error, "COM4: /nonexistent/ttyX: no such device");
  EXPECT_FALSE(ComPort(3)->IsOpen());
  EXPECT_EQ(In(0x2ED), 0x60);  // the registers still answer: no data ever arrives
  unsetenv("NEREOLOG_COM4");
}

}  // namespace
