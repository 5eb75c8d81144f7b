// The castle siege as the game server keeps it: each castle gate's hit points,
// lowered by the siege hits of request 41 and told back with message 46. A
// blow takes the attack power it carries, or the least blow when that is more
// (the local servers' gates fall after a few blows).
// Request 41 carries the guild war's sub-codes 1..3 in its first byte; a first
// byte of 4 or more is a siege hit (u8 random, u8 castle, u16 attack power).
#pragma once
#include <array>
#include <mutex>
#include <optional>
#include <vector>

#include "servers/Wire.h"

namespace wire {

inline constexpr int kSiegeCastles = 10;
inline constexpr int16_t kSiegeGateHp = 12181;

// Type 46: u8 castle, i16 hit points.
Bytes CastleHp(uint8_t castle, int16_t hp);

class Sieges {
public:
    // every gate starts with these hit points
    explicit Sieges(int16_t startHp = kSiegeGateHp, int16_t leastBlow = 0);
    // The answer to a siege hit: the castle's hit points less the blow (never
    // below 0) in message 46; nothing for a hit on an unknown castle.
    // Null for any other request, which the game server handles as it would.
    std::optional<std::vector<Bytes>> Serve(const Bytes& request);
    int Hits() const;
    int16_t Hp(int castle) const;

private:
    mutable std::mutex mutex_;
    std::array<int16_t, kSiegeCastles> hp_{};
    int16_t leastBlow_ = 0;
    int hits_ = 0;
};

}  // namespace wire
