// A party's way into a dungeon stage, built field by field from the message
// tables. Request 106 (u8 kind, i32 zone) of kind 2, a party leader taking
// its party into a dungeon stage the server keeps, starts the dungeon
// loading of every member, the leader too (type 109 code 1: u16 zone, u16
// start point 0, u8 timer flag 0, u32 timer 0); a kind 2 from anyone else, or
// into anything but a stage, is refused for the party (type 111 code 0).
// The other kinds are the zone changes of servers/ZoneMoves.h.
#pragma once
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "servers/GameServer.h"

namespace wire {

// Type 109 code 1 into the zone, start point 0, untimed.
Bytes DungeonLoading(uint16_t zone);

class ZoneDesk {
public:
    explicit ZoneDesk(std::set<int> stages) : stages_(std::move(stages)) {}
    // The replies to request 106 of kind 2 of a connection; nothing for another request.
    // party: the connections of the party it leads, itself first (empty when
    // it leads none); the others are told through the game server.
    std::optional<std::vector<Bytes>> Serve(GameServer* server, int connection, const Bytes& request,
                                            const std::vector<int>& party) const;

private:
    std::set<int> stages_;
};

}  // namespace wire
