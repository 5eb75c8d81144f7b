/*
 * Moves the ridden vehicles by one step: flyers that gather speed and coast, ground runners that
 * drive, jump and fall, and the constant-speed kind 8. The kinds hand their constants to a shared
 * updater, which finds the row, updates its thrown objects, applies walls or cell stops and then
 * acts on actionState. For flyers the order is probe, stops, steering, because the stops may zero
 * a speed that the steering then adds to the position. Runners keep their sideways speed in
 * mobileSpeedX but jump and fall through verticalImpulse. The landing and action-end helpers used
 * by the legged mounts live here too.
 */
#include "fight/MobileMoves.h"

#include <cstdlib>

#include "core/Game.h"
#include "fight/AfterEffects.h"
#include "fight/EffectMessages.h"
#include "fight/MapContact.h"
#include "fight/MobileSteps.h"
#include "fight/RideMessages.h"
#include "fight/ThrownObjects.h"
#include "fight/UserUpdate.h"
#include "media/SoundFrontDoor.h"
#include "player/UserMovement.h"
#include "world/MapClass.h"

using namespace mobile_steps;

namespace {

constexpr int kSkyZone = 22;
// Limit in px per step on each axis for the inertial flyers. CoastMobile also caps its sinking
// with it, and so it holds for kind 8 as well.
constexpr int kFlyerTop = 8;

bool OneOf(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}

// Slopes need their own test because landing on them uses another offset from the cell top, 16
// instead of -1, and in a fall a lower impulse.
bool SlopeCell(int cell) { return cell >= 15 && cell <= 18; }

// --- inertial flyers

struct FlyerSpec {
    // Both are step counts: period goes to the speed changes and the decay, gravity to CoastMobile
    // as the interval of the idle sink.
    int period, gravity;
    bool wideSink;  // the sink stops of the up-diagonals: 2, 3, 15, 16, 19 (else 2, 3)
    int engineSound;
};

// Idle coasts, the four straight directions go to the Steer functions, and the diagonals are
// worked out here because they drive both axes at once.
void UpdateInertialFlyer(int row, const FlyerSpec& spec) {
    User* pu = FighterRow(row);
    if (!pu) return;
    User& u = *pu;
    if (spec.engineSound && IsLocal(row)) PlaySoundEffectLoop(spec.engineSound);
    UpdateThrownObjects(u);
    uint8_t wall = 0, floor = 0, ceiling = 0;
    // The probe uses the speed left from the last step, before this step's steering changes it.
    const int cell = g_FieldMap.ProbeAttribute(u.x + u.mobileSpeedX, u.y + u.mobileSpeedY);
    ApplyMobileCellStops(row, cell, wall, floor, ceiling);
    const int p = spec.period;
    const int s = u.actionState;
    if (s == kSteerIdle) {
        u.mobileAni.Play(0, true);
        CoastMobile(row, p, spec.gravity);
        return;
    }
    // Any other state, such as kSteerHit, gets the stops above but no movement or animation.
    if (s < kSteerUp || s > kSteerDownRight) return;
    u.mobileAni.Play(0, true);
    switch (s) {
    case kSteerUp: SteerMobileUp(row, p, kFlyerTop, cell, ceiling); return;
    case kSteerDown: SteerMobileDown(row, p, kFlyerTop, cell, floor); return;
    case kSteerLeft: SteerMobileLeft(row, p, kFlyerTop, cell, wall); return;
    case kSteerRight: SteerMobileRight(row, p, kFlyerTop, cell, wall); return;
    case kSteerUpLeft:
    case kSteerUpRight: {
        const bool left = s == kSteerUpLeft;
        u.facing = left ? kFacingLeft : kFacingRight;
        StepTowards(u.mobileSpeedY, u.mobileInertiaY, p, -kFlyerTop);
        // Only the upward speed is limited; a downward speed left from before is worked off step
        // by step.
        Clamp(u.mobileSpeedY, -kFlyerTop, INT16_MAX);
        const bool sinkStop = spec.wideSink ? OneOf(cell, {2, 3, 15, 16, 19}) : OneOf(cell, {2, 3});
        // ApplyMobileCellStops sets no floor stop for the up-diagonals, so a flyer that still
        // sinks is held here. With speed 3 and cell 16, a wideSink flyer stays at its height while
        // another sinks 3 px. Upward motion always passes.
        if (u.mobileSpeedY < 1 || !sinkStop) u.y = static_cast<int16_t>(u.y + u.mobileSpeedY);
        StepTowards(u.mobileSpeedX, u.mobileInertiaX, p, left ? -kFlyerTop : kFlyerTop);
        Clamp(u.mobileSpeedX, -kFlyerTop, kFlyerTop);
        u.facing = left ? kFacingLeft : kFacingRight;
        u.x = static_cast<int16_t>(u.x + u.mobileSpeedX);
        return;
    }
    default: {  // the down-diagonals
        const bool left = s == kSteerDownLeft;
        u.facing = left ? kFacingLeft : kFacingRight;
        StepTowards(u.mobileSpeedX, u.mobileInertiaX, p, left ? -kFlyerTop : kFlyerTop);
        Clamp(u.mobileSpeedX, -kFlyerTop, kFlyerTop);
        u.x = static_cast<int16_t>(u.x + u.mobileSpeedX);
        StepTowards(u.mobileSpeedY, u.mobileInertiaY, p, kFlyerTop);
        Clamp(u.mobileSpeedY, INT16_MIN, kFlyerTop);
        // The floor stop has already zeroed the speed on these cells, but the step towards +8 can
        // make it positive again; this test keeps that from pushing the flyer into the floor.
        if (u.mobileSpeedY < 1 || !OneOf(cell, {2, 3, 15, 16, 19})) u.y = static_cast<int16_t>(u.y + u.mobileSpeedY);
        return;
    }
    }
}

// --- ground runners

struct RunnerSpec {
    int friction;  // the velocity changes by 2 every friction + 1 steps
    int top;
    int slopeStep;
};

// Drive acceleration of 2 towards ±top, facing the way driven.
void Accelerate(User& u, const RunnerSpec& spec, bool right) {
    // With friction 8 the counter passes the limit on the ninth step. Kind 1, starting from rest,
    // reaches 2 after 9 steps, 4 after 18, 6 after 27, and 8 cut to 7 after 36.
    u.mobileInertiaX = static_cast<int16_t>(u.mobileInertiaX + 1);
    if (u.mobileInertiaX > spec.friction) {
        u.mobileInertiaX = 0;
        u.mobileSpeedX = static_cast<int16_t>(u.mobileSpeedX + (right ? 2 : -2));
    }
    // Only the driven side is capped. After a turn the old speed remains and is reduced by 2 at a
    // time, so the runner faces the new way while it still drifts the old one.
    if (right && u.mobileSpeedX > spec.top) u.mobileSpeedX = static_cast<int16_t>(spec.top);
    if (!right && u.mobileSpeedX < -spec.top) u.mobileSpeedX = static_cast<int16_t>(-spec.top);
    u.facing = right ? kFacingRight : kFacingLeft;
    u.x = static_cast<int16_t>(u.x + u.mobileSpeedX);
    u.moveSpeed = static_cast<uint8_t>(std::abs(u.mobileSpeedX));
}

// Lighter than ResetMobileState: mobileSpeedX survives, so a runner that lands while driving keeps
// its pace. The caller supplies y, since slopes and flat cells use different offsets.
void StopOnLanding(User& u, int y) {
    u.actionState = kSteerIdle;
    u.stateEntered = 0;
    u.y = static_cast<int16_t>(y);
}

// y -= impulse, one less every 3 steps (not below -20); lands once falling faster than 4.
void RunnerJump(User& u) {
    // Animation 1 shows while rising, 2 from the top of the jump on.
    u.mobileAni.Play(u.verticalImpulse >= 1 ? 1 : 2, true);
    u.y = static_cast<int16_t>(u.y - u.verticalImpulse);
    const int before = u.verticalImpulseCounter;
    u.verticalImpulseCounter = static_cast<int16_t>(before + 1);
    if (before > 1) {
        u.verticalImpulseCounter = 0;
        u.verticalImpulse = static_cast<int16_t>(u.verticalImpulse - 1);
    }
    if (u.verticalImpulse < -20) u.verticalImpulse = -20;
    const int foot = GetFootTileAttribute(u);
    // Up to a falling speed of 4 the tile is ignored, so the ground the runner takes off from
    // cannot end the jump.
    if (u.verticalImpulse >= -4) return;
    if (SlopeCell(foot)) StopOnLanding(u, GetProbedCellTop(16));
    else if (foot != 0) StopOnLanding(u, GetProbedCellTop(-1));
}

// Sideways speed has three uses: driving and the diagonal jumps add it to x, idling only wears it
// down, and a straight jump neither uses nor changes it.
void UpdateGroundRunner(int row, const RunnerSpec& spec) {
    User* pu = FighterRow(row);
    if (!pu) return;
    User& u = *pu;
    if (IsLocal(row)) PlaySoundEffectLoop(295);
    UpdateThrownObjects(u);
    ApplyWallsAndMapBounds(u);
    switch (u.actionState) {
    case kSteerIdle:
        u.mobileAni.Play(0, true);
        // friction without movement: the stored velocity runs down in the background
        if (u.mobileSpeedX > 0 && ++u.mobileInertiaX > spec.friction) {
            u.mobileInertiaX = 0;
            u.mobileSpeedX = static_cast<int16_t>(u.mobileSpeedX - 2);
        }
        if (u.mobileSpeedX < 0 && ++u.mobileInertiaX > spec.friction) {
            u.mobileInertiaX = 0;
            u.mobileSpeedX = static_cast<int16_t>(u.mobileSpeedX + 2);
        }
        return;
    case kSteerRight:
    case kSteerLeft:
        u.mobileAni.Play(0, true);
        Accelerate(u, spec, u.actionState == kSteerRight);
        // The foot tile is looked at only when no slope was followed. With neither, the runner has
        // driven off an edge and starts a fall at impulse 1.
        if (FollowSlope(u, u.facing, spec.slopeStep, false) || GetFootTileAttribute(u) != 0) return;
        u.actionState = kSteerDown;
        u.previousActionState = kSteerDown;
        u.verticalImpulse = 1;
        u.verticalImpulseCounter = 0;
        u.stateEntered = 1;
        return;
    case kSteerUp: RunnerJump(u); return;
    case kSteerUpLeft:
    case kSteerUpRight:
        // Steering works in the air too: the sideways speed changes first, then the jump moves y
        // and tests the landing at the new x.
        Accelerate(u, spec, u.actionState == kSteerUpRight);
        RunnerJump(u);
        return;
    case kSteerDown: {
        u.mobileAni.Play(2, true);
        FallStep(u);
        const int foot = GetFootTileAttribute(u);
        // Slopes catch the runner from impulse 5, other tiles from 7, the same limits as for the
        // legged mounts.
        if (SlopeCell(foot) && u.verticalImpulse > 4) StopOnLanding(u, GetProbedCellTop(16));
        else if (foot != 0 && u.verticalImpulse > 6) StopOnLanding(u, GetProbedCellTop(-1));
        return;
    }
    default: return;
    }
}

}  // namespace

