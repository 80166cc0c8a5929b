/*
 * Reads the arguments from left to right into a TCommandLine, skipping unknown ones without an
 * error, and builds the help texts.
 */
#include "qd/cmdline.h"

#include <cctype>
#include <cstdlib>

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  // Help counts only as the first argument; the early return leaves the other options at their
  // defaults.
  if (!args.empty() && (args[0] == "?" || args[0] == "--help")) {
    line.ShowHelp = true;
    line.ShowUsage = args[0] == "--help";
    return line;
  }
  for (const std::string& full : args) {
    std::string arg = full.substr(0, 80);
    // "-" works as "/" too, as terminal users expect.
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) continue;
    // Only the letter after the sign decides, so "/dump" acts as "/D".
    switch (std::toupper(static_cast<unsigned char>(arg[1]))) {
      case 'A': line.AltTransfer = true; break;
      case 'D': line.DumpMode = true; break;
      case 'E': line.EgaMode = true; break;
      case 'Q': {
        if (arg.size() < 3 || arg[2] != ':') break;
        std::string number = arg.substr(3);
        char* end = nullptr;
        long value = std::strtol(number.c_str(), &end, 10);
        // strtol skips leading blanks and stops at the first non-digit, so "/Q: 5" and "/Q:5x"
        // need these checks to be refused.
        bool valid = !number.empty() && *end == '\0' && !std::isspace(static_cast<unsigned char>(number[0]));
        // The low byte of the number, masked to an IRQ line, is kept even when the text was not valid.
        line.IrqNumber = static_cast<unsigned>(valid ? value : 0) & 0xFF & 15;
        // The last /Q with a colon wins: "/Q:5 /Q:x" ends with number 0 and no override.
        line.IrqOverride = valid;
        break;
      }
      default: break;
    }
  }
  return line;
}

std::string CommandLineHelp() {
  return "/D           Dump (Copy memory to file)\n"
         "/E           EGA mode\n"
         "/A           Alternative transfer mode\n"
         "/Q:IRQ#      IRQ number for data transfer\n";
}

// A new option's letter must be added to this synopsis by hand; its description comes from
// CommandLineHelp.
std::string CommandLineUsage() { return "usage: qd [? | --help] [/A] [/D] [/E] [/Q:IRQ#]\n" + CommandLineHelp(); }
