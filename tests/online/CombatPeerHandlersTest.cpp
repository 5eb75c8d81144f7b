// What the blow messages do: a hit taken (11), a guarded hit (12), the end
// of thrown objects and projectiles (13), the counter effect (41), ailments
// (42), booby traps (57) and projectile handovers (58).
#include <gtest/gtest.h>

#include <tuple>

#include "PeerFixture.h"
#include "core/Game.h"
#include "core/ZoneId.h"
#include "enemies/BoobyTraps.h"
#include "fight/FightSeams.h"
#include "fight/Projectiles.h"
#include "online/peer/FighterPeerHandlers.h"
#include "player/FighterDispatch.h"
#include "player/FighterStates.h"
#include "support/QuestProbe.h"
#include "world/UserList.h"

namespace {

using Point = std::tuple<int, int, int>;  // what, x, y

// Replaces the effect seams with recorders, so a test can send a blow message and then compare
// which effects were asked for, and where. The recorders are lambdas without captures, so the
// lists they fill have to be static; static lists outlive a test, which is why SetUp empties them.
class BlowMessages : public PeerTest {
protected:
    void SetUp() override {
        PeerTest::SetUp();
        sparks_.clear();
        dust_.clear();
        numbers_.clear();
        effects_.clear();
        missileEffects_.clear();
        // Sparks are recorded by kind alone; no test here checks where one appears.
        seams_.Put(g_PlayerSeams.SpawnHitSparkEffect, [](int, int kind, int, int, int) { sparks_.push_back(kind); });
        seams_.Put(g_FightSeams.SpawnDustPuff, [](DustEffect&, int x, int y, int) { dust_.emplace_back(0, x, y); });
        seams_.Put(g_FightSeams.ShowDamageNumber, [](int x, int y, int n) { numbers_.emplace_back(n, x, y); });
        seams_.Put(g_PlayerSeams.SpawnUserEffect, [](int, int kind, int x, int y) { effects_.emplace_back(kind, x, y); });
        // Kind and play index are packed into the first value of the point, so kind 141 with index
        // 4 is recorded as 1414.
        seams_.Put(g_FightSeams.SpawnMissileEffect,
                   [](int x, int y, int kind, int playIndex) { missileEffects_.emplace_back(kind * 10 + playIndex, x, y); });
        // Frame 14 alone has a size, 40 by 30. An effect placed by the frame size therefore shows
        // it in its offset: half the width is 20, the height 30.
        seams_.Put(g_FightSeams.ThrownObjectFrameSize, [](int frame, int& w, int& h) {
            w = frame == 14 ? 40 : 0;
            h = frame == 14 ? 30 : 0;
        });
        g_LocalCombo = {};
        savedGame_ = g_pGame;
        // The global points into this fixture while the test runs. TearDown must put the saved
        // pointer back, or it would dangle once the fixture is destroyed.
        g_pGame = &game_;
        GetProjectileManager().Clear();
        GetBoobyTrapManager().Clear();
        // The local row and both peers start alike, so an HP other than 1000 or a facing other
        // than right comes from the message under test.
        for (int row : {0, kPeerA, kPeerB}) {
            Row(row).hp = 1000;
            Row(row).facing = kFacingRight;
        }
    }
    void TearDown() override {
        GetProjectileManager().Clear();
        GetBoobyTrapManager().Clear();
        g_pGame = savedGame_;
        PeerTest::TearDown();
    }

