// The command line of the settings program: "?" or --help for the usage, /A /E /Q:n in any order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TQcCommandLine {
  bool ShowHelp = false;     // the first argument was "?" or --help: print the usage and end
  bool AltTransfer = false;  // /A
  bool EgaMode = false;      // /E
  bool IrqOverride = false;  // /Q:n with a number
  uint8_t IrqNumber = 0;     // n modulo 16
};
TQcCommandLine ParseQcCommandLine(const std::vector<std::string>& args);

// The usage line and the options, as qd prints its own. The manual page qc.1.md has the same
// synopsis and options (packaging/options_test.py compares them).
std::string QcCommandLineUsage();
