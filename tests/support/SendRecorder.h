// A SendSink that keeps what it is given instead of sending it, so tests can
// assert the exact bytes of a request or peer message. It installs itself for
// its lifetime and puts the previous sink back when it goes.
#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "net/Send.h"

struct SentRequest {
    uint16_t opcode = 0;
    std::vector<uint8_t> body;
};

struct SentPeerMessage {
    int userIndex = 0;
    uint16_t opcode = 0;
    bool direct = false;
    std::vector<uint8_t> body;
    std::optional<SockAddr> to;  // sent to an address rather than a row (userIndex -1)
};

class SendRecorder final : public SendSink {
public:
    SendRecorder() : previous_(SetSendSink(this)) {}
    ~SendRecorder() override { SetSendSink(previous_); }
    SendRecorder(const SendRecorder&) = delete;
    SendRecorder& operator=(const SendRecorder&) = delete;

    // Both start true: a connected game server and an open peer socket.
    void SetGameServerConnected(bool connected) {
        std::lock_guard lock(mutex_);
        connected_ = connected;
    }
    void SetPeerLinkOpen(bool open) {
        std::lock_guard lock(mutex_);
        peerLinkOpen_ = open;
    }

    std::vector<SentRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<SentPeerMessage> PeerMessages() const {
        std::lock_guard lock(mutex_);
        return peerMessages_;
    }

    bool GameServerConnected() const override {
        std::lock_guard lock(mutex_);
        return connected_;
    }
    bool SendGameServerPacket(uint16_t opcode, std::span<const uint8_t> body) override {
        std::lock_guard lock(mutex_);
        requests_.push_back({opcode, {body.begin(), body.end()}});
        return true;
    }
    bool PeerLinkOpen() const override {
        std::lock_guard lock(mutex_);
        return peerLinkOpen_;
    }
    void SendPeerPacket(int userIndex, uint16_t opcode, std::span<const uint8_t> body, bool direct) override {
        std::lock_guard lock(mutex_);
        peerMessages_.push_back({userIndex, opcode, direct, {body.begin(), body.end()}, std::nullopt});
    }
    void SendPeerPacketTo(const SockAddr& to, uint16_t opcode, std::span<const uint8_t> body) override {
        std::lock_guard lock(mutex_);
        peerMessages_.push_back({-1, opcode, true, {body.begin(), body.end()}, to});
    }

private:
    mutable std::mutex mutex_;
    SendSink* previous_;
    bool connected_ = true;
    bool peerLinkOpen_ = true;
    std::vector<SentRequest> requests_;
    std::vector<SentPeerMessage> peerMessages_;
};
