// Every peer message enters here, on the main thread, from the UDP socket's
// pump: the frame's opcode, its body, where it came from and when the receive
// thread took it.
#pragma once
#include <cstdint>
#include <span>

#include "net/SockAddr.h"
#include "online/peer/PeerAdmission.h"

// Applies the message (online/peer/PeerMessageTable.h) when the game state allows
// (above 0, or -1 during a fade), its source may speak (online/peer/PeerAdmission.h)
// and its target is the local user; then stamps the receipt time on the
// sender it applied. A number outside 0..60 or without action is ignored; a
// number whose handler has not landed, or whose fields do not read, is
// dropped and said once per number on stderr; a source that may not speak or
// a target that is not ours is dropped and said at most once a second.
void DispatchPeerMessage(uint16_t opcode, std::span<const uint8_t> body, const SockAddr& source, uint32_t receivedMs);

// What the dispatcher did since the last reset, for the tests to read.
struct PeerDispatchCounts {
    uint32_t applied = 0;      // a handler ran to its end
    uint32_t ignored = 0;      // outside 0..60, or a number the client takes no action on
    uint32_t outOfState = 0;   // the game state takes no peer messages
    uint32_t refused = 0;      // the source may not speak
    uint32_t notForUs = 0;     // the target is not the local user
    uint32_t unhandled = 0;    // the handler has not landed
    uint32_t undecodable = 0;  // the handler refused the message
};
PeerDispatchCounts GetPeerDispatchCounts();
// Also lets every number be said once again, and the next bad datagram at once (tests).
void ResetPeerDispatchCounts();
