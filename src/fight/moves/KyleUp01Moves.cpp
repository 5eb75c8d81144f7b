/*
 * Builds the upgraded Kyle's tables mostly with the shared row helpers and adds three small
 * routines for what the rows cannot express. Rush moves the fighter by hand during move 11,
 * RestartFallDecay resets a counter when the special lands, and StartMoves raises the power of the
 * full-KI special. Rush and the decay share the fighter's impulse fields, which the set-up rows
 * fill when a move starts.
 */
#include "fight/moves/KyleUp01Moves.h"

#include "fight/CommonKeys.h"
#include "fight/MapContact.h"
#include "fight/moves/UpgradedFrame.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {
using namespace upgraded_rows;

constexpr int kRushFloor = 3, kRushDecayEvery = 3;

// Move 11 rushes on its own impulse, which slows every third step but
// never below 3 px.
void Rush(User& u, int) {
    // Read before the decay below, so position, move speed and slope check agree within one step.
    const int speed = u.horizontalImpulse;
    u.moveSpeed = static_cast<uint8_t>(speed);
    u.x = static_cast<int16_t>(u.facing == kFacingRight ? u.x + speed : u.x - speed);
    // With the set-up impulse of 13 and a counter at 0, three steps move 13 px, the third lowers
    // the impulse to 12, and the fourth moves 12 px. At 3 it stays.
    if (++u.horizontalImpulseCounter >= kRushDecayEvery) {
        u.horizontalImpulseCounter = 0;
        if (u.horizontalImpulse > kRushFloor) --u.horizontalImpulse;
    }
    FollowSlope(u, u.facing, speed, false);
}

// The special lands without ending: only the decay starts again.
void RestartFallDecay(User& u, int) { u.verticalImpulseCounter = 0; }

// The full-KI special hits with 1.2 times the special value.
void StartMoves(User& u) {
    // The shared start runs first so that it cannot overwrite the power set below.
    KyleUp01Moves::StartSkill(u);
    // Multiplying before dividing keeps the fraction until the end: 57 gives 684 / 10 = 68,
    // rounded down, whereas 12 / 10 alone would be 1.
    if (u.actionId == kActionSuperSpecial) u.attackPower = u.specialAttack * 12 / 10;
}

// Move takes its values by position, so kNoImpulse fills the horizontal place when a move has just
// a vertical impulse, as in move 10.
constexpr SetupRow kSetup[] = {
    RunningAttack(6, 13, &PlayMoveSoundDashZ, 10, true),
    RunningAttack(7, 14, &PlayMoveSoundDashX, 10, true),
    kMove8,
    kMove9,
    Move(10, 21, P::Skill2, &PlayMoveSoundXC, true, kNoImpulse, 11),
    Move(11, 34, P::Skill4, &PlayMoveSoundZC, true, 13),
    kMove12,
    Move(13, 24, P::Special, &PlayMoveSoundV, true, kNoImpulse, 6, true),
    Move(14, 36, P::Unchanged, &PlayMoveSoundV2, true, kNoImpulse, kNoImpulse, true),
    kGrab,
    kThrow22,
    kItemThrows,
};

constexpr FrameRow kFrames[] = {
    kWalkPunch,
    kDashPush,
    LeapRow(Ids({10}), From(1), 3, 2, LandAndEnd(From(1))),
    {Ids({11}), {{Op::Call, Always(), 0, 0, 0, 0, &Rush}}},
    {Ids({13}),
     {SpecialAfterimage(),
      Forward(Within(0, 2), 3),
      Walls(Within(0, 2)),
      Slope(Within(0, 2), true),
      Rise(Always(), 2),
      LandOnly(Always()),
      {Op::Call, IfLanded(Always()), 0, 0, 0, 0, &RestartFallDecay}}},
    // hands the walk speed on when it ends
    {Ids({14}),
     {SpecialAfterimage(),
      {Op::StepUnlessBlocked, At(43), 90},
      {Op::StepUnlessBlocked, At(44), 90},
      {Op::PlayOwnAnimation, Always(), kEndPlayedOut, 1}}},
};

constexpr SetupRow kSkillSetup[] = {
    Move(40, 37, P::Skill1, &PlayMoveSoundAS),
    Move(41, 40, P::Skill2, &PlayMoveSoundSD, false, 10, 15),
    Move(42, 39, P::Skill3, &PlayMoveSoundDF, true),
    Move(43, 38, P::Skill4, &PlayMoveSoundAD, false, kNoImpulse, 12),
    Move(44, 41, P::Skill5, &PlayMoveSoundSF),
};

// Skill 41 touching ground in frames 6..11 just makes the sound; from 12 it ends the move. In
// skill 43, frame 5 sets the speed to -18 before Rise uses it, and lies outside the
// StepByVerticalSpeed range, so -18 does not become a forward step. Landing in that frame jumps to
// frame 6.
constexpr FrameRow kSkillFrames[] = {
    {Ids({40}), {Forward(Within(0, 4), 2), Slope(Within(0, 4))}},
    {Ids({41}),
     {Push(Within(0, 5), 1),
      Slope(Within(0, 5)),
      Forward(From(6), 4),
      Walls(From(6)),
      Slope(From(6), true),
      Rise(From(6), 1),
      LandOnly(Within(6, 11)),
      {Op::Sound, IfLanded(Within(6, 11)), kLandingSound},
      LandAndEnd(From(12))}},
    // the leap goes as far as it rises; the slam of frame 5 steps 6 px
    {Ids({43}),
     {{Op::SetAirborne, Always()},
      {Op::SetVerticalSpeed, At(5), -18},
      {Op::Call, Within(0, 4), 1, 0, 0, 0, &StepByVerticalSpeed},
      Walls(Within(0, 4)),
      Slope(Within(0, 4), true),
      Forward(Within(5, 5), 6),
      Walls(Within(5, 5)),
      Slope(Within(5, 5), true),
      Rise(Always(), 2),
      LandOnly(Always()),
      {Op::SetFrame, IfLanded(Within(5, 5)), 6}}},
    {Ids({44}), {Forward(Within(0, 7), 8), Slope(Within(0, 7))}},
};

// startSkill points to StartMoves, not to KyleUp01Moves::StartSkill, or the 1.2 factor would be
// lost.
const MoveSetData kData{.type = 21, .input = {.crouch = kCrouchUpgraded, .attack = 1, .skill = 1},
                        .startSkill = &StartMoves, .updateSkill = &KyleUp01Moves::UpdateSkill, .setup = kSetup,
                        .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames,
                        .ownAnimation = Ids({14})};
}  // namespace

TB_TABLE_MOVE_SET_WITH(KyleUp01Moves, kData, Options())
