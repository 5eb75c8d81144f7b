// The hit announcements a test's SendRecorder caught, as the one peer of the
// local place received them: being hit (11), blocked (12) and the counter
// effect of a timed item (41).
#pragma once
#include <stdexcept>
#include <vector>

#include "fight/HitMessages.h"
#include "net/Packet.h"
#include "support/SendRecorder.h"

struct SentHit {
    int kind, facing, attacker, shown;
};

// One being-hit message (11) as its receiver reads it.
inline SentHit ReadBeingHit(const SentPeerMessage& m) {
    PayloadReader in(m.body);
    GetI16(in);  // receiver
    GetI16(in);  // the local row
    GetI16(in);  // x
    GetI16(in);  // y
    SentHit h{};
    h.kind = GetU8(in);
    h.facing = GetU8(in);
    h.attacker = GetI16(in);
    GetU32(in);  // hp
    h.shown = GetI16(in);
    return h;
}

inline std::vector<SentHit> BeingHitsSent(const SendRecorder& sent) {
    std::vector<SentHit> hits;
    for (const SentPeerMessage& m : sent.PeerMessages())
        if (m.opcode == kPeerBeingHit) hits.push_back(ReadBeingHit(m));
    return hits;
}

inline std::vector<int> BeingHitKindsSent(const SendRecorder& sent) {
    std::vector<int> kinds;
    for (const SentHit& h : BeingHitsSent(sent)) kinds.push_back(h.kind);
    return kinds;
}

inline int BlockedHitsSent(const SendRecorder& sent) {
    int n = 0;
    for (const SentPeerMessage& m : sent.PeerMessages()) n += m.opcode == kPeerAttackHit;
    return n;
}

// The value of the last counter effect sent, 0 when none was.
inline int TimedItemHitSent(const SendRecorder& sent) {
    int value = 0;
    for (const SentPeerMessage& m : sent.PeerMessages())
        if (m.opcode == kPeerCounterEffect) value = m.body[4];
    return value;
}

// The recorder that catches what is sent now: the innermost one a test opened.
inline const SendRecorder& CurrentRecorder() {
    const auto* recorder = dynamic_cast<const SendRecorder*>(CurrentSendSink());
    if (!recorder) throw std::logic_error("no SendRecorder is open");
    return *recorder;
}
