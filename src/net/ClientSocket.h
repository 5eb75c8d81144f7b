// One TCP connection of the client to a server. Outgoing packets are
// numbered, sealed and written at once as far as the network takes them; the
// rest waits in the send buffer for the write event. Incoming bytes collect in
// the receive buffer and are cut into frames, opened and handed one by one to
// OnReceive.
//
// Events (read, write, close) come from PumpSocketEvents, which the main loop
// calls once per turn where it takes its window messages; so every handler of
// a connection runs on the main thread. Send may also be called from another
// thread: Send, OnWrite, OnRead and Close take the connection's lock, and no
// handler (OnReceive, OnConnect, OnClose) is called with it held.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "net/FramePacket.h"
#include "net/SocketPump.h"

class ClientSocket : public PumpedSocket {
public:
    static constexpr size_t kSendBufferSize = 1000000;
    static constexpr size_t kReceiveBufferSize = 1000000;
    static constexpr int kSystemBufferSize = 320000;
    static constexpr uint32_t kDefaultConnectTimeoutMs = 5000;
    // No frame this long is sent.
    static constexpr uint16_t kMaxFrame = 4096;

    ClientSocket();
    ~ClientSocket() override;
    ClientSocket(const ClientSocket&) = delete;
    ClientSocket& operator=(const ClientSocket&) = delete;

    // Closes (notified) what is open, installs the default key and connects,
    // waiting at most the connect time-out. 0, or -1 when the connect failed
    // or timed out. OnConnect(result) follows every attempt that got a socket.
    int Connect(const std::string& dottedAddress, uint16_t port);
    // 0, or -1 when there was no socket. With notify, OnClose follows.
    int Close(bool notify);
    // 0 when the frame was sent or queued, -1 when it was refused (not
    // connected) or the connection failed and was closed (notified).
    int Send(const Packet& packet);
    // The write and read events.
    int OnWrite();
    int OnRead();
    // One event of this connection: 0 when handled, -1 when not connected.
    int OnSocketMessage(SocketEvent event);

    void SetKey(const uint8_t key[16]);
    void ResetKey();
    bool IsConnected() const;

    // Tests shorten the wait of Connect.
    void SetConnectTimeoutMs(uint32_t ms) { connectTimeoutMs_ = ms; }
    // Bytes waiting in the send buffer (tests watch it).
    size_t PendingSendBytes() const;

    // A read past the message's end (InvalidPacketException) drops that
    // message; the next is still delivered.
    virtual void OnReceive(Packet& packet) {}
    virtual void OnConnect(int result) {}
    virtual void OnClose() {}

protected:
    // The pump's view.
    int PumpHandle() const override;
    bool PumpWantsWrite() const override;
    void PumpEvent(SocketEvent event) override;

private:
    // Releases the socket and empties the buffers; false when there was none.
    bool CloseLocked();
    // Sends pending bytes, at most maxCalls sends: 0, or -1 on a failure.
    int FlushLocked(int maxCalls);

    mutable std::mutex lock_;
    bool connected_ = false;
    int socket_ = -1;
    bool peerGone_ = false;
    uint64_t connection_ = 0;  // counts connects, so a handler's reconnect is seen
    std::unique_ptr<uint8_t[]> sendBuffer_;
    std::unique_ptr<uint8_t[]> receiveBuffer_;
    size_t pending_ = 0;
    size_t received_ = 0;  // the end of what the receive buffer holds
    size_t head_ = 0;      // where the next frame starts
    int sequence_ = 0;
    uint8_t key_[16]{};
    uint32_t connectTimeoutMs_ = kDefaultConnectTimeoutMs;
};
