// qdlog ports: the serial devices of the host and the device table that maps the PC's ports.
#include <iomanip>
#include <iostream>

#include "platform/pc/devicetable.h"
#include "platform/pc/lpt.h"
#include "platform/pc/serialports.h"
#include "tools/qdlog/command.h"

namespace {

// Prints two lists: the serial devices found under a root directory, and the device each mapped
// port stands for. The command's entry point checks its arguments, scans for the devices and
// passes them to the first printing function. The second one takes no input from that scan and
// asks the device table directly, so another root changes only the first list.
void PrintDevices(const std::vector<TSerialPortInfo>& ports) {
  std::cout << "Serial devices:\n";
  if (ports.empty())
    std::cout << "  none found (a USB serial adapter shows up as /dev/ttyUSB0 or /dev/ttyACM0 when plugged in)\n";
  for (const TSerialPortInfo& port : ports) {
    std::cout << "  " << port.Device << "  driver " << (port.Driver.empty() ? "unknown" : port.Driver) << "\n";
    if (!port.StableName.empty()) std::cout << "      stable name " << port.StableName << "\n";
    if (port.MayOpen) {
      std::cout << "      may be opened\n";
    } else {
      std::cout << "      may not be opened: join the group " << port.Group
                << " (sudo usermod -aG " << port.Group << " $USER, then log in again)\n";
    }
  }
}

void PrintTable() {
  const TDeviceTable& table = DeviceTable();
  std::cout << "\nDevice table (" << (table.File.empty() ? "no nereolog.conf" : table.File)
            << "; NEREOLOG_COM1.. and NEREOLOG_LPT1.. override it):\n";
  for (int port = 0; port < DevicePortCount; ++port) {
    TPortSetting setting = PortSetting(port);
    // Ports 0 to 3 are the COM ports and have a path function of their own; later ones start from
    // their setting.
    std::string device = port < 4 ? ComDevicePath(port) : setting.Value;
    // An empty setting falls back to the path for the LPT number: port 4 gives 4 - 3 = 1, so LPT1.
    if (device.empty()) device = ParseLptTarget("", port - 3).Path;
    std::cout << "  " << DevicePortName(port) << "  " << std::left << std::setw(40) << device << " "
              << (setting.Source.empty() ? "default" : setting.Source) << "\n";
  }
}

int RunPorts(const std::vector<std::string>& args) {
  std::string root = "/";
  // Either no argument or exactly this pair is accepted.
  if (args.size() == 2 && args[0] == "--root") {
    root = args[1];
  } else if (!args.empty()) {
    return UsageError("ports");
  }
  PrintDevices(ListSerialPorts(root));
  PrintTable();
  return 0;
}

const TCommandRegistrar Registrar({"ports", "[--root DIR]",
                                   "the serial devices present (stable name, driver, whether you may open them) "
                                   "and which device COM1..COM4, LPT1, LPT2 stand for",
                                   RunPorts});

}  // namespace