    // The sender's own address (the relay for any other row).
    static SockAddr From(int sender) {
        // Sending from the row's own address matches the sender named in the body; other rows,
        // such as the local one, come through the relay.
        return sender == kPeerA ? kPeerAAddress : sender == kPeerB ? kPeerBAddress : kUdpServer;
    }
    // Message 11 comes from the one who was hit: the sender reports its own place, reaction and
    // remaining HP, and names the attacker, -1 for none. The leading 0 is the receiver's index.
    // The final argument 1 is the receive time, which an accepted message leaves in the sender's
    // lastReceiveTime.
    static void BeingHit(int sender, int x, int y, int reaction, int facing, int attacker, int hp, int damage) {
        DispatchPeerMessage(11, Body().I16(0).I16(sender).I16(x).I16(y).I8(reaction).I8(facing).I16(attacker).I32(hp).I16(damage),
                            From(sender), 1);
    }
    // In message 12 the sender is the one who guarded. Its y is fixed at 50, which the guard test
    // expects to find on the row.
    static void AttackHit(int sender, int x, int facing, int hp, int noPush, int attacker) {
        DispatchPeerMessage(12, Body().I16(0).I16(sender).I16(x).I16(50).I8(facing).I32(hp).I8(noPush).I16(attacker),
                            From(sender), 1);
    }
    // kinds 1..9: subject, an unread value and, for 1, 7 and 9, the second value
    static void Notice(int kind, int subject, int second, const SockAddr& from = kPeerBAddress) {
        Body b;
        b.I16(0).I8(kind).I16(subject).I32(-1);
        // Kinds 1, 7 and 9 alone carry the second value; for the others the argument is ignored
        // and the body ends after the -1.
        if (kind == 1 || kind == 7 || kind == 9) b.I32(second);
        DispatchPeerMessage(13, b, from, 1);
    }
    static User& Me() { return Row(0); }
    static User& A() { return Row(kPeerA); }

