/*
 * Throws the objects of one fighter's row and flies them. A launch function acts on one animation
 * step of its action and fills the matching slot; UpdateThrownObjects then moves each active slot
 * by one step, as an arc, a straight flight, a lob that comes to rest, or a roll that follows
 * slopes. Step and rest counts sit beside the slots in g_counters, indexed by row, and each launch
 * that uses one must zero it. Clearing a slot's active flag is what ends an object.
 */
#include "fight/ThrownObjects.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "fight/ActionStates.h"
#include "fight/FighterMessages.h"
#include "fight/MapContact.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserOperations.h"
#include "world/MapClass.h"

namespace {

// The counters the row's throw slots have no field for; a launch zeroes its own.
struct ThrowCounters {
    int16_t steps20 = 0;
    int16_t steps25 = 0;
    int16_t steps26 = 0;
    int16_t rest23 = 0;
};
constexpr int kRows = 411;
std::array<ThrowCounters, kRows> g_counters;


bool Empty(int x, int y) { return GetMapAttribute(x, y) == 0; }

// The first step of animation frame 1: one launch per action.
bool Launches(const User& u, int actionId) {
    // True on a single step, so a launch called throughout the action throws once. If that step is
    // missed, or the slot is busy then, the throw is lost, not delayed.
    return u.actionId == actionId && u.bodyAni.GetFrame() == 1 && u.bodyAni.Tick() == 0;
}

int Ahead(const User& u) { return u.facing == kFacingLeft ? u.x - 30 : u.x + 30; }
int16_t Toward(const User& u, int speed) { return static_cast<int16_t>(u.facing == kFacingLeft ? -speed : speed); }

void Place(ThrowSlot& s, const User& u, int dy, int speed, int rise) {
    s.active = 1;
    s.facing = u.facing;
    s.x = static_cast<int16_t>(Ahead(u));
    s.y = static_cast<int16_t>(u.y + dy);
    s.horizontalSpeed = Toward(u, speed);
    s.verticalSpeed = static_cast<int16_t>(rise);
    s.gravityCounter = 0;
}

void LaunchSimpleArc(User& u, int actionId, ThrowSlot ThrowSlots::*member) {
    if (!Launches(u, actionId)) return;
    ThrowSlot& s = u.throwSlots.*member;
    if (s.active) return;
    Place(s, u, -30, 8, 6);
}

// Counts a gravity tick: every (threshold + 1)th step rise drops by 1.
void Gravity(ThrowSlot& s, int threshold) {
    // The old count is compared: with threshold 1 the calls see 0, 1 and 2, and the third lowers
    // the rise; with threshold 4 the sixth does.
    if (s.gravityCounter++ > threshold) {
        s.gravityCounter = 0;
        --s.verticalSpeed;
    }
}

// Returns true when the object ended on the map.
bool FlyArc(ThrowSlot& s) {
    s.x = static_cast<int16_t>(s.x + s.horizontalSpeed);
    s.y = static_cast<int16_t>(s.y - s.verticalSpeed);
    Gravity(s, 1);
    // Landing is tested only while falling, so a rising object passes through cells. From rise 6
    // it climbs 3 * (6 + 5 + 4 + 3 + 2 + 1) = 63 and first has a negative rise on step 21.
    if (s.verticalSpeed < 0 && !Empty(s.x, s.y)) {
        s.active = 0;
        return true;
    }
    return false;
}

void FlyStraight(ThrowSlot& s, int16_t& steps, int lastStep) {
    s.x = static_cast<int16_t>(s.x + s.horizontalSpeed);
    // The map is ignored. With lastStep 70 the object ends on step 71, after 71 * 15 = 1065 units
    // at the speed of action 20.
    if (++steps > lastStep) s.active = 0;
}

void FlyLobbed(ThrowSlot& s, int16_t& rest) {
    s.x = static_cast<int16_t>(s.x + s.horizontalSpeed);
    s.y = static_cast<int16_t>(s.y - s.verticalSpeed);
    Gravity(s, 4);
    if (s.verticalSpeed < 0 && !Empty(s.x, s.y + 35)) {
        // At rest the rise is 0, and gravity needs six steps to bring it to -1, so this block runs
        // on every sixth step and the object lies for about 1200 steps, not 200.
        if (rest++ > 200) s.active = 0;
        s.horizontalSpeed = s.verticalSpeed = s.gravityCounter = 0;
        // GetProbedCellTop gets no position and relies on the last map probe, so no other probe
        // may come between it and the Empty test.
        s.y = static_cast<int16_t>(GetProbedCellTop(-35));
    }
}

bool IsWallCell(int a) { return a == kCellSolid || a == kCellWall || a == kCellCeiling; }

void Roll(User& u, ThrowCounters& c) {
    ThrowSlot& s = u.throwSlots.action26;
    int16_t& accel = u.throwSlots.action26Extra1;
    int16_t& accelTick = u.throwSlots.action26Extra2;
    const int magnitude = std::abs(s.horizontalSpeed);
    // Pushes back by what the move below adds: rolling left at -3 into a wall gives + 3 here and -
    // 3 there, so the object stays put.
    if (IsWallCell(GetMapAttribute(s.x - 5, s.y + 61))) s.x = static_cast<int16_t>(s.x + magnitude);
    if (IsWallCell(GetMapAttribute(s.x + 38, s.y + 61))) s.x = static_cast<int16_t>(s.x - magnitude);
    s.x = static_cast<int16_t>(std::clamp<int>(s.x, 32, std::max(32, GetMapRightColumn() * 32)));
    if (c.steps26++ > 200) s.active = 0;
    s.x = static_cast<int16_t>(s.x + s.horizontalSpeed);
    // Acceleration applies on each fifth step, so a roll starting at 1 needs 35 steps on the
    // ground to reach the cap of 8.
    if (accelTick++ > 3) {
        accelTick = 0;
        s.horizontalSpeed = static_cast<int16_t>(std::clamp(s.horizontalSpeed + accel, -8, 8));
    }
    // The slope step goes first because it may shift y before the Empty probe. With no slope and
    // nothing under its centre, the object drops straight down and gathers speed again after
    // landing.
    if (!RollObjectAlongSlope(u, s.facing, std::abs(s.horizontalSpeed)) && Empty(s.x + 38, s.y + 76)) {
        s.horizontalSpeed = 0;
        s.y = static_cast<int16_t>(s.y - s.verticalSpeed);
        Gravity(s, 4);
    }
    if (s.verticalSpeed < 0 && !Empty(s.x + 38, s.y + 76)) {
        s.verticalSpeed = 0;
        s.gravityCounter = 0;
        s.y = static_cast<int16_t>(GetProbedCellTop(-76));
    }
}

bool CellIs(int x, int y, int a, int b) {
    const int v = GetMapAttribute(x, y);
    return v == a || v == b;
}

}  // namespace

