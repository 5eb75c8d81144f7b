/*
 * Plays single boss attacks from start to finish and checks what they leave behind: the missiles
 * fired, the hits sent, and the player's and the boss's state. A test makes a boss of a given
 * type, enters one attack move, overwrites the action fields that choose a variant, and then runs
 * until the move is left or steps it by hand. The overwriting comes after Enter and before the
 * first step. Fired missiles are recorded in shots_, while the missile manager holds the live ones
 * that some attacks look at, so loops over several cases clear whichever of the two they depend
 * on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BossFixture.h"
#include "enemies/BossDecisions.h"
#include "enemies/BossEvents.h"
#include "enemies/EnemyMotion.h"

namespace {

class BossAttacksTest : public BossTest {};

// Keeps the firing order, so comparing two results also checks the sequence of the shots.
std::vector<int> Xs(const std::vector<BossTest::Shot>& shots) {
    std::vector<int> xs;
    for (const auto& s : shots) xs.push_back(s.x);
    return xs;
}

// Table A: pairs only inside the meteor zones' bands; the count moves on anyway.
TEST_F(BossAttacksTest, MeteorPairsOfType86FallOnlyInTheirZones) {
    // The 12 offsets are walked twice, for 24 pairs. From x 700 in the first band, 600 lands at
    // 1300 and counts, while -600 lands at 100 and is left out; the offsets after it keep their
    // places.
    const int offsets[12] = {600, -480, 120, -240, 360, 0, 480, -600, 240, -120, 0, -360};
    struct Case {
        int zone;
        int x;
    } cases[] = {{595, 700}, {605, 400}, {kZone, 700}};
    for (const Case& c : cases) {
        shots_.clear();
        Row(0).zone = static_cast<int16_t>(c.zone);
        Enemy& e = Boss(86, c.x, 30, {{3, 12, 130}});
        Enter(e, kMoveAttack1);
        e.actionChoice = 0;
        ASSERT_GT(RunWhile(kMoveAttack1), 0);
        std::vector<int> want;
        // In a zone that is neither of the two, want stays empty and no meteor at all may fall.
        for (int n = 0; n < 24; ++n) {
            const int x = c.x + offsets[n % 12];
            if ((c.zone == kMeteorZoneA && x >= 160 && x <= 1340) || (c.zone == kMeteorZoneB && x >= 25 && x <= 1000))
                want.push_back(x);
        }
        EXPECT_EQ(Xs(ShotsOf(86)), want) << c.zone;
        EXPECT_EQ(Xs(ShotsOf(87)), want) << c.zone;
        for (const Shot& s : ShotsOf(87)) EXPECT_EQ(s.y, kFeetY - 900);
    }
}

// Table C: only meteors whose own x lies in 150..900.
TEST_F(BossAttacksTest, TheMeteorRainKeepsToItsBand) {
    // The limits are the band seen from the boss: from 500, 150 to 900 is -350 to 400; from 1000
    // it is -850 to -100. The counts differ because the band cuts off different meteors.
    struct Case {
        int x, minDx, maxDx, count;
    } cases[] = {{500, -350, 400, 13}, {1000, -850, -100, 15}};
    for (const Case& c : cases) {
        shots_.clear();
        Enemy& e = Boss(14, c.x, 30, {{5, 6, 30}});
        Enter(e, kMoveAttack3);
        ASSERT_GT(RunWhile(kMoveAttack3), 0);
        ASSERT_EQ(static_cast<int>(shots_.size()), c.count) << c.x;
        for (const Shot& s : shots_) {
            EXPECT_GE(s.x - c.x, c.minDx);
            EXPECT_LE(s.x - c.x, c.maxDx);
            EXPECT_TRUE(s.kind >= 40 && s.kind <= 42);
        }
    }
}

// A tick event does not happen when the animation gives the frame fewer ticks.
TEST_F(BossAttacksTest, AShortFrameSkipsItsTickEvent) {
    // The same attack as the rain above, with frame 6 of sequence 5 cut from 30 ticks to 20. That
    // is too short for any of its meteors.
    Enemy& e = Boss(14, 500, 30, {{5, 6, 20}});
    Enter(e, kMoveAttack3);
    ASSERT_GT(RunWhile(kMoveAttack3), 0);
    EXPECT_TRUE(shots_.empty());
}

TEST_F(BossAttacksTest, TheSpikesOfType164FollowThePatternThenHandOver) {
    Enemy& e = Boss(164, 400, 30, {{5, 8, 4}});
    Enter(e, kMoveAttack3);
    e.actionChoice = 2;
    ASSERT_GT(RunWhile(kMoveAttack3), 0);
    // The spikes stand 516, 316, 116 and 716 px from the boss at 400, so the order is not by
    // distance. The facing is read after the run, which relies on the move not turning the boss.
    const std::vector<Shot> want = {
        {112, 916, kFeetY, e.facing}, {126, 716, kFeetY, e.facing}, {126, 516, kFeetY, e.facing},
        {126, 1116, kFeetY, e.facing}};
    EXPECT_EQ(shots_, want);
    EXPECT_GT(e.actionStep, 0) << "the spikes' life runs on";
}

TEST_F(BossAttacksTest, TheFansOfType160) {
    struct Case {
        int choice, missiles;
    } cases[] = {{0, 13}, {1, 25}, {2, 38}};
    // The choice alone sets how many missiles fly in total. The vertical speed is given by hand,
    // and the move must still bring the boss down to the ground before it ends.
    for (const Case& c : cases) {
        shots_.clear();
        Enemy& e = Boss(160, 400, 30, {{4, 9, 4}});
        Enter(e, kMoveAttack2);
        e.actionChoice = c.choice;
        e.actionStep = 0;
        e.SetVy(23);
        ASSERT_GT(RunWhile(kMoveAttack2), 0) << c.choice;
        EXPECT_EQ(static_cast<int>(ShotsOf(97).size()), c.missiles) << c.choice;
        EXPECT_EQ(e.y, kFeetY) << "back on the ground";
    }
}

// Table E, on the zone host: the field ends once the count passes 15 with no
// bomb alive.
TEST_F(BossAttacksTest, TheBombsOfType21) {
    Enemy& e = Boss(21, MapCentreX(), 30, {{6, 10, 4}});
    Enter(e, kMoveAttack4);
    ASSERT_GT(RunWhile(kMoveAttack4), 0);
    // Each row is one count: offset and facing of the first bomb, then of the second. Row 2 puts
    // one bomb 30 px to the right facing 1 and one 30 px to the left facing 2.
    const int table[17][4] = {{0, 0, 0, 0},      {0, 0, 0, 0},      {30, 1, -30, 2},   {-50, 2, 50, 1},
                              {5, 1, -299, 2},   {-150, 2, -5, 2},  {0, 0, 0, 0},      {90, 1, -90, 1},
                              {-70, 1, 70, 1},   {122, 1, -122, 2}, {-25, 2, 19, 1},   {287, 1, -227, 2},
                              {-211, 2, 10, 2},  {109, 1, -109, 1}, {-57, 1, 57, 1},   {149, 1, -107, 2},
                              {-1, 2, 256, 1}};
    std::vector<Shot> want;
    // Rows 0, 1 and 6 drop nothing, and the field ends at count 16 before row 16 is used. That
    // leaves 13 rows and 26 bombs.
    for (int n = 2; n <= 15; ++n) {
        if (table[n][1] == 0) continue;
        want.push_back({53, e.x + table[n][0], kFeetY, table[n][1]});
        want.push_back({53, e.x + table[n][2], kFeetY, table[n][3]});
    }
    EXPECT_EQ(shots_, want);
    EXPECT_EQ(e.actionCount, 16);
}

TEST_F(BossAttacksTest, TheBombFieldRunningOutLeavesAtMost500Hp) {
    struct Case {
        int hp, after;
        bool knockedOut;
    } cases[] = {{800, 500, false}, {500, 500, false}, {300, 0, true}};
    // A player with 500 HP loses none but is still sent one hit, whereas the one with 300 is
    // knocked out and gets no hit message.
    for (const Case& c : cases) {
        SetLocalHost(false);  // not the host: no early end
        game_.knockedOut = 0;
        ForgetBeingHits();
        GetEnemyMissileManager().Clear();
        // One live bomb shows that the end of the field also removes the bombs still standing.
        AddLive(53);
        Row(0).hp = c.hp;
        Enemy& e = Boss(21, MapCentreX(), 30, {{6, 10, 4}});
        Enter(e, kMoveAttack4);
        e.actionPhase = 1;
        // Starting at 119 skips the long middle of the field and plays only its running out.
        e.actionCount = 119;
        ASSERT_GT(RunWhile(kMoveAttack4, 200), 0) << c.hp;
        EXPECT_EQ(Row(0).hp, c.after) << c.hp;
        EXPECT_EQ(game_.knockedOut != 0, c.knockedOut) << c.hp;
        EXPECT_EQ(BeingHits().size(), c.knockedOut ? 0u : 1u) << c.hp;
        EXPECT_EQ(GetEnemyMissileManager().CountAlive(53), 0);
    }
}

// Brings a type 14 boss into its whirlwind just before the step to be measured. Tests place the
// player after calling Whirl, because its three steps would otherwise already act on that
// position.
class WhirlwindTest : public BossAttacksTest {
protected:
    Enemy& Whirl(int x) {
        Enemy& e = Boss(14, x, 30);
        Enter(e, kMoveAttack4);
        e.actionCount = 18;
        Steps(3);  // past frame 0
        return e;
    }
};

// The pull depends on the player's state: 6 px a step in state 0, 20 px in state 19. From 10 px
// away, states 8 and 9 end exactly on the enemy's x of 500 and not beyond it.
TEST_F(WhirlwindTest, ThePullNeverPassesTheEnemy) {
    struct Case {
        int startX, actionState, after;
    } cases[] = {{510, 0, 504}, {510, 9, 500}, {490, 8, 500}, {300, 0, 306}, {700, 19, 680}};
    for (const Case& c : cases) {
        Enemy& e = Whirl(500);
        Row(0).bodyWidth = 2;
        Row(0).x = static_cast<int16_t>(c.startX);
        Row(0).actionState = static_cast<uint8_t>(c.actionState);
        Steps(1);
        EXPECT_EQ(Row(0).x, c.after) << c.startX << " state " << c.actionState;
        (void)e;
    }
}

// The body is 20 wide here instead of 2, so at the same 10 px distance the two overlap and five
// steps move nothing.
TEST_F(WhirlwindTest, AnOverlappingPlayerIsNotPulled) {
    Whirl(500);
    Row(0).bodyWidth = 20;
    Row(0).x = 510;
    Steps(5);
    EXPECT_EQ(Row(0).x, 510);
}

TEST_F(WhirlwindTest, TheArenaZonesKeepThePlayerInside) {
    struct Case {
        int zone, startX, after;
    } cases[] = {{486, 100, 139}, {486, 1000, 917}, {508, 100, 171}, {508, 1000, 949}};
    for (const Case& c : cases) {
        Row(0).zone = static_cast<int16_t>(c.zone);
        Row(0).bodyWidth = 10;
        // The boss stands 200 px to the right of the player in both cases. A state 0 pull is worth
        // only 6 px, so going from 100 to 139, or back from 1000 to 917, comes from the zone's
        // limits.
        Enemy& e = Whirl(c.startX < 500 ? 300 : 1200);
        Row(0).x = static_cast<int16_t>(c.startX);
        Row(0).actionState = 0;
        Steps(1);
        EXPECT_EQ(Row(0).x, c.after) << c.zone << " " << c.startX;
        (void)e;
    }
}

TEST_F(BossAttacksTest, TheOrbsLeadIntoTheUltimateOnlyWhileOneLives) {
    for (bool orbAlive : {true, false}) {
        shots_.clear();
        GetEnemyMissileManager().Clear();
        // The orbs the move fires are only recorded, which is why the run without this one ends in
        // the stand.
        if (orbAlive) AddLive(123);
        Enemy& e = Boss(169, 400, 30, {{7, 5, 4}});
        Enter(e, kMoveAttack5);
        e.facing = 1;
        ASSERT_GT(RunWhile(kMoveAttack5), 0);
        EXPECT_EQ(e.moveState, orbAlive ? kMoveUltimate : kMoveStand);
        const std::vector<Shot> want = {{123, 600, kFeetY, 1}, {123, 200, kFeetY, 2}};
        EXPECT_EQ(ShotsOf(123), want);
    }
}

TEST_F(BossAttacksTest, TheCrushingBlowOf92SendsHurtUntilThePlayerIsHurt) {
    Enemy& e = Boss(92, 400, [](EnemyBase& b) { b.ATTACK[4].POWER = 50; }, 110, {{7, 82, 2}});
    // The bound of 1000 keeps a phase that never changes from hanging the test; the assertion
    // after it then fails.
    Enter(e, kMoveAttack5);
    // phase 0 plays sequence 7 up to frame 82
    for (int i = 0; i < 1000 && e.actionPhase == 0; ++i) Enemy::UpdateAction(0);
    ASSERT_EQ(e.actionPhase, 1);
    ForgetBeingHits();
    while (e.ani.GetFrame() < 53) Enemy::UpdateAction(0);
    EXPECT_EQ(BeingHits().size(), 1u) << "frame 53 starts them";
    EXPECT_EQ(Row(0).actionState, kActHurt);
    // Out of the hurt state at once: every step hurts again.
    while (e.ani.GetFrame() < 60) {
        Row(0).actionState = 0;
        Enemy::UpdateAction(0);
    }
    const size_t sent = BeingHits().size();
    // One hit came on reaching frame 53. The seven frames from there to 60 take two steps each and
    // add 14, making 15.
    EXPECT_EQ(sent, 2u * 7 + 1);
    for (const BeingHit& b : BeingHits()) EXPECT_EQ(b.kind, 2);
    // With state 15 left in place no more hurts are sent. The later blow takes its 50 HP without
    // adding a hit message either.
    Row(0).actionState = 15;
    const int hp = Row(0).hp;
    ASSERT_GT(RunWhile(kMoveAttack5), 0);
    EXPECT_EQ(BeingHits().size(), sent);
    EXPECT_EQ(Row(0).hp, hp - 50) << "the blow at frame 99";
}

TEST_F(BossAttacksTest, TheGrabPutsThePlayerAtTheEnemysXAndHoldsIt) {
    Enemy& e = Boss(86, 400, 30);
    Enter(e, kMoveAttack4);
    Row(0).x = 900;
    Row(0).y = 500;
    while (e.ani.GetFrame() < 15) Enemy::UpdateAction(0);
    EXPECT_EQ(Row(0).x, 400);
    EXPECT_EQ(Row(0).y, 500);
    // The choice field holds the boss's HP during the grab, not a variant number.
    EXPECT_EQ(e.actionChoice, e.hp);
    Row(0).x = 900;
    Enemy::UpdateAction(0);
    // The hold is a limit on distance and no longer a snap to the boss: 400 + 104 = 504.
    EXPECT_EQ(Row(0).x, 504) << "held within 104 px";
}

TEST_F(BossAttacksTest, TheMarkedBlowsOf88ReachOnlyTheTarget) {
    for (int target : {0, 3}) {
        ForgetBeingHits();
        shots_.clear();
        Row(0).hp = 1000;
        Enemy& e = Boss(88, 400, 50);
        Enter(e, kMoveAttack3);
        // For this attack the choice field is the index of the marked user. The local player is 0,
        // so with 3 marked nothing may be fired or sent here.
        e.actionChoice = target;
        e.power = 0;
        ASSERT_GT(RunWhile(kMoveAttack3), 0);
        EXPECT_EQ(BeingHits().size(), target == 0 ? 2u : 0u);
        EXPECT_EQ(ShotsOf(74).size(), target == 0 ? 2u : 0u);
    }
}

TEST_F(BossAttacksTest, TheRangeMissileOfSlot2ComesWithTheTypesOwnEvents) {
    Enemy& e = Boss(86, 400, [](EnemyBase& b) {
        // Sequence 4 is the one the second attack plays, so the missile from the enemy's data
        // comes with this move: 400 + 50 = 450, at 30 px above the feet.
        b.RANGE_ATTACK_MOTION = 4;
        b.RANGE_ATTACK_TYPE = 7;
        b.MISSILE_X = 50;
        b.MISSILE_Y = -30;
    });
    Enter(e, kMoveAttack2);
    e.facing = 1;
    ASSERT_GT(RunWhile(kMoveAttack2), 0);
    const std::vector<Shot> want = {{7, 450, kFeetY - 30, 1}, {89, 640, kFeetY, 1}};
    EXPECT_EQ(shots_, want);
}

TEST_F(BossAttacksTest, TheColumnsOf18LeaveTheirGap) {
    Enemy& e = Boss(18, 400, 30, {{6, 8, 31}});
    Enter(e, kMoveAttack4);
    e.actionChoice = 3;
    ASSERT_GT(RunWhile(kMoveAttack4), 0);
    std::vector<int> want;
    // Choice 3 leaves out columns 3 and 4, a gap at 376 and 456 in a row running from 136 to 856.
    for (int i : {0, 1, 2, 5, 6, 7, 8, 9}) want.push_back(136 + 80 * i);
    EXPECT_EQ(Xs(ShotsOf(60)), want);
    EXPECT_EQ(Xs(ShotsOf(61)), want);
    for (const Shot& s : ShotsOf(61)) EXPECT_EQ(s.y, kFeetY - 900);
}

TEST_F(BossAttacksTest, TheEarthSplitterOf90ReachesThePlayerAnywhere) {
    Enemy& e = Boss(90, 400, [](EnemyBase& b) { b.ATTACK[4].POWER = 300; }, 40);
    Enter(e, kMoveAttack5);
    e.facing = 2;
    Row(0).x = 1500;  // far away
    Row(0).hp = 1000;
    ASSERT_GT(RunWhile(kMoveAttack5), 0);
    // Facing 2 is left, so the front row runs left and upwards in steps of 101 and 32 px, and the
    // back row right and downwards in the same steps.
    const std::vector<Shot> front = {{95, 400 - 248, kFeetY - 36, 2}, {95, 400 - 349, kFeetY - 68, 2},
                                     {95, 400 - 450, kFeetY - 100, 2}};
    const std::vector<Shot> back = {{96, 400 + 159, kFeetY + 44, 2}, {96, 400 + 260, kFeetY + 76, 2},
                                    {96, 400 + 361, kFeetY + 108, 2}};
    EXPECT_EQ(ShotsOf(95), front);
    EXPECT_EQ(ShotsOf(96), back);
    // At 1100 px from the boss the player still takes the full 300, and takes it once.
    EXPECT_EQ(Row(0).hp, 700);
    ASSERT_EQ(BeingHits().size(), 1u);
    EXPECT_EQ(BeingHits()[0].kind, 2);
}

}  // namespace
