/*
 * Measures waits as the distance between two clock readings. TimedOut does not read the clock
 * itself, so a loop must call UpdateClock before each test, as WaitForData does.
 */
#include "link/timeout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "link/serial.h"
#include "platform/rtl/clock.h"
#include "platform/pc/wait.h"

void UpdateClock(TLink& link) {
  TDosDateTime t = GetDosDateTime();
  link.State.ClockNow = ((t.Hour * 60 + t.Minute) * 60 + t.Second) * 100 + t.Centisecond;
}

void StartTimeout(const TLink& link, TTimeout& t, double seconds, bool abort) {
  t.Start = link.State.ClockNow;
  t.Limit = static_cast<int32_t>(std::lround(seconds * 100));
  t.Abort = abort;
}

bool TimedOut(TLink& link, TTimeout& t) {
  // Past midnight the difference turns negative and its size counts: from 8639990 to 5 gives
  // 8639985, beyond any ordinary limit.
  int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(link.State.ClockNow) - static_cast<uint32_t>(t.Start));
  if (elapsed < 0) elapsed = elapsed == INT32_MIN ? INT32_MAX : -elapsed;
  bool expired = elapsed >= t.Limit || (link.State.TimeoutFlag && t.Abort);
  if (expired) link.State.TimeoutFlag = true;
  return expired;
}

void IdleFor(const TLink& link, const TTimeout& t) {
  int32_t elapsed = std::abs(link.State.ClockNow - t.Start);
  int32_t remainingMs = (t.Limit - elapsed) * 10;
  // With 10 ms left it sleeps 10; with nothing left, still 1.
  WaitForSources(std::clamp(remainingMs, 1, 20));
}

void WaitForData(TLink& link, double seconds) {
  UpdateClock(link);
  TTimeout t;
  StartTimeout(link, t, seconds, true);
  for (;;) {
    UpdateClock(link);
    // Tested before the time-out, so a byte that arrives at the last moment leaves the flag unset.
    if (DataReady(link)) return;
    if (TimedOut(link, t)) return;
    IdleFor(link, t);
  }
}
