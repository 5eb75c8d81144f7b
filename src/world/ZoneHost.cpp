/*
 * Answers who decides for a place by scanning the shared user rows, or by the host seat during a
 * match.
 */
#include "world/ZoneHost.h"

#include "core/GameState.h"
#include "net/Send.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/Room.h"

int FindPresentUserInZone(int zone) {
    for (int row = 0; row < kPeerUserCount; ++row) {
        const User* u = FighterRow(row);
        if (u && u->present && u->zone == zone) return row;
    }
    // Row 0 also stands for nobody, so IsZoneHostPeer(0) holds in an empty zone.
    return 0;
}

bool IsZoneHostPeer(int row) {
    if (row < 0) return false;
    if (GAME_SUN == kStateMatch) return g_HostSlot < kRoomSeats && g_Room.players[g_HostSlot] == row;
    const User* me = FighterRow(g_localUserIndex);
    return me && FindPresentUserInZone(me->zone) == row;
}
