#include "platform/pc/devicetable.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/pc/lpt.h"
#include "platform/rtl/testing.h"

namespace {

TEST(DeviceTableFile, LinesMapPortsAndBadLinesAreToldAndLeftOut) {
  TDeviceTable t = ParseDeviceTable(
      "# the interface on a USB adapter\n"
      "\n"
      "  com2 = /dev/serial/by-id/usb-FTDI_X-if00-port0  \r\n"
      "LPT1=|lp -o raw\n"
      "COM5 = /dev/ttyUSB1\n"
      "COM1 /dev/ttyUSB0\n"
      "COM3 =\n"
      "COM2 = /dev/ttyUSB0\n",
      "nereolog.conf");
  EXPECT_EQ(t.Entries[1].Value, "/dev/serial/by-id/usb-FTDI_X-if00-port0");
  EXPECT_EQ(t.Entries[1].Source, "nereolog.conf:3");
  EXPECT_EQ(t.Entries[4].Value, "|lp -o raw");
  for (size_t port : {0u, 2u, 3u, 5u}) EXPECT_EQ(t.Entries[port].Value, "") << port;
  ASSERT_EQ(t.Problems.size(), 4u);
  EXPECT_EQ(t.Problems[0], "nereolog.conf:5: \"COM5\" is not a port (COM1..COM4, LPT1, LPT2); the line is left out");
  EXPECT_NE(t.Problems[1].find("nereolog.conf:6: a line is PORT = DEVICE"), std::string::npos) << t.Problems[1];
  EXPECT_EQ(t.Problems[2], "nereolog.conf:7: COM3 names no device; the line is left out");
  EXPECT_EQ(t.Problems[3], "nereolog.conf:8: COM2 is given already on nereolog.conf:3; the line is left out");
}

class DeviceTableLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = TestDir() + "devicetable/";
    std::filesystem::create_directories(Dir + "work");
    std::filesystem::create_directories(Dir + "config/nereolog");
    Keep = std::filesystem::current_path();
    std::filesystem::current_path(Dir + "work");
    setenv("XDG_CONFIG_HOME", (Dir + "config").c_str(), 1);
    for (const char* v : {"NEREOLOG_COM1", "NEREOLOG_COM2", "NEREOLOG_LPT1"}) unsetenv(v);
    ForgetDeviceTable();
  }
  void TearDown() override {
    std::filesystem::current_path(Keep);
    std::filesystem::remove_all(Dir);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("NEREOLOG_COM2");
    ForgetDeviceTable();
  }
  std::string Dir;
  std::filesystem::path Keep;
};

TEST_F(DeviceTableLookup, WorkingDirectoryThenConfigFolderAndTheEnvironmentOverridesBoth) {
  EXPECT_EQ(DeviceTableFile(), "");
  EXPECT_EQ(ComDevicePath(1), "/dev/ttyS1");
  EXPECT_EQ(LptTarget(1).Path, "/dev/lp0");

  std::ofstream(Dir + "config/nereolog/nereolog.conf") << "COM2 = /dev/ttyACM0\nLPT1 = out.prn\n";
  ForgetDeviceTable();
  EXPECT_EQ(ComDevicePath(1), "/dev/ttyACM0");
  EXPECT_EQ(PortSetting(1).Source, Dir + "config/nereolog/nereolog.conf:1");
  EXPECT_EQ(LptTarget(1).Path, "out.prn");
  EXPECT_EQ(LptTarget(1).Kind, TLptKind::File);

  std::ofstream("nereolog.conf") << "COM2 = /dev/ttyUSB3\n";
  ForgetDeviceTable();
  EXPECT_EQ(ComDevicePath(1), "/dev/ttyUSB3");
  EXPECT_EQ(LptTarget(1).Path, "/dev/lp0");  // the working directory's file alone counts
  EXPECT_EQ(ComDevicePath(0), "/dev/ttyS0");

  setenv("NEREOLOG_COM2", "/dev/pts/9", 1);
  EXPECT_EQ(ComDevicePath(1), "/dev/pts/9");
  EXPECT_EQ(PortSetting(1).Source, "NEREOLOG_COM2");
}

TEST_F(DeviceTableLookup, AFileThatCannotBeReadIsToldAndTheDefaultsStay) {
  // What a folder may hold in place of the file: each is told at once, nothing waits on a FIFO
  // and nothing reads /dev/zero until memory runs out.
  struct TCase {
    std::function<void()> Make;
    std::string Reason;
  } cases[] = {
      {[] { std::filesystem::create_directory("nereolog.conf"); }, "Is a directory"},
      {[] { mkfifo("nereolog.conf", 0600); }, "a FIFO, not a regular file"},
      {[] { std::filesystem::create_symlink("/dev/zero", "nereolog.conf"); }, "a device, not a regular file"},
      {[] { std::ofstream("nereolog.conf") << std::string(100000, '#'); }, "larger than 65536 bytes"},
  };
  for (const TCase& c : cases) {
    c.Make();
    TDeviceTable t = ReadDeviceTable(DeviceTableFile());
    ASSERT_EQ(t.Problems.size(), 1u);
    EXPECT_EQ(t.Problems[0], "nereolog.conf: cannot be read (" + c.Reason + "); the ports keep their default devices");
    EXPECT_EQ(t.Entries[1].Value, "");
    std::filesystem::remove("nereolog.conf");
  }

  std::ofstream("nereolog.conf") << "COM2 = /dev/ttyUSB3\n";
  chmod("nereolog.conf", 0);
  if (access("nereolog.conf", R_OK) != 0) {  // root reads it all the same
    testing::internal::CaptureStderr();
    EXPECT_EQ(ComDevicePath(1), "/dev/ttyS1");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nereolog.conf: cannot be read"), std::string::npos);
  }
  EXPECT_EQ(std::filesystem::file_size("nereolog.conf"), 20u);  // never written
}

}  // namespace
