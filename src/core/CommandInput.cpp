/*
 * Turns held directions into a history of fresh presses and looks up the newest ones in a table of
 * command moves. Update feeds the history once per step, and Match only reads it. Both share
 * static state, which Reset empties after a pause in key messages.
 */
#include "core/CommandInput.h"

#include <cstring>

#include "core/Game.h"
#include "core/GameState.h"
#include "core/CoreSeams.h"
#include "core/Input.h"
#include "core/ZoneId.h"

int CommandInput::history[kHistorySize];
int CommandInput::count;
int CommandInput::tick;
int CommandInput::lastKeyTick;
uint8_t CommandInput::latches[4];

namespace {

struct CommandRow {
    int code;
    int entries[4];  // latest first; 0 ends the row
};

// Longer sequences first; the first row that matches wins.
constexpr CommandRow kCommands[] = {
    {774, {4, 2, 6, 2}}, {776, {6, 2, 4, 2}}, {444, {4, 2, 4, 0}}, {666, {6, 2, 6, 0}},
    {445, {4, 6, 4, 0}}, {665, {6, 4, 6, 0}}, {777, {2, 2, 0, 0}}, {4, {4, 4, 0, 0}},
    {6, {6, 6, 0, 0}},   {44, {4, 2, 0, 0}},  {66, {6, 2, 0, 0}},
};

// Tested in this order: right, left, down, up.
constexpr int kDirectionCodes[4] = {6, 4, 2, 8};

bool DirectionHeld(int i) {
    if (!g_pGame) return false;
    switch (i) {
    case 0: return g_pGame->IsRightHeld();
    case 1: return g_pGame->IsLeftHeld();
    case 2: return g_pGame->IsDownHeld();
    default: return g_pGame->IsUpHeld();
    }
}

}  // namespace

// Leaves the latches alone, so a direction held through a reset isn't recorded again until
// released.
void CommandInput::Reset() {
    std::memset(history, 0, sizeof history);
    count = 0;
    tick = 0;
    lastKeyTick = 0;
}

void CommandInput::Update() {
    ++tick;
    if (count > kHistorySize - 1) count = 0;

    bool anyHeld = false;
    for (int i = 0; i < 4; ++i) {
        const bool held = DirectionHeld(i);
        if (!held) {
            latches[i] = 0;
            continue;
        }
        anyHeld = true;
        // One entry per press: the latch holds until a step finds the direction released.
        if (latches[i]) continue;
        // two directions pressed in one step must not write past the record
        if (count > kHistorySize - 1) count = 0;
        history[count++] = kDirectionCodes[i];
        latches[i] = 1;
    }

    if (AnyKeyDown()) {
        lastKeyTick = tick;
        ClearAnyKeyDown();
    }
    // A key message at tick 20 clears the history at tick 29. Zero means no key since the last
    // reset.
    if (lastKeyTick != 0 && tick - lastKeyTick > kTimeoutSteps) Reset();

    if (anyHeld || g_CoreSeams.LocalZoneId() == kTournamentZone) {
        g_CoreSeams.StandUpFromFishing();
    }
}

int CommandInput::Match() {
    if (count <= 1) return 0;
    int latest[4];
    for (int i = 0; i < 4; ++i) {
        // Reads backwards from the newest press; slots before the start become 0, so sequences
        // don't span a wrap of count.
        const int at = count - 1 - i;
        latest[i] = (at >= 0 && at < kHistorySize) ? history[at] : 0;
    }
    for (const CommandRow& row : kCommands) {
        bool match = true;
        // Presses 6, 2, 6 give latest {6, 2, 6, 0}, which matches 666 before the shorter 66 is
        // tried.
        for (int i = 0; i < 4 && row.entries[i] != 0; ++i) {
            if (latest[i] != row.entries[i]) {
                match = false;
                break;
            }
        }
        if (match) return row.code;
    }
    return 0;
}