void LaunchSkillObject22(User& u) { LaunchSimpleArc(u, 22, &ThrowSlots::action22); }
void LaunchSkillObject21(User& u) { LaunchSimpleArc(u, 21, &ThrowSlots::action21); }
void LaunchSkillObject27(User& u) { LaunchSimpleArc(u, 27, &ThrowSlots::action27); }

void LaunchSkillObject19(User& u) {
    if (!Launches(u, 19)) return;
    for (ThrowSlot& s : u.throwSlots.action19) {
        if (s.active) continue;
        Place(s, u, -30, 8, 6);
        return;
    }
}

void LaunchSkillObject20(User& u) {
    if (!Launches(u, 20) || u.throwSlots.action20.active) return;
    Place(u.throwSlots.action20, u, -45, 15, 0);
    g_counters[u.Row()].steps20 = 0;
}

void LaunchSkillObject25(User& u) {
    if (!Launches(u, 25) || u.throwSlots.action25.active) return;
    Place(u.throwSlots.action25, u, -60, 10, 0);
    g_counters[u.Row()].steps25 = 0;
}

// Action 23 replaces whatever holds the shared slot; action 24 waits for it.
void LaunchSkillObject23(User& u) {
    if (!Launches(u, 23)) return;
    Place(u.throwSlots.action23, u, -60, 1, 2);
    u.throwKind23 = 1;
    // Without this the new object would inherit the rest time of the one it replaced.
    g_counters[u.Row()].rest23 = 0;
}

