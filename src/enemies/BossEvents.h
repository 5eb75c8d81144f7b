// What boss types do outside a single attack, every step on every client:
// the barrages an attack hands over (they outlive it), the HP drain of type
// 168, the zone host's timed ultimates of types 164, 168 and 167, and the
// ultimates of move state 23.
#pragma once
#include <cstdint>

// Ultimate timers of the berserk types, from bossTime.
inline constexpr uint32_t kBerserkUltimateMs = 210000;
inline constexpr uint32_t kFinalUltimateMs = 420000;

// The handler of move state 23 of a boss slot.
void UpdateBossUltimate(int n);
