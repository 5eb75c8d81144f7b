/*
 * Drives the game's UDP socket over loopback and checks what it sends, drops, queues and hands on.
 * A receive thread puts datagrams into a bounded queue; Pump, called on the test's thread, empties
 * it and passes frames to the peer-datagram seam, which the fixture points at a recorder. The
 * tests therefore send, pump until enough frames are recorded, and then look at the record. Pump
 * hands frames on only in certain game states, so the fixture sets one before each test. The last
 * tests cover closing at process exit and where the bind port comes from.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "core/GameState.h"
#include "media/Tea.h"
#include "net/GameUdpSocket.h"
#include "net/LoopbackPeer.h"
#include "net/NetSeams.h"
#include "platform/EventScript.h"
#include "platform/Settings.h"
#include "platform/Udp.h"
#include "support/ManualClock.h"
#include "support/SeamOverride.h"
#include "support/TempDir.h"

using namespace loopback;

namespace {

const std::array<uint8_t, 4> kLoopback{127, 0, 0, 1};

struct Got {
    uint16_t opcode;
    uint8_t sequence;
    Bytes body;  // as the frame holds it, pad included
    SockAddr source;
    uint32_t receivedMs;
};
// The handler is a plain function without state of its own, so its results go here. It needs no
// lock, as it is filled from Pump and not from the receive thread.
std::vector<Got> g_got;

// Copies the body out, starting after the header, so that the tests can look at it once Pump has
// returned.
void Record(Packet& frame, const SockAddr& source, uint32_t receivedMs) {
    const uint8_t* body = frame.GetBuffer() + Packet::kHeaderSize;
    g_got.push_back({frame.GetOpcode(), frame.GetSequence(), Bytes(body, body + frame.GetBodyLength()), source,
                     receivedMs});
}

// A bare datagram socket on loopback: the other end of the tests.
struct RawPeer {
    plat::UdpPort port;
    // Port 0 lets the system pick a free port, which Port() reads back; tests need no fixed
    // numbers.
    RawPeer() { EXPECT_TRUE(plat::UdpOpen(port, 0, 0)); }
    ~RawPeer() { plat::UdpClose(port); }
    uint16_t Port() const { return plat::UdpLocalPort(port); }
    void SendTo(uint16_t to, const Bytes& bytes) const {
        ASSERT_EQ(plat::UdpSendTo(port, bytes.data(), bytes.size(), kLoopback, to), 0);
    }
    Bytes Receive() const {
        // 65,536 bytes hold the largest possible UDP datagram, so nothing is cut off. A failed or
        // empty receive gives an empty result.
        Bytes buffer(65536);
        std::array<uint8_t, 4> ip{};
        uint16_t from = 0;
        const long n = plat::UdpReceiveFrom(port, buffer.data(), buffer.size(), ip, from);
        buffer.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return buffer;
    }
};

SockAddr To(uint16_t port) { return SockAddr{2, port, kLoopback}; }

class UdpSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_got.clear();
        // Pump discards what it takes from the queue at state 0, so without this line no test
        // would record a frame.
        GAME_SUN = kStateZone;
        ASSERT_EQ(socket.Open(0), 0);
        ASSERT_NE(socket.GetPort(), 0);
    }
    void TearDown() override {
        socket.Close();
        GAME_SUN = 0;
    }
    // Pumps until count datagrams were handed on (a hang guard, not a time limit).
    bool PumpUntil(size_t count) {
        // One Pump may hand on several frames, so the count can end above the one asked for. Tests
        // that need an exact number check it afterwards.
        return Eventually([&] {
            socket.Pump();
            return g_got.size() >= count;
        });
    }

    SeamOverride<void(Packet&, const SockAddr&, uint32_t)> handler{g_NetSeams.HandlePeerDatagram, &Record};
    GameUdpSocket socket;
};

TEST_F(UdpSocketTest, SendsAndReceivesOneFrameWithItsSourceAndReceiptTime) {
    ManualClock clock;
    // The clock stands still at 4242, which makes the receipt time an exact value to compare.
    clock.now = 4242;
    GameUdpSocket other;
    ASSERT_EQ(other.Open(0), 0);
    Packet p(0x0105);  // message 5 in the low byte
    p.WriteI16(3), p.WriteI16(-2), p.WriteI32(123456);
    const Bytes built(p.GetBuffer(), p.GetBuffer() + p.GetLength());
    ASSERT_EQ(other.SendTo(To(socket.GetPort()), p), 0);
    ASSERT_TRUE(PumpUntil(1));
    const Got& got = g_got[0];
    EXPECT_EQ(got.opcode, 0x0105);
    EXPECT_EQ(got.sequence, 0);
    // The 7 header bytes and 11 body bytes make 18: the two length bytes and two blocks of 8. The
    // three pad bytes are zero.
    ASSERT_EQ(got.body.size(), 11u);  // 8 bytes and the pad to whole blocks
    EXPECT_EQ(Bytes(got.body.begin(), got.body.begin() + 8), Bytes(built.begin() + 7, built.end()));
    EXPECT_EQ(Bytes(got.body.begin() + 8, got.body.end()), Bytes(3, 0));
    EXPECT_EQ(got.source, To(other.GetPort()));
    EXPECT_EQ(got.receivedMs, 4242u);
    // the packet itself stays as built
    EXPECT_EQ(Bytes(p.GetBuffer(), p.GetBuffer() + p.GetLength()), built);
}

TEST_F(UdpSocketTest, OnePacketSentThreeTimesGivesThreeIdenticalDatagramsUnderTheUdpKey) {
    RawPeer peer;
    Packet p(43);
    p.WriteI16(7), p.WriteI16(100), p.WriteI16(200), p.WriteI8(1);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(socket.SendTo(To(peer.Port()), p), 0);
    // Built from the packet after the three sends: had sending encrypted it in place or counted up
    // its sequence, the datagrams would differ from this or from each other.
    const Bytes expected = Sealed(43, Bytes(p.GetBuffer() + 7, p.GetBuffer() + p.GetLength()), UdpPacketKey());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(peer.Receive(), expected) << i;
}

TEST_F(UdpSocketTest, RefusesToSendAFrameThatDoesNotFit) {
    Packet p(5);
    const Bytes big(4090, 1);
    // The write is refused as a whole, and the packet remembers it: the later SendTo reports an
    // error instead of sending a frame without its body.
    p.Write(big.data(), big.size());  // past the buffer: not stored
    EXPECT_NE(socket.SendTo(To(socket.GetPort()), p), 0);
}

// Message 60 is the highest number accepted, and no bad datagram uses it, so it shows which of the
// two came through.
Bytes Marker() { return Sealed(60, {0x4D, 0x4B}, UdpPacketKey()); }

// Each bad datagram goes first, a good one after it: only the good one comes through.
TEST_F(UdpSocketTest, DropsBadDatagramsSilentlyAndGoesOn) {
    const Bytes good = Sealed(5, {1, 2, 3, 4}, UdpPacketKey());
    Bytes flipped = good;
    flipped[9] ^= 0x01;
    Bytes longField = good;
    longField[0] = 0xFF, longField[1] = 0xFF;
    // The length field is set to the datagram's real size, so the two agree: 5,000 is 0x1388,
    // stored as 0x88, 0x13.
    Bytes oversize = Sealed(5, Bytes(4080, 7), UdpPacketKey());
    oversize.resize(5000, 9);  // more than one receive takes
    oversize[0] = 5000 & 0xFF, oversize[1] = 5000 >> 8;
    const struct {
        const char* name;
        Bytes datagram;
    } cases[] = {
        {"the TCP key", Sealed(5, {1, 2, 3, 4}, DefaultPacketKey())},
        {"a bad checksum", flipped},
        {"six bytes", Bytes(good.begin(), good.begin() + 6)},
        {"empty", Bytes{}},
        {"cut short of its length", Bytes(good.begin(), good.end() - 8)},
        {"a length past the buffer", longField},
        {"longer than a receive", oversize},
        {"message 61", Sealed(61, {1}, UdpPacketKey())},
        {"message -1", Sealed(0x00FF, {1}, UdpPacketKey())},
        {"message -128", Sealed(0x0180, {1}, UdpPacketKey())},
    };
    RawPeer peer;
    for (const auto& c : cases) {
        g_got.clear();
        // Sent first, a bad datagram that got through would be recorded before the marker, and the
        // count or the opcode below would show it.
        peer.SendTo(socket.GetPort(), c.datagram);
        peer.SendTo(socket.GetPort(), Marker());
        ASSERT_TRUE(PumpUntil(1)) << c.name;
        ASSERT_EQ(g_got.size(), 1u) << c.name;
        EXPECT_EQ(g_got[0].opcode, 60) << c.name;
    }
}

TEST_F(UdpSocketTest, TakesTheFrameAtTheFrontOfALongerDatagramAndEveryPeerMessageNumber) {
    RawPeer peer;
    Bytes withTail = Sealed(5, {1, 2, 3, 4}, UdpPacketKey());
    withTail.insert(withTail.end(), {9, 9, 9});
    peer.SendTo(socket.GetPort(), withTail);
    // The message number is the low byte, read as signed: 0x0105 is message 5 and 0xFF3C is
    // message 60. The high byte is kept in the opcode, and an empty body is accepted.
    for (uint16_t opcode : {0, 60, 0x0105, 0xFF3C}) peer.SendTo(socket.GetPort(), Sealed(opcode, {}, UdpPacketKey()));
    ASSERT_TRUE(PumpUntil(5));
    EXPECT_EQ(g_got[0].opcode, 5);
    EXPECT_EQ(Bytes(g_got[0].body.begin(), g_got[0].body.begin() + 4), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(g_got[1].opcode, 0);
    EXPECT_EQ(g_got[2].opcode, 60);
    EXPECT_EQ(g_got[3].opcode, 0x0105);
    EXPECT_EQ(g_got[4].opcode, 0xFF3C);
}

TEST_F(UdpSocketTest, HandsTheQueueOnInTheOrderItCame) {
    RawPeer peer;
    for (uint8_t i = 0; i < 40; ++i) peer.SendTo(socket.GetPort(), Sealed(7, {i}, UdpPacketKey()));
    // Waits on the queue's count without pumping, so that the next check can prove the handler has
    // not run yet.
    ASSERT_TRUE(Eventually([&] { return socket.QueuedCount() == 40; }));
    EXPECT_TRUE(g_got.empty());  // nothing is handed on from the receive thread
    EXPECT_EQ(socket.Pump(), 40);
    ASSERT_EQ(g_got.size(), 40u);
    for (uint8_t i = 0; i < 40; ++i) EXPECT_EQ(g_got[i].body[0], i);
    EXPECT_EQ(g_got[0].source, To(peer.Port()));
}

TEST_F(UdpSocketTest, AFullQueueDropsWhatComesAfter) {
    const Bytes frame = Sealed(7, {1}, UdpPacketKey());
    // Feeds the queue directly, without the network, so that no datagram can be lost on the way
    // and the count is exact.
    for (size_t i = 0; i < GameUdpSocket::kQueueCapacity + 5; ++i)
        socket.ReceiveDatagram(frame.data(), frame.size(), To(1));
    EXPECT_EQ(socket.QueuedCount(), GameUdpSocket::kQueueCapacity);
    EXPECT_EQ(socket.Pump(), static_cast<int>(GameUdpSocket::kQueueCapacity));
    EXPECT_EQ(socket.QueuedCount(), 0u);
}

TEST_F(UdpSocketTest, AppliesDatagramsOnlyAboveStateZeroOrDuringAFade) {
    const struct {
        int state;
        bool applied;
    } cases[] = {{0, false}, {-2, false}, {kStateFade, true}, {kStateFighterSelect, true}, {kStateZone, true}};
    const Bytes frame = Sealed(5, {1}, UdpPacketKey());
    for (const auto& c : cases) {
        g_got.clear();
        socket.ReceiveDatagram(frame.data(), frame.size(), To(1));
        // Set after the datagram is queued: the state at Pump decides, not the one at receipt. The
        // first case is received in the zone state and dropped at 0. Either way the queue is
        // emptied, so nothing is held back for a later state.
        GAME_SUN = c.state;
        socket.Pump();
        EXPECT_EQ(g_got.size(), c.applied ? 1u : 0u) << c.state;
        EXPECT_EQ(socket.QueuedCount(), 0u) << c.state;
    }
}

void ReadTooFar(Packet& frame, const SockAddr& source, uint32_t ms) {
    if (frame.GetOpcode() == 9) {
        int32_t v;
        // The loop has no exit of its own: it ends when a read past the frame's end throws, which
        // Pump has to catch.
        for (;;) frame.ReadI32(v);
    }
    Record(frame, source, ms);
}

TEST_F(UdpSocketTest, ABadReadDropsThatDatagramOnly) {
    SeamOverride reader(g_NetSeams.HandlePeerDatagram, &ReadTooFar);
    const Bytes nine = Sealed(9, {1, 2}, UdpPacketKey()), five = Sealed(5, {3}, UdpPacketKey());
    socket.ReceiveDatagram(nine.data(), nine.size(), To(2));  // reads past its end
    socket.ReceiveDatagram(five.data(), five.size(), To(2));
    // Pump counts the frames that were handled to the end, so two taken from the queue give 1.
    EXPECT_EQ(socket.Pump(), 1);
    ASSERT_EQ(g_got.size(), 1u);
    EXPECT_EQ(g_got[0].opcode, 5);
    EXPECT_EQ(g_got[0].source.port, 2);
}

// Close wakes the blocked receive and joins the thread while datagrams keep
// coming; the future only guards against a hang.
TEST_F(UdpSocketTest, CloseJoinsTheReceiveThreadWhileDatagramsArrive) {
    RawPeer peer;
    std::atomic<bool> sending{true};
    const uint16_t port = socket.GetPort();
    const Bytes frame = Sealed(5, {1}, UdpPacketKey());
    std::thread sender([&] {
        while (sending.load()) plat::UdpSendTo(peer.port, frame.data(), frame.size(), kLoopback, port);
    });
    // A queued datagram proves that the receive thread is at work and traffic is flowing before
    // Close is called.
    ASSERT_TRUE(Eventually([&] { return socket.QueuedCount() > 0; }));
    ASSERT_TRUE(socket.HasReceiveThread());
    auto closing = std::async(std::launch::async, [&] { socket.Close(); });
    const bool closed = closing.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // The sender is stopped and joined before the result is asserted, since leaving the test with
    // a joinable thread would end the whole program.
    sending.store(false);
    sender.join();
    ASSERT_TRUE(closed) << "Close hangs";
    EXPECT_FALSE(socket.HasReceiveThread());
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_EQ(socket.QueuedCount(), 0u);  // what the closed socket had is not applied
    EXPECT_EQ(socket.Pump(), 0);
}

TEST_F(UdpSocketTest, OpenTwiceKeepsOneThreadAndCloseTwiceIsHarmless) {
    ASSERT_EQ(socket.Open(0), 0);
    EXPECT_TRUE(socket.HasReceiveThread());
    RawPeer peer;
    peer.SendTo(socket.GetPort(), Marker());
    ASSERT_TRUE(PumpUntil(1));
    socket.Close();
    EXPECT_FALSE(socket.HasReceiveThread());
    socket.Close();
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_NE(socket.SendTo(To(peer.Port()), Packet(5)), 0);
}

TEST_F(UdpSocketTest, ABindThatFailsStartsNoThread) {
    GameUdpSocket second;
    // The fixture's socket already holds this port, so the bind fails.
    EXPECT_EQ(second.Open(socket.GetPort()), -1);
    EXPECT_FALSE(second.HasReceiveThread());
    EXPECT_FALSE(second.IsOpen());
}

TEST_F(UdpSocketTest, TheBindPortOverrideReplacesThePortAskedFor) {
    uint16_t free = 0;
    {
        // Opened just to learn a free port; the end of the block closes it again so that the
        // override can bind it.
        RawPeer probe;
        free = probe.Port();
    }
    SetUdpBindPortOverride(free);
    GameUdpSocket overridden;
    const int opened = overridden.Open(socket.GetPort());  // that port is taken: the override is used
    // Cleared before the assertion, so a failed open does not leave the override set for later
    // tests.
    SetUdpBindPortOverride(0);
    ASSERT_EQ(opened, 0);
    EXPECT_EQ(overridden.GetPort(), free);
    RawPeer peer;
    peer.SendTo(free, Marker());
    SeamOverride<void(Packet&, const SockAddr&, uint32_t)> unused{g_NetSeams.HandlePeerDatagram, &Record};
    ASSERT_TRUE(Eventually([&] {
        overridden.Pump();
        return g_got.size() == 1;
    }));
    EXPECT_EQ(UdpBindPort(1234), 1234);  // cleared again
}

// The game's socket belongs to a registry that is never destroyed; its receive
// thread is still joined when the process exits without closing it.
TEST(GameUdpSocketAtExit, AnOpenSocketIsClosedWhenTheProcessExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: its first open
    EXPECT_EXIT(
        {
            // registered before the open, so it runs after what the open set up for the exit
            std::atexit(+[] {
                // Exit handlers run in reverse order of registration, so this one sees the socket
                // after the open's own clean-up. The exit code tells the outcome: 0 closed, 1
                // still open or its thread alive, 2 the open failed.
                const GameUdpSocket& s = GetGameUdpSocket();
                std::_Exit(s.IsOpen() || s.HasReceiveThread() ? 1 : 0);
            });
            if (GetGameUdpSocket().OpenAnyPort() != 0) std::_Exit(2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The setter wins over the input script's "udpport", which wins over the setting.
TEST(UdpBindPort, ComesFromTheSetterTheScriptOrTheSetting) {
    TempGameDir dir;
    // A value that cannot be a port counts as not given, and the next source is asked: 70000 does
    // not fit 16 bits, "12ab" is no number, and 0 means none in the script and the setter. With no
    // source left, the port asked for, 9010, stands.
    const struct {
        const char* settings;
        const char* script;
        uint16_t set;
        uint16_t expected;
    } cases[] = {
        {"", "", 0, 9010},
        {"UdpBindPort = 31001\n", "", 0, 31001},
        {"UdpBindPort = 70000\n", "", 0, 9010},
        {"UdpBindPort = 12ab\n", "", 0, 9010},
        {"UdpBindPort = 31001\n", "udpport 31002\n", 0, 31002},
        {"", "udpport 0\n", 0, 9010},
        {"UdpBindPort = 31001\n", "udpport 31002\n", 31003, 31003},
    };
    for (const auto& c : cases) {
        dir.Write("Settings.ini", c.settings);
        plat::ReloadSettings();
        ASSERT_TRUE(plat::LoadEventScript(c.script));
        SetUdpBindPortOverride(c.set);
        EXPECT_EQ(UdpBindPort(9010), c.expected) << c.settings << c.script << c.set;
    }
    SetUdpBindPortOverride(0);
    plat::LoadEventScript("");
    // Emptied and reloaded while the directory still exists, so that no port from the last case
    // stays in the loaded settings.
    dir.Write("Settings.ini", "");
    plat::ReloadSettings();
}

}  // namespace
