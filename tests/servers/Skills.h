// The skill-point messages of the game server, built field by field from the
// message tables: the level change that grants points (type 96) and the answer
// to a raise (98); and the raise request the client sends (91).
#pragma once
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

}  // namespace wire
