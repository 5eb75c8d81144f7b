// The millisecond clock. All game time is an unsigned 32-bit count compared by
// unsigned difference, so the wrap of the counter behaves.
#pragma once
#include <cstdint>
#include <functional>

uint32_t timeGetTime();
// The calendar: seconds since 1 January 1970 (UTC), as item periods and buffs
// count them.
int64_t CalendarTimeNow();

namespace plat {
// Tests replace the clock; an empty function restores the real one.
void SetClock(std::function<uint32_t()> clock);
// The same for the calendar.
void SetCalendarClock(std::function<int64_t()> clock);
// The real clock's reading, whatever clock is installed.
uint32_t RealTimeMs();
void SleepMs(uint32_t ms);
}  // namespace plat
