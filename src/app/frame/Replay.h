// What makes two runs of the same input script alike: the one place the game's
// generator is seeded, and the state line a replay trace prints.
#pragma once
#include <cstdint>
#include <string>

// Seeds the generator from the input script's "seed", else the RandomSeed
// setting, else the clock; returns the seed.
uint32_t SeedGameRandom();

// "game=S save=S rows=H random=R": the game states, a hash over all player
// rows and the generator's state.
std::string StateTraceText();