namespace mobile_steps {

void ResetLocalHoldCounters(int row) {
    if (IsLocal(row) && g_pGame) g_pGame->ResetHoldCounters();
}

// For effects 18 and 19 every client plays the sound, but only the rider's own client sends one
// message and adds the five shots.
void FireItemEffectShot(int row, User& u) {
    const int ahead = u.x + Ahead(u, 40, -95);
    switch (u.arenaItemEffect) {
    case 18:
        PlaySoundEffect(318);
        if (!IsLocal(row)) return;
        ++u.effectCounter;
        SendUdpMotionSync(g_localUserIndex, 10, 0);
        // Five shots from one height that differ in spread. The counter was raised once before the
        // loop and rises after each shot: from 10 the shots are numbered 11 to 15 and 16 is left
        // behind.
        for (int spread : {-6, -3, 0, 3, 6}) {
            AddAfterEffect(row, u.effectCounter, ahead, u.y - 36, 7, u.facing, spread);
            ++u.effectCounter;
        }
        return;
    case 19:
        PlaySoundEffect(318);
        if (!IsLocal(row)) return;
        ++u.effectCounter;
        SendUdpMotionSync(g_localUserIndex, 11, 0);
        // Here the shots differ in height and share a spread of 0; the numbering runs as above.
        for (int height : {-96, -36, 34, -66, -6}) {
            AddAfterEffect(row, u.effectCounter, ahead, u.y + height, 8, u.facing, 0);
            ++u.effectCounter;
        }
        return;
    case 21:
        // every client spawns the bolt of every rider; nothing is sent
        u.attackPower = u.handAttack;
        if (u.arenaItemEffectDuration > 0) --u.arenaItemEffectDuration;
        AddAfterEffect(row, u.effectCounter, ahead, u.y - 36, u.team != 0 ? 11 : 10, u.facing, 0);
        return;
    default: return;
    }
}

// Ends an action in place: y, running, hitReaction and guarding stay as they are. Use
// ResetMobileState when the mount also has to be set down on the ground.
void EndMountAction(int row, User& u) {
    u.mobileAni.Reset();
    u.actionState = kSteerIdle;
    u.stateEntered = 0;
    u.rideJumpRequest = 1;
    u.jumping = 0;
    ResetLocalHoldCounters(row);
}

}  // namespace mobile_steps

