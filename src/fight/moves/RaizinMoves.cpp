/*
 * Defines one type's move set as tables over the shared frame, with code of its own where rows are
 * not enough. Set-up rows write motion, power, impulse and phase; frame rows then move the
 * fighter, calling SpecialPhases for action 13 and Hop for skill 40, which both steer by
 * MovePhase. Turning during skill 43 goes through the ownKeys hook instead, because the usual keys
 * are not read while an action runs. The macro at the end turns the tables into the functions that
 * are registered.
 */
#include "fight/moves/RaizinMoves.h"

#include "core/Game.h"
#include "fight/ActionStates.h"
#include "fight/FighterMessages.h"
#include "fight/MapContact.h"
#include "fight/StateSteps.h"
#include "fight/moves/CroMoves.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {
using namespace cro_rows;

// The step row of skill 43 uses the same two limits, so the fighter can turn just on the frames
// that carry him forward.
constexpr int kTurnFirst = 6, kTurnLast = 14;
constexpr uint32_t kTurnGapMs = 250;

// One for the whole run: the turns of skill 43 come at least 250 ms apart,
// also across uses of the skill.
uint32_t g_lastTurnTime = 0;
// Tells "no time taken yet" from a clock value of 0. The first pass inside the window only starts
// the gap, so even the first turn comes no sooner than 250 ms after it.
bool g_turnTimeSet = false;

// The local row's skill 43 turns to the one arrow key held.
void TurnDuringSkill43() {
    User* me = FighterRow(g_localUserIndex);
    if (!me || !g_pGame || me->actionId != kActionSkillAD || me->actionState != kActAction) return;
    const int frame = me->bodyAni.GetFrame();
    if (frame < kTurnFirst || frame > kTurnLast) return;
    const uint32_t now = timeGetTime();
    if (!g_turnTimeSet) {
        g_lastTurnTime = now;
        g_turnTimeSet = true;
    }
    const bool left = g_pGame->IsLeftHeld(), right = g_pGame->IsRightHeld();
    // Both keys or neither give no direction. The unsigned difference survives the clock's wrap:
    // from 0xFFFFFF00 to 0x10 it is 272 ms, enough for a turn.
    if (left == right || now - g_lastTurnTime < kTurnGapMs) return;
    g_lastTurnTime = now;
    me->facing = left ? kFacingLeft : kFacingRight;
    // Reached only when a turn is made, so these messages are also at least 250 ms apart.
    SendUdpActionState(3);
}

// The wall check follows the step and comes before the slope, so the slope is taken from the
// corrected position.
void Rise(User& u) {
    u.Step(3);
    BlockAtSlopeWalls(u);
    FollowSlope(u, u.facing, static_cast<int8_t>(u.moveSpeed), true);
    u.ApplyVerticalImpulse(1, 1);
}

// Out and back at 15 px a step, turning at the end of each dash; then the
// jump on the impulse of the set-up step. A step runs the phase it began in.
void SpecialPhases(User& u, int) {
    const int frame = u.bodyAni.GetFrame();
    const bool first = u.bodyAni.Tick() == 0;
    switch (MovePhase(u)) {
    case 1:
    case 2: {
        // Phase 1 dashes on frames 0 to 2 and turns on the first tick of frame 3; phase 2 dashes
        // on frames 3 to 5 and turns on frame 6. After two turns the fighter faces his starting
        // direction again for the jump.
        const int turnFrame = MovePhase(u) == 1 ? 3 : 6;
        if (frame >= turnFrame - 3 && frame < turnFrame) {
            u.Step(15);
            FollowSlope(u, u.facing, static_cast<int8_t>(u.moveSpeed), false);
        } else if (frame == turnFrame && first) {
            ++MovePhase(u);
            u.TurnAround();
        }
        break;
    }
    case 3:
        Rise(u);
        // Tested after Rise has moved the fighter, and only from an impulse of -2 down, so the
        // take-off at 15 does not count as a landing.
        if (state_steps::OnGround(u) && u.verticalImpulse < -1) {
            state_steps::LandFlat(u);
            u.ResetAction();
            Engine().PlaySound(kLandingSound);
        }
        break;
    default: break;
    }
}

// The hop of skill 40, while its phase is 1.
void Hop(User& u, int) {
    // The set-up row of skill 40 writes phase 1; without that value the hop would never move.
    if (MovePhase(u) != 1) return;
    // Tested before the move, so the landing step adds no distance. On the first step the impulse
    // is 5, not below 0, and the hop leaves the ground.
    if (state_steps::OnGround(u) && u.verticalImpulse < 0) {
        state_steps::LandFlat(u);
        u.ResetAction();
        Engine().PlaySound(kLandingSound);
        return;
    }
    u.Step(4);
    BlockAtSlopeWalls(u);
    FollowSlope(u, u.facing, static_cast<int8_t>(u.moveSpeed), true);
    u.ApplyVerticalImpulse(1, 1);
}

