// Small steps the vehicle routines share (MobileMoves, MobileMounts, MobileFlyers).
#pragma once
#include <cstdint>

#include "player/User.h"

namespace mobile_steps {

inline constexpr uint8_t kNoArenaEffect = 255;

// Adds 1 to the tick; past `period` the tick restarts and v moves 1 towards target.
inline void StepTowards(int16_t& v, int16_t& tick, int period, int target) {
    tick = static_cast<int16_t>(tick + 1);
    if (tick <= period) return;
    tick = 0;
    if (v < target) v = static_cast<int16_t>(v + 1);
    else if (v > target) v = static_cast<int16_t>(v - 1);
}

// Two separate tests, so one call never moves v by more than 1.
inline void Decay(int16_t& v, int16_t& tick, int period) {
    if (v > 0) StepTowards(v, tick, period, 0);
    if (v < 0) StepTowards(v, tick, period, 0);
}

inline void Clamp(int16_t& v, int low, int high) {
    if (v < low) v = static_cast<int16_t>(low);
    if (v > high) v = static_cast<int16_t>(high);
}

// One frame of a fall: down by the vertical impulse, which grows by 1 every
// second frame up to 20.
inline void FallStep(User& u) {
    u.y = static_cast<int16_t>(u.y + u.verticalImpulse);
    const int before = u.verticalImpulseCounter;
    u.verticalImpulseCounter = static_cast<int16_t>(before + 1);
    if (before > 0) {
        u.verticalImpulseCounter = 0;
        u.verticalImpulse = static_cast<int16_t>(u.verticalImpulse + 1);
    }
    if (u.verticalImpulse > 20) u.verticalImpulse = 20;
}

inline bool IsLocal(int row) { return row == g_localUserIndex; }

// In front of the vehicle: `right` facing right, else `left`.
inline int Ahead(const User& u, int right, int left) { return u.facing == kFacingRight ? right : left; }

// The rider's keys start afresh (the local rider's hold counters).
void ResetLocalHoldCounters(int row);

// The spread (18), volley (19) and arena bolt (21) shots at 40 / -95 px ahead.
// The spread and volley number their effects and send them only from the local rider.
void FireItemEffectShot(int row, User& u);

// The end of a mount's action: it stands, may jump once more and lands.
void EndMountAction(int row, User& u);

}  // namespace mobile_steps
