// The game server's item, shop, equipment, card and ground-item messages over
// arbitrary bytes. The input is a run of messages, each a u16 length and the
// message (type byte first; the rest of the input when fewer remain);
// messages of other types are skipped.
//
// The local user is row 0 in zone 2 of a small zone table, with a few item
// definitions lent; enemy slots exist. Every message is dispatched; nothing
// may escape, the local index stays, every inventory, equipment and card slot
// holds an empty record or a defined item, and the ground list keeps defined
// items only.
#include <cstdint>

#include "OnlineMessages.h"
#include "core/GameState.h"
#include "enemies/EnemySlots.h"
#include "hud/QuickSlots.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"
#include "net/Send.h"
#include "online/items/ItemMessages.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {

bool IsItemType(uint8_t type) {
    for (const uint8_t t : {39, 40, 49, 73, 75, 87, 91, 95, 97, 115})
        if (type == t) return true;
    return false;
}

const char kItems[] =
    "*ITEM_INFO\n{\n*INDEX 300\n*NAME \"Potion\"\n*MAX_ITEM_COUNT 50\n}\n"
    "*ITEM_INFO\n{\n*INDEX 193\n}\n"
    "*ITEM_INFO\n{\n*INDEX 310\n*EQUIP_TYPE 9\n*CHARACTER 3\n}\n"
    "*ITEM_INFO\n{\n*INDEX 311\n*EQUIP_TYPE 11\n}\n"
    "*ITEM_INFO\n{\n*INDEX 320\n*EQUIP_TYPE 8\n}\n"
    "*ITEM_INFO\n{\n*INDEX 330\n*EQUIP_TYPE 7\n}\n"
    "*ITEM_INFO\n{\n*INDEX 349\n}\n"
    "*ITEM_INFO\n{\n*INDEX 20196\n*CASH_PRICE 100\n*SHOP_TAB 1\n}\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce([] {
        CreateEnemySlots();
        online_fuzz::LendItems(kItems);
        online_fuzz::LendZones("*ZONE_INFO\n{\n*INDEX 2\n}\n*ZONE_INFO\n{\n*INDEX 180\n*MISSIONZONE 1\n}\n");
        online_fuzz::LendGame();
    });
    GetSystemMessageList().Clear();
    g_MessageBox = MessageBoxState{};
    CloseAllMenus();
    g_DroppedItems.Clear();
    g_QuickSlotBar.Clear();
    g_localUserIndex = 0;
    User& me = GameData::Instance()->GetUsers()[0];
    me.zone = size > 0 && (data[0] & 1) ? 180 : 2;
    me.characterType = 3;
    GAME_SUN = kStateZone;

    online_fuzz::DispatchRun(data, size, 0, IsItemType, [&] {
        Check(g_localUserIndex == 0);
    });
    online_fuzz::CheckInventoryDefined(me);
    for (const auto& set : me.equipment)
        for (const Item& item : set) Check(online_fuzz::Defined(item));
    for (const UserListEntry& e : g_DroppedItems.Entries()) Check(GameItemTable()->Find(e.itemIndex) != nullptr);
    return 0;
}
