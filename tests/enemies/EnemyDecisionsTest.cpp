// The zone host's decisions for ordinary enemies, and what it sends of them.
#include "EnemyFixture.h"
#include "net/Packet.h"
#include "support/SendRecorder.h"

namespace {

// Runs the host's random decisions many times over and checks which outcomes occur, in what ratio
// and with what timers. Because a decision makes the enemy busy, the loops clear busy and set it
// back to standing before the next roll.
class EnemyDecisionsTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // walks only, and only to the left when it walks at all
        AddEnemy(kOrdinary, [](EnemyRecord&, EnemyBase& b) {
            b.HP = 100;
            b.WALKSPEED = 3;
            b.DASHSPEED = 0;
            b.BOSS_KX = 20;
            b.BOSS_KY = 60;
        });
    }

    // Steps the slot's decisions until it starts something or gives up.
    static bool ThinkUntilBusy(Enemy& e, int n, int steps = 20000) {
        for (int i = 0; i < steps; ++i) {
            e.Think(n);
            if (e.busy) return true;
        }
        return false;
    }
};

TEST_F(EnemyDecisionsTest, WalkRollRangeDecidesTheSides) {
    // A range of n rolls 0 to n - 1. Roll 4 walks left and is out of reach for range 4; going
    // right needs a 6, which range 7 is the first to contain. Range 6 adds only a 5, which starts
    // no walk.
    struct Case {
        int walkRandom;
        bool left, right;
    } cases[] = {{4, false, false}, {5, true, false}, {6, true, false}, {7, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walkRandom);
        Enemy& e = Spawned(0, kOrdinary);
        e.walkRandom = c.walkRandom;
        bool left = false, right = false;
        for (int i = 0; i < 3000; ++i) {
            e.busy = 0;
            e.moveState = kMoveStand;
            // Back to the same place each time, so that earlier walks cannot bring the enemy to an
            // edge or a wall and change the outcome.
            e.x = 600;
            e.Wander(0);
            if (e.moveState == kMoveWalk) (e.vx < 0 ? left : right) = true;
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

TEST_F(EnemyDecisionsTest, JumpsLeftAreThreeTimesCommonerThanRight) {
    AddEnemy(kOrdinary + 1, [](EnemyRecord&, EnemyBase& b) {
        b.HP = 100;
        b.JUMP = 10;
        b.JUMPSPEED = 4;
        // A range of 1 can only roll 0, which starts neither a walk nor a dash and leaves the
        // jumps to be counted.
        b.WALKRANDOM = 1;
        b.DASHRANDOM = 1;
    });
    Enemy& e = Spawned(0, kOrdinary + 1);
    int left = 0, right = 0;
    for (int i = 0; i < 60000; ++i) {
        e.busy = 0;
        e.moveState = kMoveStand;
        e.Wander(0);
        if (e.moveState == kMoveJumpLeft) ++left;
        if (e.moveState == kMoveJumpRight) ++right;
    }
    // The expected ratio is 3; the bounds of 2 and 4 leave room for chance over 60000 decisions.
    EXPECT_GT(left, 2 * right);
    EXPECT_LT(left, 4 * right);
    EXPECT_EQ(e.busyTimer, 1500);
}

TEST_F(EnemyDecisionsTest, TimerOfTLastsTPlusTwoSteps) {
    for (int t : {0, 1, 5, 90}) {
        Enemy& e = Spawned(0, kOrdinary);
        e.busy = 1;
        e.busyTimer = static_cast<int16_t>(t);
        e.moveState = kMoveWalk;
        int steps = 0;
        // The timer counts down past 0 before the enemy is released: a timer of 0 takes 2 steps
        // and one of 5 takes 7. The limit of 1000 only keeps a failing test from hanging.
        while (e.busy && steps < 1000) {
            e.Wander(0);
            ++steps;
        }
        EXPECT_EQ(steps, t + 2) << t;
        EXPECT_EQ(e.moveState, kMoveStand);
    }
    // a fresh spawn stands for two decision steps, however its slot was left
    Enemy& e = Spawned(1, kOrdinary);
    EXPECT_EQ(e.busy, 1);
    e.Wander(1);
    e.Wander(1);
    EXPECT_EQ(e.busy, 0);
}

TEST_F(EnemyDecisionsTest, WalkIntoAWallTurnsRound) {
    for (int row = 0; row < 20; ++row) g_FieldMap.SetAttributeAt(5 + 2, row + 2, 3);  // wall at x 160..191
    Enemy& e = Spawned(0, kOrdinary, 250, 639);
    e.busy = 0;
    e.walkRandom = 5;  // left walks only
    // Stops at the first walk, so the values below are those the decision itself has set.
    for (int i = 0; i < 5000 && e.moveState != kMoveWalk; ++i) e.Wander(0);
    ASSERT_EQ(e.moveState, kMoveWalk);
    EXPECT_EQ(e.facing, 1);
    EXPECT_EQ(e.vx, 3);
    // Near the wall the left walk becomes a right walk, and the enemy is moved 80 px away from the
    // wall at once, from 250 to 330.
    EXPECT_EQ(e.x, 330);
    EXPECT_GE(e.busyTimer, 60);
    EXPECT_LT(e.busyTimer, 120);
}

TEST_F(EnemyDecisionsTest, KingWalksTowardTheSideWithMoreUsers) {
    // Two users on the king's level stand to its left. The only one on the right is 11 px lower
    // and does not count, so left has the majority.
    Join(0, 100, 639);
    Join(5, 200, 639);
    Join(6, 900, 650);  // not level with it: not counted
    Enemy& king = Spawned(0, kOrdinary, 600, 639, true);
    king.walkRandom = 7;  // rolls both sides
    int left = 0, right = 0;
    for (int i = 0; i < 20000; ++i) {
        king.busy = 0;
        king.moveState = kMoveStand;
        king.x = 600;
        king.WanderKing(0);
        if (king.moveState != kMoveWalk) continue;
        EXPECT_EQ(king.facing, king.vx < 0 ? 2 : 1);
        (king.vx < 0 ? left : right)++;
    }
    // half the rolled right walks turn left
    EXPECT_GT(left, 2 * right);
    EXPECT_GT(right, 0);
}

// Told apart by how many rolls a step draws: after a walk roll that hits while
// the record forbids moving, an ordinary enemy stops rolling, a king rolls on.
TEST_F(EnemyDecisionsTest, NoMoveStopsTheRollsOfOrdinaryEnemiesOnly) {
    AddEnemy(kOrdinary + 4, [](EnemyRecord&, EnemyBase& b) {
        b.HP = 100;
        b.WALKSPEED = 3;
        b.ENABLE_NOMOVE = true;
        b.WALKRANDOM = 5;
    });
    uint32_t seed = 1;
    // Looks for a seed whose first roll in a range of 5 is 4, the roll that starts a walk. Both
    // enemies begin with that seed, so the walk roll hits for certain.
    for (GameRandom probe(seed); probe.Next() * 5 / 32768 != 4; probe.Seed(++seed)) {
    }
    for (bool king : {false, true}) {
        SCOPED_TRACE(king);
        Enemy& e = Spawned(0, kOrdinary + 4, 600, 639, king);
        e.busy = 0;
        GameSrand(seed);
        king ? e.WanderKing(0) : e.Wander(0);
        GameRandom expected(seed);
        // Repeats the expected number of draws on a second generator, 1 for the ordinary enemy and
        // 4 for the king. Equal states then prove that exactly that many were taken.
        for (int draws = king ? 4 : 1; draws > 0; --draws) expected.Next();
        EXPECT_EQ(GameRandomState(), expected.State());
        EXPECT_EQ(e.busy, 0);
    }
}

TEST_F(EnemyDecisionsTest, KingsRageForAtLeastFiveSeconds) {
    AddEnemy(kOrdinary + 2, [](EnemyRecord&, EnemyBase& b) {
        b.HP = 100;
        b.DAMAGE_TYPE = 1;
        b.ENABLE_NOMOVE = true;
    });
    Enemy& king = Spawned(0, kOrdinary + 2, 400, 639, true);
    Enemy& plain = Spawned(1, kOrdinary + 2);
    EXPECT_EQ(king.damageType, 1);
    int rages = 0;
    uint32_t started = 0;
    for (int step = 0; step < 40000; ++step) {
        // The flag from before the step shows whether this very step started or ended the rage.
        const uint8_t before = king.enraged;
        king.Think(0);
        plain.Think(1);
        if (!before && king.enraged) {
            ++rages;
            started = clock_.now;
            // Rage sets the damage type to 0, and its end has to bring back the 1 of the enemy's
            // type.
            EXPECT_EQ(king.damageType, 0);
        }
        if (before && !king.enraged) {
            EXPECT_GE(clock_.now - started, 5000u);
            EXPECT_EQ(king.damageType, 1);
        }
        // At 20 ms per step the loop covers 800 seconds, time for several rages of 5 seconds or
        // more.
        clock_.Advance(20);
    }
    EXPECT_GT(rages, 3);
    EXPECT_EQ(plain.enraged, 0);  // only kings rage
}

TEST_F(EnemyDecisionsTest, AttacksTheUserInReachButNotOneLyingKnockedOut) {
    AddEnemy(kOrdinary + 3, [](EnemyRecord&, EnemyBase& b) {
        b.HP = 100;
        b.BOSS_KX = 20;
        b.BOSS_KY = 60;
        b.ATTACKRANDOM = 3;
        b.ENABLE_NOMOVE = true;
        b.ENABLE_NEAR_ATTACK = true;
    });
    Join(0, 900, 639);
    Join(5, 430, 639);  // within two half widths, to the right
    // Both are needed to be passed over: no HP and reaction 4, lying. Changing the reaction alone
    // makes the user a target again further down.
    Row(5).hp = 0;
    Row(5).hitReaction = 4;
    Enemy& e = Spawned(0, kOrdinary + 3, 400, 639);
    e.busy = 0;
    // The other user, at x 900, is out of reach, so 3000 steps must pass without an attack.
    EXPECT_FALSE(ThinkUntilBusy(e, 0, 3000));

    Row(5).hitReaction = 0;  // out of HP but standing: still a target
    e.busy = 0;
    e.moveState = kMoveStand;
    ASSERT_TRUE(ThinkUntilBusy(e, 0));
    EXPECT_EQ(e.moveState, kMoveAttack1);
    EXPECT_EQ(e.facing, 1);
    EXPECT_EQ(e.busyTimer, 15000);
    EXPECT_EQ(e.sentMoveState, 0);
    EXPECT_EQ(e.vx, 0);
    // The attack that has just begun blocks the start of another one.
    EXPECT_FALSE(e.CanStartAttack());
}

TEST_F(EnemyDecisionsTest, HostSendsMoveStatesRagesAndPositionReports) {
    SendRecorder sent;
    SetGameServerLoggedIn(true);
    AddZone(kZone + 5, [](ZoneRecord&, ZoneBase& b) {
        b.MISSIONZONE = 1;
        b.NAVI_WORLD = 4;
        b.FIELD_MOP_ZONE = 0;
    });
    Row(0).zone = kZone + 5;
    Join(0, 100, 639, true);
    Join(7, 200, 639, true);
    Join(8, 300, 639, true);
    // Leaves user 7 as the only receiver, which is why one change of state gives exactly one
    // message.
    Row(8).zone = kFieldZone;  // a party member elsewhere hears nothing
    Enemy& e = Spawned(4, kOrdinary, 1000, 639);
    e.moveState = kMoveWalk;
    e.vx = -3;
    // Too large for the single byte it is sent in: 300 is 256 + 44, so the last byte of the
    // message reads 44.
    e.actionChoice = 300;
    e.BroadcastMoveState(4);
    e.BroadcastMoveState(4);  // no change: nothing more
    auto msgs = sent.PeerMessages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].opcode, 28);
    EXPECT_EQ(msgs[0].userIndex, 7);
    PayloadReader in(msgs[0].body.data(), msgs[0].body.size());
    EXPECT_EQ(GetU16(in), 7);
    EXPECT_EQ(GetI16(in), 4);
    EXPECT_EQ(GetU8(in), 1);
    EXPECT_EQ(GetI16(in), 1000);
    EXPECT_EQ(GetI16(in), 639);
    EXPECT_EQ(GetU8(in), kMoveWalk);
    EXPECT_EQ(GetU8(in), 2);
    EXPECT_EQ(static_cast<int8_t>(GetU8(in)), -3);
    EXPECT_EQ(GetU16(in), 0);
    EXPECT_EQ(static_cast<int8_t>(GetU8(in)), 44);
    // A sent state that differs from the current one makes the next broadcast go out although the
    // enemy has not changed.
    e.sentMoveState = 255;
    e.BroadcastMoveState(4);
    EXPECT_EQ(sent.PeerMessages().size(), 2u);

    e.enraged = 1;
    e.BroadcastRage(4);
    msgs = sent.PeerMessages();
    ASSERT_EQ(msgs.size(), 3u);
    EXPECT_EQ(msgs[2].opcode, 49);
    // Low bytes come first: receiver 7, then slot 4, then the rage flag.
    EXPECT_EQ(msgs[2].body, (std::vector<uint8_t>{7, 0, 4, 0, 1}));

    // reports leave once the enemy is out of the window of the last one
    e.reportX = 1000;
    e.reportY = 639;
    e.ReportPosition(4);
    e.x = 1049;
    e.ReportPosition(4);
    EXPECT_TRUE(sent.Requests().empty());
    e.x = 1050;
    e.ReportPosition(4);
    auto reqs = sent.Requests();
    ASSERT_EQ(reqs.size(), 1u);
    // After the first byte come the slot in four bytes and the position in two bytes each, low
    // byte first: 0x041A is 1050 and 0x027F is 639.
    EXPECT_EQ(reqs[0].body, (std::vector<uint8_t>{108, 4, 0, 0, 0, 0x1A, 0x04, 0x7F, 0x02, 175, 0, 0, 0}));
    SetGameServerLoggedIn(false);
}

}  // namespace
