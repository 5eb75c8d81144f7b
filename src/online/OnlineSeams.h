// The calls the online screens make into higher layers; installed once at
// start-up (app/seams/OnlineSeamsInstall.cpp).
#pragma once
#include "core/Hooks.h"

struct OnlineSeams {
    // the creation screen's preview: a player row drawn at a screen point
    Hook<void(int row, int x, int y)> DrawPreviewFighter{"DrawPreviewFighter"};
    // the user-list panel back on its first page, its first row selected
    Hook<void()> ResetUserPanel{"ResetUserPanel"};
};
extern OnlineSeams g_OnlineSeams;
