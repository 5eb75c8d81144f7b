/*
 * Assigns most shared values directly and leaves input, screens, hooks and command history to
 * their own reset functions; the window handle, game object and local user index are not assigned
 * here.
 */
#include "core/CoreReset.h"

#include "core/CommandInput.h"
#include "core/GameState.h"
#include "core/Hooks.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "platform/Joystick.h"

void ResetCoreState() {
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