    inline static std::vector<int> sparks_;
    inline static std::vector<Point> dust_, numbers_, effects_, missileEffects_;
    Game game_;
    Game* savedGame_ = nullptr;
};

TEST_F(BlowMessages, BeingHitPutsThePuppetIntoItsHurtState) {
    // The height, the suspension and the guard are set so that the hit has something to use or to
    // undo: the height places the damage number, the other two must be gone afterwards.
    A().bodyHeight = 80;
    A().suspended = 1;
    A().actionState = kActGuard;
    BeingHit(kPeerA, 120, 300, kReactPushBack, kFacingLeft, kPeerB, 900, 250);
    EXPECT_EQ(A().hp, 900);
    EXPECT_EQ(A().x, 120);
    EXPECT_EQ(A().y, 300);
    EXPECT_EQ(A().facing, kFacingLeft);
    EXPECT_EQ(A().hitReaction, kReactPushBack);
    EXPECT_EQ(A().suspended, 0);
    EXPECT_EQ(A().previousActionState, kActHurt);
    EXPECT_EQ(A().actionState, kActHurt);
    // The number appears one body height above the reported y: 300 - 80 = 220.
    EXPECT_EQ(numbers_, std::vector<Point>{Point(250, 120, 300 - 80)});
    // the attacker freezes for its hit stop
    EXPECT_EQ(Row(kPeerB).actionState, kActHitStop);
    EXPECT_EQ(Row(kPeerB).hitStopTaken, 1);
    EXPECT_EQ(g_LocalCombo.count, 0);  // not the local fighter's hit
    EXPECT_EQ(A().lastReceiveTime, 1u);
}

TEST_F(BlowMessages, BeingHitShowsSparkDustAndNumberByReactionAndDamage) {
    struct Case {
        int reaction, damage;
        size_t sparks, dust, numbers;
    };
    const Case cases[] = {
        {kReactPushBack, 10, 1, 1, 1},
        {kReactSlamDown, 0, 1, 1, 0},   // damage 0: no number
        {kReactThrown, -5, 0, 0, 0},    // no spark from 10 on
        {kReactHold, 1, 0, 1, 1},       // 21: dust only
    };
    for (const Case& c : cases) {
        sparks_.clear();
        dust_.clear();
        numbers_.clear();
        // Attacker -1 leaves hit stop and combo out of it, so the cases differ in reaction and
        // damage alone.
        BeingHit(kPeerA, 10, 20, c.reaction, kFacingRight, -1, 500, c.damage);
        EXPECT_EQ(sparks_.size(), c.sparks) << c.reaction;
        if (!sparks_.empty()) {
            // Either of the two kinds is accepted, so the test sets just an upper bound.
            EXPECT_LE(sparks_[0], 1);  // kind 0 or 1
        }
        EXPECT_EQ(dust_.size(), c.dust) << c.reaction;
        EXPECT_EQ(numbers_.size(), c.numbers) << c.reaction;
    }
}

TEST_F(BlowMessages, BeingHitByTheLocalFighterCountsTheComboAndAGrabBecomesItsThrow) {
    // Far from the reported 100, 200, so it is plain whether the victim stays where it said (a
    // push) or is moved to the thrower (a grab).
    Me().x = 700;
    Me().y = 410;
    BeingHit(kPeerA, 100, 200, kReactPushBack, kFacingLeft, 0, 800, 0);
    EXPECT_EQ(g_LocalCombo.count, 1);
    EXPECT_EQ(Me().actionState, kActHitStop);  // the local attacker's hit stop
    EXPECT_EQ(A().x, 100);
    // An ordinary hit by the local fighter is not passed on to the peers; the messages checked
    // further down come from the throws alone.
    EXPECT_TRUE(recorder_.PeerMessages().empty());

    for (int grab : {int(kReactThrown), int(kReactThrownHigh)}) {
        // The hit before left the local fighter in its hit stop, and the first grab leaves it in
        // its throw; each grab has to start from standing.
        Me().actionState = kActStand;
        Me().hitStopTaken = 0;
        BeingHit(kPeerA, 100, 200, grab, kFacingLeft, 0, 800, 0);
        EXPECT_EQ(A().x, 700) << grab;  // the victim is moved onto the thrower
        EXPECT_EQ(A().y, 410);
        EXPECT_EQ(A().facing, kFacingLeft);
        EXPECT_EQ(Me().actionState, kActThrow);
        EXPECT_EQ(Me().previousActionState, kActThrow);
        EXPECT_EQ(Me().stateEntered, 1);
    }
    // the throw is told to the place: kind 1, local index, x, y, state 16, facing
    const auto sent = recorder_.PeerMessages();
    ASSERT_EQ(sent.size(), 4u);  // two grabs to A and B
    for (const SentPeerMessage& m : sent) {
        EXPECT_EQ(m.opcode, 5);
        const Body expected = Body().I16(m.userIndex).I8(1).I16(0).I16(700).I16(410).I8(kActThrow).I8(Me().facing);
        EXPECT_EQ(m.body, expected.Bytes());
    }
}

// In the team battle every hit the local fighter lands counts quest event 32;
// elsewhere, and another's hit there, count nothing.
TEST_F(BlowMessages, TheLocalFightersHitsInTheTeamBattleCountTheirQuestEvent) {
    QuestProbe quests(recorder_);
    BeingHit(kPeerA, 100, 200, kReactPushBack, kFacingLeft, 0, 800, 0);
    EXPECT_EQ(quests.Events(), std::vector<int>{});
    for (int row : {0, kPeerA, kPeerB}) {
        Row(row).zone = kTeamBattleZone;
        // The team battle needs both the zone on each row and the rows in that zone's user list.
        ZoneUserList(kTeamBattleZone)->AddUser("", "", row);
    }
    // The hit before the zone change put the local fighter into its hit stop, so it is made to
    // stand again.
    Me().actionState = kActStand;
    BeingHit(kPeerA, 100, 200, kReactPushBack, kFacingLeft, 0, 800, 0);
    BeingHit(kPeerA, 100, 200, kReactPushBack, kFacingLeft, kPeerB, 800, 0);
    // Two hits landed in the team battle, but the second was by kPeerB, so a single 32 is counted.
    EXPECT_EQ(quests.Events(), std::vector<int>{32});
    // The zone's list does not belong to the fixture; rows left in it would still be there for the
    // next test.
    ZoneUserList(kTeamBattleZone)->Clear();
}

TEST_F(BlowMessages, AMonsterOnlyFillsItsGaugeAndIsNotStamped) {
    // An id here makes the row a monster, which takes the HP of a hit but keeps its action state
    // while HP is left.
    A().monsterChange.SetId(3);
    A().actionState = kActGuard;
    A().visible = 1;
    BeingHit(kPeerA, 10, 20, kReactPushBack, kFacingLeft, 0, 700, 0);
    EXPECT_EQ(A().hp, 700);
    EXPECT_EQ(A().actionState, kActGuard);  // no hurt state
    EXPECT_EQ(A().visible, 0);
    // The local fighter's hit also hides the monster and sets this counter to 30; the blow by
    // kPeerB below leaves it visible.
    EXPECT_EQ(A().respawnCounter, 30);
    EXPECT_FLOAT_EQ(A().monsterChange.GetGauge(), 0.6f);
    // The HP was taken over, yet the receive time is still 0: a hit on a monster does not mark the
    // sender as heard from.
    EXPECT_EQ(A().lastReceiveTime, 0u);

    // another's blow: no gauge; at 0 HP the monster does go down
    A().visible = 1;
    BeingHit(kPeerA, 10, 20, kReactPushBack, kFacingLeft, kPeerB, 600, 0);
    EXPECT_EQ(A().visible, 1);
    EXPECT_FLOAT_EQ(A().monsterChange.GetGauge(), 0.6f);
    // HP 0 is what lets the hurt state through, even though the attacker is still another peer.
    BeingHit(kPeerA, 10, 20, kReactKnockBack, kFacingLeft, kPeerB, 0, 0);
    EXPECT_EQ(A().actionState, kActHurt);
}

TEST_F(BlowMessages, ARoomBotMayBeTheAttacker) {
    // Row 400 lies past the players' rows 0..399 but is accepted as an attacker, and so is 409 in
    // the guard message below; the bad-message test shows 411 refused.
    BeingHit(kPeerA, 10, 20, kReactPushBack, kFacingLeft, 400, 600, 0);
    EXPECT_EQ(A().hp, 600);
    EXPECT_EQ(A().actionState, kActHurt);
    EXPECT_EQ(Row(400).actionState, 0);  // no hit stop outside the players
    AttackHit(kPeerA, 10, kFacingLeft, 500, 0, 409);
    EXPECT_EQ(A().hp, 500);
}

TEST_F(BlowMessages, ARiderLosesItsMobileOnlyWhenDown) {
    A().mobileId = 12;
    BeingHit(kPeerA, 10, 20, kReactPushBack, kFacingLeft, -1, 100, 0);
    EXPECT_EQ(A().mobileId, 12);
    // This hit differs from the one before in both HP and reaction; with 100 HP left the mobile
    // stayed, at 0 it is gone.
    BeingHit(kPeerA, 10, 20, kReactKnockBack, kFacingLeft, -1, 0, 0);
    EXPECT_EQ(A().mobileId, -1);
}

TEST_F(BlowMessages, BadHitMessagesChangeNothing) {
    Row(kPeerB).present = 0;
    BeingHit(kPeerB, 10, 20, kReactPushBack, kFacingLeft, -1, 5, 0);  // a row not in use
    BeingHit(0, 10, 20, kReactPushBack, kFacingLeft, -1, 5, 0);       // the local user
    // -2 is refused although -1 is valid and means no attacker; 411 and 0x7FFF lie past the
    // attackers allowed.
    for (int attacker : {411, -2, 0x7FFF}) BeingHit(kPeerA, 10, 20, kReactPushBack, kFacingLeft, attacker, 5, 0);
    AttackHit(kPeerA, 10, kFacingLeft, 5, 0, 411);
    AttackHit(0, 10, kFacingLeft, 5, 0, kPeerA);
    EXPECT_EQ(A().hp, 1000);
    EXPECT_EQ(Me().hp, 1000);
    EXPECT_EQ(Row(kPeerB).hp, 1000);
    EXPECT_TRUE(numbers_.empty());
    EXPECT_EQ(A().lastReceiveTime, 0u);
    // a body cut short is dropped whole
    DispatchPeerMessage(11, Body().I16(0).I16(kPeerA).I16(10).I16(20).I8(1).I8(2).I16(-1).I16(5), kPeerAAddress, 1);
    // The short body still held a sender, a place and a reaction; unchanged HP shows that nothing
    // is applied before the whole body has been read.
    EXPECT_EQ(A().hp, 1000);
    // One, not more: the messages refused above could be read in full and were dropped for the
    // rows they named, which does not count as undecodable.
    EXPECT_EQ(GetPeerDispatchCounts().undecodable, 1u);
}

TEST_F(BlowMessages, AGuardPushesTheLocalAttackerBackOnlyOnTheGround) {
    // The push follows the guard's facing: right moves the attacker from 500 to 515, left to 485,
    // and sets its speed to 15. Where there is no push, the x of 500 and the speed of 3 must both
    // survive.
    struct Case {
        int facing, noPush, jumping, monster, attacker;
        int x, speed;
    };
    const Case cases[] = {
        {kFacingRight, 0, 0, 0, 0, 515, 15},
        {kFacingLeft, 0, 0, 0, 0, 485, 15},
        {kFacingRight, 1, 0, 0, 0, 500, 3},        // a projectile's guard: no push
        {kFacingRight, 0, 1, 0, 0, 500, 3},        // in the air
        {kFacingRight, 0, 0, 1, 0, 500, 3},        // a monster stands firm
        {kFacingRight, 0, 0, 0, kPeerB, 500, 3},   // another's attack
    };
    for (const Case& c : cases) {
        Me().x = 500;
        Me().moveSpeed = 3;
        Me().jumping = static_cast<uint8_t>(c.jumping);
        // Id -1 makes the local fighter human again, so the monster case does not carry over into
        // the one after it.
        Me().monsterChange.SetId(c.monster ? 2 : -1);
        sparks_.clear();
        AttackHit(kPeerA, 90, c.facing, 777, c.noPush, c.attacker);
        EXPECT_EQ(Me().x, c.x) << c.facing << c.noPush << c.jumping << c.monster << c.attacker;
        EXPECT_EQ(Me().moveSpeed, c.speed);
        EXPECT_EQ(A().x, 90);
        EXPECT_EQ(A().y, 50);
        EXPECT_EQ(A().facing, c.facing);
        EXPECT_EQ(A().hp, 777);
        // The guard spark, kind 2, appears in each case, whether or not the attacker is pushed.
        EXPECT_EQ(sparks_, std::vector<int>{2});
    }
}

TEST_F(BlowMessages, NoticesEndTheThrowersObjects) {
    ThrowSlots& s = A().throwSlots;
    // The slots are filled as active, x, y. The places differ, so each expected effect can be
    // traced to its object.
    s.action23 = {1, 100, 200};
    s.action22 = {1, 300, 400};
    s.action25 = {1, 5, 5};
    A().mobileRamActive = 1;
    A().mobileRamX = 50;
    A().mobileRamY = 60;
    Notice(2, kPeerA, 0);
    Notice(3, kPeerA, 0);
    Notice(4, kPeerA, 0);
    Notice(5, kPeerA, 0);
    EXPECT_EQ(s.action23.active, 0);
    EXPECT_EQ(s.action22.active, 0);
    EXPECT_EQ(s.action25.active, 0);
    EXPECT_EQ(A().mobileRamActive, 0);
    // Four objects end but three effects follow, in the order of the notices; action25 goes
    // without one. The first is offset by the stubbed frame size (120, 230), the others by fixed
    // amounts: 315, 428 and 57, 74.
    const std::vector<Point> expected = {{137, 100 + 40 / 2, 200 + 30}, {136, 300 + 15, 400 + 28}, {137, 50 + 7, 60 + 14}};
    EXPECT_EQ(effects_, expected);

    // spent objects leave no second effect
    effects_.clear();
    for (int kind : {2, 4, 5}) Notice(kind, kPeerA, 0);
    EXPECT_TRUE(effects_.empty());
}

TEST_F(BlowMessages, NoticesNamingNoRowOrNoKindAreDropped) {
    ProjectileManager& pm = GetProjectileManager();
    ASSERT_TRUE(pm.Spawn(kPeerA, 3, 10, 10, kFacingRight, 100, 0));
    for (int subject : {400, -1, 0x7FFF}) Notice(1, subject, 3, kUdpServer);
    // Kinds run from 1 to 10, so 0, 11 and -1 miss on either side; their subject is a valid row,
    // which leaves the kind as the reason for the drop.
    for (int kind : {0, 11, -1}) Notice(kind, kPeerA, 3, kUdpServer);
    EXPECT_TRUE(pm.HasProjectile(kPeerA, 3));
    EXPECT_EQ(A().lastReceiveTime, 0u);
}

TEST_F(BlowMessages, RamNoticesEndThePlacedObjectAtTheVictim) {
    Row(kPeerB).x = 640;
    Row(kPeerB).y = 320;
    A().mobileRamActive = 1;
    Notice(7, kPeerA, kPeerB);
    EXPECT_EQ(A().mobileRamActive, 0);
    // The effect appears at the victim's 640, 320, not at the place of the object that ended.
    EXPECT_EQ(missileEffects_, std::vector<Point>{Point(1414, 640, 320)});
    A().mobileRamActive = 1;
    Notice(8, kPeerA, 0);
    EXPECT_EQ(A().mobileRamActive, 0);
    // Kind 8 ends the object as well but names no victim and adds no effect, so the count stays at
    // 1.
    EXPECT_EQ(missileEffects_.size(), 1u);
    // a victim outside 0..399 drops the message
    A().mobileRamActive = 1;
    Notice(7, kPeerA, 400);
    EXPECT_EQ(A().mobileRamActive, 1);
}

// Row 0 is refused as the sender of messages 11 and 12, but it is a valid subject here, since a
// notice names the owner of the object and not the one who sent it.
TEST_F(BlowMessages, NoticesAboutTheLocalThrowerEndItsOwnObjects) {
    // the victim's client tells the attacker: its object hit
    Me().throwSlots.action22 = {1, 10, 10};
    Notice(4, 0, 0, kPeerBAddress);
    EXPECT_EQ(Me().throwSlots.action22.active, 0);
    ProjectileManager& pm = GetProjectileManager();
    ASSERT_TRUE(pm.Spawn(0, 3, 10, 10, kFacingRight, 100, 0));
    Notice(1, 0, 3, kPeerBAddress);
    EXPECT_FALSE(pm.HasProjectile(0, 3));
}

TEST_F(BlowMessages, ProjectileNoticesRemoveOrBounce) {
    ProjectileManager& pm = GetProjectileManager();
    ASSERT_TRUE(pm.Spawn(kPeerA, 3, 10, 10, kFacingRight, 100, 0));
    ASSERT_TRUE(pm.Spawn(kPeerA, 11, 10, 10, kFacingRight, 100, 0));
    Notice(9, kPeerA, 11);
    // Kind 9 keeps the projectile alive and changes its animation to frame 26; kind 1 is the one
    // that removes.
    ASSERT_NE(pm.FindLive(kPeerA, 11), nullptr);
    EXPECT_EQ(pm.FindLive(kPeerA, 11)->ani.GetFrame(), 26);
    Notice(1, kPeerA, 46);  // no such kind
    Notice(1, kPeerA, 4);   // another kind
    EXPECT_TRUE(pm.HasProjectile(kPeerA, 3));
    Notice(1, kPeerA, 3);
    EXPECT_FALSE(pm.HasProjectile(kPeerA, 3));
    EXPECT_TRUE(pm.HasProjectile(kPeerA, 11));
}

TEST_F(BlowMessages, AClashRemovesBothProjectiles) {
    ProjectileManager& pm = GetProjectileManager();
    // Kind 10 has its own body, two rows followed by their two projectile kinds, so the Notice
    // helper cannot build it.
    auto clash = [](int sender, int other, int senderKind, int otherKind) {
        DispatchPeerMessage(13, Body().I16(0).I8(10).I16(sender).I16(other).I16(senderKind).I16(otherKind), kUdpServer, 1);
    };
    ASSERT_TRUE(pm.Spawn(kPeerA, 3, 10, 10, kFacingRight, 100, 0));
    ASSERT_TRUE(pm.Spawn(kPeerB, 4, 10, 10, kFacingLeft, 100, 0));
    Row(7).present = 0;
    clash(kPeerA, 400, 3, 4);     // the other outside 0..399
    clash(kPeerA, 7, 3, 4);       // the other not in use
    clash(0, kPeerB, 3, 4);       // the local user as the sender
    // Each refused clash named at least one live projectile, so both still being there shows that
    // a bad row on either side stops the whole clash.
    EXPECT_EQ(pm.Count(), 2);
    clash(kPeerA, kPeerB, 3, 4);
    EXPECT_EQ(pm.Count(), 0);
    EXPECT_EQ(A().lastReceiveTime, 1u);
}

TEST_F(BlowMessages, CounterEffectsHitTheLocalFighterBack) {
    // kind 1: the own power comes back; reaction 1 while standing, 2 once down
    Me().attackPower = 300;
    DispatchPeerMessage(41, Body().I16(0).I16(kPeerA).I8(1), kPeerAAddress, 1);
    // The power of 300 is taken from the fighter's own 1000 HP.
    EXPECT_EQ(Me().hp, 700);
    EXPECT_EQ(Me().actionState, kActHurt);
    EXPECT_EQ(Me().hitReaction, 1);
    Me().attackPower = 900;
    DispatchPeerMessage(41, Body().I16(0).I16(kPeerA).I8(1), kPeerAAddress, 1);
    // 900 is more than the 700 left; the HP stops at 0 instead of going to -200.
    EXPECT_EQ(Me().hp, 0);
    EXPECT_EQ(Me().hitReaction, 2);
    auto sent = recorder_.PeerMessages();
    // Two blows, each told to both peers, so entries 0 and 2 are the first copy of each.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].opcode, 11);
    // target, local index, x, y, reaction, facing, attacker, HP, damage 0
    EXPECT_EQ(sent[0].body, Body().I16(sent[0].userIndex).I16(0).I16(0).I16(0).I8(1).I8(kFacingRight).I16(kPeerA).I32(700).I16(0).Bytes());
    EXPECT_EQ(sent[2].body, Body().I16(sent[2].userIndex).I16(0).I16(0).I16(0).I8(2).I8(kFacingRight).I16(kPeerA).I32(0).I16(0).Bytes());

    // kind 2: hurt, the cold told to the place and started here
    Me().hp = 1000;
    DispatchPeerMessage(41, Body().I16(0).I16(kPeerA).I8(2), kPeerAAddress, 1);
    EXPECT_EQ(Me().hp, 1000);
    EXPECT_EQ(Me().cold, 1);
    sent = recorder_.PeerMessages();
    // The four from before, then two of message 11 for the hurt and two of message 42 for the
    // cold, in that order.
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[4].opcode, 11);
    EXPECT_EQ(sent[6].opcode, 42);
    EXPECT_EQ(sent[6].body, Body().I16(sent[6].userIndex).I16(0).I8(2).Bytes());
}

