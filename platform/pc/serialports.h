// The serial devices of the host that a dive computer's interface can hang on: built-in ports
// and USB serial adapters (/dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*), found through the kernel's
// list of ttys with a device behind them. The host backend implements it.
#pragma once

#include <string>
#include <vector>

struct TSerialPortInfo {
  std::string Device;      // the device file, e.g. /dev/ttyUSB0
  std::string StableName;  // its name under /dev/serial/by-id, "" when it has none
  std::string Driver;      // e.g. ftdi_sio, cp210x, cdc_acm, serial8250
  bool MayOpen = false;    // the user may read and write it
  std::string Group;       // the device file's group (the one to join when !MayOpen)
};

// Whether a device (a path, through links) is there, and whether the user may open it.
struct TDevicePresence {
  bool Present = false;
  bool MayOpen = false;
  std::string Group;  // the device file's group (the one to join when !MayOpen)
};
TDevicePresence DevicePresence(const std::string& path);

// The devices below `root` ("/" on a real host; a test's folder with sys/class/tty and dev),
// sorted by device name. Built-in ports that the kernel lists without a UART are left out.
std::vector<TSerialPortInfo> ListSerialPorts(const std::string& root = "/");
