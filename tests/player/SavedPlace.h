// Puts the game state and the local row's index back when a test ends.
#pragma once
#include <cstdint>

#include "core/GameState.h"
#include "player/User.h"

struct SavedPlace {
    int state = GAME_SUN;
    int16_t local = g_localUserIndex;
    SavedPlace() = default;
    SavedPlace(const SavedPlace&) = delete;
    SavedPlace& operator=(const SavedPlace&) = delete;
    ~SavedPlace() {
        GAME_SUN = state;
        g_localUserIndex = local;
    }
};
