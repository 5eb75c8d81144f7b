// The client connection against raw loopback sockets that play the server.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "media/Tea.h"
#include "net/ClientSocket.h"
#include "net/LoopbackPeer.h"
#include "platform/Tcp.h"
#include "support/MessageBoxRecorder.h"

namespace {

using namespace loopback;

// Records the callbacks of the connection in the order they come, so a test can compare whole
// histories. A test that has to act during delivery sets onReceive.
class TestSocket : public ClientSocket {
public:
    std::vector<uint16_t> received;  // opcodes, in order
    std::vector<Bytes> bodies;
    std::vector<int> connects;
    int closes = 0;
    std::function<void(TestSocket&, Packet&)> onReceive;

    // The opcode and body are recorded before onReceive runs, so a message whose handler throws or
    // closes the connection still shows up in received. The handler gets the packet with its body
    // already read to the end.
    void OnReceive(Packet& packet) override {
        received.push_back(packet.GetOpcode());
        Bytes body(packet.GetBodyLength());
        packet.Read(body.data(), body.size());
        bodies.push_back(body);
        if (onReceive) onReceive(*this, packet);
    }
    void OnConnect(int result) override { connects.push_back(result); }
    void OnClose() override { ++closes; }
};

class ClientSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listening());
        ASSERT_EQ(socket.Connect("127.0.0.1", server.port()), 0);
        ASSERT_TRUE(server.Accept());
    }
    Server server;
    TestSocket socket;
};

}  // namespace

TEST_F(ClientSocketTest, EveryConnectStartsAtSequenceOneWithTheDefaultKey) {
    // 257 frames take the one-byte sequence past its wrap: frame 254 carries 255, frame 255
    // carries 1 and frame 256 carries 2.
    for (int i = 0; i < 257; ++i) ASSERT_EQ(socket.Send(Packet(static_cast<uint16_t>(i))), 0);
    const auto frames = server.ReadFrames(257);
    ASSERT_EQ(frames.size(), 257u);
    for (int i = 0; i < 257; ++i) {
        EXPECT_EQ(frames[i].opcode, i);
        EXPECT_EQ(frames[i].sequence, i % 255 + 1) << i;  // 255 is followed by 1, never 0
    }

    const uint8_t issued[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
    socket.SetKey(issued);
    ASSERT_EQ(socket.Send(Packet(500)), 0);
    // A new key does not restart the numbering: the frame after sequence 2 is number 3, now sealed
    // with the issued key.
    EXPECT_EQ(server.ReadFrames(1, issued)[0].sequence, 3);

    // connecting again reports the open connection closed first
    ASSERT_EQ(socket.Connect("127.0.0.1", server.port()), 0);
    EXPECT_EQ(socket.closes, 1);
    EXPECT_EQ(socket.connects, (std::vector<int>{0, 0}));
    ASSERT_TRUE(server.Accept());
    ASSERT_EQ(socket.Send(Packet(501)), 0);
    // Read without a key argument, unlike the frame before the reconnect: the issued key and the
    // running sequence both ended with the old connection.
    const auto again = server.ReadFrames(1);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].sequence, 1);
    EXPECT_EQ(again[0].opcode, 501);
}