void ApplyMobileCellStops(int row, int cell, uint8_t& wallStop, uint8_t& floorStop, uint8_t& ceilingStop) {
    // Cleared before the row is checked, so the caller gets defined flags even for a row that does
    // not exist.
    wallStop = floorStop = ceilingStop = 0;
    User* pu = FighterRow(row);
    if (!pu) return;
    User& u = *pu;
    // The limits are in px, 32 per cell: a map with max_x 100 ends for vehicles at 97 * 32 = 3104.
    const int right = (g_FieldMap.max_x - 3) * 32, bottom = (g_FieldMap.max_y - 3) * 32;
    if (u.y < 32) u.y = 32;
    if (u.x < 32) u.x = 32;
    if (u.x > right) u.x = static_cast<int16_t>(right);
    if (u.y > bottom) u.y = static_cast<int16_t>(bottom);
    // Takes the sideways step back in advance. At x 500 with speed 5 and cell 15, a climbing flyer
    // is set to 495, and SteerMobileUp then adds the 5 again, so it stays at 500. This must come
    // before the wall stop zeroes the speed.
    if (cell >= 1 && cell <= 49 && cell != 1 && cell != 21) u.x = static_cast<int16_t>(u.x - u.mobileSpeedX);
    const int s = u.actionState;
    // These are the states without an upward part. Cells 3 and 33 stop sideways travel as well,
    // the others in this list only the sinking.
    if (OneOf(s, {0, 2, 3, 4, 7, 8}) && OneOf(cell, {2, 3, 15, 16, 19, 33})) {
        floorStop = 1;
        u.mobileSpeedY = 0;
    }
    if (OneOf(s, {2, 4, 5, 6, 7, 8}) && OneOf(cell, {3, 33})) {
        wallStop = 1;
        u.mobileSpeedX = 0;
    }
    // A ceiling exists only in this zone and only for cell 33; elsewhere climbing is limited by
    // the map edge alone.
    if (u.zone == kSkyZone && OneOf(s, {1, 5, 6}) && cell == 33) {
        ceilingStop = 1;
        u.mobileSpeedY = 0;
    }
}

