#include "servers/Zones.h"

namespace wire {

namespace {
constexpr uint8_t kZoneChange = 106, kZoneChangeResult = 111, kDungeonMove = 109;
constexpr uint8_t kAlone = 1, kParty = 2;
constexpr uint8_t kEnter = 1, kPartyRefused = 0, kCannotEnter = 10, kLoading = 1;
}  // namespace

Bytes DungeonLoading(uint16_t zone) { return Writer().U8(kDungeonMove).U8(kLoading).U16(zone).U16(0).U8(0).U32(0); }

std::optional<std::vector<Bytes>> ZoneDesk::Serve(GameServer* server, int connection, const Bytes& request,
                                                  const std::vector<int>& party) const {
    Reader r(request);
    if (r.U8() != kZoneChange) return std::nullopt;
    const uint8_t kind = r.U8();
    const int32_t zone = r.I32();
    if (r.failed()) return std::vector<Bytes>{};
    if (kind == kAlone)
        return std::vector<Bytes>{Writer().U8(kZoneChangeResult).U8(places_.count(zone) ? kEnter : kCannotEnter)};
    const bool leads = !party.empty() && party.front() == connection;
    if (kind != kParty || !leads || !stages_.count(zone) || !server)
        return std::vector<Bytes>{Writer().U8(kZoneChangeResult).U8(kPartyRefused)};
    const Bytes loading = DungeonLoading(static_cast<uint16_t>(zone));
    for (int member : party)
        if (member != connection) server->PushTo(member, {loading});
    return std::vector<Bytes>{loading};
}

}  // namespace wire
