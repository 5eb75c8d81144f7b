/*
 * Keeps a list of key handlers for each game state and runs a state's list in order, ignoring
 * states out of range and null handlers.
 */
#include "app/kit/ScreenKeys.h"

#include <algorithm>
#include <vector>

namespace {
// The extra slot makes kGameStateCount itself a valid state.
std::vector<ScreenHandler> g_keys[kGameStateCount + 1];
}  // namespace

void RegisterScreenKey(int state, ScreenHandler handler) {
    if (state < 0 || state > kGameStateCount || !handler) return;
    std::vector<ScreenHandler>& keys = g_keys[state];
    if (std::find(keys.begin(), keys.end(), handler) == keys.end()) keys.push_back(handler);
}

void RunScreenKeys(int state) {
    if (state < 0 || state > kGameStateCount) return;
    const std::vector<ScreenHandler>& keys = g_keys[state];
    for (size_t i = 0; i < keys.size(); ++i) keys[i]();  // by index: a handler registering another is safe
}
