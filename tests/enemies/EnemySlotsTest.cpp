// Spawning a slot, applying its record, the damage of a player's hit and the
// bookkeeping of which enemies the current attack has hit.
#include "EnemyFixture.h"

namespace {

class EnemySlotsTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        AddEnemy(kOrdinary, [](EnemyRecord&, EnemyBase& b) {
            b.HP = 1000;
            b.LEVEL = 7;
            b.WALKSPEED = 3;
            b.DASHSPEED = 8;
            b.DEFENSE = 50;
            b.BOSS_KX = 20;
            b.BOSS_KY = 60;
            b.ENABLE_MUJUK = true;
            b.ATTACK[0].ENABLE = true;
            b.ATTACK[0].POWER = 77;
            b.ATTACK[2].ENABLE = true;
        });
        AddEnemy(kOrdinary + 1, [](EnemyRecord&, EnemyBase& b) { b.ENABLE_NOKILL = true; });
    }
    void PartyOf(int members) {
        for (int row = 0; row < members; ++row) Join(row + 10 * (row > 0), 100, 639, true);
    }
};

TEST_F(EnemySlotsTest, ApplyRecordScalesHpByPartyAndRoom) {
    struct Case {
        int members;
        int zone;
        bool king;
        int state;
        int hp;
    } cases[] = {
        {1, kZone, false, kStateZone, 1000},      {3, kZone, false, kStateZone, 1750},
        {3, kZone, true, kStateZone, 2600},       {2, kZone, true, kStateZone, 1800},
        {3, kFieldZone, true, kStateZone, 1000},  {3, kZone, false, kStateMatch, 3000},
        {1, kFieldZone, false, kStateMatch, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.members << " members, zone " << c.zone << ", king " << c.king);
        g_PartyList.Clear();
        Row(0).zone = static_cast<int16_t>(c.zone);
        PartyOf(c.members);
        GAME_SUN = c.state;
        Enemy& e = Spawned(0, kOrdinary, 400, 639, c.king);
        EXPECT_EQ(e.hp, c.hp);
        EXPECT_EQ(e.hpMax, c.hp);
    }
}

TEST_F(EnemySlotsTest, SpawnCopiesTheTypeAndTakesPlaceFromTheRecord) {
    clock_.now = 5000;
    Enemy& e = *g_Enemies[3];
    e.attackTime[1] = 123;
    e.busyTimer = 30000;  // left by the slot's previous enemy's death
    e.deathStarted = 1;
    g_EnemySpawns[3] = EnemySpawn{-1, 250, 500, 1, 1};
    e.Spawn(3, 0, kOrdinary);  // an explicit type, the record's place and king
    e.ApplyRecord(3);
    EXPECT_EQ(e.type, kOrdinary);
    EXPECT_EQ(e.x, 250);
    EXPECT_EQ(e.y, 500);
    EXPECT_EQ(e.spawnY, 500);
    EXPECT_TRUE(e.king);
    EXPECT_EQ(e.facing, 2);
    EXPECT_EQ(e.team, -2);
    EXPECT_EQ(e.invincible, 1);
    EXPECT_EQ(e.level, 7);
    EXPECT_EQ(e.walkSpeed, 3);
    EXPECT_EQ(e.dashSpeed, 8);
    EXPECT_EQ(e.attackPower, 77);
    EXPECT_EQ(e.halfWidth, 20);
    EXPECT_EQ(e.height, 60);
    EXPECT_EQ(e.jumpLandFrame, 3);
    EXPECT_EQ(e.busy, 1);
    EXPECT_EQ(e.busyTimer, 0);
    EXPECT_EQ(e.deathStarted, 0);
    EXPECT_EQ(e.attackTime[0], 5000u);
    EXPECT_EQ(e.attackTime[1], 123u);  // a disabled attack keeps its time
    EXPECT_EQ(e.attackTime[2], 5000u);
    EXPECT_EQ(e.bossTime, 5000u);

    // a type the table lacks leaves the rest of the slot as it was
    e.Spawn(3, 1, 999);
    EXPECT_EQ(e.type, 999);
    EXPECT_EQ(e.x, 250);
    EXPECT_EQ(e.deathStarted, 0);

    // a sheet number outside the cache loads nothing and touches nothing
    AddEnemy(kOrdinary + 2, [](EnemyRecord& r, EnemyBase& b) {
        r.BOSS_SPR = "Far.spr";
        b.SPRITE_INDEX = 250;
    });
    Spawned(4, kOrdinary + 2);
    EXPECT_TRUE(boxes_.calls.empty());
    EXPECT_EQ(g_Enemies[4]->type, kOrdinary + 2);

    e.SetHp(e.GetHpMax() + 500);
    EXPECT_EQ(e.GetHp(), 1500);  // not clamped
    EXPECT_EQ(e.GetAttackTime(5), 0u);
}

