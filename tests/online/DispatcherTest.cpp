/*
 * Feeds hand-built game-server messages, type byte first, straight into the dispatcher and checks
 * what they leave behind. The evidence is shared state: the requests the recorder caught, the peer
 * UDP socket, the logged-in flag, g_localUserIndex and the dispatch counts. The fixture resets
 * that state before each test, so the expected counts start from zero. Two more tests walk the
 * message table by type number and hold it against its names and a fixed list.
 */
#include <gtest/gtest.h>

#include <optional>

#include "net/LocalAddress.h"
#include "net/GameUdpSocket.h"
#include "net/UdpSocket.h"
#include "servers/PortLease.h"
#include "servers/RawUdpClient.h"
#include "DispatchFixture.h"
#include "online/road/GameMessageTable.h"
#include "online/road/LoginReply.h"

namespace {

// Type 0 and sixteen bytes of key; one byte fewer no longer decodes.
const std::vector<uint8_t> kKeyMessage = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

TEST_F(DispatchTest, TheServerKeySendsTheLoginRequestBeforeTheLogin) {
    Dispatch(kKeyMessage);
    const std::vector<SentRequest> sent = recorder_.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].opcode, 0);
    // the peer socket opened on the channel's port + 10 (another when that is taken)
    ASSERT_TRUE(GetGameUdpSocket().IsOpen());
    // Read back from the socket, because 7000 + 10 is only the first choice. If it is 7010, the
    // two port bytes below are 27 and 98 (27 * 256 + 98).
    const uint16_t port = GetGameUdpSocket().GetPort();
    const SockAddr local = GetLocalAddress(port);
    // Each string follows its length as two bytes, low byte first: 9 for the fixture's cookie, 5
    // for the last of its three login texts.
    std::vector<uint8_t> want = {0,     // request 0
                                 2, 0,  // AF_INET, little-endian
                                 static_cast<uint8_t>(port >> 8), static_cast<uint8_t>(port),  // network order
                                 local.ip[0], local.ip[1], local.ip[2], local.ip[3],
                                 0, 0, 0, 0, 0, 0, 0, 0,
                                 9, 0, 'c', 'p', '-', 'c', 'o', 'o', 'k', 'i', 'e',
                                 5, 0, 't', 'h', 'i', 'r', 'd',
                                 0,
                                 32, 0, 0, 0};
    EXPECT_EQ(sent[0].body, want);
}

// Peers on the LAN reach the port the socket really binds: the bind-port
// override, or a free port when another socket holds that one.
TEST_F(DispatchTest, TheLoginRequestReportsThePortThePeerSocketBound) {
    const wire::PortLease lease;
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken" : "free");
        std::optional<wire::RawUdpClient> holder;
        if (taken) holder.emplace(lease.First());
        SetUdpBindPortOverride(lease.First());
        Dispatch(kKeyMessage);
        // Cleared before the first ASSERT, which would leave the test at once and let the override
        // leak into later ones.
        SetUdpBindPortOverride(0);
        const std::vector<SentRequest> sent = recorder_.Requests();
        // The recorder keeps the first round's request, so the second round finds two and its own
        // is the last.
        ASSERT_EQ(sent.size(), taken ? 2u : 1u);
        const std::vector<uint8_t>& body = sent.back().body;
        ASSERT_GE(body.size(), 5u);
        // The port follows the request number and the two family bytes, high byte first.
        const uint16_t reported = static_cast<uint16_t>(body[3] << 8 | body[4]);
        EXPECT_EQ(reported, GetGameUdpSocket().GetPort());
        EXPECT_EQ(reported == lease.First(), !taken);
        // Frees the leased port, which the next round's holder has to take.
        GetGameUdpSocket().Close();
    }
}

TEST_F(DispatchTest, AShortKeyIsDroppedAndSendsNothing) {
    std::vector<uint8_t> shortKey(kKeyMessage.begin(), kKeyMessage.end() - 1);
    Dispatch(shortKey);
    EXPECT_TRUE(recorder_.Requests().empty());
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 1u);
}

