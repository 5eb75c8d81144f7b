/*
 * Replays another player's action and movement messages on that player's row in the local user
 * table. Both handlers read every field first, then ask PuppetRow for the row and return -1 with
 * nothing changed when there is none. The position is overwritten with the sent one, the action's
 * counters and flags are set to their starting values, and the body animation is reset where the
 * action has to begin again.
 */
#include "online/FighterPeerHandlers.h"

#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "player/FighterStates.h"
#include "player/PlayerSeams.h"
#include "player/User.h"

namespace {

constexpr int kDashSpeed = 10;
constexpr int kDashReach = 400;
constexpr int kForcedHurtReaction = 4;

// Another player's row: a message naming the local user (which only a forged
// or misrouted one does) never moves the local fighter.
User* PuppetRow(int sender) {
    User* users = GetUsers();
    // The index is tested before it reaches users[sender], so a bad number is never used as a
    // subscript.
    if (!users || !IsPeerRow(sender) || sender == g_localUserIndex || !users[sender].present) return nullptr;
    return &users[sender];
}

}  // namespace

int HandleUdpActionState(PayloadReader& in, const PeerDatagram&) {
    const int kind = static_cast<int8_t>(GetU8(in));
    const int sender = GetI16(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const uint8_t state = GetU8(in);
    const uint8_t facing = GetU8(in);
    User* u = PuppetRow(sender);
    if (!u) return -1;

    if (state == kActLaunchLeft || state == kActLaunchRight) {
        u->ResetAction();
        u->launched = 0;
    }
    if (state == kActStunned) PlaySoundEffect(kPeerStunSound);
    u->x = x;
    u->y = y;
    // Kinds other than 1 keep the row's current action state, yet the state byte still drives the
    // sound, dash, fall and platform steps around this line.
    if (kind == 1) u->actionState = state;
    u->facing = facing;
    u->actionFlag = 0;  // the crouch's entry flag

    if (state == kActDashForward || state == kActDashBack) {
        u->dashing = 0;
    } else if (state == kActFall) {
        u->verticalImpulse = 1;
        u->verticalImpulseCounter = 0;
        u->falling = 0;
        u->stateEntered = 1;  // the fall's control flag
    } else if (state == kActStand) {
        g_PlayerSeams.AttachToPlatform(sender);
    }

    switch (kind) {
    case 1: u->bodyAni.Reset(); break;
    // The nudge is added to the position just stored: a sent x of 300 with kActWalkLeft leaves the
    // row at 299.
    case 2:
        if (state == kActWalkLeft) --u->x;
        else if (state == kActWalkRight) ++u->x;
        break;
    case 3: u->facing = facing; break;
    case 4:
        u->actionState = kActHurt;
        u->hitReaction = kForcedHurtReaction;
        break;
    default: break;
    }
    return sender;
}

int HandleUdpMoveState(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const uint8_t direction = GetU8(in);
    const uint8_t state = GetU8(in);
    const uint8_t grounded = GetU8(in);
    const uint8_t speed = GetU8(in);
    const int8_t impulse = static_cast<int8_t>(GetU8(in));
    User* u = PuppetRow(sender);
    if (!u) return -1;

    u->x = x;
    u->y = y;
    u->moveSpeed = speed;
    bool restart = true;
    // Tests the drift left by earlier messages, so it has to run before jumpDrift takes the new
    // direction.
    if (u->jumpDrift == 0 && speed == kDashSpeed) {
        // a dash from a stand: the animation runs on
        if (direction == 1 || direction == 2) restart = false;
        // Direction 2 from x 100 gives a target of 500, direction 1 from x 500 gives 100.
        u->dashTargetX = static_cast<int16_t>(direction == 2 ? x + kDashReach : x - kDashReach);
    }
    u->verticalImpulse = impulse;
    u->jumpDrift = direction;
    // Directions 0, 3 and 4 leave the facing as it was.
    if (direction == 2) u->facing = kFacingRight;
    else if (direction == 1) u->facing = kFacingLeft;
    u->actionState = state;
    if (grounded) u->jumping = 0;  // no longer airborne
    if (restart) u->bodyAni.Reset();
    return sender;
}
