// The skill-point messages of the game server, built field by field from the
// message tables: the level change that grants points (type 96) and the answer
// to a raise (98); and the raise request the client sends (91). The skill desk
// answers raises as the game server keeps the points: a user's free points
// (what its level-ups granted) buy one point each of a stat kind.
#pragma once
#include <array>
#include <map>
#include <mutex>
#include <optional>

#include "servers/Wire.h"

namespace wire {

// Type 96: i16 user, u32 free skill points, u64 experience total, u8 ignored.
Bytes LevelUp(int16_t user, uint32_t freePoints, uint64_t experience);
// Type 98 result 1: i16 user, u8 character type, u8 stat kind, u8 points, u32 free points.
Bytes SkillRaised(int16_t user, uint8_t type, uint8_t kind, uint8_t points, uint32_t freePoints);
// Type 98 with a result that carries nothing.
Bytes SkillRaiseRefused(uint8_t result);
// Request 91: u8 base type, u8 stat kind.
Bytes SkillRaiseRequest(uint8_t baseType, uint8_t kind);

class SkillDesk {
public:
    // The free points a level-up told the connection's user.
    void Grant(int connection, uint32_t freePoints);
    // The answer to request 91 of the connection's user (row `user`): a raise
    // while it has a free point, else the refusal (result 0). Nothing for
    // another request; the refusal for a cut one.
    std::optional<Bytes> Answer(int connection, int16_t user, const Bytes& request);
    // A closed connection's points go.
    void Left(int connection);

private:
    struct Points {
        uint32_t free = 0;
        std::map<std::pair<uint8_t, uint8_t>, uint8_t> levels;  // (base type, kind) -> points
    };
    std::mutex mutex_;
    std::map<int, Points> points_;
};

}  // namespace wire
