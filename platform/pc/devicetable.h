// The device table: which host device each of the PC's ports stands for.
//
// The file nereolog.conf (in the working directory, else in $XDG_CONFIG_HOME/nereolog, which is
// ~/.config/nereolog unless set) holds lines "COM2 = /dev/serial/by-id/..." for COM1..COM4,
// LPT1 and LPT2; "#" starts a comment line. The environment variables NEREOLOG_COM1 ..
// NEREOLOG_LPT2 override single entries. A port that neither names keeps its default
// (/dev/ttyS0../dev/ttyS3 for the COM ports; the LPT ports' defaults are in lpt.h). A line that
// cannot be understood is left out and told, with file and line. The only file the programs
// write is the user's own, when the user maps a port (qd's Options / Serial port): that line
// changes, the others stay as they are.
//
// What a file may map depends on whose it is. A print command ("LPT1 = |lp") runs a program and a
// file receives the printouts, so they are taken only from the environment or from the user's
// own file in the configuration folder (owned by the user, neither it nor its folder writable by
// others). The working directory's file may have come with the folder (an archive, a shared
// disk, someone else's checkout): like a configuration file that others may write, it maps ports
// to devices (paths under /dev) only, and a line that names anything else is refused and told.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/rtl/result.h"

// Ports of the table: 0..3 COM1..COM4, 4 LPT1, 5 LPT2.
constexpr int DevicePortCount = 6;
std::string DevicePortName(int port);  // "COM1" .. "LPT2"

struct TPortSetting {
  std::string Value;   // "" when nothing names the port
  std::string Source;  // "NEREOLOG_COM2", "nereolog.conf:3", or "" for the default
};

struct TDeviceTable {
  std::string File;  // the file read, "" when there is none
  std::array<TPortSetting, DevicePortCount> Entries;
  std::vector<std::string> Problems;  // "FILE:LINE: what is wrong", one per bad line
};

// What the lines of a file may map.
struct TTableRule {
  bool DevicesOnly = false;
  std::string Why;  // why the file may map devices only, for its problems
};

// The entries of a file's text; `file` names it in sources and problems.
TDeviceTable ParseDeviceTable(const std::string& text, const std::string& file, const TTableRule& rule);
// The file the programs read: the working directory's, else the configuration folder's; "" when
// neither exists.
std::string DeviceTableFile();
// The configuration folder's file, $XDG_CONFIG_HOME/nereolog/nereolog.conf (~/.config/...), whether
// it exists or not; "" when neither variable names a folder.
std::string ConfigTableFile();
// The rule of a file: devices only but for the user's own configuration file.
TTableRule TableRuleOf(const std::string& file);
// Reads and parses a file under its rule; one that cannot be read gives a problem and no entries.
TDeviceTable ReadDeviceTable(const std::string& file);

// This program's table, read at the first call, which writes its problems on standard error
// (the programs call it before they take the screen).
const TDeviceTable& DeviceTable();
// Reads the table again at the next call (tests).
void ForgetDeviceTable();
// Reads the table again now, keeping its problems to itself (the screen is the program's).
void ReloadDeviceTable();

// The text of a table file with the port mapped to the value: the first line that maps the port
// becomes "PORT = VALUE", or the line is added at the end; every other line stays as it was.
std::string WithPortLine(const std::string& text, int port, const std::string& value);
// Maps the port in the user's own file (ConfigTableFile), made with its folder where they are
// missing (the folder private, the file written by the user alone), written safely; a file that
// cannot be read is left as it is. The result is the file written; the table is read again.
TResult<std::string> MapPortInOwnTable(int port, const std::string& value);

// A port's setting: its environment variable, else the table's entry, else empty.
TPortSetting PortSetting(int port);
// The host device of COM1..COM4 (index 0..3): the setting, else /dev/ttyS0../dev/ttyS3.
std::string ComDevicePath(int index);
