// An older, simpler design of the game-server connection that nothing in the
// game makes: every frame sealed with the built-in peer key and numbered 0,
// a 100,000-byte send queue flushed at most 2,000 bytes at a time, and each
// frame that opens handed whole to a receiver (the game-message dispatcher
// lives above this library, so its owner passes it in).
//
// Also the address test of the peer link's LAN rule.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "net/SocketPump.h"

// 10.x, 172.16 to 172.31 and 192.168.
bool IsPrivateIPv4(uint8_t first, uint8_t second);

class BufferedGameSocket : public PumpedSocket {
public:
    static constexpr size_t kBufferSize = 100000;
    static constexpr size_t kFlushBytes = 2000;
    // A frame's body from its first byte (the message's type), pad included.
    using Receiver = std::function<void(std::span<const uint8_t> message)>;

    explicit BufferedGameSocket(Receiver receiver);
    ~BufferedGameSocket() override;

    // True when connected; a failure shows its box.
    bool Connect(const std::string& dottedAddress, uint16_t port);
    void Close();
    bool IsOpen() const { return socket_ >= 0; }

    // Queues one message (type byte first) as a frame; nothing leaves until a
    // flush. A queue that would reach kBufferSize ends the program.
    void Send(const uint8_t* payload, size_t length);
    void QueuePayload(const uint8_t* payload, size_t length);
    // One send of at most kFlushBytes pending bytes.
    void Flush();
    size_t PendingBytes() const { return pending_; }

    void OnWrite();
    void OnRead();

protected:
    int PumpHandle() const override { return socket_; }
    bool PumpWantsWrite() const override { return pending_ > 0; }
    void PumpEvent(SocketEvent event) override;

private:
    Receiver receiver_;
    int socket_ = -1;
    size_t pending_ = 0;
    std::unique_ptr<uint8_t[]> sendBuffer_;
    std::unique_ptr<uint8_t[]> receiveBuffer_;
    size_t received_ = 0;
};
