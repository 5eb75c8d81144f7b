/*
 * Drives one blocking loopback connection: SendFrame numbers and seals a frame, and Next cuts the
 * received stream back into frames and opens them. TCP keeps no message borders, so rx_ holds the
 * bytes left over between reads. ReadRaw and WaitClosed take bytes straight from the socket and
 * bypass that buffer. Connect starts the numbering and the buffer afresh, while the key and the
 * two error records stay as they were.
 */
#include "servers/RawClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace wire {

RawClient::~RawClient() {
    if (fd_ >= 0) close(fd_);
}

bool RawClient::Connect(uint16_t port) {
    if (fd_ >= 0) close(fd_);
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sequence_ = 0;
    rx_.clear();
    if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return true;
    close(fd_);
    fd_ = -1;
    return false;
}

void RawClient::SendFrame(uint16_t opcode, const Bytes& body) {
    // The numbers run 1 to 255 and then from 1 again, so 0 is not sent here.
    sequence_ = sequence_ == 255 ? 1 : sequence_ + 1;
    SendRaw(Seal(PlainFrame(sequence_, opcode, body), key_));
}

void RawClient::SendRaw(const Bytes& bytes) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a signal that would end
    // the test.
    if (fd_ >= 0) send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::optional<Bytes> RawClient::ReadRaw(int timeoutMs) {
    if (fd_ < 0) return std::nullopt;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
    uint8_t buf[8192];
    const ssize_t n = recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) return std::nullopt;
    return Bytes(buf, buf + n);
}

std::optional<Frame> RawClient::Next(int timeoutMs) {
    for (;;) {
        while (rx_.size() >= 2) {
            const size_t length = rx_[0] | rx_[1] << 8;
            // The length counts its own two bytes, and the rest must be whole blocks of 8. A bad
            // length leaves the buffer as it is, since the next frame's start can no longer be
            // found.
            if (length < kMinFrame || length > kMaxFrame || (length - 2) % 8) {
                badLength_ = true;
                return std::nullopt;
            }
            if (rx_.size() < length) break;
            const auto plain = Open(Bytes(rx_.begin(), rx_.begin() + length), key_);
            // Taken out before the result is looked at, so a frame that does not open is skipped
            // and not tried again.
            rx_.erase(rx_.begin(), rx_.begin() + length);
            if (!plain) {
                ++dropped_;
                continue;
            }
            return Frame{(*plain)[4], static_cast<uint16_t>((*plain)[5] | (*plain)[6] << 8),
                         Bytes(plain->begin() + kHeader, plain->end())};
        }
        // The time-out holds for one read, so a frame that comes in pieces may take longer in
        // total.
        const auto more = ReadRaw(timeoutMs);
        if (!more) return std::nullopt;
        rx_.insert(rx_.end(), more->begin(), more->end());
    }
}

bool RawClient::WaitClosed(int timeoutMs) {
    if (fd_ < 0) return true;
    pollfd p{fd_, POLLIN, 0};
    uint8_t buf[8192];
    while (poll(&p, 1, timeoutMs) > 0) {
        if (recv(fd_, buf, sizeof buf, 0) <= 0) return true;
    }
    return false;
}

}  // namespace wire
