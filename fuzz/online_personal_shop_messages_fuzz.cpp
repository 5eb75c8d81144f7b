// The game server's personal-shop answers (120) over arbitrary bytes. The
// input is a run of messages, each a u16 length and the message (type byte
// first; the rest of the input when fewer remain); messages of other types are
// skipped.
//
// The local user is row 0, owning stall 3 and looking at it. Every message is
// dispatched; nothing may escape, the local index stays, every stall's owner
// is a user row that can own one or none, the viewed and own stalls are stalls
// or none, every listed place lies in the inventory or the card box, and the
// game state is the shop, the field or the wait.
#include <cstdint>

#include "OnlineMessages.h"
#include "core/GameState.h"
#include "items/ItemTables.h"
#include "items/PersonalShop.h"
#include "online/items/ItemScreenRequests.h"
#include "online/items/PersonalShopMessages.h"
#include "player/User.h"
#include "ui/MessageBox.h"

namespace {

const char kItems[] = "*ITEM_INFO\n{\n*INDEX 300\n*MAX_ITEM_COUNT 50\n}\n";

bool StallOrNone(int stall) { return stall == -1 || IsStallIndex(stall); }

bool PlaceOrNone(int v, int limit) { return v == kNoListedSource || (v >= 0 && v < limit); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce([] { online_fuzz::LendItems(kItems); });
    GetSystemMessageList().Clear();
    g_MessageBox = MessageBoxState{};
    g_localUserIndex = 0;
    ThePersonalShop().Init();
    ResetItemScreenRequests();
    ThePersonalShop().stalls[3].owner = 0;
    ThePersonalShop().ownStall = ThePersonalShop().viewedStall = 3;
    ThePersonalShop().selectedPage = 1;
    ThePersonalShop().selectedItemSlot = 2;
    ThePersonalShop().selectedCardSlot = 4;
    GAME_SUN = kStatePersonalShop;

    online_fuzz::DispatchRun(data, size, 0, [](uint8_t type) { return type == 120; }, [&] {
        Check(g_localUserIndex == 0);
        Check(GAME_SUN == kStatePersonalShop || GAME_SUN == kStateZone || GAME_SUN == kStateFade);
    });
    const PersonalShop& shop = ThePersonalShop();
    for (const Stall& s : shop.stalls) Check(s.owner >= -1 && s.owner < kStallOwnerLimit);
    Check(StallOrNone(shop.viewedStall) && StallOrNone(shop.ownStall));
    const PersonalShopListing& l = g_PersonalShopListing;
    for (int i = 0; i < kPersonalShopSlots; ++i) {
        Check(PlaceOrNone(l.itemPage[i], kInventoryPages) && PlaceOrNone(l.itemSlot[i], kInventoryPageSize));
        Check(PlaceOrNone(l.card[i], kCardSlotCount));
    }
    return 0;
}
