// The state of the mission running in the current zone. The zone code sets it
// up on entry and the map and gates read it; the enemies count it down and
// clear the mission (they probe the map, so they sit above the world).
#pragma once
#include <cstdint>

struct MissionCountdownState {
    int32_t g_MissionTimeLeft = 0;    // left; never below 0
    uint32_t g_MissionTimeTick = 0;  // ms of the last one-second step
    // 1 once a stage gave the clock its time: a mission entered without one
    // (an online dungeon) has no limit, and its clock never wipes the party out
    uint8_t limited = 0;
};

extern uint8_t g_MissionRunning;
extern MissionCountdownState MissionCountdown;
// 0 until the mission of the zone is cleared.
extern int16_t g_MissionCleared;

// The arcade dungeon's first stage gives this many seconds.
inline constexpr int kArcadeDungeonSeconds = 300;

