// Peer messages over arbitrary bytes, as a busy place gets them from the pump,
// with the upward calls installed as the game installs them: the input is a run
// of datagrams, each a u16 opcode, a source byte, a u16 body length and that
// many bytes (the rest of the input when fewer remain). The source byte's low
// two bits name the source (0 the UDP server, 1 and 2 the two known peers, 3 a
// stranger); its bit 2 takes the datagram in the room match (game state 9)
// instead of the zone (state 7).
//
// The place is populated, so that the handlers' paths run: the local user in
// row 0 and five players in a dungeon zone's user list and party, four of them
// seated with it in a room, and four enemies in play. Every datagram is
// dispatched; nothing may escape, no free row comes to life and a peer never
// places the local fighter: one message may only push it back from a guard,
// hurt it, freeze it in a hit stop or start its throw.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "OnlineMessages.h"
#include "InstalledSeams.h"
#include "core/GameState.h"
#include "effects/AfterEffectList.h"
#include "effects/ParticleSystem.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "fight/AfterEffects.h"
#include "fight/Damage.h"
#include "fight/Projectiles.h"
#include "net/Send.h"
#include "online/peer/PeerDispatcher.h"
#include "player/FighterStates.h"
#include "player/User.h"
#include "world/Room.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "writers/game/EnemyTableWriter.h"

namespace {

constexpr int kZone = 180;  // a party dungeon
constexpr int16_t kRoom = 3;
constexpr int kEnemyType = 30;
constexpr int kEnemies = 4;
const SockAddr kSources[4] = {
    {2, 7010, {127, 0, 0, 1}},  // the UDP server and relay
    {2, 7110, {127, 0, 0, 1}},  // row 5
    {2, 7110, {10, 1, 2, 3}},   // row 399
    {2, 7999, {10, 9, 9, 9}},   // nobody
};
// the players besides the local one: 5 and 399 are the known sources; the
// others speak through the relay
constexpr int kPlayers[] = {1, 2, 5, 7, 399};
constexpr int kSeated[] = {0, 1, 5, 7, 399};

SockAddr AddressOf(int row) {
    if (row == 0) return kSources[3];
    if (row == 5) return kSources[1];
    if (row == 399) return kSources[2];
    return {2, static_cast<uint16_t>(7200 + row), {10, 2, 0, 1}};
}

void Place(int row) {
    User& u = GameData::Instance()->GetUsers()[row];
    u.present = 1;
    u.zone = kZone;
    u.x = static_cast<int16_t>(row == 0 ? 123 : 100 + row % 50);
    u.y = row == 0 ? 45 : 400;
    u.hp = 1000;
    u.actionState = 0;
    u.roomNumber = kRoom;
    u.partyId = 7;
    u.SetPeerAddress(ToUserSockAddr(AddressOf(row)));
    u.SetPeerSecondAddress(ToUserSockAddr(AddressOf(row)));
    const std::string name = "player" + std::to_string(row);
    ZoneUserList(kZone)->AddUser(name.c_str(), name.c_str(), row);
    g_PartyList.AddUser(name.c_str(), name.c_str(), row);
}

void SeatTheRoom() {
    g_Room = Room();
    g_RoomNumber = kRoom;
    for (size_t seat = 0; seat < std::size(kSeated); ++seat) {
        g_Room.players[seat] = static_cast<int16_t>(kSeated[seat]);
        g_Room.confirmedPlayers[seat] = static_cast<int16_t>(kSeated[seat]);
    }
    // row 5 hosts the room match, so that its enemy orders count there; in
    // the zone the local user, the lowest row, decides itself
    g_OwnSlot = 0;
    g_HostSlot = 2;
}

void BringInTheEnemies() {
    for (int n = 0; n < kEnemySlots; ++n) {
        g_EnemySpawns[n] = EnemySpawn{n < kEnemies ? kEnemyType : -1, 200 + 100 * n, 400, 0, n == kEnemies - 1};
        Enemy* e = EnemySlot(n);
        if (!e) continue;
        e->lifeState = kEnemyFree;
        e->live = false;
        if (n >= kEnemies) continue;
        e->Spawn(n, 0, -1);
        e->ApplyRecord(n);
    }
}

bool MakeTables() {
    online_fuzz::LendZones("*ZONE_INFO\n{\n*INDEX 180\n*MISSIONZONE 1\n*MISSION_TYPE 4\n*NAVI_WORLD 4\n}\n");
    static EnemyTable enemies;
    EnemyRecord r;
    r.base.INDEX = kEnemyType;
    r.base.SPRITE_INDEX = 1;  // no files to load
    r.base.HP = 600;
    std::string text;
    if (!EnemyTableText({r}, text)) return false;
    enemies.ParseText(text, true);
    LendEnemyTable(&enemies);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce([] {
        CreateEnemySlots();
        InstallGameSeams();
        Check(MakeTables());
    });
    // what the messages leave behind the steps would age out; none run here
    GetEnemyMissileManager().Clear();
    AfterEffectList::Instance().Clear();
    ParticleSystem::Instance().Clear();
    GetProjectileManager().Clear();
    g_localUserIndex = 0;
    SetPeerServerAddress(kSources[0]);
    ZoneUserList(kZone)->Clear();
    g_PartyList.Clear();
    Place(0);
    for (const int row : kPlayers) Place(row);
    SeatTheRoom();
    BringInTheEnemies();
    User& me = GameData::Instance()->GetUsers()[0];

    size_t at = 0;
    uint32_t now = 1000;
    while (at + 3 <= size) {
        const uint16_t opcode = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
        const SockAddr& source = kSources[data[at + 2] & 3];
        GAME_SUN = data[at + 2] & 4 ? kStateMatch : kStateZone;
        at += 3;
        size_t length = at < size ? data[at] : 0;
        if (at + 1 < size) length |= static_cast<size_t>(data[at + 1]) << 8;
        at = std::min(at + 2, size);
        length = std::min(length, size - at);
        DispatchPeerMessage(opcode, std::span<const uint8_t>(data + at, length), source, now += 7);
        at += length;
        Check(g_localUserIndex == 0);
        Check(me.y == 45 && me.x >= 123 - kGuardPush && me.x <= 123 + kGuardPush);
        Check(me.actionState == kActStand || me.actionState == kActHurt || me.actionState == kActThrow ||
              me.actionState == kActHitStop);
        Check(!GameData::Instance()->GetUsers()[6].present && !GameData::Instance()->GetUsers()[398].present);
        me.x = 123;
        me.actionState = kActStand;
        Check(AfterEffectList::Instance().Effects().size() <= 256);
        Check(GameData::Instance()->GetUsers()[5].afterEffects.size() <= kMaxAfterEffectsPerOwner &&
              GameData::Instance()->GetUsers()[5].petMissiles.size() <= User::kMaxPetEffects);
    }
    return 0;
}
