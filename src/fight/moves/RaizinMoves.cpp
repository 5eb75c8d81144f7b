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

constexpr int kTurnFirst = 6, kTurnLast = 14;
constexpr uint32_t kTurnGapMs = 250;

// One for the whole run: the turns of skill 43 come at least 250 ms apart,
// also across uses of the skill.
uint32_t g_lastTurnTime = 0;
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
    if (left == right || now - g_lastTurnTime < kTurnGapMs) return;
    g_lastTurnTime = now;
    me->facing = left ? kFacingLeft : kFacingRight;
    SendUdpActionState(3);
}

void Rise(int row, User& u) {
    u.Step(3);
    BlockAtSlopeWalls(row);
    FollowSlope(row, u.facing, static_cast<int8_t>(u.moveSpeed), true);
    u.ApplyVerticalImpulse(1, 1);
}

// Out and back at 15 px a step, turning at the end of each dash; then the
// jump on the impulse of the set-up step. A step runs the phase it began in.
void SpecialPhases(int row, int) {
    User* u = FighterRow(row);
    if (!u) return;
    const int frame = u->bodyAni.GetFrame();
    const bool first = u->bodyAni.Tick() == 0;
    switch (MovePhase(*u)) {
    case 1:
    case 2: {
        const int turnFrame = MovePhase(*u) == 1 ? 3 : 6;
        if (frame >= turnFrame - 3 && frame < turnFrame) {
            u->Step(15);
            FollowSlope(row, u->facing, static_cast<int8_t>(u->moveSpeed), false);
        } else if (frame == turnFrame && first) {
            ++MovePhase(*u);
            u->TurnAround();
        }
        break;
    }
    case 3:
        Rise(row, *u);
        if (state_steps::OnGround(row) && u->verticalImpulse < -1) {
            state_steps::LandFlat(*u);
            u->ResetAction(row);
            Engine().PlaySound(kLandingSound);
        }
        break;
    default: break;
    }
}

// The hop of skill 40, while its phase is 1.
void Hop(int row, int) {
    User* u = FighterRow(row);
    if (!u || MovePhase(*u) != 1) return;
    if (state_steps::OnGround(row) && u->verticalImpulse < 0) {
        state_steps::LandFlat(*u);
        u->ResetAction(row);
        Engine().PlaySound(kLandingSound);
        return;
    }
    u->Step(4);
    BlockAtSlopeWalls(row);
    FollowSlope(row, u->facing, static_cast<int8_t>(u->moveSpeed), true);
    u->ApplyVerticalImpulse(1, 1);
}

// No rows for 15..17 beyond 17's move-10 row: no horizontal impulse.
constexpr SetupRow kSetup[] = {
    {Ids({8}), M::Fixed, 20, P::Skill1, 0, false, false, kNoSound, &PlayMoveSoundZX, kNoImpulse, kNoImpulse, 0},
    {Ids({11}), M::Fixed, 34, P::Skill4, 0, true, false, kNoSound, &PlayMoveSoundXC},
    {Ids({9}), M::Fixed, 22, P::Skill3, 0, false, false, kNoSound, &PlayMoveSoundCV},
    // 17 plays move 10, after the dash sound of the common set-up
    {Ids({10, 17}), M::Fixed, 21, P::Skill2, 0, true, false, kNoSound, &PlayMoveSoundZC, kNoImpulse, 14},
    kThrow22,
    kGrab,
    kRunningPunch,
    kRunningKick,
    // the V sound before the flash
    {Ids({13}), M::Fixed, 24, P::Special, 0, true, false, kNoSound, &PlayMoveSoundV, kNoImpulse, 15, kKeep, 1},
    {Ids({13}), M::Kept, 0, P::Unchanged, 0, false, true},
    kFrom31[0], kFrom31[1], kFrom31[2], kFrom31[3], kFrom31[4],
};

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

constexpr SetupRow kSkillSetup[] = {
    {Ids({40}), M::Fixed, 36, P::Skill1, 0, false, false, kNoSound, &PlayMoveSoundAS, kNoImpulse, 5, kKeep, 1},
    {Ids({41}), M::Fixed, 37, P::Skill2, 0, true, false, kNoSound, &PlayMoveSoundSD, 13},
    {Ids({42}), M::Fixed, 35, P::Skill3, 0, true, false, kNoSound, &PlayMoveSoundDF, 20},
    {Ids({43}), M::Fixed, 34, P::Skill4, 0, false, false, kNoSound, &PlayMoveSoundAD},
};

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

constexpr FrameOptions Options() {
    FrameOptions o;
    o.ownKeys = &TurnDuringSkill43;
    return o;
}

const MoveSetData kData{11, {0, 0, 0}, &RaizinMoves::StartSkill, &RaizinMoves::UpdateSkill, kSetup, kFrames,
                        kSkillSetup, kSkillFrames, {}};
}  // namespace

TB_TABLE_MOVE_SET_WITH(RaizinMoves, kData, Options())
