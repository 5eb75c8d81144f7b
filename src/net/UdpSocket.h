// The client's one UDP socket: bound to a local port, it seals outgoing
// packets with the UDP key and runs a receive thread that opens each incoming
// datagram (one frame) and hands it to OnReceive. The thread blocks in its
// receive between datagrams; Close wakes it and joins it, never kills it.
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

#include "net/FramePacket.h"
#include "net/SockAddr.h"
#include "platform/Udp.h"

// Opens one received datagram of n bytes into frame with the key: at least a
// header, a length field of 7 or more that the bytes reach (bytes after the
// frame are ignored), and a checksum that holds once deciphered. False drops it.
bool OpenDatagram(Packet& frame, const uint8_t* bytes, size_t n, const uint8_t key[16]);

// The port a UDP socket binds in place of the one asked for, so that several
// clients and the test servers share one host: the one set here, else the
// input script's "udpport", else the "UdpBindPort" setting; 0 sets none.
// SetUdpBindPortOverride is the tests' way in.
void SetUdpBindPortOverride(uint16_t port);
uint16_t UdpBindPort(uint16_t requested);

// A dropped datagram's log line, at most one a second whatever the thread.
void LogDroppedDatagram(const char* why);

class UdpSocket {
public:
    static constexpr int kSystemBufferSize = 1572816;
    static constexpr size_t kReceiveBufferSize = 4096;

    UdpSocket() = default;
    // Closes first: no receive thread outlives its socket.
    virtual ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Closes what is open, binds any local address and the port (or the
    // override; 0 picks a free one) and starts the receive thread. 0, or -1
    // when the socket cannot be made or bound (no thread then).
    int Open(uint16_t port);
    // The same on a free port the system picks, whatever the override.
    int OpenAnyPort();
    // Wakes and joins the receive thread and closes the socket; nothing when
    // already closed. Not from the receive thread.
    void Close();
    // Seals a copy of the packet (the sequence byte stays as built) and sends
    // it in one datagram: 0, or the system's error code. The packet is not
    // changed, so one built packet goes to several peers.
    virtual int SendTo(const SockAddr& to, const Packet& packet);

    bool IsOpen() const { return running_.load(); }
    // A receive thread exists (started and not joined yet).
    bool HasReceiveThread() const { return thread_.joinable(); }
    // The local port bound by the last Open that succeeded.
    uint16_t GetPort() const { return port_; }

    // The receive thread's work on one datagram of n bytes from source; tests
    // and the benchmark feed it directly.
    void ReceiveDatagram(const uint8_t* bytes, size_t n, const SockAddr& source);

protected:
    virtual void OnOpen() {}
    virtual void OnClose() {}
    // One opened frame, read cursor at its first body byte: on the receive
    // thread, under the socket's lock. What it throws drops the datagram.
    virtual void OnReceive(Packet& frame, const SockAddr& source) {}

private:
    int OpenBound(uint16_t bindPort);
    void ReceiveLoop();

    plat::UdpPort socket_;
    std::mutex sendLock_;  // the socket's handles against a Close
    std::mutex lock_;      // held while OnReceive runs
    std::thread thread_;
    std::atomic<bool> running_{false};
    uint16_t port_ = 0;
    std::array<uint8_t, kReceiveBufferSize> receiveBuffer_{};
};
