// The game's own random generator with the classic 15-bit output; the game's
// formulas (rand() * n / 32768) assume the range 0..32767.
#pragma once
#include <cstdint>

class GameRandom {
public:
    explicit GameRandom(uint32_t seed = 1) : s_(seed) {}
    void Seed(uint32_t seed) { s_ = seed; }
    uint32_t State() const { return s_; }
    int Next() {
        s_ = s_ * 214013u + 2531011u;
        return static_cast<int>((s_ >> 16) & 0x7FFF);
    }

private:
    uint32_t s_;
};

// The process-wide generator that the game's code calls.
void GameSrand(uint32_t seed);
int GameRand();
// The process-wide generator's state, for replay traces.
uint32_t GameRandomState();
