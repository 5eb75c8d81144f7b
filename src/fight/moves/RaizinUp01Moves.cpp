/*
 * Supplies the move tables of fighter type 23 and the code its rows cannot express. A setup row
 * gives a starting action its motion, power source, sound and impulses; frame rows then act on it
 * by animation frame and call DashOutAndBack or TwinShot where fixed operations do not suffice.
 * The special keeps its progress in the move phase between steps. Steering works beside the tables
 * on the local fighter alone, so its two clocks can be file-wide.
 */
#include "fight/moves/RaizinUp01Moves.h"

#include <climits>

#include "core/Game.h"
#include "fight/ActionStates.h"
#include "fight/CommonKeys.h"
#include "fight/FighterMessages.h"
#include "fight/MapContact.h"
#include "fight/moves/UpgradedFrame.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {
using namespace upgraded_rows;

constexpr int kDashSpeed = 15;

// The special dashes out and back, turning on the first steps of frames 3
// and 6, then leaps; its part is the move phase.
void DashOutAndBack(User& u, int) {
    const int frame = u.bodyAni.GetFrame();
    // The setup row of move 13 starts the phase at 1. Part 1 dashes on frames 0 to 2, part 2 on
    // frames 3 to 5, and part 3 is the leap; with any other value the function does nothing.
    const int part = MovePhase(u);
    if (part == 3) {
        // The leap uses the vertical impulse of 15 from the setup row, which the two dashes leave
        // alone. The landing test comes last so that it sees the position after the move.
        u.Step(3);
        BlockAtSlopeWalls(u);
        FollowSlope(u, u.facing, static_cast<int8_t>(u.moveSpeed), true);
        u.ApplyVerticalImpulse(1, 1);
        if (LandedBelow(u, -1)) LandAndEndNow(u);
        return;
    }
    if (part != 1 && part != 2) return;
    const int turn = part == 1 ? 3 : 6;
    // Raising the part moves the next turn on: at frame 3 part 1 becomes 2, whose turn is frame 6.
    // The turning step itself does not dash.
    if (frame == turn && u.bodyAni.Tick() == 0) {
        MovePhase(u) = static_cast<uint8_t>(part + 1);
        u.TurnAround();
    } else if (frame >= turn - 3 && frame < turn) {
        u.Step(kDashSpeed);
        FollowSlope(u, u.facing, static_cast<int8_t>(u.moveSpeed), false);
    }
}

// Move 12 fires kind 11, or kind 12 while 11 lives, or nothing while both do.
void TwinShot(User& u, int) {
    const int x = u.facing == kFacingRight ? u.x + 47 : u.x - 47;
    for (int kind : {11, 12}) {
        if (Engine().HasProjectile(u.Row(), kind)) continue;
        Engine().SpawnProjectile(u.Row(), kind, x, u.y, u.facing, u.GetAttackPower(), 2);
        // Leaving after one spawn keeps a single call from firing both kinds.
        return;
    }
}

// The full-KI special hits with 1.5 times the special value.
void StartMoves(User& u) {
    RaizinUp01Moves::StartSkill(u);
    // Written after the shared start so that it has the last word on the power. Multiplying before
    // the integer division keeps the half: 75 gives 225 / 2 = 112.
    if (u.actionId == kActionSuperSpecial) u.attackPower = u.specialAttack * 3 / 2;
}

// The row of move 13 must keep movePhase = 1, or DashOutAndBack never leaves its early return.
constexpr SetupRow kSetup[] = {
    RunningAttack(6, 13, &PlayMoveSoundDashZ, 10, true),
    RunningAttack(7, 14, &PlayMoveSoundDashX, 10, true),
    kMove8,
    kMove9,
    Move(10, 21, P::Skill2, &PlayMoveSoundZC, true, kNoImpulse, 14),
    Move(11, 34, P::Skill4, &PlayMoveSoundXC, true),
    kMove12,
    {.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 24, .powerFrom = P::Special, .clearsPlatform = true,
     .specialFlash = true, .moveSound = &PlayMoveSoundV, .verticalImpulse = 15, .movePhase = 1},
    Move(14, 36, P::Unchanged, &PlayMoveSoundV2, true, kNoImpulse, kNoImpulse, true),
    kGrab,
    {.ids = Ids({20}), .motionFrom = M::Fixed, .motion = 26, .soundEffect = 14},
    kThrow22,
    kItemThrowsBut20,
};

