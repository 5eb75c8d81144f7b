// Fishing as the game server keeps it, built field by field from the message
// tables. Request 66 (u8 mode, 0 stopped) from a user who is not fishing
// starts it: everyone of the place sees the user's rod (type 70 code 1: u16
// user, u8 fishing byte). The same request again while fishing is a catch
// attempt, which always lands money: the user's money grows and it hears how
// much (type 70 code 2, kind 0: u64 money, u16 amount). Mode 0 stops it, and
// everyone sees the user put the rod away (code 1 with byte 0).
#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "servers/Items.h"

namespace wire {

// Type 70 code 1: a user's fishing byte (0: not fishing).
Bytes UserFishes(int16_t user, uint8_t fishingByte);
// Type 70 code 2, kind 0: money caught; the new money and the amount.
Bytes MoneyCaught(uint64_t money, uint16_t amount);

class FishingPond {
public:
    explicit FishingPond(uint16_t catchMoney = 100) : catchMoney_(catchMoney) {}
    using Out = std::vector<std::pair<int, Bytes>>;  // connection, message
    // What request 66 of connection n, user `user`, brings to whom: `place`
    // holds the connections of its place (itself among them). Nothing for
    // another request; no message for a request cut short.
    std::optional<Out> Answer(int connection, int16_t user, const Bytes& request, const std::vector<int>& place,
                              ItemKeeper* keeper);
    // A closed connection fishes no more.
    void Left(int connection);
    int Catches() const;

private:
    mutable std::mutex mutex_;
    uint16_t catchMoney_;
    std::map<int, uint8_t> fishing_;  // connection -> mode
    int catches_ = 0;
};

}  // namespace wire
