// Frames sealed the way a peer or a server seals them, for the socket tests
// and the frame seeds.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "media/Tea.h"
#include "net/FramePacket.h"

namespace loopback {

using Bytes = std::vector<uint8_t>;

inline Bytes Sealed(uint16_t opcode, const Bytes& body, const uint8_t* key = DefaultPacketKey()) {
    Packet p(opcode);
    p.Write(body.data(), body.size());
    // null: the built-in key of the peer messages
    if (!(key ? SealPacket(p.GetBuffer(), Packet::kBufferSize, key)
              : SealPacketDefaultKey(p.GetBuffer(), Packet::kBufferSize)))
        throw std::runtime_error("not sealed");
    return Bytes(p.GetBuffer(), p.GetBuffer() + p.GetLength());
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& b : parts) out.insert(out.end(), b.begin(), b.end());
    return out;
}

}  // namespace loopback