TEST_F(BlowMessages, CounterEffectsFromNobodyAreDropped) {
    Row(kPeerB).present = 0;
    Me().attackPower = 300;
    DispatchPeerMessage(41, Body().I16(0).I16(kPeerB).I8(1), kPeerBAddress, 1);
    DispatchPeerMessage(41, Body().I16(0).I16(0).I8(1), kUdpServer, 1);
    // The three senders fail for different reasons: a row not in use, the local user, and a number
    // past the rows.
    DispatchPeerMessage(41, Body().I16(0).I16(400).I8(1), kUdpServer, 1);
    EXPECT_EQ(Me().hp, 1000);
    EXPECT_TRUE(recorder_.PeerMessages().empty());
}

TEST_F(BlowMessages, StatusEffectsFreezeOrPoisonTheSender) {
    A().present = 0;  // no in-use test
    DispatchPeerMessage(42, Body().I16(0).I16(kPeerA).I8(2), kUdpServer, 1);
    EXPECT_EQ(A().cold, 1);
    EXPECT_EQ(A().timedItemActive, 2);
    // A count already running must go back to 0 when the poison starts again.
    A().poisonTicks = 5;
    DispatchPeerMessage(42, Body().I16(0).I16(kPeerA).I8(3), kUdpServer, 1);
    EXPECT_EQ(A().poisoned, 1);
    EXPECT_EQ(A().poisonTicks, 0);
    DispatchPeerMessage(42, Body().I16(0).I16(0).I8(3), kUdpServer, 1);
    // Message 42 skips the in-use test but still refuses the local row as its sender.
    EXPECT_EQ(Me().poisoned, 0);
}

