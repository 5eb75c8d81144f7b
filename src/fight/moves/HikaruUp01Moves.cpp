/*
 * Combines move tables with particle bursts fired from inside the frame rows. Head, SmallHead and
 * Body build Call ops; these reach small handlers that choose count, kind and lifetime and leave
 * the placing to Burst, which emits through g_FightSeams. Positions are drawn from the game's own
 * generator, so adding, dropping or reordering a burst changes the numbers that later draws
 * receive. The 700 ms combo expiry comes in through Options().
 */
#include "fight/moves/HikaruUp01Moves.h"

#include <cstdlib>

#include "fight/ActionStates.h"
#include "fight/CommonKeys.h"
#include "fight/FightSeams.h"
#include "fight/moves/HikaruMoves.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {
using namespace hikaru_rows;

// --- particle bursts around the head or over the body

// A draw of the game's generator scaled to 0..range-1.
int Draw(int range) { return GameRand() * range / 32768; }

// Subtracting two draws of 0..14 gives an offset of -14..14 that favours the middle: 15 of the 225
// pairs give 0, only one gives 14.
constexpr int kSpread = 15;

// Each coordinate's draws are taken one after the other, x first.
void Burst(const User& u, int count, int kind, int lifetimeMs, bool overBody) {
    for (int i = 0; i < count; ++i) {
        // The first draw is stored because C++ leaves the order of two calls within one
        // subtraction open; as a single expression, the offset could come out mirrored.
        const int right = Draw(kSpread);
        const int x = u.x + right - Draw(kSpread);
        // y grows downward, so this is the top of the body.
        int y = u.y - u.bodyHeight;
        if (overBody) {
            // One draw of 0..bodyHeight-1 spreads the particle from the top to just above u.y. A
            // body particle therefore uses three draws and a head particle four: 21 for a
            // BodyBurst, 8 for a HeadBurst.
            y += Draw(u.bodyHeight);
        } else {
            const int down = Draw(kSpread);
            y += down - Draw(kSpread);
        }
        g_FightSeams.EmitParticle(x, y, kind, u.facing, lifetimeMs);
    }
}
void HeadBurst(User& u, int) { Burst(u, 2, 0, 1200, false); }
void SmallHeadBurst(User& u, int count) { Burst(u, count, 2, 900, false); }
void BodyBurst(User& u, int) { Burst(u, 7, 1, 1200, true); }

constexpr FrameOp Head(Frames f) { return {Op::Call, f, 0, 0, 0, 0, &HeadBurst}; }
// The count travels as the op's first value and arrives as the handler's int; the other two
// handlers ignore theirs.
constexpr FrameOp SmallHead(Frames f, int count) { return {Op::Call, f, count, 0, 0, 0, &SmallHeadBurst}; }
constexpr FrameOp Body(Frames f) { return {Op::Call, f, 0, 0, 0, 0, &BodyBurst}; }

// Skill 2 runs forward as fast as it rises.
void StepAtRisingSpeed(User& u, int) { u.Step(std::abs(u.verticalImpulse)); }

// --- tables

constexpr SetupRow kSetup[] = {
    cro_rows::kMove8,
    kMove10,
    kMove9,
    {.ids = Ids({12}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Skill5, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundXV, .verticalImpulse = -10},
    kMove11,
    cro_rows::kThrow22,
    cro_rows::kGrab,
    cro_rows::kRunningPunch,
    kRunningKick,
    cro_rows::kSpecial,
    {.ids = Ids({14}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Special, .specialFlash = true,
     .moveSound = &PlayMoveSoundV2},
    kThrows,
    CommonAttackRow(15, 6),
    CommonAttackRow(16, 12),
    CommonAttackRow(17, 19),
};

constexpr int kAfterimage[3] = {0, 23, 19};

// Move 10 has no fall or landing from frame 9 on, so it dashes level to its end. In move 12 the
// landing has 0 as its last value and does not end the move; it only lets the next op stop the
// vertical speed, and kEndOnGround decides the finish.
constexpr FrameRow kFrames[] = {
    kDashes,
    cro_rows::kWalkPunch,
    Shot8Row(1, Body(At(5))),
    // 3 px a step, 15 from frame 9; the fall only in frames 3..8
    {Ids({10}),
     {{Op::Step, Within(0, 8), 3},
      {Op::Step, From(9), 15},
      {Op::BlockWalls, Always()},
      {Op::FollowSlope, Always(), 1},
      Head(EachFrameFrom(0)),
      {Op::VerticalImpulse, Within(3, 8), 1, 1},
      {Op::Land, Within(3, 8), -9, 1, kLandingSound}}},
    FlyingKickRow(Head(EachFrameFrom(0))),
    // drops straight down; ends once played out with ground under the feet
    {Ids({12}),
     {{Op::VerticalImpulse, Always(), 0, 1},
      {Op::Land, Always(), -1, 0},
      {Op::SetVerticalSpeed, IfLanded(Always()), 0},
      SmallHead(EachFrameFrom(0), 1),
      {Op::PlayOwnAnimation, Always(), kEndOnGround}}},
    {Ids({13}),
     {{Op::Afterimage, Always(), kAfterimage[0], kAfterimage[1], kAfterimage[2]},
      {Op::Step, Within(0, 7), 2},
      {Op::FollowSlope, Within(0, 7), 0},
      {Op::Step, Within(11, 16), 5},
      {Op::Step, From(17), 14},
      {Op::BlockWalls, From(11)},
      {Op::FollowSlope, From(11), 1},
      {Op::VerticalImpulse, Within(11, 16), 0, 1},
      {Op::Land, Within(11, 16), -7, 1, kLandingSound},
      Head(EachFrameFrom(0))}},
    {Ids({14}), {{Op::Afterimage, Always(), kAfterimage[0], kAfterimage[1], kAfterimage[2]}}},
    {Ids({9}), {{Op::StepUnlessBlocked, At(3), 120}, Body(At(5)), kEndAtWalkSpeed}},
};

constexpr SetupRow kSkillSetup[] = {
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 42, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundAS,
     .verticalImpulse = 11},
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 39, .powerFrom = P::Skill2, .moveSound = &PlayMoveSoundSD,
     .verticalImpulse = 22},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundDF},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 41, .powerFrom = P::Skill4, .moveSound = &PlayMoveSoundAD,
     .horizontalImpulse = 15, .verticalImpulse = 16},
    {.ids = Ids({44}), .motionFrom = M::Fixed, .motion = 40, .powerFrom = P::Skill5, .moveSound = &PlayMoveSoundSF,
     .verticalImpulse = 15},
};

