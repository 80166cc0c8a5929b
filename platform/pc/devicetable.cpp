#include "platform/pc/devicetable.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "platform/rtl/readfile.h"

namespace {

std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

int PortOfName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int port = 0; port < DevicePortCount; ++port)
    if (name == DevicePortName(port)) return port;
  return -1;
}

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// A few port lines and comments; anything larger is not a settings file of ours.
constexpr size_t DeviceTableMaxBytes = 64 * 1024;

std::optional<TDeviceTable>& Loaded() {
  static std::optional<TDeviceTable> table;
  return table;
}

}  // namespace

std::string DevicePortName(int port) {
  return port < 4 ? "COM" + std::to_string(port + 1) : "LPT" + std::to_string(port - 3);
}

TDeviceTable ParseDeviceTable(const std::string& text, const std::string& file) {
  TDeviceTable table;
  table.File = file;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string content = Trim(line);
    if (content.empty() || content[0] == '#') continue;
    std::string where = file + ":" + std::to_string(number);
    auto problem = [&](const std::string& what) {
      table.Problems.push_back(where + ": " + what + "; the line is left out");
    };
    size_t equals = content.find('=');
    if (equals == std::string::npos) {
      problem("a line is PORT = DEVICE (COM1..COM4, LPT1, LPT2), not \"" + content + "\"");
      continue;
    }
    std::string name = Trim(content.substr(0, equals));
    std::string value = Trim(content.substr(equals + 1));
    int port = PortOfName(name);
    if (port < 0) {
      problem("\"" + name + "\" is not a port (COM1..COM4, LPT1, LPT2)");
    } else if (value.empty()) {
      problem(DevicePortName(port) + " names no device");
    } else if (!table.Entries[static_cast<size_t>(port)].Source.empty()) {
      problem(DevicePortName(port) + " is given already on " + table.Entries[static_cast<size_t>(port)].Source);
    } else {
      table.Entries[static_cast<size_t>(port)] = {value, where};
    }
  }
  return table;
}

std::string DeviceTableFile() {
  if (Exists("nereolog.conf")) return "nereolog.conf";
  std::string folder;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    folder = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = std::string(home) + "/.config";
  } else {
    return "";
  }
  std::string path = folder + "/nereolog/nereolog.conf";
  return Exists(path) ? path : "";
}

TDeviceTable ReadDeviceTable(const std::string& file) {
  TResult<std::string> contents = ReadSmallFile(file, DeviceTableMaxBytes);
  if (!contents) {
    TDeviceTable table;
    table.File = file;
    table.Problems.push_back(file + ": cannot be read (" + contents.Error() + "); the ports keep their default devices");
    return table;
  }
  return ParseDeviceTable(contents.Value(), file);
}

const TDeviceTable& DeviceTable() {
  std::optional<TDeviceTable>& table = Loaded();
  if (!table) {
    std::string file = DeviceTableFile();
    table = file.empty() ? TDeviceTable{} : ReadDeviceTable(file);
    for (const std::string& problem : table->Problems) std::cerr << problem << "\n";
  }
  return *table;
}

void ForgetDeviceTable() { Loaded().reset(); }

TPortSetting PortSetting(int port) {
  std::string variable = "NEREOLOG_" + DevicePortName(port);
  if (const char* value = std::getenv(variable.c_str()); value && *value) return {value, variable};
  if (port < 0 || port >= DevicePortCount) return {};
  return DeviceTable().Entries[static_cast<size_t>(port)];
}

std::string ComDevicePath(int index) {
  TPortSetting setting = PortSetting(index);
  return setting.Value.empty() ? "/dev/ttyS" + std::to_string(index) : setting.Value;
}
