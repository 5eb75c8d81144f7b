// Writes the seed corpus of the peer frame fuzz target: single datagrams,
// sealed with the UDP key unless a seed says otherwise.

#include "net/SealedFrames.h"
#include "seeds/SeedCorpus.h"

using namespace loopback;

namespace {
void Put(const char* name, const Bytes& bytes) { WriteSeed("net_peer_frame_fuzz", name, bytes); }

void WritePeerFrameSeeds() {
    const uint8_t* udp = UdpPacketKey();
    // bodies: i8 kinds choose the next field (odd an i32, even an i16)
    const Bytes action = Sealed(0x0105, {0, 2, 0, 1, 0x10, 0x27, 0, 0, 2, 0x64, 0}, udp);
    Put("action_state", action);
    Put("empty_body", Sealed(60, {}, udp));
    Put("longest", Sealed(7, Bytes(4083, 0x01), udp));
    Put("tcp_key", Sealed(5, {0, 1, 0}, DefaultPacketKey()));
    Bytes damaged = action;
    damaged[9] ^= 0x01;
    Put("bad_checksum", damaged);
    Put("six_bytes", Bytes(action.begin(), action.begin() + 6));
    Put("cut_short", Bytes(action.begin(), action.end() - 8));
    Put("with_tail", Join({action, Bytes{9, 9, 9}}));
    Put("message_61", Sealed(61, {0}, udp));
    Put("message_minus_1", Sealed(0x00FF, {0}, udp));
    Bytes odd = Sealed(5, {}, udp);
    odd[0] = 11;  // a length no sender makes
    Put("odd_length", odd);
}

const SeedWriter kWritePeerFrameSeeds("net_peer_frame", &WritePeerFrameSeeds);

}  // namespace
