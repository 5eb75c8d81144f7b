// What the arcade front end keeps of a run that the matches, the training
// screen and the skill window read or mark.
#pragma once
#include <cstdint>

extern int g_LastFighter;  // the fighter type last chosen; its card stays framed in green
// The practice map, the AI battle room and the dungeon each cleared at least once.
extern int g_ArcadeModeCleared[3];
// Set when the player leaves the world for the practice room or a match ends;
// nothing in this edition reads it yet.
extern uint8_t g_ArcadeReturnPending;
