// Puts the shared state of core back as at start: states 0, no quit, a focused
// windowed display without zoom, no input, no screens and no hooks, the
// command history and the controller readings cleared (test fixtures and
// benchmarks).
#pragma once
#include <cstdint>

#include "core/CommandInput.h"
#include "core/GameState.h"
#include "core/Hooks.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "platform/Joystick.h"

inline void ResetCoreState() {
    GAME_SUN = 0;
    SAVE_SUN = 0;
    g_BusyCursor = 0;
    g_bGameExit = false;
    g_Windowed = 1;
    g_ZoomAmount = 0;
    ResetInputState();
    g_AppActive = 1;
    g_Minimized = 0;
    ClearScreens();
    ClearHooks();
    CommandInput::Reset();
    for (uint8_t& l : CommandInput::latches) l = 0;
    g_Joystick.ready = 0;
    g_Joystick.x = g_Joystick.y = 0;
    for (int32_t& b : g_Joystick.buttons) b = 0;
}
