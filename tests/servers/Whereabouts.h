// Where a player went by a way that tells the game server nothing: a gate
// (Up on it fades into the zone it names) or the town list of a return
// scroll. A game server that knows its maps knows the spot each way leads to,
// the start point the player stands on when it arrives; and the client
// reports its position (request 40: u16 x, u16 y) on its first step in a new
// place. The first report that names such a spot tells where the player now
// is. Two gates of one zone may lead to one spot (two entrances built alike):
// the gate nearer where the player last reported is the one it took.
#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "servers/Wire.h"

namespace wire {

inline constexpr int16_t kByReturn = -1;

struct Way {
    int16_t from = 0;  // the gate's zone; kByReturn: a town of the return scroll's list
    int gateX = 0;     // where the gate stands in it
    int16_t to = 0, x = 0, y = 0;  // the spot it leads to
};

// Request 40's position; nothing for another request.
std::optional<std::pair<int16_t, int16_t>> ReadLastMove(const Bytes& request);

class Whereabouts {
public:
    explicit Whereabouts(std::vector<Way> ways) : ways_(std::move(ways)) {}
    // Where connection n stands when the game server puts it somewhere.
    void Put(int connection, int16_t x);
    // Connection n used a return scroll: its town list leads on.
    void Returning(int connection);
    // Connection n, in `zone` as far as the server knows, reports (x, y): the
    // zone it has arrived in when that is another; nothing otherwise.
    std::optional<int16_t> Report(int connection, int16_t zone, int16_t x, int16_t y);
    void Left(int connection);

private:
    std::mutex mutex_;
    const std::vector<Way> ways_;
    std::map<int, int> lastX_;  // where each connection last reported or was put
    std::set<int> returning_;
};

}  // namespace wire
