// The peer messages of blows between fighters: a hit taken (11), a guarded
// hit (12), the end of a thrown object or projectile (13), a counter effect
// (41), an ailment (42), a booby trap (57) and a projectile changing owner (58).
#include <cstdlib>

#include "core/ZoneId.h"
#include "enemies/BoobyTraps.h"
#include "fight/Damage.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "fight/HitMessages.h"
#include "fight/Invincibility.h"
#include "fight/ProjectileMessages.h"
#include "fight/Projectiles.h"
#include "items/QuestRequests.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "online/peer/FighterPeerHandlers.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/FighterDispatch.h"
#include "player/FighterStates.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserSounds.h"
#include "player/UserUpkeep.h"

namespace {

constexpr int kHurtSound = 4;          // 4..7
constexpr int kTransformedHurtSound = 27;  // 27..30
constexpr int kTransformedProtection = 30;
constexpr int kDustOnlyReaction = 21;
constexpr int kTeamBattleHitQuestEvent = 32;  // the local player's hit in the team battle
constexpr int kNearPixels = 1000;

constexpr int kEffectThrownEnd = 136;
constexpr int kEffectBlast = 137;
constexpr int kEffectRam = 141;
constexpr int kRamEffectPlayIndex = 4;
constexpr int kRamSound = 313;
constexpr int kBlastFrame = 14;  // the frame of the shared thrown-object sheet
constexpr int kFrameAfterBounce = 26;

// For a GameRand() value in 0..32767 the result lies in 0..n-1: with n = 4, 8192 gives 1 and 32767
// gives 3.
int RandomBelow(int n) { return GameRand() * n / 32768; }

// A blow's attacker: a player, a room's bot (rows 400..409) or nobody (-1).
bool IsAttackerRow(int row) { return row == -1 || IsValidUserIndex(row); }

// Null until the user table exists and the local index is a peer row, so callers must test the
// result before they use it.
User* LocalFighter() {
    User* users = GameData::Instance()->GetUsers();
    return users && IsPeerRow(g_localUserIndex) ? &users[g_localUserIndex] : nullptr;
}

// A square around the local fighter with the edge excluded: 999 pixels apart on both axes is near,
// 1000 on either one is not.
bool NearLocalByPixels(const User& u) {
    const User* me = LocalFighter();
    return me && std::abs(u.x - me->x) < kNearPixels && std::abs(u.y - me->y) < kNearPixels;
}

void DustPuff(User& u) {
    g_FightSeams.SpawnDustPuff(u.dustEffects[RandomBelow(3)], u.x, u.y, u.facing);
}

// The grabbed victim lands on the local fighter, which goes into its throw.
void StartLocalThrow(User& victim, uint8_t facing) {
    User* me = LocalFighter();
    if (!me) return;
    victim.facing = facing;
    victim.x = me->x;
    victim.y = me->y;
    // Comes before the fields below are set, so that the reset cannot undo the throw state.
    me->ResetAction();
    me->stateEntered = 1;  // the fall's control flag
    me->actionState = kActThrow;
    me->previousActionState = kActThrow;
    SendUdpActionState(1);
}

}  // namespace

