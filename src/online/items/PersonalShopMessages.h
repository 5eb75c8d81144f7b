// The personal shops' answers from the game server (message 120); the
// requests of message 113 are items/ItemRequests.h's.
#pragma once
#include <cstdint>

#include "items/ItemRequests.h"

class PayloadReader;

// Message 120: the stalls of the market, the shown shop's goods, registrations,
// sales and earnings. A stall outside 0..39 or a slot outside 0..13 changes no
// stall and no slot; an owner outside the user rows drops the message.
void HandlePersonalShopMessage(PayloadReader& in);

// Once per step in every state: the view request's wait.
void UpdatePersonalShopWait();
