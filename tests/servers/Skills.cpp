/*
 * Builds the skill-point messages and keeps each connection's free points and raised levels under
 * one mutex. Grant sets the free points, Answer spends them one at a time, and Left drops the
 * record.
 */
#include "servers/Skills.h"

namespace wire {

namespace {
constexpr uint8_t kLevelUp = 96, kSkillLevel = 98, kSkillRaise = 91;
}

Bytes LevelUp(int16_t user, uint32_t freePoints, uint64_t experience) {
    return Writer().U8(kLevelUp).I16(user).U32(freePoints).U64(experience).U8(0);
}

Bytes SkillRaised(int16_t user, uint8_t type, uint8_t kind, uint8_t points, uint32_t freePoints) {
    return Writer().U8(kSkillLevel).U8(1).I16(user).U8(type).U8(kind).U8(points).U32(freePoints);
}

Bytes SkillRaiseRefused(uint8_t result) { return Writer().U8(kSkillLevel).U8(result); }

Bytes SkillRaiseRequest(uint8_t baseType, uint8_t kind) { return Writer().U8(kSkillRaise).U8(baseType).U8(kind); }

void SkillDesk::Grant(int connection, uint32_t freePoints) {
    std::lock_guard lock(mutex_);
    // Replaces the count rather than adding to it; levels already raised stay.
    points_[connection].free = freePoints;
}

std::optional<Bytes> SkillDesk::Answer(int connection, int16_t user, const Bytes& request) {
    if (request.empty() || request[0] != kSkillRaise) return std::nullopt;
    if (request.size() < 3) return SkillRaiseRefused(0);
    std::lock_guard lock(mutex_);
    Points& p = points_[connection];
    const uint8_t type = request[1], kind = request[2];
    // A kind not raised before starts at 0 here. With 2 free points, its first raise answers level
    // 1 and 1 point left.
    uint8_t& level = p.levels[{type, kind}];
    // 255 is the most a u8 holds: one more would wrap to 0. A refusal costs no point.
    if (p.free == 0 || level == 255) return SkillRaiseRefused(0);
    --p.free;
    ++level;
    return SkillRaised(user, type, kind, level, p.free);
}

void SkillDesk::Left(int connection) {
    std::lock_guard lock(mutex_);
    points_.erase(connection);
}

}  // namespace wire
