#include "fight/moves/GoliatMoves.h"

#include "fight/CommonKeys.h"
#include "fight/MapContact.h"
#include "fight/StateSteps.h"
#include "fight/moves/CaribbeanMoves.h"
#include "fight/moves/CroMoves.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserSounds.h"

namespace {
using namespace cro_rows;

constexpr int kBounceImpulse = 18, kBounces = 3;

// Goliat's attack-key combo lasts 800 ms in every game state.
void ExpireCombo() {
    constexpr uint32_t kComboMs = 800;
    User* me = FighterRow(g_localUserIndex);
    if (me && timeGetTime() - me->comboTime >= kComboMs) me->comboCount = 0;
}

}  // namespace

void goliat_rows::SpecialBounce(int row, int) {
    using namespace moves;
    User* u = FighterRow(row);
    if (!u) return;
    if (ActionCounter(*u) >= kBounces) {
        GetFootTileAttribute(row);  // the probe the cell top is read from
        state_steps::LandFlat(*u);
        u->ResetAction(row);
        return;
    }
    u->Step(7);
    BlockAtSlopeWalls(row);
    FollowSlope(row, u->facing, static_cast<int8_t>(u->moveSpeed), true);
    u->ApplyVerticalImpulse(0, 1);
    if (!state_steps::OnGround(row)) return;
    SetVerticalImpulse(*u, kBounceImpulse);
    ++ActionCounter(*u);
    u->bodyAni.SetFrame(0);
}

