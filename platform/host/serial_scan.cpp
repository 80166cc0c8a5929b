// The serial devices of a Linux host, from sysfs and udev's links.
//   <root>/sys/class/tty/NAME/device         present for ttys with hardware behind them
//   <root>/sys/class/tty/NAME/device/driver  a link whose last part names the driver (on newer
//                                            kernels the serial core's "port" or "ctrl": then
//                                            the driver of a device above it)
//   <root>/sys/class/tty/NAME/type           0 for a built-in port without a UART
//   <root>/dev/NAME                          the device file
//   <root>/dev/serial/by-id/LINK             udev's stable names, links to ../../NAME
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/pc/serialports.h"

namespace fs = std::filesystem;

namespace {

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string DriverOf(const fs::path& device) {
  std::error_code e;
  fs::path place = fs::canonical(device, e);
  if (e) return "";
  // The serial core's own devices ("port", "ctrl") sit between a tty and its hardware.
  for (int level = 0; level < 4 && place.has_relative_path(); ++level, place = place.parent_path()) {
    std::string driver = fs::read_symlink(place / "driver", e).filename().string();
    if (!driver.empty() && driver != "port" && driver != "ctrl") return driver;
  }
  return "";
}

std::string GroupName(const fs::path& device) {
  struct stat st;
  if (stat(device.c_str(), &st) != 0) return "";
  if (const group* g = getgrgid(st.st_gid)) return g->gr_name;
  return std::to_string(st.st_gid);
}

}  // namespace

TDevicePresence DevicePresence(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return {};
  return {true, access(path.c_str(), R_OK | W_OK) == 0, GroupName(path)};
}

std::vector<TSerialPortInfo> ListSerialPorts(const std::string& root) {
  const fs::path base(root);
  std::vector<TSerialPortInfo> ports;
  std::error_code error;
  for (fs::directory_iterator it(base / "sys/class/tty", error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const fs::path sys = it->path();
    std::error_code e;
    if (!fs::exists(sys / "device", e)) continue;  // virtual consoles, ptys
    TSerialPortInfo port;
    if (FirstLine(sys / "type") == "0") continue;
    port.Driver = DriverOf(sys / "device");
    const fs::path device = base / "dev" / name;
    if (!fs::exists(device, e)) continue;
    port.Device = device.string();
    port.MayOpen = access(device.c_str(), R_OK | W_OK) == 0;
    port.Group = GroupName(device);
    for (fs::directory_iterator link(base / "dev/serial/by-id", e), stop; !e && link != stop; link.increment(e)) {
      std::error_code le;
      if (fs::read_symlink(link->path(), le).filename() == name) port.StableName = link->path().string();
    }
    ports.push_back(port);
  }
  std::sort(ports.begin(), ports.end(),
            [](const TSerialPortInfo& a, const TSerialPortInfo& b) { return a.Device < b.Device; });
  return ports;
}