// Moves with the old speed and changes it afterwards. A speed that gravity adds is therefore seen
// by the next step's probe first, and over a floor cell it is zeroed again before it moves the
// vehicle.
void CoastMobile(int row, int period, int gravityPeriod) {
    User* pu = FighterRow(row);
    if (!pu) return;
    User& u = *pu;
    u.x = static_cast<int16_t>(u.x + u.mobileSpeedX);
    u.y = static_cast<int16_t>(u.y + u.mobileSpeedY);
    Decay(u.mobileSpeedX, u.mobileInertiaX, period);
    Decay(u.mobileSpeedY, u.mobileInertiaY, period);
    // gravity shares the vertical counter with the decay
    u.mobileInertiaY = static_cast<int16_t>(u.mobileInertiaY + 1);
    // With gravityPeriod 14 the counter has to reach 15 before the sink grows by 1 px per step.
    if (u.mobileInertiaY > gravityPeriod) {
        u.mobileInertiaY = 0;
        u.mobileSpeedY = static_cast<int16_t>(u.mobileSpeedY + 1);
    }
    if (u.mobileSpeedY > kFlyerTop) u.mobileSpeedY = kFlyerTop;
}

// Sideways speed is not steered here: it still moves the vehicle and then decays, so a climb begun
// in flight bends gradually into the vertical.
void SteerMobileUp(int row, int period, int topSpeed, int cell, uint8_t ceilingStop) {
    User* pu = FighterRow(row);
    if (!pu) return;
    User& u = *pu;
    StepTowards(u.mobileSpeedY, u.mobileInertiaY, period, -topSpeed);
    Clamp(u.mobileSpeedY, -topSpeed, INT16_MAX);
    u.x = static_cast<int16_t>(u.x + u.mobileSpeedX);
    // still sinking, only solid ground holds it
    const bool held = u.mobileSpeedY < 1 ? ceilingStop != 0 : (cell == 2 || cell == 3);
    if (!held) u.y = static_cast<int16_t>(u.y + u.mobileSpeedY);
    Decay(u.mobileSpeedX, u.mobileInertiaX, period);
}

