/*
 * Finds out which host device a port stands for. A lookup asks the environment first and then the
 * table, which is found, read and parsed at the first need and kept until it is forgotten. Parsing
 * does not stop at a bad line: it records a problem and goes on, and loading the shared table
 * prints those problems on standard error.
 */
#include "platform/pc/devicetable.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <optional>
#include <sstream>

namespace {

// Removing "\r" as well lets files with CR LF line ends parse; text of blanks alone gives "".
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

// The error_code form does not throw; a path that cannot be examined counts as absent.
bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::optional<TDeviceTable>& Loaded() {
  static std::optional<TDeviceTable> table;
  return table;
}

}  // namespace

std::string DevicePortName(int port) {
  // Ports count from 0 while names count from 1: port 1 is COM2, and port 4 is LPT1 (4 - 3).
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
    // Only the first "=" divides the line, so a device value may contain others.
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
      // The first line for a port wins. Source marks an entry as taken, as it is filled with file
      // and line whenever an entry is stored.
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
  // A variable set to the empty string counts as unset, so the search goes on to HOME.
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
  std::error_code error;
  std::ifstream in;
  // Asked beforehand because opening a directory as a stream can succeed on Linux and fail only at
  // the read, which would look like an empty file.
  if (std::filesystem::is_directory(file, error)) {
    error = std::make_error_code(std::errc::is_a_directory);
  } else {
    in.open(file, std::ios::binary);
    if (!in) error = std::error_code(errno, std::generic_category());
  }
  std::string text;
  if (!error) {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) error = std::make_error_code(std::errc::io_error);
  }
  if (error) {
    TDeviceTable table;
    table.File = file;
    table.Problems.push_back(file + ": cannot be read (" + error.message() + "); the ports keep their default devices");
    return table;
  }
  return ParseDeviceTable(text, file);
}

const TDeviceTable& DeviceTable() {
  std::optional<TDeviceTable>& table = Loaded();
  if (!table) {
    std::string file = DeviceTableFile();
    // Without a file the table is empty but still stored, so the search is not repeated at each
    // lookup.
    table = file.empty() ? TDeviceTable{} : ReadDeviceTable(file);
    for (const std::string& problem : table->Problems) std::cerr << problem << "\n";
  }
  return *table;
}

void ForgetDeviceTable() { Loaded().reset(); }

TPortSetting PortSetting(int port) {
  std::string variable = "NEREOLOG_" + DevicePortName(port);
  // A variable that is set answers here, without the table being loaded.
  if (const char* value = std::getenv(variable.c_str()); value && *value) return {value, variable};
  if (port < 0 || port >= DevicePortCount) return {};
  return DeviceTable().Entries[static_cast<size_t>(port)];
}

std::string ComDevicePath(int index) {
  TPortSetting setting = PortSetting(index);
  return setting.Value.empty() ? "/dev/ttyS" + std::to_string(index) : setting.Value;
}
