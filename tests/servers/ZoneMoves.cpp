/*
 * Works out who has to hear what when a user changes zone. MoveZone checks the request, picks the
 * spot through FreeSpot and lets MoveInto gather the messages, then puts the mover's own answer in
 * front. Messages go into two lists of a ZoneMove, now and arrived, each entry addressed to a
 * connection and kept in sending order. Nothing is stored here: the users passed in are only read,
 * so the mover's record still names the old zone afterwards.
 */
#include "servers/ZoneMoves.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "servers/Dungeon.h"

namespace wire {

namespace {
constexpr uint8_t kLastMove = 40, kZoneChange = 106, kBuff = 117, kZoneChangeResult = 111, kUserPlace = 42;
constexpr uint8_t kEnter = 1, kNotHere = 10;

Bytes Result(uint8_t code) { return Writer().U8(kZoneChangeResult).U8(code); }

// The pointer leads into the caller's collection and holds only as long as that does; null when
// the connection is not inside.
const VillageUser* Find(int connection, const UsersInside& inside) {
    for (const auto& [c, user] : inside)
        if (c == connection) return &user;
    return nullptr;
}

// Request 106's zone; nothing for another request.
std::optional<int32_t> AskedZone(const Bytes& request) {
    Reader r(request);
    if (r.U8() != kZoneChange) return std::nullopt;
    // Read only to step past it to the zone.
    r.U8();  // the kind
    const int32_t zone = r.I32();
    if (r.failed()) return std::nullopt;
    return zone;
}

}  // namespace

Bytes MonsterSquareInvitation() { return Writer().U8(kBuff).U8(2); }

Bytes ServerMonsterChange(int16_t user, int32_t monster) {
    constexpr uint8_t kAccount = 99, kChangeSub = 6;
    return Writer().U8(kAccount).U8(kChangeSub).I16(user).I32(monster);
}

std::optional<std::pair<int16_t, int16_t>> ReadLastMove(const Bytes& request) {
    Reader r(request);
    if (r.U8() != kLastMove) return std::nullopt;
    const auto x = static_cast<int16_t>(r.U16());
    const auto y = static_cast<int16_t>(r.U16());
    if (r.failed()) return std::nullopt;
    return std::pair{x, y};
}

std::optional<ZoneMove> MoveInto(int connection, int16_t zone, int16_t x, int16_t y, const UsersInside& inside,
                                 const std::optional<MoversParty>& ownParty) {
    const VillageUser* mover = Find(connection, inside);
    if (!mover) return std::nullopt;
    ZoneMove move;
    move.zone = zone;
    move.x = x;
    move.y = y;
    const UserRecord& me = mover->record;
    // A copy carries the new place, while me keeps the old zone that the comparisons below need.
    VillageUser arrived = *mover;
    arrived.record.zone = zone;
    arrived.record.x = x;
    arrived.record.y = y;
    // Without a party of its own the place is shared and everyone there meets the mover; with one,
    // only the party's members do.
    const auto meets = [&](int c) {
        return !ownParty || std::find(ownParty->members.begin(), ownParty->members.end(), c) != ownParty->members.end();
    };
    std::vector<VillageUser> there;
    for (const auto& [c, user] : inside) {
        if (c == connection) continue;
        // Users in the zone being left hear of the move whatever their party.
        if (user.record.zone == me.zone)
            move.now.push_back({c, Writer().U8(kUserPlace).U8(1).I16(me.index).I16(me.zone).I16(zone)});
        // Only those the mover will meet count as there, so strangers in such a place are neither
        // told of the mover nor shown to it.
        if (user.record.zone != zone || !meets(c)) continue;
        there.push_back(user);
        // The party message comes before the records on both ends: here for those already there,
        // and below for the mover ahead of its ZoneEntry messages.
        if (ownParty) move.arrived.push_back({c, PartyJoined(ownParty->number, me.index)});
        for (const Bytes& m : {ZoneRecord(arrived.record), ZoneView(arrived.view),
                               ZonePageValue(me.index, arrived.pageValue)})
            move.arrived.push_back({c, m});
    }
    if (ownParty)
        for (const VillageUser& user : there)
            move.arrived.push_back({connection, PartyJoined(ownParty->number, user.record.index)});
    for (Bytes& m : ZoneEntry(me.index, there)) move.arrived.push_back({connection, std::move(m)});
    return move;
}

std::pair<int16_t, int16_t> FreeSpot(int connection, int16_t zone, const Landing& landing,
                                     const UsersInside& inside) {
    // Someone blocks a spot when nearer than one step in both x and y. A step of 0 still gives a
    // reach of 1, so a user on the very same spot counts.
    const int reach = std::max<int>(1, std::abs(landing.step));
    int x = landing.x;
    // The mover is left out, so its own old position cannot block it.
    const auto taken = [&](int at) {
        return std::any_of(inside.begin(), inside.end(), [&](const auto& cu) {
            const UserRecord& r = cu.second.record;
            return cu.first != connection && r.zone == zone && std::abs(r.x - at) < reach &&
                   std::abs(r.y - landing.y) < reach;
        });
    };
    // as many spots as users: one of them is free
    for (size_t n = 0; n < inside.size() && taken(x); ++n) x += landing.step;
    // With a landing at x 100, a step of 30 and users at 100 and 130, the mover gets 160. A
    // negative step searches to the left; y never changes.
    return {static_cast<int16_t>(x), landing.y};
}

std::optional<ZoneMove> MoveZone(int connection, const Bytes& request, const UsersInside& inside,
                                 const std::set<int16_t>& open, const std::set<int16_t>& ownPlaces,
                                 const std::optional<Bytes>& admission, const MoversParty& party,
                                 const std::optional<Landing>& landing) {
    const auto zone = AskedZone(request);
    const VillageUser* mover = Find(connection, inside);
    if (!zone || !mover) return std::nullopt;
    // The range is tested before narrowing, since 65540 cut to 16 bits would pass for zone 4. A
    // refusal carries only the answer to the asker, so nobody else hears of the attempt.
    if (*zone < 0 || *zone > INT16_MAX || !open.count(static_cast<int16_t>(*zone))) {
        ZoneMove refused;
        refused.now.push_back({connection, Result(kNotHere)});
        return refused;
    }
    const auto to = static_cast<int16_t>(*zone);
    std::optional<MoversParty> ownParty;
    if (ownPlaces.count(to)) ownParty = party;
    // Without a landing the mover keeps its present coordinates in the new zone.
    auto at = std::pair{mover->record.x, mover->record.y};
    if (landing) at = FreeSpot(connection, to, *landing, inside);
    // Always holds a value here: MoveInto returns nothing only for an unknown mover, and that was
    // ruled out above.
    auto move = MoveInto(connection, to, at.first, at.second, inside, ownParty);
    // Put in front so that the mover's answer leads the list; an admission, when given, takes the
    // place of the plain result.
    move->now.insert(move->now.begin(), {connection, admission ? *admission : Result(kEnter)});
    // When the landing spot was taken, the mover is sent its own record with the shifted position,
    // ahead of the other arrival messages.
    if (landing && at.first != landing->x) {
        UserRecord own = mover->record;
        own.zone = to;
        own.x = at.first;
        own.y = at.second;
        move->arrived.insert(move->arrived.begin(), {connection, ZoneRecord(own)});
    }
    return move;
}

}  // namespace wire
