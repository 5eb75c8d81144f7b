// The server end of a test connection on loopback, and the waits of the
// socket tests: raw sockets, frames sealed and opened here.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <thread>
#include <vector>

#include "media/Tea.h"
#include "net/FramePacket.h"
#include "net/SealedFrames.h"
#include "net/SocketPump.h"
#include "platform/Tcp.h"

namespace loopback {

using Clock = std::chrono::steady_clock;

// Waits for a condition (pumping the socket events meanwhile), giving up
// after a generous while so a broken build fails instead of hanging.
inline bool Eventually(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        PumpSocketEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A few more turns of the pump, for checks that nothing more arrives.
inline void PumpAWhile() {
    for (int i = 0; i < 20; ++i) {
        PumpSocketEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

struct Frame {
    uint16_t opcode;
    uint8_t sequence;
    uint16_t length;
};

// The server end: a loopback listener and the one connection it accepted.
class Server {
public:
    explicit Server(int backlog = 8) : listener_(plat::TcpListenLoopback(port_, backlog)) {}
    ~Server() {
        plat::TcpClose(conn_);
        plat::TcpClose(listener_);
    }
    uint16_t port() const { return port_; }
    bool listening() const { return listener_ >= 0; }

    bool Accept() {
        plat::TcpClose(conn_);
        conn_ = plat::kNoTcpSocket;
        return Eventually([&] { return (conn_ = plat::TcpAccept(listener_)) >= 0; });
    }
    void Write(const Bytes& bytes) {
        size_t done = 0;
        ASSERT_TRUE(Eventually([&] {
            const long n = plat::TcpSend(conn_, bytes.data() + done, bytes.size() - done);
            if (n > 0) done += static_cast<size_t>(n);
            return done == bytes.size() || n < 0;
        }));
        ASSERT_EQ(done, bytes.size());
    }
    void Hangup() {
        plat::TcpClose(conn_);
        conn_ = plat::kNoTcpSocket;
    }
    // Takes what has arrived without waiting.
    void Drain() {
        uint8_t chunk[65536];
        long n;
        while ((n = plat::TcpReceive(conn_, chunk, sizeof chunk)) > 0) in_.insert(in_.end(), chunk, chunk + n);
    }
    // The next count frames, opened with the key (a frame that does not open fails the test).
    std::vector<Frame> ReadFrames(size_t count, const uint8_t* key = DefaultPacketKey()) {
        return ReadFrames(count, [key](uint8_t* f, size_t n) { return OpenPacket(f, n, key); });
    }
    std::vector<Frame> ReadFrames(size_t count, const std::function<bool(uint8_t*, size_t)>& open) {
        std::vector<Frame> frames;
        EXPECT_TRUE(Eventually([&] {
            Drain();
            while (frames.size() < count && in_.size() >= 2) {
                const uint16_t length = static_cast<uint16_t>(in_[0] | (in_[1] << 8));
                if (in_.size() < length) break;
                Bytes f(in_.begin(), in_.begin() + length);
                in_.erase(in_.begin(), in_.begin() + length);
                EXPECT_TRUE(open(f.data(), f.size())) << "frame " << frames.size();
                frames.push_back({static_cast<uint16_t>(f[5] | (f[6] << 8)), f[4], length});
            }
            return frames.size() >= count;
        }));
        return frames;
    }

private:
    uint16_t port_ = 0;
    int listener_;
    int conn_ = plat::kNoTcpSocket;
    Bytes in_;
};

}  // namespace loopback
