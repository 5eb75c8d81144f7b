#include "fight/moves/TienMoves.h"

#include "core/Game.h"
#include "fight/ActionStates.h"
#include "fight/CommonKeys.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "fight/FighterTables.h"
#include "fight/MapContact.h"
#include "fight/StateSteps.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserSounds.h"

namespace {
using namespace moves;
using M = MotionFrom;
using P = PowerFrom;

constexpr int kBounceImpulse = 11;
constexpr int kParticleKind = 6, kParticleAhead = 50, kParticleMs = 1200;

// actionCounter of the row (zeroed by move 8, read by nothing of Tien's)
int16_t& ActionCounter(User& u) { return u.skillVariant; }
// movePhase of the row
uint8_t& MovePhase(User& u) { return u.skillPhase; }

void SetUpMove8(User& u) {
    if (u.actionId == kActionCommandZX) ActionCounter(u) = 0;
}
void SetUpMove10(User& u) {
    if (u.actionId == kActionCommandXC) MovePhase(u) = 1;
}
// Move 9 hits one point below the skill-3 power; its row keeps this value.
void SetUpMove9(User& u) {
    if (u.actionId == kActionCommandCV) u.attackPower = u.skillAttacks[2] - 1;
}

constexpr SetupRow kSetup[] = {
    {.ids = Ids({8}), .motionFrom = M::Fixed, .motion = 20, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundZX},
    {.ids = Ids({10}), .motionFrom = M::Fixed, .motion = 21, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundXC,
     .verticalImpulse = 6},
    {.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 22, .moveSound = &PlayMoveSoundCV},
    {.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 26, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundZC,
     .verticalImpulse = 7},
    {.ids = Ids({22}), .motionFrom = M::ItemThrow, .powerFrom = P::Punch, .soundEffect = 14},
    {.ids = Ids({18}), .motionFrom = M::Grab, .powerFrom = P::Grab},
    {.ids = Ids({6}), .motionFrom = M::Fixed, .motion = 13, .powerFrom = P::Punch, .moveSound = &PlayMoveSoundDashZ,
     .horizontalImpulse = 13, .verticalImpulse = 4},
    {.ids = Ids({7}), .motionFrom = M::Fixed, .motion = 14, .powerFrom = P::Kick, .moveSound = &PlayMoveSoundDashX,
     .horizontalImpulse = 13, .verticalImpulse = 6},
    {.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 24, .powerFrom = P::Special, .specialFlash = true,
     .moveSound = &PlayMoveSoundV, .verticalImpulse = 15},
    {.ids = Ids({31}), .motionFrom = M::Fixed, .motion = 28, .powerFrom = P::Fixed, .power = 50, .soundEffect = 10},
    {.ids = Ids({32}), .motionFrom = M::Fixed, .motion = 29, .powerFrom = P::Fixed, .power = 50, .soundEffect = 10},
    {.ids = Ids({19, 20, 21, 23, 24, 25, 26, 27}), .motionFrom = M::ItemThrow, .soundEffect = 14},
};

constexpr FrameRow kFrames[] = {
    {Ids({7}),
     {{Op::HorizontalImpulse, Always(), 1, 2},
      {Op::BlockWalls, Always()},
      {Op::FollowSlope, Always(), 1},
      {Op::VerticalImpulse, Always(), 1, 1},
      {Op::Land, Always(), -1, 1, kLandingSound}}},
    {Ids({15, 16, 17}), {{Op::Step, Always(), 2}, {Op::FollowSlope, Always(), 0}}},
    {Ids({2}), {{Op::Step, Always(), 1}, {Op::FollowSlope, Always(), 0}}},
    {Ids({8}), {{Op::Spawn, At(11), 13, 30, 0, 0}, {Op::Spawn, At(11), 14, 10, 0, 1}}},
    {Ids({13}), {{Op::Afterimage, Always(), 0, 0, 64}}},
    {Ids({11}),
     {{Op::Spawn, At(1), 15, 0, 187, 2},
      {Op::Step, Within(2, 6), 1},
      {Op::BlockWalls, Within(2, 6)},
      {Op::FollowSlope, Within(2, 6), 1},
      {Op::VerticalImpulse, Within(2, 6), 1, 1},
      {Op::Land, Within(2, 6), -1, 0, kNoSound},
      {Op::Step, Within(12, 14), 13},
      {Op::BlockWalls, Within(12, 14)},
      {Op::FollowSlope, Within(12, 14), 1}}},
};

// Ground under the feet and the impulse below -1: the feet go onto the cell.
bool Landed(User& u) {
    if (!state_steps::OnGround(u) || u.verticalImpulse >= -1) return false;
    state_steps::LandFlat(u);
    return true;
}

void StepForward(User& u, int speed) {
    u.Step(speed);
    BlockAtSlopeWalls(u);
    FollowSlope(u, u.facing, static_cast<int8_t>(u.moveSpeed), true);
}

// The hopping dash punch: a landing on frame 3 skips to frame 4.
void DashPunch(User& u) {
    u.ApplyHorizontalImpulse(1, 2);
    BlockAtSlopeWalls(u);
    FollowSlope(u, u.facing, static_cast<int8_t>(u.moveSpeed), true);
    const int frame = u.bodyAni.GetFrame();
    if (state_steps::OnGround(u) && u.verticalImpulse < -1) {
        if (frame == 3) JumpToFrame(u, 4);
        state_steps::LandFlat(u);
    } else {
        u.ApplyVerticalImpulse(1, 1);
    }
}

// Bounce on the phase's frame: the next phase, a fresh impulse, the frame after.
void Bounce(User& u, int nextPhase, int impulse, int frame) {
    MovePhase(u) = static_cast<uint8_t>(nextPhase);
    u.verticalImpulse = static_cast<int16_t>(impulse);
    u.verticalImpulseCounter = 0;
    JumpToFrame(u, frame);
}

void BouncingKicks(User& u) {
    const int frame = u.bodyAni.GetFrame();
    switch (MovePhase(u)) {
    case 1:
    case 2: {
        const bool first = MovePhase(u) == 1;
        if (frame < (first ? 4 : 10)) return;
        StepForward(u, first ? 4 : 6);
        u.ApplyVerticalImpulse(0, 1);
        const int bounceFrame = first ? 7 : 13;
        if (state_steps::OnGround(u) && u.verticalImpulse < -1) {
            if (frame == bounceFrame) Bounce(u, first ? 2 : 3, kBounceImpulse, bounceFrame + 1);
            state_steps::LandFlat(u);
        }
        break;
    }
    case 3:
        if (frame < 16) return;
        u.ApplyVerticalImpulse(0, 1);
        if (state_steps::OnGround(u) && u.verticalImpulse < -1) {
            if (frame == 19) Bounce(u, 4, 4, 20);
            state_steps::LandFlat(u);
        } else {
            StepForward(u, 7);
        }
        break;
    case 4:
        if (frame < 21) return;
        StepForward(u, 2);
        u.ApplyVerticalImpulse(1, 1);
        if (Landed(u)) {
            if (frame == 24) JumpToFrame(u, 25);
            u.ResetAction();
            Engine().PlaySound(kLandingSound);
        }
        break;
    default: break;
    }
}

// Rise on frames 12..18, hang, slam down from frame 22.
void Special(User& u) {
    const int frame = u.bodyAni.GetFrame();
    if (frame >= 12 && frame <= 18) {
        u.jumping = 1;
        u.y = static_cast<int16_t>(u.y - u.verticalImpulse);
        if (u.verticalImpulse > 0) --u.verticalImpulse;
        u.verticalImpulseCounter = 0;
    }
    if (frame == 22) u.verticalImpulse = -15;
    if (frame < 23) return;
    u.ApplyVerticalImpulse(0, 1);
    if (!state_steps::OnGround(u) || u.verticalImpulse >= -1) return;
    if (frame == 24) JumpToFrame(u, 25);
    state_steps::LandFlat(u);
    // no reset: the special ends by animation, the sound repeats until then
    Engine().PlaySound(kLandingSound);
}

// The moves that do more than the frame rows can say; they run before them.
void PhasedMoves(User& u) {
    switch (u.actionId) {
    case kActionRunningPunch: DashPunch(u); break;
    case kActionCommandZX:
        if (u.bodyAni.IsFrameEvent(1))
            g_FightSeams.EmitParticle(u.facing == kFacingRight ? u.x + kParticleAhead : u.x - kParticleAhead, u.y,
                                kParticleKind, u.facing, kParticleMs);
        break;
    case kActionCommandXC: BouncingKicks(u); break;
    case kActionSpecial: Special(u); break;
    default: break;
    }
}

void StartMoves(User& u) {
    SetUpMove8(u);
    SetUpMove10(u);
    SetUpMove9(u);
}

// The phased moves reuse the frame's two per-type slots; Tien has no new skills.
const MoveSetData kData{.type = 8, .input = {.crouch = kCrouchBase, .attack = 0, .skill = kNoSkillKeys},
                        .startSkill = &StartMoves, .updateSkill = &PhasedMoves, .setup = kSetup, .frames = kFrames};

// Move 10's bounces may be turned while their frames show.
void TurnWindow() {
    User* row = FighterRow(g_localUserIndex);
    if (!row) return;
    User& me = *row;
    if (me.actionId != kActionCommandXC || me.actionState != kActAction || !g_pGame) return;
    switch (me.bodyAni.GetFrame()) {
    case 7: case 8: case 13: case 14: case 19: case 20: case 24: case 25: break;
    default: return;
    }
    const bool left = g_pGame->IsLeftHeld(), right = g_pGame->IsRightHeld();
    if (left && !right) me.facing = kFacingLeft;
    else if (right && !left) me.facing = kFacingRight;
    else return;
    SendUdpActionState(3);
}
}  // namespace

namespace TienMoves {

// The turn comes after the upkeep handlers: a spring or a landing roll that
// ends move 10 on this step leaves nothing to turn.
void HandleInput() { RunMoveSetInput(kData.input, FrameOptions{.ownKeys = &TurnWindow}); }

void Update(User& u) {
    const bool move11 = u.actionState == kActAction && u.actionId == kActionCommandZC;
    RunMoveSetUpdate(u, kData);
    // move 11 hands the walk speed on when its animation ends
    if (move11 && u.actionState != kActAction) u.moveSpeed = static_cast<uint8_t>(GetFighterTypeParams(8).walkSpeed);
}

const MoveSetData& Data() { return kData; }

}  // namespace TienMoves
