// The screens' chance: the game's formula rand() * n / 32768, a value 0 .. n - 1.
#pragma once
#include <cstdint>

#include "platform/GameRandom.h"

inline int RandBelow(int n) { return static_cast<int>(static_cast<int64_t>(GameRand()) * n / 32768); }
