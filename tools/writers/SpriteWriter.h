// Writers of sprite sheets (.spr), animations (.ani) and collision sets
// (.col), for the sample-content maker and the tests. Each returns the whole
// file, name header first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SpriteImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> pixels;  // RGB565, row by row; 0x07FF is see-through
};

std::vector<uint8_t> BuildSpriteFile(const std::string& fileName, const std::vector<SpriteImage>& frames);

// One slot of an animation as the file stores it: a sprite frame number
// (-2 blank, other negatives no frame) with its offsets and delay.
struct AniSlot {
    int32_t spriteFrame = -1;
    int32_t xOffsetRight = 0;
    int32_t xOffsetLeft = 0;
    int32_t yOffset = 0;
    int32_t delay = 0;
};

struct AniRecord {
    int32_t lastFrame = 0;
    std::vector<AniSlot> slots;  // up to slotsPerAnimation; the rest are empty
};

std::vector<uint8_t> BuildAniFile(const std::string& fileName, int slotsPerAnimation,
                                  const std::vector<AniRecord>& animations);

struct ColRecord {
    int32_t kind = 0;  // 0 or less: no box
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// animations[a][slot]; missing slots are written as no box.
std::vector<uint8_t> BuildColFile(const std::string& fileName, int slotsPerAnimation,
                                  const std::vector<std::vector<ColRecord>>& animations);
