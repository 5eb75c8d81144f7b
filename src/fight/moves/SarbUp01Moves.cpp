/*
 * Drives both forms of the upgraded Sarb, each with its own tables, start hook and frame options.
 * SwitchForm is the link between them: the normal special and one beast command go through it to
 * fire a projectile and request the change of form. The beast pounce keeps two values between
 * steps, a stage in beastSkillStep and a count of turns in the move phase, and both must be set
 * when the move starts.
 */
#include "fight/moves/SarbUp01Moves.h"

#include "fight/CommonKeys.h"
#include "fight/MapContact.h"
#include "fight/moves/SarbUp01BeastMoves.h"
#include "fight/moves/UpgradedFrame.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {
using namespace upgraded_rows;

constexpr int kFormKind = 30, kFormAnimation = 4;

// Every action of both forms stays on the moving platform.
constexpr SetupRow kSarbDashPunch = RunningAttack(6, 13, &PlayMoveSoundDashZ, 13, false);
constexpr SetupRow kSarbDashKick = RunningAttack(7, 14, &PlayMoveSoundDashX, 13, false);

// The special of the normal form and skill 5 of the beast: the form's
// projectile, and the form changes for the local row (once in 500 ms).
void SwitchForm(User& u, int power, MoveSoundFn sound) {
    // The power is set before GetAttackPower is asked for the projectile's value. The form change
    // comes last, after the sound and the projectile have gone out.
    u.attackPower = power;
    Engine().PlayMoveSound(u.Row(), sound);
    Engine().SpawnProjectile(u.Row(), kFormKind, u.x, u.y, u.facing, u.GetAttackPower(), kFormAnimation);
    u.UpdateBeastFormBySpecial();
}

void StartNormal(User& u) {
    // The normal setup table has no row for move 13, so power and sound of the special come from
    // this call.
    if (u.actionId == kActionSpecial) SwitchForm(u, u.specialAttack, &PlayMoveSoundV);
}

constexpr SetupRow kNormalSetup[] = {
    kSarbDashPunch,
    kSarbDashKick,
    kMove8,
    kMove9,
    Move(10, 21, P::Skill2, &PlayMoveSoundXC, false, kNoImpulse, 18),
    Move(11, 25, P::Skill4, &PlayMoveSoundZC, false, 18),
    kMove12,
    Move(14, 36, P::Special, &PlayMoveSoundV2, false, kNoImpulse, kNoImpulse, true),
    kGrab,
    kThrow22,
    kItemThrows,
};

// The rise of move 10 starts from the stored 18 and loses 1 a step, so it climbs 18, 17, 16 px and
// so on until the limit of 0 holds it in the air. From frame 13 the limit is -20, which lets it
// fall faster and faster up to that speed.
constexpr FrameRow kNormalFrames[] = {
    kWalkPunch,
    kDashPush,
    // two shots, then a rise that ends hovering up to frame 12 and a fall
    {Ids({10}),
     {Shot(At(3), 31, 0, 0, 5),
      Shot(At(6), 31, 0, 0, 6),
      Forward(From(6), 8),
      Walls(From(6)),
      Slope(From(6), true),
      {Op::SetAirborne, From(6)},
      {Op::ShiftYByImpulse, Within(6, 12), -1},
      {Op::LowerVerticalSpeed, Within(6, 12), 1, 0, 0},
      {Op::ShiftYByImpulse, From(13), -1},
      {Op::LowerVerticalSpeed, From(13), 1, -20, 0},
      LandAndEnd(From(6))}},
    {Ids({11}), {Push(From(3), 2), Slope(From(3))}},
    {Ids({14}), {SpecialAfterimage()}},
};

const MoveSetData kNormal{.type = kFighterSarbUp01,
                          .input = {.crouch = kCrouchUpgraded, .attack = 1, .skill = kNoSkillKeys},
                          .startSkill = &StartNormal, .setup = kNormalSetup, .frames = kNormalFrames};

// --- the beast form

constexpr int kPounceLeap = 1, kPounceStrikes = 2;

// Gives the shared field a name for the pounce: 1 while it leaps, 2 once it has landed.
uint8_t& PounceStep(User& u) { return u.beastSkillStep; }

// Resets the pounce to its leap, as the field may still hold the landed stage of the last one. The
// specials start the form timer, 350 steps for the super special against 250 for the plain one.
void StartBeast(User& u) {
    switch (u.actionId) {
    case kActionCommandZX: PounceStep(u) = kPounceLeap; break;
    case kActionCommandXV: SwitchForm(u, u.skillAttacks[4], &PlayMoveSoundXV); break;
    case kActionSpecial: u.SetFormTimer(250); break;
    case kActionSuperSpecial: u.SetFormTimer(350); break;
    default: break;
    }
}

