// The online globals as at start, for tests that reuse them.
#pragma once
#include "online/items/ExchangeScreenState.h"
#include "online/social/EventMessages.h"

inline void ResetEventState() {
    g_EventState = EventState{};
    g_RecommendEventValue = 0;
}

inline void ResetExchangeScreenState() { g_ExchangeScreen = ExchangeScreenState{}; }
