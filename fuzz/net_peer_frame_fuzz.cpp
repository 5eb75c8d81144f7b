// The receive path of a peer datagram over arbitrary bytes: what one receive
// takes (at most 4,096 bytes) is opened with the UDP key, checked and queued
// as the receive thread does, and the pump hands it to a dispatcher that
// reads the body field by field until a read is refused. A frame that opens
// must be whole blocks inside the buffer; the same bytes as a body must seal
// and open back to themselves.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/GameState.h"
#include "media/Tea.h"
#include "net/GameUdpSocket.h"
#include "net/NetSeams.h"

namespace {

void ReadFields(Packet& frame, const SockAddr&, uint32_t) {
    if (!IsPeerMessage(frame.GetOpcode())) std::abort();
    for (;;) {
        int8_t kind = 0;
        frame.ReadI8(kind);  // throws past the body: the pump drops the message
        if (kind & 1) {
            int32_t v;
            frame.ReadI32(v);
        } else {
            int16_t v;
            frame.ReadI16(v);
        }
    }
}

void SealAndOpen(const uint8_t* data, size_t size) {
    Packet built(static_cast<uint16_t>(size % 61));
    built.Write(data, size);
    Packet frame(built);
    if (!SealPacket(frame.GetBuffer(), Packet::kBufferSize, UdpPacketKey())) std::abort();
    Packet opened;
    if (!OpenDatagram(opened, frame.GetBuffer(), frame.GetLength(), UdpPacketKey())) std::abort();
    if (opened.GetOpcode() != built.GetOpcode() || opened.GetSequence() != 0) std::abort();
    if (size > 0 && std::memcmp(opened.GetBuffer() + Packet::kHeaderSize, data, size) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GameUdpSocket* socket = [] {
        g_NetSeams.HandlePeerDatagram.Swap(&ReadFields);
        GAME_SUN = kStateZone;
        return new GameUdpSocket;
    }();
    const size_t taken = size < Packet::kBufferSize ? size : Packet::kBufferSize;

    Packet frame;
    if (OpenDatagram(frame, data, taken, UdpPacketKey())) {
        const uint16_t length = frame.GetLength();
        if (length < 10 || length > Packet::kBufferSize || (length - 2) % 8 != 0 || length > taken + 7) std::abort();
    }
    socket->ReceiveDatagram(data, taken, SockAddr{2, 5000, {127, 0, 0, 1}});
    if (socket->QueuedCount() > 1) std::abort();
    socket->Pump();
    if (socket->QueuedCount() != 0) std::abort();

    if (size <= 4083) SealAndOpen(data, size);
    return 0;
}
