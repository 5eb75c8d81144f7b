// The fixed-step frame: timing, then the state's handlers and the common calls.
#pragma once
#include <cstdint>

#include "core/GameState.h"

// One pass: at most one fixed step, then a draw unless the loop is behind.
void RunFrame();
