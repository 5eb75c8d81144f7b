/*
 * Assembles the tables of fighter type 2 and adds the one step they cannot express, the teleport
 * of skill 43. Set-up rows fix what a move starts with, frame rows what it does on each step, and
 * kData joins both with the input settings and entry points. TeleportStep is reached through the
 * Op::Call entry of kSkill43Teleport, reads the held keys and moves the fighter directly.
 */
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
    // A matching double tap doubles the distance: from x 400 a left jump ends at 250, or at 100
    // after the double tap.
    const int d = CommandInput::Match() == doubleTap ? kLongJump : kShortJump;
    if (!u.bodyAni.IsFrameEvent(1)) return;
    const int x = u.x + sign * d;
    // Only the landing spot is probed, so a wall in between does not stop the jump; a blocked spot
    // cancels it without trying a shorter one.
    if (GetMapAttribute(x, u.y - kProbeAbove) != 0) return;
    u.x = static_cast<int16_t>(x);
    // Sent after x is written, so the message can carry the new place.
    SendUdpActionState(1);
}

}  // namespace

void TeleportStep(User& u, int) {
    // the other machines take the new x from the owner's message
    if (u.actionId != kActionSkillAD || u.Row() != g_localUserIndex || !g_pGame) return;
    const Game& g = *g_pGame;
    TryJump(u, g.IsLeftHeld(), g.IsRightHeld(), kLeftTwice, -1);
    // At most one of the two calls can move the fighter, since each refuses when the other key is
    // held.
    TryJump(u, g.IsRightHeld(), g.IsLeftHeld(), kRightTwice, 1);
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
    {.ids = Ids({40}), .motionFrom = M::Fixed, .motion = 35, .powerFrom = P::Skill1, .moveSound = &PlayMoveSoundAS,
     .verticalImpulse = 12},
    {.ids = Ids({41}), .motionFrom = M::Fixed, .motion = 38, .powerFrom = P::Skill2, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundSD, .verticalImpulse = 13},
    {.ids = Ids({42}), .motionFrom = M::Fixed, .motion = 37, .powerFrom = P::Skill3, .moveSound = &PlayMoveSoundDF,
     .verticalImpulse = -10},
    {.ids = Ids({43}), .motionFrom = M::Fixed, .motion = 36, .powerFrom = P::Skill4, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundAD, .verticalImpulse = 10},
};

// Skill 40 stays on the ground in frames 0..3 and leaps from frame 4.
constexpr FrameRow kSkillFrames[] = {
    Skill40Row(4),
    LeapRow(Ids({41}), Always(), 7),
    kSkill42Dive,
    kSkill43Teleport,
};

const MoveSetData kData{.type = 2, .input = {.crouch = kCrouchHeavy, .skill = 2},
                        .startSkill = &CaribbeanMoves::StartSkill, .updateSkill = &CaribbeanMoves::UpdateSkill,
                        .setup = kSetup, .frames = kFrames, .skillSetup = kSkillSetup, .skillFrames = kSkillFrames,
                        .ownAnimation = Ids({42, 43})};
}  // namespace

TB_TABLE_MOVE_SET_WITH(CaribbeanMoves, kData, Options())
