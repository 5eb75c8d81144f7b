/*
 * Applies world state that another client decided to the local copy. The handlers share no state
 * and need no order among themselves: one forwards to the enemy code, one stores a range-checked
 * choice, and one branches on a leading kind byte. Since none of them credits a sender, bad values
 * are dropped without any signal to the caller.
 */
#include "online/peer/FieldPeerHandlers.h"

#include "enemies/EnemySync.h"
#include "enemies/MovingPlatforms.h"
#include "world/DungeonWorld.h"
#include "world/SkyZoneSpots.h"

namespace {

constexpr int kPlatformKind = 1;
constexpr int kAllSpotsKind = 2;
constexpr int kOneSpotKind = 3;

SkyZoneSpot ReadSpot(PayloadReader& in) {
    SkyZoneSpot s;
    s.x = GetI16(in);
    s.y = GetI16(in);
    s.kind = GetU8(in);
    return s;
}

// Does no range check of its own, so callers must pass an index from 0 to kSkyZoneSpotCount - 1.
void TakeSpot(int index, const SkyZoneSpot& told) {
    SkyZoneSpot& s = g_SkyZoneItemSpots.spots[index];
    s.x = told.x;
    s.y = told.y;
    s.kind = told.kind;
}

}  // namespace

int HandleUdpEnemyMessage(PayloadReader& in, const PeerDatagram& datagram) {
    ApplyEnemyPeerMessage(static_cast<uint16_t>(datagram.number), in);
    return -1;
}

int HandleUdpPartyDungeonChoice(PayloadReader& in, const PeerDatagram&) {
    // A value outside the range leaves the previous choice standing.
    const int choice = GetI16(in);
    // an entry of the page, or -1 for none
    if (choice >= -1 && choice < kDungeonEntryCount) g_DungeonWorld.leaderChoice = choice;
    return -1;
}

int HandleUdpPlatformSync(PayloadReader& in, const PeerDatagram&) {
    switch (static_cast<int8_t>(GetU8(in))) {
    case kPlatformKind: {
        const int id = GetI16(in);
        const int x = GetI16(in);
        const int y = GetI16(in);
        const int state = GetU8(in);
        ApplyPlatformSync(id, x, y, state);
        break;
    }
    case kAllSpotsKind: {
        // all nine read before any is taken: a short list changes nothing
        SkyZoneSpot told[kSkyZoneSpotCount];
        for (SkyZoneSpot& s : told) s = ReadSpot(in);
        for (int i = 0; i < kSkyZoneSpotCount; ++i) TakeSpot(i, told[i]);
        break;
    }
    case kOneSpotKind: {
        const int index = static_cast<int8_t>(GetU8(in));
        // The spot is read before the index is judged, so a bad index still consumes the whole
        // message.
        const SkyZoneSpot s = ReadSpot(in);
        if (index >= 0 && index < kSkyZoneSpotCount) TakeSpot(index, s);
        break;
    }
    default: break;
    }
    return -1;
}
