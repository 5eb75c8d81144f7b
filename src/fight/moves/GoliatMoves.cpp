/*
 * Runs a heavy fighter from setup and frame tables, with one hand-written step, SpecialBounce, for
 * what the ops can't express. The setup row of move 13 gives the first launch and zeroes the
 * action counter; its frame row then calls SpecialBounce, which counts ground touches in that
 * counter until the move is over. The upgraded Goliat calls the same function, so a change to it
 * affects both fighters. Options() swaps in this file's combo expiry and marks the common attacks
 * as set up here.
 */
#include "fight/moves/GoliatMoves.h"

#include "fight/CommonKeys.h"
#include "fight/MapContact.h"
#include "fight/StateSteps.h"
#include "fight/moves/CaribbeanMoves.h"
#include "fight/moves/CroMoves.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserSounds.h"

namespace {
using namespace cro_rows;

// The impulse serves both the setup row of move 13 and the relaunch in SpecialBounce, which keeps
// the arcs equal.
constexpr int kBounceImpulse = 18, kBounces = 3;

// Goliat's attack-key combo lasts 800 ms in every game state.
void ExpireCombo() {
    constexpr uint32_t kComboMs = 800;
    User* me = FighterRow(g_localUserIndex);
    // Only the local fighter's combo is handled, and nothing happens while it has no row. At 799
    // ms the count stands, at 800 it is cleared.
    if (me && timeGetTime() - me->comboTime >= kComboMs) me->comboCount = 0;
}

}  // namespace

// Needs the counter at 0 and an upward impulse on entry, both from the setup row. Touches 1, 2 and
// 3 raise the counter to 1, 2 and 3; the step after that finds 3 and ends the move, so the fighter
// flies three arcs: the opening one and two relaunches.
void goliat_rows::SpecialBounce(User& u, int) {
    using namespace moves;
    // Tested before any movement, so the closing step neither advances nor falls. The relaunch
    // impulse set by the third touch is therefore never flown.
    if (ActionCounter(u) >= kBounces) {
        GetFootTileAttribute(u);  // the probe the cell top is read from
        state_steps::LandFlat(u);
        u.ResetAction();
        return;
    }
    // Sideways movement comes first, then walls and slope correct it, then the vertical impulse
    // applies. The ground test has to come last, because it judges the position these calls leave
    // behind.
    u.Step(7);
    BlockAtSlopeWalls(u);
    FollowSlope(u, u.facing, static_cast<int8_t>(u.moveSpeed), true);
    u.ApplyVerticalImpulse(0, 1);
    if (!state_steps::OnGround(u)) return;
    SetVerticalImpulse(u, kBounceImpulse);
    ++ActionCounter(u);
    // Rewinds the animation so that the next arc plays from the first frame again.
    u.bodyAni.SetFrame(0);
}

