// Marshall (fighter type 1): no command move shoots; moves 11 and new skill 43
// rise and then dive at a fixed speed. The rows Marshall_Up01 keeps are named
// here.
#pragma once
#include "fight/moves/CroMoves.h"

namespace MarshallMoves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace MarshallMoves

namespace marshall_rows {
using namespace cro_rows;

// Its throws of 22, 19 and 20 leave before the frame rows.
constexpr FrameOptions Options() {
    FrameOptions o;
    o.earlyLaunches = true;
    return o;
}

// --- set-up rows
inline constexpr SetupRow kSetup10{.ids = Ids({10}), .motionFrom = M::Fixed, .motion = 21, .powerFrom = P::Skill2,
                                   .moveSound = &PlayMoveSoundXC};
inline constexpr SetupRow kSetup9{.ids = Ids({9}), .motionFrom = M::Fixed, .motion = 23, .powerFrom = P::Skill3,
                                  .moveSound = &PlayMoveSoundCV};
inline constexpr SetupRow kSetup11{.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 22, .powerFrom = P::Skill4,
                                   .clearsPlatform = true, .moveSound = &PlayMoveSoundZC, .verticalImpulse = 13};
inline constexpr SetupRow kSetupSpecial{.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 25, .powerFrom = P::Special,
                                        .clearsPlatform = true, .specialFlash = true, .moveSound = &PlayMoveSoundV,
                                        .actionCounter = 0};
// From 22 on, the rows Marshall_Up01 keeps in the same order.
inline constexpr SetupRow kFrom22[] = {
    kThrow22,
    {.ids = Ids({19, 20}), .motionFrom = M::ItemThrow, .soundEffect = 14},
    {.ids = Ids({21, 27, 24, 23, 25, 26}), .motionFrom = M::ItemThrow, .soundEffect = 14},
    {.ids = Ids({15}), .clearsPlatform = true, .horizontalImpulse = 5},
    {.ids = Ids({16}), .clearsPlatform = true, .horizontalImpulse = 10},
};

// --- per-step rows
inline constexpr FrameRow kDashAttacks{Ids({6, 7, 16, 15}),
                                       {{Op::HorizontalImpulse, Always(), 1, 2}, {Op::FollowSlope, Always(), 0}}};
inline constexpr FrameRow kSpecialRun{
    Ids({13}),
    {{Op::Step, Within(7, 11), 8}, {Op::FollowSlope, Within(7, 11), 0}, {Op::Afterimage, Always(), 0, 0, 64}}};
// Climbs on its impulse for frames 0..4, then dives 12 px a step onto the
// first ground cell.
inline constexpr FrameRow kMove11Dive{Ids({11}),
                                      {{Op::Step, From(5), 15},
                                       {Op::BlockWalls, From(5)},
                                       {Op::FollowSlope, From(5), 1},
                                       {Op::ShiftY, From(5), 12},
                                       {Op::Land, From(5), kAnyImpulse, 1, 8},
                                       {Op::VerticalImpulse, Within(0, 4), 1, 1},
                                       {Op::Land, Within(0, 4), -7, 1, 8}}};
// New skill 43: a fixed rise of 6 px a step while the impulse only counts
// down, then the dive; the upgraded form also keeps to the walls and slopes.
constexpr FrameRow Skill43Row(bool wallsWhileRising) {
    const Op walls = wallsWhileRising ? Op::BlockWalls : Op::None;
    const Op slope = wallsWhileRising ? Op::FollowSlope : Op::None;
    return {Ids({43}),
            {{Op::Step, From(5), 20},
             {Op::BlockWalls, From(5)},
             {Op::FollowSlope, From(5), 1},
             {Op::SetAirborne, From(5)},
             {Op::ShiftY, From(5), 12},
             {Op::Land, From(5), kAnyImpulse, 1, 8},
             {Op::Step, Within(0, 4), 5},
             {walls, Within(0, 4)},
             {slope, Within(0, 4), 1},
             {Op::SetAirborne, Within(0, 4)},
             {Op::ShiftY, Within(0, 4), -6},
             {Op::LowerVerticalSpeed, Within(0, 4), 1, -20, 0},
             {Op::Land, Within(0, 4), -7, 1, 8}}};
}

}  // namespace marshall_rows