// The sender is the fighter who was hit, and its hp, position and reaction are taken from the
// message instead of being worked out here. Returns the sender's row, or -1 when the message is
// dropped or a transformed fighter shrugs off the blow.
int HandleUdpBeingHit(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const uint8_t reaction = GetU8(in);
    const uint8_t facing = GetU8(in);
    const int attacker = GetI16(in);
    const int32_t hp = static_cast<int32_t>(GetU32(in));
    const int damage = GetI16(in);
    User* u = PuppetRow(sender);
    if (!u || !IsAttackerRow(attacker)) return -1;

    // Runs before the hp tests below, so they see the hp left after this blow.
    u->SetHp(hp, sender);
    // Uses the position from the message because the row still holds the old one. The number
    // appears at the top of the body: y = 500 with a bodyHeight of 90 gives 410.
    if (damage > 0) g_FightSeams.ShowDamageNumber(x, y - u->bodyHeight, damage);
    // Reactions below kReactThrown get a spark and dust, reaction 21 gets dust alone, and the
    // remaining ones get neither.
    if (reaction < kReactThrown) {
        u->SpawnHitSpark(RandomBelow(2));
        DustPuff(*u);
    } else if (reaction == kDustOnlyReaction) {
        DustPuff(*u);
    }
    // Drawn before the distance test, so GameRand() advances whether or not the sound is heard.
    const int sound = kHurtSound + RandomBelow(4);
    if (IsUserNearLocalPlayer(sender)) {
        PlaySoundEffect(sound);
        PlayHurtVoice(sender, u->characterType);
    }

    const bool byLocal = attacker == g_localUserIndex;
    // Returns before facing, position and hurt state are written, so the transformed fighter
    // carries on with its action. Once its hp is 0 or less it takes the common path below like
    // anyone else.
    if (u->monsterChange.IsActive() && u->hp > 0) {
        // a monster shrugs the blow off; only its gauge fills
        if (byLocal) {
            // Only the client whose player struck the blow sets the protection counter and fills
            // the gauge; the others just play the sound.
            u->visible = 0;
            u->respawnCounter = kTransformedProtection;
            u->monsterChange.AddGauge();
        }
        PlaySoundEffect(kTransformedHurtSound + RandomBelow(4));
        return -1;
    }
    // A hit restarts the ride's animation but does not end the ride; only a blow that leaves no hp
    // sets mobileId to -1.
    if (u->mobileId >= 0) {
        u->mobileAni.Reset();
        if (u->hp <= 0) u->mobileId = -1;
    }
    u->hitReaction = static_cast<int8_t>(reaction);
    u->facing = facing;
    u->x = x;
    u->y = y;
    u->suspended = 0;  // the hurt state starts over
    u->actionState = kActHurt;
    u->previousActionState = kActHurt;
    u->bodyAni.Reset();
    // An attacker of -1 passes IsAttackerRow and means nobody, so it must not be used as a row.
    if (attacker >= 0) StartUserHitStop(attacker);

    if (byLocal) {
        const User* me = FighterRow(g_localUserIndex);
        if (me && me->zone == kTeamBattleZone) OnQuestEvent(kTeamBattleHitQuestEvent);
        CountLocalComboHit(g_localUserIndex);
        // Has to follow the position writes above: StartLocalThrow replaces the victim's reported
        // x and y with the local fighter's own.
        if (reaction == kReactThrown || reaction == kReactThrownHigh) StartLocalThrow(*u, facing);
    }
    return sender;
}

// The sender is the guarding fighter. It takes over hp, facing and position but keeps its action
// state, unlike after a hit taken; only the local attacker can be pushed.
int HandleUdpAttackHit(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const uint8_t facing = GetU8(in);
    const int32_t hp = static_cast<int32_t>(GetU32(in));
    const uint8_t noPush = GetU8(in);
    const int attacker = GetI16(in);
    User* u = PuppetRow(sender);
    if (!u || !IsAttackerRow(attacker)) return -1;

    u->facing = facing;
    u->SetHp(hp, sender);
    u->x = x;
    u->y = y;
    u->SpawnHitSpark(kGuardSpark);
    if (NearLocalByPixels(*u)) PlaySoundEffect(kGuardSound);

    User* me = LocalFighter();
    // The push needs all of this: the local player struck, the message allows it, and the fighter
    // is neither jumping nor transformed.
    if (attacker == g_localUserIndex && me && noPush == 0 && !me->jumping && !me->monsterChange.IsActive()) {
        // the guard pushes the local attacker back the way the guard faces
        if (facing == kFacingRight) me->x = static_cast<int16_t>(me->x + kGuardPush);
        else if (facing == kFacingLeft) me->x = static_cast<int16_t>(me->x - kGuardPush);
        me->moveSpeed = kGuardPush;
    }
    return sender;
}

