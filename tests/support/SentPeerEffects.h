// The effect messages (54, 55) a test's SendRecorder caught, read back as one
// receiver of them reads them: the copies to one watching row.
#pragma once
#include <cstdint>
#include <vector>

#include "net/Packet.h"
#include "support/SendRecorder.h"

namespace sent_effects {

inline constexpr uint16_t kMotionSync = 54;
inline constexpr uint16_t kEffectSync = 55;

inline std::vector<SentPeerMessage> To(const SendRecorder& sent, int watcher, uint16_t opcode) {
    std::vector<SentPeerMessage> out;
    for (const SentPeerMessage& m : sent.PeerMessages())
        if (m.userIndex == watcher && m.opcode == opcode) out.push_back(m);
    return out;
}

// 54 kind 4: the ids of the owners' after-effects that ended here.
inline std::vector<int> Removals(const SendRecorder& sent, int watcher) {
    std::vector<int> ids;
    for (const SentPeerMessage& m : To(sent, watcher, kMotionSync)) {
        PayloadReader in(m.body);
        GetI16(in);  // target
        if (GetU8(in) != 4) continue;
        GetI16(in);  // owner
        ids.push_back(static_cast<int32_t>(GetU32(in)));
    }
    return ids;
}

// 54 kind 3 in the two-effect layout: {a, b, a's id, b's id}.
inline std::vector<std::vector<int>> Clashes(const SendRecorder& sent, int watcher) {
    std::vector<std::vector<int>> out;
    for (const SentPeerMessage& m : To(sent, watcher, kMotionSync)) {
        PayloadReader in(m.body);
        GetI16(in);
        if (GetU8(in) != 3) continue;
        const int a = GetI16(in), b = GetI16(in);
        const int ida = static_cast<int32_t>(GetU32(in)), idb = static_cast<int32_t>(GetU32(in));
        out.push_back({a, b, ida, idb});
    }
    return out;
}

// 54 kind 2: the ids of local after-effects that ended on an enemy.
inline std::vector<int> EndedOnEnemies(const SendRecorder& sent, int watcher) {
    std::vector<int> ids;
    for (const SentPeerMessage& m : To(sent, watcher, kMotionSync)) {
        PayloadReader in(m.body);
        GetI16(in);
        if (GetU8(in) != 2) continue;
        GetI16(in);
        ids.push_back(static_cast<int32_t>(GetU32(in)));
    }
    return ids;
}

struct EffectSync {
    int kind = 0, effectKind = 0, x = 0, y = 0, value = 0, id = 0;
};

// 55 as its receiver reads it (value only for kind 2).
inline std::vector<EffectSync> EffectSyncs(const SendRecorder& sent, int watcher) {
    std::vector<EffectSync> out;
    for (const SentPeerMessage& m : To(sent, watcher, kEffectSync)) {
        PayloadReader in(m.body);
        GetI16(in);  // target
        GetI16(in);  // sender
        EffectSync e;
        e.kind = GetU8(in);
        if (e.kind == 2 || e.kind == 3) {
            e.effectKind = GetU8(in);
            e.x = GetI16(in);
            e.y = GetI16(in);
            if (e.kind == 2) e.value = GetU8(in);
            e.id = static_cast<int32_t>(GetU32(in));
        }
        out.push_back(e);
    }
    return out;
}

}  // namespace sent_effects
