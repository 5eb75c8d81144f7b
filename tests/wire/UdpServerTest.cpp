// The loopback UDP server driven by bare datagram sockets: registration and
// its answer, the relay by target index, the pushes, what it lists as the
// client's faults, and its seeded faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "servers/PortLease.h"
#include "servers/RawUdpClient.h"
#include "servers/UdpServer.h"

namespace {

using namespace wire;

// The bare datagram socket, registering and waiting for the answer.
class UdpClient : public RawUdpClient {
public:
    // Sends the registration to the port the server assigns to this index, naming the socket's own
    // port in the body, and takes the next datagram as the answer. It returns false when nothing
    // comes or another opcode does, so a socket with older datagrams still queued has to be
    // drained first.
    bool Register(const UdpServer& server, int16_t index, uint16_t opcode = udp::kAuth) {
        Send(server.PortFor(index), opcode, udp::AuthBody(index, Port()));
        auto reply = Next();
        return reply && reply->opcode == udp::kConnect;
    }
};

// An action state (5) for target `to`: kind 1, sender, x, y, state, facing.
Bytes ActionState(int16_t to, int16_t from, int16_t x) {
    // The target index goes first because that is the field the server relays by; the sender
    // follows the kind byte. The whole body is 11 bytes.
    return Writer().I16(to).I8(1).I16(from).I16(x).I16(300).I8(0).I8(1);
}

// Leases held at once never share a port (their locks hold across processes
// alike), and none is a port the kernel hands out for a bind to port 0.
TEST(PortLease, LeasesHeldAtOnceNeverShareAPortAndStayBelowTheEphemeralRange) {
    // The leases stay in this vector until the test ends. If one were released inside the loop, a
    // later lease could rightly get the same ports and the overlap check would mean nothing.
    std::vector<std::unique_ptr<PortLease>> leases;
    std::vector<std::pair<int, int>> taken;  // [first, end)
    for (int count : {20, 20, 3, 1, 1}) {
        leases.push_back(std::make_unique<PortLease>(count));
        const int first = leases.back()->First();
        EXPECT_GE(first, 1024);
        // The end is exclusive, so the last leased port is at most 32767, just under the usual
        // Linux ephemeral range.
        EXPECT_LE(first + count, 32768);
        // Two half-open ranges are disjoint when one ends at or before the start of the other: a
        // lease of 20 at 5000 covers 5000 to 5019, and a neighbour may start at 5020.
        for (const auto& [from, end] : taken) EXPECT_TRUE(first + count <= from || first >= end) << first;
        taken.emplace_back(first, first + count);
    }
    UdpServer a, b;
    // A server spans 20 ports: its base lies 10 above the channel port and ten UDP ports follow
    // from there. Channel ports closer than 20 would make two servers overlap.
    EXPECT_GE(std::abs(a.ChannelPort() - b.ChannelPort()), 20);
}

TEST(UdpServer, TakesTenPortsInARowAboveALeasedChannelPort) {
    UdpServer server;
    EXPECT_EQ(server.ChannelPort() + 10, server.BasePort());
    EXPECT_EQ(server.PortFor(0), server.BasePort());
    // The last decimal digit of the index picks the port: 397 leaves 7, so base + 7. The indices
    // registered below, 10, 21, 32 up to 109, leave 0 to 9 and so reach all ten ports once.
    EXPECT_EQ(server.PortFor(397), server.BasePort() + 7);
    // each of the ten answers there
    for (int16_t index : {10, 21, 32, 43, 54, 65, 76, 87, 98, 109}) {
        UdpClient client;
        EXPECT_TRUE(client.Register(server, index)) << index;
    }
    EXPECT_TRUE(server.Failures().empty());
}

TEST(UdpServer, RegistersTheSourceOfAnAuthOrReauthAndAnswersConnectFromThatPort) {
    UdpServer server;
    UdpClient client;
    for (uint16_t opcode : {udp::kAuth, udp::kReauth}) {
        SCOPED_TRACE(opcode);
        // The body names port 7011 while the socket has a port of its own, which lets the
        // registration check below tell the two apart. The second pass repeats index 13 from the
        // same socket, so a reauth over an existing registration must be answered too.
        client.Send(server.PortFor(13), opcode, udp::AuthBody(13, 7011));
        auto reply = client.Next();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->from, server.PortFor(13));
        EXPECT_EQ(reply->opcode, udp::kConnect);
        EXPECT_EQ(reply->sequence, 0);
        EXPECT_EQ(reply->raw.size(), 10u);  // no fields
    }
    // the source is what counts, not the port the body names
    EXPECT_EQ(server.Registration(13), (Endpoint{0x7F000001, client.Port()}));
    EXPECT_FALSE(server.Registration(14));
    const auto log = server.Log();
    // Two datagrams came in and two answers went out, so a size of 2 shows that the log holds
    // incoming datagrams only.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].fate, UdpFate::Registered);
    EXPECT_EQ(log[0].group, 3);
    EXPECT_EQ(log[0].source.port, client.Port());
    // The fields are the index 13 as 16 bits, the port 7011 (0x1B63) as 32 bits and the group 3 as
    // 16 bits, all little-endian.
    EXPECT_EQ(log[0].body, Padded(Bytes{13, 0, 0x63, 0x1B, 0, 0, 3, 0}));
    EXPECT_TRUE(server.Failures().empty());
}

