/*
 * Replays what other players' fighters do by writing into their rows of the shared user array.
 * Most handlers follow one path: read every field in wire order, look the row up through PuppetRow
 * or PuppetRowAnyUse, return -1 if that gives null, and only then write. Resetting bodyAni makes
 * an action play from its start, so handlers that begin a new one do it together with the state
 * change. The heal request is the exception: it works on the local user's row and the game object.
 */
#include "online/peer/FighterPeerHandlers.h"

#include <cstdlib>

#include "core/Game.h"
#include "core/GameState.h"
#include "fight/Damage.h"
#include "fight/FighterMessages.h"
#include "hud/StatusBar.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "player/CharacterAssetSet.h"
#include "player/FighterStates.h"
#include "player/MobileAnimations.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "world/Room.h"

namespace {

// HandleUdpMoveState compares the sent speed with this exact value to recognise a dash.
constexpr int kDashSpeed = 10;
constexpr int kDashReach = 400;  // how far ahead a dash from a stand aims
constexpr int kForcedHurtReaction = 4;
constexpr int kAttackSound = 3;
constexpr int kNearPixels = 1000;
constexpr int kRyusaeSkillAction = 8;

// Within 1000 pixels of the local fighter in both x and y.
bool NearLocalByPixels(const User& u) {
    const User* users = GameData::Instance()->GetUsers();
    if (!IsPeerRow(g_localUserIndex)) return false;
    const User& me = users[g_localUserIndex];
    // Each axis is tested alone and the limit is exclusive: offsets of 999 and 999 pass, while
    // 1000 and 0 do not.
    return std::abs(u.x - me.x) < kNearPixels && std::abs(u.y - me.y) < kNearPixels;
}

// The five base stats in wire order: HP, KI, punch, kick, defence.
struct BaseStats {
    int16_t hp, ki, punch, kick, defence;
};

// Separate statements fix the read order, which must match the sender's. Both messages that carry
// base stats read them here.
BaseStats ReadBaseStats(PayloadReader& in) {
    BaseStats s{};
    s.hp = GetI16(in);
    s.ki = GetI16(in);
    s.punch = GetI16(in);
    s.kick = GetI16(in);
    s.defence = GetI16(in);
    return s;
}

// Leaves the current HP alone; HandleUdpStatsUpdate sets that separately through SetHp.
void StoreBaseStats(User& u, const BaseStats& s) {
    u.baseHp = s.hp;
    u.baseKi = s.ki;
    u.basePunch = s.punch;
    u.baseKick = s.kick;
    u.baseDefence = s.defence;
}

}  // namespace

// The range is checked before the row's address is formed, so a wire index of -1 or 400 gives null
// instead of a pointer outside the rows.
User* PuppetRowAnyUse(int sender) {
    User* users = GameData::Instance()->GetUsers();
    if (!users || !IsPeerRow(sender) || sender == g_localUserIndex) return nullptr;
    return &users[sender];
}

User* PuppetRow(int sender) {
    User* u = PuppetRowAnyUse(sender);
    return u && u->present ? u : nullptr;
}

