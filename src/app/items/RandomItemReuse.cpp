/*
 * Looks through the local inventory for another item to use after one was opened, and asks the
 * player with a yes/no prompt. A search settles on the opened item if a slot still holds it,
 * otherwise on a member of its family, for which only the item number is kept. The busy flag is
 * set from the prompt's opening until its answer and makes further searches return at once. On yes
 * the item is looked up again, so the request names the slot it lies in by then.
 */
#include "app/items/RandomItemReuse.h"

#include <algorithm>

#include "app/items/ItemUse.h"
#include "items/CashShopState.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "ui/UiOverlays.h"
#include "world/WorldRows.h"

namespace {

constexpr int kPromptWidth = 306, kPromptHeight = 247;
constexpr int kYesX = 270, kNoX = 450, kButtonY = 304;

struct Family {
    int first;  // its first place in the counts
    int size;
    const char* key;
    const char* utf8;
};

// The order decides which member is offered first. kFamilies cuts this list by position into 0..5,
// 6..11, 12..15 and 16..17, so an insertion shifts the later families and needs their first
// places, the size and kReuseMemberCount changed with it.
constexpr int kMembers[kReuseMemberCount] = {
    279, 5019, 280, 943, 281, 294,        // random cards
    5001, 20045, 5002, 20046, 5003, 5004,  // mix cards
    282, 360, 20024, 20036,                // gift boxes
    358, 5192,                             // magic boxes
};

constexpr Family kFamilies[] = {
    {0, 6, "_TEXT_MSG_REUSE_ITEM_RANDOM_CARD__", "보관함에 남은 랜덤 카드가 있습니다."},
    {6, 6, "_TEXT_MSG_REUSE_ITEM_MIX_CARD__", "보관함에 남은 믹스 카드가 있습니다."},
    {12, 4, "_TEXT_MSG_REUSE_ITEM_GIFT_BOX__", "보관함에 남은 선물 상자가 있습니다."},
    {16, 2, "_TEXT_MSG_REUSE_ITEM_MAGIC_BOX__", "보관함에 남은 마법 상자가 있습니다."},
};

// The pages the local player has, never more than the rows hold.
int LocalPages(const User& me) { return std::min<int>(me.inventoryPages, kInventoryPages); }

// A family number out of range falls back to the random cards.
const Family& FamilyOf(int family) {
    return kFamilies[family >= 0 && family < static_cast<int>(std::size(kFamilies)) ? family : 0];
}

}  // namespace

RandomItemReuse::RandomItemReuse() {
    Reset();
    item = 0;
    promptSheet.Load(".\\Data\\Sprite\\ReUseRandomItem.spr", "ReUseRandomItem.spr", ".\\Data\\Sprite\\",
                     "ReUseRandomItem.ark");
    yes.Init(kYesX, kButtonY, 1, 2, 3, 0, 0);
    no.Init(kNoX, kButtonY, 4, 5, 6, 0, 0);
}

// Leaves busy alone, so clearing a search does not release an open prompt.
void RandomItemReuse::Reset() {
    family = kReuseRandomCards;
    item = page = slot = -1;
    for (int32_t& c : counts) c = 0;
}

// Nothing is stored until all checks pass, so a refusal keeps the earlier target whole.
bool RandomItemReuse::SetTarget(int itemIndex, int targetPage, int targetSlot) {
    // the page count itself is one past the last page
    const User* me = LocalUser();
    if (!me || itemIndex < 0 || targetPage < 0 || targetPage >= LocalPages(*me)) return false;
    if (targetSlot < 0 || targetSlot >= kInventoryPageSize) return false;
    item = itemIndex;
    page = targetPage;
    slot = targetSlot;
    return true;
}

bool RandomItemReuse::FindItem(int itemIndex) {
    const User* me = LocalUser();
    if (!me) return false;
    for (int p = 0; p < LocalPages(*me); ++p)
        for (int s = 0; s < kInventoryPageSize; ++s)
            if (!me->inventory[p][s].IsEmpty() && me->inventory[p][s].GetIndex() == itemIndex)
                return SetTarget(itemIndex, p, s);
    return false;
}

void RandomItemReuse::OpenPrompt() {
    if (busy) return;
    busy = 1;
    OpenMenuIfClosed(kMenuReusePrompt);
}