TEST(UdpServer, ListsWhatAClientGetsWrong) {
    struct Case {
        const char* what;
        uint16_t port;  // offset from the base
        Bytes datagram;
        bool registers;
    } cases[] = {
        {"the wrong port for the index", 4, Seal(PlainFrame(0, udp::kAuth, udp::AuthBody(13, 1)), DefaultUdpKey()),
         true},
        {"the wrong group field", 3, Seal(PlainFrame(0, udp::kAuth, Writer().I16(13).I32(1).I16(4)), DefaultUdpKey()),
         true},
        {"an index out of range", 0, Seal(PlainFrame(0, udp::kAuth, udp::AuthBody(400, 1)), DefaultUdpKey()), false},
        {"a short registration", 3, Seal(PlainFrame(0, udp::kAuth, Writer().I16(13)), DefaultUdpKey()), false},
        {"a sequence number", 3, Seal(PlainFrame(2, udp::kAuth, udp::AuthBody(13, 1)), DefaultUdpKey()), true},
        {"the TCP key", 3, Seal(PlainFrame(0, udp::kAuth, udp::AuthBody(13, 1)), DefaultPacketKey()), false},
        {"bytes after the frame", 3,
         [] {
             Bytes b = Seal(PlainFrame(0, udp::kAuth, udp::AuthBody(13, 1)), DefaultUdpKey());
             // The extra byte is added after sealing, so the frame itself is unchanged and only
             // the datagram's length is off.
             b.push_back(0);
             return b;
         }(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case keeps failures and registrations from carrying over; the wait
        // below needs exactly one failure.
        UdpServer server;
        UdpClient client;
        // Index 13 belongs at offset 3 and index 400 at offset 0, so only the first case uses a
        // wrong port and the others are listed for the one fault they name.
        client.SendRaw(static_cast<uint16_t>(server.BasePort() + c.port), c.datagram);
        ASSERT_TRUE(server.WaitFor([&] { return server.Failures().size() == 1; }));
        EXPECT_EQ(server.Registration(13).has_value(), c.registers);
        // Some faults are listed and the registration still stands and is answered; the others
        // leave it undone and unanswered. An expected answer gets 2000 ms, while silence is judged
        // after 200 ms to keep the test short.
        EXPECT_EQ(client.Next(c.registers ? 2000 : 200).has_value(), c.registers);
    }
}

TEST(UdpServer, RelaysATargetedMessageUnchangedFromTheTargetsOwnPort) {
    UdpServer server;
    UdpClient a, b;
    ASSERT_TRUE(a.Register(server, 3));
    ASSERT_TRUE(b.Register(server, 14));

    // Sealing here rather than in the client keeps the exact bytes at hand, so the comparison with
    // what b receives shows that the relay passes the datagram on unaltered.
    const Bytes sealed = Seal(PlainFrame(0, 5, ActionState(14, 3, 480)), DefaultUdpKey());
    a.SendRaw(server.PortFor(3), sealed);
    auto got = b.Next();
    ASSERT_TRUE(got);
    // Index 14 maps to base + 4 while a sent to base + 3: the relay leaves from the port the
    // target registered at, not from the one the message came in on.
    EXPECT_EQ(got->from, server.PortFor(14));
    EXPECT_EQ(got->raw, sealed);
    // the number is the opcode's low byte
    a.Send(server.PortFor(3), 0x0105, ActionState(14, 3, 481));
    got = b.Next();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->opcode, 0x0105);
    // and back the other way
    b.Send(server.PortFor(14), 7, Writer().I16(3).I16(14).I16(1).I16(2).I8(0).I8(0).I8(1).I8(0).I8(0));
    got = a.Next();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->opcode, 7);
    EXPECT_EQ(got->from, server.PortFor(3));

    const auto log = server.Log();
    // Two registrations and three relayed messages; entry 2 is therefore the first relayed one.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[2].fate, UdpFate::Relayed);
    EXPECT_EQ(log[2].opcode, 5);
    EXPECT_EQ(log[2].source.port, a.Port());
    EXPECT_EQ(log[2].body, Padded(ActionState(14, 3, 480)));
    EXPECT_TRUE(server.Failures().empty());
}

