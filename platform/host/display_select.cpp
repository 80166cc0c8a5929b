// The choice of the display backend: the one place that decides.
#include <unistd.h>

#include <cstdlib>

#include "platform/pc/display.h"
#include "platform/pc/display_headless.h"

// Defined by the backend files of this build.
std::unique_ptr<TDisplay> CreateTermDisplay();
std::unique_ptr<TDisplay> CreateSdlDisplay();

// A variable set to the empty string counts as unset, so DISPLAY="" alone gives false.
bool WindowSystemPresent() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

namespace {
bool BackendBuilt(const std::string& name) { return name == "term" || name == "headless" || name == "sdl"; }
}  // namespace

// NEREOLOG_DISPLAY wins and is returned unchecked, so a misspelt name gets as far as
// CreateDisplay. Otherwise both ends must be a terminal for "term": with output piped to a file
// and DISPLAY set, the answer is "sdl".
std::string ChooseDisplayName() {
  const char* chosen = std::getenv("NEREOLOG_DISPLAY");
  if (chosen && *chosen) return chosen;
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return "term";
  if (WindowSystemPresent() && BackendBuilt("sdl")) return "sdl";
  return "headless";
}

// Null for an unknown name. The display comes back unstarted; its Start can still fail.
std::unique_ptr<TDisplay> CreateDisplay(const std::string& name) {
  if (name == "term") return CreateTermDisplay();
  if (name == "headless") return std::make_unique<THeadlessDisplay>();
  if (name == "sdl") return CreateSdlDisplay();
  return nullptr;
}