constexpr FrameRow kFrames[] = {
    kWalkPunch,
    kDashPush,
    {Ids({8}), {Shot(At(10), 10, 45, 64, 1)}},
    LeapRow(Ids({10}), From(2), 3, 2, LandAndEnd(From(2))),
    {Ids({11}), {Forward(Within(7, 18), 4), Slope(Within(7, 18))}},
    {Ids({12}), {{Op::Call, At(9), 0, 0, 0, 0, &TwinShot}}},
    {Ids({13}), {SpecialAfterimage(), {Op::Call, Always(), 0, 0, 0, 0, &DashOutAndBack}}},
    // the steering of the input step moves it
    {Ids({14}), {SpecialAfterimage()}},
};

constexpr SetupRow kSkillSetup[] = {
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundAS,
     .verticalImpulse = 5, .movePhase = 1},
    Move(41, 40, P::Skill2, &PlayMoveSoundSD),
    Move(42, 39, P::Skill3, &PlayMoveSoundDF, true, 20),
    Move(43, 34, P::Skill4, &PlayMoveSoundAD),
    Move(44, 37, P::Skill5, &PlayMoveSoundSF, false, kNoImpulse, 6),
};

// In skill 44 the fighter is marked airborne before the landing test of the same step, and the
// moves after it are tied to IfInAir, so a step that lands does not also travel.
constexpr FrameRow kSkillFrames[] = {
    // a hop that ends on the ground once falling
    {Ids({40}),
     {LandAndEnd(Always(), 0),
      Forward(IfInAir(Always()), 4),
      Walls(IfInAir(Always())),
      Slope(IfInAir(Always()), true),
      Rise(IfInAir(Always()), 2)}},
    {Ids({42}), {Push(Always(), 2), Slope(Always())}},
    {Ids({43}), {Forward(Within(9, 19), 4), Slope(Within(9, 19))}},
    // down before frame 5 it waits on the ground until frame 9
    {Ids({44}),
     {{Op::SetAirborne, Within(0, 5)},
      LandOnly(Within(0, 5), 0),
      {Op::SetFrame, IfLanded(Within(5, 5)), 6},
      Rise(IfInAir(Within(0, 5)), 2),
      Forward(IfInAir(Within(0, 5)), 5),
      Walls(IfInAir(Within(0, 5))),
      Slope(IfInAir(Within(0, 5)), true),
      {Op::SetHorizontalImpulse, At(9), 16},
      Push(From(9), 2),
      Slope(From(9))}},
};

const MoveSetData kData{.type = 23, .input = {.crouch = kCrouchUpgraded, .attack = 1, .skill = 1},
                        .startSkill = &StartMoves, .updateSkill = &RaizinUp01Moves::UpdateSkill, .setup = kSetup,
                        .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames};

SteerClock g_steer14, g_turn43;
constexpr uint32_t kTurn43Ms = 250;

// Skill 43 turns to the one arrow held, at most every 250 ms.
void Turn43(User& me) {
    // The input step gets here during other actions too, so the action is checked first; the null
    // check guards the key queries below.
    if (me.actionState != kActAction || me.actionId != kActionSkillAD || !g_pGame) return;
    const int frame = me.bodyAni.GetFrame();
    // The same frames 9 to 19 in which the skill's row moves it forward, so a turn redirects that
    // movement.
    if (frame < 9 || frame > 19) return;
    const bool left = g_pGame->IsLeftHeld(), right = g_pGame->IsRightHeld();
    // Both arrows or neither count as no choice. The clock is asked last, so it is not consulted
    // without a single held arrow.
    if (left == right || !g_turn43.Due(timeGetTime(), kTurn43Ms)) return;
    me.facing = left ? kFacingLeft : kFacingRight;
    // Sent also when the fighter already faces the held way, as the old facing is not compared.
    SendUdpActionState(3);
}

void Steering() {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SteerAction14(10, INT_MAX, g_steer14);
    Turn43(*me);
}
}  // namespace

TB_TABLE_MOVE_SET_WITH(RaizinUp01Moves, kData, Options(&Steering))
