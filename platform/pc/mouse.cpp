/*
 * Turns raw button reports into mouse events and times the repeats of a held button. Translate
 * records position, buttons and last press, and the repeat methods work from that state, so each
 * report must pass through it first, on the same clock.
 */
#include "platform/pc/mouse.h"

#include <chrono>

int64_t MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TMouseEvent TMouseTracker::Translate(const TDisplayEvent& raw, int64_t nowMs) {
  TMouseEvent e;
  e.X = X = raw.X;
  e.Y = Y = raw.Y;
  uint8_t before = Buttons;
  e.Buttons = Buttons = raw.Buttons;
  switch (raw.Kind) {
    case deMouseDown: {
      e.Kind = meDown;
      // Only newly pressed buttons count: 1 held and 3 reported gives 2.
      uint8_t pressed = static_cast<uint8_t>(raw.Buttons & ~before);
      if (pressed == 0) pressed = raw.Buttons;
      // A third quick click starts a new pair rather than making another double click.
      e.Double = !LastWasDouble && pressed == LastDownButtons && raw.X == LastDownX && raw.Y == LastDownY &&
                 nowMs - LastDownMs <= DoubleClickMs;
      LastWasDouble = e.Double;
      LastDownMs = nowMs;
      LastDownButtons = pressed;
      LastDownX = raw.X;
      LastDownY = raw.Y;
      NextRepeatMs = nowMs + RepeatDelayMs;
      break;
    }
    case deMouseUp:
      e.Kind = meUp;
      break;
    default:
      e.Kind = meMove;
      // Leaving the pressed cell ages the press, so coming back quickly makes no double click.
      if (raw.X != LastDownX || raw.Y != LastDownY) LastDownMs = -1000000;
      break;
  }
  return e;
}

bool TMouseTracker::AutoRepeat(int64_t nowMs, TMouseEvent& event) {
  if (Buttons == 0 || nowMs < NextRepeatMs) return false;
  // Counting from nowMs means a late call yields one event, not a burst.
  NextRepeatMs = nowMs + RepeatIntervalMs;
  event = TMouseEvent{meAuto, Buttons, false, X, Y};
  return true;
}

int TMouseTracker::MsUntilRepeat(int64_t nowMs) const {
  if (Buttons == 0) return -1;
  return NextRepeatMs > nowMs ? static_cast<int>(NextRepeatMs - nowMs) : 0;
}
