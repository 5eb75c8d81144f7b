/*
 * Builds and sends the small datagrams by which players' machines find, test and keep their direct
 * links. Each carries the local index, in most of them first. Replies go to a raw socket address,
 * while the other messages go to a user row, picked from the room's seats or the local zone's
 * list.
 */
#include "world/LinkMessages.h"

#include "core/GameState.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/Room.h"
#include "world/UserList.h"

namespace {

PayloadWriter LocalIndexMessage() {
    PayloadWriter w;
    PutI16(w, g_localUserIndex);
    return w;
}

// A negative seat is an empty one. The row's fields are read only after the bounds and null tests
// have passed.
bool LinkEstablished(int row) {
    const User* u = FighterRow(row);
    return row != g_localUserIndex && row >= 0 && row < kPeerUserCount && u && u->present && u->peerLinkSettled;
}

}  // namespace

void SendUdpAddressReply(const SockAddr& to) { SendUdpToAddress(to, kPeerAddressNotice, LocalIndexMessage()); }

void SendUdpAddressRefresh() {
    if (GAME_SUN < 0) return;
    const PayloadWriter w = LocalIndexMessage();
    if (GAME_SUN == kStateMatch) {
        for (int16_t seat : g_Room.players)
            if (LinkEstablished(seat)) SendUdpToUserDirect(seat, kPeerAddressNotice, w);
        return;
    }
    const User* me = FighterRow(g_localUserIndex);
    const UserList* list = me ? ZoneUserList(me->zone) : nullptr;
    if (!list) return;
    for (const UserListEntry& e : list->Entries())
        if (LinkEstablished(e.key)) SendUdpToUserDirect(e.key, kPeerAddressNotice, w);
}

// Unlike the refresh, this does not ask for an established link, so seats whose link has yet to
// settle are reached too.
void SendUdpRoomProbe() {
    const PayloadWriter w = LocalIndexMessage();
    for (int16_t seat : g_Room.players)
        if (seat >= 0 && seat != g_localUserIndex) SendUdpToUserDirect(seat, kPeerLinkProbe, w);
}

void SendSecondConnect(int userIndex) {
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    PayloadWriter w;
    PutI16(w, g_localUserIndex);
    PutI16(w, me->x);
    PutI16(w, me->y);
    PutU8(w, me->hostile);  // the fight flag
    SendUdpToUserDirect(userIndex, kPeerSecondConnect, w);
}

void SendUdpSecondConnectEcho(const SockAddr& to, int requester) {
    PayloadWriter w;
    PutI16(w, static_cast<int16_t>(requester));
    PutI16(w, g_localUserIndex);
    SendUdpToAddress(to, kPeerSecondConnectEcho, w);
}

// The only message here sent through SendUdpToUser instead of a direct or address send.
void SendUdpPing(int userIndex) {
    PayloadWriter w;
    PutI16(w, g_localUserIndex);
    PutI16(w, static_cast<int16_t>(userIndex));
    SendUdpToUser(userIndex, kPeerPing, w);
}
