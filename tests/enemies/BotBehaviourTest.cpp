#include <gtest/gtest.h>

#include "BotFixture.h"
#include "fight/moves/MoveSets.h"

namespace {

struct BotBehaviourFixture : BotFixture {
    // An approaching bot of the type at distance d right of the local player.
    void Approach(int type, int d) {
        User& b = BotRow();
        b.ResetAction();
        b.characterType = static_cast<int8_t>(type);
        b.x = static_cast<int16_t>(Local().x + d);
        b.y = kStandY;
        bot->mode = 1;
        bot->timer = 10;
    }
};

// A variant-B bot (type 1) whose next middle roll is 1 (move 10), while the
// local player jumps (near: move 10 without a roll): 50 and 100 are far.
TEST_F(BotBehaviourFixture, DistanceBands49And50And51And99And100) {
    struct Case {
        int d;
        bool starts;
    } cases[] = {{0, true}, {49, true}, {50, false}, {51, true}, {99, true}, {100, false}, {400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        Approach(1, c.d);
        Local().jumping = 1;
        bot->SetLevel(2);
        SeedNextRoll(10, 1);
        bot->DecideMarshall();
        EXPECT_EQ(BotRow().actionState, c.starts ? kActAction : kActStand);
        EXPECT_EQ(bot->mode, c.starts ? 2 : 1);
        if (c.starts) {
            EXPECT_EQ(BotRow().actionId, kActionCommandXC);
        }
        EXPECT_EQ(bot->GetDirectionToLocalUser(), c.d > 0 ? 4 : 6);
    }
}

TEST_F(BotBehaviourFixture, MiddleRollsPickTheActionsOfTheTable) {
    struct Case {
        int type, roll, action;  // action -1: none, 99: the dash
    } cases[] = {{1, 1, 10}, {1, 2, 8}, {0, 2, -1}, {1, 3, 11}, {1, 5, 9}, {1, 6, 99}, {1, 9, 13}, {1, 0, -1}, {1, 4, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.roll);
        Approach(c.type, 70);
        bot->SetLevel(2);
        SeedNextRoll(10, c.roll);
        (bot->*FindBotRoutine(c.type))();
        const User& b = BotRow();
        if (c.action == 99) {
            EXPECT_EQ(b.actionState, kActDashForward);
        } else if (c.action >= 0) {
            EXPECT_EQ(b.actionState, kActAction);
            EXPECT_EQ(b.actionId, c.action);
        } else {
            EXPECT_EQ(b.actionState, kActStand);
        }
    }
}

TEST_F(BotBehaviourFixture, AVariantABotFiresFromAfarOnlyWhileItsProjectileIsNotOut) {
    for (bool out : {false, true}) {
        SCOPED_TRACE(out);
        Approach(0, 300);
        bot->SetLevel(2);
        ProjectileManager::Instance().Clear();
        if (out) {
            ASSERT_TRUE(ProjectileManager::Instance().Spawn(kBotRow, 0, 500, 200, 1, 10, 0));
        }
        SeedNextRoll(20, 2);  // the far roll at level 2
        bot->DecideCro();
        EXPECT_EQ(BotRow().actionState, out ? kActStand : kActAction);
    }
}

TEST_F(BotBehaviourFixture, NoAttackStartsWhileTheLocalPlayerLiesOrTheBotIsInTheAir) {
    for (int reaction : {3, 4, 5}) {
        Local().actionState = kActHurt;
        Local().hitReaction = static_cast<int8_t>(reaction);
        EXPECT_FALSE(bot->StartAction(0)) << reaction;
    }
    Local().actionState = kActStand;
    Local().hitReaction = 0;
    BotRow().y = kStandY - 100;
    EXPECT_FALSE(bot->StartAction(0));
    bot->Dash();
    EXPECT_EQ(BotRow().actionState, kActStand);
    BotRow().y = kStandY;
    EXPECT_TRUE(bot->StartAction(7));
    EXPECT_EQ(BotRow().actionState, kActAction);
    EXPECT_EQ(BotRow().actionId, kActionRunningKick);
}

TEST_F(BotBehaviourFixture, LevelGuardGates) {
    auto tryGuard = [this](int level) {
        BotRow().ResetAction();
        bot->mode = 0;
        bot->SetLevel(level);
        Local().actionState = kActAction;
        return bot->TryGuard();
    };
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        GameSrand(seed);
        EXPECT_FALSE(tryGuard(0));
        GameSrand(seed);
        const bool expected = NextRoll(40) > 20;
        EXPECT_EQ(tryGuard(1), expected);
        GameSrand(seed);
        ASSERT_TRUE(tryGuard(2));
        EXPECT_EQ(BotRow().actionState, kActGuard);
        EXPECT_EQ(bot->mode, 1);
        EXPECT_GE(bot->timer, 40);
        EXPECT_LT(bot->timer, 60);
    }
    // not against a player who does not attack, nor when already busy
    BotRow().ResetAction();
    bot->mode = 0;
    Local().actionState = kActStand;
    EXPECT_FALSE(bot->TryGuard());
    Local().actionState = kActAction;
    BotRow().actionState = kActAction;
    EXPECT_FALSE(bot->TryGuard());
    BotRow().actionState = kActStand;
    bot->mode = 2;
    EXPECT_FALSE(bot->TryGuard());
}

// Its approach has no clock: it lasts until a hit, a projectile jump or a dash
// changes the mode.
TEST_F(BotBehaviourFixture, ABotWithoutARoutineApproachesWithoutAttackingAndWithoutAClock) {
    Approach(15, 30);
    Local().jumping = 1;  // a routine would start move 10 at once
    bot->timer = 3;
    for (int step = 0; step < 200; ++step) {
        bot->Think();
        ASSERT_NE(BotRow().actionState, kActAction) << step;
        ASSERT_EQ(bot->mode, 1) << step;
    }
}

TEST_F(BotBehaviourFixture, TheRobotWalksHomeAndFacesTheLocalPlayerUnlessHurtFallingOrAtY407) {
    InstallMoveSets();
    GetBotManager().Clear();
    bot = AddBot(0, kBotRow, 25, 300, kStandY, 0);
    User& r = BotRow();
    Local().x = 600;
    for (int step = 0; step < 100; ++step) bot->Think();
    EXPECT_GE(r.x, 407);
    EXPECT_LE(r.x, 417);
    EXPECT_EQ(r.facing, kFacingRight);
    EXPECT_EQ(r.actionState, r.x > 417 ? kActWalkLeft : r.x < 407 ? kActWalkRight : kActStand);
    Local().x = 100;
    bot->Think();
    EXPECT_EQ(r.facing, kFacingLeft);

    // without the move sets nothing but the walk's own choice moves the row
    ClearMoveSets();
    struct Case {
        int state, reaction, falling, y;
    } still[] = {{kActHurt, 1, 0, kStandY}, {kActFall, 0, 1, kStandY}, {kActStand, 0, 0, 407}};
    for (const Case& c : still) {
        SCOPED_TRACE(c.state);
        r.x = 300;
        r.y = static_cast<int16_t>(c.y);
        r.actionState = static_cast<uint8_t>(c.state);
        r.hitReaction = static_cast<int8_t>(c.reaction);
        r.falling = static_cast<uint8_t>(c.falling);
        r.facing = kFacingRight;
        bot->Think();
        EXPECT_EQ(r.actionState, c.state);
        EXPECT_EQ(r.facing, kFacingRight);
    }
}

TEST_F(BotBehaviourFixture, InTheTutorialABotEndsItsDecisionInsideTheArenaEvenWithoutHp) {
    mapInfo.zone = kTutorialZone;
    for (int x : {5000, 7000}) {
        BotRow().x = static_cast<int16_t>(x);
        BotRow().hp = 0;
        bot->Think();  // no move set is registered: the row is not moved after
        EXPECT_EQ(BotRow().x, x < 5632 ? 5632 : 6367);
    }
}

// The follow-up runs in the same step as the idle choice that put the bot in
// mode 2: a jump over the player's projectile close to the player is an air
// attack at once.
TEST_F(BotBehaviourFixture, AProjectileJumpCloseToThePlayerBecomesAnAirAttackInTheSameStep) {
    bot->SetLevel(2);
    int jumps = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        BotRow().ResetAction();
        BotRow().x = 250;  // 50 px right of the player
        BotRow().motion = 0;
        bot->mode = 0;
        ProjectileManager::Instance().Clear();
        ASSERT_TRUE(ProjectileManager::Instance().Spawn(kRow, 0, 220, kStandY - 30, kFacingRight, 10, 0));
        GameSrand(seed);
        bot->Think();
        if (BotRow().actionState != kActJump) continue;
        ++jumps;
        EXPECT_EQ(bot->mode, 2);
        EXPECT_EQ(BotRow().moveSetFlag, 1);  // the jump attack
        EXPECT_EQ(BotRow().motion, 5);
    }
    EXPECT_GT(jumps, 0);
}

TEST_F(BotBehaviourFixture, AnIdleBotRunsAwaySometimesFromALyingPlayerWithoutTurning) {
    Local().actionState = kActHurt;
    Local().hitReaction = 4;
    BotRow().facing = kFacingRight;  // the player lies left of it
    int runs = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        GameSrand(seed);
        BotRow().ResetAction();
        bot->mode = 0;
        bot->Think();
        if (BotRow().actionState == kActRunRight) ++runs;
        EXPECT_NE(BotRow().actionState, kActRunLeft);
        EXPECT_NE(BotRow().actionState, kActAction);
        EXPECT_EQ(BotRow().facing, kFacingRight);
    }
    EXPECT_GT(runs, 5);
    EXPECT_LT(runs, 40);
}

}  // namespace
