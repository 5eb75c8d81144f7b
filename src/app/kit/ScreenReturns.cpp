/*
 * Keeps one handler per game state; a later registration replaces the earlier one, and registering
 * null clears it.
 */
#include "app/kit/ScreenReturns.h"

namespace {
ScreenHandler g_returns[kGameStateCount + 1] = {};
}  // namespace

void RegisterScreenReturn(int state, ScreenHandler comeBack) {
    if (state >= 0 && state <= kGameStateCount) g_returns[state] = comeBack;
}

ScreenHandler GetScreenReturn(int state) {
    return state >= 0 && state <= kGameStateCount ? g_returns[state] : nullptr;
}
