// A bare datagram socket for the tests of the UDP server itself: bound to a
// free port on 127.0.0.1, sealing what it sends with a key the test gives.
// Not the game's client.
#pragma once
#include "servers/Wire.h"

namespace wire {

class RawUdpClient {
public:
    struct Got {
        uint16_t from = 0;  // the source port
        uint8_t sequence = 0;
        uint16_t opcode = 0;
        Bytes body;  // with its zero pad
        Bytes raw;   // as it came
    };

    RawUdpClient();
    // Bound to that port instead (it holds the port from others).
    explicit RawUdpClient(uint16_t port);
    RawUdpClient(const RawUdpClient&) = delete;
    RawUdpClient& operator=(const RawUdpClient&) = delete;
    ~RawUdpClient();

    uint16_t Port() const { return port_; }
    void Send(uint16_t to, uint16_t opcode, const Bytes& body, const Key& key = DefaultUdpKey(), uint8_t sequence = 0);
    void SendRaw(uint16_t to, const Bytes& bytes);
    // The next datagram, opened with the UDP key; nothing on a time-out or one that does not open.
    std::optional<Got> Next(int timeoutMs = 2000);
    // Every datagram until none came for quietMs.
    std::vector<Got> Drain(int quietMs = 300);

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

}  // namespace wire
