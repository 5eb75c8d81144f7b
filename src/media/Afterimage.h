// Fading copies of past animation frames trailing a fast fighter. (Only the
// record so far; adding, ageing and drawing are filled in by the particle work.)
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "media/Sprite.h"

struct Afterimage {
    int32_t x = 0, y = 0;
    int32_t animation = 0;
    int32_t position = 0;
    int32_t countdown = 0;
    int32_t alpha = 50;
    int8_t facing = kFacingRight;
    uint16_t colour = 0;
};

class AfterimageTrail {
public:
    bool Empty() const { return images_.empty(); }
    void Clear() { images_.clear(); }

private:
    std::vector<std::unique_ptr<Afterimage>> images_;
};
