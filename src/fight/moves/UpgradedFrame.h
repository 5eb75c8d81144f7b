// What the move sets of the upgraded types 18..23 share on top of the common
// frame: their rows for grabs, item throws, running attacks and the plain
// forward punch, the frame options, and the steering of the local row.
#pragma once
#include <cstdint>

#include "fight/moves/CroMoves.h"

namespace upgraded_rows {
using namespace cro_rows;

inline constexpr int kSpecialColour[3] = {0, 0, 64};

// The item throws other than 22 (which hits with the punch).
inline constexpr SetupRow kItemThrows{.ids = Ids({19, 20, 21, 23, 24, 25, 26, 27}), .motionFrom = M::ItemThrow,
                                      .soundEffect = 14};
inline constexpr SetupRow kItemThrowsBut20{.ids = Ids({19, 21, 23, 24, 25, 26, 27}), .motionFrom = M::ItemThrow,
                                           .soundEffect = 14};

constexpr SetupRow RunningAttack(int id, int motion, MoveSoundFn sound, int impulse, bool leavesPlatform) {
    return {.ids = Ids({id}), .motionFrom = M::Fixed, .motion = motion, .powerFrom = id == 6 ? P::Punch : P::Kick,
            .clearsPlatform = leavesPlatform, .moveSound = sound, .horizontalImpulse = impulse};
}
// A skill or special: motion, power, move sound, platform, impulses.
constexpr SetupRow Move(int id, int motion, PowerFrom power, MoveSoundFn sound, bool leavesPlatform = false,
                        int horizontal = kNoImpulse, int vertical = kNoImpulse, bool flash = false) {
    return {.ids = Ids({id}), .motionFrom = M::Fixed, .motion = motion, .powerFrom = power,
            .clearsPlatform = leavesPlatform, .specialFlash = flash, .moveSound = sound,
            .horizontalImpulse = horizontal, .verticalImpulse = vertical};
}

// The command moves most of the six set up alike (8 is Cro's).
inline constexpr SetupRow kMove9 = Move(9, 22, P::Skill3, &PlayMoveSoundCV);
inline constexpr SetupRow kMove12 = Move(12, 35, P::Skill5, &PlayMoveSoundXV);

// --- per-step operations in the words of the moves
constexpr FrameOp Forward(Frames f, int k) { return {Op::Step, f, k}; }
constexpr FrameOp Slope(Frames f, bool checkRise = false) { return {Op::FollowSlope, f, checkRise ? 1 : 0}; }
constexpr FrameOp Walls(Frames f) { return {Op::BlockWalls, f}; }
// The decay one unit less every n steps (1, 2 or 3).
constexpr FrameOp Push(Frames f, int n) { return {Op::HorizontalImpulse, f, n == 1 ? 0 : 1, n == 3 ? 2 : 1}; }
constexpr FrameOp Rise(Frames f, int n) { return {Op::VerticalImpulse, f, n - 1, 1}; }
constexpr FrameOp LandAndEnd(Frames f, int below = -1, int sound = kLandingSound) {
    return {Op::Land, f, below, 1, sound};
}
constexpr FrameOp LandOnly(Frames f, int below = -1) { return {Op::Land, f, below, 0}; }
constexpr FrameOp SpecialAfterimage() {
    return {Op::Afterimage, Always(), kSpecialColour[0], kSpecialColour[1], kSpecialColour[2]};
}
constexpr FrameOp Shot(Frames f, int kind, int ahead, int above, int animation) {
    return {Op::Spawn, f, kind, ahead, above, animation};
}

inline constexpr FrameRow kDashPush{Ids({6, 7}), {Push(Always(), 3), Slope(Always())}};

// "forward k, walled" plus a rise, over one window of frames.
constexpr FrameRow LeapRow(IdSet ids, Frames f, int speed, int risePer, FrameOp landing) {
    return {ids, {Forward(f, speed), Walls(f), Slope(f, true), Rise(f, risePer), landing}};
}

// Types 19..23: bumper flights at 18, every throw after the frame rows. The
// set-up step of every upgraded type leaves the moving to the next step.
constexpr FrameOptions Options(void (*ownKeys)() = nullptr) {
    FrameOptions o;
    o.setUpStepAlone = true;
    o.launchSpeed = 18;
    o.ownKeys = ownKeys;
    return o;
}

// Op::Call steps: a step as long as the vertical speed (a: 1 its size).
void StepByVerticalSpeed(User& u, int absolute);
// Ends the action with the landing sound 8.
void LandAndEndNow(User& u);
// Ground under the feet and the vertical speed below the threshold: the feet
// go onto the cell top.
bool LandedBelow(User& u, int threshold);

// The local row's action 14 walks one pixel a step towards the one arrow
// held (unless a wall is ahead), turning at most every 500 ms, and tells the
// peers a walk state on each such step. `clock` is the rule's own.
struct SteerClock {
    uint32_t last = 0;
    bool set = false;
    // The first call stamps it; later, true (and stamped again) once `gap` ms
    // have passed since the last stamp.
    bool Due(uint32_t now, uint32_t gap);
};
void SteerAction14(int firstFrame, int lastFrame, SteerClock& clock);

}  // namespace upgraded_rows
