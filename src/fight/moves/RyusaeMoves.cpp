#include "fight/moves/RyusaeMoves.h"

#include "fight/ActionStates.h"
#include "fight/MapContact.h"
#include "fight/StateSteps.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserSounds.h"

namespace {
using namespace moves;
using M = MotionFrom;
using P = PowerFrom;

constexpr int kGroundShotMotion = 20, kAirShotMotion = 36;

bool AirShot(const User& u) { return u.attackType != 0; }

// Move 8 takes its motion from the version; the air version starts level.
void StartShot(int row) {
    User* u = FighterRow(row);
    if (!u || u->actionId != kActionCommandZX) return;
    u->motion = AirShot(*u) ? kAirShotMotion : kGroundShotMotion;
    if (AirShot(*u)) SetVerticalImpulse(*u, 0);
}

constexpr SetupRow kSetup[] = {
    {Ids({8}), M::Kept, 0, P::Skill1, 0, false, false, kNoSound, &PlayMoveSoundZX},
    {Ids({10}), M::Fixed, 21, P::Skill2, 0, false, false, kNoSound, &PlayMoveSoundXC, 8},
    {Ids({9}), M::Fixed, 22, P::Skill3, 0, false, false, kNoSound, &PlayMoveSoundCV},
    {Ids({11}), M::Fixed, 24, P::Skill4, 0, false, false, kNoSound, &PlayMoveSoundZC},
    {Ids({13}), M::Fixed, 35, P::Special, 0, false, true, kNoSound, &PlayMoveSoundV},
    {Ids({22}), M::ItemThrow, 0, P::Punch, 0, false, false, 14},
    {Ids({18}), M::Grab, 0, P::Grab},
    {Ids({6}), M::Fixed, 13, P::Punch, 0, false, false, kNoSound, &PlayMoveSoundDashZ, 12},
    {Ids({7}), M::Fixed, 14, P::Kick, 0, false, false, kNoSound, &PlayMoveSoundDashX, 16},
    {Ids({31}), M::Fixed, 28, P::Fixed, 50, false, false, 10},
    {Ids({32}), M::Fixed, 29, P::Fixed, 50, false, false, 10},
    {Ids({19, 20, 21, 23, 24, 25, 26, 27}), M::ItemThrow, 0, P::Unchanged, 0, false, false, 14},
};

constexpr FrameRow kFrames[] = {
    {Ids({6}),
     {{Op::HorizontalImpulse, Within(0, 1), 2, 2},
      {Op::HorizontalImpulse, Within(2, 4), 0, 0},
      {Op::FollowSlope, Always(), 0}}},
    {Ids({7}), {{Op::HorizontalImpulse, Always(), 1, 1}, {Op::FollowSlope, Always(), 0}}},
    {Ids({2}), {{Op::Step, Always(), 1}, {Op::FollowSlope, Always(), 0}}},
    {Ids({10}), {{Op::HorizontalImpulse, From(3), 1, 1}, {Op::FollowSlope, From(3), 0}}},
    {Ids({11}),
     {{Op::StepUnlessBlocked, Within(6, 7), 30},
      {Op::TurnAround, At(11)},
      {Op::StepUnlessBlocked, Within(11, 12), 15},
      {Op::FollowSlope, Always(), 0}}},
    {Ids({13}), {{Op::Afterimage, Always(), 67, 30, 0}}},
};

void Spawn(int row, const User& u, int kind, int ahead, int dy, int animation) {
    const int x = u.facing == kFacingRight ? u.x + ahead : u.x - ahead;
    Engine().SpawnProjectile(row, kind, x, u.y + dy, u.facing, u.attackPower, animation);
}

// Move 8 by version, and the special's delayed strike; before the frame rows.
void VersionedMoves(int row) {
    User* u = FighterRow(row);
    if (!u) return;
    if (u->actionId == kActionSpecial) {
        if (u->bodyAni.IsFrameEvent(17)) u->SetTimedFlag(1, row);
        return;
    }
    if (u->actionId != kActionCommandZX) return;
    if (!AirShot(*u)) {
        if (u->bodyAni.IsFrameEvent(5)) Spawn(row, *u, 39, 63, -42, 0);
        return;
    }
    if (u->bodyAni.IsFrameEvent(3)) {
        Spawn(row, *u, 40, 86, -23, 1);
        Spawn(row, *u, 44, 86, -23, 6);
        Spawn(row, *u, 45, 86, -23, 7);
    }
    u->Step(5);
    BlockAtSlopeWalls(row);
    FollowSlope(row, u->facing, static_cast<int8_t>(u->moveSpeed), true);
    u->ApplyVerticalImpulse(1, 1);
    if (!state_steps::OnGround(row) || u->verticalImpulse >= -1) return;
    state_steps::LandFlat(*u);
    u->ResetAction(row);
    Engine().PlaySound(kLandingSound);
}

// No new skills: the frame's skill slots carry the versioned moves.
const MoveSetData kData{24, {0, 0, 0}, &StartShot, &VersionedMoves, kSetup, kFrames, {}, {}, {}};
}  // namespace

namespace RyusaeMoves {

void HandleInput() { RunMoveSetInput(kData.input); }
void Update(int row) { RunMoveSetUpdate(row, kData); }
const MoveSetData& Data() { return kData; }

}  // namespace RyusaeMoves
