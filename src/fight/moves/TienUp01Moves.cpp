#include "fight/moves/TienUp01Moves.h"

#include "core/Game.h"
#include "fight/ActionStates.h"
#include "fight/CommonKeys.h"
#include "fight/FighterMessages.h"
#include "fight/MapContact.h"
#include "fight/StateSteps.h"
#include "fight/moves/UpgradedFrame.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {
using namespace upgraded_rows;


// --- move 10: four hops, each phase waiting for its own frames
struct Hop {
    int from, landFrame, speed, risePer, nextSpeed;
};
constexpr Hop kHops[] = {{9, 10, 4, 1, 11}, {13, 14, 6, 1, 11}, {17, 18, 7, 1, 4}, {20, 24, 2, 2, 0}};

void StepWalled(User& u, int speed) {
    u.Step(speed);
    BlockAtSlopeWalls(u);
    FollowSlope(u, u.facing, static_cast<int8_t>(u.moveSpeed), true);
}

// A hop that lands on another frame than its phase expects stays on the
// ground in that phase; the action then ends with its animation.
void Hops(User& u, int) {
    const int phase = MovePhase(u);
    if (phase < 1 || phase > 4) return;
    const Hop& h = kHops[phase - 1];
    const int frame = u.bodyAni.GetFrame();
    if (frame < h.from) return;
    // the third hop only rises until it is down
    if (phase != 3) StepWalled(u, h.speed);
    u.ApplyVerticalImpulse(h.risePer - 1, 1);
    const bool landed = LandedBelow(u, -1);
    if (phase == 3 && !landed) StepWalled(u, h.speed);
    if (!landed) return;
    if (phase == 4) {
        if (frame == h.landFrame) JumpToFrame(u, h.landFrame + 1);
        LandAndEndNow(u);
    } else if (frame == h.landFrame) {
        MovePhase(u) = static_cast<uint8_t>(phase + 1);
        SetVerticalImpulse(u, h.nextSpeed);
        JumpToFrame(u, h.landFrame + 1);
    }
}

// --- the special 14: three volleys from above, a 309 px leap, and a fall
// looping frames 61..63 until the ground
constexpr int kLeap = 309, kFallFirst = 61, kFallLast = 63, kLanded = 64;

void Special14(User& u, int) {
    const int began = u.bodyAni.GetFrame();
    if (MovePhase(u) == 2 && began >= kFallFirst && began <= kFallLast) {
        StepWalled(u, 18);
        u.ApplyVerticalImpulse(0, 1);
        if (began == kFallLast) JumpToFrame(u, kFallFirst);
        if (GetFootTileAttribute(u) != 0) {
            JumpToFrame(u, kLanded);
            Engine().PlaySound(kLandingSound);
            state_steps::LandFlat(u);
        }
    }
    if (u.bodyAni.PlayOnce(u.motion)) {
        u.ResetAction();
        return;
    }
    if (MovePhase(u) == 1 && began == kFallFirst && u.bodyAni.Tick() == 0) {
        // a plain change of y: the map bounds of the next step clamp it
        u.y = static_cast<int16_t>(u.y - kLeap);
        MovePhase(u) = 2;
        SetVerticalImpulse(u, -20);
    }
}

// Move 9 hits one below the skill-3 value.
void StartMoves(User& u) {
    if (u.actionId == kActionCommandCV) u.attackPower = u.skillAttacks[2] - 1;
}

