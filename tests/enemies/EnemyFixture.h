// The enemy slots without the program's start-up: the player rows with the
// local player in a zone of the test's own, an enemy table lent to the slots,
// a manual clock, a seeded generator, recorded boxes and a fresh game folder.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Hooks.h"
#include "core/GameState.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemySlots.h"
#include "enemies/EnemySync.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "platform/GameRandom.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "support/ManualClock.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "world/MapClass.h"
#include "world/UserList.h"
#include "world/WorldInstall.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "writers/game/EnemyTableWriter.h"
#include "writers/game/ZoneTableWriter.h"
#include "support/CoreReset.h"
#include "support/WorldResets.h"

// One received enemy message on a whole body; a short one is dropped (false).
inline bool ReceiveEnemyPeerMessage(uint16_t opcode, const uint8_t* body, size_t size) {
    PayloadReader in(body, size);
    try {
        return ApplyEnemyPeerMessage(opcode, in);
    } catch (const InvalidPacketException&) {
        return false;
    }
}

class EnemyTest : public ::testing::Test {
protected:
    static constexpr int kZone = 500;         // a mission zone
    static constexpr int kFieldZone = 501;    // not a mission zone
    static constexpr int kOrdinary = 30;      // an ordinary enemy type

    void SetUp() override {
        TextTable::DestroyAndFree();
        TextTable::GetInstance();
        ResetCoreState();
        CreateUserRows();
        ResetWorldState();
        g_localUserIndex = 0;
        // the rows outlive a test: nobody an earlier one joined is still here
        for (int i = 1; i < kUserCount; ++i) Row(i).present = 0;
        User& me = Row(0);
        me.present = 1;
        me.x = 100;
        me.y = 639;
        me.zone = kZone;
        me.level = 20;
        me.hp = 1000;
        me.team = -1;
        me.partyRole = 1;
        me.actionState = kActStand;  // an earlier case may leave it mid-action, which blocks the gates
        AddZone(kZone, [](ZoneRecord&, ZoneBase& b) {
            b.MISSIONZONE = 1;
            b.NAVI_WORLD = 4;  // no king missile sheet to load
        });
        AddZone(kFieldZone, [](ZoneRecord&, ZoneBase& b) { b.NAVI_WORLD = 4; });
        LendZoneTable(&zones_);
        LendEnemyTable(&enemies_);
        ReleaseEnemySlots();
        FreshSheets();
        CreateEnemySlots();
        g_PartyList.Clear();
        for (UserList& list : g_ZoneUserLists) list.Clear();
        g_FieldMap.SetSize(60, 30);
        GameSrand(12345);
        GAME_SUN = kStateZone;
        SetQuitFlag(false);
        boxes_.calls.clear();  // the text table's own, without a file
    }

    void TearDown() override {
        ClearHooks();  // whatever a case installed goes with it
        ReleaseEnemySlots();
        LendEnemyTable(nullptr);
        LendZoneTable(nullptr);
        g_PartyList.Clear();
        for (UserList& list : g_ZoneUserLists) list.Clear();
        SetQuitFlag(false);
        TextTable::DestroyAndFree();
    }

    static User& Row(int i) { return GameData::Instance()->GetUsers()[i]; }

    // The zone's host is its lowest row in use. The local row 0 hands the
    // enemies to another client by not being counted; a present row of the
    // zone (in no list) then stands for that client.
    static constexpr int kOtherHost = 399;
    static void SetLocalHost(bool host) {
        Row(0).present = host ? 1 : 0;
        Row(kOtherHost).present = 1;
        Row(kOtherHost).zone = Row(0).zone;
    }

    // The shared enemy sheets as a new program has them. A release frees the
    // pixels but keeps the frame count, and a sheet that counts frames is
    // not loaded again, so an earlier test's sheets would stand in for this one's.
    static void FreshSheets() {
        for (Sprite& s : g_BossSprites) {
            std::destroy_at(&s);
            std::construct_at(&s);
        }
        std::destroy_at(&g_KingMissileSprite);
        std::construct_at(&g_KingMissileSprite);
    }

    // The sample game's zone and enemy tables lent in place of the test's own
    // (the current folder must be the sample game's).
    bool SampleTablesLent() {
        if (sampleZones_.Load(kZoneTableFile) != 0 || sampleEnemies_.Load(kEnemyInfoFile) != 0) return false;
        LendZoneTable(&sampleZones_);
        LendEnemyTable(&sampleEnemies_);
        return true;
    }

    // Zone ids may be added once: the table keeps the first record of an id.
    template <class F>
    void AddZone(int id, F&& setUp) {
        std::string block;
        ZoneRecord zone;
        zone.GetBase()->INDEX = id;
        setUp(zone, *zone.GetBase());
        if (!AppendZoneBlock(zone, block)) ADD_FAILURE() << "zone " << id;
        zones_.ParseText(block);
    }

    // An enemy type without files (nothing to load) set up by f.
    template <class F>
    void AddEnemy(int type, F&& f) {
        EnemyRecord r;
        r.base.INDEX = type;
        r.base.SPRITE_INDEX = 1;
        f(r, r.base);
        std::string text;
        ASSERT_TRUE(EnemyTableText({r}, text));
        enemies_.ParseText(text, true);
    }
    void AddEnemy(int type) {
        AddEnemy(type, [](EnemyRecord&, EnemyBase&) {});
    }

    // Puts a user into the local zone's list (and the party when asked).
    void Join(int row, int x, int y, bool party = false) {
        User& u = Row(row);
        u.present = 1;
        u.zone = Row(0).zone;
        u.x = static_cast<int16_t>(x);
        u.y = static_cast<int16_t>(y);
        u.hp = 1000;
        u.team = -1;
        g_ZoneUserLists[u.zone].AddUser(("u" + std::to_string(row)).c_str(), "n", row);
        if (party) g_PartyList.AddUser(("u" + std::to_string(row)).c_str(), "n", row);
    }

    // Slot n spawned from a spawn record of the given type.
    Enemy& Spawned(int n, int type, int x = 400, int y = 639, bool king = false) {
        g_EnemySpawns[n] = EnemySpawn{type, x, y, 0, king ? 1 : 0};
        Enemy& e = *g_Enemies[n];
        e.Spawn(n, 0, -1);
        e.ApplyRecord(n);
        return e;
    }

    bool BoxShown(const std::string& utf8) const {
        const std::string want = plat::Utf8ToCp949(utf8);
        for (const auto& call : boxes_.calls)
            if (call.text.find(want) != std::string::npos) return true;
        return false;
    }

    MessageBoxRecorder boxes_;
    ManualClock clock_;
    TempGameDir dir_;
    ZoneTable zones_;
    EnemyTable enemies_;
    ZoneTable sampleZones_;
    EnemyTable sampleEnemies_;
};
