// The calls the status bar, the quick slots and the user drawing make into
// higher layers (the item use, the rooms, the monster change) and into parts
// still to come; installed once at start-up. An empty seam does nothing and
// answers no, or gives the answer named beside it.
#pragma once
#include "core/Hooks.h"

class Sprite;

struct HudSeams {
    // app/seams/HudSeamsInstall.cpp
    // uses the inventory record (UseInventoryItem)
    Hook<void(int page, int slot)> UseQuickSlotItem{"UseQuickSlotItem"};
    // the current room's item switch; empty: items allowed
    Hook<bool()> RoomAllowsItems{"RoomAllowsItems", [] { return true; }};
    // HP of a monster-change record, -1 when there is no record
    Hook<int(int monsterId)> MonsterChangeRecordHp{"MonsterChangeRecordHp", [](int) { return -1; }};
    // the monster form of a changed row at a screen point
    Hook<void(int row, int x, int y)> DrawMonsterChange{"DrawMonsterChange"};
};

extern HudSeams g_HudSeams;
