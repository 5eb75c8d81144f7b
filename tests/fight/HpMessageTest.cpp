// Message 19: the local HP to the place, with the kind that shows the heal sparkle.
#include <gtest/gtest.h>

#include <vector>

#include "LocalFight.h"
#include "fight/FighterMessages.h"
#include "support/SendRecorder.h"
#include "support/SeamOverride.h"
#include "support/SeatedRoom.h"

namespace {

struct HpMessage : LocalFightFixture {
    void SetUp() override {
        LocalFightFixture::SetUp();
        Row().zone = kZone;
        // Four different bytes, so the body check below also proves the order: the lowest byte
        // goes first, giving 4, 3, 2, 1.
        Row().hp = 0x01020304;
        ZoneUserList(kZone)->AddUser("me", "me", kRow);
        // Both fighters are in the zone list, yet one message is expected: the sender gets none.
        ZoneUserList(kZone)->AddUser("peer", "peer", kPeer);
    }
    void TearDown() override {
        // The state is global and each test sets its own, so it is cleared for the tests that
        // follow.
        GAME_SUN = 0;
        LocalFightFixture::TearDown();
    }
    SendRecorder sent;
};

TEST_F(HpMessage, GoesToThePlaceWithKindSenderAndHp) {
    GAME_SUN = kStateZone;
    SendUdpHp(1);
    const auto m = sent.PeerMessages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].userIndex, kPeer);
    EXPECT_EQ(m[0].opcode, 19);
    EXPECT_FALSE(m[0].direct);
    const std::vector<uint8_t> body = {uint8_t(kPeer), uint8_t(kPeer >> 8), 1, uint8_t(kRow), uint8_t(kRow >> 8),
                                       4, 3, 2, 1};
    EXPECT_EQ(m[0].body, body);
}

TEST_F(HpMessage, InAMatchTheSeatsGetIt) {
    GAME_SUN = kStateMatch;
    // Seat 2 holds user 42 and seat 0 the local player. The zone list still names kPeer, so a
    // message to 42 shows that a match goes by the seats.
    SeatedRoom room({{2, 42}, {0, kRow}});
    SendUdpHp(2);
    const auto m = sent.PeerMessages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].userIndex, 42);
    // Byte 2 is the kind, right after the receiver's two bytes.
    EXPECT_EQ(m[0].body[2], 2);
}

TEST_F(HpMessage, OtherStatesSendNothing) {
    GAME_SUN = kStateWaitingRoom;
    SendUdpHp(1);
    EXPECT_TRUE(sent.PeerMessages().empty());
}

}  // namespace
