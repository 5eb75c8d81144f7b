// The battle room's record and the room list: seat resets, leaving players,
// the readiness rule, joinable rooms, the kind table and the battle-map
// table; and the widths of the knock-out board's bars.
#include <gtest/gtest.h>

#include "app/rooms/RoomScreens.h"
#include "net/Packet.h"
#include "support/SendRecorder.h"
#include "world/BattleRoomTables.h"
#include "world/Room.h"
#include "support/WorldResets.h"

namespace {

// These tests call the room record, the room list and their lookup tables directly, without a
// screen or a server. They plant values in the global g_Room and g_RoomList, run one operation and
// read the fields back. Users are named by their row and seats by their index, and a user counts
// for some queries only once the seat is confirmed. As both globals outlive a test, the state is
// reset before and after each one.
struct RoomRecord : ::testing::Test {
    void SetUp() override { ResetRoomState(); }
    void TearDown() override { ResetRoomState(); }
};

// One seat in each of several arrays gets an unusual value, then every seat is checked. The
// defaults are not all zero: an empty seat is -1, the character, open and on-field entries are 1,
// and the gauge is 4.
TEST_F(RoomRecord, ResetSlotsOpensEmptiesAndResetsEverySeat) {
    g_Room.players[3] = 7;
    g_Room.ready[3] = 1;
    g_Room.teams[12] = kTeamB;
    g_Room.seatOpen[5] = 0;
    g_Room.gauges[9] = 30;
    g_Room.requestPending = 1;
    g_Room.ResetSlots();
    for (int s = 0; s < kRoomSeats; ++s) {
        EXPECT_EQ(g_Room.players[s], -1);
        EXPECT_EQ(g_Room.confirmedPlayers[s], -1);
        EXPECT_EQ(g_Room.ready[s], 0);
        EXPECT_EQ(g_Room.teams[s], kTeamA);
        EXPECT_EQ(g_Room.firstCharacters[s], 1);
        EXPECT_EQ(g_Room.seatOpen[s], 1);
        EXPECT_EQ(g_Room.onField[s], 1);
        EXPECT_EQ(g_Room.gauges[s], 4);
    }
    EXPECT_EQ(g_Room.requestPending, 0);
    EXPECT_EQ(g_Room.probePhase, 0);
}

// The fighting orders hold seat numbers, not user rows. User 21 sits in seat 4, so removing 21
// strikes each 4 and leaves the 2. The gap is not closed: the first order then starts with
// kNoFightOrder, followed by 2.
TEST_F(RoomRecord, RemovePlayerStrikesItsSeatFromBothFightingOrders) {
    g_Room.ResetSlots();
    g_Room.players[4] = 21;
    g_Room.confirmedPlayers[4] = 21;
    g_Room.ready[4] = 1;
    // Every entry is emptied explicitly, because a 0 would name seat 0.
    for (auto& order : g_Room.fightOrders)
        for (uint8_t& e : order) e = kNoFightOrder;
    g_Room.fightOrders[0][0] = 4;
    g_Room.fightOrders[0][1] = 2;
    g_Room.fightOrders[1][3] = 4;

    g_Room.RemovePlayer(99);  // no seat: nothing changes
    EXPECT_EQ(g_Room.fightOrders[0][0], 4);
    EXPECT_EQ(g_Room.players[4], 21);

    g_Room.RemovePlayer(21);
    EXPECT_EQ(g_Room.players[4], -1);
    EXPECT_EQ(g_Room.confirmedPlayers[4], -1);
    EXPECT_EQ(g_Room.ready[4], 0);
    EXPECT_EQ(g_Room.fightOrders[0][0], kNoFightOrder);
    EXPECT_EQ(g_Room.fightOrders[0][1], 2);
    EXPECT_EQ(g_Room.fightOrders[1][3], kNoFightOrder);
}

// The player count is read from the list entry of g_RoomNumber, not from the seats, so both must
// be set up. Seat 0 is the host and stays unready throughout; only the flag of seat 11 changes the
// answer once the count is 2.
TEST_F(RoomRecord, AnyoneNotReadyCountsTheEntryAndSkipsTheHost) {
    g_RoomNumber = 5;
    g_HostSlot = 0;
    g_Room.ResetSlots();
    g_Room.players[0] = 1;
    g_Room.players[11] = 2;
    g_Room.ready[11] = 1;
    g_RoomList[5].playerCount = 1;  // alone: always "someone is not ready"
    EXPECT_TRUE(g_Room.IsAnyoneNotReady());
    g_RoomList[5].playerCount = 2;
    EXPECT_FALSE(g_Room.IsAnyoneNotReady());  // the host's own flag never matters
    g_Room.ready[11] = 0;
    EXPECT_TRUE(g_Room.IsAnyoneNotReady());
}

// The last argument replaces the default exclusion and does not add to it: with 9 passed, category
// 10 becomes joinable and 9 does not.
TEST_F(RoomRecord, UnjoinableRoomsArePlayingFullOrOfTheExcludedCategory) {
    struct Case {
        int playing, count, limit, category, excluded;
        bool unjoinable;
    } cases[] = {
        {0, 2, 6, 3, -1, false},
        {1, 2, 6, 3, -1, true},
        {0, 6, 6, 3, -1, true},
        {0, 7, 6, 3, -1, true},   // over the limit is full too
        {0, 2, 6, 10, -1, true},  // -1 stands for the practice category
        {0, 2, 6, 10, 9, false},
        {0, 2, 6, 9, 9, true},
    };
    for (const Case& c : cases) {
        // The entry is reused without a reset, which works because each case writes every field
        // that it varies.
        RoomListEntry& e = g_RoomList[7];
        e.inUse = 1;
        e.playing = static_cast<uint8_t>(c.playing);
        e.playerCount = static_cast<int8_t>(c.count);
        e.playerLimit = static_cast<int8_t>(c.limit);
        e.category = static_cast<int8_t>(c.category);
        EXPECT_EQ(IsRoomUnjoinable(7, c.excluded), c.unjoinable)
            << c.playing << " " << c.count << "/" << c.limit << " category " << c.category << " excluded " << c.excluded;
    }
    // An index outside the list counts as unjoinable, so callers may pass -1 for no room.
    EXPECT_TRUE(IsRoomUnjoinable(-1, -1));
    EXPECT_TRUE(IsRoomUnjoinable(kRoomListSize, -1));
}

// Sitting in a seat is not enough: GetPlayerTeam answers 255 until ConfirmSlots has confirmed the
// seats, even though the team was already set.
TEST_F(RoomRecord, PlayerTeamNeedsASeatConfirmedByTheServer) {
    g_Room.ResetSlots();
    g_Room.players[12] = 30;
    g_Room.teams[12] = kTeamB;
    EXPECT_EQ(g_Room.GetPlayerTeam(30), 255);
    g_Room.ConfirmSlots();
    EXPECT_EQ(g_Room.GetPlayerTeam(30), kTeamB);
}

// Of the three taken seats, 0 is the local one and 12 holds row 400, which counts as a bot. Only
// row 7 may receive the message.
TEST_F(RoomRecord, SendToOthersSkipsTheLocalSeatEmptySeatsAndBots) {
    SendRecorder sent;
    sent.SetPeerLinkOpen(true);
    g_Room.ResetSlots();
    g_OwnSlot = 0;
    g_Room.players[0] = 2;
    g_Room.players[3] = 7;
    g_Room.players[12] = 400;
    PayloadWriter w;
    PutU8(w, 1);
    g_Room.SendToOthers(33, w);
    const auto messages = sent.PeerMessages();
    // Asserted, since the lines below index the first message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].userIndex, 7);
    EXPECT_TRUE(messages[0].direct);
}

TEST_F(RoomRecord, EveryKindFillsItsEntry) {
    // kind: category, variant, extra (-1: kept)
    const int table[22][3] = {{8, 0, 0},  {8, 0, 1},  {3, 0, 4},  {3, 1, 5},  {2, 2, -1}, {2, 3, -1},
                              {2, 4, -1}, {5, 1, 4},  {4, 1, 5},  {4, 0, 4},  {6, 5, -1}, {6, 0, -1},
                              {6, 1, -1}, {6, 2, -1}, {6, 1, -1}, {6, 3, -1}, {8, 0, 4},  {9, 0, -1},
                              {1, 0, 4},  {9, 1, -1}, {9, 2, -1}, {10, 0, 4}};
    // Kinds 12 and 14 both give category 6, variant 1, so the kind cannot be worked out from the
    // other two and is stored by itself.
    for (int kind = 0; kind < 22; ++kind) {
        RoomListEntry e;
        // A value that no row of the table contains, so a kind marked -1 can be seen to leave
        // extra untouched.
        e.extra = 77;
        e.InitForKind(kind);
        EXPECT_EQ(e.inUse, 1);
        EXPECT_EQ(e.playerCount, 1);
        EXPECT_EQ(e.playerLimit, 20);
        EXPECT_EQ(e.kind, kind);
        EXPECT_EQ(e.category, table[kind][0]) << kind;
        EXPECT_EQ(e.variant, table[kind][1]) << kind;
        EXPECT_EQ(e.extra, table[kind][2] < 0 ? 77 : table[kind][2]) << kind;
    }
}

// SetKind fills in the category and variant without taking the entry into use. Clear does the
// reverse: it ends the use but keeps kind 21 with its category 10.
TEST_F(RoomRecord, SetKindLeavesTheEntryOutOfUseAndClearKeepsTheKind) {
    RoomListEntry e;
    e.SetKind(12);
    EXPECT_EQ(e.inUse, 0);
    EXPECT_EQ(e.category, 6);
    EXPECT_EQ(e.variant, 1);
    // Puts the entry into use, so that the 0 found after Clear is the work of Clear.
    e.InitForKind(21);
    e.Clear();
    EXPECT_EQ(e.inUse, 0);
    EXPECT_EQ(e.kind, 21);
    EXPECT_EQ(e.category, 10);
    EXPECT_EQ(e.maxLevel, 65);
}

// The table is searched by category and variant, the pair that a room's kind is turned into; kind
// 21, for example, leads to (10, 0).
TEST_F(RoomRecord, BattleMapLookups) {
    EXPECT_STREQ(FindBattleMap(6, 1).mapFile, "JumpJump.map");  // kinds 12 and 14
    EXPECT_EQ(FindBattleMap(6, 2).mode, kModeMonsterHunt);        // kind 13
    EXPECT_EQ(FindBattleMap(6, 3).mode, kModeMissile);            // kind 15
    EXPECT_EQ(FindBattleMap(6, 4).mode, kModeTyping);             // reached only through the server
    const BattleMapRecord& practice = FindBattleMap(10, 0);
    EXPECT_STREQ(practice.mapFile, "Oraksil.map");
    EXPECT_STREQ(practice.backdrop, "Treasure.spr");
    EXPECT_EQ(practice.startLayout, 2);
    EXPECT_EQ(practice.music, 3);
    EXPECT_EQ(FindBattleMap(3, 6).mode, kModeDrop);
    // Pairs without a record, even with a negative category, yield an empty record, so callers
    // always get a reference they can read.
    for (auto [c, v] : {std::pair{0, 0}, {7, 1}, {5, 2}, {10, 12}, {-1, 0}}) {
        const BattleMapRecord& empty = FindBattleMap(c, v);
        EXPECT_STREQ(empty.mapFile, "") << c << "/" << v;
        EXPECT_EQ(empty.mode, 0);
        EXPECT_EQ(empty.rules[0] + empty.rules[1] + empty.rules[2] + empty.rules[3], 0);
    }
    // every variant the map buttons may reach has a record
    for (int c = 1; c < kArenaCategoryCount; ++c) {
        if (c == kCategoryMonsters) continue;
        // The limit is inclusive. The condition on c does not change within the loop, so for
        // categories other than 1, 3, 4, 5, 8 and 10 the body never runs.
        for (int v = 0; v <= g_MapChoiceLimit[c] && (c == 1 || c == 4 || c == 5 || c == 8 || c == 10 || c == 3); ++v)
            EXPECT_STRNE(FindBattleMap(c, v).mapFile, "") << c << "/" << v;
    }
}

// The health bar is 59 wide when full and rounds down: half gives 29.5 and so 29. The gauge width
// is the first argument plus the second minus the third, held between 4 and 34.
TEST_F(RoomRecord, KnockOutBoardBars) {
    EXPECT_EQ(KoHpBarWidth(3000, 3000), 59);
    EXPECT_EQ(KoHpBarWidth(30, 3000), 0);  // 1 %: drawn with width 0
    EXPECT_EQ(KoHpBarWidth(1500, 3000), 29);
    EXPECT_EQ(KoGaugeWidth(4, 0, 4), 4);   // clamped from 0
    EXPECT_EQ(KoGaugeWidth(4, 4, 0), 8);
    EXPECT_EQ(KoGaugeWidth(34, 4, 0), 34);  // clamped from 38
    EXPECT_EQ(KoGaugeWidth(34, 0, 4), 30);
}

}  // namespace
