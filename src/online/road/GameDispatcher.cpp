#include "online/road/GameDispatcher.h"

#include <array>
#include <cstdio>
#include <deque>
#include <vector>

#include "net/Packet.h"
#include "core/GameState.h"
#include "online/road/GameMessageTable.h"
#include "ui/UiState.h"

namespace {

GameDispatchCounts g_counts;
// Each type is said once: a server that repeats a message must not flood the log.
std::array<bool, kGameMessageTypes> g_unhandledSaid{};
std::array<bool, kGameMessageTypes> g_undecodableSaid{};
std::deque<std::vector<uint8_t>> g_waiting;
std::deque<std::vector<uint8_t>> g_questions;

bool OnTheWay() {
    return g_pUiState && g_pUiState->fadeType == kFadeOut && g_pUiState->fadeAction == kFadeActionChangeZone;
}

// The invitations that open a question over the place: rooms, parties, a
// party's join wish, guilds, trades and the event zone's.
bool OpensAQuestion(std::span<const uint8_t> message) {
    if (message.size() < 2) return message.size() == 1 && message[0] == 25;
    switch (message[0]) {
    case 25: return true;
    case 59: case 60: case 72: case 74: return message[1] == 1;
    case 117: return message[1] == 2;
    default: return false;
    }
}

// A fade runs, or the screen waits on the game server's answer: the handlers
// would drop a question (no place screen) or the fade's end would close it.
bool Fading() { return GAME_SUN == kStateFade || (g_pUiState && g_pUiState->fadeType != kFadeNone); }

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

// A question waits, behind those before it, until the fade is over and a
// place's screen runs; the rest goes on meanwhile (the place's own entry
// comes during the fade).
void Deliver(std::span<const uint8_t> message) {
    if (OpensAQuestion(message) && (Fading() || !g_questions.empty())) {
        g_questions.emplace_back(message.begin(), message.end());
        return;
    }
    Dispatch(message);
}

}  // namespace

void DispatchWaitingGameMessages() {
    // a message handed on may set the player on its way again
    while (!g_waiting.empty() && !OnTheWay()) {
        const std::vector<uint8_t> message = std::move(g_waiting.front());
        g_waiting.pop_front();
        Deliver(message);
    }
    while (!g_questions.empty() && !Fading()) {
        const std::vector<uint8_t> message = std::move(g_questions.front());
        g_questions.pop_front();
        Dispatch(message);
    }
}

void DispatchGameMessage(std::span<const uint8_t> message) {
    DispatchWaitingGameMessages();
    if (OnTheWay() || !g_waiting.empty()) {
        g_waiting.emplace_back(message.begin(), message.end());
        return;
    }
    Deliver(message);
}

GameDispatchCounts GetGameDispatchCounts() { return g_counts; }

void ResetGameDispatchCounts() {
    g_waiting.clear();
    g_questions.clear();
    g_counts = {};
    g_unhandledSaid.fill(false);
    g_undecodableSaid.fill(false);
}
