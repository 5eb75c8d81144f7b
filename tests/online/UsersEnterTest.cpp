/*
 * Sends the messages by which users enter and leave the place and checks the rows, lists and
 * addresses they change. An arrival takes two messages in order: the record, which fills the
 * user's row, and the view, which goes with showing the user. The local row is made present in
 * zone 2 first, because the checks compare arrivals with where the local user stands. Messages
 * that break a limit are dropped whole and counted as refused.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "VillageFixture.h"
#include "core/GameState.h"
#include "core/Options.h"
#include "hud/UserPanels.h"
#include "messages/ChatLog.h"
#include "world/UserList.h"

namespace {

using wire::EnterRecord;
using wire::EnterView;
using wire::SampleUser;

class UsersEnterTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        Row(kLocalRow).present = 1;
        Row(kLocalRow).zone = 2;
    }
};

TEST_F(UsersEnterTest, TheBaseRecordFillsItsRow) {
    wire::VillageUser u = SampleUser(12, 300, 480, 2, 7712);
    u.record.lan.ip[3] = 9;
    u.record.publicAddress = {{203, 0, 113, 5}, 40000};
    u.record.character = 3;
    u.record.room = -1;
    u.record.guild = 44;
    u.record.guildName = "Owls";
    u.record.party = 1;
    u.record.partyNumber = 17;
    u.record.skills = "3:0:7,3:6:2";
    Row(12).skills.SetLevel(9, 9, 9);  // a former user's points go
    // The record alone is sent here, so everything checked below is filled in before any view
    // message arrives.
    Send(EnterRecord(u.record));

    const User& r = Row(12);
    EXPECT_EQ(r.nickname, "user12");
    EXPECT_EQ(r.accountId, "acct12");
    EXPECT_EQ(r.characterType, 3);
    EXPECT_EQ(r.baseHp, 100);
    EXPECT_EQ(r.baseKi, 50);
    EXPECT_EQ(At(12), std::pair(300, 480));
    EXPECT_EQ(r.reportedX, 300);
    EXPECT_EQ(r.reportedY, 480);
    EXPECT_EQ(r.zone, 2);
    EXPECT_EQ(r.guildId, 44);
    EXPECT_STREQ(r.guildName, "Owls");
    // The row keeps the party's number, 17, and not the record's other party field, which is 1.
    EXPECT_EQ(r.partyId, 17);
    EXPECT_EQ(r.userIndex, 12);
    // The text must equal the record's exactly: had the old skills been merged and not replaced,
    // 9:9:9 would appear in it too.
    EXPECT_EQ(r.skills.ToText(), "3:0:7,3:6:2");
    // the rows keep the addresses as the peers exchange them: network order
    const uint8_t lanIp[4] = {127, 0, 0, 9}, publicIp[4] = {203, 0, 113, 5};
    // High byte first: 7712 is 0x1E20, sent as 0x1E, 0x20, and 40000 is 0x9C40. Comparing raw
    // bytes keeps the check free of the machine's own byte order.
    const uint8_t lanPort[2] = {7712 >> 8, 7712 & 0xFF}, publicPort[2] = {40000 >> 8, 40000 & 0xFF};
    EXPECT_EQ(std::memcmp(&r.peerLanAddress.address, lanIp, 4), 0);
    EXPECT_EQ(std::memcmp(&r.peerLanAddress.port, lanPort, 2), 0);
    EXPECT_EQ(std::memcmp(&r.peerAddress.address, publicIp, 4), 0);
    EXPECT_EQ(std::memcmp(&r.peerAddress.port, publicPort, 2), 0);
    EXPECT_EQ(r.peerAddress.family, kPeerAddressFamily);
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(UsersEnterTest, AnotherUserShowsUpOffTheMapWithTheWarFieldsFightFlag) {
    // The expected flags run 1, 0, 1, 1, 0, so the fight flag must be cleared as well as set on
    // the way; a value left from the zone before would fail.
    for (auto [zone, fight] : {std::pair{5, 1}, {8, 0}, {4, 1}, {7, 1}, {3, 0}}) {
        SCOPED_TRACE(zone);
        Row(kLocalRow).zone = static_cast<int16_t>(zone);
        wire::VillageUser u = SampleUser(30, 500, 600, static_cast<int16_t>(zone), 7730);
        Send(EnterRecord(u.record));
        Send(EnterView(u.view));
        EXPECT_EQ(Row(30).present, 1);
        // The record says (500, 600), but another user's row waits off the map until its link is
        // set up.
        EXPECT_EQ(At(30), std::pair(-1000, -1000));
        EXPECT_EQ(Row(30).serial, 1030u);
        EXPECT_EQ(Row(30).hostile, fight);
        EXPECT_EQ(g_FightEnabled, fight);
    }
    EXPECT_EQ(GetPeerServerAddress().port, 0) << "only the local user's arrival names the UDP server";
}

TEST_F(UsersEnterTest, TheLocalUsersArrivalNamesTheChannelsUdpServer) {
    // The row's guild and the arriving record's guild are both 8, so the guild check at the end
    // finds a match.
    Row(kLocalRow).guildId = 8;
    wire::VillageUser me = SampleUser(kLocalRow, 100, 200, 2, 7705);
    me.record.guild = 8;
    Send(EnterRecord(me.record));
    Send(EnterView(me.view));
    EXPECT_EQ(GetPeerServerAddress().ip, (std::array<uint8_t, 4>{10, 1, 2, 3}));
    // The last digit of the user's row picks one of ten ports starting 10 above the channel's: row
    // 12 would get the channel's port plus 12.
    EXPECT_EQ(GetPeerServerAddress().port, kPickedChannelPort + 10 + kLocalRow % 10);
    // Unlike other users, the local one needs no link and stands at the record's position at once.
    EXPECT_EQ(At(kLocalRow), std::pair(100, 200));
    // its own guild check lists the local user with its guild
    EXPECT_TRUE(g_GuildMembers.ContainsIndex(kLocalRow));
}

TEST_F(UsersEnterTest, TheHpRefillTopsTheRowUp) {
    Row(20).baseHp = 300;
    Row(20).hp = 1;
    Send(wire::EnterHpRefill(20));
    EXPECT_EQ(Row(20).hp, Row(20).GetMaxHp());
    // Guards the line above, which would also hold without a refill if the maximum were 1.
    EXPECT_GT(Row(20).hp, 1);
}

TEST_F(UsersEnterTest, BadIndexesAndCountsDropTheWholeMessage) {
    struct Case {
        const char* what;
        wire::Bytes message;
        bool refused;
    };
    // Limits differ by message: records and views are tried with row 411, past the user table,
    // while the HP refill already refuses row 400.
    wire::VillageUser outside = SampleUser(411, 1, 1, 2, 1);
    wire::VillageUser far = SampleUser(32767, 1, 1, 2, 1);
    wire::VillageUser negative = SampleUser(-1, 1, 1, 2, 1);
    // This and the other bad fields below use row 40, a valid row, so that the field alone is the
    // reason for the refusal.
    wire::VillageUser badType = SampleUser(40, 1, 1, 2, 1);
    badType.record.character = 26;
    wire::VillageUser badZone = SampleUser(40, 1, 1, 683, 1);
    wire::VillageUser badParty = SampleUser(40, 1, 1, 2, 1);
    badParty.record.partyNumber = 400;
    wire::VillageUser longGuild = SampleUser(40, 1, 1, 2, 1);
    longGuild.record.guildName = std::string(40, 'g');
    const Case cases[] = {
        {"record of row 411", EnterRecord(outside.record), true},
        {"record of row 32767", EnterRecord(far.record), true},
        {"view of row 411", EnterView(outside.view), true},
        {"refill of row 400", wire::EnterHpRefill(400), true},
        {"fighter type 26", EnterRecord(badType.record), true},
        {"zone 683", EnterRecord(badZone.record), true},
        {"party 400", EnterRecord(badParty.record), true},
        {"guild name of 40 bytes", EnterRecord(longGuild.record), true},
        {"negative index ends the record", EnterRecord(negative.record), false},
        {"negative index ends the view", EnterView(negative.view), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts start from zero for each case, so a refusal cannot be credited to the case
        // before.
        ResetGameDispatchCounts();
        Send(c.message);
        // A negative index marks the end and is no fault: the message stops without being counted
        // as refused.
        EXPECT_EQ(Refused(), c.refused ? 1u : 0u);
        // A fault found late in a record, such as the guild name, must leave nothing of the
        // earlier fields behind, so the name stays empty.
        EXPECT_TRUE(Row(40).nickname.empty());
        EXPECT_EQ(Row(40).present, 0);
    }
}

TEST_F(UsersEnterTest, ALogoutTakesTheUserOffThePlace) {
    wire::VillageUser u = SampleUser(30, 500, 600, 2, 7730);
    Send(EnterRecord(u.record));
    Send(EnterView(u.view));
    // The user is put into each list directly, so the checks after the logout do not depend on
    // which lists an arrival fills.
    g_PlaceUsers.AddUser("acct30", "user30", 30);
    g_WaitingUsers.AddUser("acct30", "user30", 30);
    ZoneUserList(2)->AddUser("acct30", "user30", 30);
    ASSERT_EQ(Row(30).present, 1);
    g_SelectedUserIndex = 30;
    g_Tournament.last16[3] = 30;
    g_Tournament.last8[1] = 30;
    // what the row threw and its link go with it; action 19's stars are no match effect
    Row(30).viaRelay = Row(30).peerLinkSettled = 1;
    Row(30).throwSlots.action21.active = Row(30).throwSlots.action27.active = 1;
    Row(30).throwSlots.action19[0].active = 1;

    Send(wire::UserLogout(u.record, 1));

    EXPECT_EQ(Row(30).viaRelay, 0);
    EXPECT_EQ(Row(30).peerLinkSettled, 0);
    EXPECT_EQ(Row(30).throwSlots.action21.active, 0);
    EXPECT_EQ(Row(30).throwSlots.action27.active, 0);
    EXPECT_EQ(Row(30).throwSlots.action19[0].active, 1);

    EXPECT_EQ(Row(30).present, 0);
    EXPECT_FALSE(g_PlaceUsers.ContainsIndex(30));
    EXPECT_FALSE(g_WaitingUsers.ContainsIndex(30));
    EXPECT_FALSE(ZoneUserList(2)->ContainsIndex(30));
    // A place in the tournament that held the user is emptied to -1 and not to 0, as 0 is a valid
    // row.
    EXPECT_EQ(g_Tournament.last16[3], -1);
    EXPECT_EQ(g_Tournament.last8[1], -1);
    EXPECT_EQ(g_SelectedUserIndex, -1);
}

TEST_F(UsersEnterTest, FriendsAreMarkedOnlineAndOfflineWithALineEach) {
    GetChatLog(ChatLogId::kPersonal).SetArea(0, 0, 800, 200, kChatLogRowHeight);  // wide: one line a message
    // The friend is known by name before anyone enters; the arrival then gives the entry its row,
    // 31, as key.
    g_FriendList.AddNames("acct31", "user31");
    wire::VillageUser friendUser = SampleUser(31, 1, 1, 2, 1);
    wire::VillageUser stranger = SampleUser(32, 1, 1, 2, 1);
    for (const auto* u : {&friendUser, &stranger}) {
        Send(EnterRecord(u->record));
        Send(EnterView(u->view));
    }
    ASSERT_EQ(g_FriendList.Entries().size(), 1u);
    EXPECT_EQ(g_FriendList.Entries()[0].key, 31);
    EXPECT_EQ(g_FriendList.Entries()[0].online, 1);
    const ChatLog& log = GetChatLog(ChatLogId::kPersonal);
    // Two users have arrived but only one line was written: the stranger's arrival is silent too.
    ASSERT_EQ(log.LineCount(), 1);
    EXPECT_NE(log.Line(0).text.find("user31"), std::string::npos);

    Send(wire::UserLogout(stranger.record));
    EXPECT_EQ(log.LineCount(), 1) << "a stranger leaves without a word";
    Send(wire::UserLogout(friendUser.record));
    // The entry stays in the list and only its online mark is cleared.
    EXPECT_EQ(g_FriendList.Entries()[0].online, 0);
    EXPECT_EQ(log.LineCount(), 2);
}

TEST_F(UsersEnterTest, ALogoutOfARowOutsideThePlaceIsDropped) {
    // Row 400 is the first past the place's players, so this tests the limit itself.
    wire::VillageUser u = SampleUser(400, 1, 1, 2, 1);
    Send(wire::UserLogout(u.record, 1));
    EXPECT_EQ(Refused(), 1u);
}

}  // namespace
