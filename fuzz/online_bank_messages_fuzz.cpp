// The game server's bank contents (124), sort results (125) and event
// messages (69) over arbitrary bytes. The input is a run of messages, each a
// u16 length and the message (type byte first; the rest of the input when
// fewer remain); messages of other types are skipped.
//
// The local user is row 0 with a few item definitions lent. Every message is
// dispatched; nothing may escape, the local index stays, every inventory, card
// and bank slot holds an empty record or a defined item, and the game state is
// one the sort wait can give back.
#include <cstdint>

#include "OnlineMessages.h"
#include "core/GameState.h"
#include "hud/QuickSlots.h"
#include "items/BankState.h"
#include "items/ItemTables.h"
#include "online/items/ItemScreenRequests.h"
#include "player/User.h"
#include "support/ItemStateReset.h"
#include "ui/MessageBox.h"

namespace {

bool IsBankType(uint8_t type) { return type == 124 || type == 125 || type == 69; }

const char kItems[] =
    "*ITEM_INFO\n{\n*INDEX 300\n*MAX_ITEM_COUNT 50\n}\n"
    "*ITEM_INFO\n{\n*INDEX 8296\n}\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce([] { online_fuzz::LendItems(kItems); });
    GetSystemMessageList().Clear();
    g_MessageBox = MessageBoxState{};
    g_QuickSlotBar.Clear();
    ResetBankState();
    ResetItemScreenRequests();
    g_localUserIndex = 0;
    GAME_SUN = kStateBank;

    online_fuzz::DispatchRun(data, size, 0, IsBankType, [&] {
        Check(g_localUserIndex == 0);
        Check(GAME_SUN == kStateBank);
    });
    const User& me = GameData::Instance()->GetUsers()[0];
    online_fuzz::CheckInventoryDefined(me);
    for (const Item& item : g_BankStore.items) Check(online_fuzz::Defined(item));
    Check(g_BankStore.contentsReady <= 1);
    return 0;
}
