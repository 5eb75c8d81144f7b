// Small steps the state handlers and the hit reactions share.
#pragma once
#include <cstdint>

#include "fight/MapContact.h"
#include "player/User.h"
#include "world/MapClass.h"

namespace state_steps {

// True on every n-th call; the counter restarts at 0 when it fires.
inline bool EveryNth(int16_t& counter, int n) {
    const int before = counter;
    counter = static_cast<int16_t>(before + 1);
    if (before < n - 1) return false;
    counter = 0;
    return true;
}

inline void ZeroSlide(User& u) { u.slopeSlideCounters[0] = u.slopeSlideCounters[1] = u.slopeSlideCounters[2] = 0; }

inline bool OnGround(const User& u) { return GetFootTileAttribute(u) != 0; }

// One pixel above the cell the last foot test probed.
inline void LandFlat(User& u) { u.y = static_cast<int16_t>(GetProbedCellTop(-1)); }

}  // namespace state_steps
