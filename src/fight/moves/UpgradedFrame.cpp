/*
 * Gives the move tables shared landing and vertical-speed steps, and steers the local fighter
 * during action 14. Steering tries a one-pixel move, takes it back at a wall, turns the fighter
 * when the clock allows, and shows the peers a briefly borrowed walk state. The caller owns the
 * clock, so its stamp carries over between actions.
 */
#include "fight/moves/UpgradedFrame.h"

#include <cstdlib>

#include "core/Game.h"
#include "fight/ActionStates.h"
#include "fight/FighterMessages.h"
#include "fight/MapContact.h"
#include "fight/StateSteps.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace upgraded_rows {

namespace {
constexpr uint32_t kSteerTurnMs = 500;

// Attributes 16 and 18 block only a step left, 15 and 17 only a step right; the other four block
// both.
bool BlocksLeftStep(int attribute) {
    switch (attribute) {
    case 2: case 3: case 33: case 16: case 18: case 20: return true;
    default: return false;
    }
}
bool BlocksRightStep(int attribute) {
    switch (attribute) {
    case 2: case 3: case 33: case 15: case 17: case 20: return true;
    default: return false;
    }
}
}  // namespace

void StepByVerticalSpeed(User& u, int absolute) { u.Step(absolute ? std::abs(u.verticalImpulse) : u.verticalImpulse); }

void LandAndEndNow(User& u) {
    u.ResetAction();
    Engine().PlaySound(kLandingSound);
}

// With threshold -1 a speed of -2 lands, while -1 or a rise does not.
bool LandedBelow(User& u, int threshold) {
    if (!state_steps::OnGround(u) || u.verticalImpulse >= threshold) return false;
    state_steps::LandFlat(u);
    return true;
}

bool SteerClock::Due(uint32_t now, uint32_t gap) {
    if (!set) {
        last = now;
        set = true;
    }
    // The unsigned difference stays right when the millisecond clock wraps.
    if (now - last < gap) return false;
    last = now;
    return true;
}

void SteerAction14(int firstFrame, int lastFrame, SteerClock& clock) {
    User* me = FighterRow(g_localUserIndex);
    if (!me || !g_pGame || me->actionState != kActAction || me->actionId != kActionSuperSpecial) return;
    const int frame = me->bodyAni.GetFrame();
    if (frame < firstFrame || frame > lastFrame) return;
    const bool left = g_pGame->IsLeftHeld(), right = g_pGame->IsRightHeld();
    if (left == right) return;
    if (left) {
        --me->x;
        if (BlocksLeftStep(GetAttributeAheadLeft(*me))) ++me->x;
    } else {
        ++me->x;
        if (BlocksRightStep(GetAttributeAheadRight(*me))) --me->x;
    }
    if (clock.Due(timeGetTime(), kSteerTurnMs)) me->facing = left ? kFacingLeft : kFacingRight;
    // the peers see a walk on every steered step
    me->actionState = left ? kActWalkLeft : kActWalkRight;
    SendUdpActionState(2);
    // Put back at once, or the next step would run as a walk and cut the action short.
    me->actionState = kActAction;
}

}  // namespace upgraded_rows
