// The ways a test server misbehaves for the failure tests.
#include <gtest/gtest.h>

#include "servers/GameServer.h"
#include "servers/RawClient.h"
#include "servers/ServerListServer.h"

namespace {

using namespace wire;

// A game server that sends the key, then two replies at once.
GameServerConfig TwoReplies(const Faults& faults) {
    // The key goes out as frame 1, so the script's replies are frames 2 and 3. Their opcodes, 2
    // and 3, happen to equal those numbers, which lets a test tell by opcode which reply arrived.
    GameServerConfig config;
    config.faults = faults;
    config.script = {GameStep::Push({Writer().U8(2).Str16("one"), Writer().U8(3).U32(77)})};
    return config;
}

TEST(Faults, ARefusingServerRefusesAndASilentOneNeverWrites) {
    ServerListConfig refusing;
    refusing.faults.refuse = true;
    ServerListServer closedPort(refusing);
    RawClient client;
    // The refusing server still names a port, so the failed connect below is a refusal there and
    // not an attempt on port 0.
    EXPECT_NE(closedPort.Port(), 0);
    EXPECT_FALSE(client.Connect(closedPort.Port()));

    ServerListConfig silent;
    silent.faults.silent = true;
    ServerListServer quiet(silent);
    ASSERT_TRUE(client.Connect(quiet.Port()));
    client.SendFrame(serverlist::kAuthLogin, Writer().U32(1));
    // Neither the greeting nor an answer to the login may arrive.
    EXPECT_FALSE(client.ReadRaw(300));
    EXPECT_TRUE(quiet.WaitForFrames(1));  // it still reads and logs
}

TEST(Faults, AStallingServerReadsNothingAtFirstAndEverythingAfterwards) {
    ServerListConfig config;
    config.faults.stallReadsMs = 300;
    ServerListServer server(config);
    RawClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    for (int i = 0; i < 3; ++i) client.SendFrame(serverlist::kAliveCheck, {});
    // The 150 ms wait ends well inside the 300 ms stall, so no frame may be counted yet. The next
    // wait shows that the three frames sent meanwhile were held back, not lost.
    EXPECT_FALSE(server.WaitForFrames(1, 150));
    EXPECT_TRUE(server.WaitForFrames(3));
    EXPECT_TRUE(server.Failures().empty());
}

TEST(Faults, ClosesAtTheAcceptOrAfterTheNthFrameWithoutAnswering) {
    ServerListConfig atOnce;
    atOnce.faults.closeAfterFrames = 0;
    ServerListServer first(atOnce);
    RawClient client;
    // The connect itself succeeds even here, as the server closes after accepting; the close shows
    // up afterwards.
    ASSERT_TRUE(client.Connect(first.Port()));
    EXPECT_TRUE(client.WaitClosed());

    ServerListConfig midway;
    midway.faults.closeAfterFrames = 1;
    ServerListServer second(midway);
    ASSERT_TRUE(client.Connect(second.Port()));
    // The greeting must be taken first, or the read after the login would return it and look like
    // an answer.
    ASSERT_TRUE(client.Next());  // the greeting
    client.SendFrame(serverlist::kAuthLogin, Writer().U32(1));
    EXPECT_FALSE(client.Next(1000));  // no answer, the connection ends
    EXPECT_TRUE(second.WaitForFrames(1));
}

TEST(Faults, ABadChecksumFrameIsDroppedAndTheNextStillOpens) {
    Faults faults;
    faults.badChecksumFrame = 2;  // the first reply after the key
    const GameServerConfig config = TwoReplies(faults);
    GameServer server(config);
    RawClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    ASSERT_TRUE(client.Next());
    // The key is set after the first frame is read, since that frame still comes under the default
    // key and the replies after it under the session key.
    client.SetKey(config.sessionKey);
    auto next = client.Next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->opcode, 3);
    // The dropped frame used up sequence 2, so the reply that opens carries 3. A client expecting
    // unbroken numbers would have to allow for the gap.
    EXPECT_EQ(next->sequence, 3);
    EXPECT_EQ(client.Dropped(), 1);
}

TEST(Faults, DeliversAnEventsFramesTogetherOrOneAndAHalfAtATime) {
    // Body sizes before sealing: the first reply has an opcode, a two-byte length and "one", 1 + 2
    // + 3 = 6; the second an opcode and a 32-bit number, 1 + 4 = 5.
    const size_t key = SealedSize(17), one = SealedSize(6), two = SealedSize(5);
    Faults together;
    together.delivery = Delivery::Together;
    {
        GameServer server(TwoReplies(together));
        RawClient client;
        ASSERT_TRUE(client.Connect(server.Port()));
        // the key and the replies pushed after it form one event: the frame after
        // the key, already under the session key, comes in the same read
        auto bytes = client.ReadRaw();
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->size(), key + one + two);
    }
    Faults split;
    split.delivery = Delivery::OneAndAHalf;
    {
        GameServer server(TwoReplies(split));
        RawClient client;
        ASSERT_TRUE(client.Connect(server.Port()));
        std::vector<size_t> reads;
        // Reads are gathered until the whole event is in, and their sizes kept, because the place
        // of the cut is what is tested.
        for (size_t total = 0; total < key + one + two;) {
            auto bytes = client.ReadRaw();
            ASSERT_TRUE(bytes);
            reads.push_back(bytes->size());
            total += bytes->size();
        }
        // The first read ends in the middle of the first reply; the second brings its rest and the
        // whole second reply. Writing the rest as one - one / 2 keeps the sum right if the size is
        // odd.
        EXPECT_EQ(reads, (std::vector<size_t>{key + one / 2, one - one / 2 + two}));
    }
}

TEST(Faults, SendsTheLengthFieldItIsToldTo) {
    for (uint16_t length : {uint16_t{8}, uint16_t{4098}, uint16_t{13}}) {
        SCOPED_TRACE(length);
        ServerListConfig config;
        // Frame 1 is the greeting, so the client's very first read meets the bad length.
        config.faults.badLengthFrame = 1;
        config.faults.badLength = length;
        ServerListServer server(config);
        RawClient client;
        ASSERT_TRUE(client.Connect(server.Port()));
        EXPECT_FALSE(client.Next());
        // Tells this failure from a read that merely timed out or found the connection closed.
        EXPECT_TRUE(client.BadLength());
    }
}

TEST(Faults, TheServersCloseOnALengthFieldNoFrameCanHave) {
    for (uint16_t length : {uint16_t{8}, uint16_t{4098}, uint16_t{13}}) {
        SCOPED_TRACE(length);
        // A fresh server for each length, so the failure count below starts from zero.
        ServerListServer server({});
        RawClient client;
        ASSERT_TRUE(client.Connect(server.Port()));
        client.Next();
        // The frame is sealed properly and its length overwritten afterwards, low byte first, so
        // nothing but the length is wrong. For 4098, which is 0x1002, the bytes become 0x02 and
        // 0x10.
        Bytes frame = Seal(PlainFrame(1, serverlist::kAliveCheck, {}), DefaultPacketKey());
        frame[0] = static_cast<uint8_t>(length);
        frame[1] = static_cast<uint8_t>(length >> 8);
        client.SendRaw(frame);
        EXPECT_TRUE(client.WaitClosed());
        // The server notes the bad length once as a failure, besides closing the connection.
        EXPECT_EQ(server.Failures().size(), 1u);
    }
}

}  // namespace
