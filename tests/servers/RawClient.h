// A bare TCP client for the tests of the servers themselves: blocking socket,
// frames numbered from 1, sealed and opened with a key the test sets. Not the
// game's client.
#pragma once
#include "servers/Wire.h"

namespace wire {

struct Frame {
    uint8_t sequence = 0;
    uint16_t opcode = 0;
    Bytes body;  // with its zero pad
};

class RawClient {
public:
    RawClient() = default;
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    ~RawClient();

    bool Connect(uint16_t port);  // false when refused
    void SetKey(const Key& key) { key_ = key; }
    void SendFrame(uint16_t opcode, const Bytes& body);
    void SendRaw(const Bytes& bytes);
    // The next frame that opens; frames that do not open are counted in Dropped().
    // Nothing on a time-out, a close or a length field no frame can have.
    std::optional<Frame> Next(int timeoutMs = 2000);
    // The bytes of one read as they came, nothing on a time-out or a close.
    std::optional<Bytes> ReadRaw(int timeoutMs = 2000);
    // True when the server closes within the time (whatever it still sends is read and dropped).
    bool WaitClosed(int timeoutMs = 2000);
    int Dropped() const { return dropped_; }
    bool BadLength() const { return badLength_; }

private:
    int fd_ = -1;
    Key key_ = DefaultPacketKey();
    uint8_t sequence_ = 0;
    Bytes rx_;
    int dropped_ = 0;
    bool badLength_ = false;
};

}  // namespace wire
