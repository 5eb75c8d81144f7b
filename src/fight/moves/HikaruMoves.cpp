/*
 * Supplies a fighter's tables and a shorter combo timeout. Many rows come from hikaru_rows in the
 * header, where the upgraded fighter picks them up too, or from cro_rows; what is written out here
 * belongs to this fighter alone. Several moves receive their impulse at setup and leave it unused
 * until a later frame window, so a setup row and its frame row have to be read together.
 */
#include "fight/moves/HikaruMoves.h"

#include "fight/CommonKeys.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace hikaru_rows {

void ExpireCombo() {
    constexpr uint32_t kComboMs = 700;
    User* me = FighterRow(g_localUserIndex);
    // Does nothing while the local fighter has no row. The count survives at 699 ms and is cleared
    // from 700 on; comboTime is left alone.
    if (me && timeGetTime() - me->comboTime >= kComboMs) me->comboCount = 0;
}

}  // namespace hikaru_rows

namespace {
using namespace hikaru_rows;

constexpr SetupRow kSetup[] = {
    cro_rows::kMove8,
    kMove10,
    kMove9,
    kMove11,
    cro_rows::kThrow22,
    cro_rows::kGrab,
    cro_rows::kRunningPunch,
    kRunningKick,
    {.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 24, .powerFrom = P::Special, .specialFlash = true,
     .moveSound = &PlayMoveSoundV, .verticalImpulse = 15},
    kThrows,
    CommonAttackRow(15, 6),
    CommonAttackRow(16, 12),
    CommonAttackRow(17, 19),
};

// Falling and landing are split into two windows around each fast frame. Frame 9 of move 10 and
// frame 17 of move 13 have neither op, so the fighter shoots forward level and cannot land there.
// Merging the windows would let it fall during the dash. Move 13 also keeps its impulse of 15 from
// setup until frame 11.
constexpr FrameRow kFrames[] = {
    kDashes,
    cro_rows::kWalkPunch,
    Shot8Row(0),
    // one fast frame (9), during which the fall waits
    {Ids({10}),
     {{Op::Step, Within(0, 8), 3},
      {Op::Step, Within(9, 9), 15},
      {Op::Step, From(10), 3},
      {Op::BlockWalls, Always()},
      {Op::FollowSlope, Always(), 1},
      {Op::VerticalImpulse, Within(3, 8), 1, 1},
      {Op::VerticalImpulse, From(10), 1, 1},
      {Op::Land, Within(3, 8), -9, 1, kLandingSound},
      {Op::Land, From(10), -9, 1, kLandingSound}}},
    FlyingKickRow(),
    // walks, pauses, leaps from frame 11, one fast frame (17), falls from 18
    {Ids({13}),
     {{Op::Afterimage, Always(), 0, 23, 19},
      {Op::Step, Within(0, 7), 2},
      {Op::FollowSlope, Within(0, 7), 0},
      {Op::Step, Within(11, 16), 5},
      {Op::Step, Within(17, 17), 17},
      {Op::BlockWalls, Within(11, 17)},
      {Op::FollowSlope, Within(11, 17), 1},
      {Op::VerticalImpulse, Within(11, 16), 0, 1},
      {Op::Land, Within(11, 16), -7, 1, kLandingSound},
      {Op::VerticalImpulse, From(18), 0, 1},
      {Op::Land, From(18), -7, 1, kLandingSound}}},
    {Ids({9}), {{Op::Step, Within(6, 9), 12}, {Op::FollowSlope, Within(6, 9), 0}, kEndAtWalkSpeed}},
};

constexpr SetupRow kSkillSetup[] = {
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundAS,
     .verticalImpulse = 11},
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 39, .powerFrom = P::Skill2, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundSD, .horizontalImpulse = 15, .verticalImpulse = 14},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundDF,
     .verticalImpulse = 7},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Skill4, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundAD},
};

// JumpShotRow(2, 11, 0) rises from frame 2 and fires at 11 if still in the air. Skill 41 has no
// landing test in frames 5..9, so the dash cannot be cut short by the ground. Skill 43 moves in
// two bursts, 0..4 and from 8, and stands between them.
constexpr FrameRow kSkillFrames[] = {
    JumpShotRow(2, 11, 0),
    // a hop, a level dash on the impulse of 15 in frames 6..9, then a drift
    {Ids({41}),
     {{Op::Step, Within(0, 5), 3},
      {Op::BlockWalls, Within(0, 5)},
      {Op::FollowSlope, Within(0, 5), 1},
      {Op::VerticalImpulse, Within(0, 4), 0, 1},
      {Op::Land, Within(0, 4), -1, 1, kLandingSound},
      {Op::SetVerticalSpeed, At(6), -1},
      {Op::HorizontalImpulse, Within(6, 9), 0, 2},
      {Op::BlockWalls, Within(6, 9)},
      {Op::FollowSlope, Within(6, 9), 1},
      {Op::Step, From(10), 5},
      {Op::VerticalImpulse, From(10), 0, 1},
      {Op::Land, From(10), -1, 1, kLandingSound}}},
    {Ids({42}), {{Op::Step, From(2), 8}, {Op::FollowSlope, From(2), 0}}},
    {Ids({43}),
     {{Op::Step, Within(0, 4), 7},
      {Op::FollowSlope, Within(0, 4), 0},
      {Op::Step, From(8), 7},
      {Op::FollowSlope, From(8), 0}}},
};

// Rows 40 and 9 contain PlayOwnAnimation, which is why they are listed in ownAnimation; an id
// missing there would have its animation played twice a step.
const MoveSetData kData{.type = 5,
                        .input = {kCrouchBase, 0, 0},
                        .startSkill = &HikaruMoves::StartSkill,
                        .updateSkill = &HikaruMoves::UpdateSkill,
                        .setup = kSetup,
                        .frames = kFrames,
                        .skillSetup = kSkillSetup,
                        .skillFrames = kSkillFrames,
                        .ownAnimation = Ids({40, 9})};
}  // namespace

TB_TABLE_MOVE_SET_WITH(HikaruMoves, kData, Options())