namespace {
using namespace cro_rows;
using goliat_rows::SpecialBounce;

// Covers rows with a fixed motion and at most a vertical impulse. Moves that need a forward
// impulse, the special flash or a counter reset are written out in full below.
constexpr SetupRow Attack(int id, int motion, PowerFrom power, bool clears, MoveSoundFn sound, int vertical = kNoImpulse) {
    return {.ids = Ids({id}), .motionFrom = M::Fixed, .motion = motion, .powerFrom = power, .clearsPlatform = clears,
            .moveSound = sound, .verticalImpulse = vertical};
}
// The common attacks 15..17 leave the platform again after every other row.
constexpr SetupRow LastRow(int id, int horizontal) {
    // Ids 15..17 thus match two rows of kSetup, and both must apply: for 17 the first gives motion
    // 30 and a vertical impulse of 10, this one a horizontal impulse of 9. It names no motion or
    // power source.
    return {.ids = Ids({id}), .clearsPlatform = true, .horizontalImpulse = horizontal};
}

// The motions of 15..17 are the type's P.action15Motion..P.action17Motion.
constexpr SetupRow kSetup[] = {
    kGrab,
    Attack(0, 3, P::Punch, false, &PlayMoveSoundZ),
    Attack(1, 4, P::Kick, false, &PlayMoveSoundX),
    Attack(4, 8, P::Punch, false, &PlayMoveSoundZ),
    Attack(5, 9, P::Kick, false, &PlayMoveSoundZ),
    Attack(2, 10, P::Punch, true, &PlayMoveSoundX),
    Attack(3, 11, P::Kick, true, &PlayMoveSoundX),
    Attack(15, 28, P::Punch, true, &PlayMoveSoundZ),
    Attack(16, 29, P::Punch, true, &PlayMoveSoundZ),
    Attack(17, 30, P::Punch, true, &PlayMoveSoundDashZ, 10),
    Attack(8, 20, P::Skill1, true, &PlayMoveSoundZX),
    Attack(10, 21, P::Skill2, true, &PlayMoveSoundXC, 9),
    {.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 25, .powerFrom = P::Skill3, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundCV, .horizontalImpulse = 16},
    Attack(11, 22, P::Skill4, true, &PlayMoveSoundZC, 18),
    {.ids = Ids({6}), .motionFrom = M::Fixed, .motion = 13, .powerFrom = P::Punch, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundDashZ, .horizontalImpulse = 8},
    {.ids = Ids({7}), .motionFrom = M::Fixed, .motion = 14, .powerFrom = P::Kick, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundDashX, .horizontalImpulse = 8},
    {.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 34, .powerFrom = P::Special, .clearsPlatform = true,
     .specialFlash = true, .moveSound = &PlayMoveSoundV, .verticalImpulse = kBounceImpulse, .actionCounter = 0},
    kThrow22,
    {.ids = Ids({31}), .motionFrom = M::Fixed, .motion = 27, .powerFrom = P::Fixed, .power = 40, .soundEffect = 10},
    {.ids = Ids({32}), .motionFrom = M::Fixed, .motion = 28, .powerFrom = P::Fixed, .power = 40, .soundEffect = 10},
    {.ids = Ids({19, 20, 21, 27, 24, 23, 25, 26}), .motionFrom = M::ItemThrow, .soundEffect = 14},
    LastRow(15, 8),
    LastRow(16, 10),
    LastRow(17, 9),
};

// Moves 10 and 17 are launched at setup with 9 and 10, but hold that impulse until frame 3. Move
// 11 flies from its first frame and lands silently, with a limit of -7 on the impulse where 10 and
// 17 have -1.
constexpr FrameRow kFrames[] = {
    {Ids({6, 7, 15, 16}), {{Op::HorizontalImpulse, Always(), 1, 2}, {Op::FollowSlope, Always(), 0}}},
    {Ids({2}), {{Op::Step, Always(), 2}, {Op::FollowSlope, Always(), 0}}},
    {Ids({8}), {{Op::Step, Always(), 6}, {Op::FollowSlope, Always(), 0}}},
    {Ids({10, 17}),
     {{Op::Step, From(3), 3},
      {Op::BlockWalls, From(3)},
      {Op::FollowSlope, From(3), 1},
      {Op::VerticalImpulse, From(3), 1, 1},
      {Op::Land, From(3), -1, 1, kLandingSound}}},
    {Ids({9}), {{Op::HorizontalImpulse, From(3), 1, 2}, {Op::FollowSlope, From(3), 0}}},
    {Ids({11}),
     {{Op::Step, Always(), 6},
      {Op::BlockWalls, Always()},
      {Op::FollowSlope, Always(), 1},
      {Op::VerticalImpulse, Always(), 0, 1},
      {Op::Land, Always(), -7, 1, kNoSound}}},
    {Ids({13}), {{Op::Afterimage, Always(), 14, 32, 73, 5}, {Op::Call, Always(), 0, 0, 0, 0, &SpecialBounce}}},
};

constexpr SetupRow kSkillSetup[] = {
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Skill1, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundAS, .horizontalImpulse = 10},
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 35, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundSD,
     .verticalImpulse = 13},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill3, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundDF, .verticalImpulse = -10},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundAD,
     .verticalImpulse = 11},
};

// Skill 41 drifts forward while marked airborne in frames 0..5; its impulse of 13 is used only
// from frame 6. Skill 43 rises on its impulse in frames 0..4, then sinks a fixed 9 a step through
// ShiftY. That leaves the old impulse unspent, possibly still upward, so its landing accepts any
// impulse.
constexpr FrameRow kSkillFrames[] = {
    {Ids({40}),
     {{Op::Step, Within(0, 6), 7}, {Op::HorizontalImpulse, From(7), 1, 2}, {Op::FollowSlope, Always(), 0}}},
    {Ids({41}),
     {{Op::SetAirborne, Within(0, 5)},
      {Op::Step, Within(0, 5), 3},
      {Op::FollowSlope, Within(0, 5), 0},
      {Op::Step, From(6), 3},
      {Op::BlockWalls, From(6)},
      {Op::FollowSlope, From(6), 1},
      {Op::LandElseRise, From(6), 0, 0, 0, 1}}},
    // the dive ends once played out with ground under the feet
    caribbean_rows::kSkill42Dive,
    {Ids({43}),
     {{Op::VerticalImpulse, Within(0, 4), 1, 1},
      {Op::Step, From(5), 12},
      {Op::BlockWalls, From(5)},
      {Op::FollowSlope, From(5), 1},
      {Op::ShiftY, From(5), 9},
      {Op::Land, From(5), kAnyImpulse, 1, kLandingSound}}},
};

// ownCommonAttacks belongs with rows 0..5 and 15..17 of kSetup; change them together.
constexpr FrameOptions Options() {
    FrameOptions o;
    o.ownCommonAttacks = true;
    o.earlyLaunches = true;
    o.launchSpeed = 15;
    o.expireCombo = &ExpireCombo;
    return o;
}

const MoveSetData kData{.type = 6, .input = {.crouch = kCrouchHeavy, .skill = 2},
                        .startSkill = &GoliatMoves::StartSkill, .updateSkill = &GoliatMoves::UpdateSkill,
                        .setup = kSetup, .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames,
                        .ownAnimation = Ids({42})};
}  // namespace

TB_TABLE_MOVE_SET_WITH(GoliatMoves, kData, Options())
