// Whether the program ran its release: the game object goes at its tenth
// step, and every step lets go of what it held, so a second release changes
// nothing.
#pragma once
#include "core/Game.h"
#include "core/GameState.h"

class ReleaseCounter {
public:
    ReleaseCounter() {
        if (!g_pGame) g_pGame = new Game();
    }
    bool released() const { return g_pGame == nullptr; }
};
