/*
 * Answers the asking connection through the return value and reaches the rest of its party by
 * pushes, keeping no state between calls.
 */
#include "servers/Zones.h"

namespace wire {

namespace {
constexpr uint8_t kZoneChange = 106, kZoneChangeResult = 111, kDungeonMove = 109;
constexpr uint8_t kParty = 2;
constexpr uint8_t kPartyRefused = 0, kLoading = 1;
}  // namespace

Bytes DungeonLoading(uint16_t zone) { return Writer().U8(kDungeonMove).U8(kLoading).U16(zone).U16(0).U8(0).U32(0); }

std::optional<std::vector<Bytes>> ZoneDesk::Serve(GameServer* server, int connection, const Bytes& request,
                                                  const std::vector<int>& party) const {
    Reader r(request);
    if (r.U8() != kZoneChange || r.U8() != kParty) return std::nullopt;
    const int32_t zone = r.I32();
    // Cut short, it still counts as served: an empty list, not nullopt, ends the caller's search
    // for a handler.
    if (r.failed()) return std::vector<Bytes>{};
    const bool leads = !party.empty() && party.front() == connection;
    // Looked up as the full i32, before the cast below: 65555 is refused, though its low 16 bits
    // are 19.
    if (!leads || !stages_.count(zone) || !server)
        return std::vector<Bytes>{Writer().U8(kZoneChangeResult).U8(kPartyRefused)};
    const Bytes loading = DungeonLoading(static_cast<uint16_t>(zone));
    // The leader is skipped, since the return value already brings it the message.
    for (int member : party)
        if (member != connection) server->PushTo(member, {loading});
    return std::vector<Bytes>{loading};
}

}  // namespace wire
