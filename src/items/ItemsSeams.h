// The calls the items library makes into higher layers; installed once at
// start-up (app/frame/seams/ItemsSeamsInstall.cpp). An empty seam answers no.
#pragma once
#include <cstdint>

#include "core/Hooks.h"

// The item families whose next member a finished reveal may offer.
enum ReuseFamily : int32_t {
    kReuseRandomCards = 0,
    kReuseMixCards = 1,
    kReuseGiftBoxes = 2,
    kReuseMagicBoxes = 3,
};

struct ItemsSeams {
    // The sign-on browser module started over the window with the launcher's
    // hand-off values, which the login keeps; false when it cannot start.
    Hook<bool(HWND window)> StartSignOnBrowser{"StartSignOnBrowser"};
    // The reuse prompt (it searches the local inventory and uses the item it
    // finds): the reveal leaves it open, and a finished reveal asks it to look
    // for the next item of the family the opened item belongs to.
    Hook<bool()> ReusePromptOpen{"ReusePromptOpen"};
    Hook<void(int family, int openedItem)> OfferNextOfFamily{"OfferNextOfFamily"};
};

extern ItemsSeams g_ItemsSeams;
