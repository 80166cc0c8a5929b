// Options / Serial port as a user drives it: each port's device and whether it is there, the
// devices found, and Map writing the user's own nereolog.conf, which the dialog then shows.
#include "qd/serialport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/pc/devicetable.h"
#include "qd/testing.h"

namespace {

namespace fs = std::filesystem;

class QdSerialPort : public TQdProgramTest {
 protected:
  void SetUp() override {
    TQdProgramTest::SetUp();
    setenv("XDG_CONFIG_HOME", (Dir / "config").c_str(), 1);
    unsetenv("NEREOLOG_COM2");
    ForgetDeviceTable();
    // A USB adapter's stand-in: a device file and its stable name, a link to it.
    fs::create_directories("dev/serial/by-id");
    std::ofstream("dev/ttyUSB0") << "";
    Stable = (Dir / "dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0").string();
    fs::create_symlink("../../ttyUSB0", Stable);
    App = std::make_unique<TLogbookApp>(Settings, TCommandLine{}, Printer, Link, Graphics);
    App->SerialScan = [this] {
      return std::vector<TSerialPortInfo>{{(Dir / "dev/ttyUSB0").string(), Stable, "ftdi_sio", true, "dialout"}};
    };
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("NEREOLOG_COM2");
    ForgetDeviceTable();
    TQdProgramTest::TearDown();
  }
  std::function<bool()> Shows(std::string text) {
    return [this, text] { return Display->Shows(text); };
  }
  static std::function<void(THeadlessDisplay&)> Press(std::vector<uint16_t> keys) {
    return [keys](THeadlessDisplay& d) {
      for (uint16_t key : keys) d.PushKey(key);
    };
  }
  std::string Stable;
};

TEST_F(QdSerialPort, MapWritesTheChosenPortForTheChosenAdapterIntoTheUsersOwnFile) {
  RunSteps({
      {Shows("F9 Download"), Press({kbAltO, 's'})},
      // COM2, the default port, stands for /dev/ttyS1, which is not there; the adapter is listed.
      {Shows("not present"),
       [](THeadlessDisplay& d) {
         EXPECT_TRUE(d.Shows("COM2   /dev/ttyS1"));
         EXPECT_TRUE(d.Shows("ttyUSB0   ftdi_sio   usb-FTDI_FT232R_USB_UART_A12345-if00-port0"));
         d.PushKey(AltKeyOf('M'));
       }},
      // The box names the line and the file (this test's long folder wraps the line).
      {[this] { return Display->Shows("COM2 = ") && Display->Shows("Written into") && Display->Shows("port0"); },
       Press({kbEnter})},
      {Shows("A12345-if00-port0 present"), Press({kbEnter})},  // the dialog again, COM2 mapped
      {[this] { return !Display->Shows("Serial port"); }, Press({kbAltX})},
  });
  std::ifstream in(Dir / "config/nereolog/nereolog.conf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "COM2 = " + Stable + "\n");
  EXPECT_EQ(ComDevicePath(1), Stable);  // the next download opens it
  EXPECT_EQ(Settings.ComPort, 1);
}

TEST_F(QdSerialPort, TheBoxSaysWhatReadsInsteadOfTheLineHere) {
  setenv("NEREOLOG_COM2", "/dev/pts/9", 1);
  std::ofstream("nereolog.conf") << "COM1 = /dev/ttyS0\n";
  ForgetDeviceTable();
  const std::string text = MappedMessage(1, Stable, "CONF");
  EXPECT_NE(text.find("NEREOLOG_COM2 is set"), std::string::npos) << text;
  EXPECT_NE(text.find("working folder"), std::string::npos) << text;
  unsetenv("NEREOLOG_COM2");
  // In the configuration folder itself the file read is the one written.
  EXPECT_EQ(MappedMessage(1, Stable, (Dir / "nereolog.conf").string()).find("working folder"), std::string::npos);
  fs::remove("nereolog.conf");
  ForgetDeviceTable();
  EXPECT_EQ(MappedMessage(1, Stable, "CONF"), "\x03" "COM2 = " + Stable + "\r\rWritten into CONF");
}

}  // namespace
