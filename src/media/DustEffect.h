// Ten dust puffs kicked up by a fighter or an enemy: parallel arrays over the
// slots. Moving and drawing live with the effects (effects/Dust.h), which see
// the map and the particle sheet.
#pragma once
#include <cstdint>

struct DustEffect {
    static constexpr int kSlots = 10;

    uint8_t alive[kSlots] = {};
    int16_t x[kSlots] = {};
    int16_t y[kSlots] = {};
    int16_t dx[kSlots] = {};
    int16_t rise[kSlots] = {};       // y decreases by it each update; may turn negative
    int16_t slowTick[kSlots] = {};
    int16_t startRise[kSlots] = {};  // restored after touching a solid cell
    uint8_t frame[kSlots] = {};      // particle-sheet frame 0..7
    int16_t age[kSlots] = {};
    int16_t lifetime[kSlots] = {};
    uint8_t slowPeriod[kSlots] = {};
    uint8_t slowStep[kSlots] = {};

    // Fills every free slot (not only the first) with a new puff.
    void Spawn(int x, int y, int facing);
    void ClearAlive() {
        for (uint8_t& a : alive) a = 0;
    }
};
