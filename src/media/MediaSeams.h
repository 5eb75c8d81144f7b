// The calls media makes into higher layers; installed once at start-up
// (app/seams/MediaSeamsInstall.cpp).
#pragma once
#include <cstdint>

#include "core/Hooks.h"
#include "platform/WinTypes.h"

struct DebugWorldInfo;

struct MediaSeams {
    // the window messages the display's pump takes go to the game's window procedure
    Hook<LRESULT(HWND hwnd, uint32_t message, WPARAM wParam, LPARAM lParam)> WindowMessage{"WindowMessage"};
    // what the debug overlay shows of the world; empty: zeros
    Hook<void(DebugWorldInfo& info)> DebugWorld{"DebugWorld"};
};
extern MediaSeams g_MediaSeams;
