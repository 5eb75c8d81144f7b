#include <gtest/gtest.h>

#include "LocalFight.h"
#include "fight/LocalHit.h"
#include "world/ZoneTable.h"

namespace {

struct LocalHit : LocalFightFixture {
    ZoneTable zones;

    // Steps after a hit at step 0 until the lock lets the next one in.
    int NextHitStep() {
        game.hitLock = 1;
        game.hitLockCounter = 0;
        for (int step = 1; step < 100; ++step) {
            UpdateLocalHitTimers();  // field order: timers before the tests
            if (!game.hitLock) return step;
        }
        return -1;
    }
};

TEST_F(LocalHit, OverlapIsStrictOnEveryEdge) {
    // Body of x 100, y 200, half-width 10, height 50: x 90..110, y 150..200.
    struct Case {
        HitBox box;
        bool hits;
    };
    const Case cases[] = {
        {{80, 160, 90, 170}, false},   // right edge on the body's left edge
        {{80, 160, 91, 170}, true},
        {{110, 160, 120, 170}, false}, // left edge on the body's right edge
        {{95, 140, 105, 150}, false},  // bottom on the body's top
        {{95, 200, 105, 210}, false},  // top on the feet
        {{95, 199, 105, 210}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxOverlapsBody(c.box, 100, 200, 10, 50), c.hits) << c.box.left << "," << c.box.top;
}

TEST_F(LocalHit, LockLengthDependsOnMissionZoneAndTransformedUsers) {
    EXPECT_EQ(NextHitStep(), 6);
    zones.ParseText("*ZONE_INFO\n{\n*INDEX 2\n*MISSIONZONE 1\n}\n");
    LendZoneTable(&zones);
    ASSERT_NE(FindZoneBase(kZone), nullptr);
    EXPECT_EQ(LocalHitLockLength(), 12);
    EXPECT_EQ(NextHitStep(), 14);
    ZoneUserList(kZone)->AddUser("peer", "peer", kPeer);
    FighterRow(kPeer)->monsterChange.SetId(4);
    EXPECT_EQ(LocalHitLockLength(), 15);  // wins over the mission flag
    EXPECT_EQ(NextHitStep(), 17);
}

TEST_F(LocalHit, ComboStepsCountOnlyUnderTheLock) {
    game.comboSteps = 0;
    NextHitStep();
    EXPECT_EQ(game.comboSteps, 6);
    UpdateLocalHitTimers();
    EXPECT_EQ(game.comboSteps, 6);
}

TEST_F(LocalHit, DownGuardAfterHundredStepsDownUntilGettingUp) {
    Row().hitReaction = 2;
    for (int i = 0; i < 100; ++i) UpdateLocalHitTimers();
    EXPECT_EQ(game.downGuard, 0);
    UpdateLocalHitTimers();
    EXPECT_EQ(game.downGuard, 1);
    Row().hitReaction = 1;  // other reactions keep it
    UpdateLocalHitTimers();
    EXPECT_EQ(game.downGuard, 1);
    Row().hitReaction = 3;
    UpdateLocalHitTimers();
    EXPECT_EQ(game.downGuard, 0);
    EXPECT_EQ(game.downSteps, 0);
}

TEST_F(LocalHit, ReactionWindowAdmitsNineOnlyForPlayers) {
    for (int r : {0, 1, 2, 6, 7, 8}) {
        EXPECT_TRUE(ReactionAdmitsHit(r, false)) << r;
        EXPECT_TRUE(ReactionAdmitsHit(r, true)) << r;
    }
    EXPECT_TRUE(ReactionAdmitsHit(9, false));
    EXPECT_FALSE(ReactionAdmitsHit(9, true));
    for (int r : {3, 4, 5, 10, 11, 12, 21}) EXPECT_FALSE(ReactionAdmitsHit(r, false)) << r;
}

}  // namespace
