/*
 * Describes fighter type 19 in tables on top of the shared upgraded rows. Setup rows store motion,
 * power and impulses for a starting action, and frame rows move it, test for landing and may jump
 * to another frame. Several actions are chains of stages, split by frame range and sometimes over
 * two rows with the same id, so the ranges of such rows have to fit together.
 */
#include "fight/moves/RyolUp01Moves.h"

#include "fight/CommonKeys.h"
#include "fight/moves/UpgradedFrame.h"

namespace {
using namespace upgraded_rows;

// The last numbers of a Move row are the horizontal and the vertical impulse. Move 12 starts with
// -10, which sends it downwards at once, while move 10 rises with 12.
constexpr SetupRow kSetup[] = {
    RunningAttack(6, 13, &PlayMoveSoundDashZ, 10, true),
    RunningAttack(7, 14, &PlayMoveSoundDashZ, 10, true),  // the same sound as 6
    kMove8,
    kMove9,
    Move(10, 21, P::Skill2, &PlayMoveSoundXC, true, kNoImpulse, 12),
    Move(11, 28, P::Skill4, &PlayMoveSoundZC, true, 11),
    Move(12, 36, P::Skill5, &PlayMoveSoundXV, true, kNoImpulse, -10),
    Move(13, 24, P::Special, &PlayMoveSoundV, true, 17, kNoImpulse, true),
    Move(14, 37, P::Special, &PlayMoveSoundV2, false, kNoImpulse, 1, true),
    kGrab,
    kThrow22,
    kItemThrows,
};

// In move 12 a landing during the dive jumps to frame 4, which is outside frames 0 to 3 and so
// stops the dive operations. No operation of its rows covers frames 4 to 10. On frame 11 the new
// impulse of 8 is set before the rise that uses it.
constexpr FrameRow kFrames[] = {
    kWalkPunch,
    kDashPush,
    {Ids({8}), {Shot(At(3), 2, 30, 50, 1)}},
    LeapRow(Ids({10}), Always(), 5, 2, LandAndEnd(Always())),
    {Ids({11}), {Push(Always(), 3), Slope(Always())}},
    // the dive of frames 0..3; not down by then, it hangs until frame 11
    {Ids({12}),
     {Forward(Within(0, 3), 13),
      Walls(Within(0, 3)),
      Slope(Within(0, 3), true),
      Rise(Within(0, 3), 1),
      LandOnly(Within(0, 3)),
      {Op::SetFrame, IfLanded(Within(0, 3)), 4},
      {Op::SetVerticalSpeed, IfLanded(Within(0, 3)), 0}}},
    // then a hop back, the shot below the feet, and down again
    {Ids({12}),
     {{Op::SetVerticalImpulse, At(11), 8},
      {Op::StepBack, From(11), 5, 1, 1},
      Rise(From(11), 2),
      {Op::SpawnUnlessAlive, At(16), 4, 30, -36, 2},
      LandOnly(Within(11, 19)),
      LandAndEnd(From(20), -1, kNoSound)}},
    {Ids({13}), {SpecialAfterimage(), Push(From(10), 3), Slope(From(10))}},
    // up 11 px a step while frame 12 lasts, hold, down from frame 20
    {Ids({14}),
     {{Op::Afterimage, Always(), 255, 255, 255, 5},
      Forward(Within(12, 12), 12),
      Walls(Within(12, 12)),
      Slope(Within(12, 12), true),
      {Op::SetAirborne, Within(12, 12)},
      {Op::ShiftY, Within(12, 12), -11},
      LandAndEnd(Within(12, 12))}},
    LeapRow(Ids({14}), From(20), 5, 1, LandAndEnd(From(20))),
};

// Skills 41 and 43 store no impulse because their rows move them by fixed distances; 40 and 42
// store 8 and 12 for their pushes.
constexpr SetupRow kSkillSetup[] = {
    Move(40, 42, P::Skill1, &PlayMoveSoundAS, false, 8),
    Move(41, 40, P::Skill2, &PlayMoveSoundSD),
    Move(42, 39, P::Skill3, &PlayMoveSoundDF, true, 12),
    Move(43, 38, P::Skill4, &PlayMoveSoundAD),
    Move(44, 41, P::Skill5, &PlayMoveSoundSF),
};

// A slam: forward, 12 px down a step, and on the ground on to `nextFrame`.
constexpr FrameRow SlamRow(int id, int first, int last, int speed, int nextFrame) {
    // One range for moving and for landing, so the slam cannot move on a step that does not also
    // look for the ground.
    const Frames f = Within(first, last);
    // The descent shifts the position directly and not through the vertical impulse, so the
    // landing accepts any impulse. The operations tied to IfLanded must follow LandOnly, which
    // decides the landing. `nextFrame` has to lie past `last`, or the slam would start again: 8 to
    // 11 goes on to 12.
    return {Ids({id}),
            {Forward(f, speed),
             Walls(f),
             Slope(f, true),
             {Op::SetAirborne, f},
             {Op::ShiftY, f, 12},
             LandOnly(f, kAnyImpulse),
             {Op::Sound, IfLanded(f), kLandingSound},
             {Op::SetFrame, IfLanded(f), nextFrame}}};
}

// Skill 41 rises 6 px a step on frames 0 to 3, has its move speed held at 0 on frames 4 to 7 and
// slams from frame 8. Skill 43 runs through frame 6, rises 10 px a step on frame 7 and then slams.
constexpr FrameRow kSkillFrames[] = {
    {Ids({40}), {Push(Within(0, 0), 1), Slope(Within(0, 0)), Forward(Within(1, 3), 11), Slope(Within(1, 3))}},
    {Ids({41}),
     {Forward(Within(0, 3), 5),
      Walls(Within(0, 3)),
      Slope(Within(0, 3), true),
      {Op::SetAirborne, Within(0, 3)},
      {Op::ShiftY, Within(0, 3), -6},
      {Op::SetMoveSpeed, Within(4, 7), 0}}},
    SlamRow(41, 8, 11, 20, 12),
    {Ids({42}), {{Op::StepBack, Within(0, 5), 6, 0}, Push(From(6), 2), Slope(From(6))}},
    {Ids({43}),
     {Forward(Within(0, 6), 6),
      Slope(Within(0, 6)),
      {Op::SetAirborne, Within(7, 7)},
      Forward(Within(7, 7), 6),
      Walls(Within(7, 7)),
      Slope(Within(7, 7)),
      {Op::ShiftY, Within(7, 7), -10}}},
    SlamRow(43, 8, 12, 12, 13),
};

const MoveSetData kData{.type = 19, .input = {.crouch = kCrouchUpgradedC, .attack = 1, .skill = 1},
                        .startSkill = &RyolUp01Moves::StartSkill, .updateSkill = &RyolUp01Moves::UpdateSkill,
                        .setup = kSetup, .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames};
}  // namespace

TB_TABLE_MOVE_SET_WITH(RyolUp01Moves, kData, Options())