TEST(UdpServer, RelaysNothingFromAnUnregisteredSourceToAnUnregisteredTargetOrWithoutTarget) {
    UdpServer server;
    UdpClient a, b, stranger;
    ASSERT_TRUE(a.Register(server, 3));
    ASSERT_TRUE(b.Register(server, 14));

    stranger.Send(server.PortFor(14), 5, ActionState(14, 3, 1));  // a valid frame, naming a registered sender
    // Datagrams from different sockets have no fixed order among themselves. Waiting for the
    // stranger's, the third after two registrations, pins it to log entry 2 before a sends
    // anything more.
    ASSERT_TRUE(server.WaitForDatagrams(3));
    a.Send(server.PortFor(3), 5, ActionState(15, 3, 1));           // nobody registered as 15
    // messages without target, whatever their first field says
    for (uint16_t number : {24, 33, 38, 39, 43, 44, 60}) a.Send(server.PortFor(3), number, Writer().I16(14).I16(3));
    // 3 so far, one to index 15 and seven without target make 11. Their first field names 14,
    // where b is registered, so b's silence below shows that this field is not taken as a target
    // for these numbers.
    ASSERT_TRUE(server.WaitForDatagrams(11));
    EXPECT_FALSE(b.Next(300));

    const auto log = server.Log();
    EXPECT_EQ(log[2].fate, UdpFate::NotRelayed);
    EXPECT_EQ(log[2].source.port, stranger.Port());
    EXPECT_EQ(log[3].fate, UdpFate::NotRelayed);
    for (size_t i = 4; i < 11; ++i) EXPECT_EQ(log[i].fate, UdpFate::Kept) << log[i].opcode;
    EXPECT_EQ(server.Counts().sent, 2);  // the two answers
}

