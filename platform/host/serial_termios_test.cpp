/*
 * Checks the raw line settings, the decoding of marked errors, and serial devices opened on real
 * pseudo-terminals. The first two tests need no device: they call the settings function and the
 * decoder directly. The others let a TPtyMaster play the far end, with the device or the UART
 * opened on its slave path, so the bytes pass through the kernel's terminal driver.
 */
#include "platform/host/serial_termios.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/pc/pty.h"

namespace {

TEST(SerialTermios, RawFlagsOnTheRightFields) {
  struct termios t{};
  // Starts from flags that a raw line must not have, so the test fails if old bits are kept
  // instead of replaced.
  t.c_iflag = IXON | IXOFF | ICRNL | ISTRIP | IGNPAR;
  t.c_oflag = OPOST | ONLCR;
  t.c_lflag = ECHO | ICANON | ISIG | IEXTEN;
  t.c_cflag = CRTSCTS | HUPCL | CS7;
  ASSERT_TRUE(MakeRawTermios(t, {19200, 8, 1, 'N'}));
  EXPECT_EQ(t.c_iflag, static_cast<tcflag_t>(INPCK | PARMRK));
  EXPECT_EQ(t.c_oflag, 0u);
  EXPECT_EQ(t.c_lflag, 0u);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (CRTSCTS | HUPCL | PARENB | CSTOPB), 0u);
  EXPECT_NE(t.c_cflag & CREAD, 0u);
  EXPECT_NE(t.c_cflag & CLOCAL, 0u);
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));
  EXPECT_EQ(t.c_cc[VMIN], 0);
  // The same struct is used again, so CS8 left from the first call would show up in the size bits.
  ASSERT_TRUE(MakeRawTermios(t, {4800, 7, 2, 'O'}));
  EXPECT_EQ(t.c_cflag & (CSIZE | CSTOPB | PARENB | PARODD), static_cast<tcflag_t>(CS7 | CSTOPB | PARENB | PARODD));
  // The speed must match a table entry exactly; 4799 is not rounded to 4800.
  EXPECT_FALSE(MakeRawTermios(t, {4799, 8, 1, 'N'}));
}

TEST(SerialTermios, MarkedBytesDecodeAcrossReads) {
  TParityMarkDecoder d;
  std::vector<TReceivedByte> out;
  // The first piece ends inside a mark, so the decoder has to remember the 0xFF until the next
  // call. The ten bytes give five: 0x11, a doubled 0xFF, 0x41 with an error, a break and 0x0D.
  // With parity off the error counts as a framing error.
  const uint8_t first[] = {0x11, 0xFF};
  const uint8_t second[] = {0xFF, 0xFF, 0x00, 0x41, 0xFF, 0x00, 0x00, 0x0D};
  d.Decode(first, sizeof first, out, false);
  d.Decode(second, sizeof second, out, false);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].Value, 0x11);
  EXPECT_EQ(out[1].Value, 0xFF);
  EXPECT_EQ(out[1].Errors, 0);
  EXPECT_EQ(out[2].Value, 0x41);
  EXPECT_EQ(out[2].Errors, LsrFramingError);
  EXPECT_EQ(out[3].Errors, LsrBreak | LsrFramingError);
  EXPECT_EQ(out[4].Value, 0x0D);
}

TEST(SerialTermios, APtyCarriesEveryByteValueUnchanged) {
  TPtyMaster master;
  ASSERT_EQ(master.Open(), "");
  std::string error;
  auto device = OpenSerialDevice(master.SlavePath(), error);
  ASSERT_NE(device, nullptr) << error;
  ASSERT_TRUE(device->SetFormat({19200, 8, 1, 'N'}));
  EXPECT_EQ(master.SlaveBaud(), 19200u);
  EXPECT_TRUE(master.SlaveOpen());
  std::vector<uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  // The driver doubles the 0xFF on its way in and the decoder makes it one again, so 256 bytes
  // must come out as 256.
  master.Write(all.data(), all.size());
  std::vector<TReceivedByte> got;
  // Read does not wait and adds to got, so the bytes may arrive over several rounds; the limit
  // turns a lost byte into a failure instead of a hang.
  for (int tries = 0; tries < 100 && got.size() < all.size(); ++tries) {
    usleep(2000);
    device->Read(got);
  }
  ASSERT_EQ(got.size(), all.size());
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(got[static_cast<size_t>(i)].Value, i);
    EXPECT_EQ(got[static_cast<size_t>(i)].Errors, 0);
  }
  device->Write(0x0A);
  uint8_t back[4];
  ASSERT_TRUE(master.WaitReadable(1000));
  ASSERT_EQ(master.Read(back, sizeof back), 1u);
  EXPECT_EQ(back[0], 0x0A);  // no newline translation on output either
}

TEST(SerialTermios, NotASerialDeviceAndBusy) {
  std::string error;
  // This path opens without trouble and is refused only because it is no terminal.
  EXPECT_EQ(OpenSerialDevice("/dev/null", error), nullptr);
  EXPECT_EQ(error, "/dev/null: not a serial device");
  TPtyMaster master;
  ASSERT_EQ(master.Open(), "");
  auto first = OpenSerialDevice(master.SlavePath(), error);
  ASSERT_NE(first, nullptr);
  // The lock belongs to the opened file and not to the process, so even a second open from this
  // same process is refused while first lives.
  EXPECT_EQ(OpenSerialDevice(master.SlavePath(), error), nullptr);
  EXPECT_NE(error.find("busy"), std::string::npos) << error;
}

}  // namespace

#include "platform/pc/ports.h"
#include "platform/pc/uart.h"
#include "platform/pc/wait.h"

namespace {

TEST(SerialTermios, AHungUpLineLeavesTheWait) {
  auto master = std::make_unique<TPtyMaster>();
  ASSERT_EQ(master->Open(), "");
  // Set before Open so that the port finds the pseudo-terminal; ComPort counts from 0, so 2 is
  // COM3.
  setenv("NEREOLOG_COM3", master->SlavePath().c_str(), 1);
  TUart* uart = ComPort(2);
  ASSERT_EQ(uart->Open(), "");
  // The destructor closes the master, which hangs up the slave that the UART holds.
  master.reset();  // the far end goes away
  // The hang-up may take more than one wait to be noticed; five at most keep a failure from
  // looping for ever.
  for (int i = 0; i < 5 && uart->DeviceError().empty(); ++i) WaitForSources(100);
  EXPECT_NE(uart->DeviceError().find("hung up"), std::string::npos) << uart->DeviceError();
  // The wait sleeps again instead of returning at once for ever.
  EXPECT_FALSE(WaitForSources(50));
  EXPECT_EQ(In(0x3ED), 0x60);
  uart->Close();
  unsetenv("NEREOLOG_COM3");
}

}  // namespace
