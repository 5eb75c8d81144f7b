// The per-step switch over the fighter types: each type's move set registers
// its input handler and its per-step update here, and every row runs through
// UpdateUserFighter once a step.
#pragma once
#include <cstdint>

struct User;

struct MoveSet {
    void (*handleInput)() = nullptr;  // works on the local row
    void (*update)(User& u) = nullptr;
};

// Types 10 and 22 have a second set used while the row is in beast form.
// Returns false for a type outside 0..25.
bool RegisterMoveSet(int type, MoveSet set, bool beastForm = false);
// Forgets every registered set and the missing-set notes: the tests' reset of
// the file's table.
void ClearMoveSets();

void UpdateUserFighter(User& u, int type);
void HandleLocalFighterInput(int type);
// Runs right before the local fighter's input in the room match and the
// tournament field; nothing needs that moment yet.
inline void BeforeLocalUserInput() {}

// How long a hit stop lasts for the row, in ms.
uint32_t HitStopLength(const User& u);

// The local player's run of landed hits, read by the zone and room screens.
struct ComboCounter {
    uint8_t active = 0;
    int16_t count = 0;
    uint32_t lastHitTime = 0;       // the 2-second life runs from here
    uint32_t displayStartTime = 0;  // the popup's phases run from here
};
extern ComboCounter g_LocalCombo;
void CountLocalComboHit(int row);
