/*
 * Supplies local time as DOS fields, and BIOS ticks computed from them. GetDosDateTime prefers the
 * value fixed by a test to the host clock; BiosTicks asks it, so a fixed clock governs the ticks
 * too.
 */
#include "platform/rtl/clock.h"

#include <sys/time.h>
#include <time.h>


namespace {
std::optional<TDosDateTime> FixedClock;
}

void SetClockForTesting(std::optional<TDosDateTime> fixed) { FixedClock = fixed; }

TDosDateTime HostTimeToDos(int64_t hostTime) {
  time_t seconds = static_cast<time_t>(hostTime);
  struct tm local;
  localtime_r(&seconds, &local);
  TDosDateTime t;
  t.Year = local.tm_year + 1900;
  t.Month = local.tm_mon + 1;
  t.Day = local.tm_mday;
  t.DayOfWeek = local.tm_wday;
  t.Hour = local.tm_hour;
  t.Minute = local.tm_min;
  t.Second = local.tm_sec > 59 ? 59 : local.tm_sec;  // DOS knows no leap second
  return t;
}

TDosDateTime GetDosDateTime() {
  if (FixedClock) return *FixedClock;
  struct timeval now;
  gettimeofday(&now, nullptr);
  TDosDateTime t = HostTimeToDos(now.tv_sec);
  t.Centisecond = static_cast<int>(now.tv_usec / 10000);
  return t;
}

uint32_t BiosTicks() {
  TDosDateTime t = GetDosDateTime();
  // Local time of day, so the count restarts at midnight; 01:00:00 is 3600 seconds and gives 65543
  // ticks.
  double seconds = t.Hour * 3600.0 + t.Minute * 60.0 + t.Second + t.Centisecond / 100.0;
  // 1573040 ticks make a day: 65536 / 3600 ticks per second.
  return static_cast<uint32_t>(seconds * 1193180.0 / 65536.0);
}