TEST(UdpServer, PushesOnCueToARegisteredIndexOnly) {
    UdpServer server;
    UdpClient client;
    ASSERT_TRUE(client.Register(server, 27));
    EXPECT_TRUE(server.PushRelayOff(27, 3));
    EXPECT_TRUE(server.PushCastleValue(27, 9, 1, 4, -250));
    EXPECT_TRUE(server.PushRoomItemSpawn(27, 2, 5, 1203));
    EXPECT_TRUE(server.PushRoomListKind(27, 1, 42, 3, 1));
    EXPECT_TRUE(server.PushRoomListKind(27, 2));
    // Nobody registered as 28, so there is no address to push to and the call reports false.
    EXPECT_FALSE(server.PushRelayOff(28, 3));

    // Bodies are little-endian: -250 is 0xFF06 and goes out as 06 FF, 1203 is 0x04B3 and goes out
    // as B3 04. The list kind 2 is sent as a single byte, without the fields kind 1 carries.
    const std::pair<uint16_t, Bytes> expected[] = {
        {25, {3, 0}},
        {26, {9, 0, 1, 4, 0x06, 0xFF}},
        {30, {2, 5, 0xB3, 0x04}},
        {48, {1, 42, 0, 3, 1}},
        {48, {2}},
    };
    for (const auto& [opcode, body] : expected) {
        auto got = client.Next();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->from, server.PortFor(27));
        EXPECT_EQ(got->opcode, opcode);
        EXPECT_EQ(got->body, Padded(body));
    }
}

// Registers 1 and 2 under the faults, relays 120 numbered messages from 1 to 2
// and returns the numbers 2 received, in order.
std::vector<int32_t> RelayThroughFaults(const UdpFaults& faults, UdpFaultCounts* counts = nullptr) {
    UdpServerConfig config;
    config.faults = faults;
    UdpServer server(config);
    UdpClient a, b;
    // one after the other, so the answers meet the same faults every run (and
    // they may be lost: wait for the registrations themselves)
    a.Send(server.PortFor(1), udp::kAuth, udp::AuthBody(1, a.Port()));
    EXPECT_TRUE(server.WaitFor([&] { return server.Registration(1).has_value(); }));
    b.Send(server.PortFor(2), udp::kAuth, udp::AuthBody(2, b.Port()));
    EXPECT_TRUE(server.WaitFor([&] { return server.Registration(2).has_value(); }));
    // The answers to the registrations may come late or twice, so both sockets are emptied before
    // the numbered messages; a leftover answer would otherwise be read as a number.
    a.Drain(faults.delayMs + 100);
    b.Drain(faults.delayMs + 100);
    for (int32_t n = 0; n < 120; ++n) {
        // Two registrations came before, so after message n the server has taken 3 + n datagrams:
        // 3 after number 0, 122 after number 119. The faults are drawn from a seed, so a changed
        // arrival order could change which message each one hits.
        a.Send(server.PortFor(1), 13, Writer().I16(2).I8(6).I16(1).I32(n));
        // keep the arrival order at the server that of the sending
        EXPECT_TRUE(server.WaitForDatagrams(static_cast<size_t>(3 + n)));
    }
    std::vector<int32_t> numbers;
    // The wait covers the delay and the longest hold of a reordered datagram, plus 200 ms of
    // slack, so late ones are not mistaken for lost ones.
    for (const auto& got : b.Drain(faults.delayMs + faults.reorderHoldMs + 200)) {
        Reader r(got.body);
        // Skips target, kind and sender, 5 bytes, to reach the number.
        r.I16(), r.I8(), r.I16();
        numbers.push_back(r.I32());
    }
    if (counts) *counts = server.Counts();
    return numbers;
}

