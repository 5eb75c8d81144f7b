// A server's side of one connection, written from the frame table alone:
// u16 length, u16 checksum, u8 sequence, u16 opcode, body; sealed with the
// frame cipher under the peer's key. It listens on a loopback port and runs
// on the test's thread, pumping the client's events while it waits.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "media/Tea.h"
#include "net/SocketPump.h"
#include "platform/Clock.h"
#include "platform/Tcp.h"

struct PeerFrame {
    uint8_t sequence = 0;
    uint16_t opcode = 0;
    std::vector<uint8_t> body;  // pad bytes included
};

class RawPeer {
public:
    RawPeer() {
        listener_ = plat::TcpListenLoopback(port_, 4);
        std::memcpy(key_.data(), DefaultPacketKey(), 16);
    }
    ~RawPeer() {
        plat::TcpClose(socket_);
        plat::TcpClose(listener_);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    uint16_t port() const { return port_; }
    void SetKey(const uint8_t key[16]) { std::memcpy(key_.data(), key, 16); }

    // Waits (pumping the client) for the client's connection.
    bool Accept() {
        return WaitFor([&] {
            socket_ = plat::TcpAccept(listener_);
            return socket_ != plat::kNoTcpSocket;
        });
    }

    void Send(uint16_t opcode, const std::vector<uint8_t>& body, uint8_t sequence = 1) {
        std::vector<uint8_t> frame(7 + body.size() + 8, 0);
        const uint16_t length = static_cast<uint16_t>(7 + body.size());
        frame[0] = static_cast<uint8_t>(length);
        frame[1] = static_cast<uint8_t>(length >> 8);
        frame[4] = sequence;
        frame[5] = static_cast<uint8_t>(opcode);
        frame[6] = static_cast<uint8_t>(opcode >> 8);
        std::memcpy(frame.data() + 7, body.data(), body.size());
        ASSERT_TRUE(SealPacket(frame.data(), frame.size(), key_.data()));
        frame.resize(frame[0] | (frame[1] << 8));
        ASSERT_EQ(plat::TcpSend(socket_, frame.data(), frame.size()), static_cast<long>(frame.size()));
    }

    // The next whole frame from the client, opened; false when none came.
    bool Receive(PeerFrame& out) {
        const bool got = WaitFor([&] {
            Fill();
            return received_.size() >= 2 && received_.size() >= FrameLength();
        });
        if (!got) return false;
        std::vector<uint8_t> frame(received_.begin(), received_.begin() + FrameLength());
        received_.erase(received_.begin(), received_.begin() + FrameLength());
        if (!OpenPacket(frame.data(), frame.size(), key_.data())) return false;
        out.sequence = frame[4];
        out.opcode = static_cast<uint16_t>(frame[5] | (frame[6] << 8));
        out.body.assign(frame.begin() + 7, frame.end());
        return true;
    }

    // Drops the connection, as a server that goes away.
    void Hangup() {
        plat::TcpClose(socket_);
        socket_ = plat::kNoTcpSocket;
    }

    // True once the client has closed its side.
    bool WaitForClose() {
        return WaitFor([&] { return Fill() == plat::kTcpClosed; });
    }

    // Runs the client's events until the condition holds or two seconds pass.
    template <class F>
    static bool WaitFor(F&& condition) {
        const uint32_t start = plat::RealTimeMs();
        while (plat::RealTimeMs() - start < 2000) {
            PumpSocketEvents();
            if (condition()) return true;
            plat::SleepMs(1);
        }
        return false;
    }

private:
    size_t FrameLength() const { return received_[0] | (received_[1] << 8); }
    long Fill() {
        uint8_t buffer[8192];
        const long r = plat::TcpReceive(socket_, buffer, sizeof buffer);
        if (r > 0) received_.insert(received_.end(), buffer, buffer + r);
        return r;
    }

    int listener_ = plat::kNoTcpSocket;
    int socket_ = plat::kNoTcpSocket;
    uint16_t port_ = 0;
    std::array<uint8_t, 16> key_{};
    std::vector<uint8_t> received_;
};

// Little-endian bodies, the way the tables lay them out.
struct Body {
    std::vector<uint8_t> bytes;
    Body& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    Body& U16(uint16_t v) { return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8)); }
    Body& U32(uint32_t v) { return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16)); }
    Body& Text(const std::string& s) {
        U32(static_cast<uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
};

// The frame carries exactly this body, then fewer than 8 zero pad bytes.
inline ::testing::AssertionResult CarriesBody(const PeerFrame& f, const std::vector<uint8_t>& body) {
    if (f.body.size() < body.size() || f.body.size() - body.size() >= 8)
        return ::testing::AssertionFailure() << "body of " << f.body.size() << " bytes, expected " << body.size();
    for (size_t i = 0; i < f.body.size(); ++i) {
        const uint8_t want = i < body.size() ? body[i] : 0;
        if (f.body[i] != want)
            return ::testing::AssertionFailure() << "byte " << i << " is " << int(f.body[i]) << ", expected " << int(want);
    }
    return ::testing::AssertionSuccess();
}
