// The game server's enemy messages (64 mission result, 65 kills, 105 the
// dungeon's enemy states, 113 a boss, 114 an enemy and its drops) over
// arbitrary bytes. The input is a start byte (bit 0: the local user stands in
// the field zone, else in the mission zone; bit 1: it leads the party) and a
// run of messages, each a u16 length and the message (type byte first; the
// rest of the input when fewer remain); messages of other types are skipped.
//
// The local user is row 0 with rows 7 and 410 in its party; slots 0..5 are
// placed (slot 0 a king), the rest are not. Every message is dispatched;
// nothing may escape, the local index stays, no unplaced slot comes to life,
// the slots keep known life states and drop flags, and the game state is the
// zone's or the one it started in.
#include <algorithm>
#include <cstdint>
#include <string>

#include "OnlineMessages.h"
#include "core/GameState.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissionInstall.h"
#include "enemies/MissionState.h"
#include "media/TextTable.h"
#include "net/Send.h"
#include "player/LevelTable.h"
#include "player/User.h"
#include "support/MissionReset.h"
#include "world/MapClass.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "writers/game/EnemyTableWriter.h"

namespace {

constexpr int kMissionZone = 500, kFieldZone = 501;
constexpr int kOrdinary = 30, kKing = 100;
constexpr int kPlaced = 6;
constexpr int kPartyRows[] = {0, 7, 410};

ZoneTable g_zones;
EnemyTable g_enemies;

void AddEnemy(int type, int hp) {
    EnemyRecord r;
    r.base.INDEX = type;
    r.base.SPRITE_INDEX = 1;  // no sheet to load
    r.base.HP = hp;
    std::string text;
    Check(EnemyTableText({r}, text));
    g_enemies.ParseText(text, true);
}

bool IsEnemyType(uint8_t type) {
    for (const uint8_t t : {64, 65, 105, 113, 114})
        if (type == t) return true;
    return false;
}

void ResetPlace(uint8_t start) {
    ResetAllEnemies();
    for (int n = 0; n < kPlacementSpawnCount; ++n)
        g_EnemySpawns[n] = n < kPlaced ? EnemySpawn{n == 0 ? kKing : kOrdinary, 200 + 80 * n, 639, 0, n == 0}
                                       : EnemySpawn{-1, 0, 0, 0, 0};
    for (int n = 0; n < kPlaced; ++n) {
        g_Enemies[n]->Spawn(n, 0, -1);
        g_Enemies[n]->ApplyRecord(n);
    }
    ResetMissionRun();
    g_PartyList.Clear();
    for (const int row : kPartyRows) {
        User& u = GameData::Instance()->GetUsers()[row];
        u.present = 1;
        u.exp = 0;
        u.level = 1;
        u.money = 0;
        u.zone = kMissionZone;
        u.accountId = "u" + std::to_string(row);
        g_PartyList.AddUser(u.accountId.c_str(), "n", row);
    }
    User& me = GameData::Instance()->GetUsers()[0];
    me.zone = static_cast<int16_t>(start & 1 ? kFieldZone : kMissionZone);
    me.partyRole = start & 2 ? 1 : 2;
    g_localUserIndex = 0;
    GAME_SUN = kStateTraining;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce([] {
        TextTable::GetInstance();
        LevelTable::Build(65);
        g_zones.ParseText("*ZONE_INFO\n{\n*INDEX 500\n*MISSIONZONE 1\n*MISSION_TYPE 4\n*GROUP_MISSION 23\n"
                          "*NAVI_WORLD 4\n}\n*ZONE_INFO\n{\n*INDEX 501\n*FIELD_MOP_ZONE 0\n*NAVI_WORLD 4\n}\n");
        LendZoneTable(&g_zones);
        AddEnemy(kOrdinary, 700);
        AddEnemy(kKing, 5000);
        LendEnemyTable(&g_enemies);
        g_FieldMap.SetSize(60, 30);
        CreateEnemySlots();
        CreateMissionDevices();
    });
    if (size == 0) return 0;
    ResetPlace(data[0]);

    online_fuzz::DispatchRun(data, size, 1, IsEnemyType, [&] {
        Check(g_localUserIndex == 0);
        Check(GAME_SUN == kStateTraining || GAME_SUN == kStateZone);
        Check(g_MissionBoardOn <= 1 && g_MissionFailed <= 1);
        for (int n = 0; n < kEnemySlots; ++n) {
            const Enemy& e = *g_Enemies[n];
            Check(e.lifeState >= kEnemyFree && e.lifeState <= kEnemyFading);
            if (n >= kPlaced) Check(e.lifeState != kEnemyAlive);
            for (const uint8_t active : e.dropActive) Check(active <= 1);
        }
    });
    return 0;
}
