// Booby traps on a manual clock: durations, the holds on the trapped row, the
// oldest trap answering, the local spawn with its message 57, and an ended
// trap leaving the others.
#include <vector>

#include "EnemyFixture.h"
#include "core/Game.h"
#include "enemies/BoobyTraps.h"
#include "enemies/EnemyHits.h"
#include "enemies/FightSeamsInstall.h"
#include "enemies/PlayerSeamsInstall.h"
#include "fight/ActionStates.h"
#include "fight/AttackInput.h"
#include "fight/FightSeams.h"
#include "support/SendRecorder.h"
#include "player/FighterDispatch.h"
#include "player/PlayerSeams.h"
#include "writers/SpriteWriter.h"

namespace {

constexpr int kFrames = 4;

class BoobyTrapTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        g_pGame = &game_;
        traps().Clear();
        traps().Load();  // it finds no files here: the templates below
        InstallPlayerSeamsFromEnemies();
        InstallFightSeamsFromEnemies();
        // every template: three motions of four frames, each shown two steps
        AniRecord motion;
        motion.lastFrame = kFrames - 1;
        for (int f = 0; f < kFrames; ++f) motion.slots.push_back(AniSlot{f, 0, 0, 0, 1});
        const auto bytes = BuildAniFile("B.ani", kFrames, std::vector<AniRecord>(3, motion));
        for (int i = 0; i < kTrapTemplateCount; ++i)
            ASSERT_TRUE(traps().Template(i).LoadFromMemory("B.ani", "B.ani", kFrames, bytes));
        User& me = Row(0);
        me.bodyHeight = 60;
        me.facing = 2;
        me.actionState = 0;
    }
    void TearDown() override {
        traps().Clear();
        ClearHooks();
        g_pGame = nullptr;
        EnemyTest::TearDown();
    }
    static BoobyTrapManager& traps() { return GetBoobyTrapManager(); }

    // One step's trap upkeep, then time passes.
    void Step(uint32_t ms = 20) {
        traps().UpdateAll();
        clock_.Advance(ms);
    }
    // Steps until no trap is left; the time it took, or 0 past the limit.
    uint32_t LifeMs(uint32_t limitMs) {
        const uint32_t start = clock_.now;
        while (clock_.now - start <= limitMs) {
            Step(10);
            if (traps().Count() == 0) return clock_.now - 10 - start;
        }
        return 0;
    }

    Game game_;
    SendRecorder sent_;
};

