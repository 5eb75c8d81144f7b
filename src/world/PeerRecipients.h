// Who gets a peer message of the local player: the recipient sets the
// builders share. Each visits user indexes in order; the builder sends one
// copy per index, the index leading the body as the target.
#pragma once
#include <cstdint>
#include <utility>

#include "core/GameState.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/Room.h"
#include "world/UserList.h"

inline constexpr int kRoomExtraMembers = 3;

// Every entry of that zone's user list but the local player, in list order.
template <class F>
void ForZoneListOf(int zone, F&& visit) {
    const UserList* list = ZoneUserList(zone);
    if (!list) return;
    for (const UserListEntry& e : list->Entries())
        if (e.key != g_localUserIndex) visit(static_cast<int>(e.key));
}

// The local user's zone list, whatever the game state.
template <class F>
void ForZoneList(F&& visit) {
    if (const User* me = FighterRow(g_localUserIndex)) ForZoneListOf(me->zone, visit);
}

// The occupied room seats 0..19 but the local one, in seat order.
template <class F>
void ForSeats(F&& visit) {
    for (int seat = 0; seat < kRoomSeats; ++seat) {
        const int user = g_Room.players[seat];
        if (user != -1 && user != g_localUserIndex) visit(user);
    }
}

// The zone list in the field, the seats in a room match, nobody elsewhere.
template <class F>
void ForPlace(F&& visit) {
    if (GAME_SUN == kStateZone) ForZoneList(visit);
    else if (GAME_SUN == kStateMatch) ForSeats(visit);
}

// The place, and in a room match also the room's extra members (the local
// index is not skipped among them: the peer link sends nothing to itself).
template <class F>
void ForPlaceWithExtras(F&& visit) {
    ForPlace(visit);
    if (GAME_SUN != kStateMatch) return;
    for (int i = 0; i < kRoomExtraMembers; ++i)
        if (g_Room.extraMembers[i] != -1) visit(static_cast<int>(g_Room.extraMembers[i]));
}

// Every entry of the party list but the local player.
template <class F>
void ForPartyList(F&& visit) {
    for (const UserListEntry& e : g_PartyList.Entries())
        if (e.key != g_localUserIndex) visit(static_cast<int>(e.key));
}

// One relayable copy: the receiver's index, then what fill writes.
template <class Fill>
void SendPeerCopy(int receiver, uint16_t opcode, Fill&& fill) {
    PayloadWriter w;
    PutI16(w, static_cast<int16_t>(receiver));
    fill(w);
    SendUdpToUser(receiver, opcode, w);
}

enum class PeerSet { kPlace, kPlaceWithExtras, kSeats, kZoneList, kPartyList };

template <class F>
void ForPeerSet(PeerSet set, F&& visit) {
    switch (set) {
    case PeerSet::kPlace: ForPlace(visit); break;
    case PeerSet::kPlaceWithExtras: ForPlaceWithExtras(visit); break;
    case PeerSet::kSeats: ForSeats(visit); break;
    case PeerSet::kZoneList: ForZoneList(visit); break;
    case PeerSet::kPartyList: ForPartyList(visit); break;
    }
}

// One copy per user of the set.
template <class Fill>
void SendToPeerSet(PeerSet set, uint16_t opcode, Fill&& fill) {
    ForPeerSet(set, [&](int receiver) { SendPeerCopy(receiver, opcode, fill); });
}
