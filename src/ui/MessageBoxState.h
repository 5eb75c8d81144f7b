// The state of the one modal message box, which menus and the cursor read.
#pragma once
#include <cstdint>

#include "media/TextDraw.h"

// The action run when a closable box closes.
enum MessageBoxMode : uint8_t {
    kMessageBoxPlain = 0,
    kMessageBoxQuit = 1,
    kMessageBoxLeaveGameServer = 2,  // back to the channel server
    kMessageBoxBackToServerList = 3,
    kMessageBoxWebItemRequest = 4,
    kMessageBoxItemOffer = 5,
    kMessageBoxGoToZone322 = 6,
};

struct MessageBoxState {
    bool open = false;
    bool closable = false;
    uint8_t mode = kMessageBoxPlain;  // a MessageBoxMode
    int MessageBoxCountdown = 0;
    bool escapeLatch = false;
    char lines[7][kBoxLineSize] = {};
    // Steps the box still waits before it takes Escape or a click again
    // (counted down every step, open or not); refusals that the player may be
    // hammering a key into set it.
    int g_MessageBoxDelay = 0;
};

extern MessageBoxState g_MessageBox;