TEST_F(DispatchTest, AMessageThatDoesNotReadIsDroppedOnceSaidAndTheNextIsHandled) {
    testing::internal::CaptureStderr();
    Dispatch({1, kLoginAccepted, 7});  // the row is one byte short
    Dispatch({1, kLoginAccepted});
    const std::string said = testing::internal::GetCapturedStderr();
    // The whole output is compared, so the second failure must add no line although it is counted
    // below.
    EXPECT_EQ(said, "game message 1 (HandleLoginResult) did not read; dropped\n");
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 2u);
    EXPECT_FALSE(GameServerLoggedIn());

    // The row is two bytes, low byte first: 7, 0 is user 7.
    Dispatch({1, kLoginAccepted, 7, 0});
    EXPECT_TRUE(GameServerLoggedIn());
    EXPECT_EQ(g_localUserIndex, 7);
}

// The fade-out whose end changes zone empties the place's lists: what comes
// meanwhile waits, in order, for the place arrived in. Another fade does not hold.
TEST_F(DispatchTest, WhileThePlayerIsOnItsWayToAnotherPlaceMessagesWaitAndComeInOrderOnceItIsThere) {
    LentUiState ui;
    struct Case {
        const char* what;
        int8_t fade;
        uint8_t action;
        bool waits;
    };
    const Case cases[] = {
        {"a fade-out into another zone", kFadeOut, kFadeActionChangeZone, true},
        {"a fade-out to the enter request", kFadeOut, kFadeActionEnterRequest, false},
        {"a fade-in after the change", kFadeIn, kFadeActionChangeZone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the 9 left by the previous case would hide a message that was wrongly held
        // or lost.
        g_localUserIndex = 0;
        ui.ui.fadeType = c.fade;
        ui.ui.fadeAction = c.action;
        Dispatch({1, kLoginAccepted, 7, 0});
        // Two different rows show the order: handled in turn they leave 9, reversed they would
        // leave 7.
        Dispatch({1, kLoginAccepted, 9, 0});
        // Asking for the waiting messages during the fade must not release them either.
        DispatchWaitingGameMessages();
        EXPECT_EQ(g_localUserIndex, c.waits ? 0 : 9);
        // Only the action changes; the fade type stays, so a fade-out by itself does not hold
        // messages.
        ui.ui.fadeAction = kFadeActionNone;  // the change is made
        DispatchWaitingGameMessages();
        EXPECT_EQ(g_localUserIndex, 9);
    }
}

TEST(GameMessageTable, EveryNamedTypeHasItsHandler) {
    for (int t = 0; t < kGameMessageTypes; ++t)
        if (GameMessageEntryOf(t).name) {
            EXPECT_NE(GameMessageEntryOf(t).handler, nullptr) << GameMessageEntryOf(t).name;
        }
}

TEST_F(DispatchTest, TypesOutsideTheTableAndTheEmptyOnesAreIgnoredSilently) {
    testing::internal::CaptureStderr();
    // 79 and 121 are gaps inside the range of handled types; the others lie above its last, 125.
    for (uint8_t type : {0x80, 0xFF, 126, 127, 79, 121}) Dispatch({type, 0, 0, 0, 0});
    Dispatch({});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const GameDispatchCounts counts = GetGameDispatchCounts();
    // Six types and the empty message.
    EXPECT_EQ(counts.ignored, 7u);
    EXPECT_EQ(counts.unhandled, 0u);
    EXPECT_TRUE(recorder_.Requests().empty());
    EXPECT_FALSE(GameServerLoggedIn());
}

// The types whose handlers have landed, in type order; a landing adds its own.
const std::vector<int> kHandledTypes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                        23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
                                        42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60,
                                        61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 80,
                                        81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99,
                                        100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114,
                                        115, 116, 117, 118, 119, 120, 122, 123, 124, 125};

TEST_F(DispatchTest, TheLandedHandlersAreExactlyTheKnownOnes) {
    std::vector<int> handled;
    for (int t = 0; t < kGameMessageTypes; ++t)
        if (GameMessageEntryOf(t).handler) handled.push_back(t);
    // The loop collects in ascending order and the vectors compare element by element, so the list
    // must stay sorted; a handler gained or lost fails here.
    EXPECT_EQ(handled, kHandledTypes);
}

}  // namespace
