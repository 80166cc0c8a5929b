/*
 * Holds the program-wide set of enabled commands, and a flag raised only by calls that really
 * change it.
 */
#include "platform/tv/commands.h"

namespace {
// Built on first use, so it is ready even for callers that run during static initialization.
TCommandSet& Enabled() {
  static TCommandSet set = [] {
    TCommandSet s;
    s.All();
    // Window commands are enabled while a window that offers them is selected.
    for (uint16_t c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) s.Disable(c);
    return s;
  }();
  return set;
}
}  // namespace

bool& CommandSetChanged() {
  static bool changed = false;
  return changed;
}

bool CommandEnabled(uint16_t command) { return Enabled().Has(command); }

void EnableCommand(uint16_t command) {
  // Has to be tested before the set is updated, or the change could no longer be seen.
  if (!Enabled().Has(command)) CommandSetChanged() = true;
  Enabled().Enable(command);
}

void DisableCommand(uint16_t command) {
  if (Enabled().Has(command)) CommandSetChanged() = true;
  Enabled().Disable(command);
}

void EnableCommands(const TCommandSet& commands) {
  // The counter is an int because a uint16_t would wrap and never reach 65536.
  for (int c = 0; c < 65536; ++c)
    if (commands.Has(static_cast<uint16_t>(c))) EnableCommand(static_cast<uint16_t>(c));
}

void DisableCommands(const TCommandSet& commands) {
  for (int c = 0; c < 65536; ++c)
    if (commands.Has(static_cast<uint16_t>(c))) DisableCommand(static_cast<uint16_t>(c));
}
