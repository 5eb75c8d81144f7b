// The game server of the message fuzz targets: it takes every request and
// traps on one that is not a well-formed frame of its type.
#pragma once
#include <cstdint>
#include <span>

#include "TargetBasics.h"
#include "net/Packet.h"
#include "net/Send.h"

class CheckingSink final : public SendSink {
public:
    bool GameServerConnected() const override { return true; }
    bool SendGameServerPacket(uint16_t opcode, std::span<const uint8_t> body) override {
        Check(!body.empty() && body.size() <= kMaxPayload);
        Check(opcode == static_cast<uint16_t>(static_cast<int8_t>(body[0])));
        return true;
    }
    bool PeerLinkOpen() const override { return false; }
    void SendPeerPacket(int, uint16_t, std::span<const uint8_t>, bool) override {}
};