// Works in two stages. The position, the facing and the side effects of the sent state apply
// whatever the kind; the switch on kind then adds its own part. The state itself is stored only
// for kind 1, and kind 4 replaces it with the hurt state.
int HandleUdpActionState(PayloadReader& in, const PeerDatagram&) {
    const int kind = static_cast<int8_t>(GetU8(in));
    const int sender = GetI16(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const uint8_t state = GetU8(in);
    const uint8_t facing = GetU8(in);
    User* u = PuppetRow(sender);
    if (!u) return -1;

    // The old action is cleared before the new position and state are written, so the reset cannot
    // undo them.
    if (state == kActLaunchLeft || state == kActLaunchRight) {
        u->ResetAction();
        u->launched = 0;
    }
    if (state == kActStunned) PlaySoundEffect(kPeerStunSound);
    u->x = x;
    u->y = y;
    if (kind == 1) u->actionState = state;
    u->facing = facing;
    u->actionFlag = 0;  // the crouch's entry flag

    // These follow the sent state, not the stored one, so they also run for kinds that leave
    // actionState as it was.
    if (state == kActDashForward || state == kActDashBack) {
        u->dashing = 0;
    } else if (state == kActFall) {
        u->verticalImpulse = 1;
        u->verticalImpulseCounter = 0;
        u->falling = 0;
        u->stateEntered = 1;  // the fall's control flag
    } else if (state == kActStand) {
        // Comes after x and y are stored, so the row already holds the sent position when it is
        // attached.
        g_PlayerSeams.AttachToPlatform(sender);
    }

    switch (kind) {
    case 1: u->bodyAni.Reset(); break;
    case 2:
        // The nudge is added to the position just stored: a sent x of 500 ends at 499 when walking
        // left and at 501 when walking right.
        if (state == kActWalkLeft) --u->x;
        else if (state == kActWalkRight) ++u->x;
        break;
    case 3: u->facing = facing; break;
    case 4:
        // Overrides whatever state was sent.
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
    // Tests the drift the row had before this message, so it must run before jumpDrift is
    // overwritten below. With drift 0, speed 10, direction 2 and x 300 the dash aims at 700;
    // direction 1 aims at -100.
    if (u->jumpDrift == 0 && speed == kDashSpeed) {
        // a dash from a stand: the animation runs on
        if (direction == 1 || direction == 2) restart = false;
        u->dashTargetX = static_cast<int16_t>(direction == 2 ? x + kDashReach : x - kDashReach);
    }
    u->verticalImpulse = impulse;
    u->jumpDrift = direction;
    // Other directions leave the facing as it was.
    if (direction == 2) u->facing = kFacingRight;
    else if (direction == 1) u->facing = kFacingLeft;
    u->actionState = state;
    // Zero does not mark the fighter as airborne; it only leaves the flag unchanged.
    if (grounded) u->jumping = 0;  // no longer airborne
    if (restart) u->bodyAni.Reset();
    return sender;
}

// The message carries no facing, so the row keeps the one it had.
int HandleUdpActionStart(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const uint8_t actionId = GetU8(in);
    const uint8_t state = GetU8(in);
    User* u = PuppetRow(sender);
    if (!u) return -1;

    u->hitStopTaken = 0;  // a new attack may hit again
    u->x = x;
    u->y = y;
    u->stateEntered = 0;  // the ride action's flag
    u->actionId = actionId;
    u->actionState = state;
    u->bodyAni.Reset();
    return sender;
}

// Sets the motion but not actionState, which stays as earlier messages left it.
int HandleUdpAttackStart(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const uint8_t motion = GetU8(in);
    const uint8_t facing = GetU8(in);
    const uint8_t speed = GetU8(in);
    const int8_t impulse = static_cast<int8_t>(GetU8(in));
    User* u = PuppetRow(sender);
    if (!u) return -1;

    u->moveSpeed = speed;
    u->verticalImpulse = impulse;
    u->hitStopTaken = 0;
    u->motion = motion;
    // The power comes from the row's own hand attack value, not from the message.
    u->attackPower = u->handAttack;
    u->facing = facing;
    u->x = x;
    u->y = y;
    u->bodyAni.Reset();
    // Judged after x and y are stored, so the distance is taken from where the attack starts.
    if (NearLocalByPixels(*u)) PlaySoundEffect(kAttackSound);
    return sender;
}

int HandleUdpSkillAction(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const uint8_t actionId = GetU8(in);
    const uint8_t facing = GetU8(in);
    const uint8_t state = GetU8(in);
    User* u = PuppetRow(sender);
    if (!u) return -1;

    // Must run before actionState is overwritten below. A move begun from a jump, high jump or
    // leap attack gets type 1; begun from any other state it gets 0, which also replaces a 1 left
    // by an earlier use.
    if (u->characterType == kFighterRyusae && actionId == kRyusaeSkillAction) {
        // the airborne form of the move, judged by the state it starts from
        const uint8_t before = u->actionState;
        u->SetAttackType(before == kActJump || before == kActHighJump || before == kActLeapAttack ? 1 : 0);
    }
    u->hitStopTaken = 0;
    u->actionId = actionId;
    u->facing = facing;
    u->actionState = state;
    u->x = x;
    u->y = y;
    u->stateEntered = 0;
    u->bodyAni.Reset();
    return sender;
}

int HandleUdpHpSet(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    // Read as unsigned and turned back to signed, so a negative HP keeps its sign.
    const int32_t hp = static_cast<int32_t>(GetU32(in));
    User* u = PuppetRow(sender);
    if (!u) return -1;
    u->SetHp(hp, sender);
    return sender;
}

int HandleUdpHp(PayloadReader& in, const PeerDatagram&) {
    const int kind = GetU8(in);
    const int sender = GetI16(in);
    const int32_t hp = static_cast<int32_t>(GetU32(in));
    // Accepts a row not yet marked present, unlike HandleUdpHpSet.
    User* u = PuppetRowAnyUse(sender);
    if (!u) return -1;
    u->SetHp(hp, sender);
    if (kind == 1) StartHealEffect(sender);
    return sender;
}

// All checks come before the first write, so a refused message leaves the row and the room
// untouched.
int HandleUdpStatsUpdate(PayloadReader& in, const PeerDatagram&) {
    const int seat = static_cast<int8_t>(GetU8(in));
    const int sender = GetI16(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const int type = GetU8(in);
    const int32_t hp = static_cast<int32_t>(GetU32(in));
    const BaseStats stats = ReadBaseStats(in);
    User* u = PuppetRow(sender);
    // the type picks the row's tables and the seat a room entry
    if (!u || type >= kFighterTypeCount) return -1;
    const bool inRoom = u->roomNumber != -1;
    // The seat matters only for a fighter in a room, where it indexes firstCharacters. Outside a
    // room a seat of -1 is accepted and ignored.
    if (inRoom && (seat < 0 || seat >= kRoomSeats)) return -1;

    StoreBaseStats(*u, stats);
    u->SetHp(hp, sender);
    u->x = x;
    u->y = y;
    u->bodyAni.Reset();
    if (!inRoom) {
        u->SetCharacterType(type);
    } else {
        // In a room the seat's character entry has to change along with the row, or the two would
        // disagree about the type.
        g_Room.firstCharacters[seat] = static_cast<uint8_t>(type);
        SetUserCharacterType(sender, type, 0);
    }
    return sender;
}

// Changes neither the current HP nor the animation, so it can arrive in the middle of an action.
int HandleUdpBaseStats(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    const BaseStats stats = ReadBaseStats(in);
    User* u = PuppetRowAnyUse(sender);
    if (!u) return -1;
    StoreBaseStats(*u, stats);
    return sender;
}

int HandleUdpHealRequest(PayloadReader& in, const PeerDatagram&) {
    const int kind = GetU8(in);
    const int32_t hpAmount = static_cast<int32_t>(GetU32(in));
    const int32_t kiAmount = static_cast<int32_t>(GetU32(in));
    User* users = GameData::Instance()->GetUsers();
    if (!users || !IsPeerRow(g_localUserIndex)) return -1;
    User& me = users[g_localUserIndex];

    // HP is added for kinds 0 and 2, and only while the fighter has some left, so a heal does not
    // raise one at zero. KI, for kinds 1, 2 and 3, has no such condition.
    if ((kind == 0 || kind == 2) && me.hp > 0) {
        me.AddHp(hpAmount, me.Row());
        // Sent after AddHp, so that peers hear of the HP as it stands after the heal.
        SendUdpHp(1);
    }
    if ((kind == 1 || kind == 2 || kind == 3) && g_pGame) g_pGame->AddKi(kiAmount);
    return -1;  // names no sender
}

int HandleUdpRideVelocity(PayloadReader& in, const PeerDatagram&) {
    const int kind = GetU8(in);
    const int sender = GetI16(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const int16_t velocity = GetI16(in);
    User* u = PuppetRow(sender);
    if (!u) return -1;

    u->x = x;
    u->y = y;
    // One message sets one axis at most, and the other keeps its speed. Kind 4 ignores the
    // velocity, and other kinds only move the rider.
    if (kind == 1) u->mobileSpeedX = velocity;
    else if (kind == 2) u->mobileSpeedY = velocity;
    else if (kind == 4) u->hitReaction = kForcedHurtReaction;
    return sender;
}

int HandleUdpRideState(PayloadReader& in, const PeerDatagram&) {
    const int kind = GetU8(in);
    // The kind decides the layout of what follows, so an unknown one is refused before any more is
    // read.
    if (kind < 1 || kind > 3) return -1;
    const int sender = GetI16(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    int16_t vx = 0, vy = 0;
    // Kind 3 carries no velocity pair. Kind 2 carries both values but uses only the vertical one;
    // the horizontal must still be read so that state and facing come from the right bytes.
    if (kind != 3) {
        vx = GetI16(in);
        vy = GetI16(in);
    }
    const uint8_t state = GetU8(in);
    const uint8_t facing = GetU8(in);
    User* u = PuppetRow(sender);
    if (!u) return -1;

    u->x = x;
    u->y = y;
    u->actionState = state;
    u->facing = facing;
    // Called once the new state and facing are in the row, and before the speeds, so the sent
    // speeds have the last word.
    StartMobileMotion(sender);
    if (kind == 1) u->mobileSpeedX = vx;
    if (kind != 3) u->mobileSpeedY = vy;
    return sender;
}

int HandleUdpFightFlag(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    const int16_t flag = GetI16(in);
    User* u = PuppetRow(sender);
    if (!u) return -1;
    // The flag travels as 16 bits, but only its low byte is stored.
    u->hostile = static_cast<uint8_t>(flag);
    return sender;
}
