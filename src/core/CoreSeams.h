// The calls core makes into higher layers; installed once at start-up
// (app/seams/CoreSeamsInstall.cpp).
#pragma once
#include "core/Hooks.h"

class GameData;

struct CoreSeams {
    // the input latches: a reset also drops the fighting keys' chord state
    Hook<void()> ResetKeyLatches{"ResetKeyLatches"};
    // the Game object and the command input ask after the local player and the interface
    Hook<int()> LocalMaxKi{"LocalMaxKi"};  // empty: KI is not clamped to a maximum
    // no popup menu, macro edit or menu 78; empty: true
    Hook<bool()> MenusIdle{"MenusIdle", [] { return true; }};
    Hook<int()> LocalZoneId{"LocalZoneId", [] { return -1; }};
    // a fishing local row stops fishing, stands and tells the server
    Hook<void()> StandUpFromFishing{"StandUpFromFishing"};
    // the zoomed present: sets the zoom amount and shows the page enlarged around the centre
    Hook<void(int amount, int centreX, int centreY)> PresentZoomed{"PresentZoomed"};
    // the enemy table reads a plain text file over its records: its result, negative on failure
    Hook<int(GameData& data, const char* path)> LoadEnemyText{"LoadEnemyText",
                                                              [](GameData&, const char*) { return -1; }};
};
extern CoreSeams g_CoreSeams;
