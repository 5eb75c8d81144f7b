/*
 * Sends and receives IPv4 datagrams through a socket paired with an eventfd. The receive polls
 * both handles, so a write to the eventfd ends a wait that has no timeout. Nothing reads the
 * eventfd back, so one wake holds until the port is closed and opened again with a new pair. A
 * thread blocked in the receive is therefore woken and joined first, and only then is the port
 * closed.
 */
#include "platform/Udp.h"

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

// The header holds the number as a literal; the build stops here on a platform whose EMSGSIZE is
// not 90.
static_assert(kUdpMessageTooLong == EMSGSIZE);

bool UdpOpen(UdpPort& port, uint16_t bindPort, int bufferBytes) {
    UdpClose(port);
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (bufferBytes > 0) {
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bufferBytes, sizeof bufferBytes);
    }
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(bindPort);
    sa.sin_addr.s_addr = htonl(INADDR_ANY);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        ::close(fd);
        return false;
    }
    const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        ::close(fd);
        return false;
    }
    // The port is filled in only when both handles exist, so each failure above leaves it closed.
    port.socket = fd;
    port.wake = wake;
    return true;
}

void UdpClose(UdpPort& port) {
    if (port.socket >= 0) ::close(port.socket);
    if (port.wake >= 0) ::close(port.wake);
    port.socket = port.wake = -1;
}

uint16_t UdpLocalPort(const UdpPort& port) {
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    if (port.socket < 0 || getsockname(port.socket, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
    return ntohs(sa.sin_port);
}

int UdpSendTo(const UdpPort& port, const void* bytes, size_t n, const std::array<uint8_t, 4>& ip, uint16_t toPort) {
    if (port.socket < 0) return EBADF;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(toPort);
    // The four bytes are already in network order, so unlike the port they are not swapped.
    std::memcpy(&sa.sin_addr.s_addr, ip.data(), 4);
    ssize_t sent;
    do {
        sent = sendto(port.socket, bytes, n, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    } while (sent < 0 && errno == EINTR);
    return sent < 0 ? errno : 0;
}

long UdpReceiveFrom(const UdpPort& port, void* buffer, size_t n, std::array<uint8_t, 4>& ip, uint16_t& fromPort) {
    // A closed port answers like a woken one, which ends a receive loop.
    if (port.socket < 0) return kUdpWoken;
    pollfd fds[2] = {{port.wake, POLLIN, 0}, {port.socket, POLLIN, 0}};
    for (;;) {
        const int r = poll(fds, 2, -1);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return kUdpError;
        // the wake wins over a datagram that came with it
        if (fds[0].revents != 0) return kUdpWoken;
        if (fds[1].revents != 0) break;
    }
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    // The system may drop a datagram after poll reported it; without MSG_DONTWAIT the call would
    // then block where no wake reaches it.
    const ssize_t got = recvfrom(port.socket, buffer, n, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sa), &len);
    if (got < 0) return kUdpError;
    std::memcpy(ip.data(), &sa.sin_addr.s_addr, 4);
    fromPort = ntohs(sa.sin_port);
    return got;
}

void UdpWake(const UdpPort& port) {
    if (port.wake < 0) return;
    const uint64_t one = 1;
    // the counter only grows and is never read: the handle stays readable
    [[maybe_unused]] const ssize_t w = ::write(port.wake, &one, sizeof one);
}

}  // namespace plat
