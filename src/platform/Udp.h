// UDP sockets on POSIX for the peer datagrams: bound to any local address, a
// receive that blocks until a datagram comes or the socket is woken (so its
// receive thread can be stopped and joined, never killed), and sends that
// never raise SIGPIPE.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace plat {

// A bound UDP socket and the handle that wakes its blocked receive.
struct UdpPort {
    int socket = -1;
    int wake = -1;
    bool IsOpen() const { return socket >= 0; }
};

// A UDP socket with both system buffers asked for bufferBytes (0 leaves them
// alone), bound to any local address and the port (0 picks a free one).
// False (nothing left open) when it cannot be made or bound.
bool UdpOpen(UdpPort& port, uint16_t bindPort, int bufferBytes);
// Closes both handles; nothing for a closed port. No receive may still run.
void UdpClose(UdpPort& port);
// The local port the socket is bound to, 0 when unknown.
uint16_t UdpLocalPort(const UdpPort& port);

// 0 when the datagram was handed to the system, else the system's error code.
inline constexpr int kUdpMessageTooLong = 90;  // EMSGSIZE
int UdpSendTo(const UdpPort& port, const void* bytes, size_t n, const std::array<uint8_t, 4>& ip, uint16_t toPort);

// Waits for one datagram and takes at most n bytes of it (the rest of a
// longer one is lost): the bytes taken (>= 0) with the source, or one of these.
inline constexpr long kUdpWoken = -1;  // UdpWake was called: stop receiving
inline constexpr long kUdpError = -2;  // a failed receive; the next may work
long UdpReceiveFrom(const UdpPort& port, void* buffer, size_t n, std::array<uint8_t, 4>& ip, uint16_t& fromPort);
// Makes the blocked receive, and every later one, return kUdpWoken. Safe from
// any thread while the port is open.
void UdpWake(const UdpPort& port);

}  // namespace plat
