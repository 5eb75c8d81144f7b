// Chris (fighter type 4): no projectiles; a rush the local player steers,
// blinks in place of forward steps and a double blink that ends facing back.
// The rows Chris_Up01 keeps are named here.
#pragma once
#include "fight/moves/CroMoves.h"

namespace ChrisMoves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace ChrisMoves

namespace chris_rows {
using namespace moves;
// before the table texts' global At, which a file may include first
using moves::At;
using cro_rows::M;
using cro_rows::P;


// The local player's turns of the rush (action 42), at most one per 250 ms,
// each told to the other players at once: type 4 (form 0) in frames 1..8,
// type 16 (form 1) in frames 2..8. Each form keeps its own timer for the
// whole run of the program.
void SteerRush(int form);
// Both timers as at start-up (tests).
void ResetRushSteering();
constexpr FrameOptions SteeringOptions(void (*steer)()) {
    FrameOptions o;
    o.ownKeys = steer;
    return o;
}

inline constexpr SetupRow kThrows{.ids = Ids({19, 20, 21, 27, 24, 23, 25, 26}), .motionFrom = M::ItemThrow,
                                  .soundEffect = 14};
inline constexpr SetupRow kCommonDash{.ids = Ids({15, 16}), .clearsPlatform = true, .horizontalImpulse = 7};
inline constexpr SetupRow kCommonRise{.ids = Ids({17}), .clearsPlatform = true, .horizontalImpulse = 8};

inline constexpr SetupRow kSpecial{.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 24, .powerFrom = P::Special,
                                   .clearsPlatform = true, .specialFlash = true, .moveSound = &PlayMoveSoundV,
                                   .verticalImpulse = 15, .movePhase = 1};

inline constexpr FrameRow kDashes{Ids({6, 7, 15}), {{Op::HorizontalImpulse, Always(), 1, 2}, {Op::FollowSlope, Always(), 0}}};
inline constexpr FrameRow kRun7{Ids({9, 16}), {{Op::Step, Always(), 7}, {Op::FollowSlope, Always(), 0}}};
// Move 10 runs 5 px a step and falls from `first` on, ending on landing.
constexpr FrameRow Move10Row(Frames f) {
    return {Ids({10}),
            {{Op::Step, f, 5},
             {Op::BlockWalls, f},
             {Op::FollowSlope, f, 1},
             {Op::VerticalImpulse, f, 1, 1},
             {Op::Land, f, -1, 1, kLandingSound}}};
}
// The special runs from frame 1 and lands without ending; afterimages all along.
constexpr FrameRow SpecialRow(int r, int g, int b) {
    return {Ids({13}),
            {{Op::Step, From(1), 6},
             {Op::BlockWalls, From(1)},
             {Op::FollowSlope, From(1), 1},
             {Op::VerticalImpulse, From(1), 0, 1},
             {Op::Land, From(1), -1, 0},
             {Op::Afterimage, Always(), r, g, b}}};
}
// Moves 11 and 17 blink 120 px forward on one frame.
constexpr FrameRow BlinkRow(int frame) { return {Ids({11, 17}), {{Op::StepUnlessBlocked, At(frame), 120}}}; }

}  // namespace chris_rows
