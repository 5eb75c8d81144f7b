#include "online/road/GameDispatcher.h"

#include <array>
#include <cstdio>
#include <deque>
#include <vector>

#include "net/Packet.h"
#include "online/road/GameMessageTable.h"
#include "ui/UiState.h"

namespace {

GameDispatchCounts g_counts;
// Each type is said once: a server that repeats a message must not flood the log.
std::array<bool, kGameMessageTypes> g_unhandledSaid{};
std::array<bool, kGameMessageTypes> g_undecodableSaid{};
std::deque<std::vector<uint8_t>> g_waiting;

bool OnTheWay() {
    return g_pUiState && g_pUiState->fadeType == kFadeOut && g_pUiState->fadeAction == kFadeActionChangeZone;
}

void Dispatch(std::span<const uint8_t> message) {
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

}  // namespace

void DispatchWaitingGameMessages() {
    // a message handed on may set the player on its way again
    while (!g_waiting.empty() && !OnTheWay()) {
        const std::vector<uint8_t> message = std::move(g_waiting.front());
        g_waiting.pop_front();
        Dispatch(message);
    }
}

void DispatchGameMessage(std::span<const uint8_t> message) {
    DispatchWaitingGameMessages();
    if (OnTheWay() || !g_waiting.empty()) {
        g_waiting.emplace_back(message.begin(), message.end());
        return;
    }
    Dispatch(message);
}

GameDispatchCounts GetGameDispatchCounts() { return g_counts; }

void ResetGameDispatchCounts() {
    g_waiting.clear();
    g_counts = {};
    g_unhandledSaid.fill(false);
    g_undecodableSaid.fill(false);
}
