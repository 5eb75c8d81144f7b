/*
 * Plays hand-built messages into the client and checks what they leave behind in the user rows.
 * The fixture starts in the zone state with the local user present in zone 2; a test then sends
 * its messages, reads the row back and compares the count of refused messages. Where a user comes
 * into view, the zone record goes first and the zone view second. Peer links are followed through
 * the pending and settled marks of the row and through the shared connect phase.
 */
#include <gtest/gtest.h>

#include "GradeMarkProbe.h"
#include "VillageFixture.h"
#include "core/GameState.h"
#include "core/ZoneId.h"
#include "world/UserList.h"

namespace {

using wire::SampleUser;
using wire::ZoneRecord;
using wire::ZoneView;

class ZoneUsersTest : public VillageTest {
protected:
    // Zone 2 is the place the connect cases compare against: a roomless peer in zone 2 shares the
    // field with the local user, one in zone 9 does not.
    void SetUp() override {
        VillageTest::SetUp();
        GAME_SUN = kStateZone;
        Row(kLocalRow).present = 1;
        Row(kLocalRow).zone = 2;
    }
    // Type 94 and 93: i16 user index.
    static wire::Bytes PeerConnect(int16_t index) { return {94, uint8_t(index), uint8_t(index >> 8)}; }
    static wire::Bytes ConnectSuccess(int16_t index) { return {93, uint8_t(index), uint8_t(index >> 8)}; }
    // Type 42 sub 1: index, zone left, zone entered.
    static wire::Bytes Moved(int16_t index, int16_t left, int16_t entered) {
        // Every 16-bit value travels low byte first, so zone 683 goes out as 171, 2 and a zone of
        // -1 as 255, 255.
        return {42, 1, uint8_t(index), uint8_t(index >> 8), uint8_t(left), uint8_t(left >> 8), uint8_t(entered),
                uint8_t(entered >> 8)};
    }
};

TEST_F(ZoneUsersTest, AUserComingIntoViewIsPlacedOffTheMapAndConnected) {
    wire::VillageUser u = SampleUser(33, 640, 420, 2, 7733);
    u.record.guildName = std::string(50, 'g');  // the row keeps what fits
    Send(ZoneRecord(u.record));
    Send(ZoneView(u.view));
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(Row(33).present, 1);
    EXPECT_EQ(Row(33).nickname, "user33");
    EXPECT_EQ(std::string(Row(33).guildName), std::string(39, 'g'));
    // The sent place is kept as the reported position, while the user itself stands at -1000,
    // -1000 with its link still pending.
    EXPECT_EQ(Row(33).reportedX, 640);
    EXPECT_EQ(At(33), std::pair(-1000, -1000));
    EXPECT_EQ(Row(33).peerConnectPending, 1);
    EXPECT_TRUE(recorder_.Requests().empty());
}

// Field 25 of the zone record is the character slot, not the card grade of
// the entry record: a user who comes into view keeps the grade mark it had.
TEST_F(ZoneUsersTest, TheZoneRecordsCharacterSlotShowsNoGradeMark) {
    GradeMarkProbe marks;
    // The row starts without a grade, so the probe must still read -1 after the view. Slot 3 and
    // grade 5 differ, and a mark appearing too early would show that field 25 had been taken for a
    // grade.
    Row(33).cardGrade = 0;
    wire::VillageUser u = SampleUser(33, 640, 420, 2, 7733);
    u.record.character = 3;
    u.record.cardGrade = 5;
    Send(ZoneRecord(u.record));
    Send(ZoneView(u.view));
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(marks.Frame(33), -1);
    Send(wire::EnterRecord(u.record));  // there field 25 is the grade: 5's first frame
    EXPECT_EQ(marks.Frame(33), 0);
}

TEST_F(ZoneUsersTest, TheLocalUserInTheTutorialStandsAtItsStartAndSaysItsPeersAreSetUp) {
    // The sent place 900, 900 must lose against the fixed tutorial start of 58, 630, so the two
    // are chosen far apart.
    wire::VillageUser me = SampleUser(kLocalRow, 900, 900, kTutorialZone, 7705);
    Send(ZoneRecord(me.record));
    Send(ZoneView(me.view));
    EXPECT_EQ(At(kLocalRow), std::pair(58, 630));
    EXPECT_EQ(Row(kLocalRow).facing, kFacingRight);
    EXPECT_EQ(Row(kLocalRow).peerConnectPending, 0) << "no link to itself";
    EXPECT_EQ(RequestTypes(), std::vector<RequestType>{RequestType::kPeerSetupDone});
}

TEST_F(ZoneUsersTest, AConnectRequestStartsTheLinkOnlyWhereThePlaceAllowsIt) {
    struct Case {
        int state;
        int16_t room, zone;
        bool connects, worldPhase;
    };
    // A room number of 0 or more is represented by 3 and links even from zone 9. Without a room
    // the number must be exactly -1: the last row has the right state and zone, yet -2 does not
    // connect.
    const Case cases[] = {
        {kStateZone, 3, 9, true, false},       // a room member: any state, any zone
        {kStateChannelSelect, 3, 9, true, false},
        {kStateZone, -1, 2, true, true},       // no room: same zone in the field
        {kStateRoomLobby, -1, 2, true, true},
        {kStateChannelSelect, -1, 2, false, false},
        {kStateZone, -1, 9, false, false},     // another zone
        {kStateZone, -2, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " room " << c.room << " zone " << c.zone);
        // Every case begins with a stale link phase and no pending mark, so a restart seen
        // afterwards belongs to this message and not to the case before it.
        MarkPeerLinkStale();
        GAME_SUN = c.state;
        Row(40).roomNumber = c.room;
        Row(40).zone = c.zone;
        Row(40).peerConnectPending = 0;
        Send(PeerConnect(40));
        EXPECT_EQ(Row(40).peerConnectPending, c.connects ? 1 : 0);
        EXPECT_EQ(PhaseRestarted(), c.connects);
        // The world flag tells the two kinds of link apart: room 3 connects with the flag at 0,
        // while room -1 in zone 2 connects with it at 1.
        EXPECT_EQ(g_WorldPeerConnect, c.worldPhase ? 1 : 0);
    }
    Send(PeerConnect(kLocalRow));
    EXPECT_EQ(Row(kLocalRow).peerConnectPending, 0);
}

TEST_F(ZoneUsersTest, ASuccessSettlesTheLink) {
    Row(41).BeginPeerConnect();
    // The captured text is thrown away unread; the capture just keeps it out of the test output.
    testing::internal::CaptureStderr();
    Send(ConnectSuccess(41));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Row(41).peerLinkSettled, 1);
    EXPECT_EQ(Row(41).peerConnectPending, 0);
}