void SteerMobileDown(int row, int period, int topSpeed, int, uint8_t floorStop) {
    User* pu = FighterRow(row);
    if (!pu) return;
    User& u = *pu;
    StepTowards(u.mobileSpeedY, u.mobileInertiaY, period, topSpeed);
    Clamp(u.mobileSpeedY, INT16_MIN, topSpeed);
    u.x = static_cast<int16_t>(u.x + u.mobileSpeedX);
    // A floor stop blocks only downward speed; what is left of an upward speed still moves the
    // vehicle.
    if (u.mobileSpeedY < 1 || !floorStop) u.y = static_cast<int16_t>(u.y + u.mobileSpeedY);
    Decay(u.mobileSpeedX, u.mobileInertiaX, period);
}

namespace {
void SteerSideways(int row, int period, int topSpeed, uint8_t wallStop, bool right) {
    User* pu = FighterRow(row);
    if (!pu) return;
    User& u = *pu;
    u.facing = right ? kFacingRight : kFacingLeft;
    // Against a wall the speed is neither built up nor applied, but the vehicle still turns, and
    // its vertical drift goes on and decays.
    if (!wallStop) {
        StepTowards(u.mobileSpeedX, u.mobileInertiaX, period, right ? topSpeed : -topSpeed);
        Clamp(u.mobileSpeedX, -topSpeed, topSpeed);
        u.x = static_cast<int16_t>(u.x + u.mobileSpeedX);
    }
    u.y = static_cast<int16_t>(u.y + u.mobileSpeedY);
    Decay(u.mobileSpeedY, u.mobileInertiaY, period);
}
}  // namespace

void SteerMobileLeft(int row, int period, int topSpeed, int, uint8_t wallStop) {
    SteerSideways(row, period, topSpeed, wallStop, false);
}
void SteerMobileRight(int row, int period, int topSpeed, int, uint8_t wallStop) {
    SteerSideways(row, period, topSpeed, wallStop, true);
}

void MoveMobileUp(int row, int, int speed, int, uint8_t stop) {
    User* u = FighterRow(row);
    if (u && !stop) u->y = static_cast<int16_t>(u->y - speed);
}
void MoveMobileDown(int row, int, int speed, int, uint8_t stop) {
    User* u = FighterRow(row);
    if (u && !stop) u->y = static_cast<int16_t>(u->y + speed);
}
void MoveMobileLeft(int row, int, int speed, int, uint8_t stop) {
    User* u = FighterRow(row);
    if (!u) return;
    // Turning comes before the stop test, so a blocked vehicle still faces the way it is steered.
    u->facing = kFacingLeft;
    if (!stop) u->x = static_cast<int16_t>(u->x - speed);
}
void MoveMobileRight(int row, int, int speed, int, uint8_t stop) {
    User* u = FighterRow(row);
    if (!u) return;
    u->facing = kFacingRight;
    if (!stop) u->x = static_cast<int16_t>(u->x + speed);
}

// Full landing, in contrast to EndMountAction. The height comes from the cell probed last, so the
// caller must have probed the landing place and nothing else since.
void ResetMobileState(int row) {
    User* pu = FighterRow(row);
    if (!pu) return;
    User& u = *pu;
    u.y = static_cast<int16_t>(GetProbedCellTop(-1));
    u.mobileAni.Reset();
    u.actionState = kSteerIdle;
    // No real state equals this value, so the return to idle counts as a change when the ride
    // state is sent below.
    u.previousActionState = kActNone;
    u.stateEntered = 0;
    u.rideJumpRequest = 1;
    u.jumping = 0;
    u.running = 0;
    u.hitReaction = 0;
    u.guarding = 0;
    if (IsLocal(row)) {
        ResetLocalHoldCounters(row);
        SendUdpRideStateIfChanged();
    }
    AttachToPlatform(u);
}

