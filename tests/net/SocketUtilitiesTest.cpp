/*
 * Checks which IPv4 ranges count as private, how the machine's own addresses are found and
 * printed, and how the buffered TCP socket treats its frames against a loopback server. Send seals
 * a message into a queue, whose bytes leave on Flush or while the server reads; what arrives is
 * opened and handed to the callback. The overflow test raises the global quit flag, so it has to
 * clear it again at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "net/BufferedGameSocket.h"
#include "net/LocalAddress.h"
#include "net/LoopbackPeer.h"
#include "platform/Tcp.h"

using namespace loopback;

TEST(SocketUtilities, PrivateAddressRanges) {
    struct Case {
        uint8_t a, b;
        bool isPrivate;
    };
    // The pairs sit at the edges of the ranges: 172.15 and 172.32 lie just outside 172.16 to
    // 172.31. Loopback (127) does not count as private.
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

// The host's name, cut to 50 bytes, and every IPv4 address it resolves to as
// dotted text.
TEST(SocketUtilities, TheLocalAddressListIsTheHostNameAndItsAddressesAsText) {
    EXPECT_EQ(FormatIPv4({192, 168, 0, 255}), "192.168.0.255");
    EXPECT_EQ(FormatIPv4({0, 0, 0, 0}), "0.0.0.0");
    const std::string full = plat::LocalHostName(255);
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(plat::LocalHostName(3), full.substr(0, 3));
    const std::vector<std::array<uint8_t, 4>> loopback = plat::ResolveAllIPv4("localhost");
    EXPECT_NE(std::find(loopback.begin(), loopback.end(), std::array<uint8_t, 4>{127, 0, 0, 1}), loopback.end());
    EXPECT_EQ(plat::ResolveAllIPv4("10.1.2.3"), (std::vector<std::array<uint8_t, 4>>{{10, 1, 2, 3}}));

    const LocalAddressList list = ListLocalAddresses();
    EXPECT_EQ(list.hostName, full.substr(0, kHostNameBytes));
    std::vector<std::string> resolved;
    for (const std::array<uint8_t, 4>& ip : plat::ResolveAllIPv4(list.hostName)) resolved.push_back(FormatIPv4(ip));
    EXPECT_EQ(list.addresses, resolved);
    for (const std::string& a : list.addresses)
        EXPECT_TRUE(std::regex_match(a, std::regex(R"(\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3})"))) << a;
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
    // A length of zero queues nothing, so the total stays at 5 x 1,002 = 5,010. One flush then
    // takes 2,000 bytes, which ends inside the second frame and leaves 3,010.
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
    // The flipped bit lies past the two length bytes, so the end of this frame is still found and
    // the frame after it can be read.
    damaged[4] ^= 0x10;
    server.Write(Join({Sealed(5, {5, 1, 2}, nullptr), damaged, Sealed(6, {6}, nullptr)}));
    ASSERT_TRUE(Eventually([&] { return messages.size() >= 2; }));
    // Gives a message too many the time to show up before the exact count is checked.
    PumpAWhile();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0][0], 5);
    EXPECT_EQ(messages[1][0], 6);

    // The length field, low byte first, says 11, and 11 bytes are there; but 9 bytes after the
    // length are no multiple of 8. Unlike the damaged frame, this one closes the connection.
    server.Write({0x0B, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_TRUE(Eventually([&] { return !socket.IsOpen(); }));
}

// A queue that would reach 100,000 bytes ends the program; the message goes nowhere.
TEST(BufferedGameSocket, AQueueThatWouldOverflowEndsTheProgram) {
    Server server;
    BufferedGameSocket socket([](std::span<const uint8_t>) {});
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.port()));
    const Bytes big(994, 0x90);  // sealed to 1,002 bytes
    // 99 x 1,002 = 99,198 still fits. One more would make 100,200, so the queue keeps its size and
    // the quit flag is set.
    for (int i = 0; i < 99; ++i) socket.Send(big.data(), big.size());
    EXPECT_EQ(socket.PendingBytes(), 99198u);
    EXPECT_FALSE(g_bGameExit);
    socket.Send(big.data(), big.size());
    EXPECT_TRUE(g_bGameExit);
    EXPECT_EQ(socket.PendingBytes(), 99198u);
    SetQuitFlag(false);
}