TEST_F(BlowMessages, BoobyTrapsStartOnTheSender) {
    DispatchPeerMessage(57, Body().I16(0).I16(kPeerA).I8(kTrapSnake), kPeerAAddress, 1);
    EXPECT_EQ(GetBoobyTrapManager().GetTrapTypeOn(kPeerA), kTrapSnake);
    Row(kPeerB).present = 0;
    DispatchPeerMessage(57, Body().I16(0).I16(kPeerA).I8(9), kPeerAAddress, 1);   // no such type
    DispatchPeerMessage(57, Body().I16(0).I16(kPeerA).I8(-1), kPeerAAddress, 1);
    DispatchPeerMessage(57, Body().I16(0).I16(kPeerB).I8(kTrapPig), kPeerBAddress, 1);  // not in use
    DispatchPeerMessage(57, Body().I16(0).I16(0).I8(kTrapPig), kUdpServer, 1);          // the local user
    // The snake alone was started; none of the four refused messages added a trap.
    EXPECT_EQ(GetBoobyTrapManager().Count(), 1u);
}

TEST_F(BlowMessages, AHandoverGivesTheProjectileItsNewOwner) {
    ProjectileManager& pm = GetProjectileManager();
    ASSERT_TRUE(pm.Spawn(0, 5, 10, 10, kFacingRight, 100, 0));
    // The body names the old owner, the facing, the new owner and the projectile's kind.
    auto handover = [](int owner, int facing, int newOwner, int kind) {
        DispatchPeerMessage(58, Body().I16(0).I16(owner).I8(facing).I16(newOwner).I16(kind), kPeerAAddress, 1);
    };
    handover(0, kFacingLeft, 400, 5);
    handover(0, kFacingLeft, 0, 5);      // the local user does its own
    handover(0, kFacingLeft, kPeerA, 46);
    handover(-1, kFacingLeft, kPeerA, 5);
    // A new owner of 400, the local user, kind 46 or an old owner of -1 each leave the projectile
    // with row 0.
    EXPECT_TRUE(pm.HasProjectile(0, 5));
    handover(0, kFacingLeft, kPeerA, 5);
    ASSERT_NE(pm.FindLive(kPeerA, 5), nullptr);
    // The projectile was spawned facing right; the handover turns it to the facing in the message.
    EXPECT_EQ(pm.FindLive(kPeerA, 5)->facing, kFacingLeft);
    EXPECT_FALSE(pm.HasProjectile(0, 5));
    EXPECT_EQ(A().lastReceiveTime, 0u);  // names no sender
}

}  // namespace
