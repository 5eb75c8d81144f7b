// The local fighter's peer messages: each builder's bytes as a receiver reads
// them, who gets a copy in the field, in a room match and elsewhere, and the
// local changes that go with sending.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LocalFight.h"
#include "fight/EffectMessages.h"
#include "fight/FighterMessages.h"
#include "fight/HitMessages.h"
#include "fight/ProjectileMessages.h"
#include "fight/RideMessages.h"
#include "support/SendRecorder.h"
#include "support/SeatedRoom.h"
#include "support/WireBytes.h"
#include "world/Room.h"
#include "world/UserList.h"
#include "support/WorldResets.h"

namespace {

// Checks the messages the local fighter sends to its peers: a row gets known values, a builder is
// called, and a SendRecorder gives back what went out. SetUp puts three players in one zone and
// leaves a fourth out of it, so a recipient list shows whether it came from the zone or from room
// seats. GAME_SUN selects the state the builders act on. Builders also write to the row, for
// instance the state last sent; the two large tables therefore reset it for each case, while later
// tests rely on those marks to show that a repeated call stays silent.
struct PeerBuilders : LocalFightFixture {
    static constexpr int kThird = 7;   // a third player of the zone
    static constexpr int kSeated = 9;  // a room player who is not in the zone list
    // The four bytes all differ, so swapped coordinates or a wrong byte order cannot produce the
    // expected body.
    static constexpr int kX = 0x0102, kY = 0x0304;

