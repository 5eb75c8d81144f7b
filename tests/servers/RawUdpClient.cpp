/*
 * Sends and receives single datagrams on loopback, where a datagram is one whole frame and no
 * buffer is needed between reads. Send seals with the key given, while Next opens with the default
 * UDP key whatever was used to send.
 */
#include "servers/RawUdpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace wire {
namespace {

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

}  // namespace

RawUdpClient::RawUdpClient() : RawUdpClient(0) {}

RawUdpClient::RawUdpClient(uint16_t port) {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a = Loopback(port);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // With port 0 the system picks a free port at the bind, so the real number has to be asked for
    // afterwards.
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
}

RawUdpClient::~RawUdpClient() {
    if (fd_ >= 0) close(fd_);
}

void RawUdpClient::Send(uint16_t to, uint16_t opcode, const Bytes& body, const Key& key, uint8_t sequence) {
    SendRaw(to, Seal(PlainFrame(sequence, opcode, body), key));
}

void RawUdpClient::SendRaw(uint16_t to, const Bytes& bytes) {
    const sockaddr_in a = Loopback(to);
    sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
}

std::optional<RawUdpClient::Got> RawUdpClient::Next(int timeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
    // One frame of the greatest size fits; a longer datagram is cut off by recvfrom.
    uint8_t buf[kMaxFrame];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
    if (n <= 0) return std::nullopt;
    Got g;
    g.from = ntohs(from.sin_port);
    g.raw.assign(buf, buf + n);
    const auto plain = Open(g.raw, DefaultUdpKey());
    // The datagram is already taken from the socket here, so one that does not open is gone for
    // the next call too.
    if (!plain) return std::nullopt;
    g.sequence = (*plain)[4];
    g.opcode = static_cast<uint16_t>((*plain)[5] | (*plain)[6] << 8);
    g.body.assign(plain->begin() + kHeader, plain->end());
    return g;
}

// The quiet time starts again after each datagram, so the total wait grows with their number.
std::vector<RawUdpClient::Got> RawUdpClient::Drain(int quietMs) {
    std::vector<Got> all;
    while (auto g = Next(quietMs)) all.push_back(*g);
    return all;
}

}  // namespace wire
