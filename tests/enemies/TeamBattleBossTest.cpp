// The colosseum's two bosses: the board's spawn into the slot of each side
// (through the world's seam, as the online messages call it), and the shared
// HP of a side that the bosses' HP changes write there.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "core/ZoneId.h"
#include "enemies/WorldSeamsInstall.h"
#include "world/ArenaBoards.h"

namespace {

class TeamBattleBossTest : public EnemyTest {
protected:
    static constexpr int kBoss = 170;
    void SetUp() override {
        EnemyTest::SetUp();
        InstallWorldSeamsFromEnemies();
        Row(0).zone = kTeamBattleZone;
        AddEnemy(kBoss, [](EnemyRecord&, EnemyBase& b) {
            b.HP = 5000;
            b.LEVEL = 40;
        });
        g_TeamBossHp[0] = g_TeamBossHp[1] = -1;
    }
};

TEST_F(TeamBattleBossTest, EachSidesBossIsAKingOfItsSideInTheSlotOfThatNumber) {
    struct Case {
        int side, x, y, hp;
        int wantHp;
    };
    const Case cases[] = {
        {0, 168, 1439, 0, 301871},
        {1, 3028, 1439, 0, 301871},
        {1, 900, 700, 1234, 1234},
        {0, 500, 600, -5, 301871},  // a wire HP beyond 2^31 is no HP
    };
    for (const Case& c : cases) {
        g_EnemySpawns[c.side] = EnemySpawn{-1, 11, 22, 0, 0};
        g_TeamBattleBoard.SpawnBoss(c.side, kBoss, c.x, c.y, c.hp);
        const Enemy& e = *g_Enemies[c.side];
        SCOPED_TRACE(c.side);
        EXPECT_EQ(e.type, kBoss);
        EXPECT_TRUE(e.live);
        EXPECT_EQ(e.lifeState, kEnemyAlive);
        EXPECT_EQ(e.level, 40);
        EXPECT_EQ(e.x, c.x);
        EXPECT_EQ(e.y, c.y);
        EXPECT_EQ(e.team, c.side);
        EXPECT_TRUE(e.IsKing());
        EXPECT_EQ(e.invincible, 20);
        EXPECT_EQ(e.enraged, 20);
        EXPECT_EQ(e.reportTag, 11);
        EXPECT_EQ(e.hpMax, 301871);
        EXPECT_EQ(e.hp, c.wantHp);
        EXPECT_EQ(e.busyTimer, 1000);
        EXPECT_EQ(g_TeamBossHp[c.side], c.wantHp);
    }
    EXPECT_FALSE(g_Enemies[2]->live) << "only the side's own slot";
}

TEST_F(TeamBattleBossTest, AnUnknownTypeOrSideLeavesTheSlotsAlone) {
    for (int side : {-1, 2, 49}) g_TeamBattleBoard.SpawnBoss(side, kBoss, 100, 100, 0);
    g_TeamBattleBoard.SpawnBoss(0, 9999, 100, 100, 0);
    for (int n = 0; n < kEnemySlots; ++n) {
        EXPECT_FALSE(g_Enemies[n]->live) << n;
        EXPECT_FALSE(g_Enemies[n]->IsKing()) << n;
    }
    EXPECT_EQ(g_TeamBossHp[0], -1);
    EXPECT_EQ(g_TeamBossHp[1], -1);
}

TEST_F(TeamBattleBossTest, TheSharedHpFollowsTheSidesBossOnlyInTheColosseum) {
    g_TeamBattleBoard.SpawnBoss(1, kBoss, 3028, 1439, 0);
    Enemy& boss = *g_Enemies[1];
    boss.AddHp(-871);
    EXPECT_EQ(g_TeamBossHp[1], 301000);
    boss.SetHp(-40);  // kept unclamped, as the slot keeps it
    EXPECT_EQ(g_TeamBossHp[1], -40);
    EXPECT_EQ(g_TeamBossHp[0], -1);
    // an enemy of no side writes no side's HP
    Enemy& other = Spawned(3, kBoss);
    other.SetHp(10);
    EXPECT_EQ(g_TeamBossHp[0], -1);
    EXPECT_EQ(g_TeamBossHp[1], -40);
    // away from the colosseum the slot's HP alone changes
    Row(0).zone = kFieldZone;
    boss.SetHp(777);
    EXPECT_EQ(boss.hp, 777);
    EXPECT_EQ(g_TeamBossHp[1], -40);
}

}  // namespace
