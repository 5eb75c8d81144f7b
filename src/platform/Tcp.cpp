/*
 * Wraps the POSIX socket calls so that callers see a few result codes instead of errno rules. A
 * client socket goes from TcpOpen through TcpConnect to TcpSend and TcpReceive, with TcpPoll
 * telling when these are worth calling, and ends in TcpClose. TcpListenLoopback and TcpAccept are
 * the server side. No state is kept here beyond the descriptors the caller owns. The error getters
 * read errno, so they must be called right after the failure, before another call changes it.
 */
#include "platform/Tcp.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/if.h>  // IFF_UP, IFF_LOOPBACK
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {

bool SetNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

sockaddr_in MakeAddress(const std::array<uint8_t, 4>& ip, uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    // The four bytes are already in network order, as sin_addr wants them, so unlike the port they
    // are copied without a swap.
    std::memcpy(&sa.sin_addr.s_addr, ip.data(), 4);
    return sa;
}

TcpConnectResult FromErrno(int err) {
    switch (err) {
        case ECONNREFUSED:
        case ECONNRESET:
        case EHOSTUNREACH:
        case ENETUNREACH:
            return TcpConnectResult::kRefused;
        case ETIMEDOUT:
            return TcpConnectResult::kTimedOut;
        default:
            return TcpConnectResult::kError;
    }
}

}  // namespace

int TcpOpen(int bufferBytes) {
    // The flags are set as the socket is made, so there is no moment when it could block or leak
    // into a program started by another thread.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) return kNoTcpSocket;
    if (bufferBytes > 0) {
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bufferBytes, sizeof bufferBytes);
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
    }
    return fd;
}

TcpConnectResult TcpConnect(int fd, const std::string& dottedAddress, uint16_t port, uint32_t timeoutMs) {
    in_addr parsed{};
    if (inet_pton(AF_INET, dottedAddress.c_str(), &parsed) != 1) return TcpConnectResult::kBadAddress;
    std::array<uint8_t, 4> ip{};
    std::memcpy(ip.data(), &parsed.s_addr, 4);
    return TcpConnect(fd, ip, port, timeoutMs);
}

TcpConnectResult TcpConnect(int fd, const std::array<uint8_t, 4>& ip, uint16_t port, uint32_t timeoutMs) {
    if (fd < 0) return TcpConnectResult::kError;
    if (!SetNonBlocking(fd)) return TcpConnectResult::kError;
    const sockaddr_in sa = MakeAddress(ip, port);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0) return TcpConnectResult::kConnected;
    // EINPROGRESS is the normal answer of a non-blocking connect. After EINTR the attempt also
    // carries on in the background, so both wait below instead of calling connect again.
    if (errno != EINPROGRESS && errno != EINTR) return FromErrno(errno);
    using Clock = std::chrono::steady_clock;
    // A fixed deadline keeps interrupted polls from stretching the wait: with 1000 ms allowed and
    // a signal after 300 ms, the next poll gets about 700 ms.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            // poll reports a timeout by returning 0, without an error code, so errno is set for
            // TcpLastError and its text.
            errno = ETIMEDOUT;
            return TcpConnectResult::kTimedOut;
        }
        pollfd p{fd, POLLOUT, 0};
        const int r = poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return TcpConnectResult::kError;
        if (r == 0) {
            errno = ETIMEDOUT;
            return TcpConnectResult::kTimedOut;
        }
        // A writable socket only means that the attempt has ended; SO_ERROR tells whether it
        // succeeded.
        int err = 0;
        socklen_t len = sizeof err;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return TcpConnectResult::kError;
        if (err == 0) return TcpConnectResult::kConnected;
        // SO_ERROR delivers the failure as a value, so it is put into errno for the error getters.
        errno = err;
        return FromErrno(err);
    }
}

// May take fewer than n bytes; the caller has to send the rest later. MSG_NOSIGNAL turns a write
// to a closed connection into an error instead of a SIGPIPE that would end the process.
long TcpSend(int fd, const void* bytes, size_t n) {
    if (fd < 0) return kTcpError;
    if (n == 0) return kTcpWouldBlock;
    for (;;) {
        const ssize_t r = send(fd, bytes, n, MSG_NOSIGNAL);
        if (r > 0) return static_cast<long>(r);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return kTcpWouldBlock;
        return kTcpError;
    }
}

