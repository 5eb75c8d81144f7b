// Leaving the field arenas (the tournament zone 1, the quiz zone 14, the sky
// arena 22 and the colosseum 23): while the arena's battle runs, Escape asks
// first with menu 40; otherwise the player goes straight back to where it came
// from.
#pragma once
#include <cstdint>

inline constexpr int kMenuLeaveArena = 40;

// Whether Escape in this zone asks with menu 40 before leaving.
bool ArenaAsksBeforeLeaving(int zone);
// Menu 40 in the popup stack.
void RegisterArenaLeaveMenu();
