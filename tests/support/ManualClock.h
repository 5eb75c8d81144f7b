// A clock for tests that only moves when told; installed for its lifetime.
#pragma once
#include <cstdint>

#include "platform/Clock.h"

struct ManualClock {
    uint32_t now = 1000;
    ManualClock() {
        plat::SetClock([this] { return now; });
    }
    ~ManualClock() { plat::SetClock(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    void Advance(uint32_t ms) { now += ms; }
};
