/*
 * Gives the upgraded heavy fighter its tables, built mostly with the short helpers of
 * upgraded_rows. The special is borrowed: setup row 13 launches the first arc at kArcSpeed, then
 * goliat_rows::SpecialBounce relaunches with its own constant, so the two values must be kept
 * equal for the arcs to match. The skill dive is also shared, with Goliat's table.
 */
#include "fight/moves/GoliatUp01Moves.h"

#include "fight/CommonKeys.h"
#include "fight/MapContact.h"
#include "fight/StateSteps.h"
#include "fight/moves/CaribbeanMoves.h"
#include "fight/moves/GoliatMoves.h"
#include "fight/moves/UpgradedFrame.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {
using namespace upgraded_rows;

// Its special bounces as Goliat's does, three arcs of this speed.
constexpr int kArcSpeed = 18;

// Its own common attacks: 5 plays Z, 2 and 3 leave the platform.
constexpr SetupRow kSetup[] = {
    Move(0, 3, P::Punch, &PlayMoveSoundZ),
    Move(1, 4, P::Kick, &PlayMoveSoundX),
    Move(2, 10, P::Punch, &PlayMoveSoundX, true),
    Move(3, 11, P::Kick, &PlayMoveSoundX, true),
    Move(4, 8, P::Punch, &PlayMoveSoundZ),
    Move(5, 9, P::Kick, &PlayMoveSoundZ),
    RunningAttack(6, 13, &PlayMoveSoundDashZ, 8, true),
    RunningAttack(7, 14, &PlayMoveSoundDashX, 8, true),
    Move(8, 20, P::Skill1, &PlayMoveSoundZX, true),
    Move(9, 25, P::Skill3, &PlayMoveSoundCV, true, 16),
    Move(10, 21, P::Skill2, &PlayMoveSoundXC, true, kNoImpulse, 9),
    Move(11, 22, P::Skill4, &PlayMoveSoundZC, true, kNoImpulse, 18),
    Move(12, 35, P::Skill5, &PlayMoveSoundXV),
    {.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 34, .powerFrom = P::Special, .clearsPlatform = true,
     .specialFlash = true, .moveSound = &PlayMoveSoundV, .verticalImpulse = kArcSpeed, .actionCounter = 0},
    Move(14, 36, P::Special, &PlayMoveSoundV2, true, 12, kNoImpulse, true),
    kGrab,
    kThrow22,
    kItemThrows,
};

// Move 14 receives its impulse of 12 at setup but first spends it in frame 11. Before that it only
// steps 2 in frames 6..8, and it stands still in 9 and 10; from 15 it walks at 4.
constexpr FrameRow kFrames[] = {
    {Ids({2}), {Forward(Always(), 2), Slope(Always())}},
    kDashPush,
    {Ids({8}), {Forward(Always(), 6), Slope(Always())}},
    {Ids({9}), {Push(From(3), 3), Slope(From(3))}},
    LeapRow(Ids({10}), From(3), 3, 2, LandAndEnd(From(3))),
    LeapRow(Ids({11}), Always(), 6, 1, LandAndEnd(Always(), -7, kNoSound)),
    {Ids({13}), {SpecialAfterimage(), {Op::Call, Always(), 0, 0, 0, 0, &goliat_rows::SpecialBounce}}},
    {Ids({14}),
     {SpecialAfterimage(),
      Forward(Within(6, 8), 2),
      Slope(Within(6, 8)),
      Push(Within(11, 14), 3),
      Slope(Within(11, 14)),
      Forward(From(15), 4),
      Slope(From(15))}},
};

// Power goes with the keys in the sound's name, not with the id: DF means Skill3 and AD means
// Skill4, so 42 and 43 are crossed. The -10 of skill 42 sends it downward from the start.
constexpr SetupRow kSkillSetup[] = {
    Move(40, 41, P::Skill1, &PlayMoveSoundAS),
    Move(41, 38, P::Skill2, &PlayMoveSoundSD, false, kNoImpulse, 10),
    Move(42, 37, P::Skill4, &PlayMoveSoundAD, true, kNoImpulse, -10),
    Move(43, 39, P::Skill3, &PlayMoveSoundDF, false, 20),
    Move(44, 40, P::Skill5, &PlayMoveSoundSF),
};

// Skill 41 runs along the ground in frames 0 and 1, rises from 2, and can land only from frame 11,
// so an earlier touch does not end it. Skill 44 has no row and gets no travel or shot from this
// table.
constexpr FrameRow kSkillFrames[] = {
    {Ids({40}), {Shot(At(1), 19, 70, 0, 1)}},
    {Ids({41}),
     {Forward(Within(0, 1), 8),
      Slope(Within(0, 1)),
      Forward(From(2), 3),
      Walls(From(2)),
      Slope(From(2), true),
      Rise(From(2), 2),
      LandAndEnd(From(11))}},
    // played out on the ground it ends here; the frame's own pass ends it anyway
    caribbean_rows::kSkill42Dive,
    {Ids({43}), {Push(From(6), 1), Slope(From(6))}},
};

// Starts from the shared Options(), so anything set there and not overwritten below still holds.
// The three values match Goliat's.
constexpr FrameOptions HeavyOptions() {
    FrameOptions o = Options();
    o.ownCommonAttacks = true;
    o.earlyLaunches = true;
    o.launchSpeed = 15;
    return o;
}

// 42 is no action of its own animation: it plays twice a step.
const MoveSetData kData{.type = 18, .input = {.crouch = kCrouchUpgradedB, .attack = 1, .skill = 1},
                        .startSkill = &GoliatUp01Moves::StartSkill, .updateSkill = &GoliatUp01Moves::UpdateSkill,
                        .setup = kSetup, .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames};
}  // namespace

TB_TABLE_MOVE_SET_WITH(GoliatUp01Moves, kData, HeavyOptions())
