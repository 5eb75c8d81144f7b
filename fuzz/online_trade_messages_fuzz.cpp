// The game server's trade message (74) over arbitrary bytes. The input is a
// run of messages, each a u16 length and the message (type byte first; the
// rest of the input when fewer remain); messages of other types are skipped.
//
// The local user is row 0, "Ann", standing in zone 2 of a small zone table,
// with a few item definitions lent. Every message is dispatched; nothing may
// escape, the local index stays, every trade cell holds at most one of an item
// and a card, a cell's source places are -1 or inside the inventory and the
// card box, and the inventory holds empty records or defined items.
#include <cstdint>

#include "OnlineMessages.h"
#include "core/GameState.h"
#include "items/ItemTables.h"
#include "items/TradeState.h"
#include "player/User.h"
#include "support/ItemStateReset.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "world/WorldRows.h"

namespace {

const char kItems[] =
    "*ITEM_INFO\n{\n*INDEX 300\n*NAME \"Sword\"\n*ENABLE_TRADE 1\n}\n"
    "*ITEM_INFO\n{\n*INDEX 301\n*MAX_ITEM_COUNT 50\n}\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce([] {
        online_fuzz::LendItems(kItems);
        online_fuzz::LendZones("*ZONE_INFO\n{\n*INDEX 2\n}\n");
        online_fuzz::LendGame();
    });
    g_MessageBox = MessageBoxState{};
    CloseAllMenus();
    ResetTradeState();
    g_localUserIndex = 0;
    User& me = GameData::Instance()->GetUsers()[0];
    me.zone = 2;
    me.nickname = "Ann";
    me.actionState = 0;
    GAME_SUN = size > 0 && (data[0] & 1) ? kStateTrade : kStateZone;

    online_fuzz::DispatchRun(data, size, 0, [](uint8_t type) { return type == 74; }, [&] {
        Check(g_localUserIndex == 0);
    });
    for (const TradeSide& s : g_Trade.sides)
        for (int cell = 0; cell < kTradeCells; ++cell) {
            Check(s.items[cell].IsEmpty() || s.cards[cell].IsEmpty());
            Check(online_fuzz::Defined(s.items[cell]));
            Check(s.itemPages[cell] >= -1 && s.itemPages[cell] < kInventoryPages);
            Check(s.itemSlots[cell] >= -1 && s.itemSlots[cell] < kInventoryPageSize);
            Check(s.cardSlots[cell] >= -1 && s.cardSlots[cell] < kCardSlotCount);
        }
    online_fuzz::CheckInventoryDefined(me);
    return 0;
}
