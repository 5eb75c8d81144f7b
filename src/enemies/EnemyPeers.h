// Who hears the enemy messages: one packet per receiver, the receiver's index
// leading the body. Nothing outside the zone (state 7) and room match (state 9).
#pragma once
#include <cstdint>

#include "core/GameState.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "player/User.h"
#include "world/PeerRecipients.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace enemy_peers {

// Party members standing in the local zone, but the local player.
template <class F>
void ForPartyPeers(const User& me, F&& send) {
    for (const UserListEntry& e : g_PartyList.Entries()) {
        const User* u = UserRow(e.key);
        if (e.key != g_localUserIndex && u && u->zone == me.zone) send(e.key);
    }
}

// The zone peers: the party in a mission zone, else the zone's users; the
// room in a match.
template <class Fill>
void SendToZonePeers(uint16_t opcode, Fill&& fill) {
    const User* me = LocalUser();
    if (!me) return;
    auto send = [&](int receiver) { SendPeerCopy(receiver, opcode, fill); };
    if (GAME_SUN == kStateZone) {
        const ZoneBase* zone = FindZoneBase(me->zone);
        if (!zone) return;
        if (zone->MISSIONZONE)
            ForPartyPeers(*me, send);
        else
            ForZoneListOf(me->zone, send);
    } else if (GAME_SUN == kStateMatch) {
        ForSeats(send);
    }
}

}  // namespace enemy_peers
