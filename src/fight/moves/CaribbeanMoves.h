// Caribbean (fighter type 2): jumps high under full gravity, flies faster off
// bumpers, spins through move 11 until it lands and teleports on new skill 43.
// The rows Caribbean_Up01 keeps are named here.
#pragma once
#include "fight/moves/CroMoves.h"

namespace CaribbeanMoves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace CaribbeanMoves

namespace caribbean_rows {
using namespace cro_rows;

// Faster bumper flights, full gravity in the jumps, and the throws of 22, 19
// and 20 before the frame rows.
constexpr FrameOptions Options() {
    FrameOptions o;
    o.earlyLaunches = true;
    o.launchSpeed = 21;
    o.jumpGravityPeriod = 0;
    return o;
}
// The leaps fall under full gravity and land only once falling faster than 7.
inline constexpr int kLeapLanding = -7;

// --- set-up rows, in the order of the type's table
inline constexpr SetupRow kSetup10{.ids = Ids({10}), .motionFrom = M::Fixed, .motion = 21, .powerFrom = P::Skill2,
                                   .clearsPlatform = true, .moveSound = &PlayMoveSoundXC, .verticalImpulse = 13};
inline constexpr SetupRow kSetup9{.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 22, .powerFrom = P::Skill3,
                                  .clearsPlatform = true, .moveSound = &PlayMoveSoundCV};
inline constexpr SetupRow kSetup11{.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 24, .powerFrom = P::Skill4,
                                   .clearsPlatform = true, .soundEffect = 3, .moveSound = &PlayMoveSoundZC,
                                   .verticalImpulse = 15};
inline constexpr SetupRow kSetupSpecial{.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 25, .powerFrom = P::Special,
                                        .clearsPlatform = true, .specialFlash = true, .moveSound = &PlayMoveSoundV,
                                        .verticalImpulse = 12, .actionCounter = 0};
inline constexpr SetupRow kFrom22[] = {
    kThrow22,
    {.ids = Ids({19, 20, 21, 23, 24, 25, 26, 27}), .motionFrom = M::ItemThrow, .soundEffect = 14},
    {.ids = Ids({15, 16}), .clearsPlatform = true, .horizontalImpulse = 10},
    {.ids = Ids({17}), .clearsPlatform = true, .horizontalImpulse = 15},
};

// --- per-step rows
constexpr FrameRow LeapRow(IdSet ids, Frames f, int speed) {
    return {ids,
            {{Op::Step, f, speed},
             {Op::BlockWalls, f},
             {Op::FollowSlope, f, 1},
             {Op::VerticalImpulse, f, 0, 1},
             {Op::Land, f, kLeapLanding, 1, kLandingSound}}};
}
inline constexpr FrameRow kDashAttacks{Ids({6, 7, 15}),
                                       {{Op::HorizontalImpulse, Always(), 1, 2}, {Op::FollowSlope, Always(), 0}}};
inline constexpr FrameRow kMove10Leap = LeapRow(Ids({10}), Always(), 7);
// The spin loops frames 3..9 for as long as the fighter is in the air.
inline constexpr FrameRow kSpin{Ids({11, 17}),
                                {{Op::Step, Always(), 4},
                                 {Op::BlockWalls, Always()},
                                 {Op::FollowSlope, Always(), 1},
                                 {Op::VerticalImpulse, Always(), 0, 1},
                                 {Op::Land, Always(), kLeapLanding, 1, kLandingSound},
                                 {Op::SetFrame, From(9), 3}}};
inline constexpr FrameRow kMove9Step{Ids({9}), {{Op::Step, Always(), 3}, {Op::FollowSlope, Always(), 0}}};
inline constexpr FrameRow kSpecialLeap{Ids({13}),
                                       {{Op::Step, Within(0, 4), 6},
                                        {Op::FollowSlope, Within(0, 4), 0},
                                        {Op::Step, From(5), 8},
                                        {Op::BlockWalls, From(5)},
                                        {Op::FollowSlope, From(5), 1},
                                        {Op::VerticalImpulse, From(5), 0, 1},
                                        {Op::Land, From(5), kLeapLanding, 1, kLandingSound},
                                        {Op::Afterimage, Always(), 40, 0, 0}}};

// --- new skills
constexpr FrameRow Skill40Row(int leapFrom) {
    return {Ids({40}),
            {{Op::Step, Within(0, leapFrom - 1), 2},
             {Op::FollowSlope, Within(0, leapFrom - 1), 0},
             {Op::Step, From(leapFrom), 4},
             {Op::BlockWalls, From(leapFrom)},
             {Op::FollowSlope, From(leapFrom), 1},
             {Op::VerticalImpulse, From(leapFrom), 0, 1},
             {Op::Land, From(leapFrom), kLeapLanding, 1, kLandingSound}}};
}
// The dive falls from its impulse -10 and ends on the ground once played out.
inline constexpr FrameRow kSkill42Dive{Ids({42}),
                                       {{Op::VerticalImpulse, Always(), 0, 1},
                                        {Op::Land, Always(), -1, 0},
                                        {Op::SetVerticalSpeed, IfLanded(Always()), 0},
                                        {Op::PlayOwnAnimation, Always(), kEndOnGround}}};
// The local row's jump of new skill 43 on its frame 1, told to the others.
void TeleportStep(User& u, int);
// The teleport hangs on frame 1, where the local row may move.
inline constexpr FrameRow kSkill43Teleport{Ids({43}),
                                           {{Op::VerticalImpulse, Within(0, 0), 0, 1},
                                            {Op::VerticalImpulse, From(2), 0, 1},
                                            {Op::Call, Always(), 0, 0, 0, 0, &TeleportStep},
                                            {Op::Land, Always(), -1, 0},
                                            {Op::SetVerticalSpeed, IfLanded(Always()), 0},
                                            {Op::PlayOwnAnimation, Always(), kEndOnGround}}};

}  // namespace caribbean_rows
