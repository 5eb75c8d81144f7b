/*
 * Takes one received datagram through a chain of gates: game state, number range, source
 * admission, target index and table row. Only a message that passes them all reaches its handler,
 * and a gate that stops one counts it under its own reason. The log flags and the one-second
 * throttle kept here limit what is printed and have no effect on what is applied.
 */
#include "online/peer/PeerDispatcher.h"

#include <array>
#include <atomic>
#include <cstdio>

#include "core/GameState.h"
#include "net/Packet.h"
#include "online/peer/PeerMessageTable.h"
#include "player/User.h"

namespace {

PeerDispatchCounts g_counts;
// Both flag arrays are indexed by message number, so the range check has to come before any use of
// them.
std::array<bool, kPeerMessageCount> g_unhandledSaid{};
std::array<bool, kPeerMessageCount> g_undecodableSaid{};
// A flood of bad datagrams must not flood the log.
bool g_badSaid = false;
uint32_t g_badSaidAt = 0;
constexpr uint32_t kBadDatagramLogMs = 1000;

// Refused sources and foreign targets share this one allowance. After a line at 5000, a drop at
// 5999 stays silent and one at 6000 speaks. The unsigned difference stays right when the
// millisecond clock wraps.
bool BadDatagramMaySay(uint32_t now) {
    if (g_badSaid && now - g_badSaidAt < kBadDatagramLogMs) return false;
    g_badSaid = true;
    g_badSaidAt = now;
    return true;
}

const char* AdmissionText(PeerAdmission a) {
    switch (a) {
    case PeerAdmission::kNotFromServer: return "not from the UDP server";
    case PeerAdmission::kBadIndex: return "bad sender index";
    case PeerAdmission::kUnknownSource: return "unknown source";
    default: return "accepted";
    }
}

bool PeerMessagesApply(int state) { return state > 0 || state == kStateFade; }

}  // namespace

void DispatchPeerMessage(uint16_t opcode, std::span<const uint8_t> body, const SockAddr& source, uint32_t receivedMs) {
    if (!PeerMessagesApply(GAME_SUN)) {
        ++g_counts.outOfState;
        return;
    }
    // Only the low byte counts, read as signed: 0x0105 gives 5, while 0x00FF gives -1 and is
    // ignored.
    const int number = static_cast<int8_t>(opcode & 0xFF);
    if (number < 0 || number >= kPeerMessageCount) {
        ++g_counts.ignored;
        return;
    }
    const PeerAdmission admission = AdmitLivePeerMessage(number, body, source);
    if (!IsAdmitted(admission)) {
        ++g_counts.refused;
        if (BadDatagramMaySay(receivedMs))
            std::fprintf(stderr, "peer message %d from %d.%d.%d.%d:%d dropped: %s\n", number, source.ip[0], source.ip[1],
                         source.ip[2], source.ip[3], source.port, AdmissionText(admission));
        return;
    }
    const PeerMessageEntry& entry = PeerMessageEntryOf(number);
    // The target read below moves this cursor, so a handler starts at the first field behind the
    // target.
    PayloadReader in(body);
    try {
        // This comes before the name check, so a number without action that names another user
        // counts as notForUs, not ignored.
        if (entry.targeted) {
            const int target = GetI16(in);
            if (target != g_localUserIndex) {
                ++g_counts.notForUs;
                if (BadDatagramMaySay(receivedMs)) std::fprintf(stderr, "%d : %d != %d\n", number, target, g_localUserIndex);
                return;
            }
        }
        if (!entry.name) {
            ++g_counts.ignored;
            return;
        }
        if (!entry.handler) {
            ++g_counts.unhandled;
            if (!g_unhandledSaid[number]) {
                g_unhandledSaid[number] = true;
                std::fprintf(stderr, "peer message %d (%s) is not handled yet; dropped\n", number, entry.name);
            }
            return;
        }
        const int sender = entry.handler(in, PeerDatagram{number, source, receivedMs, admission});
        // Reached only when the handler returns without throwing; a return of -1 still counts as
        // applied.
        ++g_counts.applied;
        User* users = GameData::Instance()->GetUsers();
        // The stamp is the arrival time, so time spent in the queue does not make a sender look
        // more recently heard.
        if (users && IsPeerRow(sender) && sender != g_localUserIndex) users[sender].SetLastReceiveTime(receivedMs);
    } catch (const InvalidPacketException&) {
        // what the handler changed before the fault stays
        ++g_counts.undecodable;
        if (!g_undecodableSaid[number]) {
            g_undecodableSaid[number] = true;
            std::fprintf(stderr, "peer message %d (%s) did not read; dropped\n", number, entry.name ? entry.name : "?");
        }
    }
}

PeerDispatchCounts GetPeerDispatchCounts() { return g_counts; }

void ResetPeerDispatchCounts() {
    g_counts = {};
    g_unhandledSaid.fill(false);
    g_undecodableSaid.fill(false);
    // The old g_badSaidAt can stay, because it is read only while this flag is set.
    g_badSaid = false;
}
