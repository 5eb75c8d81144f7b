/*
 * Tells the peers about hits on the local player and puts the local row into the hurt state. The
 * two being-hit functions first settle which reaction the local row takes, then send its position
 * and hp, and change the action state last; the kind that goes out stays the one the caller
 * passed. Where a function ending in To has a place-wide namesake, that one calls it once for each
 * receiver. Without a local row nothing is sent.
 */
#include "fight/HitMessages.h"

#include <vector>

#include "core/Game.h"
#include "core/GameState.h"
#include "fight/ActionStates.h"
#include "fight/Damage.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "items/ItemAniTables.h"
#include "media/SoundFrontDoor.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserUpkeep.h"
#include "world/PeerRecipients.h"
#include "world/Room.h"
#include "world/UserList.h"

namespace {
constexpr int kHiddenAfterHit = 30;
constexpr int kTransformedHurtSound = 27;
constexpr uint8_t kDeathByArenaRam = 2;

// Rides that keep their rider through a hit while it has HP left.
bool KeepsRiderThroughHits(int mobileKind) {
    switch (mobileKind) {
    case 15: case 16: case 18: case 20: case 24: case 25: case 26: case 27: return true;
    default: return IsGrowthPetMobileAni(mobileKind, 2);
    }
}

// The field's ride rules of a hit on the local rider; returns the reaction
// the local row takes.
int ApplyRideRules(User& me, int kind) {
    const int ride = me.GetMobileId() >= 0 ? GetMobileAniIndex(me.GetMobileId()) : -1;
    if (ride < 0) return kind;
    const bool thrownOff = me.zone == kBossZone && GetMobileClass(me) == 1;
    // Outside the boss zone a ride that is not on the keep list is lost at any hit, and the hit
    // still plays as passed. In the boss zone this test is skipped, so there only the mobile class
    // or an hp of 0 throws the rider off.
    if (me.zone != kBossZone && !KeepsRiderThroughHits(ride)) {
        ForceGetOffLocalMobile();
        return kind;
    }
    if (g_pGame) g_pGame->ResetHoldCounters();
    if (thrownOff || me.hp <= 0) {
        ForceGetOffLocalMobile();
        return 2;
    }
    // The rider stays mounted: the ride's animation restarts and the kind goes back unchanged.
    // With hp left, kind 5 on ride 15 stays 5; with hp 0 it would have become 2 above.
    me.mobileAni.Reset();
    return kind;
}

// Receivers must read the fields in this order and with these widths. The attacker's row and the
// shown damage are cut to 16 bits, so both must stay within 32767.
void SendBeingHitToPlace(const User& me, int kind, int facing, int attackerRow, int shownDamage) {
    SendToPeerSet(PeerSet::kPlace, kPeerBeingHit, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutI16(w, me.x);
        PutI16(w, me.y);
        PutU8(w, static_cast<uint8_t>(kind));
        PutU8(w, static_cast<uint8_t>(facing));
        PutI16(w, static_cast<int16_t>(attackerRow));
        PutU32(w, static_cast<uint32_t>(me.hp));
        PutI16(w, static_cast<int16_t>(shownDamage));
    });
}

// The local row enters the hurt state with that reaction.
void EnterHurtState(User& me, int reaction, int attackerRow) {
    me.hitReaction = static_cast<int8_t>(reaction);
    me.actionState = kActHurt;
    me.previousActionState = kActHurt;
    me.jumping = me.falling = me.running = 0;
    me.actionFlag = 0;    // the crouch
    // A cleared flag makes the next UpdateHurtState run its entry part, which loads the motion and
    // impulse of the new reaction. A hit during an older reaction therefore starts afresh.
    me.suspended = 0;     // the hurt state's entry
    me.stateEntered = 1;  // the fall's control flag
    me.bodyAni.Reset();
    // A negative row means that no fighter stands behind the hit, so there is nobody to stop.
    if (attackerRow >= 0) StartUserHitStop(attackerRow);
}

}  // namespace

