#include "fight/moves/CaribbeanMoves.h"

#include "core/CommandInput.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "fight/CommonKeys.h"
#include "fight/FighterMessages.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/MapClass.h"

namespace caribbean_rows {

namespace {
constexpr int kShortJump = 150, kLongJump = 300;
constexpr int kProbeAbove = 15;
constexpr int kLeftTwice = 4, kRightTwice = 6;

// Held alone: a key held together with the other direction does not count.
void TryJump(User& u, bool held, bool otherHeld, int doubleTap, int sign) {
    if (!held || otherHeld) return;
    const int d = CommandInput::Match() == doubleTap ? kLongJump : kShortJump;
    if (!u.bodyAni.IsFrameEvent(1)) return;
    const int x = u.x + sign * d;
    if (GetMapAttribute(x, u.y - kProbeAbove) != 0) return;
    u.x = static_cast<int16_t>(x);
    SendUdpActionState(1);
}

}  // namespace

void TeleportStep(int row, int) {
    User* u = FighterRow(row);
    // the other machines take the new x from the owner's message
    if (!u || u->actionId != kActionSkillAD || row != g_localUserIndex || !g_pGame) return;
    const Game& g = *g_pGame;
    TryJump(*u, g.IsLeftHeld(), g.IsRightHeld(), kLeftTwice, -1);
    TryJump(*u, g.IsRightHeld(), g.IsLeftHeld(), kRightTwice, 1);
}

}  // namespace caribbean_rows

namespace {
using namespace caribbean_rows;

constexpr SetupRow kSetup[] = {
    kGrab, kMove8, kSetup10, kSetup9, kSetup11, kRunningPunch, kRunningKick, kSetupSpecial,
    kFrom22[0], kFrom22[1], kFrom22[2], kFrom22[3],
};

constexpr FrameRow kFrames[] = {kDashAttacks, kWalkPunch, kMove10Leap, kSpin, kMove9Step, kSpecialLeap};

constexpr SetupRow kSkillSetup[] = {
    {Ids({40}), M::Fixed, 35, P::Skill1, 0, false, false, kNoSound, &PlayMoveSoundAS, kNoImpulse, 12},
    {Ids({41}), M::Fixed, 38, P::Skill2, 0, true, false, kNoSound, &PlayMoveSoundSD, kNoImpulse, 13},
    {Ids({42}), M::Fixed, 37, P::Skill3, 0, false, false, kNoSound, &PlayMoveSoundDF, kNoImpulse, -10},
    {Ids({43}), M::Fixed, 36, P::Skill4, 0, true, false, kNoSound, &PlayMoveSoundAD, kNoImpulse, 10},
};

constexpr FrameRow kSkillFrames[] = {
    Skill40Row(4),
    LeapRow(Ids({41}), Always(), 7),
    kSkill42Dive,
    kSkill43Teleport,
};

const MoveSetData kData{2, {kCrouchHeavy, 0, 2}, &CaribbeanMoves::StartSkill,
                        &CaribbeanMoves::UpdateSkill, kSetup, kFrames, kSkillSetup, kSkillFrames,
                        Ids({42, 43})};
}  // namespace

TB_TABLE_MOVE_SET_WITH(CaribbeanMoves, kData, Options())
