#include "platform/pc/display.h"

#include <errno.h>

#include <cstdio>
#include <cstdlib>

#include "platform/pc/display_headless.h"
#include "platform/pc/terminal_restore.h"
#include "platform/rtl/runerror.h"
#include "platform/pc/wait.h"

namespace {
std::unique_ptr<TDisplay> Current;
std::string StartError;
std::string HeldLines;  // lines for standard error, held while the display has the terminal
int WaitSourceId = -1;
TDisplay* WaitSourceDisplay = nullptr;
int WaitSourceFd = -1;

void TellHeldLines() {
  if (HeldLines.empty()) return;
  std::fputs(HeldLines.c_str(), stderr);
  std::fflush(stderr);
  HeldLines.clear();
}

void ForgetWaitSource() {
  if (WaitSourceId >= 0) RemoveWaitSource(WaitSourceId);
  WaitSourceId = -1;
  WaitSourceDisplay = nullptr;
  WaitSourceFd = -1;
}
}  // namespace

TDisplay& CurrentDisplay() {
  if (!Current) {
    std::string name = ChooseDisplayName();
    std::unique_ptr<TDisplay> display = CreateDisplay(name);
    if (!display) {
      StartError = "no display backend \"" + name + "\" in this build";
    } else if (!display->Start(StartError)) {
      // A user at a terminal that cannot be driven could not work the program: say why and
      // end, before anything is written.
      if (name == "term") {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, StartError.c_str());
        std::exit(1);
      }
      display.reset();
    }
    if (!display) display = std::make_unique<THeadlessDisplay>();
    Current = std::move(display);
    // A run-time error message must appear on a restored terminal, after what the rescue kept.
    SetRunErrorCleanup([] {
      ShutdownDisplay();
      RunTerminationRescue();
    });
  }
  return *Current;
}

const std::string& DisplayStartError() { return StartError; }

void SetCurrentDisplay(std::unique_ptr<TDisplay> display) {
  ForgetWaitSource();
  if (Current) Current->Stop();
  Current = std::move(display);
  StartError.clear();
  if (Current) {
    std::string error;
    Current->Start(error);
  }
  TextScreen().Dirty = true;
}

std::unique_ptr<TDisplay> ExchangeCurrentDisplay(std::unique_ptr<TDisplay> display) {
  ForgetWaitSource();
  std::swap(Current, display);
  return display;
}

void StopDisplayAtExit() {
  // At exit the wait sources may be gone already; only the host's screen matters now.
  if (Current) Current->Stop();
  TellHeldLines();
}

void ShutdownDisplay() {
  ForgetWaitSource();
  if (Current) Current->Stop();
  TellHeldLines();
}

void TellOnStandardError(const std::string& line) {
  HeldLines += line + "\n";
  if (!Current || !Current->HoldsStandardError()) TellHeldLines();
}

void FlushScreen() {
  TTextScreen& screen = TextScreen();
  if (!screen.Dirty) return;
  screen.Dirty = false;
  CurrentDisplay().Present(screen);
}

bool DisplayKeyPending() {
  TDisplay& display = CurrentDisplay();
  int fd = display.InputDescriptor();
  if (fd >= 0) {
    if (DescriptorReadable(fd)) display.ReadInput();
  }
  TDisplayEvent event;
  while (display.NextEvent(event))
    if (event.Kind == deKey) return true;
  return false;
}

bool WaitForDisplayInput(int timeoutMs) {
  TDisplay& display = CurrentDisplay();
  if (display.InputExhausted()) return true;
  // A display's descriptor can go (a window whose window system ended): the wait follows it.
  if (WaitSourceDisplay != &display || WaitSourceFd != display.InputDescriptor()) {
    ForgetWaitSource();
    int fd = display.InputDescriptor();
    if (fd >= 0) {
      WaitSourceId = AddWaitSource(fd, [&display] { display.ReadInput(); });
      WaitSourceDisplay = &display;
      WaitSourceFd = fd;
    }
  }
  int pending = display.PendingInputTimeoutMs();
  if (pending >= 0 && (timeoutMs < 0 || pending < timeoutMs)) timeoutMs = pending;
  return WaitForSources(timeoutMs);
}