// The layout depends on the kind. A clash carries four 16-bit numbers; kinds 1 to 9 carry the
// subject row and a 32-bit value, and kinds 1, 7 and 9 a second 32-bit value after that.
int HandleUdpCombatNotice(PayloadReader& in, const PeerDatagram&) {
    const int kind = static_cast<int8_t>(GetU8(in));
    User* users = GameData::Instance()->GetUsers();
    if (!users) return -1;
    ProjectileManager& projectiles = GetProjectileManager();

    // Handled before the range test and the common reads, because its fields are laid out
    // differently.
    if (kind == kNoticeProjectileClash) {
        const int sender = GetI16(in);
        const int other = GetI16(in);
        const int senderKind = GetI16(in);
        const int otherKind = GetI16(in);
        // The other side of the clash may be the local user, so it needs only to be a present peer
        // row, while the sender must resolve through PuppetRow.
        if (!PuppetRow(sender) || !IsPeerRow(other) || !users[other].present) return -1;
        projectiles.Remove(sender, senderKind);
        projectiles.Remove(other, otherKind);
        return sender;
    }
    if (kind < 1 || kind > 9) return -1;
    // the row whose object ended: the thrower, who may be the local user
    const int subject = GetI16(in);
    // The read has to stay: it moves the reader past four bytes to where the second value begins.
    GetU32(in);  // a value nobody reads
    const bool withSecond = kind == 1 || kind == 7 || kind == 9;
    const int second = withSecond ? static_cast<int32_t>(GetU32(in)) : 0;
    if (!IsPeerRow(subject)) return -1;
    // For kinds 1 and 9 the second value is a projectile kind, for 7 it is a row that indexes
    // users below, hence the separate checks.
    if ((kind == 1 || kind == 9) && !IsValidProjectileKind(second)) return -1;
    if (kind == 7 && !IsPeerRow(second)) return -1;
    User& u = users[subject];
    ThrowSlots& slots = u.throwSlots;

    switch (kind) {
    case kNoticeProjectileRemoved: projectiles.Remove(subject, second); break;
    case 2:
        // The flag is tested and cleared first, so a repeated notice shows no second blast.
        if (slots.action23.active) {
            slots.action23.active = 0;
            int width = 0, height = 0;
            g_FightSeams.ThrownObjectFrameSize(kBlastFrame, width, height);
            // The blast sits at the bottom centre of the frame: an object at (100, 200) with a 40
            // by 30 frame gives (120, 230).
            u.SpawnEffectAt(kEffectBlast, slots.action23.x + width / 2, slots.action23.y + height);
        }
        break;
    case 3: slots.action25.active = 0; break;
    case 4:
        if (slots.action22.active) {
            slots.action22.active = 0;
            u.SpawnEffectAt(kEffectThrownEnd, slots.action22.x + 15, slots.action22.y + 28);
        }
        break;
    case 5:
        if (u.mobileRamActive) {
            u.mobileRamActive = 0;
            u.SpawnEffectAt(kEffectBlast, u.mobileRamX + 7, u.mobileRamY + 14);
        }
        break;
    case 7:
        // Unlike kind 5, kinds 7 and 8 do not test the flag, so their sound plays even when the
        // ram was already inactive here. Kind 7 also shows the effect on the second row.
        u.mobileRamActive = 0;
        PlaySoundEffect(kRamSound);
        g_FightSeams.SpawnMissileEffect(users[second].x, users[second].y, kEffectRam, kRamEffectPlayIndex);
        break;
    case 8:
        u.mobileRamActive = 0;
        PlaySoundEffect(kRamSound);
        break;
    case kNoticeProjectileFrameJump: projectiles.SetProjectileFrame(subject, second, kFrameAfterBounce); break;
    default: break;  // 6: nothing to undo here
    }
    return subject;
}

int HandleUdpCounterEffect(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    const int kind = GetU8(in);
    User* me = LocalFighter();
    if (!PuppetRow(sender) || !me) return -1;

    if (kind == 1) {
        // the blow comes back at the local fighter's own power
        me->AddHp(-me->attackPower, me->Row());
        // Must follow AddHp, since the first argument depends on the hp that is left: 80 hp
        // against an attackPower of 50 sends 1, 50 hp against 50 sends 2.
        SendUdpBeingHit(me->hp <= 0 ? 2 : 1, me->facing, sender, 0);
    } else if (kind == 2) {
        SendUdpBeingHit(1, me->facing, sender, 0);
        // Tells the peers, whose HandleUdpStatusEffect sets cold and coldStart on their copy; the
        // local row gets the same two fields directly below.
        SendUdpStatusEffect(kStatusCold);
        me->cold = 1;
        me->coldStart = timeGetTime();
    }
    return sender;
}

// A kind other than cold or poison changes nothing, yet the sender's row is still returned.
int HandleUdpStatusEffect(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    const int kind = GetU8(in);
    User* u = PuppetRowAnyUse(sender);
    if (!u) return -1;
    if (kind == kStatusCold) {
        u->timedItemActive = 2;
        u->cold = 1;
        u->coldStart = timeGetTime();
    } else if (kind == kStatusPoison) {
        u->poisoned = 1;
        // A new poisoning starts the tick count again from 0, even if the fighter was already
        // poisoned.
        u->poisonTicks = 0;
        u->poisonLastTick = timeGetTime();
    }
    return sender;
}

int HandleUdpBoobyTrap(PayloadReader& in, const PeerDatagram&) {
    const int sender = GetI16(in);
    const int type = static_cast<int8_t>(GetU8(in));
    if (!PuppetRow(sender) || !IsValidTrapType(type)) return -1;
    GetBoobyTrapManager().Spawn(type, sender);
    return sender;
}

// The old owner may be the local user, whose projectile a peer has turned, so it gets only a row
// check; the new owner must resolve through PuppetRow.
int HandleUdpProjectileHandover(PayloadReader& in, const PeerDatagram&) {
    const int owner = GetI16(in);
    const uint8_t facing = GetU8(in);
    const int newOwner = GetI16(in);
    const int kind = GetI16(in);
    // the new owner is the peer that turned it; the local user turns its own
    if (!IsPeerRow(owner) || !PuppetRow(newOwner) || !IsValidProjectileKind(kind)) return -1;
    GetProjectileManager().TakeOverProjectile(owner, facing, newOwner, kind);
    return -1;  // names no sender
}
