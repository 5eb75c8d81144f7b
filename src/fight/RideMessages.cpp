/*
 * Packs the local fighter's ridden mobile position, speeds and action state into peer messages,
 * all but one sender testing for a change first. The last sent values sit in the User row as
 * previousActionState, mobileSyncX and mobileSyncY. The senders share these markers, so whichever
 * runs first takes the change and a later one finds nothing new to send. Without a local row
 * nothing is sent.
 */
#include "fight/RideMessages.h"

#include "core/Game.h"
#include "core/GameState.h"
#include "net/Packet.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/PeerRecipients.h"
#include "world/Room.h"

namespace {

constexpr int kRideVelocitySeats = 6;

void SendFullRideState(const User& me) {
    SendToPeerSet(PeerSet::kZoneList, kPeerRideState, [&](PayloadWriter& w) {
        PutU8(w, 1);
        PutI16(w, g_localUserIndex);
        PutI16(w, me.x);
        PutI16(w, me.y);
        PutI16(w, me.mobileSpeedX);
        PutI16(w, me.mobileSpeedY);
        PutU8(w, me.actionState);
        PutU8(w, me.facing);
    });
}

// Sends one copy to each occupied seat among the first six, skipping the local player. A message
// carries a single velocity, so a change on both axes takes two calls.
void SendRideVelocityKind(const User& me, int kind, int16_t velocity) {
    for (int seat = 0; seat < kRideVelocitySeats; ++seat) {
        const int user = g_Room.players[seat];
        if (user == -1 || user == g_localUserIndex) continue;
        SendPeerCopy(user, kPeerRideVelocity, [&](PayloadWriter& w) {
            PutU8(w, static_cast<uint8_t>(kind));
            PutI16(w, g_localUserIndex);
            PutI16(w, me.x);
            PutI16(w, me.y);
            PutI16(w, velocity);
        });
    }
}

}  // namespace

void SendUdpRideStateIfChanged() {
    User* me = FighterRow(g_localUserIndex);
    if (!me || me->actionState == me->previousActionState) return;
    me->previousActionState = me->actionState;
    me->mobileSyncX = me->mobileSpeedX;
    me->mobileSyncY = me->mobileSpeedY;
    SendFullRideState(*me);
}

void SendUdpRideSpeedIfChanged() {
    User* me = FighterRow(g_localUserIndex);
    if (!me || me->mobileSpeedX == me->mobileSyncX) return;
    // mobileSyncY is left alone although the message carries both speeds, so a pending vertical
    // change still counts as unsent for SendUdpRideVelocity.
    me->mobileSyncX = me->mobileSpeedX;
    SendFullRideState(*me);
}

void SendUdpRideState() {
    if (const User* me = FighterRow(g_localUserIndex)) SendFullRideState(*me);
}

void SendUdpRideActionIfChanged() {
    User* me = FighterRow(g_localUserIndex);
    if (!me || me->actionState == me->previousActionState) return;
    // Sits behind the change test, so staying in the same action state does not arm it again.
    if (g_pGame) g_pGame->pickUpPressed = 1;
    me->previousActionState = me->actionState;
    SendToPeerSet(PeerSet::kZoneList, kPeerRideState, [&](PayloadWriter& w) {
        PutU8(w, 3);
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, me->actionState);
        PutU8(w, me->facing);
    });
}

void SendUdpRideVelocity() {
    User* me = FighterRow(g_localUserIndex);
    if (!me || GAME_SUN != kStateMatch) return;
    if (me->mobileSpeedX != me->mobileSyncX) {
        me->mobileSyncX = me->mobileSpeedX;
        SendRideVelocityKind(*me, 1, me->mobileSpeedX);
    }
    if (me->mobileSpeedY != me->mobileSyncY) {
        me->mobileSyncY = me->mobileSpeedY;
        SendRideVelocityKind(*me, 2, me->mobileSpeedY);
    }
}
