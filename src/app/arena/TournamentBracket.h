// The knockout bracket of zone 1 drawn full-screen over the zone while the
// server shows it, and the versus intro before each bout.
#pragma once
#include <cstdint>

// The bout's fight time: started with each bout, counted down and shown by the zone screen.
struct BoutClock {
    int32_t seconds = 0;
    uint32_t tick = 0;  // when the last second was counted
};
extern BoutClock g_BoutClock;

// Every step in zone 1: the versus intro, and the bout clock started when a
// bout begins.
void AnimateBracket();
void DrawBracket();
