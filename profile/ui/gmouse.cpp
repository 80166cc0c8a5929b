/*
 * Sorts raw display input into a ring of button changes and a key buffer, and hands it out one
 * event at a time. PumpDisplay reads the display, Handler writes the ring, and GetEvent empties
 * the ring first, then tries auto-repeat, then takes a key. Install clears both stores and must
 * come before SetRange, since it puts the default range back. A screen loop calls GetEvent until
 * it gets nothing, then WaitInput.
 */
#include "profile/ui/gmouse.h"

#include <algorithm>

#include "platform/rtl/clock.h"
#include "platform/pc/display.h"
#include "platform/pc/terminal_restore.h"

namespace {

// Compares the held buttons bit by bit: left before and left plus right after gives mmRightDown
// alone.
uint16_t ButtonChangeMask(uint8_t before, uint8_t after) {
  uint16_t mask = 0;
  auto bit = [&](uint8_t button, uint16_t down, uint16_t up) {
    if ((after & button) && !(before & button)) mask |= down;
    if (!(after & button) && (before & button)) mask |= up;
  };
  bit(mbLeftButton, mmLeftDown, mmLeftUp);
  bit(mbRightButton, mmRightDown, mmRightUp);
  bit(mbMiddleButton, mmMiddleDown, mmMiddleUp);
  return mask;
}

}  // namespace

// One key at a time is taken, so that keys typed ahead of the window's end stay for the program.
void TGraphicsMouse::PumpDisplay() {
  TDisplayEvent raw;
  const TGraphicsMouseState& m = State;
  while (Input.Keys.empty() && !Input.Quit && CurrentDisplay().NextEvent(raw)) {
    switch (raw.Kind) {
      case deKey: {
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = raw.KeyCode;
        e.ControlKeyState = raw.Shift;
        Input.Keys.push_back(e);
        break;
      }
      case deMouseDown:
      case deMouseUp:
      case deMouseMove:
        if (m.Installed) {
          int x = std::clamp<int>(raw.X, m.RangeX1, m.RangeX2);
          int y = std::clamp<int>(raw.Y, m.RangeY1, m.RangeY2);
          // The mask is worked out against LastButtons before Handler overwrites it.
          Handler(static_cast<uint16_t>(mmMove | ButtonChangeMask(m.LastButtons, raw.Buttons)), raw.Buttons, x, y);
        }
        break;
      case deQuit: Input.Quit = true; break;
      default: break;
    }
  }
}

void TGraphicsMouse::Handler(uint16_t mask, uint8_t buttons, int x, int y) {
  TGraphicsMouseState& m = State;
  m.LastButtons = buttons;
  m.LastX = static_cast<int16_t>(x);
  m.LastY = static_cast<int16_t>(y);
  // 0x1E covers presses and releases of the left and right buttons; moves and the middle button
  // update only the last position and buttons.
  if ((mask & 0x1E) && m.Count < MouseQueueSize) {
    m.Queue[m.Tail] = TMouseQueueEntry{static_cast<uint16_t>(BiosTicks()), buttons, m.LastX, m.LastY};
    m.Tail = (m.Tail + 1) % MouseQueueSize;
    ++m.Count;
  }
  m.InterruptSeen = true;
}

void TGraphicsMouse::Install() {
  State = TGraphicsMouseState{};
  Input = TInput{};
  State.Installed = true;
  ShowPointer();
}

void TGraphicsMouse::SetRange(int x1, int y1, int x2, int y2) {
  TGraphicsMouseState& m = State;
  // The ends are sorted because std::clamp in PumpDisplay needs the lower bound first.
  m.RangeX1 = static_cast<int16_t>(std::min(x1, x2));
  m.RangeX2 = static_cast<int16_t>(std::max(x1, x2));
  m.RangeY1 = static_cast<int16_t>(std::min(y1, y2));
  m.RangeY2 = static_cast<int16_t>(std::max(y1, y2));
}

void TGraphicsMouse::ShowPointer() {
  // Hides nest: after two HidePointer calls it takes two of these to reach 0, and extra calls do
  // not go below it.
  if (State.HideCount > 0) --State.HideCount;
}

void TGraphicsMouse::HidePointer() { ++State.HideCount; }

void TGraphicsMouse::GetEvent(TEvent& event) {
  PumpDisplay();
  event = TEvent{};
  TGraphicsMouseState& m = State;
  TInput& in = Input;
  int64_t now = MonotonicMs();
  if (m.Count > 0) {
    TMouseQueueEntry entry = m.Queue[m.Head];
    m.Head = (m.Head + 1) % MouseQueueSize;
    --m.Count;
    // The kind is judged against the buttons of the entry delivered before, not against
    // LastButtons, which may already be further on: 1 held before and 0 in the entry gives a
    // release.
    uint8_t before = in.Tracker.Buttons;
    TDisplayEvent raw;
    raw.Kind = (entry.Buttons & ~before) ? deMouseDown : (before & ~entry.Buttons) ? deMouseUp : deMouseMove;
    raw.Buttons = entry.Buttons;
    raw.X = entry.X;
    raw.Y = entry.Y;
    TMouseEvent t = in.Tracker.Translate(raw, now);
    event.What = t.Kind == meDown ? evMouseDown : t.Kind == meUp ? evMouseUp : evMouseMove;
    event.Buttons = t.Buttons;
    event.Double = t.Double;
    event.Where = {t.X, t.Y};
    return;
  }
  // Auto-repeat follows the pointer while the button is held; a release that found the queue
  // full still ends it.
  in.Tracker.X = m.LastX;
  in.Tracker.Y = m.LastY;
  // Bits are only cleared here, so a press that the full queue dropped is not added as held.
  in.Tracker.Buttons &= m.LastButtons;
  TMouseEvent t;
  if (m.Installed && in.Tracker.AutoRepeat(now, t)) {
    event.What = evMouseAuto;
    event.Buttons = t.Buttons;
    event.Where = {t.X, t.Y};
    return;
  }
  if (!in.Keys.empty()) {
    event = in.Keys.front();
    in.Keys.pop_front();
  }
}

bool TGraphicsMouse::WaitInput() {
  PumpDisplay();
  TInput& in = Input;
  if (State.Count > 0 || !in.Keys.empty() || in.Quit) return true;
  int repeat = in.Tracker.MsUntilRepeat(MonotonicMs());
  if (repeat == 0) return true;
  // Drawing done since the last wait becomes visible here, before the program sleeps or learns
  // that input has ended.
  Screen.Present();
  if (CurrentDisplay().InputExhausted()) return false;
  WaitForDisplayInput(repeat);
  ExitOnTerminationSignal();
  return true;
}
