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

}  // namespace wire
