#include "link/timeout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "link/linkstate.h"
#include "link/serial.h"
#include "platform/rtl/clock.h"
#include "platform/pc/wait.h"

void UpdateClock() {
  TDosDateTime t = GetDosDateTime();
  LinkState.ClockNow = ((t.Hour * 60 + t.Minute) * 60 + t.Second) * 100 + t.Centisecond;
}

void StartTimeout(TTimeout& t, double seconds, bool abort) {
  t.Start = LinkState.ClockNow;
  t.Limit = static_cast<int32_t>(std::lround(seconds * 100));
  t.Abort = abort;
}

bool TimedOut(TTimeout& t) {
  int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(LinkState.ClockNow) - static_cast<uint32_t>(t.Start));
  if (elapsed < 0) elapsed = elapsed == INT32_MIN ? INT32_MAX : -elapsed;
  bool expired = elapsed >= t.Limit || (LinkState.TimeoutFlag && t.Abort);
  if (expired) LinkState.TimeoutFlag = true;
  return expired;
}

void IdleFor(const TTimeout& t) {
  int32_t elapsed = std::abs(LinkState.ClockNow - t.Start);
  int32_t remainingMs = (t.Limit - elapsed) * 10;
  WaitForSources(std::clamp(remainingMs, 1, 20));
}

void WaitForData(double seconds) {
  UpdateClock();
  TTimeout t;
  StartTimeout(t, seconds, true);
  for (;;) {
    UpdateClock();
    if (DataReady()) return;
    if (TimedOut(t)) return;
    IdleFor(t);
  }
}
