/*
 * Serves game time and calendar time from a replaceable function, or from the system clock when
 * none is set.
 */
#include "platform/Clock.h"

#include <SDL.h>
#include <time.h>

namespace {
std::function<uint32_t()>& ClockFn() {
    // A local static is built on first use, so the clock works even during other files' static
    // initialisation.
    static std::function<uint32_t()> fn;
    return fn;
}
std::function<int64_t()>& CalendarFn() {
    static std::function<int64_t()> fn;
    return fn;
}
}  // namespace

namespace plat {
uint32_t RealTimeMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Truncation wraps the count about every 49.7 days.
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}
void SetClock(std::function<uint32_t()> clock) { ClockFn() = std::move(clock); }
void SetCalendarClock(std::function<int64_t()> clock) { CalendarFn() = std::move(clock); }
void SleepMs(uint32_t ms) { SDL_Delay(ms); }
}  // namespace plat

uint32_t timeGetTime() {
    auto& fn = ClockFn();
    return fn ? fn() : plat::RealTimeMs();
}

int64_t CalendarTimeNow() {
    auto& fn = CalendarFn();
    return fn ? fn() : static_cast<int64_t>(::time(nullptr));
}
