// The message of a COM port that cannot be opened: the reason, which names the device tried;
// how to map the port to another device in nereolog.conf; and the serial devices present, so
// that the user sees the adapter's name to put there. The programs give the texts in their
// language.
#pragma once

#include <string>
#include <vector>

#include "platform/pc/serialports.h"

struct TPortErrorTexts {
  std::string HowToMap;   // "Map the port ... with a line such as:"
  std::string Found;      // "Serial devices found:"
  std::string NoneFound;  // "No serial device was found..."
};

// The error box; its text area is 5 columns and 5 rows smaller.
constexpr int PortErrorBoxWidth = 80, PortErrorBoxHeight = 19;

std::string PortOpenMessage(const std::string& openError, int port, const std::vector<TSerialPortInfo>& found,
                            const TPortErrorTexts& texts);
// Shows it in an error box wide enough for the devices' stable names.
void ShowPortOpenError(const std::string& openError, int port, const TPortErrorTexts& texts);
