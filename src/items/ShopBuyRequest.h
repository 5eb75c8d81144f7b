// The shop purchase request (33, or 101 for an item with a cash price).
#pragma once
#include <cstdint>

// An item with a cash price waits in state -1 for the answer (the state it
// left is kept for the answer's handler); an NPC-shop item keeps the state and
// is asked for only when it has a shop tab. Whether the connection took it.
bool SendShopBuy(int32_t itemIndex);
// The state a cash purchase left, for the answer's handler.
extern int g_ShopBuyReturnState;
