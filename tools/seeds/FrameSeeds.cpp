// Writes the seed corpora of the frame and connection-stream fuzz targets:
// receive buffers of frames sealed with the default key.
#include <string>

#include "net/SealedFrames.h"
#include "seeds/SeedCorpus.h"

using namespace loopback;

namespace {
// Each body byte that starts a field picks its reader (byte % 5): 0 a standard
// string, 1 a string into a buffer of byte / 5 bytes, 2 an i32, 3 a block, 4 an i64.
Bytes ListBody() {
    Packet p;
    p.WriteU8(0), p.WriteStdString("Server One");
    p.WriteU8(1 + 5 * 20), p.WriteString("127.0.0.1");
    p.WriteU8(2), p.WriteI32(9000);
    p.WriteU8(3 + 5 * 12), p.WriteBlock("\x02\x00\x23\x28\x7F\x00\x00\x01", 8);
    p.WriteU8(4), p.WriteI64(-1);
    return Bytes(p.GetBuffer() + Packet::kHeaderSize, p.GetBuffer() + p.GetLength());
}
// The same receive buffers feed the frame cutter and a connection's stream.
void WriteFrameSeedsTo(const char* target) {
    const auto Put = [target](const char* name, const Bytes& bytes) { WriteSeed(target, name, bytes); };
    const Bytes list = Sealed(1, ListBody());
    const Bytes empty = Sealed(2, {});
    Put("one_frame", list);
    Put("two_frames", Join({list, empty}));
    Put("frame_and_a_half", Join({empty, Bytes(list.begin(), list.begin() + list.size() / 2)}));
    Bytes damaged = list;
    damaged[9] ^= 0x01;
    Put("bad_checksum_then_good", Join({damaged, empty}));
    Put("bad_length", Join({empty, Bytes{0x0B, 0x00, 1, 2, 3, 4, 5, 6, 7}}));
    Put("longest", Sealed(3, Bytes(4083, 0x41)));
    Put("string_past_body", Sealed(4, Bytes{0, 0xFF, 0x00, 0x00, 0x00, 'a'}));
}

void WriteFrameSeeds() { WriteFrameSeedsTo("net_frame_fuzz"); }
void WriteStreamSeeds() { WriteFrameSeedsTo("net_client_socket_fuzz"); }

const SeedWriter kWriteFrameSeeds("net_frame", &WriteFrameSeeds);
const SeedWriter kWriteStreamSeeds("net_client_socket", &WriteStreamSeeds);

}  // namespace
