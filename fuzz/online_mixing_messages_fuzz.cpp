// The game server's mixing answers (77) over arbitrary bytes. The input is a
// run of messages, each a u16 length and the message (type byte first; the
// rest of the input when fewer remain); messages of other types are skipped.
// The first byte also picks the mixing screen that is up and the enchant's
// target.
//
// The local user is row 0 with a few item definitions lent. Every message is
// dispatched; nothing may escape, the local index stays, every card slot of
// the window names a card-box slot or none, the shown result names an
// inventory slot or none, and every inventory slot holds an empty record or a
// defined item.
#include <cstdint>

#include "OnlineMessages.h"
#include "core/GameState.h"
#include "items/ItemTables.h"
#include "items/MixState.h"
#include "player/User.h"
#include "support/ItemStateReset.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "world/WorldRows.h"

namespace {

const char kItems[] =
    "*ITEM_INFO\n{\n*INDEX 9007\n*TYPE 7\n*EQUIP_TYPE 1\n}\n"
    "*ITEM_INFO\n{\n*INDEX 8211\n}\n"
    "*ITEM_INFO\n{\n*INDEX 8207\n}\n"
    "*ITEM_INFO\n{\n*INDEX 8523\n}\n";

constexpr int kStates[] = {kStateCardMix,  kStateJobChangeCardMix, kStateCardConversion, kStateNewSkillCardMix,
                           kStateItemMix,  kStateEnchant,          kStateUnbind,         kStateItemExchange,
                           kStateSkillItemExchange};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce([] { online_fuzz::LendItems(kItems); });
    g_MessageBox = MessageBoxState{};
    CloseAllMenus();
    ResetMixState();
    g_localUserIndex = 0;
    User& me = GameData::Instance()->GetUsers()[0];
    const uint8_t pick = size > 0 ? data[0] : 0;
    GAME_SUN = kStates[pick % 9];
    g_ItemMix.targetKind = static_cast<int8_t>((pick / 9) % 3);
    for (int i = 0; i < kMixSlotCount; ++i) {
        g_MixWindow.cardSlot[i] = static_cast<int16_t>(i);
        g_ItemMix.Select(i, 0, i);
    }

    online_fuzz::DispatchRun(data, size, 0, [](uint8_t type) { return type == 77; }, [&] {
        Check(g_localUserIndex == 0);
    });
    for (int16_t s : g_MixWindow.cardSlot) Check(s >= -1 && s < kCardSlotCount);
    Check(g_MixWindow.lostSlot >= -1 && g_MixWindow.lostSlot < kMixSlotCount);
    Check(!g_ItemMix.HasResult() || (g_ItemMix.resultPage < kInventoryPages && g_ItemMix.resultSlot < kInventoryPageSize));
    online_fuzz::CheckInventoryDefined(me);
    return 0;
}
