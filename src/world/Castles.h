// The castle values the UDP server pushes (peer message 26) and the flash
// each change may start.
#pragma once
#include <cstdint>

inline constexpr int kCastleValueCount = 10;
inline constexpr int16_t kCastleFlashSteps = 10;

struct Castles {
    int16_t values[kCastleValueCount] = {};
    int16_t flashCounters[kCastleValueCount] = {};
};
extern Castles g_Castles;
