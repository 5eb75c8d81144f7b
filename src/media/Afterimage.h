// Fading copies of past animation frames trailing a fast fighter. Ageing and
// drawing live with the effects (effects/AfterimageTrail.h).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "media/Sprite.h"

inline constexpr int kAfterimageStartAlpha = 50;

struct Afterimage {
    int32_t x = 0, y = 0;
    int32_t animation = 0;
    int32_t position = 0;
    int32_t countdown = 0;  // updates left
    int32_t alpha = kAfterimageStartAlpha;  // transparency
    int8_t facing = kFacingRight;
    uint16_t colour = 0;
};

class AfterimageTrail {
public:
    bool Empty() const { return images_.empty(); }
    void Clear() { images_.clear(); }
    // Appends an afterimage with alpha 50.
    void Add(int x, int y, int animation, int position, int facing, uint16_t colour, int countdown);
    // In insertion order.
    std::vector<std::unique_ptr<Afterimage>>& Images() { return images_; }
    const std::vector<std::unique_ptr<Afterimage>>& Images() const { return images_; }

private:
    std::vector<std::unique_ptr<Afterimage>> images_;
};
