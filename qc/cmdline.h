// The command line of the settings program: /A /E /Q:n in any order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TQcCommandLine {
  bool AltTransfer = false;  // /A
  bool EgaMode = false;      // /E
  bool IrqOverride = false;  // /Q:n with a number
  uint8_t IrqNumber = 0;     // n modulo 16
};
TQcCommandLine ParseQcCommandLine(const std::vector<std::string>& args);
