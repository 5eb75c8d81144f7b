// Ten dust puffs kicked up by a fighter or an enemy. (Only the record so far;
// spawning, moving and drawing are filled in by the particle work.)
#pragma once
#include <cstdint>

struct DustEffect {
    uint8_t alive[10] = {};
    int16_t x[10] = {};
    int16_t y[10] = {};
    int16_t dx[10] = {};
    int16_t rise[10] = {};
    int16_t slowTick[10] = {};

    void ClearAlive() {
        for (uint8_t& a : alive) a = 0;
    }
};