// The pounce leaps until it lands, then strikes on: frames 4..7 play four
// times, a shot at each turn once it is down.
void Pounce(User& u, int) {
    // Read before the movement, so the turn at the end judges the frame this step began with.
    const int frame = u.bodyAni.GetFrame(), tick = u.bodyAni.Tick();
    if (PounceStep(u) == kPounceLeap) {
        u.Step(10);
        BlockAtSlopeWalls(u);
        FollowSlope(u, u.facing, static_cast<int8_t>(u.moveSpeed), true);
        u.ApplyVerticalImpulse(1, 1);
        if (LandedBelow(u, -1)) {
            Engine().PlaySound(kLandingSound);
            // The strike stage begins on the next step; the else below keeps the landing step from
            // moving twice.
            PounceStep(u) = kPounceStrikes;
            Engine().SpawnProjectile(u.Row(), 35, u.x, u.y, u.facing, u.GetAttackPower(), 8);
        }
    } else if (PounceStep(u) == kPounceStrikes) {
        u.Step(10);
        FollowSlope(u, u.facing, static_cast<int8_t>(u.moveSpeed), false);
    }
    // Frame 7 gets its ticks 0 and 1 before the loop turns.
    if (frame != 7 || tick < 2) return;
    JumpToFrame(u, 4);
    // The setup row starts the count at 1, so the four turns make it 2, 3, 4 and 5.
    ++MovePhase(u);
    // Turns made in the air count but fire nothing, so a late landing leaves fewer shots.
    if (PounceStep(u) == kPounceStrikes) Engine().SpawnProjectile(u.Row(), 36, u.x, u.y, u.facing, u.GetAttackPower(), 9);
    // The fourth turn reaches 5 and overrides the jump back to frame 4, which ends the loop; its
    // shot has already been fired.
    if (MovePhase(u) > 4) JumpToFrame(u, 8);
}

// Fits the member function to the signature a Call operation takes; the number in the row arrives
// as `distance`.
void StepBackUnlessBlocked(User& u, int distance) { u.StepBackUnlessBlocked(distance); }

// Move 8 needs movePhase = 1, since Pounce counts its turns from there.
constexpr SetupRow kBeastSetup[] = {
    kSarbDashPunch,
    kSarbDashKick,
    {.ids = Ids({8}), .motionFrom = M::Fixed, .motion = 20, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundZX,
     .horizontalImpulse = 20, .verticalImpulse = 4, .movePhase = 1},
    kMove9,
    Move(10, 21, P::Skill2, &PlayMoveSoundXC, false, kNoImpulse, 10),
    Move(11, 25, P::Skill4, &PlayMoveSoundZC),
    Move(13, 34, P::Unchanged, &PlayMoveSoundV),
    Move(14, 34, P::Unchanged, &PlayMoveSoundV),
    kGrab,
    kThrow22,
    kItemThrows,
};

// Move 10 sets its speed to -1 on frame 5 before the slower fall begins, which cuts off what is
// left of the rise. Move 11 backs off 14 px a step on frames 0 to 4, then comes forward at 12 px a
// step on frames 8 to 13 unless blocked, and slides out on an impulse from frame 14.
constexpr FrameRow kBeastFrames[] = {
    kWalkPunch,
    kDashPush,
    {Ids({8}), {{Op::Call, Always(), 0, 0, 0, 0, &Pounce}}},
    // a leap as far as it rises, and a slower fall from frame 5
    {Ids({10}),
     {Shot(At(2), 37, 60, 0, 2),
      {Op::SetVerticalSpeed, At(5), -1},
      {Op::SetAirborne, From(2)},
      {Op::Call, Within(2, 4), 0, 0, 0, 0, &StepByVerticalSpeed},
      {Op::Step, From(5), 3},
      Walls(From(2)),
      Slope(From(2), true),
      Rise(Within(2, 4), 3),
      Rise(From(5), 2),
      LandAndEnd(From(2))}},
    {Ids({11}),
     {{Op::Call, Within(0, 4), 14, 0, 0, 0, &StepBackUnlessBlocked},
      {Op::StepUnlessBlocked, Within(8, 13), 12},
      {Op::SetHorizontalImpulse, At(14), 12},
      {Op::HorizontalImpulse, From(14), 0, 1}}},
    {Ids({13, 14}), {Shot(At(2), 38, 0, 0, 10)}},
};

const MoveSetData kBeast{.type = kFighterSarbUp01,
                         .input = {.crouch = kCrouchUpgraded, .attack = 1, .skill = kNoSkillKeys},
                         .startSkill = &StartBeast, .setup = kBeastSetup, .frames = kBeastFrames};

// Starts from the common options and changes the two ground speeds, so later changes to the common
// ones reach the beast as well.
constexpr FrameOptions BeastOptions() {
    FrameOptions o = Options();
    o.walkSpeed = 5;
    o.runSpeed = 9;
    return o;
}
}  // namespace

namespace SarbUp01Moves {
void HandleInput() { moves::RunMoveSetInput(kNormal.input, Options()); }
void Update(User& u) { moves::RunMoveSetUpdate(u, kNormal, Options()); }
const moves::MoveSetData& Data() { return kNormal; }
}  // namespace SarbUp01Moves

namespace SarbUp01BeastMoves {
// Input and update must get the same options, or the two would work with different walking and
// running speeds.
void HandleInput() { moves::RunMoveSetInput(kBeast.input, BeastOptions()); }
void Update(User& u) { moves::RunMoveSetUpdate(u, kBeast, BeastOptions()); }
const moves::MoveSetData& Data() { return kBeast; }
}  // namespace SarbUp01BeastMoves
