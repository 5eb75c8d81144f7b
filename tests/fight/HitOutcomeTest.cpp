/*
 * Drives one hit at a time from a hostile peer onto the local player and compares the row values,
 * the hit lock and the recorded network messages with what the outcome calls for. The fixture
 * places both fighters so that the peer's attack box reaches the local player, and each test
 * changes the few values that lead to another outcome. Most tests go through Attack(), which
 * includes the box check; the transformed and knock-out tests call the later stages directly. A
 * SendRecorder has to exist before the hit, since the expectations read the messages it has
 * gathered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalFight.h"
#include "fight/Damage.h"
#include "fight/FightSeams.h"
#include "fight/HitMessages.h"
#include "fight/UserUpdate.h"
#include "items/ItemRequests.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "support/SendRecorder.h"
#include "support/SeamOverride.h"
#include "support/SeatedRoom.h"

namespace {

// Global because the fake report functions in the knock-out test capture nothing and so can reach
// no local list. SetUp() empties it for each test.
std::vector<std::string> g_calls;

// The local player on the floor and a hostile peer in the same zone whose
// body collision set has one attack box (kind 1) on motion kAttackMotion.
struct HitOutcome : LocalFightFixture {
    static constexpr int kAttackMotion = 3;
    static constexpr int kLocalX = 100;

    void SetUp() override {
        LocalFightFixture::SetUp();
        g_calls.clear();
        GAME_SUN = kStateZone;
        g_FightEnabled = 1;
        for (const int r : {kRow, kPeer}) {
            User& u = *FighterRow(r);
            u.present = u.visible = 1;
            u.fishingState = 0;
            u.mobileId = -1;
            u.zone = kZone;
            u.team = 0;
            u.hitReaction = 0;
            u.guarding = u.jumping = u.falling = u.running = u.suspended = 0;
            u.timedItemActive = 0;
            u.defence = 0;
            u.y = kStandY;
        }
        User& l = Row();
        l.x = kLocalX;
        l.facing = kFacingRight;
        l.hp = 100;
        User& a = *FighterRow(kPeer);
        // The peer stands 20 px to the left and faces right, so a box reaching 40 px ahead ends at
        // 120, past the local player's 100.
        a.x = kLocalX - 20;
        a.facing = kFacingRight;
        a.hostile = 1;
        a.actionState = 14;
        a.actionId = 8;
        a.attackPower = 30;
        a.hitStopTaken = 0;
        LoadShortMotions(a);
        // The box is stored under kAttackMotion, so the row's motion and the playing animation
        // both have to name that motion for the box to count.
        a.motion = kAttackMotion;
        a.bodyAni.Play(kAttackMotion, false);
        a.bodyCollision.SetBox(kAttackMotion, CollisionBox{0, 0, -50, 40, 0, 1});
        ZoneUserList(kZone)->AddUser("me", "me", kRow);
        ZoneUserList(kZone)->AddUser("peer", "peer", kPeer);
    }
    // These values live in shared rows and globals, so a leftover box, fight flag or match rule
    // would change the tests that run afterwards.
    void TearDown() override {
        FighterRow(kPeer)->bodyCollision.Clear();
        for (const int r : {kRow, kPeer}) FighterRow(r)->present = 0;
        g_FightEnabled = 0;
        game.matchRules[0] = 0;
        LocalFightFixture::TearDown();
    }
    // The 10 is the half width of the local body, which puts its left edge at 90 for x = 100.
    static void Attack() { CheckAttacksOnLocalPlayer(kPeer, 10, 50); }

    // A peer message body as the peer kPeer receives it.
    template <class Fill>
    static std::vector<uint8_t> Body(Fill fill) {
        PayloadWriter w;
        // A message body starts with the receiver's index in two bytes. Whatever fill writes
        // therefore begins at offset 2.
        PutI16(w, kPeer);
        fill(w);
        return {w.Bytes().begin(), w.Bytes().end()};
    }
};

TEST_F(HitOutcome, LandedAttackBoxAnnouncesTheHurtAndLocksFurtherHits) {
    SendRecorder sent;
    Attack();
    User& l = Row();
    // Built after the attack on purpose: it reads the live row, so the HP in the message has to be
    // the value left after the damage, here 0 and not 100.
    const auto expected = Body([&](PayloadWriter& w) {
        PutI16(w, kRow);
        PutI16(w, static_cast<int16_t>(l.x));
        PutI16(w, static_cast<int16_t>(l.y));
        PutU8(w, 1);            // the box's kind
        PutU8(w, kFacingLeft);  // turned against the attacker
        PutI16(w, kPeer);
        PutU32(w, static_cast<uint32_t>(l.hp));
        PutI16(w, 0);
    });
    const auto messages = sent.PeerMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].userIndex, kPeer);
    EXPECT_EQ(messages[0].opcode, kPeerBeingHit);
    EXPECT_EQ(messages[0].body, expected);
    EXPECT_EQ(l.hp, 0);  // 30 - 5 is raised to the 200 minimum
    EXPECT_EQ(l.actionState, kActHurt);
    EXPECT_EQ(l.hitReaction, kReactPushBack);
    EXPECT_EQ(FighterRow(kPeer)->actionState, kActHitStop);
    EXPECT_EQ(game.hitLock, 1);

    // The lock keeps the same box from landing again next step.
    l.actionState = 0;
    // Both rows go back to their values before the hit. If the peer stayed in hit stop or the
    // player stayed hurt, the second attack could fail for that reason and prove nothing about the
    // lock.
    l.hitReaction = 0;
    FighterRow(kPeer)->actionState = 14;
    Attack();
    EXPECT_EQ(sent.PeerMessages().size(), 1u);
}

TEST_F(HitOutcome, BoxThatOnlyTouchesTheBodyEdgeMisses) {
    SendRecorder sent;
    // The peer stands at 50, so the box ends at 50 + 40 = 90, exactly the body's left edge at 100
    // - 10. Edges that merely meet are no hit, and a miss leaves the lock open.
    FighterRow(kPeer)->x = kLocalX - 10 - 40;  // right edge on L.x - KX
    Attack();
    EXPECT_TRUE(sent.PeerMessages().empty());
    EXPECT_EQ(game.hitLock, 0);
}

TEST_F(HitOutcome, GuardedAttackSendsTheBlockedHit) {
    SendRecorder sent;
    User& l = Row();
    l.hp = 1000;
    l.guarding = 1;
    // The peer is on the left, so the guard has to look left to meet the blow.
    l.facing = kFacingLeft;  // facing the attacker, which faces right
    Attack();
    const auto messages = sent.PeerMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].opcode, kPeerAttackHit);
    EXPECT_EQ(messages[0].body, Body([&](PayloadWriter& w) {
                  PutI16(w, kRow);
                  PutI16(w, static_cast<int16_t>(l.x));
                  PutI16(w, static_cast<int16_t>(l.y));
                  PutU8(w, kFacingLeft);
                  PutU32(w, static_cast<uint32_t>(l.hp));
                  PutU8(w, 0);
                  PutI16(w, kPeer);
              }));
    EXPECT_EQ(l.hp, 1000 - 30);  // chip damage of a basic attack
}

TEST_F(HitOutcome, TimedItemTakesTheHitAndTellsOnlyTheAttacker) {
    SendRecorder sent;
    SetGameServerLoggedIn(true);
    User& l = Row();
    l.timedItemActive = 2;
    Attack();
    // Logged off before the assertions, because a failing ASSERT leaves the test at once and would
    // carry the login into the next one.
    SetGameServerLoggedIn(false);
    EXPECT_EQ(l.hp, 100);
    EXPECT_EQ(l.timedItemActive, 0);
    // The item used up the hit, so the lock stays open and the HP stays at 100. The item's number,
    // 2, travels to the attacker while the server is told the new state, 0.
    EXPECT_EQ(game.hitLock, 0);
    const auto messages = sent.PeerMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].userIndex, kPeer);
    EXPECT_EQ(messages[0].opcode, kPeerCounterEffect);
    EXPECT_EQ(messages[0].body, Body([](PayloadWriter& w) {
                  PutI16(w, kRow);
                  PutU8(w, 2);
              }));
    const auto requests = sent.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].opcode, ToByte(RequestType::kTimedItemState));
    EXPECT_EQ(requests[0].body, (std::vector<uint8_t>{ToByte(RequestType::kTimedItemState), 0}));
}

TEST_F(HitOutcome, TransformedLocalPlayerOnlyHides) {
    SendRecorder sent;
    User& l = Row();
    l.monsterChange.SetId(3);
    l.visible = 1;
    // Called without the box check. The peer still gets its message, but the row is hidden with a
    // counter of 30 instead of entering the hurt state.
    SendUdpBeingHit(1, l.facing, kPeer, 0);
    EXPECT_EQ(l.visible, 0);
    EXPECT_EQ(l.respawnCounter, 30);
    EXPECT_NE(l.actionState, kActHurt);
    EXPECT_EQ(sent.PeerMessages().size(), 1u);
}

TEST_F(HitOutcome, RoomMatchRules) {
    SendRecorder sent;
    GAME_SUN = kStateMatch;
    SeatedRoom room({{1, kPeer}});
    // Counts over the whole test, as the recorder keeps earlier messages. A refused hit therefore
    // shows as a count that stays at 1.
    const auto hitsSent = [&] {
        int n = 0;
        for (const SentPeerMessage& m : sent.PeerMessages()) n += m.opcode == kPeerBeingHit;
        return n;
    };
    // The field's fight flag and hostility play no part in a match.
    g_FightEnabled = 0;
    FighterRow(kPeer)->hostile = 0;
    Attack();
    EXPECT_EQ(hitsSent(), 1);
    EXPECT_EQ(game.hitLock, 1);

    // A no-damage match map drops the hit and zeroes the attacker's power.
    game.hitLock = 0;
    Row().actionState = 0;
    Row().hitReaction = 0;
    FighterRow(kPeer)->actionState = 14;
    game.matchRules[0] = 1;
    Attack();
    EXPECT_EQ(hitsSent(), 1);
    EXPECT_EQ(FighterRow(kPeer)->attackPower, 0);
    EXPECT_EQ(game.hitLock, 0);

    // The room's own rule (category, active fighter) can refuse the hit.
    game.matchRules[0] = 0;
    SeamOverride fakeRoomAllowsHitOnLocalPlayer(g_FightSeams.RoomAllowsHitOnLocalPlayer, [] { return false; });
    Attack();
    EXPECT_EQ(hitsSent(), 1);
    EXPECT_EQ(game.hitLock, 0);
}

// Who is told about a possible knock-out, and when, for each kind of outcome.
TEST_F(HitOutcome, KnockOutReportsFollowEachOutcome) {
    // The announcements sent so far join the calls before each report, so
    // that the order of both shows.
    SendRecorder sent;
    // Static so that the capture-less fakes can use them. They are set again on each run because a
    // static keeps its old value, and recorder would otherwise point at a recorder that is gone.
    static SendRecorder* recorder;
    static size_t taken;
    recorder = &sent;
    taken = 0;
    static const auto takeSent = [] {
        const auto messages = recorder->PeerMessages();
        for (; taken < messages.size(); ++taken) {
            const SentPeerMessage& m = messages[taken];
            // Offset 8 is the hit kind: receiver, victim, x and y take two bytes each before it.
            if (m.opcode == kPeerBeingHit) g_calls.push_back("hit " + std::to_string(m.body[8]));
            if (m.opcode == kPeerAttackHit) g_calls.push_back("blocked");
        }
    };
    SeamOverride fakeReportLocalDeath(g_FightSeams.ReportLocalDeath, [](int row) {
        takeSent();
        g_calls.push_back("local " + std::to_string(row));
    });
    SeamOverride fakeReportRoomDeath(g_FightSeams.ReportRoomDeath, [](int row) {
        takeSent();
        g_calls.push_back("room " + std::to_string(row));
    });
    const std::string p = std::to_string(kPeer);
    struct Case {
        const char* what;
        int kind, hp, jumping, guarding, localFacing;
        std::vector<std::string> calls;
    };
    // The expected lists show the order. A hit in the air turns kind 1 into 2 and tells the room
    // first; a guard that runs out of HP is announced as a plain hit, also after the room; a grab
    // tells the room last. The reports carry the attacker's row and come even when plenty of HP is
    // left.
    const Case cases[] = {
        {"ordinary", 1, 5000, 0, 0, kFacingRight, {"hit 1", "local " + p}},
        {"in the air", 1, 5000, 1, 0, kFacingRight, {"room " + p, "hit 2", "local " + p}},
        {"guarded", 1, 5000, 0, 1, kFacingLeft, {"blocked", "local " + p}},
        {"guarded to zero", 7, 10, 0, 1, kFacingLeft, {"room " + p, "hit 7", "local " + p}},
        {"grab", 10, 5000, 0, 0, kFacingRight, {"hit 10", "local " + p, "room " + p}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        User& l = Row();
        User& a = *FighterRow(kPeer);
        l.hp = c.hp;
        l.jumping = static_cast<uint8_t>(c.jumping);
        l.guarding = static_cast<uint8_t>(c.guarding);
        l.facing = static_cast<uint8_t>(c.localFacing);
        // The previous case left the player hurt, so the state is cleared to give each case the
        // same start.
        l.actionState = 0;
        a.attackPower = 30;
        game.comboSteps = 0;
        ApplyPlayerHit(l, a, c.kind);
        // Collects what was sent after the last report, which no fake would pick up.
        takeSent();
        EXPECT_EQ(g_calls, c.calls) << c.what;
    }
}

}  // namespace