TEST_F(BoobyTrapTest, EachTypeLastsItsDuration) {
    // types 4 and 8 end earlier, once their animation has played
    const struct {
        int type;
        uint32_t ms;
    } cases[] = {{0, 10000}, {1, 5000}, {2, 10000}, {3, 10000}, {5, 4000}, {6, 1200}, {7, 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(traps().Spawn(c.type, 0));
        EXPECT_EQ(LifeMs(20000), c.ms);
    }
}

TEST_F(BoobyTrapTest, FlashAndExplosionEndOnceTheirAnimationHasPlayed) {
    for (int type : {kTrapChangeFlash, kTrapExplosion}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(traps().Spawn(type, 0));
        int steps = 0;
        while (traps().Count() > 0 && steps < 1000) {
            Step(1);
            ++steps;
        }
        // a few steps per frame, far from the 10 s or 1.2 s of its timer
        EXPECT_GT(steps, kFrames);
        EXPECT_LT(steps, 30);
    }
}

TEST_F(BoobyTrapTest, TargetMarkRestsOnItsLastFrame) {
    traps().Spawn(kTrapTargetMark, 0);
    for (int i = 0; i < 30; ++i) Step();
    ASSERT_EQ(traps().Count(), 1u);
    EXPECT_EQ(traps().Traps().front()->ani.GetFrame(), kFrames - 1);
}

TEST_F(BoobyTrapTest, StunPinsPositionAndFacingForFiveSecondsThenStands) {
    User& me = Row(0);
    me.x = 300;
    me.y = 639;
    me.facing = 2;
    me.actionState = 14;
    const uint32_t start = clock_.now;
    ASSERT_TRUE(StartBoobyTrapOnLocalUser(kTrapStun));
    EXPECT_TRUE(IsLocalUserTrapped());
    EXPECT_TRUE(g_FightSeams.FighterTrapped());
    while (clock_.now - start < 4990) {
        me.x = static_cast<int16_t>(me.x + 7);  // whatever the keys say
        me.facing = 1;
        me.actionState = 1;
        Step();
        EXPECT_EQ(me.x, 300);
        EXPECT_EQ(me.y, 639);
        EXPECT_EQ(me.facing, 2);
        EXPECT_EQ(me.actionState, kActStand);
        EXPECT_EQ(me.moveSpeed, 0);
    }
    const BoobyTrap& stun = *traps().Traps().front();
    EXPECT_EQ(stun.GetY(), 639 - 60 - 40) << "the stars over the head";
    me.actionState = 1;
    me.actionId = 3;
    clock_.now = start + 5000;
    Step();
    EXPECT_EQ(traps().Count(), 0u);
    EXPECT_FALSE(IsLocalUserTrapped());
    EXPECT_EQ(me.actionState, kActStand);
    EXPECT_EQ(me.actionId, kActionNone) << "back on its feet";
}

TEST_F(BoobyTrapTest, IceNeedleFacesTheUserRightAndOnlyTheLocalUserIsStoodUp) {
    Join(3, 200, 639);
    User& other = Row(3);
    other.facing = 2;
    other.actionState = 1;
    other.actionId = 7;
    traps().Spawn(kTrapIceNeedle, 3);
    Step();
    EXPECT_EQ(other.facing, 1);
    EXPECT_EQ(other.actionState, kActStand);
    clock_.Advance(5000);
    other.actionId = 7;
    Step();
    EXPECT_EQ(traps().Count(), 0u);
    EXPECT_EQ(other.actionId, kActionRunningKick) << "another client stands its own player up";
}

TEST_F(BoobyTrapTest, SnakeAndPigPlayTheMotionOfTheUsersState) {
    User& me = Row(0);
    traps().Spawn(kTrapPig, 0);
    const struct {
        int actionState, phase, speed;
    } cases[] = {{0, 0, 9}, {1, 1, 2}, {15, 2, 9}, {3, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.actionState);
        me.actionState = static_cast<uint8_t>(c.actionState);
        me.moveSpeed = 9;
        Step();
        const BoobyTrap& pig = *traps().Traps().front();
        EXPECT_EQ(pig.GetPhase(), c.phase);
        EXPECT_EQ(pig.ani.CurrentAnimation(), c.phase);
        EXPECT_EQ(me.moveSpeed, c.speed);
    }
    EXPECT_EQ(g_FightSeams.BoobyTrapTypeOn(0), kTrapPig) << "the body is not drawn";
    EXPECT_TRUE(IsLocalUserTrapped());
}

TEST_F(BoobyTrapTest, TheOldestTrapAnswersUntilItEnds) {
    traps().Spawn(kTrapTargetMark, 0);  // 1.2 s
    traps().Spawn(kTrapConfusion, 0);   // 10 s
    EXPECT_EQ(traps().GetTrapTypeOn(0), kTrapTargetMark);
    EXPECT_EQ(traps().GetTrapTypeOn(1), -1);
    clock_.Advance(1200);
    Step();
    EXPECT_EQ(traps().GetTrapTypeOn(0), kTrapConfusion);
}

// A confusion swaps the player's own left and right keys; a second one that
// outlasts the first keeps them swapped until it too ends, and a confusion
// on another player changes nothing here.
TEST_F(BoobyTrapTest, ConfusionSwapsThePlayersOwnKeysUntilTheLastConfusionEnds) {
    game_.keys[kKeyLeft] = 'A';
    game_.keys[kKeyRight] = 'D';
    auto keys = [this] { return std::string{char(game_.keys[kKeyLeft]), char(game_.keys[kKeyRight])}; };
    traps().Spawn(kTrapConfusion, 3);
    EXPECT_EQ(keys(), "AD");
    traps().Spawn(kTrapShortConfusion, 0);  // 4 s
    EXPECT_EQ(keys(), "DA");
    clock_.Advance(2000);
    traps().Spawn(kTrapConfusion, 0);  // 10 s, to 12 s
    EXPECT_EQ(keys(), "DA");
    clock_.Advance(2000);
    Step();  // the short one ends
    EXPECT_EQ(traps().GetTrapTypeOn(0), kTrapConfusion);
    EXPECT_EQ(keys(), "DA");
    clock_.Advance(8000);
    Step();
    EXPECT_EQ(traps().GetTrapTypeOn(0), -1);
    EXPECT_EQ(keys(), "AD");
    // cleared while confused: the keys come back too
    traps().Spawn(kTrapConfusion, 0);
    EXPECT_EQ(keys(), "DA");
    traps().Clear();
    EXPECT_EQ(keys(), "AD");
}

TEST_F(BoobyTrapTest, OnlySnakePigAndStunHoldTheLocalUser) {
    for (int type = 0; type < kTrapTypeCount; ++type) {
        traps().Clear();
        traps().Spawn(type, 0);
        EXPECT_EQ(IsLocalUserTrapped(), type == 2 || type == 3 || type == 7) << type;
    }
}

TEST_F(BoobyTrapTest, TypesOutsideZeroToEightAreRefused) {
    for (int type : {-1, 9, 127}) {
        EXPECT_FALSE(traps().Spawn(type, 0)) << type;
        EXPECT_FALSE(StartBoobyTrapOnLocalUser(type)) << type;
    }
    EXPECT_EQ(traps().Count(), 0u);
    EXPECT_TRUE(sent_.PeerMessages().empty());
}

TEST_F(BoobyTrapTest, LocalStartTellsTheZoneOnlyWhenNoTrapHoldsThePlayer) {
    Join(5, 200, 639);
    ASSERT_TRUE(StartBoobyTrapOnLocalUser(kTrapConfusion));
    const auto sent = sent_.PeerMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].userIndex, 5);
    EXPECT_EQ(sent[0].opcode, kPeerBoobyTrap);
    EXPECT_EQ(sent[0].body, (std::vector<uint8_t>{5, 0, 0, 0, 0}));
    // the enemies' seam checks the same way
    StartBoobyTrapOnLocalUser(kTrapStun);
    EXPECT_EQ(traps().Count(), 1u);
    EXPECT_EQ(sent_.PeerMessages().size(), 1u);
}

TEST_F(BoobyTrapTest, AnEndedTrapLeavesTheOthersInTheirOrder) {
    Join(7, 200, 639);
    ASSERT_TRUE(traps().Spawn(kTrapTargetMark, 0));
    ASSERT_TRUE(traps().Spawn(kTrapConfusion, 0));
    ASSERT_TRUE(traps().Spawn(kTrapSnake, 7));
    for (int i = 0; i < 65; ++i) Step();  // 1.3 s: the mark has ended
    ASSERT_EQ(traps().Count(), 2u);
    EXPECT_EQ(traps().GetTrapTypeOn(0), kTrapConfusion);
    traps().Remove(traps().Traps().front().get());
    ASSERT_EQ(traps().Count(), 1u);
    EXPECT_EQ(traps().GetTrapTypeOn(7), kTrapSnake);
}

}  // namespace
