#include "online/GameDispatcher.h"

// Stands in until the dispatcher lands: every message is dropped.
void DispatchGameMessage(std::span<const uint8_t>) {}
