// Time-outs of the link, measured with the DOS time of day in centiseconds.
#pragma once

#include <cstdint>

#include "link/link.h"

struct TTimeout {
  int32_t Start = 0;
  int32_t Limit = 0;  // centiseconds
  bool Abort = false;  // also expired while the link's time-out flag is set
};

// The link's ClockNow <- the time of day in centiseconds.
void UpdateClock(TLink& link);
void StartTimeout(const TLink& link, TTimeout& t, double seconds, bool abort);
// Expired when |ClockNow - Start| >= Limit, or at once while the time-out flag is set and the
// abort flag too; sets the time-out flag on expiry. Crossing midnight expires it at once.
bool TimedOut(TLink& link, TTimeout& t);
// Waits until a byte is ready or the time runs out; does not tell which. Sleeps meanwhile.
void WaitForData(TLink& link, double seconds);
// Sleeps until a byte may have arrived or the time-out may have run out (never past 20 ms).
void IdleFor(const TLink& link, const TTimeout& t);