TEST_F(ClientSocketTest, TheReadEventCutsWholeFramesAndKeepsTheRest) {
    const Bytes a = Sealed(1, {0xA1}), b = Sealed(2, Bytes(40, 0xB2)), c = Sealed(3, {});
    Bytes badChecksum = Sealed(4, {1, 2, 3});
    // Byte 5 lies in the enciphered part, so the frame still has a valid length and can be cut,
    // but it no longer opens.
    badChecksum[5] ^= 0x01;
    struct Case {
        const char* what;
        std::vector<Bytes> writes;
        std::vector<std::vector<uint16_t>> after;  // what has been delivered after each write
    };
    // A 40-byte body makes a frame of 50 bytes: 7 of header and 40 of body, padded until the part
    // after the length field fills whole 8-byte blocks. The cut at 20 therefore falls inside the
    // body.
    const Bytes bHead(b.begin(), b.begin() + 20), bTail(b.begin() + 20, b.end());
    const Case cases[] = {
        {"one and a half frames", {Join({a, bHead}), bTail}, {{1}, {1, 2}}},
        {"two frames in one read", {Join({a, b})}, {{1, 2}}},
        {"a length field split", {Bytes(a.begin(), a.begin() + 1), Bytes(a.begin() + 1, a.end())}, {{}, {1}}},
        {"a bad checksum skipped", {Join({badChecksum, c})}, {{3}}},
    };
    // The cases share one connection, so bytes wrongly kept from one case would spoil the next.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        socket.received.clear();
        socket.bodies.clear();
        for (size_t i = 0; i < k.writes.size(); ++i) {
            server.Write(k.writes[i]);
            const auto& want = k.after[i];
            ASSERT_TRUE(Eventually([&] { return socket.received.size() >= want.size(); }));
            // The wait above ends as soon as enough frames are in, and at once when none are
            // expected. Pumping on gives a surplus frame the time to appear before the exact
            // comparison.
            PumpAWhile();
            EXPECT_EQ(socket.received, want) << "after write " << i;
        }
        // each handler reads its body from the first byte
        for (size_t i = 0; i < socket.received.size(); ++i) {
            if (socket.received[i] == 2) {
                // An opened frame keeps its padded length, so this body arrives as 43 bytes, and
                // just the first 40 are the sender's.
                EXPECT_EQ(Bytes(socket.bodies[i].begin(), socket.bodies[i].begin() + 40), Bytes(40, 0xB2));
            }
        }
    }
    EXPECT_TRUE(socket.IsConnected());
    EXPECT_EQ(socket.closes, 0);
}

TEST_F(ClientSocketTest, AHandlerThatClosesStopsTheDelivery) {
    socket.onReceive = [](TestSocket& s, Packet&) { s.Close(true); };
    // All three frames go out in one write, so frames 2 and 3 may already be in the receive buffer
    // when the handler for frame 1 closes the connection. They must be dropped with it.
    server.Write(Join({Sealed(1, {}), Sealed(2, {}), Sealed(3, {})}));
    ASSERT_TRUE(Eventually([&] { return socket.closes == 1; }));
    PumpAWhile();
    EXPECT_EQ(socket.received, (std::vector<uint16_t>{1}));
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_EQ(socket.OnSocketMessage(SocketEvent::kRead), -1);
}

TEST_F(ClientSocketTest, AHandlerMaySendOnItsOwnConnection) {
    // The send happens inside the delivery of the message it answers, so it must not wait for that
    // delivery to end.
    socket.onReceive = [](TestSocket& s, Packet& p) { s.Send(Packet(static_cast<uint16_t>(p.GetOpcode() + 100))); };
    server.Write(Join({Sealed(1, {}), Sealed(2, {})}));
    const auto replies = server.ReadFrames(2);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].opcode, 101);
    EXPECT_EQ(replies[1].opcode, 102);
}

TEST_F(ClientSocketTest, AMessageThatDoesNotReadWholeIsDroppedAndTheNextDelivered) {
    std::vector<uint16_t> handled;
    socket.onReceive = [&](TestSocket&, Packet& p) {
        int32_t past = 0;
        // TestSocket has consumed the body, so these four bytes are missing and the read throws
        // before the push_back. The handler does not catch it; the socket has to, and then go on
        // with frame 10.
        if (p.GetOpcode() == 9) p.ReadI32(past);  // the body is read already
        handled.push_back(p.GetOpcode());
    };
    server.Write(Join({Sealed(9, {1}), Sealed(10, {})}));
    ASSERT_TRUE(Eventually([&] { return socket.received.size() == 2; }));
    EXPECT_EQ(handled, (std::vector<uint16_t>{10}));
    EXPECT_TRUE(socket.IsConnected());
}

