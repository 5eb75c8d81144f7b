// Game-server messages that write the battle room's seats and the current
// room's values (9, 10, 18, 19, 20, 13, 16, 23, 24, 26, 47, 50, 107), their
// bytes written by hand from the message tables.
#include <gtest/gtest.h>

#include "RoomFixture.h"

namespace {

using wire::Writer;

// Room number of the tests, used both to seat the local user and as the index into g_RoomList.
constexpr int16_t kRoom = 3;

// Each test starts in room 3 with the local user in seat 0 and user row 30 in seat 1. The other
// seats the tests touch start empty, so a test can tell an occupied seat from an empty one without
// seating anyone else.
class RoomSlotMessagesTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        SeatLocalUserIn(kRoom, {{1, 30}});
    }
};

TEST_F(RoomSlotMessagesTest, TeamModeGivesSeatsZeroToFiveTheirLettersAndLeavesTheRest) {
    struct Case {
        uint8_t mode, letter;
        uint8_t want[6];
    };
    // Mode 0 ignores the letter and gives seat n the plain number n, not a letter. Modes 1 and 2
    // give the letter sent to all six seats.
    const Case cases[] = {
        {0, 'A', {0, 1, 2, 3, 4, 5}},  // free play: every fighter its own team
        {0, 'B', {0, 1, 2, 3, 4, 5}},
        {1, 'B', {'B', 'B', 'B', 'B', 'B', 'B'}},
        {2, 'A', {'A', 'A', 'A', 'A', 'A', 'A'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " letter " << c.letter);
        // Every seat gets values that no case expects in seats 0 to 5, so a seat the message skips
        // cannot pass on what the previous case left.
        for (int s = 0; s < kRoomSeats; ++s) {
            g_Room.ready[s] = 1;
            g_Room.teams[s] = 'Z';
        }
        Send({19, c.mode, c.letter});
        for (int s = 0; s < 6; ++s) {
            EXPECT_EQ(g_Room.teams[s], c.want[s]) << "seat " << s;
            EXPECT_EQ(g_Room.ready[s], 0) << "seat " << s;
        }
        // From seat 6 on both presets must survive: the message neither changes the team nor takes
        // back the ready flag there.
        for (int s = 6; s < kRoomSeats; ++s) {
            EXPECT_EQ(g_Room.teams[s], 'Z') << "seat " << s;
            EXPECT_EQ(g_Room.ready[s], 1) << "seat " << s;
        }
    }
}

TEST_F(RoomSlotMessagesTest, TheVariantDecidesTheExtraValueOfKindsSevenAndEight) {
    struct Case {
        int8_t kind, category;
        uint8_t variant;
        int8_t want;
    };
    // In category 4, kind 8 gets 5 for variants 0 to 2 and 4 for variant 3, while kind 7 gets 5
    // for variant 1 alone and 4 for the other two. Any other pairing here leaves the extra value
    // alone.
    const Case cases[] = {
        {8, 4, 0, 5}, {8, 4, 1, 5}, {8, 4, 2, 5}, {8, 4, 3, 4},
        {8, 3, 0, 9},                            // kind 8 outside category 4 keeps its value
        {7, 4, 0, 4}, {7, 4, 1, 5}, {7, 4, 2, 4},
        {3, 4, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " category " << int(c.category) << " variant "
                                          << int(c.variant));
        RoomListEntry& e = g_RoomList[kRoom];
        e.kind = c.kind;
        e.category = c.category;
        // No variant produces 9, so a 9 in the want column means that the extra value was not
        // written. The variant itself is stored in every case.
        e.extra = 9;
        Send({24, c.variant});
        EXPECT_EQ(e.variant, c.variant);
        EXPECT_EQ(e.extra, c.want);
    }
}

TEST_F(RoomSlotMessagesTest, TheRoomsValuesNeedARoom) {
    Send({47, 2});
    Send({50, 1});
    EXPECT_EQ(g_RoomList[kRoom].extra, 2);
    EXPECT_EQ(g_RoomList[kRoom].itemUse, 1);
    // Each change of item use adds its own line to the waiting room's log, so the log must hold
    // the line for 1 followed by the line for 0.
    Send({50, 0});
    EXPECT_EQ(LogText(ChatLogId::kWaitingRoom), K("아이템 전입니다") + K("노템 전입니다"));

    // Without a room the messages have no entry to write to. Entry 0 is compared with a copy
    // because a number of -1 bent to the first entry would show there. They are ignored, not
    // refused, so the refusal count stays 0.
    g_RoomNumber = -1;
    const RoomListEntry before = g_RoomList[0];
    Send({24, 1});
    Send({47, 7});
    Send({50, 1});
    EXPECT_EQ(g_RoomList[0].variant, before.variant);
    EXPECT_EQ(g_RoomList[0].extra, before.extra);
    EXPECT_EQ(g_RoomList[0].itemUse, before.itemUse);
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(RoomSlotMessagesTest, ASeatInFullSeatsItsPlayerWithItsFighter) {
    // The bytes after the type are seat 4, host seat 2, the user's row, ready, team, first fighter
    // and level. Since the row is the local user's, the message must also move g_OwnSlot to 4.
    Send(Writer().U8(9).I8(4).U8(2).I16(kLocalRow).U8(1).U8('B').U8(6).U8(33));
    EXPECT_EQ(g_HostSlot, 2);
    EXPECT_EQ(g_Room.players[4], kLocalRow);
    EXPECT_EQ(g_Room.ready[4], 1);
    EXPECT_EQ(g_Room.teams[4], 'B');
    EXPECT_EQ(g_Room.firstCharacters[4], 6);
    EXPECT_EQ(Row(kLocalRow).level, 33);
    EXPECT_EQ(Row(kLocalRow).characterType, 6);
    EXPECT_EQ(g_OwnSlot, 4);

    // User -1 empties the seat, though the other fields still follow in the message. The own seat
    // must stay 4, as the seat emptied is another one.
    Send(Writer().U8(9).I8(5).U8(2).I16(-1).U8(0).U8('A').U8(3).U8(50));  // an empty seat
    EXPECT_EQ(g_Room.players[5], -1);
    EXPECT_EQ(g_OwnSlot, 4);
    Send(Writer().U8(9).I8(-1));  // no seat: nothing more
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(RoomSlotMessagesTest, CharactersGoToTheSeatAndOnlyAnOccupiedSeatChangesARow) {
    Row(30).characterType = 1;
    // Type 10 names a seat and its second fighter. It stores the fighter whether or not anybody
    // sits there, as seat 7 shows below.
    Send({10, 1, 8});
    EXPECT_EQ(g_Room.secondCharacters[1], 8);
    Send({10, 7, 9});  // empty seat
    EXPECT_EQ(g_Room.secondCharacters[7], 9);
    // Type 18 carries the seat, which of the two fighters it means, the fighter and a card grade.
    // Fighter 1 also reaches the user's row: seat 1 holds row 30, whose type goes from 1 to 11.
    Send(Writer().U8(18).I16(1).U8(1).U8(11).U8(3));
    EXPECT_EQ(g_Room.firstCharacters[1], 11);
    EXPECT_EQ(Row(30).characterType, 11);
    EXPECT_EQ(Row(30).cardGrade, 3);
    Send(Writer().U8(18).I16(1).U8(2).U8(4).U8(2));
    EXPECT_EQ(g_Room.secondCharacters[1], 4);
    EXPECT_EQ(Row(30).characterType, 11) << "the second character goes to the alternate body";
    Send(Writer().U8(18).I16(1).U8(3));  // neither character: nothing more
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(RoomSlotMessagesTest, ASeatMoveOfAnotherUserLeavesTheOwnSeatAndThePendingFlag) {
    g_Room.requestPending = 1;
    // User 30 moves from seat 1 to seat 12, with team and both fighters. The old seat must be
    // emptied, and the pending request stays because it belongs to the local user.
    Send(Writer().U8(20).U8(2).I16(30).I16(1).I16(12).U8('B').U8(5).U8(6));
    EXPECT_EQ(g_Room.players[1], -1);
    EXPECT_EQ(g_Room.players[12], 30);
    EXPECT_EQ(g_Room.teams[12], 'B');
    EXPECT_EQ(g_Room.firstCharacters[12], 5);
    EXPECT_EQ(g_Room.secondCharacters[12], 6);
    EXPECT_EQ(Row(30).characterType, 5);
    EXPECT_EQ(g_OwnSlot, 0);
    EXPECT_EQ(g_Room.requestPending, 1);

    // The same message for the local user's row does two things more: it moves g_OwnSlot to 10 and
    // ends the pending request.
    Send(Writer().U8(20).U8(2).I16(kLocalRow).I16(0).I16(10).U8('B').U8(2).U8(3));
    EXPECT_EQ(g_OwnSlot, 10);
    EXPECT_EQ(g_Room.players[0], -1);
    EXPECT_EQ(g_Room.requestPending, 0);

    // Form 1 changes only the team letter of a seat. Form 0, sent last, has no fields and just
    // clears the pending flag.
    Send(Writer().U8(20).U8(1).I16(10).U8('A'));
    EXPECT_EQ(g_Room.teams[10], 'A');
    g_Room.requestPending = 1;
    Send({20, 0});
    EXPECT_EQ(g_Room.requestPending, 0);
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(RoomSlotMessagesTest, TheHostReadyFlagsMembersAndOpenSeats) {
    g_KicksUsed = 3;
    Send({13, 0});  // the same host: the kicks start again all the same
    EXPECT_EQ(g_HostSlot, 0);
    EXPECT_EQ(g_KicksUsed, 0);

    // Both animations are put past frame 0 first, so the rewind that comes with the ready flag can
    // be seen.
    Row(30).bodyAni.SetFrame(3);
    Row(30).alternateAni.SetFrame(2);
    Send(Writer().U8(16).I16(1).U8(1));
    EXPECT_EQ(g_Room.ready[1], 1);
    EXPECT_EQ(Row(30).bodyAni.GetFrame(), 0);
    EXPECT_EQ(Row(30).alternateAni.GetFrame(), 0);
    Send(Writer().U8(16).I16(6).U8(1));  // empty seat: the flag only
    EXPECT_EQ(g_Room.ready[6], 1);
    // Seat -1 ends the message before any flag, so these few bytes are complete and not refused.
    Send(Writer().U8(16).I16(-1));
    EXPECT_EQ(Refused(), 0u);

    Writer members;
    members.U8(23);
    // The message has a fixed length of twenty 16-bit rows, so unused places are filled with -1:
    // here 100, 101, 102 and then seventeen times -1.
    for (int i = 0; i < 20; ++i) members.I16(static_cast<int16_t>(i < 3 ? 100 + i : -1));
    Send(members);
    EXPECT_EQ(g_RoomMemberPopup[0], 100);
    EXPECT_EQ(g_RoomMemberPopup[2], 102);
    EXPECT_EQ(g_RoomMemberPopup[19], -1);

    Send({107, 19, 0});
    EXPECT_EQ(g_Room.seatOpen[19], 0);
}

TEST_F(RoomSlotMessagesTest, GoalsCountForTheirSideOnly) {
    g_TeamScoreA = 0;
    // Side B starts at the largest 16-bit value, so its single goal wraps to -32768. The letter 67
    // is 'C', which belongs to neither side and must count for nobody.
    g_TeamScoreB = 32767;
    Send({26, 'A'});
    Send({26, 'B'});
    Send({26, 67});
    Send({26, 'A'});
    EXPECT_EQ(g_TeamScoreA, 2);
    EXPECT_EQ(g_TeamScoreB, -32768) << "16-bit counters wrap";
}

TEST_F(RoomSlotMessagesTest, SeatsAndUsersOutsideTheRoomDropTheMessage) {
    // Each message breaks one field and keeps the others in range, so a refusal can only come from
    // that field. Seats end at 19, which makes 20 the nearest bad one; a user of -1 means an empty
    // seat, but -2 and 411 are errors.
    const wire::Bytes bad[] = {
        Writer().U8(9).I8(20).U8(0).I16(30).U8(0).U8('A').U8(1).U8(1),
        Writer().U8(9).I8(2).U8(20).I16(30).U8(0).U8('A').U8(1).U8(1),   // host seat
        Writer().U8(9).I8(2).U8(0).I16(411).U8(0).U8('A').U8(1).U8(1),
        Writer().U8(9).I8(2).U8(0).I16(-2).U8(0).U8('A').U8(1).U8(1),
        Writer().U8(9).I8(2).U8(0).I16(30).U8(0).U8('A').U8(26).U8(1),   // no such fighter
        Writer().U8(10).I8(20).U8(1),
        Writer().U8(18).I16(20).U8(1).U8(1).U8(0),
        Writer().U8(20).U8(1).I16(20).U8('A'),
        Writer().U8(20).U8(2).I16(30).I16(20).I16(5).U8('A').U8(1).U8(1),  // old seat
        Writer().U8(20).U8(2).I16(30).I16(-1).I16(5).U8('A').U8(1).U8(1),
        Writer().U8(20).U8(2).I16(30).I16(1).I16(20).U8('A').U8(1).U8(1),
        Writer().U8(20).U8(2).I16(411).I16(1).I16(5).U8('A').U8(1).U8(1),
        Writer().U8(13).U8(20),
        Writer().U8(16).I16(20).U8(1),
        Writer().U8(107).U8(20).U8(0),
    };
    Writer members;
    members.U8(23);
    // Only the last of the twenty rows is bad, so the whole list has to be checked before it is
    // accepted.
    for (int i = 0; i < 20; ++i) members.I16(i == 19 ? 411 : -1);
    std::vector<wire::Bytes> all(std::begin(bad), std::end(bad));
    all.push_back(members);
    g_HostSlot = 0;
    for (const wire::Bytes& message : all) Send(message);
    // One refusal for each message: the fifteen above and the member list make 16.
    EXPECT_EQ(Refused(), all.size());
    EXPECT_EQ(g_HostSlot, 0);
    // A dropped message must leave nothing half done. Seat 2 was the target of good users with a
    // bad host seat or fighter, and seat 5 of moves with a bad old seat or user, so both must
    // still be empty.
    EXPECT_EQ(g_Room.players[1], 30);
    EXPECT_EQ(g_Room.players[2], -1);
    EXPECT_EQ(g_Room.players[5], -1);
    EXPECT_EQ(g_RoomMemberPopup[0], -1);
    EXPECT_EQ(Row(30).characterType, 0);
}

}  // namespace
