// The display backend interface: what presents the PC's screen on the host and delivers its
// keyboard and mouse input.
//
// Backends: "term" (the terminal, ncursesw), "headless" (memory only, for tests and runs without
// a terminal) and, from the graphics side, "sdl" (a window). The program uses the one display
// that CurrentDisplay() returns; NEREOLOG_DISPLAY=term|sdl|headless chooses it, otherwise it is
// term on a terminal, else sdl when a window system exists (and the backend is built), else
// headless. ChooseDisplayName() is the only place that decides.
//
// Input arrives raw: key codes (scan code x 256 + character, platform/pc/keys.h) and mouse
// buttons and positions. Double clicks and auto-repeat are made from them by platform/pc/mouse.h,
// the same for every backend. Backends never block: the event wait (WaitForDisplayInput) polls
// the backend's input descriptor through the wait sources of platform/pc/wait.h, so serial
// receive handlers run while the program waits for a key.
//
// Graphics mode: while a graphics screen runs, the text screen is suspended (Suspend/Resume).
// Mouse positions are cells in text mode and pixels in graphics mode. The graphics side adds
// the presentation of its framebuffer to this interface (virtual operations with an empty
// default, so that text-only backends need no change).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/pc/screen.h"

class TFramebuffer;

// What became of a text for the clipboard.
enum class TClipboardCopy : uint8_t {
  NoClipboard,     // the display has none
  SentToTerminal,  // handed to the terminal, which takes it or not without a word (OSC 52)
  Copied,          // on the clipboard
};

enum TDisplayEventKind : uint8_t {
  deNone,
  deKey,        // KeyCode, Shift
  deMouseDown,  // Buttons after the press, X, Y
  deMouseUp,    // Buttons after the release, X, Y
  deMouseMove,  // Buttons held, X, Y
  deQuit,       // the window was closed in text mode: the quit command
};

// Mouse buttons.
enum : uint8_t { mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04 };

struct TDisplayEvent {
  TDisplayEventKind Kind = deNone;
  uint16_t KeyCode = 0;
  uint8_t Shift = 0;    // kbShift, kbCtrlShift, kbAltShift
  uint8_t Buttons = 0;  // mbLeftButton | mbRightButton | mbMiddleButton
  int16_t X = 0, Y = 0;
};

class TDisplay {
 public:
  virtual ~TDisplay() = default;

  virtual std::string Name() const = 0;
  // Takes over the host's screen and input; false with a reason when that is impossible.
  virtual bool Start(std::string& error) = 0;
  // Gives the host its screen back in the state it was found. Safe to call more than once.
  virtual void Stop() = 0;

  // Shows the text screen (called once per pass of the event loop, when it changed).
  virtual void Present(const TTextScreen& screen) = 0;
  // The columns the display has room for now (a terminal's width); a program that takes a
  // wider screen fits its screen to them (TProgram). Others show 80.
  virtual int TextColumns() const { return ScreenWidth; }

  // The next input event, without waiting; false when none is ready.
  virtual bool NextEvent(TDisplayEvent& event) = 0;
  // The host descriptor that becomes readable when input arrives, or -1.
  virtual int InputDescriptor() const { return -1; }
  // Longest wait before NextEvent should be asked again without new input (a lone Esc that
  // may still start an escape sequence), or -1 for no limit.
  virtual int PendingInputTimeoutMs() const { return -1; }
  // True when no input will ever come again (a headless run whose fed input is used up).
  virtual bool InputExhausted() const { return false; }
  // Called by the wait when InputDescriptor() is readable: read and decode what is there.
  virtual void ReadInput() {}

  // Puts a text (UTF-8) on the clipboard of the screen the program shows on.
  virtual TClipboardCopy CopyToClipboard(const std::string& utf8) {
    (void)utf8;
    return TClipboardCopy::NoClipboard;
  }

  // Leave and re-enter the text screen around a graphics screen.
  virtual void Suspend() {}
  virtual void Resume() {}

  virtual void Beep() {}

  // True while the display holds the terminal that standard error writes to: a line written
  // there now would be lost under the screen.
  virtual bool HoldsStandardError() const { return false; }

  // Graphics mode (platform/pc/framebuffer.h). A display that can show the framebuffer itself
  // (sdl, headless, term on a terminal that draws pictures) says so and is told when graphics
  // starts and ends; for one that cannot, a window display stands in while graphics lasts (see
  // display_graphics.cpp), unless the display refuses that with the reason.
  virtual bool ShowsGraphics() const { return false; }
  virtual bool WindowMayStandIn(std::string& error) const {
    (void)error;
    return true;
  }
  // How this display shows graphics screens, for the user: "sixel", "kitty", "window", "none"
  // (the values of NEREOLOG_GRAPHICS), "headless".
  virtual std::string GraphicsName() const { return "window"; }
  // False, with the reason, when graphics cannot be shown now.
  virtual bool EnterGraphics(std::string& error) {
    error = "the " + Name() + " display shows no graphics";
    return false;
  }
  virtual void PresentGraphics(const TFramebuffer&) {}
  virtual void LeaveGraphics() {}
};

// "term", "sdl" or "headless": NEREOLOG_DISPLAY when set, else by what the host offers.
std::string ChooseDisplayName();
// True when a window system (X11 or Wayland) is there for a window, or SDL_VIDEODRIVER names
// the video driver to use.
bool WindowSystemPresent();
// A new backend of that name, or nullptr when this build has none of that name.
std::unique_ptr<TDisplay> CreateDisplay(const std::string& name);

// The program's display; created (by ChooseDisplayName) and started on first use. A display
// that cannot start falls back to headless, with the reason kept in DisplayStartError().
TDisplay& CurrentDisplay();
const std::string& DisplayStartError();
// Replaces the program's display (tests install a headless one); the old one is stopped.
void SetCurrentDisplay(std::unique_ptr<TDisplay> display);
// Stops the current display (restores the terminal); used before a run-time error message.
void ShutdownDisplay();
// The same for the end of the process (atexit), when static objects may be destroyed already.
void StopDisplayAtExit();

// Puts another display in place of the current one without stopping or starting either, and
// returns the one it replaces: the stand-in window of a graphics screen under term.
std::unique_ptr<TDisplay> ExchangeCurrentDisplay(std::unique_ptr<TDisplay> display);

// Writes a line for the user on standard error: at once, or, while the display holds the terminal
// that standard error shows, as soon as the display gives the terminal back (stops).
void TellOnStandardError(const std::string& line);

// Presents the text screen when it changed since the last present.
void FlushScreen();

// True when a key is waiting at the display, without waiting and without running any other
// wait source (the polled serial download asks this with interrupts off). Input before the key
// is read and dropped; the key itself is taken.
bool DisplayKeyPending();

// Waits up to timeoutMs (negative: no limit) for display input, serial handlers running
// meanwhile. Returns true when a display event may be ready. Never busy-waits.
bool WaitForDisplayInput(int timeoutMs);
