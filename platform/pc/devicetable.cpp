/*
 * Decides which host device, file or print command stands behind each COM and LPT port.
 * PortSetting looks at the port's environment variable first and then at a table, which
 * DeviceTable reads on first use and keeps in Loaded. A table file is found, given a rule by its
 * location and owner, and parsed line by line; a bad line becomes a problem text and does not stop
 * the rest. MapPortInOwnTable rewrites the user's own file and then reloads the shared table, so
 * later lookups see the change.
 */
#include "platform/pc/devicetable.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "platform/rtl/dosfiles.h"
#include "platform/rtl/readfile.h"
#include "platform/rtl/safefile.h"

namespace {

// Carriage returns count as blanks, so a file with CR LF line ends parses the same. The last
// search cannot fail, because a character to keep was found already.
std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Case does not matter: "com1" is raised to "COM1" and gives 0. The cast to unsigned char is
// needed because toupper is undefined for negative values.
int PortOfName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int port = 0; port < DevicePortCount; ++port)
    if (name == DevicePortName(port)) return port;
  return -1;
}

// A device: a path under /dev that does not climb out of it.
bool IsDevicePath(const std::string& value) {
  if (value.rfind("/dev/", 0) != 0) return false;
  std::istringstream parts(value);
  std::string part;
  // Compares whole parts, so "/dev/../etc/x" is refused while a name such as "/dev/a..b" passes.
  while (std::getline(parts, part, '/'))
    if (part == "..") return false;
  return true;
}

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// A few port lines and comments; anything larger is not a settings file of ours.
constexpr size_t DeviceTableMaxBytes = 64 * 1024;

// An empty optional means that nothing has been read yet; a table without entries means that it
// was read, or that there is no file.
std::optional<TDeviceTable>& Loaded() {
  static std::optional<TDeviceTable> table;
  return table;
}

}  // namespace

std::string DevicePortName(int port) {
  // Ports 0 to 3 are COM1 to COM4, and 4 and 5 are LPT1 and LPT2.
  return port < 4 ? "COM" + std::to_string(port + 1) : "LPT" + std::to_string(port - 3);
}

TDeviceTable ParseDeviceTable(const std::string& text, const std::string& file, const TTableRule& rule) {
  TDeviceTable table;
  table.File = file;
  std::istringstream lines(text);
  std::string line;
  // Blank lines and comments are counted too, so the number in a problem text is the line's place
  // in the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string content = Trim(line);
    if (content.empty() || content[0] == '#') continue;
    std::string where = file + ":" + std::to_string(number);
    auto problem = [&](const std::string& what) {
      table.Problems.push_back(where + ": " + what + "; the line is left out");
    };
    // The line is split at its first equals sign only, so a print command may contain more of
    // them: "LPT1 = |lpr -o a=b" keeps "|lpr -o a=b".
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
    } else if (rule.DevicesOnly && !IsDevicePath(value)) {
      // The value is not empty here, as the branch above took that case, so its first character
      // can be read.
      std::string what = value[0] == '|' ? "a print command" : port >= 4 ? "a file (a path outside /dev)" : "a path outside /dev";
      std::string own = ConfigTableFile().empty() ? "~/.config/nereolog/nereolog.conf" : ConfigTableFile();
      problem(DevicePortName(port) + " = " + value + ": " + what + " is taken only from NEREOLOG_" +
              DevicePortName(port) + " or from your own " + own + " (" + rule.Why + ")");
    } else if (!table.Entries[static_cast<size_t>(port)].Source.empty()) {
      problem(DevicePortName(port) + " is given already on " + table.Entries[static_cast<size_t>(port)].Source);
    } else {
      // The filled Source also marks the port as taken: the first valid line for a port wins and a
      // later one is reported.
      table.Entries[static_cast<size_t>(port)] = {value, where};
    }
  }
  return table;
}

std::string ConfigTableFile() {
  std::string folder;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    folder = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = std::string(home) + "/.config";
  } else {
    return "";
  }
  return folder + "/nereolog/nereolog.conf";
}

// The two files are not merged: one in the working directory hides the user's own completely.
std::string DeviceTableFile() {
  if (Exists("nereolog.conf")) return "nereolog.conf";
  std::string path = ConfigTableFile();
  return !path.empty() && Exists(path) ? path : "";
}