TEST(ClientSocketLengths, AFrameLengthNoSenderMakesClosesTheConnection) {
    // A sealed frame has 2 + 8n bytes, from 10 to 4,090. 4,096 fails the step of eight, while
    // 4,098 fits the step but is larger than the buffer.
    for (uint16_t length : {0, 7, 9, 11, 17, 4096, 4098, 0xFFFF}) {
        SCOPED_TRACE(length);
        Server server;
        TestSocket socket;
        ASSERT_EQ(socket.Connect("127.0.0.1", server.port()), 0);
        ASSERT_TRUE(server.Accept());
        Bytes bad(16, 0);
        bad[0] = static_cast<uint8_t>(length), bad[1] = static_cast<uint8_t>(length >> 8);
        // Just 16 bytes of the bad frame are sent, so for lengths such as 4,098 the close must
        // follow from the length field alone, without waiting for the rest. The valid frame behind
        // it is never delivered, since the frame boundaries are lost.
        server.Write(Join({Sealed(1, {}), bad, Sealed(2, {})}));
        ASSERT_TRUE(Eventually([&] { return socket.closes == 1; }));
        EXPECT_EQ(socket.received, (std::vector<uint16_t>{1}));
        EXPECT_FALSE(socket.IsConnected());
    }
}

TEST_F(ClientSocketTest, TheServerClosingIsReportedAfterItsLastFrames) {
    server.Write(Join({Sealed(1, {}), Sealed(2, {0x42})}));
    server.Hangup();
    ASSERT_TRUE(Eventually([&] { return socket.closes == 1; }));
    EXPECT_EQ(socket.received, (std::vector<uint16_t>{1, 2}));
    EXPECT_FALSE(socket.IsConnected());
    // Closing a connection that is already down returns -1 and does not report OnClose a second
    // time.
    EXPECT_EQ(socket.Close(true), -1);
    EXPECT_EQ(socket.closes, 1);
}

TEST_F(ClientSocketTest, WhatTheNetworkDoesNotTakeWaitsForTheWriteEvent) {
    // the server reads nothing until the system buffers are full
    const Bytes body(4083, 0x5A);
    int sent = 0;
    // Send returns 0 even when the system takes nothing more, so PendingSendBytes is what shows
    // that the queue is in use. The limit of 2,000 ends the loop if the buffers never fill, and
    // keeps these opcodes clear of 0xFFFF below.
    while (socket.PendingSendBytes() == 0 && sent < 2000) {
        Packet p(static_cast<uint16_t>(sent));
        p.Write(body.data(), body.size());
        ASSERT_EQ(socket.Send(p), 0);
        ++sent;
    }
    ASSERT_GT(socket.PendingSendBytes(), 0u);
    // one more frame queues behind the rest
    ASSERT_EQ(socket.Send(Packet(0xFFFF)), 0);
    ++sent;
    const auto frames = server.ReadFrames(static_cast<size_t>(sent));
    ASSERT_EQ(frames.size(), static_cast<size_t>(sent));
    EXPECT_EQ(socket.PendingSendBytes(), 0u);
    for (int i = 0; i + 1 < sent; ++i) {
        EXPECT_EQ(frames[i].opcode, i);
        EXPECT_EQ(frames[i].length, 4090);
    }
    EXPECT_EQ(frames.back().opcode, 0xFFFF);
    // Queued frames keep their place in the numbering: with 300 frames sent, the last is number
    // 299 % 255 + 1 = 45.
    EXPECT_EQ(frames.back().sequence, (sent - 1) % 255 + 1);
    EXPECT_TRUE(socket.IsConnected());
}

TEST_F(ClientSocketTest, AFrameTooLongToSendClosesTheConnection) {
    Packet longest(1);
    longest.Write(Bytes(4083, 1).data(), 4083);
    EXPECT_EQ(socket.Send(longest), 0);
    EXPECT_EQ(server.ReadFrames(1)[0].length, 4090);

    struct Case {
        const char* what;
        size_t body;
    };
    // A body of 4,083 gives the longest frame, 4,090; one byte more needs another block and makes
    // 4,098. With 65,529 the 16-bit length wraps to 0 (7 + 65,529 = 65,536), so the length alone
    // would not reveal it.
    for (const Case& c : {Case{"sealed to 4,098", 4084}, Case{"over-full", 5000}, Case{"wrapped", 65529}}) {
        SCOPED_TRACE(c.what);
        if (!socket.IsConnected()) {
            ASSERT_EQ(socket.Connect("127.0.0.1", server.port()), 0);
            ASSERT_TRUE(server.Accept());
        }
        const int closes = socket.closes;
        Packet p(2);
        p.Write(Bytes(c.body, 2).data(), c.body);
        EXPECT_EQ(socket.Send(p), -1);
        EXPECT_EQ(socket.closes, closes + 1);
        EXPECT_FALSE(socket.IsConnected());
    }
    // not connected: refused with nothing to report
    EXPECT_EQ(socket.Send(Packet(3)), -1);
    // One close for each of the three cases; neither the reconnects nor the refused send added
    // another.
    EXPECT_EQ(socket.closes, 3);
}