namespace {
using namespace cro_rows;
using goliat_rows::SpecialBounce;

constexpr SetupRow Attack(int id, int motion, PowerFrom power, bool clears, MoveSoundFn sound, int vertical = kNoImpulse) {
    return {Ids({id}), M::Fixed, motion, power, 0, clears, false, kNoSound, sound, kNoImpulse, vertical};
}
// The common attacks 15..17 leave the platform again after every other row.
constexpr SetupRow LastRow(int id, int horizontal) {
    return {Ids({id}), M::Kept, 0, P::Unchanged, 0, true, false, kNoSound, nullptr, horizontal};
}

// The motions of 15..17 are the type's P.action15Motion..P.action17Motion.
constexpr SetupRow kSetup[] = {
    kGrab,
    Attack(0, 3, P::Punch, false, &PlayMoveSoundZ),
    Attack(1, 4, P::Kick, false, &PlayMoveSoundX),
    Attack(4, 8, P::Punch, false, &PlayMoveSoundZ),
    Attack(5, 9, P::Kick, false, &PlayMoveSoundZ),
    Attack(2, 10, P::Punch, true, &PlayMoveSoundX),
    Attack(3, 11, P::Kick, true, &PlayMoveSoundX),
    Attack(15, 28, P::Punch, true, &PlayMoveSoundZ),
    Attack(16, 29, P::Punch, true, &PlayMoveSoundZ),
    Attack(17, 30, P::Punch, true, &PlayMoveSoundDashZ, 10),
    Attack(8, 20, P::Skill1, true, &PlayMoveSoundZX),
    Attack(10, 21, P::Skill2, true, &PlayMoveSoundXC, 9),
    {Ids({9}), M::Fixed, 25, P::Skill3, 0, true, false, kNoSound, &PlayMoveSoundCV, 16},
    Attack(11, 22, P::Skill4, true, &PlayMoveSoundZC, 18),
    {Ids({6}), M::Fixed, 13, P::Punch, 0, true, false, kNoSound, &PlayMoveSoundDashZ, 8},
    {Ids({7}), M::Fixed, 14, P::Kick, 0, true, false, kNoSound, &PlayMoveSoundDashX, 8},
    {Ids({13}), M::Fixed, 34, P::Special, 0, true, true, kNoSound, &PlayMoveSoundV, kNoImpulse, kBounceImpulse, 0},
    kThrow22,
    {Ids({31}), M::Fixed, 27, P::Fixed, 40, false, false, 10},
    {Ids({32}), M::Fixed, 28, P::Fixed, 40, false, false, 10},
    {Ids({19, 20, 21, 27, 24, 23, 25, 26}), M::ItemThrow, 0, P::Unchanged, 0, false, false, 14},
    LastRow(15, 8),
    LastRow(16, 10),
    LastRow(17, 9),
};

constexpr FrameRow kFrames[] = {
    {Ids({6, 7, 15, 16}), {{Op::HorizontalImpulse, Always(), 1, 2}, {Op::FollowSlope, Always(), 0}}},
    {Ids({2}), {{Op::Step, Always(), 2}, {Op::FollowSlope, Always(), 0}}},
    {Ids({8}), {{Op::Step, Always(), 6}, {Op::FollowSlope, Always(), 0}}},
    {Ids({10, 17}),
     {{Op::Step, From(3), 3},
      {Op::BlockWalls, From(3)},
      {Op::FollowSlope, From(3), 1},
      {Op::VerticalImpulse, From(3), 1, 1},
      {Op::Land, From(3), -1, 1, kLandingSound}}},
    {Ids({9}), {{Op::HorizontalImpulse, From(3), 1, 2}, {Op::FollowSlope, From(3), 0}}},
    {Ids({11}),
     {{Op::Step, Always(), 6},
      {Op::BlockWalls, Always()},
      {Op::FollowSlope, Always(), 1},
      {Op::VerticalImpulse, Always(), 0, 1},
      {Op::Land, Always(), -7, 1, kNoSound}}},
    {Ids({13}), {{Op::Afterimage, Always(), 14, 32, 73, 5}, {Op::Call, Always(), 0, 0, 0, 0, &SpecialBounce}}},
};

constexpr SetupRow kSkillSetup[] = {
    {Ids({40}), M::Fixed, 36, P::Skill1, 0, true, false, kNoSound, &PlayMoveSoundAS, 10},
    {Ids({41}), M::Fixed, 35, P::Skill2, 0, false, false, kNoSound, &PlayMoveSoundSD, kNoImpulse, 13},
    {Ids({42}), M::Fixed, 38, P::Skill3, 0, true, false, kNoSound, &PlayMoveSoundDF, kNoImpulse, -10},
    {Ids({43}), M::Fixed, 37, P::Skill4, 0, false, false, kNoSound, &PlayMoveSoundAD, kNoImpulse, 11},
};

constexpr FrameRow kSkillFrames[] = {
    {Ids({40}),
     {{Op::Step, Within(0, 6), 7}, {Op::HorizontalImpulse, From(7), 1, 2}, {Op::FollowSlope, Always(), 0}}},
    {Ids({41}),
     {{Op::SetAirborne, Within(0, 5)},
      {Op::Step, Within(0, 5), 3},
      {Op::FollowSlope, Within(0, 5), 0},
      {Op::Step, From(6), 3},
      {Op::BlockWalls, From(6)},
      {Op::FollowSlope, From(6), 1},
      {Op::LandElseRise, From(6), 0, 0, 0, 1}}},
    // the dive ends once played out with ground under the feet
    caribbean_rows::kSkill42Dive,
    {Ids({43}),
     {{Op::VerticalImpulse, Within(0, 4), 1, 1},
      {Op::Step, From(5), 12},
      {Op::BlockWalls, From(5)},
      {Op::FollowSlope, From(5), 1},
      {Op::ShiftY, From(5), 9},
      {Op::Land, From(5), kAnyImpulse, 1, kLandingSound}}},
};

constexpr FrameOptions Options() {
    FrameOptions o;
    o.ownCommonAttacks = true;
    o.earlyLaunches = true;
    o.launchSpeed = 15;
    o.expireCombo = &ExpireCombo;
    return o;
}

const MoveSetData kData{6, {kCrouchHeavy, 0, 2}, &GoliatMoves::StartSkill, &GoliatMoves::UpdateSkill, kSetup, kFrames,
                        kSkillSetup, kSkillFrames, Ids({42})};
}  // namespace

TB_TABLE_MOVE_SET_WITH(GoliatMoves, kData, Options())