// False if either row is missing, which keeps the sound silent. The local rider is always near
// himself.
bool IsNearLocalPlayer(int row) {
    const User* u = FighterRow(row);
    const User* me = FighterRow(g_localUserIndex);
    if (!u || !me) return false;
    return me->x - 1000 < u->x && u->x < me->x + 1000 && me->y - 1000 < u->y && u->y < me->y + 1000;
}

void UpdateMobileKind0(int row) { UpdateInertialFlyer(row, {14, 14, true, 0}); }
void UpdateMobileKind2(int row) { UpdateInertialFlyer(row, {2, 40, true, 299}); }
// Same numbers as kind 0, but on the up-diagonals only cells 2 and 3 hold its sinking.
void UpdateMobileKind4(int row) { UpdateInertialFlyer(row, {14, 14, false, 0}); }

void UpdateMobileKind1(int row) { UpdateGroundRunner(row, {8, 7, 9}); }
void UpdateMobileKind7(int row) { UpdateGroundRunner(row, {4, 9, 9}); }
// Its top of 12 is reached from rest after six changes of 2, one every 5 steps, so after 30 steps.
void UpdateMobileKind9(int row) { UpdateGroundRunner(row, {4, 12, 12}); }
void UpdateMobileKind10(int row) { UpdateGroundRunner(row, {8, 9, 9}); }

// Flies at a fixed 7 px per step without building up speed. The moves do not write mobileSpeedX/Y;
// only idling makes use of them, through CoastMobile.
void UpdateMobileKind8(int row) {
    User* pu = FighterRow(row);
    if (!pu) return;
    User& u = *pu;
    constexpr int kSpeed = 7;
    if (IsLocal(row)) PlaySoundEffectLoop(296);
    UpdateThrownObjects(u);
    if (u.moveSetFlag == 1) {
        u.attackPower = u.handAttack;
        // Cleared before firing, so one request gives one call.
        u.moveSetFlag = 0;
        FireItemEffectShot(row, u);
    }
    const int s = u.actionState;
    int dx = kSpeed, dy = kSpeed;
    switch (s) {
    case 1: case 3: dx = 0; break;
    case 2: dy = 0; break;
    case 4: dx = -kSpeed; dy = 0; break;
    case 5: dx = -kSpeed; dy = -kSpeed; break;
    case 6: dy = -kSpeed; break;
    case 7: dx = -kSpeed; break;
    default: break;
    }
    uint8_t wall = 0, floor = 0, ceiling = 0;
    const int cell = g_FieldMap.ProbeAttribute(u.x + dx, u.y + dy);
    ApplyMobileCellStops(row, cell, wall, floor, ceiling);
    switch (s) {
    case 0:
        u.mobileAni.Play(0, true);
        CoastMobile(row, 2, 40);
        return;
    case 1: u.mobileAni.Play(0, true); MoveMobileUp(row, 0, kSpeed, cell, ceiling); return;
    case 3: u.mobileAni.Play(0, true); MoveMobileDown(row, 0, kSpeed, cell, floor); return;
    case 2: u.mobileAni.Play(1, true); MoveMobileRight(row, 0, kSpeed, cell, wall); return;
    case 4: u.mobileAni.Play(1, true); MoveMobileLeft(row, 0, kSpeed, cell, wall); return;
    // Each axis has its own stop flag, so a vehicle blocked on one axis slides along the other.
    case 5: case 6:
        u.mobileAni.Play(1, true);
        MoveMobileUp(row, 0, kSpeed, cell, ceiling);
        if (s == 5) MoveMobileLeft(row, 0, kSpeed, cell, wall);
        else MoveMobileRight(row, 0, kSpeed, cell, wall);
        return;
    case 7: case 8:
        u.mobileAni.Play(1, true);
        MoveMobileDown(row, 0, kSpeed, cell, floor);
        if (s == 7) MoveMobileLeft(row, 0, kSpeed, cell, wall);
        else MoveMobileRight(row, 0, kSpeed, cell, wall);
        return;
    // Lasts a single step and leads back to idle, without the push the legged mounts receive.
    case kSteerHit:
        // the protection after a hit runs again from its start
        u.visible = 0;
        u.respawnCounter = 0;
        u.stateEntered = 0;
        u.actionState = kSteerIdle;
        return;
    default: return;
    }
}
