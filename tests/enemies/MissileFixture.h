// The enemy-missile list without the program's start-up: a manual clock, the
// player rows with the local player, the enemy slots, an empty field map, a
// lent missile table and templates built in memory.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Hooks.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/EnemyMissiles.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "support/ManualClock.h"
#include "world/MapClass.h"
#include "writers/SpriteWriter.h"
#include "writers/game/EnemyTableWriter.h"

class MissileTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateUserRows();
        g_localUserIndex = 0;
        Me().zone = 0;
        Me().actionState = 0;
        Me().x = 300;
        Me().y = 500;
        ReleaseEnemySlots();
        CreateEnemySlots();
        g_FieldMap.SetSize(60, 30);
        FillMap(0);
        GameSrand(4321);
        GAME_SUN = kStateZone;
        LendMissileTable(&table_);
        // every template: one motion of `frames` frames, each shown delay + 1 steps
        SetTemplate(0, 30, 0);
    }
    void TearDown() override {
        LendMissileTable(nullptr);
        ReleaseEnemySlots();
    }

    static User& Me() { return GameData::Instance()->GetUsers()[0]; }

    // Template i: `motions` motions of `frames` frames with the given delay.
    void SetTemplate(int i, int frames, int delay, int motions = 2) {
        AniRecord motion;
        motion.lastFrame = frames - 1;
        for (int f = 0; f < frames; ++f) motion.slots.push_back(AniSlot{f, 0, 0, 0, delay});
        const std::vector<uint8_t> bytes = BuildAniFile("T.ani", frames, std::vector<AniRecord>(motions, motion));
        ASSERT_TRUE(manager_.Template(i).LoadFromMemory("T.ani", "T.ani", frames, bytes));
    }

    EnemyMissileBase& AddKind(int kind, int aniIndex = 0) {
        EnemyMissileRecord r;
        r.base.INDEX = kind;
        r.base.ANI_INDEX = aniIndex;
        records_.push_back(r);
        return records_.back().base;
    }
    // Puts the records added so far into the lent table.
    void Publish() {
        std::string text;
        ASSERT_TRUE(EnemyMissileTableText(records_, text));
        table_.ParseText(text);
    }

    static void FillMap(int code) {
        for (int c = 0; c < kMapGridSize; ++c)
            for (int r = 0; r < kMapGridSize; ++r) g_FieldMap.SetAttributeAt(c, r, code);
    }
    // The cell under a map point.
    static void SetCell(int px, int py, int code) { g_FieldMap.SetAttributeAt(px / 32 + 2, py / 32 + 2, code); }

    EnemyMissile& Only() {
        EXPECT_EQ(manager_.Count(), 1u);
        return static_cast<EnemyMissile&>(*manager_.Objects().back());
    }
    EnemyMissile& Last() { return static_cast<EnemyMissile&>(*manager_.Objects().back()); }

    // Steps until the list is empty; the step count, or -1 past the limit.
    int StepsUntilGone(int limit) {
        for (int n = 1; n <= limit; ++n) {
            manager_.UpdateAll();
            clock_.Advance(20);
            if (manager_.Count() == 0) return n;
        }
        return -1;
    }

    ManualClock clock_;
    EnemyMissileTable table_;
    std::vector<EnemyMissileRecord> records_;
    EnemyMissileManager manager_;
};
