// Cro (fighter type 0): the move set every other type is told against. Its
// rows are named here so that Cro_Up01 can take over the ones it keeps.
#pragma once
#include "fight/moves/MoveSetFrame.h"
#include "player/UserSounds.h"

namespace CroMoves {

// The move set macro at the end of the .cpp supplies this and the functions below; none is written
// by hand.
void HandleInput();
void Update(User& u);
// Its address is stored in kData as startSkill, so the signature must match that field.
void StartSkill(User& u);
// Stored in kData as updateSkill, with the same tie to the field's signature.
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace CroMoves

namespace cro_rows {
using namespace moves;
// before the table texts' global At, which a file may include first
using moves::At;
using M = MotionFrom;
using P = PowerFrom;

// --- set-up rows
inline constexpr SetupRow kMove8{.ids = Ids({8}), .motionFrom = M::Fixed, .motion = 20, .powerFrom = P::Skill1,
                                 .moveSound = &PlayMoveSoundZX};
// Stores the impulse of 10 but does not say when it is spent: the frame row decides, from frame 3
// for type 0, at once for type 4 and from frame 1 for type 16.
inline constexpr SetupRow kMove10{.ids = Ids({10}), .motionFrom = M::Fixed, .motion = 21, .powerFrom = P::Skill2,
                                  .clearsPlatform = true, .moveSound = &PlayMoveSoundXC, .verticalImpulse = 10};
// The impulse of 15 waits until frame 9, where SpecialRunRow leaves the ground. A namespace that
// includes this one may hold a kSpecial of its own, as chris_rows does.
inline constexpr SetupRow kSpecial{.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 24, .powerFrom = P::Special,
                                   .clearsPlatform = true, .specialFlash = true, .moveSound = &PlayMoveSoundV,
                                   .verticalImpulse = 15};
// Throw 22 is the one throw row with a power source, the punch; the rows for the other throws name
// none. The motion comes from the item, so no number is given.
inline constexpr SetupRow kThrow22{.ids = Ids({22}), .motionFrom = M::ItemThrow, .powerFrom = P::Punch,
                                   .soundEffect = 14};
// Both motion and power are looked up from the grab, so this row has no numbers to tune.
inline constexpr SetupRow kGrab{.ids = Ids({18}), .motionFrom = M::Grab, .powerFrom = P::Grab};
// The impulse of 10 moves the fighter only through a HorizontalImpulse entry for ids 6 and 7 in
// the type's frame table; a type that takes this row needs such an entry.
inline constexpr SetupRow kRunningPunch{.ids = Ids({6}), .motionFrom = M::Fixed, .motion = 13, .powerFrom = P::Punch,
                                        .clearsPlatform = true, .moveSound = &PlayMoveSoundDashZ,
                                        .horizontalImpulse = 10};
// Needs the same frame entry as the running punch, and differs in motion, sound and a power taken
// from the kick.
inline constexpr SetupRow kRunningKick{.ids = Ids({7}), .motionFrom = M::Fixed, .motion = 14, .powerFrom = P::Kick,
                                       .clearsPlatform = true, .moveSound = &PlayMoveSoundDashX,
                                       .horizontalImpulse = 10};
// From 31 on, the rows Cro_Up01 keeps in the same order.
inline constexpr SetupRow kFrom31[] = {
    {.ids = Ids({31}), .motionFrom = M::Fixed, .motion = 28, .powerFrom = P::Fixed, .power = 50, .soundEffect = 10},
    {.ids = Ids({32}), .motionFrom = M::Fixed, .motion = 29, .powerFrom = P::Fixed, .power = 50, .soundEffect = 10},
    {.ids = Ids({19}), .motionFrom = M::ItemThrow, .soundEffect = 14},
    {.ids = Ids({20}), .motionFrom = M::Fixed, .motion = 26, .soundEffect = 14},
    {.ids = Ids({21, 27, 24, 23, 25, 26}), .motionFrom = M::ItemThrow, .soundEffect = 14},
    {.ids = Ids({15, 16, 17}), .clearsPlatform = true, .horizontalImpulse = 10},
};

// --- per-step rows
inline constexpr FrameRow kWalkPunch{Ids({2}), {{Op::Step, Always(), 1}, {Op::FollowSlope, Always(), 0}}};
// Frames 0..8 follow the ground and frames from 9 on are a leap at the same 6 px a step. The two
// ranges must meet without gap or overlap: a frame in neither would halt the run, one in both
// would step 12 px. The colour is the caller's, for the afterimages that last the whole move.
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
// One shot leaves on frame 6; only the animation varies between callers, and type 0 passes 0.
constexpr FrameRow Shot8Row(int animation) {
    return {Ids({8}), {{Op::Spawn, At(6), 0, 30, 30, animation}}};
}

// --- new skills
inline constexpr SetupRow kSkill40{.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Skill1,
                                   .clearsPlatform = true, .moveSound = &PlayMoveSoundAS};
// Frames 0..4 use the stored impulse, frames 5 and 6 have no vertical entry, and from frame 7 the
// fighter drops at a steady 5, since the VerticalImpulse entry there changes the speed by 0. The
// speed is set before that entry so that frame 7 already falls at it. Forward steps stop after
// frame 11, while the drop goes on until Land ends it.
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