TEST_F(EnemySlotsTest, ComputeDamageFrom) {
    Enemy& e = Spawned(0, kOrdinary);
    User& u = Row(0);
    u.level = 20;
    u.attackPower = 250;
    // (20 x 5 + 15) x (250 - 50) / 100 = 230; 230 - 7 + rand x 15 / 32768
    GameRandom r(777);
    GameSrand(777);
    EXPECT_EQ(e.ComputeDamageFrom(0, 0), 223 + r.Next() * 15 / 32768);
    EXPECT_EQ(e.ComputeDamageFrom(0, 5000), 5000);
    u.zone = kTeamBattleZone;
    GameSrand(777);
    r.Seed(777);
    EXPECT_EQ(e.ComputeDamageFrom(0, 0), 290 + r.Next() * 20 / 32768);
    // a defence above the attack gives a negative hit the minimum covers
    u.zone = kZone;
    u.attackPower = 10;
    EXPECT_EQ(e.ComputeDamageFrom(0, 1), 1);
    // NOKILL: always 1, even above a larger minimum
    Enemy& keeper = Spawned(1, kOrdinary + 1);
    u.attackPower = 900;
    EXPECT_EQ(keeper.ComputeDamageFrom(0, 50), 1);
}

TEST_F(EnemySlotsTest, HitTargetsOfTheCurrentAttack) {
    struct Case {
        int state;
        int actionId;
        int actionState;
        std::vector<int> hits;     // slots hit in order
        std::vector<bool> allowed; // CanHitEnemySlot before each
    } cases[] = {
        {kStateZone, 0, 14, {}, {}},
        {kStateZone, 3, 0, {5, 6, 5}, {true, false, true}},          // one enemy only
        {kStateZone, 9, 0, {1, 2, 3, 4, 1}, {true, true, true, false, true}},  // up to three
        {kStateZone, 13, 0, {1, 2, 3}, {true, true, true}},          // the special hits all
        {kStateZone, 3, 12, {1, 2, 3}, {true, true, true}},          // launched states hit all
        {kStateMatch, 3, 0, {1, 2, 3}, {true, true, true}},          // a room match records nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.actionId << " state " << c.actionState);
        GAME_SUN = c.state;
        Row(0).actionId = static_cast<uint8_t>(c.actionId);
        Row(0).actionState = static_cast<uint8_t>(c.actionState);
        ClearEnemyHitTargets();
        for (size_t i = 0; i < c.hits.size(); ++i) {
            EXPECT_EQ(CanHitEnemySlot(0, c.hits[i]), c.allowed[i]) << i;
            if (c.allowed[i]) AddEnemyHitTarget(c.hits[i]);
        }
    }
    GAME_SUN = kStateZone;
    EXPECT_FALSE(CanHitEnemySlot(450, 0));  // no such row
}

TEST_F(EnemySlotsTest, RectsOverlapIncludesEdges) {
    EXPECT_TRUE(RectsOverlap(0, 0, 10, 10, 10, 10, 20, 20, false));
    EXPECT_FALSE(RectsOverlap(0, 0, 10, 10, 11, 0, 20, 10, false));
    EXPECT_FALSE(RectsOverlap(10, 10, 0, 0, 5, 5, 6, 6, false));
    EXPECT_TRUE(RectsOverlap(10, 10, 0, 0, 5, 5, 6, 6, true));
}

TEST_F(EnemySlotsTest, KingsAndResets) {
    Enemy& king = Spawned(2, kOrdinary, 400, 639, true);
    EXPECT_TRUE(AnyKingAlive());
    king.live = false;
    EXPECT_TRUE(AnyKingAlive());  // live or not
    king.hp = 0;
    EXPECT_FALSE(AnyKingAlive());
    Spawned(3, kOrdinary);
    ResetAllEnemies();
    for (const Enemy* e : g_Enemies) {
        EXPECT_EQ(e->lifeState, kEnemyFree);
        EXPECT_FALSE(e->live);
    }
}

}  // namespace
