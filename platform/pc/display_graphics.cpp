// Graphics screens on the program's display. A display that shows the framebuffer itself (sdl,
// headless) is told when graphics starts and ends; under one that cannot (term), a window display
// stands in while graphics lasts: the terminal is suspended, the window takes the input, and the
// terminal comes back afterwards.
#include "platform/pc/display.h"
#include "platform/pc/framebuffer.h"

namespace {

std::unique_ptr<TDisplay> SuspendedText;  // the term display while the window stands in

bool Enter(std::string& error) {
  TDisplay& display = CurrentDisplay();
  if (display.ShowsGraphics()) return display.EnterGraphics(error);
  std::unique_ptr<TDisplay> window = CreateDisplay("sdl");
  if (!window) {
    error = "no window display in this build";
    return false;
  }
  if (!window->Start(error)) return false;
  if (!window->EnterGraphics(error)) {
    window->Stop();
    return false;
  }
  display.Suspend();
  SuspendedText = ExchangeCurrentDisplay(std::move(window));
  return true;
}

void Leave() {
  CurrentDisplay().LeaveGraphics();
  if (SuspendedText) {
    std::unique_ptr<TDisplay> window = ExchangeCurrentDisplay(std::move(SuspendedText));
    window->Stop();
    CurrentDisplay().Resume();
  }
  TextScreen().Dirty = true;
}

void Present() { CurrentDisplay().PresentGraphics(Framebuffer()); }

}  // namespace

TFramebuffer::THooks DisplayGraphicsHooks() { return {Enter, Leave, Present}; }