void SendUdpBeingHit(int kind, int facing, int attackerRow, int shownDamage) {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    int reaction = kind;
    if (GAME_SUN == kStateZone) reaction = ApplyRideRules(*me, kind);
    SendBeingHitToPlace(*me, kind, facing, attackerRow, shownDamage);
    if (GAME_SUN == kStateZone && shownDamage > 0) g_FightSeams.ShowDamageNumber(me->x, me->y - me->bodyHeight, shownDamage);
    // This branch returns before EnterHurtState, so a transformed player keeps its action state
    // and reaction, and the attacker gets no hit stop from here. The message above has already
    // gone out.
    if (me->monsterChange.IsActive()) {
        me->visible = 0;
        me->respawnCounter = kHiddenAfterHit;
        // The random part is 0 to 3, giving effects 27 to 30: a draw of 16384 makes 16384 * 4 /
        // 32768 = 2, so effect 29.
        PlaySoundEffect(kTransformedHurtSound + GameRand() * 4 / 32768);
        return;
    }
    EnterHurtState(*me, reaction, attackerRow);
}

void SendUdpBeingHitByUser(int kind, int facing, int attackerRow, int shownDamage) {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    int reaction = kind;
    if (GAME_SUN == kStateZone) {
        // The caller must have taken the damage off hp before this call, because hp alone decides
        // here whether it was a knock-out.
        if (me->hp < 1) {
            const User* attacker = FighterRow(attackerRow);
            PayloadWriter w;
            PutU8(w, ToByte(RequestType::kDeathReport));
            PutU8(w, kDeathByArenaRam);
            // An attacker whose row is gone is reported as serial 0, so the report still goes out.
            PutU64(w, attacker ? attacker->serial : 0);
            SendToGameServer(w);
            reaction = 2;
            ForceGetOffLocalMobile();
        }
        SendBeingHitToPlace(*me, kind, facing, attackerRow, shownDamage);
    }
    EnterHurtState(*me, reaction, attackerRow);
}

void SendUdpAttackHitTo(int facing, int noPush, int attackerRow, int target) {
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendPeerCopy(target, kPeerAttackHit, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, static_cast<uint8_t>(facing));
        PutU32(w, static_cast<uint32_t>(me->hp));
        PutU8(w, static_cast<uint8_t>(noPush));
        PutI16(w, static_cast<int16_t>(attackerRow));
    });
}

void SendUdpAttackHit(int facing, int noPush, int attackerRow) {
    if (!FighterRow(g_localUserIndex)) return;
    ForPlace([&](int receiver) { SendUdpAttackHitTo(facing, noPush, attackerRow, receiver); });
}

void SendUdpCounterEffectTo(int target, int kind) {
    if (target < 0 || !FighterRow(g_localUserIndex)) return;
    // A match needs the target in one of the room's seats, the field takes any row from 0 up, and
    // all other states send nothing.
    if (GAME_SUN == kStateMatch) {
        bool seated = false;
        for (int16_t seat : g_Room.players) seated = seated || seat == target;
        if (!seated) return;
    } else if (GAME_SUN != kStateZone) {
        return;
    }
    SendPeerCopy(target, kPeerCounterEffect, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutU8(w, static_cast<uint8_t>(kind));
    });
}

// The length depends on the kind: 7 bytes for most kinds, 11 for those with a second value. Sender
// and receiver must agree on that list, or the receiver reads past the end or leaves bytes over.
void SendUdpCombatNoticeTo(int subjectRow, int target, int kind, int value, int second) {
    if (!FighterRow(g_localUserIndex)) return;
    SendPeerCopy(target, kPeerCombatNotice, [&](PayloadWriter& w) {
        PutU8(w, static_cast<uint8_t>(kind));
        PutI16(w, static_cast<int16_t>(subjectRow));
        PutU32(w, static_cast<uint32_t>(value));
        // the second value goes only with the kinds whose receivers read one
        if (kind == 1 || kind == 7 || kind == 9 || kind == 10) PutU32(w, static_cast<uint32_t>(second));
    });
}

// The order of value and kind differs from SendUdpCombatNoticeTo. All of them are int, so a
// swapped pair compiles without a warning.
void SendUdpCombatNotice(int subjectRow, int value, int kind, int second) {
    if (!FighterRow(g_localUserIndex)) return;
    ForPlace([&](int receiver) { SendUdpCombatNoticeTo(subjectRow, receiver, kind, value, second); });
}

void SendUdpStatusEffect(int kind) {
    if (!FighterRow(g_localUserIndex)) return;
    SendToPeerSet(PeerSet::kPlace, kPeerStatusEffect, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutU8(w, static_cast<uint8_t>(kind));
    });
}
