// Cro (fighter type 0): the move set every other type is told against. Its
// rows are named here so that Cro_Up01 can take over the ones it keeps.
#pragma once
#include "fight/moves/MoveSetFrame.h"
#include "player/UserSounds.h"

namespace CroMoves {

void HandleInput();
void Update(int row);
void StartSkill(int row);
void UpdateSkill(int row);
const moves::MoveSetData& Data();

}  // namespace CroMoves

namespace cro_rows {
using namespace moves;
using M = MotionFrom;
using P = PowerFrom;

// --- set-up rows
inline constexpr SetupRow kMove8{Ids({8}), M::Fixed, 20, P::Skill1, 0, false, false, kNoSound, &PlayMoveSoundZX};
inline constexpr SetupRow kMove10{Ids({10}), M::Fixed, 21, P::Skill2, 0, true, false, kNoSound, &PlayMoveSoundXC,
                                  kNoImpulse, 10};
inline constexpr SetupRow kSpecial{Ids({13}), M::Fixed, 24, P::Special, 0, true, true, kNoSound, &PlayMoveSoundV,
                                   kNoImpulse, 15};
inline constexpr SetupRow kThrow22{Ids({22}), M::ItemThrow, 0, P::Punch, 0, false, false, 14};
inline constexpr SetupRow kGrab{Ids({18}), M::Grab, 0, P::Grab};
inline constexpr SetupRow kRunningPunch{Ids({6}), M::Fixed, 13, P::Punch, 0, true, false, kNoSound,
                                        &PlayMoveSoundDashZ, 10};
inline constexpr SetupRow kRunningKick{Ids({7}), M::Fixed, 14, P::Kick, 0, true, false, kNoSound,
                                       &PlayMoveSoundDashX, 10};
// From 31 on, the rows Cro_Up01 keeps in the same order.
inline constexpr SetupRow kFrom31[] = {
    {Ids({31}), M::Fixed, 28, P::Fixed, 50, false, false, 10},
    {Ids({32}), M::Fixed, 29, P::Fixed, 50, false, false, 10},
    {Ids({19}), M::ItemThrow, 0, P::Unchanged, 0, false, false, 14},
    {Ids({20}), M::Fixed, 26, P::Unchanged, 0, false, false, 14},
    {Ids({21, 27, 24, 23, 25, 26}), M::ItemThrow, 0, P::Unchanged, 0, false, false, 14},
    {Ids({15, 16, 17}), M::Kept, 0, P::Unchanged, 0, true, false, kNoSound, nullptr, 10},
};

// --- per-step rows
inline constexpr FrameRow kWalkPunch{Ids({2}), {{Op::Step, Always(), 1}, {Op::FollowSlope, Always(), 0}}};
constexpr FrameRow SpecialRunRow(int r, int g, int b) {
    return {Ids({13}),
            {{Op::Step, Within(0, 8), 6},
             {Op::FollowSlope, Within(0, 8), 0},
             {Op::Step, From(9), 6},
             {Op::BlockWalls, From(9)},
             {Op::FollowSlope, From(9), 1},
             {Op::VerticalImpulse, From(9), 0, 1},
             {Op::Land, From(9), -1, 1, 8},
             {Op::Afterimage, Always(), r, g, b}}};
}
constexpr FrameRow Shot8Row(int animation) {
    return {Ids({8}), {{Op::Spawn, At(6), 0, 30, 30, animation}}};
}

// --- new skills
inline constexpr SetupRow kSkill40{Ids({40}), M::Fixed, 37, P::Skill1, 0, true, false, kNoSound, &PlayMoveSoundAS};
inline constexpr FrameRow kSkill41{Ids({41}),
                                   {{Op::SetVerticalSpeed, At(7), -5},
                                    {Op::VerticalImpulse, From(7), 0, 0},
                                    {Op::Step, Within(0, 4), 2},
                                    {Op::BlockWalls, Within(0, 4)},
                                    {Op::FollowSlope, Within(0, 4), 1},
                                    {Op::VerticalImpulse, Within(0, 4), 1, 1},
                                    {Op::Step, Within(5, 11), 5},
                                    {Op::BlockWalls, Within(5, 11)},
                                    {Op::FollowSlope, Within(5, 11), 1},
                                    {Op::Land, Always(), -1, 1, kNoSound}}};
// Spins until it lands: the facing turns on the first step of every frame.
inline constexpr FrameRow kSkill42Spin{Ids({42}),
                                       {{Op::LandElseRise, Always(), 0, 1, 2, 1},
                                        {Op::TurnOnNewFrame, Always()},
                                        {Op::PlayOwnAnimation, Always()}}};

}  // namespace cro_rows
