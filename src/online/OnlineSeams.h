// The calls the online road makes into higher layers; installed once at
// start-up (app/seams/OnlineSeamsInstall.cpp). A game-message handler whose
// work lives above this library is one of these, reached from its row of the
// message table through ViaSeam (online/GameMessageTable.h).
#pragma once
#include <cstdint>

#include "core/Hooks.h"

struct OnlineSeams {
    // the creation screen's preview: a player row drawn at a screen point
    Hook<void(int row, int x, int y)> DrawPreviewFighter{"DrawPreviewFighter"};
    // the user-list panel back on its first page, its first row selected
    Hook<void()> ResetUserPanel{"ResetUserPanel"};
    // The village entry after the login: the UDP socket on the local port
    // (the selected channel's port + 10), the UDP server's authentication and
    // its timers.
    Hook<void(uint16_t localPort)> StartVillageLink{"StartVillageLink"};
};
extern OnlineSeams g_OnlineSeams;
