// The skill points of one user row. (Filled in by the skill-point work.)
#pragma once
#include <cstdint>

class SkillList {
public:
    virtual ~SkillList() = default;
    int32_t GetFreePoints() const { return freePoints_; }

private:
    int32_t freePoints_ = 0;
};
