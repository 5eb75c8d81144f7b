// The sample game's tables, read through the game's own readers, hold what the
// maker wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "../../tools/make_sample/BossPlan.h"
#include "media/ArkArchive.h"
#include "media/Sprite.h"
#include "media/TableText.h"

namespace {

std::string GamePath(const char* name) {
    const char* game = std::getenv("TB_GAME_DIR");
    return std::string(game ? game : ".") + "/Data/" + name;
}

// The table keeps its two probabilities in single precision.
EnemyRecord AsRead(EnemyRecord r) {
    r.MISS_PROBABILITY = static_cast<float>(r.MISS_PROBABILITY);
    r.base.EXPERIENCE_MAGNIFICATION = static_cast<float>(r.base.EXPERIENCE_MAGNIFICATION);
    return r;
}

TEST(SampleEnemyTables, EnemiesReadBackAsWritten) {
    EnemyTable t;
    ASSERT_EQ(t.Load(GamePath("EnemyInfo.dat").c_str()), 0);
    std::vector<EnemyRecord> plan = boss_plan::EnemyTable();
    ASSERT_EQ(t.Count(), plan.size());
    for (const EnemyRecord& p : plan) {
        const EnemyRecord* r = t.Get(p.base.INDEX);
        ASSERT_NE(r, nullptr) << p.base.INDEX;
        EnemyRecord want = AsRead(p);
        EXPECT_EQ(r->BOSSNAME, want.BOSSNAME);
        EXPECT_EQ(r->BOSS_SPR, want.BOSS_SPR);
        EXPECT_EQ(r->BOSS_ANI, want.BOSS_ANI);
        EXPECT_EQ(r->BOSS_COL, want.BOSS_COL);
        EXPECT_EQ(r->GetBase(), want.GetBase()) << p.base.INDEX;
        EXPECT_EQ(r->MISS_PROBABILITY, want.MISS_PROBABILITY);
        EXPECT_EQ(r->dropItems, want.dropItems);
        // ordinary enemy types, the bosses and the lancer's monster form, with
        // their files in the game folder
        const bool ordinary = p.base.INDEX >= 24 && p.base.INDEX <= 57;
        EXPECT_TRUE(ordinary || p.base.INDEX == boss_plan::kBossType || p.base.INDEX == boss_plan::kWitchType ||
                    boss_plan::FindTrapGiant(p.base.INDEX) || boss_plan::FindHallBoss(p.base.INDEX) ||
                    p.base.INDEX == enemy_plan::kLancer)
            << p.base.INDEX;
        EXPECT_TRUE(IsGameFolderName(r->BOSS_SPR) && IsGameFolderName(r->BOSS_ANI) && IsGameFolderName(r->BOSS_COL));
    }
}

// The HP gauge shows frame FACE_INDEX of "BossFace.spr" beside an enemy's
// name: every sample enemy has a frame of its own there.
TEST(SampleEnemyTables, EveryEnemyHasAFaceOfItsOwnOnTheGauge) {
    ArkArchive ark;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ark.Open(GamePath("Sprite0006.ark").c_str()) && ark.Locate("BossFace.spr", true) &&
                ark.ReadCurrent(bytes));
    Sprite faces;
    ASSERT_TRUE(faces.LoadFromMemory("BossFace.spr", "BossFace.spr", bytes));
    std::set<int> used;
    for (const EnemyRecord& r : boss_plan::EnemyTable()) {
        SCOPED_TRACE(r.base.INDEX);
        const int face = r.base.FACE_INDEX;
        EXPECT_TRUE(used.insert(face).second) << face;
        ASSERT_GE(face, 0);
        ASSERT_LT(face, faces.FrameCount());
        const SpriteFrame* frame = faces.GetFrame(face);
        ASSERT_TRUE(frame && frame->HasPixels());
        EXPECT_EQ(frame->width, 32);  // beside the bars, which start 35 px right of it
    }
}

TEST(SampleEnemyTables, MissilesAndMonsterChangesReadBackAndFitTheEnemies) {
    EnemyMissileTable missiles;
    ASSERT_EQ(missiles.Load(GamePath("EnemyM.dat").c_str()), 0);
    std::vector<EnemyMissileRecord> mplan = boss_plan::MissileTable();
    ASSERT_EQ(missiles.Count(), mplan.size());
    for (const EnemyMissileRecord& p : mplan) {
        ASSERT_NE(missiles.Get(p.base.INDEX), nullptr);
        EXPECT_EQ(missiles.Get(p.base.INDEX)->GetBase(), p.GetBase());
        // a kind the missile manager can spawn: 1..127 with one of its 22 animations
        EXPECT_TRUE(p.base.INDEX >= 1 && p.base.INDEX <= 127);
        EXPECT_TRUE(p.base.ANI_INDEX >= 0 && p.base.ANI_INDEX < 22 && p.base.ANI_INDEX != 9);
    }

    MonsterChangeTable changes;
    ASSERT_EQ(changes.Load(GamePath("MonsterChange.dat").c_str()), 0);
    std::vector<MonsterChangeRecord> cplan = enemy_plan::MonsterChanges();
    ASSERT_EQ(changes.Count(), cplan.size());
    for (const MonsterChangeRecord& p : cplan) {
        ASSERT_NE(changes.Get(p.base.INDEX), nullptr);
        EXPECT_EQ(changes.Get(p.base.INDEX)->GetBase(), p.GetBase());
    }

    // every enemy with a ranged missile names one of the table, every monster form an enemy
    EnemyTable enemies;
    ASSERT_EQ(enemies.Load(GamePath("EnemyInfo.dat").c_str()), 0);
    for (const auto& [type, rec] : enemies.Records()) {
        const EnemyBase& b = rec->base;
        if (b.ENABLE_RANGE_ATTACK || b.ENABLE_RANGE_ATTACK2 || b.RANGE_ATTACK_MOTION >= 0) {
            EXPECT_NE(missiles.Get(b.RANGE_ATTACK_TYPE), nullptr) << type;
        }
    }
    for (const auto& [id, rec] : changes.Records()) EXPECT_NE(enemies.Get(id), nullptr) << id;
}

}  // namespace