// No move leaves the moving platform.
constexpr SetupRow kSetup[] = {
    RunningAttack(6, 13, &PlayMoveSoundDashZ, 13, false),
    RunningAttack(7, 14, &PlayMoveSoundDashX, 13, false),
    kMove8,
    Move(9, 22, P::Unchanged, &PlayMoveSoundCV),
    {.ids = Ids({10}), .motionFrom = M::Fixed, .motion = 21, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundXC,
     .verticalImpulse = 6, .movePhase = 1},
    Move(11, 26, P::Skill4, &PlayMoveSoundZC),
    kMove12,
    Move(13, 24, P::Special, &PlayMoveSoundV, false, kNoImpulse, 15, true),
    {.ids = Ids({14}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Special, .specialFlash = true,
     .moveSound = &PlayMoveSoundV2, .movePhase = 1},
    kGrab,
    kThrow22,
    kItemThrows,
};

constexpr FrameRow kFrames[] = {
    kWalkPunch,
    kDashPush,
    {Ids({8}), {Shot(At(14), 24, 93, 0, 1), Shot(At(14), 23, 103, 0, 0)}},
    {Ids({10}), {{Op::Call, Always(), 0, 0, 0, 0, &Hops}}},
    // hands the walk speed on when it ends
    {Ids({11}),
     {Shot(At(6), 25, 0, 100, 5),
      Forward(Within(7, 12), 3),
      Slope(Within(7, 12)),
      {Op::StepUnlessBlocked, At(17), 99},
      {Op::PlayOwnAnimation, Always(), kEndPlayedOut, 1}}},
    {Ids({12}), {Shot(At(7), 26, 170, 0, 6)}},
    // a slowing rise that ends hovering, then the slam
    {Ids({13}),
     {SpecialAfterimage(),
      {Op::SetAirborne, Within(12, 23)},
      {Op::ShiftYByImpulse, Within(12, 23), -1},
      {Op::LowerVerticalSpeed, Within(12, 23), 1, 0, 0},
      {Op::SetVerticalSpeed, Within(24, 24), -15},
      Rise(Within(25, 25), 1),
      LandOnly(Within(25, 25)),
      {Op::SetFrame, IfLanded(Within(25, 25)), 26},
      {Op::Sound, IfLanded(Within(25, 25)), kLandingSound}}},
    {Ids({14}),
     {{Op::SetAirborne, Always()},
      {Op::Afterimage, Within(kFallFirst, kFallLast), 0, 0, 64},
      Shot(At(37), 27, 0, 109, 2),
      Shot(At(45), 27, 0, 109, 2),
      Shot(At(53), 27, 0, 109, 2),
      Shot(At(38), 28, 0, 209, 3),
      Shot(At(46), 28, 0, 209, 3),
      Shot(At(54), 28, 0, 209, 3),
      Shot(At(39), 29, 0, 309, 4),
      Shot(At(47), 29, 0, 309, 4),
      Shot(At(55), 29, 0, 309, 4),
      {Op::Call, Always(), 0, 0, 0, 0, &Special14}}},
};

const MoveSetData kData{.type = kFighterTienUp01,
                        .input = {.crouch = kCrouchUpgraded, .attack = 1, .skill = kNoSkillKeys},
                        .startSkill = &StartMoves, .setup = kSetup, .frames = kFrames, .ownAnimation = Ids({11, 14})};

// The hops of move 10 turn to the one arrow held on their landing frames.
void TurnHops(User& me) {
    if (me.actionState != kActAction || me.actionId != kActionCommandXC || !g_pGame) return;
    switch (me.bodyAni.GetFrame()) {
    case 10: case 11: case 14: case 15: case 18: case 19: case 24: case 25: break;
    default: return;
    }
    const bool left = g_pGame->IsLeftHeld(), right = g_pGame->IsRightHeld();
    if (left == right) return;
    me.facing = left ? kFacingLeft : kFacingRight;
    SendUdpActionState(3);
}

SteerClock g_steer14;

void Steering() {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    TurnHops(*me);
    SteerAction14(37, 60, g_steer14);
}
}  // namespace

namespace TienUp01Moves {
void HandleInput() { moves::RunMoveSetInput(kData.input, Options(&Steering)); }
void Update(User& u) { moves::RunMoveSetUpdate(u, kData, Options()); }
const moves::MoveSetData& Data() { return kData; }
}  // namespace TienUp01Moves
