// The mouse of graphics screens: a handler that records the pointer in pixels and queues button
// presses and releases in a queue of 16 entries, and the event function that reads mouse events
// from that queue before keys. Without a mouse the keyboard alone works.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/pc/framebuffer.h"
#include "platform/pc/mouse.h"
#include "platform/tv/event.h"

// Event mask bits of the handler, as the mouse driver passes them.
enum : uint16_t {
  mmMove = 0x01, mmLeftDown = 0x02, mmLeftUp = 0x04, mmRightDown = 0x08, mmRightUp = 0x10,
  mmMiddleDown = 0x20, mmMiddleUp = 0x40, mmAll = 0xFFFF,
};

struct TMouseQueueEntry {
  uint16_t Ticks = 0;  // the timer tick count when it happened
  uint8_t Buttons = 0;
  int16_t X = 0, Y = 0;
};

constexpr int MouseQueueSize = 16;

struct TGraphicsMouseState {
  std::array<TMouseQueueEntry, MouseQueueSize> Queue{};
  int Count = 0, Head = 0, Tail = 0;
  uint8_t LastButtons = 0;
  int16_t LastX = 0, LastY = 0;
  bool InterruptSeen = false;
  bool Installed = false;
  int HideCount = 1;  // the pointer shows while it is 0
  int16_t RangeX1 = 0, RangeY1 = 0, RangeX2 = 639, RangeY2 = 479;
};

// The mouse and the keys of one graphics screen, which is presented before each wait.
class TGraphicsMouse {
 public:
  explicit TGraphicsMouse(TFramebuffer& screen) : Screen(screen) {}

  TGraphicsMouseState State;

  // The event handler: keeps the last position and buttons; button presses and releases join
  // the queue while it has room, the rest are dropped.
  void Handler(uint16_t mask, uint8_t buttons, int x, int y);

  // Clears the mouse state and the queue, installs the handler and shows the pointer.
  void Install();
  void SetRange(int x1, int y1, int x2, int y2);
  void ShowPointer();
  void HidePointer();

  // The next mouse event (queued presses and releases, then auto-repeat while a button is
  // held), else the next key, else What = evNothing. Reads what the display has delivered
  // without waiting.
  void GetEvent(TEvent& event);
  // Presents the screen and waits (without using the processor) until an event may be ready or
  // an auto-repeat is due. False when no input will ever come again.
  bool WaitInput();
  // True once the display reported its window closed.
  bool QuitRequested() const { return Input.Quit; }

 private:
  // What the display delivered that the queue does not hold: keys, and the quit of a closed
  // window.
  struct TInput {
    std::deque<TEvent> Keys;
    bool Quit = false;
    TMouseTracker Tracker;  // turns queued entries into press, release and auto-repeat events
  };
  // Hands the display's raw input to the handler (mouse) or the key buffer.
  void PumpDisplay();

  TFramebuffer& Screen;
  TInput Input;
};
