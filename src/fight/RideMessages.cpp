#include "fight/RideMessages.h"

#include "core/Game.h"
#include "net/Packet.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/PeerRecipients.h"

namespace {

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
    me->mobileSyncX = me->mobileSpeedX;
    SendFullRideState(*me);
}

void SendUdpRideState() {
    if (const User* me = FighterRow(g_localUserIndex)) SendFullRideState(*me);
}

void SendUdpRideActionIfChanged() {
    User* me = FighterRow(g_localUserIndex);
    if (!me || me->actionState == me->previousActionState) return;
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