// No rows for 15..17 beyond 17's move-10 row: no horizontal impulse.
constexpr SetupRow kSetup[] = {
    {.ids = Ids({8}), .motionFrom = M::Fixed, .motion = 20, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundZX,
     .actionCounter = 0},
    {.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 34, .powerFrom = P::Skill4, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundXC},
    {.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 22, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundCV},
    // 17 plays move 10, after the dash sound of the common set-up
    {.ids = Ids({10, 17}), .motionFrom = M::Fixed, .motion = 21, .powerFrom = P::Skill2, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundZC, .verticalImpulse = 14},
    kThrow22,
    kGrab,
    kRunningPunch,
    kRunningKick,
    // the V sound before the flash
    {.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 24, .powerFrom = P::Special, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundV, .verticalImpulse = 15, .movePhase = 1},
    {.ids = Ids({13}), .specialFlash = true},
    kFrom31[0], kFrom31[1], kFrom31[2], kFrom31[3], kFrom31[4],
};

// Operations run in the order written. In the row for 10 and 17, Land stands last so that it
// judges the impulse after this step's change; the impulse of 14 from set-up waits until frame 2.
// The afterimage of 13 gives no life, which means the default of 8 steps.
constexpr FrameRow kFrames[] = {
    {Ids({6, 7}), {{Op::HorizontalImpulse, Always(), 1, 2}, {Op::FollowSlope, Always(), 0}}},
    {Ids({15, 16}), {{Op::Step, Always(), 2}, {Op::FollowSlope, Always(), 0}}},
    kWalkPunch,
    {Ids({8}), {{Op::Spawn, At(4), 3, 45, 64, 0}}},
    {Ids({11}), {{Op::Step, Within(7, 14), 4}, {Op::FollowSlope, Within(7, 14), 0}}},
    {Ids({13}), {{Op::Afterimage, Always(), 0, 37, 26}, {Op::Call, Always(), 0, 0, 0, 0, &SpecialPhases}}},
    {Ids({10, 17}),
     {{Op::Step, From(2), 3},
      {Op::BlockWalls, From(2)},
      {Op::FollowSlope, From(2), 1},
      {Op::VerticalImpulse, From(2), 1, 1},
      {Op::Land, From(2), -1, 1, kLandingSound}}},
};

// Applied through StartSkill, ahead of kSetup. Skills 40 and 43 do not clear the platform, so a
// moving platform goes on carrying them.
constexpr SetupRow kSkillSetup[] = {
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundAS,
     .verticalImpulse = 5, .movePhase = 1},
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Skill2, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundSD, .horizontalImpulse = 13},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 35, .powerFrom = P::Skill3, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundDF, .horizontalImpulse = 20},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 34, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundAD},
};

// The windows of 41 must not overlap: the lunge ends with frame 6 and the step back starts at 7,
// or one step would move both ways.
constexpr FrameRow kSkillFrames[] = {
    {Ids({40}), {{Op::Call, Always(), 0, 0, 0, 0, &Hop}}},
    // a lunge, then a step back at 4 px
    {Ids({41}),
     {{Op::HorizontalImpulse, Within(0, 6), 1, 1},
      {Op::FollowSlope, Within(0, 6), 0},
      {Op::StepBack, From(7), 4, 0}}},
    {Ids({42}), {{Op::HorizontalImpulse, Always(), 1, 1}, {Op::FollowSlope, Always(), 0}}},
    {Ids({43}), {{Op::Step, Within(kTurnFirst, kTurnLast), 4}, {Op::FollowSlope, Within(kTurnFirst, kTurnLast), 0}}},
};

// Starts from the defaults and changes one hook, so speeds and launch order stay common. The macro
// calls it anew in HandleInput and Update.
constexpr FrameOptions Options() {
    FrameOptions o;
    o.ownKeys = &TurnDuringSkill43;
    return o;
}

// No input variants are given, so all three are 0 and the skill keys are read. The empty
// ownAnimation lets the frame end any action once its motion has played out.
const MoveSetData kData{.type = 11, .startSkill = &RaizinMoves::StartSkill, .updateSkill = &RaizinMoves::UpdateSkill,
                        .setup = kSetup, .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames};
}  // namespace

// Stays outside the unnamed namespace: it defines the very RaizinMoves functions whose addresses
// kData holds.
TB_TABLE_MOVE_SET_WITH(RaizinMoves, kData, Options())
