/*
 * Moves the shared camera point by 10 per call for each held arrow key, then clamps it to the map.
 */
#include "app/kit/FreeCamera.h"

#include <algorithm>

#include "core/Game.h"
#include "core/GameState.h"
#include "world/MapClass.h"

void MoveFreeCamera(const MapClass& map) {
    constexpr int kStep = 10;
    if (g_pGame->IsLeftHeld()) g_FreeCameraX -= kStep;
    if (g_pGame->IsRightHeld()) g_FreeCameraX += kStep;
    if (g_pGame->IsUpHeld()) g_FreeCameraY -= kStep;
    if (g_pGame->IsDownHeld()) g_FreeCameraY += kStep;
    // A max_x of 100 allows 32..3104; the inner max keeps the bounds ordered on tiny maps.
    g_FreeCameraX = std::clamp(g_FreeCameraX, 32, std::max(32, (map.max_x - 3) * 32));
    g_FreeCameraY = std::clamp(g_FreeCameraY, 33, std::max(33, (map.max_y - 3) * 32));
}
