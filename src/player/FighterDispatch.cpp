/*
 * Keeps a table of move sets by fighter type and calls the matching set for a row's step and for
 * the local player's input. Registration has to come first: a type without a handler is only noted
 * on stderr. The step runs the set, or the transformed-fighter seam while a monster change is
 * active, and then checks whether a hit stop has run out. During a hit stop neither the set nor
 * the local input runs.
 */
#include "player/FighterDispatch.h"

#include <cstdio>

#include "core/GameState.h"
#include "platform/Clock.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserOperations.h"

ComboCounter g_LocalCombo;

namespace {
constexpr uint32_t kHitStopLength = 6;
constexpr uint32_t kMissionHitStopLength = 15;
constexpr int kStallTicks = 250;

struct MoveSetEntry {
    MoveSet normal;
    MoveSet beast;
    bool reported = false;
};
MoveSetEntry g_moveSets[kFighterTypeCount];

bool ValidType(int type) { return type >= 0 && type < kFighterTypeCount; }
bool HasBeastForm(int type) { return type == kFighterSarb || type == kFighterSarbUp01; }

const MoveSet& SetFor(int type, const User& u) {
    // Indexes the table without a check, so the type must already be within 0..25.
    MoveSetEntry& e = g_moveSets[type];
    return HasBeastForm(type) && u.beastForm ? e.beast : e.normal;
}

// A type whose move set has not landed says so once.
void ReportMissing(int type) {
    MoveSetEntry& e = g_moveSets[type];
    if (e.reported) return;
    e.reported = true;
    std::fprintf(stderr, "fighter type %d has no move set yet; its rows stand still\n", type);
}

// Guarding, airborne, hurt and hit-stop states may hold one frame for long.
bool StallResetAllowed(uint8_t state) {
    switch (state) {
    case kActGuard: case kActLaunchLeft: case kActLaunchRight: case kActJump: case kActHighJump: case kActCrouch:
    case kActFall: case kActHurt: case kActStunned: case kActHitStop: case kActLeapAttack:
        return false;
    default:
        return true;
    }
}
}  // namespace

bool RegisterMoveSet(int type, MoveSet set, bool beastForm) {
    if (!ValidType(type)) return false;
    (beastForm ? g_moveSets[type].beast : g_moveSets[type].normal) = set;
    return true;
}

void ClearMoveSets() {
    for (MoveSetEntry& e : g_moveSets) e = MoveSetEntry{};
}

uint32_t HitStopLength(const User& u) {
    // Outside a mission zone the row's own duration is ignored: a hitStopDuration of 40 gives 40
    // in a mission zone but 6 elsewhere, and 0 gives 15 in a mission zone.
    if (GAME_SUN != kStateZone || !g_PlayerSeams.ZoneIsMissionZone(u.zone)) return kHitStopLength;
    return u.hitStopDuration >= 1 ? static_cast<uint32_t>(u.hitStopDuration) : kMissionHitStopLength;
}

void UpdateUserFighter(User& u, int type) {
    if (IsCharacterTypeDisabled(type)) return;
    u.ExpireTimedFlag();
    if (!u.monsterChange.IsActive() && u.actionState != kActHitStop) {
        const MoveSet& set = SetFor(type, u);
        if (set.update) set.update(u);
        else ReportMissing(type);
        // Frees only the local row from an action whose body animation has run past 250 ticks.
        if (u.Row() == g_localUserIndex && StallResetAllowed(u.actionState) && u.bodyAni.Tick() > kStallTicks)
            ResetRowAction(u.Row());
    } else if (u.monsterChange.IsActive() && u.actionState != kActHitStop) {
        g_PlayerSeams.UpdateTransformedFighter(u.Row());
    }
    // Stands outside the branches above, so a transformed row leaves its hit stop too. The
    // unsigned difference stays right when the millisecond clock wraps.
    if (u.actionState == kActHitStop && timeGetTime() - u.hitStopTime >= HitStopLength(u))
        u.actionState = u.savedActionState;
    // The duration outlives the stop itself and is dropped once the body animation is back at tick
    // 0.
    if (u.hitStopTaken && u.bodyAni.Tick() == 0) {
        u.hitStopDuration = 0;
        u.hitStopTaken = 0;
    }
}

void HandleLocalFighterInput(int type) {
    if (IsCharacterTypeDisabled(type)) return;
    const User* u = FighterRow(g_localUserIndex);
    if (!u || u->monsterChange.IsActive() || u->actionState == kActHitStop) return;
    // the training robot has no keys
    if (type >= kFighterRobot) return;
    const MoveSet& set = SetFor(type, *u);
    if (set.handleInput) set.handleInput();
    else if (g_PlayerSeams.LocalFighterKeys.Installed()) g_PlayerSeams.LocalFighterKeys(type);
    else ReportMissing(type);
}

void CountLocalComboHit(int row) {
    if (row != g_localUserIndex) return;
    if (!g_LocalCombo.active) {
        g_LocalCombo.active = 1;
        g_LocalCombo.count = 0;
    }
    ++g_LocalCombo.count;
    g_LocalCombo.lastHitTime = g_LocalCombo.displayStartTime = timeGetTime();
}

bool User::IsUpgradedType(int type, int flag) const {
    if (flag != 1) return false;
    // Type -1 stands for the row's own type.
    const int t = type == -1 ? characterType : type;
    return t >= 12 && t <= 23;
}
