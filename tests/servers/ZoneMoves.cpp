#include "servers/ZoneMoves.h"

#include <algorithm>

#include "servers/Dungeon.h"

namespace wire {

namespace {
constexpr uint8_t kZoneChange = 106, kBuff = 117, kZoneChangeResult = 111, kUserPlace = 42;
constexpr uint8_t kEnter = 1, kNotHere = 10;
}  // namespace

Bytes MonsterSquareInvitation() { return Writer().U8(kBuff).U8(2); }

std::optional<ZoneMove> MoveInto(int connection, int16_t zone, int16_t x, int16_t y,
                                 const std::vector<std::pair<int, VillageUser>>& inside) {
    const VillageUser* mover = nullptr;
    for (const auto& [c, user] : inside)
        if (c == connection) mover = &user;
    if (!mover) return std::nullopt;
    ZoneMove move;
    move.zone = zone;
    const UserRecord& me = mover->record;
    VillageUser arrived = *mover;
    arrived.record.zone = zone;
    arrived.record.x = x;
    arrived.record.y = y;
    std::vector<VillageUser> there;
    for (const auto& [c, user] : inside) {
        if (c == connection) continue;
        if (user.record.zone == me.zone)
            move.now.push_back({c, Writer().U8(kUserPlace).U8(1).I16(me.index).I16(me.zone).I16(zone)});
        if (user.record.zone != zone) continue;
        there.push_back(user);
        for (const Bytes& m : {ZoneRecord(arrived.record), ZoneView(arrived.view),
                               ZonePageValue(me.index, arrived.pageValue)})
            move.arrived.push_back({c, m});
    }
    for (Bytes& m : ZoneEntry(me.index, there)) move.arrived.push_back({connection, std::move(m)});
    return move;
}

std::optional<ZoneMove> MoveZone(int connection, const Bytes& request,
                                 const std::vector<std::pair<int, VillageUser>>& inside,
                                 const std::vector<int16_t>& open, const std::optional<Bytes>& admission) {
    Reader r(request);
    if (r.U8() != kZoneChange) return std::nullopt;
    r.U8();  // the kind
    const int32_t zone = r.I32();
    const VillageUser* mover = nullptr;
    for (const auto& [c, user] : inside)
        if (c == connection) mover = &user;
    if (!mover || r.failed()) return std::nullopt;
    if (std::find(open.begin(), open.end(), zone) == open.end()) {
        ZoneMove refused;
        refused.now.push_back({connection, Writer().U8(kZoneChangeResult).U8(kNotHere)});
        return refused;
    }
    auto move = MoveInto(connection, static_cast<int16_t>(zone), mover->record.x, mover->record.y, inside);
    move->now.insert(move->now.begin(),
                     {connection, admission ? *admission : Bytes(Writer().U8(kZoneChangeResult).U8(kEnter))});
    return move;
}

}  // namespace wire
