/*
 * Checks the gates a message passes on its way to the current SendSink, and the counter that
 * records each kind of drop. Game server requests need a payload that fits a frame, a login (for
 * most types) and a connected sink; peer messages need a valid row and an open link instead. Sink,
 * login flag and counters are global, so the fixture resets them around each test. A SendRecorder
 * installs itself as the sink for as long as it lives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "net/Send.h"
#include "support/SendRecorder.h"

namespace {
class SendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetSendSink returns the sink it replaces, which TearDown puts back. Tests therefore
        // begin offline, with no sink.
        previous_ = SetSendSink(nullptr);
        SetGameServerLoggedIn(false);
        ResetSendDropCounts();
    }
    // A recorder local to the test body is destroyed before this runs, so the sink restored here
    // is the last one set.
    void TearDown() override {
        SetSendSink(previous_);
        SetGameServerLoggedIn(false);
    }

    static PayloadWriter Request(uint8_t type) {
        PayloadWriter w;
        PutU8(w, type);
        PutU16(w, 0xBEEF);
        return w;
    }

private:
    SendSink* previous_ = nullptr;
};
}  // namespace

TEST_F(SendTest, BeforeTheLoginOnlyTypeZeroAndNegativeTypesPass) {
    struct Case {
        uint8_t type;
        std::optional<uint16_t> opcode;  // none: held back
    };
    // The type byte is widened as a signed number: 0x80 becomes opcode 0xFF80 and passes as
    // negative, while 0x7F is 127 and is held back.
    const std::vector<Case> cases = {{0, 0x0000}, {1, std::nullopt},   {5, std::nullopt},
                                     {118, std::nullopt}, {0x7F, std::nullopt}, {0x80, 0xFF80},
                                     {0xFF, 0xFFFF}};
    SendRecorder recorder;
    uint32_t held = 0;
    for (const Case& c : cases) {
        PayloadWriter w = Request(c.type);
        EXPECT_EQ(SendToGameServer(w), c.opcode.has_value()) << int(c.type);
        if (c.opcode) {
            // Stops the test before back() is called on an empty list.
            ASSERT_FALSE(recorder.Requests().empty());
            EXPECT_EQ(recorder.Requests().back().opcode, *c.opcode) << int(c.type);
        } else {
            ++held;
        }
    }
    // Of the seven cases three pass (0, 0x80, 0xFF) and four are held.
    EXPECT_EQ(recorder.Requests().size(), cases.size() - held);
    EXPECT_EQ(GetSendDropCounts().beforeLogin, held);

    SetGameServerLoggedIn(true);
    EXPECT_TRUE(SendToGameServer(Request(5)));
    EXPECT_EQ(recorder.Requests().back().opcode, 5);
}

TEST_F(SendTest, WithNoConnectionARequestIsDroppedAndCounted) {
    SetGameServerLoggedIn(true);
    // offline: no sink at all
    EXPECT_FALSE(SendToGameServer(Request(14)));
    EXPECT_EQ(GetSendDropCounts().noConnection, 1u);

    SendRecorder recorder;
    // Here a sink exists but reports no connection; the drop lands in the same counter as having
    // no sink.
    recorder.SetGameServerConnected(false);
    EXPECT_FALSE(SendToGameServer(Request(14)));
    EXPECT_TRUE(recorder.Requests().empty());
    EXPECT_EQ(GetSendDropCounts().noConnection, 2u);

    // the login gate is applied first
    SetGameServerLoggedIn(false);
    // Both reasons now apply, yet only beforeLogin may rise, so a request is counted once.
    EXPECT_FALSE(SendToGameServer(Request(14)));
    EXPECT_EQ(GetSendDropCounts().noConnection, 2u);
    EXPECT_EQ(GetSendDropCounts().beforeLogin, 1u);
}

TEST_F(SendTest, TheConnectionGetsTheWholeRequestWithItsTypeAsOpcode) {
    SetGameServerLoggedIn(true);
    SendRecorder recorder;
    // the ranking page: u8 kind, u32 first rank
    PayloadWriter w;
    // The type byte becomes the opcode and also stays as the first byte of the body, so the body
    // is 1 + 1 + 4 = 6 bytes.
    PutU8(w, 14);
    PutU8(w, 3);
    PutU32(w, 18);
    ASSERT_TRUE(SendToGameServer(w));
    ASSERT_EQ(recorder.Requests().size(), 1u);
    EXPECT_EQ(recorder.Requests()[0].opcode, 14);
    EXPECT_EQ(recorder.Requests()[0].body, (std::vector<uint8_t>{0x0E, 0x03, 0x12, 0x00, 0x00, 0x00}));
}

TEST_F(SendTest, RequestsAFrameCannotCarryAreRefused) {
    SetGameServerLoggedIn(true);
    SendRecorder recorder;
    std::vector<uint8_t> bytes(kMaxPayload + 1, 0);
    bytes[0] = 13;
    // Four refusals follow: no bytes, a null pointer with a length, one byte too many, and a
    // writer that overflowed. The login and the connection are in place, so neither can be the
    // reason.
    EXPECT_FALSE(SendToGameServer(bytes.data(), 0));
    EXPECT_FALSE(SendToGameServer(nullptr, 5));
    EXPECT_FALSE(SendToGameServer(bytes.data(), kMaxPayload + 1));
    PayloadWriter overflowed;
    PutBytes(overflowed, bytes.data(), bytes.size());
    ASSERT_TRUE(overflowed.Overflowed());
    EXPECT_FALSE(SendToGameServer(overflowed));
    EXPECT_EQ(GetSendDropCounts().refused, 4u);
    EXPECT_TRUE(recorder.Requests().empty());

    // The longest payload a frame can carry still goes out, which fixes the limit at kMaxPayload
    // itself.
    EXPECT_TRUE(SendToGameServer(bytes.data(), kMaxPayload));
    ASSERT_EQ(recorder.Requests().size(), 1u);
    EXPECT_EQ(recorder.Requests()[0].body.size(), kMaxPayload);
}

TEST_F(SendTest, PeerMessagesAreDroppedWithNoPeerLink) {
    PayloadWriter m;
    PutI16(m, 3);
    PutI16(m, 7);
    SendUdpToUser(3, 5, m);
    // A direct send dropped for want of a link returns 0, the same value as one that reaches the
    // sink. Callers can't tell the two apart by the result; the counter can. Only a bad row gives
    // -1.
    EXPECT_EQ(SendUdpToUserDirect(3, 43, m), 0);
    EXPECT_EQ(GetSendDropCounts().noPeerLink, 2u);

    SendRecorder recorder;
    recorder.SetPeerLinkOpen(false);
    SendUdpToUser(3, 5, m);
    EXPECT_TRUE(recorder.PeerMessages().empty());
    EXPECT_EQ(GetSendDropCounts().noPeerLink, 3u);
}

TEST_F(SendTest, PeerMessagesReachRowsZeroTo399Only) {
    SendRecorder recorder;
    PayloadWriter m;
    PutI16(m, 399);
    PutI16(m, 7);
    // The values just outside both ends, and one further out.
    for (int index : {-1, 400, 410}) {
        SendUdpToUser(index, 5, m);
        EXPECT_EQ(SendUdpToUserDirect(index, 43, m), -1) << index;
    }
    EXPECT_TRUE(recorder.PeerMessages().empty());

    SendUdpToUser(399, 5, m);
    EXPECT_EQ(SendUdpToUserDirect(0, 43, m), 0);
    std::vector<SentPeerMessage> sent = recorder.PeerMessages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].userIndex, 399);
    EXPECT_EQ(sent[0].opcode, 5);
    EXPECT_FALSE(sent[0].direct);
    // Row 399 is 0x018F, so its low byte 8F comes first.
    EXPECT_EQ(sent[0].body, (std::vector<uint8_t>{0x8F, 0x01, 0x07, 0x00}));
    EXPECT_EQ(sent[1].userIndex, 0);
    EXPECT_TRUE(sent[1].direct);
    // the peer front doors need no login
    EXPECT_FALSE(GameServerLoggedIn());
}

TEST_F(SendTest, TheRecorderPutsThePreviousSinkBack) {
    SendRecorder outer;
    {
        // Recorders nest: the inner one must bring back the outer one, not the empty sink, so they
        // have to be destroyed in reverse order of creation.
        SendRecorder inner;
        EXPECT_EQ(CurrentSendSink(), &inner);
    }
    EXPECT_EQ(CurrentSendSink(), &outer);
}
