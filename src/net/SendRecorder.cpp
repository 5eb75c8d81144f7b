/*
 * Keeps a copy of whatever the front doors hand over, to be read back later. Constructing it
 * installs it as the sink and destroying it puts the earlier sink back, so nested recorders must
 * end in reverse order. One mutex guards the flags and both lists.
 */
#include "net/SendRecorder.h"

SendRecorder::SendRecorder() : previous_(SetSendSink(this)) {}

SendRecorder::~SendRecorder() { SetSendSink(previous_); }

void SendRecorder::SetGameServerConnected(bool connected) {
    std::lock_guard lock(mutex_);
    connected_ = connected;
}

void SendRecorder::SetPeerLinkOpen(bool open) {
    std::lock_guard lock(mutex_);
    peerLinkOpen_ = open;
}

// Returns a copy made under the lock, so the caller can walk it while further sends are recorded.
std::vector<SentRequest> SendRecorder::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<SentPeerMessage> SendRecorder::PeerMessages() const {
    std::lock_guard lock(mutex_);
    return peerMessages_;
}

bool SendRecorder::GameServerConnected() const {
    std::lock_guard lock(mutex_);
    return connected_;
}

bool SendRecorder::SendGameServerPacket(uint16_t opcode, std::span<const uint8_t> body) {
    std::lock_guard lock(mutex_);
    requests_.push_back({opcode, {body.begin(), body.end()}});
    return true;
}

bool SendRecorder::PeerLinkOpen() const {
    std::lock_guard lock(mutex_);
    return peerLinkOpen_;
}

void SendRecorder::SendPeerPacket(int userIndex, uint16_t opcode, std::span<const uint8_t> body, bool direct) {
    std::lock_guard lock(mutex_);
    peerMessages_.push_back({userIndex, opcode, direct, {body.begin(), body.end()}, std::nullopt});
}

void SendRecorder::SendPeerPacketTo(const SockAddr& to, uint16_t opcode, std::span<const uint8_t> body) {
    std::lock_guard lock(mutex_);
    // Row -1 marks a message sent to an address, which the last field holds; SendPeerPacket leaves
    // that field empty.
    peerMessages_.push_back({-1, opcode, true, {body.begin(), body.end()}, to});
}
