#include "online/road/GameDispatcher.h"

#include <array>
#include <cstdio>

#include "net/Packet.h"
#include "online/road/GameMessageTable.h"

namespace {

GameDispatchCounts g_counts;
// Each type is said once: a server that repeats a message must not flood the log.
std::array<bool, kGameMessageTypes> g_unhandledSaid{};
std::array<bool, kGameMessageTypes> g_undecodableSaid{};

}  // namespace

void DispatchGameMessage(std::span<const uint8_t> message) {
    if (message.empty()) {
        ++g_counts.ignored;
        return;
    }
    const int type = static_cast<int8_t>(message[0]);
    if (type < 0 || type >= kGameMessageTypes || !GameMessageEntryOf(type).name) {
        ++g_counts.ignored;
        return;
    }
    const GameMessageEntry& entry = GameMessageEntryOf(type);
    if (!entry.handler) {
        ++g_counts.unhandled;
        if (!g_unhandledSaid[type]) {
            g_unhandledSaid[type] = true;
            std::fprintf(stderr, "game message %d (%s) is not handled yet; dropped\n", type, entry.name);
        }
        return;
    }
    PayloadReader in(message.subspan(1));
    try {
        entry.handler(in);
    } catch (const InvalidPacketException&) {
        // what the handler changed before the fault stays; the connection goes on
        ++g_counts.undecodable;
        if (!g_undecodableSaid[type]) {
            g_undecodableSaid[type] = true;
            std::fprintf(stderr, "game message %d (%s) did not read; dropped\n", type, entry.name);
        }
    }
}

GameDispatchCounts GetGameDispatchCounts() { return g_counts; }

void ResetGameDispatchCounts() {
    g_counts = {};
    g_unhandledSaid.fill(false);
    g_undecodableSaid.fill(false);
}