TEST_F(ZoneUsersTest, AMoveStoresTheZoneAndTakesTheUserOffThePlaceItLeft) {
    Row(50).accountId = "acct50";
    Row(50).zone = 2;
    // The user is put on both lists, the place's and that of zone 2, because leaving the zone has
    // to take it off both.
    g_PlaceUsers.AddUser("acct50", "user50", 50);
    ZoneUserList(2)->AddUser("acct50", "user50", 50);
    Send(Moved(50, -1, 2));
    EXPECT_TRUE(g_PlaceUsers.ContainsIndex(50)) << "a zone left of -1 only sets the zone";
    Send(Moved(50, 2, 6));
    EXPECT_EQ(Row(50).zone, 6);
    EXPECT_FALSE(g_PlaceUsers.ContainsIndex(50));
    EXPECT_FALSE(ZoneUserList(2)->ContainsIndex(50));
    EXPECT_EQ(Refused(), 0u);
}

// Rows 400..410 belong to the user table as well: a user announced there is
// stored and brought into view like any other.
TEST_F(ZoneUsersTest, RowsPastThePlaceUpTo410AreUsersToo) {
    // Row 410 is the last one of the table; index 411 is refused in the test of indexes outside
    // it.
    wire::VillageUser u = SampleUser(410, 640, 420, 2, 7710);
    Send(ZoneRecord(u.record));
    Send(ZoneView(u.view));
    Send(wire::ZonePageValue(410, 3));
    Send(Moved(410, -1, 2));
    Send(ConnectSuccess(410));
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(Row(410).nickname, "user410");
    EXPECT_EQ(Row(410).present, 1);
    EXPECT_EQ(Row(410).extraInventory, 3);
    EXPECT_EQ(Row(410).peerLinkSettled, 1);
}

// A view with more character texts than the row's 26 records keeps the first
// 26 and drops the rest, not the user.
TEST_F(ZoneUsersTest, CharacterTextsPastTheRecordsAreReadAndDropped) {
    wire::VillageUser u = SampleUser(34, 640, 420, 2, 7734);
    // Two texts more than the row can hold. A reader that stopped after 26 would take the
    // remaining two for the fields behind them, and the account number would come out wrong.
    u.view.characterOptions.assign(28, "");
    u.view.account = 0x0102030405060708ull;
    Send(ZoneRecord(u.record));
    Send(ZoneView(u.view));
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(Row(34).present, 1);
    EXPECT_EQ(Row(34).serial, 0x0102030405060708ull) << "the fields after the texts are read in place";
}

TEST_F(ZoneUsersTest, IndexesOutsideTheTableDropTheMessage) {
    wire::VillageUser outside = SampleUser(411, 1, 1, 2, 1);
    // Most of these are wrong in a single value: the user index, the zone entered, the zone left
    // or the side. A zone left of -1 is allowed elsewhere, so -2 is the first bad one below it.
    const wire::Bytes messages[] = {
        ZoneRecord(outside.record), ZoneView(outside.view), wire::ZonePageValue(411, 7), PeerConnect(411),
        PeerConnect(32767), ConnectSuccess(411), Moved(411, 2, 3), Moved(50, 2, 683), Moved(50, -2, 3),
        {42, 2, 50, 0, 2},  // war side 2
    };
    for (const wire::Bytes& m : messages) Send(m);
    // The count has to equal the number of messages sent, ten here, so one that slipped through
    // would show.
    EXPECT_EQ(Refused(), std::size(messages));
    // Row 50 was named by messages whose index was good but whose zone was not; its zone must not
    // have been half written.
    EXPECT_EQ(Row(50).zone, 0);
    EXPECT_FALSE(PhaseRestarted());
    // a negative index ends these without a word
    ResetGameDispatchCounts();
    for (const wire::Bytes& m : {PeerConnect(-1), ConnectSuccess(-1), ZoneView(SampleUser(-1, 1, 1, 2, 1).view)})
        Send(m);
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(ZoneUsersTest, ThePageValueOfAnotherUserIsStoredButNotTheOwn) {
    Send(wire::ZonePageValue(60, 3));
    Send(wire::ZonePageValue(kLocalRow, 3));
    EXPECT_EQ(Row(60).extraInventory, 3);
    // The same value 3 was sent for both rows, so the 0 here shows that the local user's own value
    // is not taken from this message.
    EXPECT_EQ(Row(kLocalRow).extraInventory, 0);
}

}  // namespace