    void SetUp() override {
        LocalFightFixture::SetUp();
        // kSeated gets no zone entry here; the recipient tests depend on that to tell seats from
        // the zone list.
        for (int r : {int(kRow), int(kPeer), kThird}) {
            const std::string name = "u" + std::to_string(r);
            ZoneUserList(kZone)->AddUser(name.c_str(), name.c_str(), r);
            FighterRow(r)->zone = kZone;
        }
        ResetRow();
        GAME_SUN = kStateZone;
        g_OwnSlot = 0;
    }
    void TearDown() override {
        // Party list and room state are globals, so anything a test puts in them has to be cleared
        // or it would reach the next test's recipients.
        g_PartyList.Clear();
        ResetRoomState();
        LocalFightFixture::TearDown();
    }
    static void ResetRow() {
        User& u = Row();
        u.x = kX;
        u.y = kY;
        u.facing = kFacingLeft;
        u.actionState = 4;
        // Equal to actionState, which means the state counts as already sent: the IfChanged
        // senders stay quiet until a test makes the two differ.
        u.previousActionState = 4;
        u.moveSpeed = 3;
        // Negative on purpose: -2 has to arrive as the single byte 0xFE, just as mobileSpeedX of
        // -5 has to arrive as the 16-bit value 0xFFFB.
        u.verticalImpulse = -2;
        u.hp = 1000;
        // Five different values, so that two stats written in the wrong order would show.
        u.baseHp = 11, u.baseKi = 22, u.basePunch = 33, u.baseKick = 44, u.baseDefence = 55;
        u.mobileSpeedX = -5, u.mobileSpeedY = 7;
        // Zero differs from both speeds, -5 and 7, so after a reset each axis has a change waiting
        // to be sent.
        u.mobileSyncX = u.mobileSyncY = 0;
        // Kept apart from kX and kY because motion 0 must carry this position and not the
        // fighter's.
        u.mobileRamX = 300, u.mobileRamY = 400;
        u.effectCounter = 77;
        u.actionId = 11;
        u.guildId = -1;
        u.monsterChange.SetId(-1);
    }
    // The copies of one opcode: to whom, in order.
    std::vector<int> To(uint16_t opcode) const {
        // Reads the fixture's own recorder, so it suits tests that have not opened another one for
        // the messages in question. Duplicates are kept: two sends to two peers give four entries.
        std::vector<int> to;
        for (const SentPeerMessage& m : sent.PeerMessages())
            if (m.opcode == opcode) to.push_back(m.userIndex);
        return to;
    }
    SendRecorder sent;
};

TEST_F(PeerBuilders, EachBuilderWritesTheLayoutItsReceiverReads) {
    g_OwnSlot = 4;  // sent outside rooms too
    const int k = kRow;
    // One call and the bytes expected from it; body leaves out the two bytes that lead each
    // recorded message.
    struct Case {
        const char* what;
        std::function<void()> send;
        uint16_t opcode;
        Bytes body;
    };
    // Each body can be traced to ResetRow and the arguments. For "being hit" with (3, 1, kPeer,
    // 40), the row number and position come first, then 3 and 1 as bytes, kPeer in 16 bits, the
    // row's hp of 1000 in 32 and the 40 in 16. An attacker of -1 goes out as 0xFFFF. Where two
    // cases share an opcode, the pair shows a field that depends on the kind: combat notices 1, 7
    // and 9 end with the second value, while 2 and 5 drop it.
    const Case cases[] = {
        {"action state", [] { SendUdpActionState(1); }, 5, Bytes().u8(1).u16(k).u16(kX).u16(kY).u8(4).u8(2)},
        {"move state", [] { SendUdpMoveState(2, 1); }, 7,
         Bytes().u16(k).u16(kX).u16(kY).u8(2).u8(4).u8(1).u8(3).u8(0xFE)},
        {"action start", [] { SendUdpActionStart(6); }, 8, Bytes().u16(k).u16(kX).u16(kY).u8(6).u8(4)},
        {"attack start", [] { SendUdpAttackStart(5); }, 9,
         Bytes().u16(k).u16(kX).u16(kY).u8(5).u8(2).u8(3).u8(0xFE)},
        {"skill action", [] { SendUdpSkillAction(13, 1); }, 10, Bytes().u16(k).u16(kX).u16(kY).u8(13).u8(1).u8(4)},
        {"being hit", [] { SendUdpBeingHit(3, 1, kPeer, 40); }, 11,
         Bytes().u16(k).u16(kX).u16(kY).u8(3).u8(1).u16(kPeer).u32(1000).u16(40)},
        {"being hit, no attacker", [] { SendUdpBeingHit(1, 2, -1, 0); }, 11,
         Bytes().u16(k).u16(kX).u16(kY).u8(1).u8(2).u16(0xFFFF).u32(1000).u16(0)},
        {"attack hit", [] { SendUdpAttackHit(1, 1, kThird); }, 12,
         Bytes().u16(k).u16(kX).u16(kY).u8(1).u32(1000).u8(1).u16(kThird)},
        {"attack hit to one", [] { SendUdpAttackHitTo(2, 0, kThird, kPeer); }, 12,
         Bytes().u16(k).u16(kX).u16(kY).u8(2).u32(1000).u8(0).u16(kThird)},
        {"combat notice 1", [] { SendUdpCombatNotice(kThird, 6, 1, 15); }, 13,
         Bytes().u8(1).u16(kThird).u32(6).u32(15)},
        {"combat notice 9 to one", [] { SendUdpCombatNoticeTo(kThird, kPeer, 9, 6, 15); }, 13,
         Bytes().u8(9).u16(kThird).u32(6).u32(15)},
        {"combat notice 5 to one: no second value", [] { SendUdpCombatNoticeTo(kThird, kPeer, 5, -1, 15); }, 13,
         Bytes().u8(5).u16(kThird).u32(0xFFFFFFFF)},
        {"combat notice 2: no second value", [] { SendUdpCombatNotice(kThird, -1, 2, 99); }, 13,
         Bytes().u8(2).u16(kThird).u32(0xFFFFFFFF)},
        {"combat notice 7", [] { SendUdpCombatNotice(kThird, -1, 7, k); }, 13,
         Bytes().u8(7).u16(kThird).u32(0xFFFFFFFF).u32(k)},
        {"stats update", [] { SendUdpStatsUpdate(3, 900); }, 16,
         Bytes().u8(4).u16(k).u16(kX).u16(kY).u8(3).u32(900).u16(11).u16(22).u16(33).u16(44).u16(55)},
        {"stats update to one", [] { SendUdpStatsUpdateTo(5, 70000, kPeer); }, 16,
         Bytes().u8(4).u16(k).u16(kX).u16(kY).u8(5).u32(70000).u16(11).u16(22).u16(33).u16(44).u16(55)},
        {"hp", [] { SendUdpHp(1); }, 19, Bytes().u8(1).u16(k).u32(1000)},
        {"base stats", [] {
             // Base stats go to the seats of the room and not to the zone list, so kPeer needs a
             // seat for the length of this call.
             SeatedRoom room({{0, kRow}, {3, kPeer}});
             SendUdpBaseStats();
         }, 37,
         Bytes().u16(k).u16(11).u16(22).u16(33).u16(44).u16(55)},
        {"base stats to one", [] { SendUdpBaseStatsTo(kPeer); }, 37,
         Bytes().u16(k).u16(11).u16(22).u16(33).u16(44).u16(55)},
        {"counter effect", [] { SendUdpCounterEffectTo(kPeer, 2); }, 41, Bytes().u16(k).u8(2)},
        {"status effect", [] { SendUdpStatusEffect(3); }, 42, Bytes().u16(k).u8(3)},
        {"projectile handover", [] { SendUdpProjectileHandover(kThird, 1, 300); }, 58,
         Bytes().u16(kThird).u8(1).u16(k).u16(300)},
        {"effect notice 1", [] { SendUdpEffectNotice(k, 1, 4, 10, 20); }, 53, Bytes().u8(1).u16(k).u8(4)},
        {"effect notice 2", [] { SendUdpEffectNotice(k, 2, 49, 10, 20); }, 53, Bytes().u8(2).u16(k).u8(49)},
        {"effect notice 3", [] { SendUdpEffectNotice(k, 3, 0, 10, 20); }, 53, Bytes().u8(3).u16(10).u16(20)},
        {"effect notice 4", [] { SendUdpEffectNotice(k, 4, 0, 10, 20); }, 53, Bytes().u8(4).u16(k).u16(10).u16(20)},
        {"effect notice 5", [] { SendUdpEffectNotice(k, 5, 0, 10, 20); }, 53, Bytes().u8(5).u16(10).u16(20)},
        {"motion 0: the placed object, not the fighter", [] { SendUdpMotionSync(k, 0, 0); }, 54,
         Bytes().u8(0).u16(k).u16(300).u16(400)},
        {"motion 12", [] { SendUdpMotionSync(k, 12, 0); }, 54, Bytes().u8(12).u16(k).u16(kX).u16(kY).u8(2).u32(77)},
        {"motion 7", [] { SendUdpMotionSync(k, 7, 0); }, 54, Bytes().u8(7).u16(k).u16(kX).u16(kY).u8(2).u32(77)},
        {"motion 2", [] { SendUdpMotionSync(k, 2, 88); }, 54, Bytes().u8(2).u16(k).u32(88)},
        {"motion 5", [] { SendUdpMotionSync(k, 5, 0); }, 54, Bytes().u8(5).u16(k).u8(2).u32(77)},
        {"motion 55", [] { SendUdpMotionSync(k, 55, 0); }, 54, Bytes().u8(55).u16(k).u16(kX).u16(kY).u8(11)},
        {"motion of no layout", [] { SendUdpMotionSync(k, 20, 0); }, 54, Bytes().u8(20)},
        {"motion value", [] { SendUdpMotionSyncValue(k, kThird, 42); }, 54, Bytes().u8(4).u16(kThird).u32(42)},
        {"pet idle", [] { SendUdpEffectSync(1, 14, 10, 20, 1, 99); }, 55, Bytes().u16(k).u8(1)},
        {"pet effect placed", [] { SendUdpEffectSync(2, 14, 10, 20, 1, 99); }, 55,
         Bytes().u16(k).u8(2).u8(14).u16(10).u16(20).u8(1).u32(99)},
        {"pet effect ended", [] { SendUdpEffectSync(3, 15, 10, 20, 1, 99); }, 55,
         Bytes().u16(k).u8(3).u8(15).u16(10).u16(20).u32(99)},
        {"ride state", [] { SendUdpRideState(); }, 40,
         Bytes().u8(1).u16(k).u16(kX).u16(kY).u16(0xFFFB).u16(7).u8(4).u8(2)},
        {"ride action", [] {
             // The conditional sender compares this with actionState, 4 here; without the change
             // to 255 it would send nothing and the case would find no message.
             Row().previousActionState = 255;
             SendUdpRideActionIfChanged();
         }, 40, Bytes().u8(3).u16(k).u16(kX).u16(kY).u8(4).u8(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases leave marks: "being hit" switches actionState to the hurt state, and later
        // bodies expect the byte 4 there.
        ResetRow();
        SendRecorder one;
        c.send();
        bool found = false;
        for (const SentPeerMessage& m : one.PeerMessages()) {
            // Copies for other players are passed over; who receives what is the subject of the
            // next test.
            if (m.opcode != c.opcode || m.userIndex != kPeer) continue;
            found = true;
            // Skips the two leading bytes, which the expected bodies do not list.
            EXPECT_EQ(std::vector<uint8_t>(m.body.begin() + 2, m.body.end()), c.body.v);
        }
        // Without this, a builder that sent nothing to kPeer would pass, since the comparison
        // above would never run.
        EXPECT_TRUE(found);
    }
}

TEST_F(PeerBuilders, RecipientsInTheFieldARoomMatchAndElsewhere) {
    // The seats and the zone overlap in kPeer alone: kThird is in the zone without a seat, kSeated
    // has a seat without being in the zone. The extra members include a -1, an empty entry that
    // must not become a recipient, so the action state in a match reaches 11 and 13 after the
    // seats.
    SeatedRoom room({{0, kRow}, {3, kPeer}, {12, kSeated}}, {11, -1, 13});
    using V = std::vector<int>;
    struct Case {
        const char* what;
        std::function<void()> send;
        uint16_t opcode;
        V field, match, waitingRoom;
    };
    // Ride velocity lists kPeer twice because both axes have changed since the reset and each goes
    // out as its own message; kSeated in seat 12 gets neither, being outside seats 0 to 5. The
    // clash cases name kRow and kPeer as the two parties, which leaves kThird in the zone and
    // kSeated in the match.
    const Case cases[] = {
        {"action state: the place and the extra members", [] { SendUdpActionState(3); }, 5, V{kPeer, kThird},
         V{kPeer, kSeated, 11, 13}, V{}},
        {"move state: the place", [] { SendUdpMoveState(0, 1); }, 7, V{kPeer, kThird}, V{kPeer, kSeated}, V{}},
        {"being hit: the place", [] { SendUdpBeingHit(1, 1, -1, 0); }, 11, V{kPeer, kThird}, V{kPeer, kSeated}, V{}},
        {"being hit by a user: the field only", [] { SendUdpBeingHitByUser(1, 1, -1, 0); }, 11, V{kPeer, kThird},
         V{}, V{}},
        {"attack hit", [] { SendUdpAttackHit(1, 0, kPeer); }, 12, V{kPeer, kThird}, V{kPeer, kSeated}, V{}},
        {"stats update", [] { SendUdpStatsUpdate(2, 10); }, 16, V{kPeer, kThird}, V{kPeer, kSeated}, V{}},
        {"stats update to one: that player, in any state", [] { SendUdpStatsUpdateTo(2, 10, kSeated); }, 16,
         V{kSeated}, V{kSeated}, V{kSeated}},
        {"base stats: the seats, in any state", [] { SendUdpBaseStats(); }, 37, V{kPeer, kSeated},
         V{kPeer, kSeated}, V{kPeer, kSeated}},
        {"projectile clash: never the owners", [] { SendUdpProjectileClash(kRow, kPeer, 0, 1, 10); }, 13,
         V{kThird}, V{kSeated}, V{}},
        {"effect notice: the place", [] { SendUdpEffectNotice(kRow, 3, 0, 1, 2); }, 53, V{kPeer, kThird},
         V{kPeer, kSeated}, V{}},
        {"motion: the user's zone list", [] { SendUdpMotionSync(kRow, 1, 0); }, 54, V{kPeer, kThird},
         V{kPeer, kThird}, V{kPeer, kThird}},
        {"after-effect clash: neither user", [] { SendUdpAfterEffectClash(kRow, kPeer, 1, 2); }, 54, V{kThird},
         V{kThird}, V{kThird}},
        {"pet effect: the zone list", [] { SendUdpEffectSync(1, 0, 0, 0, 0, 0); }, 55, V{kPeer, kThird},
         V{kPeer, kThird}, V{kPeer, kThird}},
        {"ride state: the zone list", [] { SendUdpRideState(); }, 40, V{kPeer, kThird}, V{kPeer, kThird},
         V{kPeer, kThird}},
        {"ride velocity: seats 0..5 in a match", [] { SendUdpRideVelocity(); }, 34, V{}, V{kPeer, kPeer}, V{}},
    };
    for (const Case& c : cases) {
        // The room stays seated through all three states, so a difference between the lists comes
        // from the state and not from who is present.
        for (const auto& [state, want] :
             {std::pair{kStateZone, c.field}, std::pair{kStateMatch, c.match}, std::pair{kStateWaitingRoom, c.waitingRoom}}) {
            SCOPED_TRACE(std::string(c.what) + " in state " + std::to_string(state));
            // Needed for each state as well as each case: a ride velocity sent once marks its axes
            // as sent, and a repeat would find no change.
            ResetRow();
            GAME_SUN = state;
            SendRecorder one;
            c.send();
            std::vector<int> to;
            for (const SentPeerMessage& m : one.PeerMessages())
                if (m.opcode == c.opcode) to.push_back(m.userIndex);
            // Compares whole lists, so the order of recipients and any double copy count too.
            EXPECT_EQ(to, want);
        }
    }
}

TEST_F(PeerBuilders, ActionStateIfChangedSendsOncePerChange) {
    game.pickUpPressed = 0;
    SendUdpActionStateIfChanged(1);  // state 4 was sent already
    EXPECT_TRUE(To(5).empty());
    EXPECT_EQ(game.pickUpPressed, 0);
    Row().actionState = 2;
    // This call sends and stores 2 as the sent state; the one after it finds both fields equal, so
    // there are two copies in all and not four.
    SendUdpActionStateIfChanged(1);
    SendUdpActionStateIfChanged(1);
    EXPECT_EQ(To(5), (std::vector<int>{kPeer, kThird}));
    EXPECT_EQ(Row().previousActionState, 2);
    EXPECT_EQ(game.pickUpPressed, 1);  // the pick-up is armed
}

TEST_F(PeerBuilders, StateBearingMessagesMarkTheStateSent) {
    const std::function<void()> senders[] = {[] { SendUdpMoveState(0, 1); }, [] { SendUdpActionStart(6); },
                                             [] { SendUdpSkillAction(13, 1); }};
    for (const auto& send : senders) {
        // 9 and 0 must differ, or the check after the send would hold even if the sender never
        // touched previousActionState.
        Row().actionState = 9;
        Row().previousActionState = 0;
        send();
        EXPECT_EQ(Row().previousActionState, 9);
    }
    // the hurt state goes into both fields; the per-action flags start afresh
    Row().actionFlag = 1;
    Row().suspended = 1;
    Row().jumping = 1;
    SendUdpBeingHit(1, 1, -1, 0);
    EXPECT_EQ(Row().actionState, kActHurt);
    EXPECT_EQ(Row().previousActionState, kActHurt);
    EXPECT_EQ(Row().actionFlag, 0);    // crouch
    EXPECT_EQ(Row().suspended, 0);     // the hurt state's entry
    EXPECT_EQ(Row().jumping, 0);       // airborne
    EXPECT_EQ(Row().stateEntered, 1);  // the fall's control
}

TEST_F(PeerBuilders, BeingHitByAUserInARoomSendsNothingButStillHurts) {
    SeatedRoom room({{0, kRow}, {3, kPeer}});
    GAME_SUN = kStateMatch;
    // The same call in the field would reach the zone. In a match it is silent, but the local half
    // of the work still happens: the first argument, 4, ends up in hitReaction.
    SendUdpBeingHitByUser(4, 1, kPeer, 30);
    EXPECT_TRUE(sent.PeerMessages().empty());
    EXPECT_TRUE(sent.Requests().empty());
    EXPECT_EQ(Row().actionState, kActHurt);
    EXPECT_EQ(Row().hitReaction, 4);
}

TEST_F(PeerBuilders, CounterEffectGoesOnlyToAPlayerWhoCanTakeIt) {
    SeatedRoom room({{0, kRow}, {3, kPeer}});
    struct Case {
        int state, target;
        std::vector<int> to;
    };
    // In the match, kThird fails for want of a seat although it shares the zone. In the waiting
    // room even the seated kPeer gets nothing. A target of -1 is no player and sends nothing.
    const Case cases[] = {
        {kStateZone, kThird, {kThird}},  {kStateZone, -1, {}},        {kStateMatch, kPeer, {kPeer}},
        {kStateMatch, kThird, {}},       {kStateWaitingRoom, kPeer, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.state << " " << c.target);
        GAME_SUN = c.state;
        SendRecorder one;
        SendUdpCounterEffectTo(c.target, 1);
        std::vector<int> to;
        // No filter on the opcode here, so a stray message of another kind would fail the case as
        // well.
        for (const SentPeerMessage& m : one.PeerMessages()) to.push_back(m.userIndex);
        EXPECT_EQ(to, c.to);
    }
}

TEST_F(PeerBuilders, HealRequestReachesGuildMatesAndPartyInTheFieldAndTheTeamInARoom) {
    constexpr int kStranger = 8;
    ZoneUserList(kZone)->AddUser("u8", "u8", kStranger);
    // Each player tests one ground for being reached: kPeer shares guild 5 with the local player,
    // kThird is of another guild but in the party, and the stranger has neither. The stranger's -1
    // equals the local guild number in the second case and still must not count as a match.
    FighterRow(kPeer)->guildId = 5;
    FighterRow(kThird)->guildId = 6;
    FighterRow(kThird)->accountId = "partner";
    FighterRow(kStranger)->guildId = -1;
    g_PartyList.AddNames("partner", "Partner");
    struct Case {
        int localGuild;
        std::vector<int> to;
    };
    // a guild number below 0 makes no guild mates, not even of others without one
    for (const Case& c : {Case{5, {kPeer, kThird}}, Case{-1, {kThird}}}) {
        SendRecorder one;
        Row().guildId = c.localGuild;
        SendUdpHealRequest(0, 300, 0);
        std::vector<int> to;
        for (const SentPeerMessage& m : one.PeerMessages()) {
            to.push_back(m.userIndex);
            // kind and the two amounts, no sender
            EXPECT_EQ(std::vector<uint8_t>(m.body.begin() + 2, m.body.end()), Bytes().u8(0).u32(300).u32(0).v);
        }
        EXPECT_EQ(to, c.to) << c.localGuild;
    }

    // a room: the seats of the local team, whatever their guild
    SeatedRoom room({{0, kRow}, {3, kPeer}, {12, kSeated}, {1, kThird}});
    // Seats 0 and 1 keep the team they have after seating, so kThird is the local player's one
    // team mate; seats 3 and 12 form the other side.
    g_Room.teams[12] = kTeamB;
    g_Room.teams[3] = kTeamB;
    GAME_SUN = kStateMatch;
    SendRecorder inRoom;
    SendUdpHealRequest(2, 300, 100);
    std::vector<int> to;
    for (const SentPeerMessage& m : inRoom.PeerMessages()) to.push_back(m.userIndex);
    EXPECT_EQ(to, std::vector<int>{kThird});
    // Seat 3 is kPeer's, yet kPeer still receives a copy: the own slot supplies the team to
    // compare with and does not itself shut out the player sitting there.
    g_OwnSlot = 3;  // now on team B
    SendRecorder asB;
    SendUdpHealRequest(2, 300, 100);
    to.clear();
    for (const SentPeerMessage& m : asB.PeerMessages()) to.push_back(m.userIndex);
    EXPECT_EQ(to, (std::vector<int>{kPeer, kSeated}));  // the own seat's team decides
}

TEST_F(PeerBuilders, RideStatesGoOutOncePerChangeUnlessTheBoostHoldsThem) {
    // the boost key: a full state every step
    SendUdpRideState();
    SendUdpRideState();
    // Two calls times two zone peers, although nothing changed between the calls.
    EXPECT_EQ(To(40).size(), 4u);
    // released: only velocity changes
    SendRecorder speed;
    // mobileSpeedX is -5 and the value last sent is 0, so this call sends; it then stores -5,
    // which silences the next one.
    SendUdpRideSpeedIfChanged();
    SendUdpRideSpeedIfChanged();
    EXPECT_EQ(speed.PeerMessages().size(), 2u);  // one change, to both peers
    EXPECT_EQ(Row().mobileSyncX, -5);
    Row().mobileSpeedY = 9;  // the vertical velocity alone sends nothing
    SendUdpRideSpeedIfChanged();
    EXPECT_EQ(speed.PeerMessages().size(), 2u);

    // a new state sends once and marks both velocities sent
    SendRecorder state;
    // Differs from the 4 marked as sent, which is what triggers the message; the new speed of 6
    // travels with it.
    Row().actionState = 5;
    Row().mobileSpeedX = 6;
    SendUdpRideStateIfChanged();
    SendUdpRideStateIfChanged();
    EXPECT_EQ(state.PeerMessages().size(), 2u);
    EXPECT_EQ(Row().previousActionState, 5);
    EXPECT_EQ(Row().mobileSyncX, 6);
    // The 9 set earlier was held back by the speed sender. The full state carries both velocities,
    // so it settles this one too.
    EXPECT_EQ(Row().mobileSyncY, 9);

    // the ride action after the caller set the sent state to 255
    SendRecorder action;
    game.pickUpPressed = 0;
    // State 5 was marked as sent just above, so there is nothing to report, and the pick-up flag
    // is left alone.
    SendUdpRideActionIfChanged();
    EXPECT_TRUE(action.PeerMessages().empty());
    Row().previousActionState = 255;
    SendUdpRideActionIfChanged();
    EXPECT_EQ(action.PeerMessages().size(), 2u);
    EXPECT_EQ(game.pickUpPressed, 1);
}

TEST_F(PeerBuilders, RideVelocitySendsEachChangedAxisAsItsOwnKind) {
    // kThird is seated only to be left out: with six seats served, 0 to 5, seat 6 must not appear
    // among the recipients.
    SeatedRoom room({{0, kRow}, {3, kPeer}, {6, kThird}});  // seat 6 is past the first six
    GAME_SUN = kStateMatch;
    SendUdpRideVelocity();
    const auto m = sent.PeerMessages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].userIndex, kPeer);
    // Kind 1 carries the horizontal speed, -5 as 0xFFFB; kind 2 below carries the vertical one, 7.
    // The position goes with both.
    EXPECT_EQ(std::vector<uint8_t>(m[0].body.begin() + 2, m[0].body.end()),
              Bytes().u8(1).u16(kRow).u16(kX).u16(kY).u16(0xFFFB).v);
    EXPECT_EQ(std::vector<uint8_t>(m[1].body.begin() + 2, m[1].body.end()),
              Bytes().u8(2).u16(kRow).u16(kX).u16(kY).u16(7).v);
    // The first call stored -5 and 7 as sent, so this one adds nothing. After the speed becomes 8
    // the next call adds one message, which makes three in all.
    SendUdpRideVelocity();  // both sent already
    Row().mobileSpeedY = 8;
    SendUdpRideVelocity();  // only the vertical one changed
    ASSERT_EQ(sent.PeerMessages().size(), 3u);
    // Index 2 is the first byte after the two leading ones, which is the kind: 2 for the vertical
    // axis.
    EXPECT_EQ(sent.PeerMessages()[2].body[2], 2);
}

}  // namespace
