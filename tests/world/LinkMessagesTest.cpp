// The peer link's own messages: bytes from the catalogue's layouts, and who gets them.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "support/SendRecorder.h"
#include "player/User.h"
#include "world/LinkMessages.h"
#include "world/Room.h"
#include "world/UserList.h"
#include "support/CoreReset.h"

namespace {

// The local row is not 0, so a sender's index that was left unset in a body would show.
constexpr int kLocal = 3;
constexpr int kZone = 15;

// Two bytes a value, low byte first; negative values keep their two's complement form, so -2
// becomes FE FF.
std::vector<uint8_t> I16s(std::initializer_list<int> values) {
    std::vector<uint8_t> b;
    for (int v : values) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    }
    return b;
}

// Each test starts with the local user alone in a zone, with an established link, and with every
// room seat empty at -1. Tests add others through Join() or by seating rows directly, call one
// sender and read the recorder. The user table must exist before Join() writes to it.
class LinkMessages : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreState();
        SetUsers(MakeOwnedArray<User>(kUserCount));
        ClearAllUserLists();
        g_localUserIndex = kLocal;
        g_RoomNumber = -1;
        for (int16_t& seat : g_Room.players) seat = -1;
        GAME_SUN = kStateZone;
        Join(kLocal, true);
    }
    void TearDown() override {
        for (int16_t& seat : g_Room.players) seat = -1;
        GAME_SUN = 0;
    }
    static User& Row(int r) { return GameData::Instance()->GetUsers()[r]; }
    // A zone member takes both the row's fields and an entry in the zone's list. The flag for the
    // settled link is what the address refresh looks at.
    static void Join(int row, bool established) {
        Row(row).present = 1;
        Row(row).zone = kZone;
        Row(row).peerLinkSettled = established ? 1 : 0;
        ZoneUserList(kZone)->AddUser("", "", row);
    }
    SendRecorder sent;
};

TEST_F(LinkMessages, SecondConnectCarriesIndexPositionAndFightFlag) {
    Row(kLocal).x = -2;
    Row(kLocal).y = 300;
    Row(kLocal).hostile = 1;
    SendSecondConnect(77);
    const auto m = sent.PeerMessages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].opcode, kPeerSecondConnect);
    EXPECT_EQ(m[0].userIndex, 77);
    EXPECT_TRUE(m[0].direct);
    std::vector<uint8_t> body = I16s({kLocal, -2, 300});
    // The fight flag takes a single byte after the three 16-bit values, which makes the body 7
    // bytes long.
    body.push_back(1);
    EXPECT_EQ(m[0].body, body);
}

TEST_F(LinkMessages, AnswersGoToTheDatagramsSource) {
    // The answers are addressed by this socket address and not by a user row, so the peer needs no
    // entry in the user table.
    const SockAddr source{2, 7120, {10, 0, 0, 8}};
    SendUdpSecondConnectEcho(source, 250);
    SendUdpAddressReply(source);
    const auto m = sent.PeerMessages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].opcode, kPeerSecondConnectEcho);
    EXPECT_EQ(m[0].to, source);
    EXPECT_EQ(m[0].body, I16s({250, kLocal}));  // requester, then the answerer
    EXPECT_EQ(m[1].opcode, kPeerAddressNotice);
    EXPECT_EQ(m[1].to, source);
    EXPECT_EQ(m[1].body, I16s({kLocal}));
}

TEST_F(LinkMessages, PingNamesBothEndsAndMayTakeTheRelay) {
    SendUdpPing(9);
    const auto m = sent.PeerMessages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].opcode, kPeerPing);
    EXPECT_FALSE(m[0].direct);
    EXPECT_EQ(m[0].body, I16s({kLocal, 9}));
}

TEST_F(LinkMessages, AddressRefreshSkipsPlayersWithoutAnEstablishedLink) {
    Join(10, true);
    Join(11, false);
    Join(12, true);
    // Row 12 has a settled link and is still in the zone's list, so only its missing presence
    // keeps it out. The local row, which is in the list too, must not write to itself.
    Row(12).present = 0;
    SendUdpAddressRefresh();
    auto m = sent.PeerMessages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].userIndex, 10);
    EXPECT_TRUE(m[0].direct);
    EXPECT_EQ(m[0].body, I16s({kLocal}));

    // in a match the seats count, not the zone
    GAME_SUN = kStateMatch;
    // Row 40 is in no zone list and is reached through its seat alone. Row 10 has no seat and gets
    // nothing this time, and row 11 is seated but still without a link.
    Row(40).present = 1;
    Row(40).peerLinkSettled = 1;
    g_Room.players[0] = kLocal;
    g_Room.players[7] = 40;
    g_Room.players[8] = 11;
    SendUdpAddressRefresh();
    m = sent.PeerMessages();
    // The recorder keeps the zone's message at index 0, so the new one is at index 1.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].userIndex, 40);

    // A state that is neither zone nor match has nobody to write to, and the total stays at 2.
    GAME_SUN = -1;
    SendUdpAddressRefresh();
    EXPECT_EQ(sent.PeerMessages().size(), 2u);
}

TEST_F(LinkMessages, RoomProbeGoesDirectlyToTheOtherSeats) {
    g_Room.players[0] = kLocal;
    // Rows 21 and 399 were never joined: the probe asks for no settled link, unlike the refresh.
    // Seats at -1 and the local user's own seat are passed over.
    g_Room.players[4] = 21;
    g_Room.players[19] = 399;
    SendUdpRoomProbe();
    const auto m = sent.PeerMessages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].userIndex, 21);
    EXPECT_EQ(m[1].userIndex, 399);
    for (const auto& p : m) {
        EXPECT_EQ(p.opcode, kPeerLinkProbe);
        EXPECT_TRUE(p.direct);
        EXPECT_EQ(p.body, I16s({kLocal}));
    }
}

}  // namespace
