// The receive path over arbitrary bytes: the input is a receive buffer, cut
// into frames by the connection's rule; each frame is opened with the default
// key and, when it opens, its body read with the typed readers, each byte of
// the body's start picking the next one, until one is refused. Then the same
// bytes as a body must seal and open back to themselves.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "media/Tea.h"
#include "net/FramePacket.h"

namespace {

void ReadBody(Packet& p) {
    try {
        for (;;) {
            uint8_t op = 0;
            p.ReadU8(op);
            switch (op % 5) {
                case 0: {
                    std::string s;
                    p.ReadStdString(s);
                    if (s.size() > Packet::kMaxStdString) std::abort();
                    break;
                }
                case 1: {
                    char text[50];
                    p.ReadString(text, op / 5 % 51);
                    break;
                }
                case 2: {
                    int32_t v;
                    p.ReadI32(v);
                    break;
                }
                case 3: {
                    uint8_t block[64];
                    p.ReadBlock(block, op / 5 % 65);
                    break;
                }
                case 4: {
                    int64_t v;
                    p.ReadI64(v);
                    break;
                }
            }
        }
    } catch (const InvalidPacketException&) {
    }
}

void SealAndOpen(const uint8_t* data, size_t size) {
    Packet built(0x1234);
    built.SetSequence(static_cast<uint8_t>(size));
    built.Write(data, size);
    Packet frame(built);
    if (!SealPacket(frame.GetBuffer(), Packet::kBufferSize, DefaultPacketKey())) std::abort();
    const uint16_t length = frame.GetLength();
    if (length < 10 || length > 4090 || (length - 2) % 8 != 0) std::abort();
    if (!OpenPacket(frame.GetBuffer(), length, DefaultPacketKey())) std::abort();
    if (frame.GetOpcode() != 0x1234 || frame.GetSequence() != built.GetSequence()) std::abort();
    if (size > 0 && std::memcmp(frame.GetBuffer() + Packet::kHeaderSize, data, size) != 0) std::abort();
    for (size_t i = Packet::kHeaderSize + size; i < length; ++i)
        if (frame.GetBuffer()[i] != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t head = 0;
    for (;;) {
        uint16_t length = 0;
        if (CutFrame(data + head, size - head, length) != FrameCut::kFrame) break;
        if (length > size - head) std::abort();
        Packet frame;
        frame.Load(data + head, length);
        if (!frame.IsComplete()) std::abort();
        head += length;
        if (OpenPacket(frame.GetBuffer(), length, DefaultPacketKey())) ReadBody(frame);
    }
    // the opener alone, whatever the length field claims
    Packet raw;
    raw.Load(data, size);
    OpenPacket(raw.GetBuffer(), size < Packet::kBufferSize ? size : Packet::kBufferSize, DefaultPacketKey());

    if (size <= 4083) SealAndOpen(data, size);
    return 0;
}
