/*
 * Compares PortOpenMessage's whole text, line breaks and indents included, with no device found
 * and with four.
 */
#include "link/ui/porterror.h"

#include <gtest/gtest.h>

namespace {

const TPortErrorTexts Texts{"Map it with a line such as:", "Found:", "None found."};

TEST(PortOpenMessage, NamesTheDeviceTriedShowsHowToMapItAndListsTheDevicesFound) {
  const std::string error = "COM2: /dev/ttyS1: no such device";
  // Ports count from 0, so port 1 is shown as COM2 and port 3 below as COM4.
  EXPECT_EQ(PortOpenMessage(error, 1, {}, Texts),
            "COM2: /dev/ttyS1: no such device\r\rMap it with a line such as:\r  COM2 = /dev/ttyUSB0\r\rNone found.");

  // One device more than the list shows, so the fourth turns into "...". /dev/ttyS0 has no stable
  // name and may not be opened, so it appears by device name with its group.
  std::vector<TSerialPortInfo> found = {
      {"/dev/ttyACM0", "/dev/serial/by-id/usb-Nereo_Interface_42-if00", "cdc_acm", true, "dialout"},
      {"/dev/ttyS0", "", "serial", false, "dialout"},
      {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_X-if00-port0", "ftdi_sio", true, "dialout"},
      {"/dev/ttyUSB1", "", "pl2303", true, "dialout"}};
  EXPECT_EQ(PortOpenMessage(error, 3, found, Texts),
            "COM2: /dev/ttyS1: no such device\r\rMap it with a line such as:\r"
            "  COM4 = /dev/serial/by-id/usb-Nereo_Interface_42-if00\r\rFound:"
            "\r  /dev/serial/by-id/usb-Nereo_Interface_42-if00\r  /dev/ttyS0 (dialout)"
            "\r  /dev/serial/by-id/usb-FTDI_X-if00-port0\r  ...");
}

}  // namespace
