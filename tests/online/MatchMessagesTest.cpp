/*
 * Feeds raw room messages to the dispatcher and checks what they leave in the globals, the room
 * and the user rows, from the start of loading through peer addresses and ready marks to the match
 * start and item records. The first byte is the opcode; two-byte users and seats come low byte
 * first, so 0x90, 0x01 is 400 and 0xFF, 0xFF is -1. Tests put stale values in place, dispatch,
 * then compare. Requests to the server and messages to peers are read back from recorder_, calls
 * to the faked parts from quizSheets_ and refills_.
 */
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "items/Item.h"
#include "online/rooms/MatchMessages.h"

namespace {

using Bytes = std::vector<uint8_t>;

// --- 17: loading starts

TEST_F(MatchTest, LoadingStartsInStateElevenWithTheMapAndTheBosses) {
    struct Case {
        int category;
        int quiz;
        int fighterA, fighterB;  // the current fighters afterwards
    };
    // The same message goes to three categories. Only category 4 takes the first fighters from it
    // (seats 2 and 10), the other two keep 0 and 0, and only category 9 asks for the quiz picture.
    for (const Case c : {Case{1, 0, 0, 0}, Case{4, 0, 2, kOtherSeat}, Case{9, 1, 0, 0}}) {
        Entry().category = static_cast<int8_t>(c.category);
        // Stale values from here to the dispatch: each differs from what loading should leave, so
        // a reset that is skipped shows up. They are set again per case because the case before
        // has already cleaned them.
        g_Room.currentFighters[0] = g_Room.currentFighters[1] = 0;
        g_Room.loaded[kOtherSeat] = 1;
        g_Room.bossMembers[0] = g_Room.bossMembers[1] = -1;
        Users()[kOther].motion = 7;
        // neither a thrown object nor the relay of the last place carries into this match
        Users()[kOther].throwSlots.action25.active = 1;
        Users()[kOther].viaRelay = 1;
        Users()[kOther].peerLinkSettled = 1;
        g_LoadingPhase = -4;
        clock_.now = 5000;
        // map 3, first fighters seats 2 and 10, team A's boss in seat 10, no boss for B
        Dispatch({17, 3, 2, 0, kOtherSeat, 0, kOtherSeat, 0, 0xFF, 0xFF});
        EXPECT_EQ(GAME_SUN, kStateMatchLoading);
        EXPECT_EQ(g_MatchMapIndex, 3);
        EXPECT_EQ(g_LoadingPhase, 0);
        EXPECT_EQ(g_LoadingTime, 5000u);
        EXPECT_EQ(quizSheets_, c.quiz);
        EXPECT_EQ(g_Room.loaded[kOtherSeat], 0);
        EXPECT_EQ(Users()[kOther].motion, 0);
        EXPECT_EQ(Users()[kOther].throwSlots.action25.active, 0);
        EXPECT_EQ(Users()[kOther].viaRelay, 0);
        EXPECT_EQ(Users()[kOther].peerLinkSettled, 0);
        EXPECT_EQ(g_Room.currentFighters[0], c.fighterA) << c.category;
        EXPECT_EQ(g_Room.currentFighters[1], c.fighterB) << c.category;
        // The message names a seat but the room keeps the user row in it: seat 10 becomes row 12.
        // The pair 0xFF, 0xFF reads as -1 and leaves team B without a boss.
        EXPECT_EQ(g_Room.bossMembers[0], kOther);
        EXPECT_EQ(g_Room.bossMembers[1], -1);
    }
}

TEST_F(MatchTest, LoadingWithASeatPastTheRoomIsDropped) {
    struct Case {
        int category;
        Bytes message;
    };
    // A boss seat may be -1 for none, but a first fighter may not: the last case fails on its
    // second fighter being -1, in category 5. The third fails on first fighter seat 20, as the
    // seats end at 19.
    for (const Case& c : {Case{1, {17, 3, 0, 0, 0, 0, 20, 0, 0xFF, 0xFF}},     // team A's boss in seat 20
                          Case{1, {17, 3, 0, 0, 0, 0, 0xFF, 0xFF, 0x90, 1}},  // team B's boss in seat 400
                          Case{3, {17, 3, 20, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
                          Case{5, {17, 3, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}}) {
        Entry().category = static_cast<int8_t>(c.category);
        Dispatch(c.message);
        EXPECT_EQ(GAME_SUN, kStateWaitingRoom) << c.category;
        // Still the -1 of SetUp, so the message was refused before the picture was asked for and
        // not halfway through.
        EXPECT_EQ(quizSheets_, -1);
    }
    // outside the one-fighter categories the first fighters are not read as seats
    Entry().category = 1;
    // Seat 20 again as the first fighter, which category 3 refused above; in category 1 the same
    // bytes start the loading.
    Dispatch({17, 3, 20, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(GAME_SUN, kStateMatchLoading);
}

// --- 101: peer addresses

Bytes Address(uint8_t last, uint16_t port) {
    // Sixteen bytes laid out as an IPv4 socket address: family 2 low byte first, the port high
    // byte first, the IP 10.0.0.last, then eight bytes of padding. Port 7100 is 0x1BBC and gives
    // 0x1B, 0xBC.
    return {2, 0, static_cast<uint8_t>(port >> 8), static_cast<uint8_t>(port), 10, 0, 0, last, 0, 0, 0, 0, 0, 0, 0, 0};
}

// The 20 entries: seats 0 and 10 with rows 0 and 12, the others the seat byte alone.
Bytes PeerAddresses(int badEntry = -1, uint8_t badSeat = 20) {
    // Builds the whole message 101. A bad entry swaps only the seat byte; whether a row and
    // addresses follow still depends on the position in the list, so the message keeps its length.
    Bytes m = {101};
    for (int s = 0; s < kRoomSeats; ++s) {
        m.push_back(s == badEntry ? badSeat : static_cast<uint8_t>(s));
        // An empty seat is one byte, while an occupied one is 1 + 2 + 32 = 35: the seat, the row
        // and two addresses. A reader that loses count here misreads each entry after it.
        if (s != 0 && s != kOtherSeat) continue;
        const uint8_t row = s == 0 ? 0 : kOther;
        m.insert(m.end(), {row, 0});
        for (const Bytes& a : {Address(row, 7100), Address(row + 100, 7200)}) m.insert(m.end(), a.begin(), a.end());
    }
    return m;
}

TEST_F(MatchTest, PeerAddressesStartTheRoomPhaseAndSend87AtOnce) {
    g_LoadingPhase = -10;
    clock_.now = 9000;
    Dispatch(PeerAddresses());
    const User& other = Users()[kOther];
    EXPECT_EQ(ToSockAddr(other.peerLanAddress).port, 7100);
    EXPECT_EQ(ToSockAddr(other.peerAddress).port, 7200);
    EXPECT_EQ(ToSockAddr(other.peerAddress).ip[3], kOther + 100);
    EXPECT_EQ(other.peerConnectPending, 1);
    EXPECT_EQ(Users()[0].peerConnectPending, 0);  // the local row only takes its addresses
    EXPECT_EQ(ToSockAddr(Users()[0].peerAddress).ip[3], 100);
    EXPECT_EQ(g_UdpPhaseTime, 9000u);
    EXPECT_EQ(g_RoomPeerConnect, 1);
    EXPECT_EQ(g_LoadingPhase, -2);
    // Comparing the whole list checks three things at once: one request went out, it was 87, and
    // it had nothing after the opcode.
    EXPECT_EQ(RequestBodies(recorder_), (std::vector<Bytes>{{87}}));
}

TEST_F(MatchTest, APeerAddressEntryOutsideTheRoomStopsThereWithout87) {
    struct Case {
        int entry;
        uint8_t seat;
    };
    // Entry 11 comes directly after the rival's entry 10, so the rival's addresses are already
    // taken when the bad seat byte is met. Both 20 and 0xFF have to stop the reading.
    for (const Case c : {Case{kOtherSeat + 1, 20}, Case{kOtherSeat + 1, 0xFF}}) {
        Users()[kOther].peerConnectPending = 0;
        g_LoadingPhase = -10;
        Dispatch(PeerAddresses(c.entry, c.seat));
        EXPECT_EQ(Users()[kOther].peerConnectPending, 1);  // the entries before it stay
        EXPECT_EQ(g_RoomPeerConnect, 0);
        // The phase stays at -10 as well: entries are stored one by one, but the step to the next
        // phase waits for the complete list.
        EXPECT_EQ(g_LoadingPhase, -10);
    }
    // a user index of 400 stops as well, before that row's addresses
    Bytes m = PeerAddresses();
    Bytes row400 = m;
    const size_t otherEntry = 1 + kOtherSeat + (1 + 2 + 32);  // seat bytes, then seat 0's whole entry
    row400[otherEntry + 1] = 0x90;
    row400[otherEntry + 2] = 0x01;
    Users()[kOther].peerConnectPending = 0;
    Dispatch(row400);
    EXPECT_EQ(Users()[kOther].peerConnectPending, 0);
    EXPECT_EQ(g_RoomPeerConnect, 0);
    EXPECT_TRUE(recorder_.Requests().empty());
}

// --- 5: a member loaded

TEST_F(MatchTest, AMemberReadyMarksEachOfItsSeatsUnlessTheFlagIsZero) {
    Entry().category = kCategoryPractice;
    // With row 12 in seats 10 and 3, a handler that stops at the first seat it finds leaves one of
    // them unmarked.
    Seat(3, kOther);  // the row in two seats
    Users()[kOther].motion = 4;
    // The messages that must do nothing go first. Sent after the valid one they would prove
    // nothing, because the seats would already be marked.
    Dispatch({5, 0, kOther, 0});
    EXPECT_EQ(g_Room.loaded[kOtherSeat] + g_Room.loaded[3], 0);
    EXPECT_EQ(Users()[kOther].motion, 4);
    Dispatch({5, 1, 0xFF, 0xFF});
    Dispatch({5, 1, 0x90, 0x01});  // row 400
    EXPECT_EQ(g_Room.loaded[kOtherSeat] + g_Room.loaded[3], 0);
    Dispatch({5, 1, kOther, 0});
    EXPECT_EQ(g_Room.loaded[kOtherSeat], 1);
    EXPECT_EQ(g_Room.loaded[3], 1);
    EXPECT_EQ(g_Room.loaded[0], 0);
    EXPECT_EQ(Users()[kOther].motion, kLoadedMotion);
}

// --- 15: the match starts

TEST_F(MatchTest, TheMatchClockStartsAtTheRoomsSeconds) {
    struct Case {
        int category, extra;
        int seconds;
    };
    // Extra 1 lengthens the clock to 240 seconds in category 8 only; category 1 with the same
    // extra stays at 180, like category 6 with none.
    for (const Case c : {Case{8, 0, 180}, Case{8, 1, 240}, Case{1, 1, 180}, Case{6, 0, 180}}) {
        Entry().category = static_cast<int8_t>(c.category);
        Entry().extra = static_cast<int8_t>(c.extra);
        g_Room.secondsLeft = 0;
        Dispatch({15, 1});
        EXPECT_EQ(g_Room.secondsLeft, c.seconds) << c.category << " " << c.extra;
    }
}

TEST_F(MatchTest, TheMatchStartEntersStateNineWithTheSeatCardsStatsAndTellsThePeers) {
    clock_.now = 20000;
    User& me = Users()[0];
    // The first character is 4, while the card of that character lies in slot 2. The base stats 11
    // to 15 can only come from a search by character, not from using 4 as the index.
    g_Room.firstCharacters[0] = 4;
    me.characters[2].SetKind(kCardNormal);
    me.characters[2].SetCharacter(4);
    me.characters[2].SetHp(11);
    me.characters[2].SetMp(12);
    me.characters[2].SetHandAttack(13);
    me.characters[2].SetFootAttack(14);
    me.characters[2].SetDefence(15);
    // Two different bytes in each coordinate make the byte order visible: 0x0102 has to travel as
    // 2, 1 and 0x0304 as 4, 3.
    me.x = 0x0102;
    me.y = 0x0304;
    // Ready marks and a picked reward stand for leftovers of the waiting room and the last match;
    // the start has to clear both.
    g_Room.ready[kOtherSeat] = 1;
    g_Room.reward.picked = 1;
    GAME_SUN = kStateMatchLoading;
    Dispatch({15, 1});
    EXPECT_EQ(GAME_SUN, kStateMatch);
    EXPECT_EQ(g_MatchInPlay, 1);
    EXPECT_EQ(g_Room.ready[kOtherSeat], 0);
    EXPECT_EQ(g_Room.reward.picked, 0);
    EXPECT_EQ(g_Room.matchStartTime, 20000u);
    EXPECT_EQ(g_Room.tagSeconds, 60);
    EXPECT_EQ(refills_, 1);
    EXPECT_EQ((std::vector<int>{me.baseHp, me.baseKi, me.basePunch, me.baseKick, me.baseDefence}),
              (std::vector<int>{11, 12, 13, 14, 15}));
    // Only the rival is sent the message; the local row sits in a seat too but gets none. The HP
    // bytes 0xE8, 3, 0, 0 are 232 + 3 * 256 = 1000, the value the refill gives.
    const std::vector<SentPeerMessage> sent = recorder_.PeerMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].userIndex, kOther);
    EXPECT_EQ(sent[0].opcode, 16);
    // target 12; seat 0; sender 0; x, y; type 4; HP 1000; the five base stats
    EXPECT_EQ(sent[0].body, (Bytes{12, 0, 0, 0, 0, 2, 1, 4, 3, 4, 0xE8, 3, 0, 0, 11, 0, 12, 0, 13, 0, 14, 0, 15, 0}));
}

TEST_F(MatchTest, TheBossesOfAKoTheBossRoomStartWith30000HpAfterTheRefill) {
    Entry().category = kCategoryModes;
    Entry().variant = 5;
    // Boss members are rows, not seats, hence 12 here and not 10.
    g_Room.bossMembers[0] = kOther;
    g_Room.bossMembers[1] = -1;
    Dispatch({15, 1});
    // The refill fake has written 1000 to this row during the same dispatch, so the boss HP only
    // survives if it is set afterwards.
    EXPECT_EQ(Users()[kOther].hp, kBossHp);
    EXPECT_EQ(Users()[0].hp, 1000);
    // With the boss row still named, variant 4 brings it back to 1000: the raised HP belongs to
    // variant 5, and the second start does not keep it from the first.
    Entry().variant = 4;
    Dispatch({15, 1});
    EXPECT_EQ(Users()[kOther].hp, 1000);
}

TEST_F(MatchTest, AnItemRecordGoesIntoTheNamedInventorySlotAndBadPlacesAreDropped) {
    // row 12, page 4, slot 29; index 7, count 3, character 1, life 9, five stats, no options, periods 0 and 5
    const Bytes item = {7, 0, 0, 0, 3, 0, 0, 0, 1, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                        0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
    // Puts a head of opcode, sub 2, row, page and slot before the same record, so the cases differ
    // only in the place they name.
    auto message = [&](Bytes head) {
        head.insert(head.end(), item.begin(), item.end());
        return head;
    };
    Dispatch(message({15, 2, kOther, 0, 4, 29}));
    EXPECT_EQ(Users()[kOther].inventory[4][29].GetEndTime(), 5);
    // Each head is wrong in one field: row 0x019B = 411, page 5, slot 30, row -1. The accepted
    // message above used page 4 and slot 29, so these sit right past the last page and slot.
    for (const Bytes& head : {Bytes{15, 2, 0x9B, 0x01, 0, 0}, Bytes{15, 2, kOther, 0, 5, 0},
                              Bytes{15, 2, kOther, 0, 0, 30}, Bytes{15, 2, 0xFF, 0xFF, 0, 0}}) {
        Dispatch(message(head));
        EXPECT_EQ(Users()[kOther].inventory[0][0].GetEndTime(), 0);
    }
    // The four bad places count as undecodable messages, so a wrong place is refused together with
    // its record and leaves a trace in the counts.
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 4u);
}

}  // namespace