bool RandomItemReuse::Find(int searchFamily, int openedItem) {
    // An open prompt keeps its own target; the new opened item is not looked at.
    if (busy) return true;
    if (openedItem < 1) return false;
    Reset();
    family = searchFamily;
    const Family& f = FamilyOf(searchFamily);
    const User* me = LocalUser();
    if (!me) return false;
    for (int p = 0; p < LocalPages(*me); ++p) {
        for (int s = 0; s < kInventoryPageSize; ++s) {
            const Item& it = me->inventory[p][s];
            if (it.IsEmpty()) continue;
            const int index = it.GetIndex();
            // The opened item wins over the rest of its family wherever it lies, so the scan stops
            // here and the counts stay partial.
            if (index == openedItem) {
                if (!SetTarget(index, p, s)) return false;
                OpenPrompt();
                return true;
            }
            for (int m = f.first; m < f.first + f.size; ++m)
                if (kMembers[m] == index) ++counts[m];
        }
    }
    // List order decides, not quantity: with one 943 and two 281, counts[3] is 1 and counts[4] is
    // 2, and 943 is offered. Page and slot stay -1 until the player says yes.
    for (int m = f.first; m < f.first + f.size; ++m) {
        if (counts[m] <= 0) continue;
        item = kMembers[m];
        OpenPrompt();
        return true;
    }
    return false;
}

RandomItemReuse* ReuseFinder() { return g_CashShop.GetPanel(); }

RandomItemReuse& MakeReuseFinder() {
    if (!g_CashShop.reuseFinder) g_CashShop.reuseFinder = new RandomItemReuse();
    return *g_CashShop.reuseFinder;
}

// The pointer is cleared so that a second call does no harm and MakeReuseFinder can build a new
// finder.
void DestroyReuseFinder() {
    delete g_CashShop.reuseFinder;
    g_CashShop.reuseFinder = nullptr;
}

bool ReuseFinderBusy() { return ReuseFinder() && ReuseFinder()->busy; }

void UpdateReusePrompt(int slot) {
    RandomItemReuse* f = g_CashShop.GetPanel();
    if (!f || !MenuOnTop(slot)) return;
    f->yes.Init(kYesX, kButtonY, 1, 2, 3, 0, 0);
    f->no.Init(kNoX, kButtonY, 4, 5, 6, 0, 0);
    if (f->yes.CheckClick(kMouseClick, f->promptSheet)) {
        // Released on either answer; otherwise every later search would return early and no new
        // prompt could open.
        f->busy = 0;
        const ItemInfoTable* items = GameItemTable();
        const ItemInfo* info = items ? items->Find(f->item) : nullptr;
        // FindItem also sets the page and slot that the requests below read. If the item has left
        // the inventory meanwhile, the prompt just closes and nothing is sent.
        if (info && f->FindItem(f->item)) {
            // A cash price of 1 or more selects the request that also remembers the item.
            if (info->Base().cashPrice >= 1) RequestUseItemAndRemember(f->page, f->slot);
            else RequestUseItem(f->page, f->slot);
        }
        CloseTopMenu();
        return;
    }
    if (f->no.CheckClick(kMouseClick, f->promptSheet)) {
        f->busy = 0;
        CloseTopMenu();
    }
}

void DrawReusePrompt(int slot) {
    RandomItemReuse* f = g_CashShop.GetPanel();
    if (!f || f->promptSheet.FrameCount() == 0) return;
    (void)slot;
    f->promptSheet.Draw(CenterOnScreenX(kPromptWidth), CenterOnScreenY(kPromptHeight), 0, kFacingRight);
    const Family& family = FamilyOf(f->family);
    DrawTextCenteredF(400, 234, "%s", TextTable::GetInstance()->GetText(family.key, family.utf8));
    f->yes.Process(kMouseClick, f->promptSheet);
    f->no.Process(kMouseClick, f->promptSheet);
}

// Menu 98 is the cash shop's panel; the prompt is that panel.
void ProcessCashShopPanelMenu(int slot) { UpdateReusePrompt(slot); }
void DrawCashShopPanelMenu(int slot) { DrawReusePrompt(slot); }

void RegisterReusePrompt() { RegisterMenu(kMenuReusePrompt, &ProcessCashShopPanelMenu, &DrawCashShopPanelMenu); }
