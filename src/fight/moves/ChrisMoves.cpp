/*
 * Assembles the tables of fighter type 4 and holds the rush steering that type 16 uses as well.
 * The steering runs outside the tables: SteeringOptions passes Steer as the ownKeys hook, and
 * SteerRush works out from the local fighter's action and frame whether a turn is allowed. Its
 * timers are shared state that outlives a single rush, while everything in the tables is constant.
 */
#include "fight/moves/ChrisMoves.h"

#include "core/Game.h"
#include "fight/CommonKeys.h"
#include "fight/ActionStates.h"
#include "fight/FighterMessages.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace chris_rows {

namespace {
// The flag is needed because 0 is also a possible clock value, so lastTurn alone could not show
// that the timer has never run.
struct SteeringTimer {
    bool started = false;
    uint32_t lastTurn = 0;
};
SteeringTimer g_steering[2];
// Indexed by form, like g_steering; a form other than 0 or 1 would read past both arrays.
constexpr int kFirstSteeringFrame[2] = {1, 2};
}  // namespace

// Acts only on the local fighter while skill 42 is in its action state, so calling it at other
// times changes nothing, not even the timer.
void SteerRush(int form) {
    constexpr uint32_t kTurnGapMs = 250;
    constexpr int kLastFrame = 8;
    User* me = FighterRow(g_localUserIndex);
    if (!me || !g_pGame || me->actionId != kActionSkillDF || me->actionState != kActAction) return;
    const int frame = me->bodyAni.GetFrame();
    if (frame < kFirstSteeringFrame[form] || frame > kLastFrame) return;
    SteeringTimer& timer = g_steering[form];
    // The very first steerable step only starts the clock, so that rush cannot turn for 250 ms.
    // Later rushes count from the last turn and may turn at once if the gap has passed.
    if (!timer.started) {
        timer.started = true;
        timer.lastTurn = timeGetTime();
    }
    const uint32_t now = timeGetTime();
    const bool left = g_pGame->IsLeftHeld(), right = g_pGame->IsRightHeld();
    // Both keys or neither mean no turn. The unsigned difference stays right when the millisecond
    // clock wraps: from 0xFFFFFFF0 to 0x000000F0 is 256 ms, enough for a turn.
    if (left == right || now - timer.lastTurn < kTurnGapMs) return;
    // a turn to the facing already held is sent all the same
    timer.lastTurn = now;
    me->facing = left ? kFacingLeft : kFacingRight;
    SendUdpActionState(3);
}

void ResetRushSteering() {
    for (SteeringTimer& t : g_steering) t = SteeringTimer{};
}

}  // namespace chris_rows

namespace {
using namespace chris_rows;

// The ownKeys hook takes no arguments, so the form is fixed here.
void Steer() { SteerRush(0); }

constexpr SetupRow kSetup[] = {
    cro_rows::kGrab,
    cro_rows::kMove8,
    cro_rows::kMove10,
    {.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 26, .powerFrom = P::Skill3, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundCV, .verticalImpulse = 6},
    {.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 22, .powerFrom = P::Skill4, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundZC},
    cro_rows::kThrow22,
    cro_rows::kRunningPunch,
    cro_rows::kRunningKick,
    kSpecial,
    kThrows,
    kCommonDash,
    kCommonRise,
};

constexpr FrameRow kFrames[] = {
    kDashes,
    cro_rows::kWalkPunch,
    Move10Row(Always()),
    SpecialRow(47, 44, 43),
    BlinkRow(3),
    kRun7,
};

constexpr SetupRow kSkillSetup[] = {
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundAS},
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 35, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundSD,
     .horizontalImpulse = 10, .verticalImpulse = 6},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 26, .powerFrom = P::Skill3, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundDF},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Skill4, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundAD, .movePhase = 1},
};

// Skill 41 moves by fixed steps of 5 in frames 1..8, and its stored horizontal impulse of 10 is
// spent only from frame 9. Unblocked, skill 43 ends 20 px behind its start: 120 ahead, then 140
// back. The turn on frame 7 must come before the second blink, which follows the facing.
constexpr FrameRow kSkillFrames[] = {
    {Ids({41}),
     {{Op::Step, Within(1, 8), 5},
      {Op::HorizontalImpulse, From(9), 1, 2},
      {Op::BlockWalls, Always()},
      {Op::FollowSlope, Always(), 1},
      {Op::VerticalImpulse, From(1), 1, 1},
      {Op::Land, From(1), -1, 0}}},
    {Ids({42}), {{Op::Step, Always(), 7}, {Op::FollowSlope, Always(), 0}}},
    // The double blink: 120 px ahead, a turn, 140 px the other way.
    {Ids({43}),
     {{Op::StepUnlessBlocked, At(3), 120},
      {Op::SetMovePhase, At(7), 2},
      {Op::TurnAround, At(7)},
      {Op::BlinkUnlessBlocked, At(11), 140, -15, 6}}},
};

const MoveSetData kData{.type = 4,
                        .input = {kCrouchBase, 0, 0},
                        .startSkill = &ChrisMoves::StartSkill,
                        .updateSkill = &ChrisMoves::UpdateSkill,
                        .setup = kSetup,
                        .frames = kFrames,
                        .skillSetup = kSkillSetup,
                        .skillFrames = kSkillFrames,
                        .ownAnimation = {}};
}  // namespace

TB_TABLE_MOVE_SET_WITH(ChrisMoves, kData, SteeringOptions(&Steer))
