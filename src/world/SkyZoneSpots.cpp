/*
 * Tells the players of the sky zone which kind each item spot holds, sent by the zone's host
 * alone. A step in mode 1 rerolls all kinds when the time is up and then sends single spots whose
 * kind differs from sentKind; other modes send the whole table. Both go through SendToZoneList,
 * which builds one packet for each other player.
 */
#include "world/SkyZoneSpots.h"

#include "net/Packet.h"
#include "net/Send.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "world/ZoneHost.h"

SkyZoneItemSpots g_SkyZoneItemSpots;

namespace {

constexpr int kSpotsAll = 2;
constexpr int kSpotOne = 3;
constexpr uint32_t kRerollMs = 29999;  // "more than" this many
constexpr int kSpotItemKinds = 8;

// One copy per other entry of the local zone's list, whatever the game state.
template <class Fill>
void SendToZoneList(Fill fill) {
    const User* me = FighterRow(g_localUserIndex);
    const UserList* list = me ? ZoneUserList(me->zone) : nullptr;
    if (!list) return;
    for (const UserListEntry& e : list->Entries()) {
        if (e.key == g_localUserIndex) continue;
        // A new packet for each player, as it opens with the receiver's own key.
        PayloadWriter w;
        PutI16(w, static_cast<int16_t>(e.key));
        fill(w);
        SendUdpToUser(e.key, kPeerPlatformSync, w);
    }
}

void SendAllSpots() {
    SendToZoneList([](PayloadWriter& w) {
        PutU8(w, kSpotsAll);
        for (const SkyZoneSpot& s : g_SkyZoneItemSpots.spots) {
            PutI16(w, s.x);
            PutI16(w, s.y);
            PutU8(w, s.kind);
        }
    });
}

}  // namespace

void SendUdpPlatformSync(int mode) {
    if (!g_MapInfo || g_MapInfo->zone != kSkyZoneId) return;
    if (FindPresentUserInZone(kSkyZoneId) != g_localUserIndex) return;
    SkyZoneItemSpots& spots = g_SkyZoneItemSpots;
    if (mode != 1) {
        SendAllSpots();
        return;
    }
    const uint32_t now = timeGetTime();
    if (!spots.rerollStarted) {
        // The first step only starts the clock, so the first reroll comes about 30 s later.
        spots.rerollStarted = true;
        spots.rerollStart = now;
    }
    if (now - spots.rerollStart > kRerollMs) {
        spots.rerollStart = now;
        for (SkyZoneSpot& s : spots.spots) {
            // Gives 0..7: a draw of 20000 makes 160000 / 32768 = 4.
            s.kind = static_cast<uint8_t>(GameRand() * kSpotItemKinds / 32768);
            // Marked as sent here, or the loop below would send each changed spot again after the
            // full table.
            s.sentKind = s.kind;
        }
        SendAllSpots();
    }
    for (int i = 0; i < kSkyZoneSpotCount; ++i) {
        SkyZoneSpot& s = spots.spots[i];
        if (s.kind == s.sentKind) continue;
        s.sentKind = s.kind;
        SendToZoneList([&](PayloadWriter& w) {
            PutU8(w, kSpotOne);
            PutU8(w, static_cast<uint8_t>(i));
            PutI16(w, s.x);
            PutI16(w, s.y);
            PutU8(w, s.kind);
        });
    }
}
