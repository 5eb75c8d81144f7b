// A clock for tests that only moves when told; installed for its lifetime.
// The calendar moves with it: one second per 1,000 ms from calendarStart.
#pragma once
#include <cstdint>

#include "platform/Clock.h"

struct ManualClock {
    uint32_t now = 1000;
    int64_t calendarStart = 1700000000;
    ManualClock() {
        plat::SetClock([this] { return now; });
        plat::SetCalendarClock([this] { return calendarStart + now / 1000; });
    }
    ~ManualClock() {
        plat::SetClock(nullptr);
        plat::SetCalendarClock(nullptr);
    }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    void Advance(uint32_t ms) { now += ms; }
};
