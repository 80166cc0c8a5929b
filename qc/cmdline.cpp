/*
 * Reads the arguments left to right into a TQcCommandLine and supplies the usage text. Help counts
 * only as the first argument, and unrecognised arguments are skipped without an error.
 */
#include "qc/cmdline.h"

#include <cctype>

TQcCommandLine ParseQcCommandLine(const std::vector<std::string>& args) {
  TQcCommandLine c;
  if (!args.empty() && (args[0] == "?" || args[0] == "--help")) {
    c.ShowHelp = true;
    return c;
  }
  for (const std::string& a : args) {
    if (a.size() < 2 || a[0] != '/') continue;
    switch (std::toupper(static_cast<unsigned char>(a[1]))) {
      case 'A': c.AltTransfer = true; break;
      case 'E': c.EgaMode = true; break;
      case 'Q': {
        if (a.size() < 4 || a[2] != ':') break;
        std::string digits = a.substr(3);
        // At most nine digits keep std::stol in range even with a 32-bit long; "/Q:18" gives 18 %
        // 16 = 2.
        bool ok = digits.size() <= 9;
        for (char ch : digits) ok = ok && std::isdigit(static_cast<unsigned char>(ch));
        if (!ok) break;
        c.IrqNumber = static_cast<uint8_t>(std::stol(digits) % 16);
        c.IrqOverride = true;
        break;
      }
      default: break;
    }
  }
  return c;
}

std::string QcCommandLineUsage() {
  return "usage: qc [? | --help] [/A] [/E] [/Q:IRQ#]\n"
         "/E           EGA mode\n"
         "/A           Alternative transfer mode\n"
         "/Q:IRQ#      IRQ number for data transfer\n";
}