long TcpReceive(int fd, void* buffer, size_t n) {
    if (fd < 0) return kTcpError;
    // A recv of zero bytes would return 0, which below means that the peer has closed.
    if (n == 0) return kTcpWouldBlock;
    for (;;) {
        const ssize_t r = recv(fd, buffer, n, 0);
        if (r > 0) return static_cast<long>(r);
        if (r == 0) return kTcpClosed;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return kTcpWouldBlock;
        return kTcpError;
    }
}

void TcpClose(int fd) {
    if (fd < 0) return;
    shutdown(fd, SHUT_RDWR);
    close(fd);
}

std::string TcpLastErrorText() { return std::strerror(errno); }

int TcpLastError() { return errno; }

// The results are cleared before the wait, so after a timeout or an error no entry shows flags
// from an earlier call.
int TcpPoll(TcpPollEntry* entries, size_t count, int timeoutMs) {
    std::vector<pollfd> fds(count);
    for (size_t i = 0; i < count; ++i) {
        fds[i].fd = entries[i].socket;  // a negative handle is skipped by poll
        fds[i].events = static_cast<short>(POLLIN | (entries[i].wantWrite ? POLLOUT : 0));
        entries[i].readable = entries[i].writable = entries[i].failed = false;
    }
    int r;
    // A signal restarts the wait with the full timeoutMs, so an interrupted call can last longer
    // than that.
    do {
        r = poll(fds.data(), fds.size(), timeoutMs);
    } while (r < 0 && errno == EINTR);
    if (r <= 0) return r;
    for (size_t i = 0; i < count; ++i) {
        const short ev = fds[i].revents;
        entries[i].readable = (ev & POLLIN) != 0;
        entries[i].writable = (ev & POLLOUT) != 0;
        // poll reports these three without being asked for them in events. They can come together
        // with POLLIN, when data is still left to read.
        entries[i].failed = (ev & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    }
    return r;
}

bool ResolveIPv4(const std::string& host, std::array<uint8_t, 4>& ip) {
    const std::vector<std::array<uint8_t, 4>> all = ResolveAllIPv4(host);
    if (all.empty()) return false;
    ip = all.front();
    return true;
}

std::vector<std::array<uint8_t, 4>> ResolveAllIPv4(const std::string& host) {
    std::vector<std::array<uint8_t, 4>> all;
    in_addr parsed{};
    // A dotted address is answered here without a resolver lookup.
    if (inet_pton(AF_INET, host.c_str(), &parsed) == 1) {
        std::memcpy(all.emplace_back().data(), &parsed.s_addr, 4);
        return all;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket type
    addrinfo* list = nullptr;
    // An empty host returns before the lookup. On failure there is no list to free, so returning
    // here leaks nothing.
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0) return all;
    for (const addrinfo* it = list; it; it = it->ai_next) {
        const auto* sa = reinterpret_cast<const sockaddr_in*>(it->ai_addr);
        std::memcpy(all.emplace_back().data(), &sa->sin_addr.s_addr, 4);
    }
    freeaddrinfo(list);
    return all;
}

std::string LocalHostName(size_t maxBytes) {
    std::vector<char> name(maxBytes + 1, 0);
    if (gethostname(name.data(), maxBytes) != 0) return {};
    // The length is bounded because a name that was cut may come without its terminating zero.
    return std::string(name.data(), strnlen(name.data(), maxBytes));
}

int TcpListenLoopback(uint16_t& port, int backlog) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) return kNoTcpSocket;
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa = MakeAddress({127, 0, 0, 1}, port);
    socklen_t len = sizeof sa;
    // getsockname overwrites sa with the bound address, which is how a port of 0 becomes the
    // number the system picked. The caller's port changes only after all four steps have
    // succeeded.
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0 || !SetNonBlocking(fd)) {
        close(fd);
        return kNoTcpSocket;
    }
    port = ntohs(sa.sin_port);
    return fd;
}

int TcpAccept(int listener) {
    const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return fd < 0 ? kNoTcpSocket : fd;
}

bool FirstLanIPv4(std::array<uint8_t, 4>& ip) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        // An interface without an address has a null ifa_addr, so that is tested before the family
        // is read.
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
        if (!(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
        const auto* sa = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
        std::memcpy(ip.data(), &sa->sin_addr.s_addr, 4);
        // A 127.x.x.x address does not count even on an interface without the loopback flag; the
        // search then goes on.
        found = ip[0] != 127;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace plat
