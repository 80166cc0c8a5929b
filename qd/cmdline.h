// The command line of the logbook program: "?" for help, /A /D /E /Q:n in any order.
#pragma once

#include <string>
#include <vector>

struct TCommandLine {
  bool ShowHelp = false;     // the first argument was "?" or --help
  bool ShowUsage = false;    // it was --help: the usage line too
  bool AltTransfer = false;  // /A: polled transfer
  bool DumpMode = false;     // /D: the download also writes a dump file
  bool EgaMode = false;      // /E: no splash, EGA graphics
  bool IrqOverride = false;  // /Q gave a valid number
  unsigned IrqNumber = 0;    // 0..15
};

TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The four lines that "?" prints.
std::string CommandLineHelp();
// What --help prints: the usage line, then the four lines of "?". The manual page qd.1.md has
// the same synopsis and options (packaging/options_test.py compares them).
std::string CommandLineUsage();
