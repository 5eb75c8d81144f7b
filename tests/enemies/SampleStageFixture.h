// A stage of the sample game's arcade dungeon played in memory: the sample
// folder as the current folder, its enemy, zone and missile tables lent,
// the missile manager loaded from its files, the local player the zone host.
// A step is what the zone play screen and the common update run for the
// enemies: the enemy loop, their drawing, the missile list and the traps.
#pragma once
#include <memory>
#include <set>

#include "EnemyStepFixture.h"
#include "enemies/BoobyTraps.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyInstall.h"
#include "enemies/EnemyLoop.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/EnemyMissiles.h"
#include "enemies/MissileManager.h"
#include "enemies/WorldSeamsInstall.h"
#include "world/UserList.h"
#include "world/Zone.h"

class SampleStageTest : public EnemyStepTest {
protected:
    void SetUp() override {
        EnemyStepTest::SetUp();
        folder_ = std::make_unique<InGameFolder>();
        ASSERT_TRUE(folder_->ok());
        ASSERT_TRUE(SampleTablesLent());
        ASSERT_EQ(missiles_.Load(kEnemyMissileFile), 0);
        LendMissileTable(&missiles_);
        GetEnemyMissileManager().Load();
        GetBoobyTrapManager().Clear();
        Row(0).bodyCollision.Clear();  // the fighter strikes nothing an earlier case armed
        InstallEnemies();
        InstallWorldSeamsFromEnemies();
        ResetEnemyActionState();
        ResetEnemyDrawState();
    }
    void TearDown() override {
        GetEnemyMissileManager().Clear();
        GetBoobyTrapManager().Clear();
        LendMissileTable(nullptr);
        EnemyStepTest::TearDown();
        folder_.reset();
    }

    // Into the stage as its zone host: its map and its placed enemies. The
    // fighter is of level 1 (it never evades), the watcher lies in the stage.
    static void EnterStage(int zone) {
        User& me = Row(0);
        me.zone = static_cast<int16_t>(zone);
        me.partyRole = 0;
        me.level = 1;
        EnterZone(zone, true);
        Row(kWatcher).zone = static_cast<int16_t>(zone);
        g_ZoneUserLists[zone].AddUser("watcher", "n", kWatcher);
    }

    // Into the zone as a party of one, as the servers tell it; its placed
    // enemies come in as the servers' word of the living slots brings them.
    static void EnterAsPartyOfOne(int zone) {
        EnterStage(zone);
        g_ZoneUserLists[zone].AddUser("me", "me", g_localUserIndex);
        g_PartyList.Clear();
        g_PartyList.AddUser("me", "me", g_localUserIndex);
        for (int n = 0; n < kEnemySlots; ++n)
            if (g_EnemySpawns[size_t(n)].type != -1 && g_Enemies[size_t(n)]) {
                g_Enemies[size_t(n)]->Spawn(n, 0, -1);
                g_Enemies[size_t(n)]->ApplyRecord(n);
            }
    }

    // The live slot of that type, or null.
    static Enemy* Slot(int type) {
        for (Enemy* e : g_Enemies)
            if (e && e->live && e->type == type) return e;
        return nullptr;
    }

    // One step. The fighter keeps its HP (it outlasts what hits it) unless
    // told to leave it alone; the kinds of the missiles in the list are noted.
    void Step(bool keepHp = true) {
        if (keepHp) Row(0).hp = 1000;
        EndLocalHitStop();
        UpdateEnemies();
        DrawEnemies();
        GetEnemyMissileManager().UpdateAll();
        GetBoobyTrapManager().UpdateAll();
        for (const auto& o : GetEnemyMissileManager().Objects()) kinds_.insert(o->GetKind());
        clock_.Advance(20);
    }

    // The objects of that kind in the missile list.
    static std::vector<const EnemyMissile*> MissilesOf(int kind) {
        std::vector<const EnemyMissile*> out;
        for (const auto& o : GetEnemyMissileManager().Objects())
            if (o->GetKind() == kind) out.push_back(static_cast<const EnemyMissile*>(o.get()));
        return out;
    }

    std::unique_ptr<InGameFolder> folder_;
    EnemyMissileTable missiles_;
    std::set<int> kinds_;  // every kind seen in the missile list
};
