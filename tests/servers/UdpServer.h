// The channel's UDP server as the peer protocol tables describe it: ten
// datagram sockets on 127.0.0.1, ports B .. B + 9, where B is the channel's
// port + 10 and a user of index i registers on B + (i mod 10). Every datagram
// is one frame sealed with the UDP key (sequence 0).
//
// - `UdpAuth` (0) and `UdpReauth` (4), i16 index, i32 bound port, i16 index
//   mod 10: the index is registered with the datagram's source address and
//   port and the port it came in on, and answered with `UdpConnect` (3, no
//   fields) from that port.
// - A message that opens with an i16 target index, from a registered source,
//   is forwarded unchanged to the target's registered address from the
//   target's own port. From an unregistered source, or to an unregistered
//   target, it is dropped. Messages without a target (0, 3, 4, 24, 25, 26, 30,
//   33, 38, 39, 43, 44, 48, 60) are never forwarded.
// - `UdpRelayOff` (25), `UdpCastleValue` (26), `UdpRoomItemSpawn` (30) and
//   `UdpRoomListKind` (48) go to a registered index when a test calls for them.
//
// Everything received is logged; what a client got wrong is listed in
// Failures(). Everything the server sends passes the seeded faults.
// Started by the constructor, stopped by the destructor.
#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "servers/PortLease.h"
#include "servers/Wire.h"

namespace wire {

// What happens to the datagrams the server sends. Each one draws its three
// chances in turn from one generator seeded with `seed`, so a run that sends
// the same datagrams in the same order meets the same faults.
struct UdpFaults {
    uint32_t seed = 1;
    double drop = 0;       // share never sent
    double duplicate = 0;  // share sent twice in a row
    double reorder = 0;    // share held back until the next one to the same address has gone
                           // (or reorderHoldMs have passed)
    int delayMs = 0;       // every datagram waits this long
    int reorderHoldMs = 200;
    // "drop=0.1,duplicate=0.05,reorder=0.05,delay=100,seed=7" (any subset);
    // nothing on an unknown name or a bad number.
    static std::optional<UdpFaults> Parse(std::string_view text);
};

struct UdpFaultCounts {
    int sent = 0;  // datagrams that reached the network, duplicates included
    int dropped = 0;
    int duplicated = 0;
    int reordered = 0;
};

struct Endpoint {
    uint32_t ip = 0;  // host order: 0x7F000001 is 127.0.0.1
    uint16_t port = 0;
    bool operator==(const Endpoint&) const = default;
};

enum class UdpFate {
    Registered,  // UdpAuth or UdpReauth, answered with 3
    Relayed,     // forwarded to its target
    NotRelayed,  // targeted, but its source or its target is not registered
    Kept,        // a message without target: for the server itself
    Unopened,    // not a frame sealed with the UDP key
};

struct UdpReceived {
    int group = 0;  // the port it came in on: BasePort() + group
    Endpoint source;
    uint8_t sequence = 0;
    uint16_t opcode = 0;
    Bytes body;  // as opened, with the zero pad (compare with Padded)
    UdpFate fate = UdpFate::Kept;
};

struct UdpServerConfig {
    uint16_t basePort = 0;  // 0: ten leased ports in a row whose channel port (base - 10) is leased too
    Key key = DefaultUdpKey();
    UdpFaults faults;
};

namespace udp {
inline constexpr int kPorts = 10;
inline constexpr int kMaxUsers = 400;
inline constexpr uint16_t kAuth = 0, kConnect = 3, kReauth = 4, kRelayOff = 25, kCastleValue = 26,
                          kRoomItemSpawn = 30, kRoomListKind = 48;
// Whether a message number opens with the i16 target index.
bool HasTarget(int number);
// The message number of an opcode: its low byte, taken with its sign.
int NumberOf(uint16_t opcode);
// The registration body: i16 index, i32 bound port, i16 index mod 10.
Bytes AuthBody(int16_t index, int32_t boundPort);
}  // namespace udp

class UdpServer {
public:
    explicit UdpServer(UdpServerConfig config = {});
    UdpServer(const UdpServer&) = delete;
    UdpServer& operator=(const UdpServer&) = delete;
    ~UdpServer();

    uint16_t BasePort() const { return base_; }
    // The channel port whose users register here: what a channel row names.
    uint16_t ChannelPort() const { return static_cast<uint16_t>(base_ - 10); }
    // Where the user of this index registers.
    uint16_t PortFor(int index) const { return static_cast<uint16_t>(base_ + index % udp::kPorts); }

    std::vector<UdpReceived> Log() const;
    std::vector<std::string> Failures() const;
    std::optional<Endpoint> Registration(int16_t index) const;
    UdpFaultCounts Counts() const;
    // Replaces the faults from the next datagram sent on; the generator starts
    // again from the new seed and what is held back goes out at once.
    void SetFaults(const UdpFaults& faults);

    // The pushes; false when the index is not registered (nothing is sent).
    bool PushRelayOff(int16_t to, int16_t user);
    bool PushCastleValue(int16_t to, int16_t unused, int8_t flash, int8_t castle, int16_t value);
    bool PushRoomItemSpawn(int16_t to, int8_t slot, int8_t value, int16_t item);
    // kind 1 carries the room fields; other kinds carry the kind alone
    bool PushRoomListKind(int16_t to, int8_t kind, int16_t room = 0, int8_t roomKind = 0, int8_t itemUse = 0);
    // Any message to a registered index, sealed with the server's key.
    bool Push(int16_t to, uint16_t opcode, const Bytes& body);

    bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 5000) const;
    bool WaitForDatagrams(size_t count, int timeoutMs = 5000) const;

private:
    struct Registered {
        Endpoint at;
        int group = 0;
    };
    struct Outgoing {
        int group = 0;
        Endpoint to;
        Bytes bytes;
    };
    using Clock = std::chrono::steady_clock;

    void Run();
    void Receive(int group);
    void Handle(int group, const Endpoint& source, const Bytes& datagram);
    void Emit(Outgoing out);  // through the faults
    void Queue(const Outgoing& out, int copies, Clock::time_point due);
    void ApplyNewFaults();
    void SendDue();
    void Fail(const std::string& what);
    // Ends the thread's wait: a turn comes now.
    void Wake();

    UdpServerConfig config_;
    std::unique_ptr<PortLease> lease_;
    uint16_t base_ = 0;
    std::array<int, udp::kPorts> fds_{};
    int wakeFd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;

    mutable std::mutex mutex_;  // guards what follows up to the thread-only part
    std::vector<UdpReceived> log_;
    std::vector<std::string> failures_;
    std::map<int16_t, Registered> registered_;
    std::vector<Outgoing> pushes_;  // from the test's thread, sent by the server's
    std::optional<UdpFaults> newFaults_;
    UdpFaultCounts counts_;

    // the server thread only
    UdpFaults faults_;
    std::mt19937 random_;
    std::multimap<Clock::time_point, Outgoing> queue_;  // equal times keep their order
    struct Held {
        Outgoing out;
        int copies = 1;
        Clock::time_point until;
    };
    std::vector<Held> held_;
};

}  // namespace wire
