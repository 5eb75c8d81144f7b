/*
 * Drives one bot through the hit tests against the local player's attacks and against projectiles,
 * then checks what is left in the two fighter rows and the shared counters. Attack() shapes the
 * local player's blow, Step() advances the bot's counters before testing that blow, and the tests
 * compare HP, facing, position and reaction. Tests that need the state a hit leaves behind call
 * CheckLocalAttacksOnBot() directly, because Step() wipes the reaction before it returns. A test
 * that wants another hit right away calls ResetHitCounters() first, or the six-step pause would
 * swallow it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BotFixture.h"
#include "enemies/EnemiesSeams.h"
#include "support/SeamOverride.h"

namespace {

constexpr int kAttackMotion = 3;
// Filled by the lambda put into the TutorialRobotHit seam. It outlives each fixture object, so
// SetUp() has to empty it or one test would see the hits of another.
std::vector<int> g_tutorialHits;

struct BotHitsFixture : BotFixture {
    SeamOverrides seams;
    void SetUp() override {
        BotFixture::SetUp();
        g_tutorialHits.clear();
        seams.Put(g_EnemiesSeams.TutorialRobotHit, [](int action) { g_tutorialHits.push_back(action); });
        BotRow().x = 240;
        // With both defences at zero only the defence of the bot's type is left, which is 5 here,
        // so power 100 costs 95 HP.
        BotRow().defence = 0;
        BotRow().baseDefence = 0;
        Attack(1, 20, 0);
    }
    // The local player attacks with a box of that kind reaching 100 px ahead.
    void Attack(int kind, int power, int actionId) {
        User& l = Local();
        l.bodyCollision.Clear();
        // The box is stored under kAttackMotion, so l.motion below must name the same motion for
        // the hit test to find it.
        l.bodyCollision.SetBox(kAttackMotion, CollisionBox{0, 0, -50, 100, 0, kind});
        l.motion = kAttackMotion;
        l.actionState = kActAction;
        l.actionId = static_cast<uint8_t>(actionId);
        l.attackPower = power;
    }
    // One step of the bot's own hit tests; the local hit stop ends at once.
    int Step() {
        const int hp = BotRow().hp;
        // Set again on each step because a landed hit can put the attacker into hit stop, and the
        // next step must see a running attack again.
        Local().actionState = kActAction;
        bot->UpdateHitCounters();
        bot->CheckLocalAttacksOnBot();
        const int taken = hp - BotRow().hp;
        BotRow().hitReaction = 0;  // the reaction is over at once
        BotRow().actionState = kActStand;
        Local().hitStopTaken = 0;
        return taken;
    }
};

TEST_F(BotHitsFixture, AnAttackOverlappingEveryStepHitsOnceEverySixSteps) {
    std::vector<int> hits;
    // Step 0 lands, steps 1 to 5 are ignored and step 6 lands again. Fourteen steps are enough to
    // see that interval twice.
    for (int step = 0; step < 14; ++step)
        if (Step() > 0) hits.push_back(step);
    EXPECT_EQ(hits, (std::vector<int>{0, 6, 12}));
}

TEST_F(BotHitsFixture, DamageIsThePowerLessTypeAndTotalDefenceOr30WhenNegative) {
    // The type's 5 comes off as well: 20 - 5 - 0 = 15, 25 - 5 - 20 = 0 and 100 - 5 - 10 = 85. Only
    // 20 - 5 - 20 = -5 is negative and becomes 30, so a weaker attack can hurt more than one that
    // comes out at exactly 0.
    struct Case {
        int power, defence, taken;
    } cases[] = {{20, 0, 15}, {20, 20, 30}, {25, 20, 0}, {100, 10, 85}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.power << "/" << c.defence);
        bot->ResetHitCounters();
        BotRow().baseDefence = static_cast<int16_t>(c.defence);
        Attack(1, c.power, 0);
        EXPECT_EQ(Step(), c.taken);
        EXPECT_EQ(Local().attackPower, c.power);  // an unguarded hit leaves the attack's power
        EXPECT_EQ(BotRow().facing, kFacingLeft);  // turned to the attacker
    }
}

TEST_F(BotHitsFixture, AGuardedFrontHitPushesBothApartAndChipsOnlyForMoves8To13) {
    // Moves 8 and 13 are the two ends of the chip range, 0 and 14 lie outside it. The hit
    // overwrites the attack power with the chip, so Attack() has to set 500 anew for each case.
    struct Case {
        int action, chip;
    } cases[] = {{0, 0}, {8, 30}, {13, 30}, {14, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        bot->ResetHitCounters();
        // Each guarded hit pushes both fighters 15 px, 200 to 185 and 240 to 255. Without this
        // reset the gap would grow by 30 px per case.
        Local().x = 200;
        BotRow().x = 240;
        BotRow().facing = kFacingLeft;
        BotRow().guarding = 1;
        BotRow().hp = 1000;
        Attack(6, 500, c.action);
        EXPECT_EQ(Step(), c.chip);
        EXPECT_EQ(Local().x, 185);
        EXPECT_EQ(BotRow().x, 255);
        EXPECT_EQ(Local().attackPower, c.chip);  // the chip stays in the attack
        EXPECT_EQ(bot->mode, 2);
    }
    // the chip that empties the HP hurts with the box's kind 6
    bot->ResetHitCounters();
    // 20 HP is less than the chip of 30, so the HP stops at 0 instead of going to -10, and the bot
    // is hurt although it still guards.
    BotRow().hp = 20;
    Local().hitStopTaken = 0;
    Attack(6, 500, 8);
    bot->CheckLocalAttacksOnBot();
    EXPECT_EQ(BotRow().hp, 0);
    EXPECT_EQ(BotRow().actionState, kActHurt);
    EXPECT_EQ(BotRow().hitReaction, kReactKnockHigh);
}

TEST_F(BotHitsFixture, AHitFromBehindIgnoresTheGuard) {
    BotRow().facing = kFacingRight;  // its back to the attacker
    BotRow().guarding = 1;
    // The whole 100 - 5 = 95 gets through although guarding is set.
    Attack(1, 100, 0);
    bot->CheckLocalAttacksOnBot();
    EXPECT_EQ(BotRow().hp, 1000 - 95);
    EXPECT_EQ(BotRow().facing, kFacingLeft);
    EXPECT_EQ(BotRow().actionState, kActHurt);
    EXPECT_EQ(BotRow().x, 240);  // no guard push
}

TEST_F(BotHitsFixture, OneGrabPerStartOfTheGrabMove) {
    // A grab takes its full power of 200; the type's defence of 5 is not subtracted.
    Attack(10, 200, 18);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        bot->ResetHitCounters();
        BotRow().x = 240;
        BotRow().hp = 1000;
        EXPECT_EQ(Step(), 200);
        EXPECT_EQ(g_BotGrabCount, 1);
        // Clearing the counters rules out the six-step pause as the reason for the miss, which
        // leaves g_BotGrabCount, still 1. The x is put back because the first grab drew the bot
        // onto the attacker.
        bot->ResetHitCounters();
        BotRow().x = 240;
        EXPECT_EQ(Step(), 0);  // the second grab does not hit at all
        EXPECT_EQ(BotRow().x, 240);
        GetBotManager().ResetGrabCount();  // the local player starts the grab again
    }
    // a grab holds only a standing, walking, running, guarding or crouching bot
    bot->ResetHitCounters();
    BotRow().hp = 1000;
    // The refused grab must not use up the count either, which the last round left at 0.
    BotRow().actionState = kActAction;
    Local().actionState = kActAction;
    bot->CheckLocalAttacksOnBot();
    EXPECT_EQ(BotRow().hp, 1000);
    EXPECT_EQ(g_BotGrabCount, 0);
}

TEST_F(BotHitsFixture, GrabbedBotsArePutOnTheAttackerFacingTheOtherWay) {
    Attack(10, 200, 18);
    Local().facing = kFacingRight;
    bot->CheckLocalAttacksOnBot();
    EXPECT_EQ(BotRow().x, Local().x);
    EXPECT_EQ(BotRow().y, Local().y);
    EXPECT_EQ(BotRow().facing, kFacingLeft);
    EXPECT_EQ(BotRow().hitReaction, kReactThrown);
    EXPECT_EQ(Local().actionState, kActHitStop);
}

TEST_F(BotHitsFixture, FallingHiddenAndEarlyDashingBotsAreNeverHit) {
    // Each case has one condition that blocks the hit. The HP is not restored in between, so a
    // single hit would also fail the cases after it.
    struct Case {
        const char* what;
        int state, visible, frame;
    } cases[] = {{"falling", kActFall, 1, 0}, {"hidden", kActStand, 0, 0}, {"dash frame 3", kActDashForward, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bot->ResetHitCounters();
        BotRow().actionState = static_cast<uint8_t>(c.state);
        BotRow().visible = static_cast<uint8_t>(c.visible);
        BotRow().bodyAni.SetFrame(c.frame);
        Local().actionState = kActAction;
        bot->CheckLocalAttacksOnBot();
        EXPECT_EQ(BotRow().hp, 1000);
    }
}

TEST_F(BotHitsFixture, AReelingBotIsForcedIntoReaction2ExceptForKinds6And7And9) {
    for (int kind : {1, 6, 7, 9}) {
        SCOPED_TRACE(kind);
        bot->ResetHitCounters();
        BotRow().actionState = kActHurt;
        BotRow().hitReaction = 2;
        BotRow().suspended = 1;  // its hurt entry has run
        Attack(kind, 100, 0);
        bot->CheckLocalAttacksOnBot();
        // Kinds 6, 7 and 9 replace the running reaction with their own number, while kind 1 leaves
        // it at 2.
        EXPECT_EQ(BotRow().hitReaction, kind == 1 ? 2 : kind);
        EXPECT_EQ(bot->mode, 2);
    }
}

TEST_F(BotHitsFixture, TheRobotKeepsItsHpAndReportsUnguardedHitsToTheTutorial) {
    // Two rules are kept apart here: the robot type alone protects the HP, while the report, which
    // carries the action id 8, also needs the tutorial zone.
    BotRow().characterType = kFighterRobot;
    mapInfo.zone = kTutorialZone;
    Attack(1, 100, 8);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(g_tutorialHits, std::vector<int>{8});
    mapInfo.zone = 0;
    bot->ResetHitCounters();
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(g_tutorialHits.size(), 1u);
}

TEST_F(BotHitsFixture, StaggeringOver100StepsBlocksHitsUntilTheBotLies) {
    BotRow().hitReaction = 2;
    // 101 updates in reaction 2 take the count past 100. Reaction 4, lying, then clears both the
    // block and the count on the next update.
    for (int i = 0; i < 101; ++i) bot->UpdateHitCounters();
    EXPECT_EQ(bot->hitBlock, 1);
    Local().actionState = kActAction;
    bot->CheckLocalAttacksOnBot();
    EXPECT_EQ(BotRow().hp, 1000);
    BotRow().hitReaction = 4;
    bot->UpdateHitCounters();
    EXPECT_EQ(bot->hitBlock, 0);
    EXPECT_EQ(bot->staggerCount, 0);
}

TEST_F(BotHitsFixture, APlayerProjectileHurtsTheBotAndGoes) {
    ProjectileManager& m = ProjectileManager::Instance();
    ASSERT_TRUE(m.Spawn(kRow, 0, BotRow().x, BotRow().y - 30, kFacingRight, 100, 0));
    ApplyProjectileHitsToBot(*bot);
    EXPECT_EQ(BotRow().hp, 1000 - 95);
    EXPECT_EQ(BotRow().actionState, kActHurt);
    EXPECT_EQ(BotRow().facing, kFacingLeft);
    EXPECT_EQ(m.Count(), 0);
}

TEST_F(BotHitsFixture, AProjectileOnTheTutorialsRobotReportsItsKind) {
    std::vector<int> kinds;
    // The lambda captures nothing, so it can reach the local vector only through a static pointer.
    static std::vector<int>* seen = nullptr;
    seen = &kinds;
    SeamOverride fakeTutorialRobotProjectileHit(g_EnemiesSeams.TutorialRobotProjectileHit, [](int kind) { seen->push_back(kind); });
    BotRow().characterType = kFighterRobot;
    ProjectileManager& m = ProjectileManager::Instance();
    for (int zone : {kTutorialZone, kMainVillageZone}) {
        mapInfo.zone = zone;
        ASSERT_TRUE(m.Spawn(kRow, 3, BotRow().x, BotRow().y - 30, kFacingRight, 100, 0));
        ApplyProjectileHitsToBot(*bot);
        // Puts the bot back on its feet, so that the second projectile meets the same standing
        // robot and only the zone differs.
        BotRow().actionState = kActStand;
        BotRow().hitReaction = 0;
    }
    EXPECT_EQ(kinds, std::vector<int>{3});  // only in the tutorial
    mapInfo.zone = 0;
}

}  // namespace
