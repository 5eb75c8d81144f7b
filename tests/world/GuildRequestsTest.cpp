// The guild requests' bytes, written by hand from the request tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/Send.h"
#include "support/SendRecorder.h"
#include "world/GuildRequests.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The fixture logs the game server in before each test, because requests are held back without a
// login, and logs it out afterwards so that no later test inherits the state. Tests send one
// request and compare the captured bytes with a hand-written body.
class GuildRequestsTest : public ::testing::Test {
protected:
    void SetUp() override { SetGameServerLoggedIn(true); }
    void TearDown() override { SetGameServerLoggedIn(false); }
    // Fails without stopping the test when the count is not one, and returns an empty body when
    // nothing was sent, so callers must check the size before they slice it.
    Bytes Only() {
        const auto sent = recorder_.Requests();
        EXPECT_EQ(sent.size(), 1u);
        if (sent.empty()) return {};
        EXPECT_EQ(sent[0].opcode, sent[0].body.at(0)) << "the opcode is the type byte";
        return sent[0].body;
    }
    SendRecorder recorder_;
};

TEST_F(GuildRequestsTest, EachRequestHasItsTableBytes) {
    // Numbers go out low byte first, so 300 (0x012C) becomes 2C 01 00 00. List requests carry a
    // 4-byte number, while accept, reject, kick, appoint and dismiss carry 8 bytes. Accept and
    // reject share type 30 and differ in the next byte, 1 or 2. A text is preceded by a 2-byte
    // length, which is written even when it is 0.
    const struct {
        const char* name;
        std::function<void()> send;
        Bytes bytes;
    } cases[] = {
        {"list", [] { SendGuildListRequest(0x01020304); }, {24, 4, 3, 2, 1}},
        {"info", [] { SendGuildInfoRequest(44); }, {51, 44, 0, 0, 0}},
        {"join", [] { SendGuildJoinRequest(7); }, {26, 7, 0, 0, 0}},
        {"cancel", [] { SendGuildJoinCancel(); }, {27}},
        {"leave", [] { SendGuildLeave(); }, {28}},
        {"applicants", [] { SendGuildApplicantListRequest(300); }, {29, 0x2C, 1, 0, 0}},
        {"accept", [] { SendGuildApplicantAccept(0x0102030405060708ull); }, {30, 1, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"reject", [] { SendGuildApplicantReject(9); }, {30, 2, 9, 0, 0, 0, 0, 0, 0, 0}},
        {"clear", [] { SendGuildApplicantListClear(); }, {95}},
        {"members", [] { SendGuildMemberListRequest(1); }, {31, 1, 0, 0, 0}},
        {"kick", [] { SendGuildMemberKick(2); }, {32, 2, 0, 0, 0, 0, 0, 0, 0}},
        {"appoint", [] { SendGuildSubmasterAppoint(3); }, {46, 3, 0, 0, 0, 0, 0, 0, 0}},
        {"dismiss", [] { SendGuildSubmasterDismiss(4); }, {47, 4, 0, 0, 0, 0, 0, 0, 0}},
        {"notice", [] { SendGuildMessageChange(kGuildTextNotice, "hi"); }, {52, 1, 2, 0, 'h', 'i'}},
        {"motd", [] { SendGuildMessageChange(kGuildTextMessage, ""); }, {52, 2, 0, 0}},
        {"mark", [] { SendGuildMarkUpdate(5, "a", 0x1234, 0xFFFF); }, {50, 5, 0, 0, 0, 1, 0, 'a', 0x34, 0x12, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A recorder for each case keeps the count at one request, whatever earlier cases sent.
        SendRecorder recorder;
        c.send();
        const auto sent = recorder.Requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, c.bytes);
        EXPECT_EQ(sent[0].opcode, c.bytes[0]);
    }
}

TEST_F(GuildRequestsTest, CreationCarriesNameEveryPixelAndTwoColours) {
    uint16_t pixels[kMarkPixels] = {};
    // The first and last pixels are marked to pin both ends of the block. Pixels start at byte 7
    // (type, length, four letters), so pixel 224 lies at 7 + 2 * 224 = 455.
    pixels[0] = 0x07FF;
    pixels[224] = 0xF800;
    SendGuildCreate("Owls", pixels, 0xABCD, 0x0001);
    const Bytes body = Only();
    ASSERT_EQ(body.size(), 1u + 2 + 4 + 450 + 4);
    EXPECT_EQ(Bytes(body.begin(), body.begin() + 7), (Bytes{25, 4, 0, 'O', 'w', 'l', 's'}));
    EXPECT_EQ(Bytes(body.begin() + 7, body.begin() + 9), (Bytes{0xFF, 0x07}));
    EXPECT_EQ(Bytes(body.begin() + 455, body.begin() + 457), (Bytes{0x00, 0xF8}));
    EXPECT_EQ(Bytes(body.end() - 4, body.end()), (Bytes{0xCD, 0xAB, 0x01, 0x00}));
}

TEST_F(GuildRequestsTest, NothingLeavesBeforeTheLoginAndNoTextBeyondTheCodecsBound) {
    SetGameServerLoggedIn(false);
    SendGuildLeave();
    // Logged in again, so that only the text's length can hold the next request back.
    SetGameServerLoggedIn(true);
    SendGuildMessageChange(kGuildTextNotice, std::string(2049, 'x'));
    EXPECT_TRUE(recorder_.Requests().empty());
}

}  // namespace
