// The choice of the display backend: the one place that decides.
#include <unistd.h>

#include <cstdlib>

#include "platform/pc/display.h"
#include "platform/pc/display_headless.h"

// Defined by the backend files of this build.
std::unique_ptr<TDisplay> CreateTermDisplay();
std::unique_ptr<TDisplay> CreateSdlDisplay();

namespace {
// A window system the sdl backend could open a window on.
bool WindowSystemPresent() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

bool BackendBuilt(const std::string& name) { return name == "term" || name == "headless" || name == "sdl"; }
}  // namespace

std::string ChooseDisplayName() {
  const char* chosen = std::getenv("NEREOLOG_DISPLAY");
  if (chosen && *chosen) return chosen;
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return "term";
  if (WindowSystemPresent() && BackendBuilt("sdl")) return "sdl";
  return "headless";
}

std::unique_ptr<TDisplay> CreateDisplay(const std::string& name) {
  if (name == "term") return CreateTermDisplay();
  if (name == "headless") return std::make_unique<THeadlessDisplay>();
  if (name == "sdl") return CreateSdlDisplay();
  return nullptr;
}