// The server reads nothing: once a megabyte waits, the next frame closes the
// connection and a box tells of it.
TEST_F(ClientSocketTest, AFullSendBufferClosesWithABox) {
    MessageBoxRecorder boxes;
    const Bytes body(4083, 0x5A);
    int result = 0;
    // 5,000 frames of 4,090 bytes are about 20 MB, a limit that ends the loop if Send never fails.
    for (int sent = 0; result == 0 && sent < 5000; ++sent) {
        Packet p(static_cast<uint16_t>(sent));
        p.Write(body.data(), body.size());
        result = socket.Send(p);
        if (result == 0) {
            ASSERT_TRUE(boxes.calls.empty());
        }
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(socket.closes, 1);
    EXPECT_FALSE(socket.IsConnected());
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Send Buffer Overflow");
    EXPECT_EQ(boxes.calls[0].caption, "Error");
}

TEST_F(ClientSocketTest, TwoThreadsSendingKeepTheFramesWholeAndNumbered) {
    constexpr int kEach = 600;
    auto sender = [&](uint16_t base) {
        for (int i = 0; i < kEach; ++i) {
            Packet p(base);
            p.WriteI32(i);
            socket.Send(p);
        }
    };
    std::thread other(sender, 2);
    sender(1);
    other.join();
    const auto frames = server.ReadFrames(2 * kEach);
    ASSERT_EQ(frames.size(), 2u * kEach);
    // Which thread sent which frame is left open. The numbers run without gap or swap only if
    // taking a number and queuing the frame are one step under concurrent sends.
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i].sequence, i % 255 + 1) << i;
}

TEST(ClientSocketConnect, ARefusedConnectEndsInOnConnectMinusOne) {
    uint16_t port = 0;
    {
        // The inner scope destroys the listener, which leaves a port number that nothing listens
        // on.
        Server gone;
        port = gone.port();
    }
    TestSocket socket;
    EXPECT_EQ(socket.Connect("127.0.0.1", port), -1);
    EXPECT_EQ(socket.connects, (std::vector<int>{-1}));
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_EQ(socket.Send(Packet(1)), -1);
    EXPECT_EQ(socket.Connect("not an address", port), -1);
    EXPECT_EQ(socket.connects, (std::vector<int>{-1, -1}));

    // the failed attempts hold nothing, so connecting after them reports no close
    Server server;
    EXPECT_EQ(socket.Connect("127.0.0.1", server.port()), 0);
    EXPECT_EQ(socket.closes, 0);
    EXPECT_TRUE(socket.IsConnected());
}

TEST(ClientSocketConnect, AServerThatNeverAcceptsEndsInOnConnectMinusOne) {
    // a listener that accepts nothing, its queue filled by other connects
    Server server(0);
    std::vector<int> fillers;
    bool full = false;
    // Connects are made until one times out, which shows that the queue is full. The descriptors
    // stay open until the end, because closing them could free a place for the connect under test.
    for (int i = 0; i < 16 && !full; ++i) {
        const int fd = plat::TcpOpen(0);
        full = plat::TcpConnect(fd, std::array<uint8_t, 4>{127, 0, 0, 1}, server.port(), 100) == plat::TcpConnectResult::kTimedOut;
        fillers.push_back(fd);
    }
    ASSERT_TRUE(full) << "the listener's queue never filled";
    TestSocket socket;
    socket.SetConnectTimeoutMs(100);
    EXPECT_EQ(socket.Connect("127.0.0.1", server.port()), -1);
    EXPECT_EQ(socket.connects, (std::vector<int>{-1}));
    EXPECT_FALSE(socket.IsConnected());
    for (int fd : fillers) plat::TcpClose(fd);
}
