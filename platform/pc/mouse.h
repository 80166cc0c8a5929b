// The mouse as the framework sees it: press, release, move and auto-repeat events, with double
// clicks recognised, made from the raw button reports of any display backend.
#pragma once

#include <cstdint>

#include "platform/pc/display.h"

enum TMouseEventKind : uint8_t { meDown, meUp, meMove, meAuto };

struct TMouseEvent {
  TMouseEventKind Kind = meMove;
  uint8_t Buttons = 0;  // held after the event
  bool Double = false;  // a press that completes a double click
  int X = 0, Y = 0;
};

class TMouseTracker {
 public:
  int DoubleClickMs = 400;
  int RepeatDelayMs = 400;    // first auto-repeat after a press
  int RepeatIntervalMs = 80;  // further auto-repeats while held

  // A raw display mouse event at time nowMs (any monotonic milliseconds).
  TMouseEvent Translate(const TDisplayEvent& raw, int64_t nowMs);
  // The auto-repeat event due at nowMs while a button is held.
  bool AutoRepeat(int64_t nowMs, TMouseEvent& event);
  // Milliseconds until the next auto-repeat, or -1 when no button is held.
  int MsUntilRepeat(int64_t nowMs) const;

  uint8_t Buttons = 0;
  int X = 0, Y = 0;

 private:
  int64_t LastDownMs = -1000000;
  uint8_t LastDownButtons = 0;
  int LastDownX = -1, LastDownY = -1;
  bool LastWasDouble = false;
  int64_t NextRepeatMs = 0;
};

// Milliseconds of a monotonic clock.
int64_t MonotonicMs();
