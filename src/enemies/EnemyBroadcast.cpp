// What the zone host sends of its decisions: the move state (28) and the rage
// (49) to the peers, the position report (108) to the game server. Offline the
// front doors drop them.
#include <cstdint>

#include "core/GameState.h"
#include "enemies/EnemyPeers.h"
#include "enemies/EnemySlots.h"
#include "enemies/EnemySync.h"
#include "fight/FighterMessages.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "player/User.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

using enemy_peers::ForPartyPeers;
using enemy_peers::SendToZonePeers;

void Enemy::BroadcastMoveState(int n) {
    if (sentMoveState == static_cast<uint8_t>(moveState)) return;
    sentMoveState = static_cast<uint8_t>(moveState);
    SendMoveState(n);
}

void Enemy::SendMoveState(int n) {
    SendToZonePeers(kPeerEnemyMoveState, [&](PayloadWriter& w) {
        PutI16(w, static_cast<int16_t>(n));
        PutU8(w, live ? 1 : 0);
        PutI16(w, x);
        PutI16(w, y);
        PutU8(w, static_cast<uint8_t>(moveState));
        PutU8(w, facing);
        PutU8(w, static_cast<uint8_t>(vx));
        PutU16(w, static_cast<uint16_t>(g_localUserIndex));
        PutU8(w, static_cast<uint8_t>(actionChoice));
    });
}

void Enemy::BroadcastRage(int n) {
    const User* me = LocalUser();
    if (!me || GAME_SUN != kStateZone) return;
    ForPartyPeers(*me, [&](int receiver) {
        SendPeerCopy(receiver, kPeerEnemyRage, [&](PayloadWriter& w) {
            PutI16(w, static_cast<int16_t>(n));
            PutU8(w, enraged);
        });
    });
}

void Enemy::ReportPosition(int n) {
    if (hp <= 0 || !live || GAME_SUN == kStateMatch) return;
    const User* me = LocalUser();
    const ZoneBase* zone = me ? FindZoneBase(me->zone) : nullptr;
    if (!zone) return;
    if (zone->FIELD_MOP_ZONE < 0 && me->zone != kTeamBattleZone) return;
    // the window reaches 150 px left and up but only 50 px right and down
    if (reportX - 150 < x && x < reportX + 50 && reportY - 150 < y && y < reportY + 50) return;
    reportX = x;
    reportY = y;
    PayloadWriter w;
    PutU8(w, ToByte(RequestType::kEnemyState));
    PutU16(w, static_cast<uint16_t>(n));
    PutU16(w, static_cast<uint16_t>(reportTag));
    PutU16(w, static_cast<uint16_t>(x));
    PutU16(w, static_cast<uint16_t>(y));
    PutU32(w, static_cast<uint32_t>(hp));
    SendToGameServer(w);
}
