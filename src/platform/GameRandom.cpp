/*
 * Wraps one unlocked generator, seeded with 1 until GameSrand, in free functions.
 */
#include "platform/GameRandom.h"

namespace {
GameRandom g_random;
}

void GameSrand(uint32_t seed) { g_random.Seed(seed); }
int GameRand() { return g_random.Next(); }
uint32_t GameRandomState() { return g_random.State(); }
