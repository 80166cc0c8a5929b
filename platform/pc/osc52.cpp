/*
 * Wraps text in base64, so that no byte of it ends the sequence early, and tells Linux console
 * types by name.
 */
#include "platform/pc/osc52.h"

#include "platform/rtl/base64.h"

std::string Osc52Copy(const std::string& utf8) {
  return "\033]52;c;" + Base64(std::vector<uint8_t>(utf8.begin(), utf8.end())) + "\a";
}

bool TerminalMayTakeOsc52(const std::string& term) { return term != "linux" && term.rfind("linux-", 0) != 0; }
