/*
 * Looks an item up and sends the purchase request its definition calls for. A cash price of at
 * least 1 decides first, whatever the shop tab; an unknown item, or one with neither price nor
 * tab, sends nothing and gives false.
 */
#include "items/ShopBuyRequest.h"

#include "core/GameState.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"
#include "net/RequestType.h"
#include "net/Send.h"

int g_ShopBuyReturnState = 0;

bool SendShopBuy(int32_t itemIndex) {
    const ItemInfoTable* table = GameItemTable();
    const ItemInfo* info = table ? table->Find(itemIndex) : nullptr;
    if (!info) return false;
    PayloadWriter w;
    if (info->Base().cashPrice >= 1) {
        PutU8(w, ToByte(RequestType::kPricedShopBuy));
        PutU8(w, 1);
        PutU16(w, static_cast<uint16_t>(itemIndex));
        if (!SendToGameServer(w)) return false;
        // only a request on its way may leave the screen waiting for its answer
        g_ShopBuyReturnState = GAME_SUN;
        // Overwrites the state, so the old one has to be saved before this line.
        GAME_SUN = kStateFade;
        return true;
    }
    if (info->Base().shopTab == 0) return false;
    PutU8(w, ToByte(RequestType::kShopBuy));
    PutU8(w, 1);
    PutU16(w, static_cast<uint16_t>(itemIndex));
    return SendToGameServer(w);
}
