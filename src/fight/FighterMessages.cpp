/*
 * Packs the local fighter's row into peer messages and sends a copy to each receiver of the chosen
 * group. Every sender first looks up the local row and does nothing without it. The senders that
 * mark a state as sent copy actionState into previousActionState, and SendUdpActionStateIfChanged
 * compares the two, so a state that already travelled with a move or action message is not
 * announced twice. Stats and heal messages leave that mark alone.
 */
#include "fight/FighterMessages.h"

#include <cstring>

#include "core/Game.h"
#include "core/GameState.h"
#include "fight/FightSeams.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/PeerRecipients.h"
#include "world/Room.h"
#include "world/UserList.h"

namespace {

// Messages 16 and 37 share this block, so a change of order or width here alters both layouts.
void PutBaseStats(PayloadWriter& w, const User& me) {
    PutI16(w, me.baseHp);
    PutI16(w, me.baseKi);
    PutI16(w, me.basePunch);
    PutI16(w, me.baseKick);
    PutI16(w, me.baseDefence);
}

// The heal request's group: guild mates (when the local player has a guild
// number) and party members in the field; the own team's seats in a match.
template <class F>
void ForHealGroup(const User& me, F&& visit) {
    if (GAME_SUN == kStateZone) {
        ForZoneList([&](int row) {
            const User* u = FighterRow(row);
            if (!u) return;
            // The test for a number of at least 0 keeps two players without a guild from matching
            // through equal negative values.
            const bool guildMate = me.guildId >= 0 && u->guildId == me.guildId;
            // One combined condition, so a player who is both guild mate and party member is
            // visited once.
            if (guildMate || g_PartyList.ContainsName(u->accountId.c_str())) visit(row);
        });
    } else if (GAME_SUN == kStateMatch && g_OwnSlot < kRoomSeats) {
        // The slot was checked against kRoomSeats in the condition above; without that, a slot
        // outside the seats would index past the teams.
        const uint8_t team = g_Room.teams[g_OwnSlot];
        for (int seat = 0; seat < kRoomSeats; ++seat) {
            const int user = g_Room.players[seat];
            if (user != -1 && user != g_localUserIndex && g_Room.teams[seat] == team) visit(user);
        }
    }
}

}  // namespace

// Does not mark the state as sent, so a later SendUdpActionStateIfChanged can still announce the
// same state.
void SendUdpActionState(int kind) {
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendToPeerSet(PeerSet::kPlaceWithExtras, kPeerActionState, [&](PayloadWriter& w) {
        PutU8(w, static_cast<uint8_t>(kind));
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, me->actionState);
        PutU8(w, me->facing);
    });
}

void SendUdpActionStateIfChanged(int kind) {
    User* me = FighterRow(g_localUserIndex);
    if (!me || me->actionState == me->previousActionState) return;
    // Marking comes first and does not depend on anyone receiving the message; repeated calls in
    // an unchanged state stop at the test above.
    me->previousActionState = me->actionState;
    if (kind == 1) me->bodyAni.Reset();
    if (g_pGame) g_pGame->pickUpPressed = 1;
    SendUdpActionState(kind);
}

void SendUdpMoveState(int direction, int grounded) {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendToPeerSet(PeerSet::kPlace, kPeerMoveState, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, static_cast<uint8_t>(direction));
        PutU8(w, me->actionState);
        PutU8(w, static_cast<uint8_t>(grounded));
        PutU8(w, me->moveSpeed);
        // Only the low byte travels: an impulse of -3 leaves as 253, and the reader has to take it
        // as a signed byte to get -3 back.
        PutU8(w, static_cast<uint8_t>(me->verticalImpulse & 0xFF));
    });
    me->previousActionState = me->actionState;
}

void SendUdpActionStart(int actionId) {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendToPeerSet(PeerSet::kPlace, kPeerActionStart, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, static_cast<uint8_t>(actionId));
        PutU8(w, me->actionState);
    });
    me->previousActionState = me->actionState;
}

void SendUdpAttackStart(int motionNumber) {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    // Done before the message and only in the field, so that the new attack can hit enemies the
    // previous one already hit.
    if (GAME_SUN == kStateZone) g_FightSeams.ClearEnemyHitTargets();
    SendToPeerSet(PeerSet::kPlace, kPeerAttackStart, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, static_cast<uint8_t>(motionNumber));
        PutU8(w, me->facing);
        PutU8(w, me->moveSpeed);
        PutU8(w, static_cast<uint8_t>(me->verticalImpulse & 0xFF));
    });
    // The payload carries no action state, so previousActionState stays as it was and the state
    // change can still be sent separately.
    me->hitStopTaken = 0;
    me->hitStopDuration = 120;
}

// The facing written is the caller's, not the one in the row; position and action state do come
// from the row.
void SendUdpSkillAction(int actionId, int facing) {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendToPeerSet(PeerSet::kPlace, kPeerSkillAction, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, static_cast<uint8_t>(actionId));
        PutU8(w, static_cast<uint8_t>(facing));
        PutU8(w, me->actionState);
    });
    me->previousActionState = me->actionState;
}

// Type and HP are the caller's values and may differ from the row, while position and base stats
// are read from the row at the time of sending.
void SendUdpStatsUpdateTo(int fighterType, int hp, int target) {
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendPeerCopy(target, kPeerStatsUpdate, [&](PayloadWriter& w) {
        PutU8(w, g_OwnSlot);
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, static_cast<uint8_t>(fighterType));
        PutU32(w, static_cast<uint32_t>(hp));
        PutBaseStats(w, *me);
    });
}

void SendUdpStatsUpdate(int fighterType, int hp) {
    if (!FighterRow(g_localUserIndex)) return;
    // Builds the message anew for each receiver through the single-target sender, so both routes
    // share one layout.
    ForPlace([&](int receiver) { SendUdpStatsUpdateTo(fighterType, hp, receiver); });
}

void SendUdpHp(int kind) {
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendToPeerSet(PeerSet::kPlace, kPeerHp, [&](PayloadWriter& w) {
        PutU8(w, static_cast<uint8_t>(kind));
        PutI16(w, g_localUserIndex);
        // The cast keeps the bits of a negative HP: -1 leaves as 4294967295 and is -1 again only
        // when read as signed.
        PutU32(w, static_cast<uint32_t>(me->hp));
    });
}

// Both amounts are written whatever the kind, which keeps the length fixed. Nothing is healed
// locally here.
void SendUdpHealRequest(int kind, int hpAmount, int kiAmount) {
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    ForHealGroup(*me, [&](int receiver) {
        SendPeerCopy(receiver, kPeerHealRequest, [&](PayloadWriter& w) {
            PutU8(w, static_cast<uint8_t>(kind));
            PutU32(w, static_cast<uint32_t>(hpAmount));
            PutU32(w, static_cast<uint32_t>(kiAmount));
        });
    });
}

void SendUdpBaseStatsTo(int target) {
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendPeerCopy(target, kPeerBaseStats, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutBaseStats(w, *me);
    });
}

void SendUdpBaseStats() {
    if (!FighterRow(g_localUserIndex)) return;
    // Goes by room seats, unlike SendUdpStatsUpdate, which goes by the place.
    ForSeats([](int receiver) { SendUdpBaseStatsTo(receiver); });
}
