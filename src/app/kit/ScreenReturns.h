// How a screen is come back to from one that was opened over it (the cash
// shop). A screen that needs more than its state set on the way back
// registers that by game state, as it registers its update and draw, so that
// the screen it lent itself to names no screen above it.
#pragma once
#include "core/GameState.h"

void RegisterScreenReturn(int state, ScreenHandler comeBack);
// The state's registered way back; null when none is registered.
ScreenHandler GetScreenReturn(int state);
