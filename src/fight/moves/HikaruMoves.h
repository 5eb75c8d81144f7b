// Hikaru (fighter type 5): shoots on move 8 and from the jump of skill 1,
// which ends only on landing; its attack-key combo lasts a fixed 700 ms.
// The rows Hikaru_Up01 keeps are named here.
#pragma once
#include "fight/moves/CroMoves.h"

namespace HikaruMoves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace HikaruMoves

namespace hikaru_rows {
using namespace moves;
// before the table texts' global At, which a file may include first
using moves::At;
using cro_rows::M;
using cro_rows::P;

inline constexpr int kShotKind = 1, kJumpShotKind = 16;
inline constexpr int kShotAhead = 30, kShotAbove = 50;

// In place of the common combo expiry: 700 ms in every game state.
void ExpireCombo();
constexpr FrameOptions Options() {
    FrameOptions o;
    o.expireCombo = &ExpireCombo;
    return o;
}

inline constexpr SetupRow kMove10{.ids = Ids({10}), .motionFrom = M::Fixed, .motion = 21, .powerFrom = P::Skill2,
                                  .clearsPlatform = true, .moveSound = &PlayMoveSoundXC, .verticalImpulse = 12};
inline constexpr SetupRow kMove9{.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 22, .powerFrom = P::Skill3,
                                 .clearsPlatform = true, .moveSound = &PlayMoveSoundCV};
inline constexpr SetupRow kMove11{.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 28, .powerFrom = P::Skill4,
                                  .clearsPlatform = true, .moveSound = &PlayMoveSoundZC, .verticalImpulse = 19};
inline constexpr SetupRow kRunningKick{.ids = Ids({7}), .motionFrom = M::Fixed, .motion = 14, .powerFrom = P::Kick,
                                       .clearsPlatform = true, .moveSound = &PlayMoveSoundDashX,
                                       .horizontalImpulse = 12};
inline constexpr SetupRow kThrows{.ids = Ids({19, 20, 21, 27, 24, 23, 25, 26}), .motionFrom = M::ItemThrow,
                                  .soundEffect = 14};
constexpr SetupRow CommonAttackRow(int id, int impulse) {
    return {.ids = Ids({id}), .clearsPlatform = true, .horizontalImpulse = impulse};
}

inline constexpr FrameRow kDashes{Ids({6, 7, 15, 16}),
                                  {{Op::HorizontalImpulse, Always(), 1, 2}, {Op::FollowSlope, Always(), 0}}};
constexpr FrameRow Shot8Row(int animation, FrameOp before = {}) {
    return {Ids({8}), {before, {Op::Spawn, At(6), kShotKind, kShotAhead, kShotAbove, animation}}};
}
// Moves 11 and 17 fly 6 px a step and end on landing.
constexpr FrameRow FlyingKickRow(FrameOp before = {}) {
    return {Ids({11, 17}),
            {before,
             {Op::Step, Always(), 6},
             {Op::BlockWalls, Always()},
             {Op::FollowSlope, Always(), 1},
             {Op::VerticalImpulse, Always(), 0, 1},
             {Op::Land, Always(), -1, 1, kLandingSound}}};
}
// Skill 1 holds its last frame until it lands; the shot leaves only in the air.
constexpr FrameRow JumpShotRow(int rise, int shotFrame, int animation, FrameOp extra = {}) {
    return {Ids({40}),
            {{Op::VerticalImpulse, From(rise), 1, 1},
             {Op::Land, From(rise), -1, 1, kLandingSound},
             extra,
             {Op::Spawn, IfInAir(At(shotFrame)), kJumpShotKind, kShotAhead, kShotAbove, animation},
             {Op::PlayOwnAnimation, Always(), kKeepLastFrame}}};
}
// Move 9 ends at walk speed.
inline constexpr FrameOp kEndAtWalkSpeed{Op::PlayOwnAnimation, Always(), kEndPlayedOut, 1};

}  // namespace hikaru_rows