// Skill 41 steps before its impulse is applied, so the first step covers the full 22 set at setup;
// from frame 5 it no longer moves forward and dives at -18. Unblocked, skill 42 blinks 4 x 36 =
// 144 px out and 4 x 18 = 72 px back, ending 72 px from its start. Skill 43 may touch down in
// frames 5..11 with just a sound, and only a landing from 12 ends it.
constexpr FrameRow kSkillFrames[] = {
    JumpShotRow(3, 7, 1, Body(IfInAir(At(6)))),
    // a leap whose forward speed is its rising speed, then a dive from frame 5
    {Ids({41}),
     {{Op::SetAirborne, Always()},
      {Op::SetVerticalImpulse, At(5), -18},
      {Op::Call, Within(0, 4), 0, 0, 0, 0, &StepAtRisingSpeed},
      {Op::BlockWalls, Within(0, 4)},
      {Op::FollowSlope, Within(0, 4), 1},
      {Op::VerticalImpulse, Always(), 0, 1},
      {Op::Land, Always(), -1, 0},
      {Op::SetFrame, IfLanded(Within(6, 6)), 7},
      SmallHead(EachFrameWithin(0, 4), 3),
      Head(EachFrameFrom(5))}},
    // four blinks of 36 px, a turn, four of 18 px
    {Ids({42}),
     {{Op::SetMoveSpeed, Within(0, 4), 0},
      {Op::StepUnlessBlocked, Within(5, 8), 36},
      {Op::TurnAround, At(9)},
      {Op::SetMoveSpeed, Within(9, 10), 0},
      {Op::StepUnlessBlocked, Within(11, 14), 18},
      {Op::SetMoveSpeed, From(15), 0},
      Body(At(8)),
      Body(At(15))}},
    {Ids({43}),
     {{Op::HorizontalImpulse, Within(0, 4), 0, 1},
      {Op::FollowSlope, Within(0, 4), 0},
      Head(EachFrameWithin(0, 4)),
      {Op::Step, From(5), 6},
      {Op::BlockWalls, From(5)},
      {Op::FollowSlope, From(5), 1},
      {Op::VerticalImpulse, From(5), 0, 1},
      {Op::Land, Within(5, 11), -1, 0},
      {Op::Sound, IfLanded(Within(5, 11)), kLandingSound},
      {Op::Land, From(12), -1, 1, kLandingSound},
      Head(IfInAir(EachFrameFrom(5)))}},
    // a forward hop; a landing in frame 6 skips a frame and leaves a shot at the feet
    {Ids({44}),
     {{Op::Step, Within(0, 7), 5},
      {Op::BlockWalls, Within(0, 7)},
      {Op::FollowSlope, Within(0, 7), 1},
      {Op::VerticalImpulse, Always(), 0, 1},
      {Op::Land, Always(), -1, 0},
      {Op::SetFrame, IfLanded(Within(6, 6)), 7},
      {Op::Spawn, IfLanded(Within(6, 6)), 22, 0, 0, 2},
      Head(IfInAir(EachFrameFrom(0)))}},
};

// Ids 40, 9 and 12 are the ones whose rows hold PlayOwnAnimation; keep the list in step with the
// tables.
const MoveSetData kData{.type = 17,
                        .input = {kCrouchUpgradedC, 1, 1},
                        .startSkill = &HikaruUp01Moves::StartSkill,
                        .updateSkill = &HikaruUp01Moves::UpdateSkill,
                        .setup = kSetup,
                        .frames = kFrames,
                        .skillSetup = kSkillSetup,
                        .skillFrames = kSkillFrames,
                        .ownAnimation = Ids({40, 9, 12})};
}  // namespace

TB_TABLE_MOVE_SET_WITH(HikaruUp01Moves, kData, Options())