TTableRule TableRuleOf(const std::string& file) {
  std::string own = ConfigTableFile();
  if (!own.empty() && (file == own || SameFile(file, own))) {
    // The working directory may be the configuration folder itself.
    std::string notOwn = NotOwnFileReason(own);
    if (notOwn.empty()) return {};
    return {true, notOwn + ", so it may map devices only"};
  }
  return {true, "a nereolog.conf in the working directory may map devices only"};
}

TDeviceTable ReadDeviceTable(const std::string& file) {
  TResult<std::string> contents = ReadSmallFile(file, DeviceTableMaxBytes);
  if (!contents) {
    TDeviceTable table;
    table.File = file;
    table.Problems.push_back(file + ": cannot be read (" + contents.Error() + "); the ports keep their default devices");
    return table;
  }
  return ParseDeviceTable(contents.Value(), file, TableRuleOf(file));
}

// Prints the problems only on the read that fills the table, so each is told once. The reference
// stays valid until ForgetDeviceTable, but a reload changes what it shows.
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

// Replaces the table without printing; its problems stay in Problems. The next DeviceTable call
// finds it filled and prints nothing either.
void ReloadDeviceTable() {
  std::string file = DeviceTableFile();
  Loaded() = file.empty() ? TDeviceTable{} : ReadDeviceTable(file);
}

// Replaces the first line that maps the port and keeps the others, comments included; without such
// a line the new one goes at the end. For port 1 and "/dev/b", the text "# x" and "com2=/dev/a"
// becomes "# x" and "COM2 = /dev/b".
std::string WithPortLine(const std::string& text, int port, const std::string& value) {
  const std::string line = DevicePortName(port) + " = " + value;
  std::istringstream lines(text);
  std::string out, each;
  bool done = false;
  while (std::getline(lines, each)) {
    std::string content = Trim(each);
    size_t equals = content.find('=');
    bool mapsPort = !done && !content.empty() && content[0] != '#' && equals != std::string::npos &&
                    PortOfName(Trim(content.substr(0, equals))) == port;
    out += (mapsPort ? line : each) + "\n";
    done = done || mapsPort;
  }
  return done ? out : out + line + "\n";
}

TResult<std::string> MapPortInOwnTable(int port, const std::string& value) {
  const std::string file = ConfigTableFile();
  if (file.empty()) return Failure("no configuration folder: neither XDG_CONFIG_HOME nor HOME is set");
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  bool newFolder = !std::filesystem::exists(folder, error);
  if (newFolder && !std::filesystem::create_directories(folder, error))
    return Failure(folder.string() + ": " + error.message());
  // The folder and the file are the user's alone, as a file that may map print commands must be.
  if (newFolder) std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  std::string text;
  // exists follows links and is false for one that leads nowhere; the second test makes such a
  // link count as a file to be read first.
  const bool exists = std::filesystem::exists(file, error) || std::filesystem::is_symlink(file, error);
  if (exists) {
    TResult<std::string> read = ReadSmallFile(file, DeviceTableMaxBytes);
    // Stopping here keeps a file that cannot be read from being replaced by one holding only the
    // new line.
    if (!read) return Failure(file + ": " + read.Error());
    text = std::move(read).Value();
  }
  TSafeFile out;
  if (TResult<> created = out.Create(file, 4096, TNamedBy::User); !created) return Failure(created.Error());
  if (!exists) out.SetMode(0600);
  const std::string mapped = WithPortLine(text, port, value);
  out.Stream().Write(mapped.data(), mapped.size());
  if (TResult<> committed = out.Commit(); !committed) return Failure(committed.Error());
  // Only after the commit does the file hold the new line. A nereolog.conf in the working
  // directory still comes first in this reload.
  ReloadDeviceTable();
  return file;
}

TPortSetting PortSetting(int port) {
  std::string variable = "NEREOLOG_" + DevicePortName(port);
  if (const char* value = std::getenv(variable.c_str()); value && *value) return {value, variable};
  // Guards the index into Entries; a port outside the range gets an empty setting.
  if (port < 0 || port >= DevicePortCount) return {};
  return DeviceTable().Entries[static_cast<size_t>(port)];
}

std::string ComDevicePath(int index) {
  TPortSetting setting = PortSetting(index);
  // Without a setting the host port of the same index is used: index 0, COM1, gives /dev/ttyS0.
  return setting.Value.empty() ? "/dev/ttyS" + std::to_string(index) : setting.Value;
}
