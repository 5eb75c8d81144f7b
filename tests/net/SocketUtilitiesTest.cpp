#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "net/BufferedGameSocket.h"
#include "net/LocalAddress.h"
#include "net/LoopbackPeer.h"

using namespace loopback;

TEST(SocketUtilities, PrivateAddressRanges) {
    struct Case {
        uint8_t a, b;
        bool isPrivate;
    };
    const Case cases[] = {{10, 0, true},    {10, 255, true},   {172, 15, false}, {172, 16, true},
                          {172, 31, true},  {172, 32, false},  {192, 168, true}, {192, 169, false},
                          {127, 0, false},  {11, 0, false},    {0, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(IsPrivateIPv4(c.a, c.b), c.isPrivate) << int(c.a) << "." << int(c.b);
}

TEST(SocketUtilities, TheLocalAddressIsAnInterfaceThatIsUpOrLoopback) {
    const SockAddr a = GetLocalAddress(4321);
    EXPECT_EQ(a.family, 2);
    EXPECT_EQ(a.port, 4321);
    // never the loopback range that the host name resolves to (127.0.1.1)
    if (a.ip[0] == 127) {
        EXPECT_EQ(a.ip, (std::array<uint8_t, 4>{127, 0, 0, 1}));
    }
}

TEST(BufferedGameSocket, QueuesFramesOfThePeerKeyAndFlushesAPieceAtATime) {
    Server server;
    std::vector<Bytes> messages;
    BufferedGameSocket socket([&](std::span<const uint8_t> m) { messages.emplace_back(m.begin(), m.end()); });
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.port()));
    ASSERT_TRUE(server.Accept());

    // nothing leaves before a flush; a type byte of 0x90 is opcode 0xFF90
    const Bytes big(994, 0x90);  // sealed to 1,002 bytes
    for (int i = 0; i < 5; ++i) socket.Send(big.data(), big.size());
    const uint8_t none = 0;
    socket.Send(&none, 0);
    EXPECT_EQ(socket.PendingBytes(), 5010u);
    socket.Flush();
    EXPECT_EQ(socket.PendingBytes(), 3010u);
    const auto frames = server.ReadFrames(5, OpenPacketDefaultKey);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0].opcode, 0xFF90);
    EXPECT_EQ(frames[0].sequence, 0);
    EXPECT_EQ(socket.PendingBytes(), 0u);

    // what arrives goes to the receiver body first, and a frame that does not open is dropped
    Bytes damaged = Sealed(7, {7, 1}, nullptr);
    damaged[4] ^= 0x10;
    server.Write(Join({Sealed(5, {5, 1, 2}, nullptr), damaged, Sealed(6, {6}, nullptr)}));
    ASSERT_TRUE(Eventually([&] { return messages.size() >= 2; }));
    PumpAWhile();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0][0], 5);
    EXPECT_EQ(messages[1][0], 6);

    server.Write({0x0B, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_TRUE(Eventually([&] { return !socket.IsOpen(); }));
}
