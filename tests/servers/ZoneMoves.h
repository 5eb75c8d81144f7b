// The game server's moves between zones, built field by field from the
// message tables: the invitation into the monster-change square (type 117
// code 2, which the client shows as its invitation menu) and the answer to a
// zone change (request 106: u8 kind, u32 zone). Into a zone the server keeps
// open the mover enters (111 code 1, whose fade the client runs at once), the
// others of the zone it left hear it went (42 sub 1: the user, the zone left,
// the zone entered), and the mover and the users of its new zone get each
// other's records (43 subs 1 and 2, sub 3 of its own, sub 4); the client
// takes what comes while it is on its way as said in the place it arrives in.
// Into any other zone it may not go (111 code 10).
#pragma once
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "servers/Village.h"

namespace wire {

inline constexpr int16_t kMonsterSquare = 324;

// Type 117 code 2: the offer of the invitation into the monster-change square.
Bytes MonsterSquareInvitation();
// Type 99 sub 6: the server's own change of a user into a monster (u16 the
// user's row, i32 the monster's id; -1 ends the change).
Bytes ServerMonsterChange(int16_t user, int32_t monster);

// Request 40's position (u16 x, u16 y); nothing for another request.
std::optional<std::pair<int16_t, int16_t>> ReadLastMove(const Bytes& request);

using UsersInside = std::vector<std::pair<int, VillageUser>>;  // connection, user

struct ZoneMove {
    using Out = std::vector<std::pair<int, Bytes>>;  // connection, message
    int16_t zone = -1;  // where the mover now stands; -1: it stays
    int16_t x = 0, y = 0;  // and at which point there
    Out now;            // the answer and what the zone left hears
    Out arrived;        // what the mover and the users of its new zone hear after it
};

// The mover's party: its number and its connections (-1 and none outside parties).
struct MoversParty {
    int16_t number = -1;
    std::vector<int> members;
};

// Connection n's move into the zone, standing at (x, y) there: the zone it
// left hears it went (now), and the mover and the users of its new zone get
// each other's records (arrived). In a zone where each party plays on its
// own (ownParty given) the mover meets only the members of its party there
// (none: nobody), and before the records each side hears the other join its
// party (59 sub 2): the game enters such a place as a party of one, lists a
// user of a mission zone among those there only when it is of its party, and
// tells the enemies there to its party only. Nothing for a mover who is not
// inside.
std::optional<ZoneMove> MoveInto(int connection, int16_t zone, int16_t x, int16_t y, const UsersInside& inside,
                                 const std::optional<MoversParty>& ownParty = std::nullopt);

// Where a way back sets its players down: the start point the game asks for
// there, (x, y), and the step along the floor, away from the gate, to the
// next spot.
struct Landing {
    int16_t x = 0, y = 0, step = 0;
};
// The spot for connection n in the zone: the landing's own, else the first a
// step further on that no other user of the zone stands within a step of.
std::pair<int16_t, int16_t> FreeSpot(int connection, int16_t zone, const Landing& landing,
                                     const UsersInside& inside);

// The move that request 106 of connection n asks for, between the zones open;
// in the zones `ownPlaces` each party (a player without one alone) plays on
// its own, the mover with its party. The mover is let in with the admission
// given (a war field's 111 code 9), else 111 code 1. A move by a way back
// (landing given) sets the mover down on its free spot: one set down beside
// the start point hears its own record first (43 sub 1, which the game
// takes once it stands there), so that it stands where the others see it.
// Nothing for another request or a mover who is not inside.
std::optional<ZoneMove> MoveZone(int connection, const Bytes& request, const UsersInside& inside,
                                 const std::set<int16_t>& open, const std::set<int16_t>& ownPlaces = {},
                                 const std::optional<Bytes>& admission = std::nullopt,
                                 const MoversParty& party = {},
                                 const std::optional<Landing>& landing = std::nullopt);

}  // namespace wire