void LaunchSkillObject24(User& u) {
    if (!Launches(u, 24) || u.throwSlots.action23.active) return;
    Place(u.throwSlots.action23, u, -60, 5, 3);
    u.throwKind23 = 2;
    g_counters[u.Row()].rest23 = 0;
}

void LaunchSkillObject26(User& u) {
    if (!Launches(u, 26) || u.throwSlots.action26.active) return;
    Place(u.throwSlots.action26, u, -90, 1, 2);
    u.throwSlots.action26Extra1 = Toward(u, 1);
    u.throwSlots.action26Extra2 = 0;
    g_counters[u.Row()].steps26 = 0;
}

void UpdateThrownObjects(User& u) {
    ThrowSlots& t = u.throwSlots;
    ThrowCounters& c = g_counters[u.Row()];
    if (t.action22.active && FlyArc(t.action22)) u.SpawnEffectAt(kEffectThrownEnd, t.action22.x, t.action22.y);
    for (ThrowSlot& s : t.action19)
        if (s.active) FlyArc(s);
    if (t.action20.active) FlyStraight(t.action20, c.steps20, 70);
    if (t.action21.active) FlyArc(t.action21);
    if (t.action27.active) FlyArc(t.action27);
    if (t.action23.active) FlyLobbed(t.action23, c.rest23);
    if (t.action25.active) FlyStraight(t.action25, c.steps25, 150);
    if (t.action26.active) Roll(u, c);
}

bool RollObjectAlongSlope(User& u, int facing, int speed) {
    if (facing != kFacingRight && facing != kFacingLeft) return false;
    ThrowSlot& s = u.throwSlots.action26;
    const int x = s.x + 38;
    const int up = facing == kFacingRight ? kCellSlopeUpRight : kCellSlopeUpLeft;
    const int upSteep = facing == kFacingRight ? kCellSteepUpRight : kCellSteepUpLeft;
    const int down = facing == kFacingRight ? kCellSlopeUpLeft : kCellSlopeUpRight;
    const int downSteep = facing == kFacingRight ? kCellSteepUpLeft : kCellSteepUpRight;
    if (CellIs(x, s.y + 74, up, upSteep)) {
        s.y = static_cast<int16_t>(s.y - speed);
        return true;
    }
    // The probe at 92 reaches 16 below the object's foot at 76, so a falling slope is followed
    // before the object counts as airborne.
    if (CellIs(x, s.y + 92, down, downSteep) || CellIs(x, s.y + 74, down, downSteep)) {
        s.y = static_cast<int16_t>(s.y + speed);
        return true;
    }
    if (GetMapAttribute(x, s.y + 92) == kCellStepTop || GetMapAttribute(x, s.y + 78) == kCellStepTop) {
        s.y = static_cast<int16_t>(GetProbedCellTop(-76));
        return true;
    }
    return false;
}

// Only sets the action up; the object appears when the launch function sees the first step of
// frame 1.
void StartItemThrowAction(int actionId) {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    me->stateEntered = 1;    // input blocked
    me->moveSetFlag = 0;     // action not started yet
    me->actionState = kActAction;
    SendUdpSkillAction(actionId, me->facing);
    me->actionId = static_cast<uint8_t>(actionId);
}
