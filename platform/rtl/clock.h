// The PC's clock: DOS date and time of day from the host's local time, the BIOS tick count, delays.
#pragma once

#include <cstdint>
#include <optional>

struct TDosDateTime {
  int Year = 1980, Month = 1, Day = 1;  // Month 1..12, Day 1..31
  int DayOfWeek = 2;                    // 0 = Sunday
  int Hour = 0, Minute = 0, Second = 0, Centisecond = 0;
};

TDosDateTime GetDosDateTime();
// A host time (seconds since the epoch) as the local date and time.
TDosDateTime HostTimeToDos(int64_t hostTime);
// The BIOS timer tick count (18.2 per second, counted since midnight).
uint32_t BiosTicks();

// Tests fix the clock; std::nullopt returns to the host clock.
void SetClockForTesting(std::optional<TDosDateTime> fixed);
