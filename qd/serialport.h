// Options / Serial port: the COM port of the dive computer's interface, what device each port
// stands for and whether it is there, the serial devices found (as qdlog ports lists them), and
// Map, which writes "PORT = DEVICE" for the chosen port and device into the user's own
// nereolog.conf; and "Download new dives only". The dialog's record stays ComPort, NewDivesOnly.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desk/qd_dsk.h"
#include "platform/pc/serialports.h"

// Where the program writes into the "Com" dialog: each port's device and state right of its
// radio button (rows 3..6), and the list of the devices found with its scroll bar (rows 9..12).
constexpr int ComDeviceColumn = 15, ComFirstPortRow = 3, ComListTop = 9, ComListBottom = 13;

// A port's line: the device it stands for (the end of a long name) and whether it is there, may
// not be opened (with the group to join) or is missing.
std::string PortDeviceLine(int port, int width);
// A device found: its name, driver and stable name, and the group to join when it may not be opened.
std::string AdapterLine(const TSerialPortInfo& device, int width);
// What Map writes for a device: its stable name (/dev/serial/by-id/...), which stays the same from
// one plugging to the next, else the device.
std::string MappedName(const TSerialPortInfo& device);
// The box after Map: the line and the file it went into, and what stands in its way here (the
// port's environment variable, a nereolog.conf in the working directory).
std::string MappedMessage(int port, const std::string& value, const std::string& file);

// Runs the dialog on the settings until OK (taken) or Cancel; Map writes the file, tells what it
// did and shows the dialog again. `scan` lists the serial devices of the host.
void RunSerialPortDialog(TDeskSettings& settings, const std::function<std::vector<TSerialPortInfo>()>& scan);
