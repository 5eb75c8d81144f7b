/*
 * Checks what a hit does to the local player: its damage, the hit kind that comes back, and what
 * is announced. Each case puts the local row and the peer row into a known state, calls
 * ApplyPlayerHit or ApplyBotHit, and then reads the rows, the game's lock and combo fields, and
 * the recorded messages. Cases that loop call SetUp and TearDown themselves inside the framework's
 * own pair, so both must bear being repeated.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "LocalFight.h"
#include "SentHits.h"
#include "fight/Damage.h"

namespace {

// The local player and the attacker share a zone, so every announcement of
// a hit reaches the attacker's client and is caught here.
struct Damage : LocalFightFixture {
    // Rebuilt in each SetUp, so a case that loops counts only the messages of its current round.
    std::optional<SendRecorder> sent;
    void SetUp() override {
        LocalFightFixture::SetUp();
        sent.reset();
        sent.emplace();
        GAME_SUN = kStateZone;
        ZoneUserList(kZone)->AddUser("me", "me", kRow);
        ZoneUserList(kZone)->AddUser("peer", "peer", kPeer);
        User& l = Local();
        l.hp = 100;
        l.defence = 20;
        // A guard, a jump or a timed item changes the outcome of a hit, so they start cleared and
        // a case sets only the one it is about.
        l.guarding = l.jumping = l.falling = l.running = l.suspended = 0;
        l.timedItemActive = 0;
        l.x = 400;
        User& a = Attacker();
        a.characterType = 0;
        a.facing = kFacingRight;
        a.jumping = 0;
        a.actionState = 14;
        a.actionId = 20;
        // 30 pixels to the left of the local player and facing it.
        a.x = 370;
        a.y = kStandY;
    }
    static User& Local() { return Row(); }
    static User& Attacker() { return *FighterRow(kPeer); }
};

// Defence 20 takes 25 off: 500 gives 475, and a bot's 150 gives 125. A player's 125 is raised to
// 200, while a bot's negative result, 10 - 25, becomes 30.
TEST_F(Damage, FormulaTable) {
    EXPECT_EQ(PlayerHitDamage(150, 20, false, false), 200);  // the minimum of a player's hit
    EXPECT_EQ(PlayerHitDamage(500, 20, false, false), 475);
    EXPECT_EQ(PlayerHitDamage(150, 20, true, false), 150);   // a transformed attacker ignores defence
    EXPECT_EQ(BotHitDamage(150, 20), 125);
    EXPECT_EQ(BotHitDamage(25, 20), 0);                      // zero is not negative
    EXPECT_EQ(BotHitDamage(10, 20), 30);
    EXPECT_EQ(GuardedHitDamage(8, false), 30);
    EXPECT_EQ(GuardedHitDamage(13, false), 30);
    EXPECT_EQ(GuardedHitDamage(14, false), 0);
    for (int i = 0; i < 50; ++i) {
        const int d = PlayerHitDamage(150, 20, false, true);
        EXPECT_GE(d, 150);
        EXPECT_LE(d, 249);
    }
}

// 150 less 25 is 125, which the minimum raises to 200. The attacker stands to the left, so the
// victim turns left.
TEST_F(Damage, OrdinaryHitTakesHpFacesTheAttackerAndLocks) {
    Local().hp = 1000;
    Local().SetHp(1000, kRow);
    // Read back after SetHp, so the check holds whatever amount the row kept.
    const int before = Local().hp;
    Attacker().attackPower = 150;
    Local().facing = kFacingRight;
    EXPECT_EQ(ApplyPlayerHit(Local(), Attacker(), 1), 1);
    EXPECT_EQ(Local().hp, std::max(0, before - 200));
    EXPECT_EQ(Local().facing, kFacingLeft);
    EXPECT_EQ(game.hitLock, 1);
    const auto hits = BeingHitsSent(*sent);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].attacker, kPeer);
    EXPECT_EQ(hits[0].shown, 0);
}

// With power 999 an unguarded hit would empty the 100 HP; a guarded one costs 30 or nothing,
// depending on the action. Each fighter moves 15 pixels away from the other.
TEST_F(Damage, GuardedHitChipsAndPushesBothApart) {
    for (const int actionId : {9, 20}) {
        SetUp();
        Local().guarding = 1;
        Local().facing = kFacingLeft;  // facing the attacker, who faces right
        Local().hp = 100;
        Attacker().actionId = static_cast<uint8_t>(actionId);
        Attacker().attackPower = 999;
        ApplyPlayerHit(Local(), Attacker(), 1);
        EXPECT_EQ(Local().hp, actionId == kActionCommandCV ? 70 : 100);
        EXPECT_EQ(Local().x, 415);
        EXPECT_EQ(Attacker().x, 355);
        EXPECT_EQ(Local().moveSpeed, kGuardPush);
        EXPECT_EQ(BlockedHitsSent(*sent), 1);
        EXPECT_TRUE(BeingHitsSent(*sent).empty());
        TearDown();
    }
}

TEST_F(Damage, AGuardFromBehindDoesNotBlock) {
    Local().guarding = 1;
    Local().facing = kFacingRight;  // same way as the attacker
    Attacker().attackPower = 150;
    ApplyPlayerHit(Local(), Attacker(), 1);
    EXPECT_EQ(BlockedHitsSent(*sent), 0);
    EXPECT_EQ(BeingHitsSent(*sent).size(), 1u);
}

// A refused grab returns 0 and leaves HP and lock alone. One that holds pulls the victim from 400
// to the attacker's 370 and costs 10 HP, without the minimum of 200.
TEST_F(Damage, GrabHoldsOnlyInGroundStates) {
    for (int state = 0; state < 20; ++state) {
        SetUp();
        Local().actionState = static_cast<uint8_t>(state);
        Attacker().attackPower = 10;
        // Here sent is the returned hit kind and hides the recorder of the same name.
        const int sent = ApplyPlayerHit(Local(), Attacker(), 10);
        const bool allowed = state <= kActRunRight || state == kActCrouch;
        EXPECT_EQ(GrabAllowedInState(state), allowed) << state;
        EXPECT_EQ(sent, allowed ? 10 : 0) << state;
        EXPECT_EQ(Local().hp, allowed ? 90 : 100) << state;
        EXPECT_EQ(game.hitLock, allowed ? 1 : 0) << state;
        if (allowed) { EXPECT_EQ(Local().x, Attacker().x); }
        TearDown();
    }
}

TEST_F(Damage, TimedItemAbsorbsAPlayerHitButNotABot) {
    Local().timedItemActive = 2;
    Attacker().attackPower = 150;
    EXPECT_EQ(ApplyPlayerHit(Local(), Attacker(), 1), 0);
    EXPECT_EQ(TimedItemHitSent(*sent), 2);
    EXPECT_EQ(Local().timedItemActive, 0);
    EXPECT_EQ(Local().hp, 100);
    EXPECT_EQ(game.hitLock, 0);
    Local().timedItemActive = 1;
    Attacker().attackPower = 10;
    ApplyBotHit(Local(), Attacker(), 1);
    // The bot's 10 - 25 is negative and so becomes 30: 100 - 30 = 70.
    EXPECT_EQ(Local().hp, 70);
    EXPECT_EQ(Local().timedItemActive, 1);
}

// Above 15 combo steps, kind 1 becomes the knock-down kind 2 and the count restarts. Kinds 6, 8
// and 9 keep their number but restart it too.
TEST_F(Damage, LongCombosTurnIntoKnockDowns) {
    struct Case {
        int combo, kind, sent;
        int16_t comboAfter;
    };
    const Case cases[] = {
        {15, 1, 1, 15}, {16, 1, 2, 0}, {16, 6, 6, 0}, {16, 9, 9, 0},
        {44, 8, 8, 0},   // kind 8 restarts the count (to 0, under 45)
    };
    for (const Case& c : cases) {
        SetUp();
        Local().hitReaction = 0;
        game.comboSteps = static_cast<int16_t>(c.combo);
        Attacker().attackPower = 150;
        EXPECT_EQ(ApplyPlayerHit(Local(), Attacker(), c.kind), c.sent) << c.combo << "/" << c.kind;
        EXPECT_EQ(game.comboSteps, c.comboAfter) << c.combo << "/" << c.kind;
        TearDown();
    }
    // In the air a hit always knocks down.
    SetUp();
    Local().jumping = 1;
    Attacker().attackPower = 150;
    EXPECT_EQ(ApplyPlayerHit(Local(), Attacker(), 1), 2);
    // A bot's kind 8 survives the conversion.
    game.comboSteps = 20;
    // On the ground again, so only the 20 combo steps could convert the hit.
    Local().jumping = 0;
    EXPECT_EQ(ApplyBotHit(Local(), Attacker(), 8), 8);
}

// Kind 6 survives a long combo from an ordinary attacker but becomes 2 here. The damage is the
// bare power, 100 - 40 = 60, with neither defence nor minimum, and the message shows 40 where an
// ordinary hit shows 0.
TEST_F(Damage, TransformedAttackerShowsItsPowerAndKnocksDown) {
    Attacker().monsterChange.SetId(3);
    Attacker().attackPower = 40;
    game.comboSteps = 30;
    EXPECT_EQ(ApplyPlayerHit(Local(), Attacker(), 6), 2);
    const auto hits = BeingHitsSent(*sent);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].shown, 40);
    EXPECT_EQ(Local().hp, 60);
}

}  // namespace