TEST(UdpServerFaults, DropDuplicateAndReorderAreTheSameForTheSameSeed) {
    UdpFaults faults;
    faults.seed = 7;
    faults.drop = 0.1;
    faults.duplicate = 0.1;
    faults.reorder = 0.1;
    UdpFaultCounts counts;
    const auto first = RelayThroughFaults(faults, &counts);
    // This second run has a new server and new sockets, so the equal result comes from the seed
    // alone.
    EXPECT_EQ(RelayThroughFaults(faults), first);
    faults.seed = 8;
    EXPECT_NE(RelayThroughFaults(faults), first);

    // every fault shows in what arrived
    EXPECT_GT(counts.dropped, 0);
    EXPECT_GT(counts.duplicated, 0);
    EXPECT_GT(counts.reordered, 0);
    std::vector<int> seen(120, 0);
    int backwards = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        // The range is asserted first because the number is used as an index into seen on the next
        // line.
        ASSERT_TRUE(first[i] >= 0 && first[i] < 120);
        ++seen[first[i]];
        // A number lower than the one before it marks a reordering: 4, 6, 5 counts one.
        if (i > 0 && first[i] < first[i - 1]) ++backwards;
    }
    // The server's counts also take in the registration answers, so they alone would not prove
    // that a numbered message was hit. A number seen 0 times was dropped, one seen twice was
    // duplicated.
    EXPECT_GT(std::count(seen.begin(), seen.end(), 0), 0);
    EXPECT_GT(std::count(seen.begin(), seen.end(), 2), 0);
    EXPECT_GT(backwards, 0);
}

TEST(UdpServerFaults, WithoutFaultsEverythingArrivesInOrder) {
    std::vector<int32_t> all(120);
    for (int32_t n = 0; n < 120; ++n) all[n] = n;
    EXPECT_EQ(RelayThroughFaults({}), all);
}

TEST(UdpServerFaults, DelaysEveryDatagramAndStopsWhenTold) {
    UdpServerConfig config;
    config.faults.delayMs = 150;
    // With a drop chance of 1 nothing the server sends gets out, yet the registrations still
    // succeed: the faults act on outgoing datagrams, not on incoming ones. Hence the wait for the
    // registrations and not for answers.
    config.faults.drop = 1;
    UdpServer server(config);
    UdpClient a, b;
    a.Send(server.PortFor(1), udp::kAuth, udp::AuthBody(1, a.Port()));
    b.Send(server.PortFor(2), udp::kAuth, udp::AuthBody(2, b.Port()));
    ASSERT_TRUE(server.WaitFor([&] { return server.Registration(1) && server.Registration(2); }));
    a.Send(server.PortFor(1), 5, ActionState(2, 1, 10));
    EXPECT_FALSE(b.Next(400));
    // the server counts on its own thread: wait for it rather than race it
    EXPECT_TRUE(server.WaitFor([&] { return server.Counts().dropped == 3; })) << server.Counts().dropped;

    UdpFaults delayOnly;
    delayOnly.delayMs = 150;
    server.SetFaults(delayOnly);
    const auto sent = std::chrono::steady_clock::now();
    a.Send(server.PortFor(1), 5, ActionState(2, 1, 11));
    ASSERT_TRUE(b.Next());
    // The clock was read before sending, so the measured time includes the whole delay and cannot
    // come out shorter than it.
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(150));

    server.SetFaults({});
    a.Send(server.PortFor(1), 5, ActionState(2, 1, 12));
    ASSERT_TRUE(b.Next());
    // Dropped datagrams do not count as sent; only the two messages relayed after the drop was
    // lifted do.
    EXPECT_TRUE(server.WaitFor([&] { return server.Counts().sent == 2; })) << server.Counts().sent;
}

TEST(UdpServerFaults, ReadsTheFaultSetting) {
    const auto f = UdpFaults::Parse("drop=0.1,duplicate=0.05,reorder=0.2,delay=100,hold=50,seed=7");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->drop, 0.1);
    EXPECT_EQ(f->duplicate, 0.05);
    EXPECT_EQ(f->reorder, 0.2);
    EXPECT_EQ(f->delayMs, 100);
    EXPECT_EQ(f->reorderHoldMs, 50);
    EXPECT_EQ(f->seed, 7u);
    EXPECT_TRUE(UdpFaults::Parse(""));
    // In order: a chance above 1, an unknown name, a negative time, a name without a value and a
    // value that is no number.
    for (const char* bad : {"drop=2", "loss=0.1", "delay=-1", "drop", "seed=x"})
        EXPECT_FALSE(UdpFaults::Parse(bad)) << bad;
}

}  // namespace
