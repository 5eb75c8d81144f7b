#include "items/PersonalShop.h"

#include "core/GameState.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "ui/UiResources.h"

static const StallPosition kStallPositions[kPersonalShopStalls] = {
    {526, 708},   {686, 708},   {846, 708},   {1006, 708},  {1166, 708},  {1326, 708},  {1582, 580},
    {1742, 580},  {1902, 580},  {2062, 580},  {2222, 580},  {2382, 580},  {2542, 580},  {462, 996},
    {622, 996},   {782, 996},   {1102, 996},  {1262, 996},  {1422, 996},  {2030, 996},  {2190, 996},
    {2350, 996},  {2510, 996},  {2670, 996},  {2830, 996},  {462, 1283},  {622, 1283},  {782, 1283},
    {942, 1283},  {1102, 1283}, {1262, 1283}, {1422, 1283}, {1742, 1283}, {1902, 1283}, {2062, 1283},
    {2222, 1283}, {2382, 1283}, {2542, 1283}, {2702, 1283}, {2862, 1283},
};

PersonalShop g_PersonalShop;

namespace {

void FreeSource(int slot, bool item) {
    PersonalShopListing& l = g_PersonalShopListing;
    if (item)
        l.itemPage[slot] = l.itemSlot[slot] = kNoListedSource;
    else
        l.card[slot] = kNoListedSource;
}

}  // namespace

std::string OpenedStallCaption(const std::string& nickname) {
    TextTable* t = TextTable::GetInstance();
    return FormatText("%s%s %s", nickname.c_str(), t->GetText("_TEXT_MYSHOP_WHO__", "님의"),
                      t->GetText("_TEXT_MYSHOP_SHOP__", "상점입니다"));
}

PersonalShop::PersonalShop() {
    for (int i = 0; i < kPersonalShopStalls; ++i) {
        stalls[i].x = kStallPositions[i].x;
        stalls[i].y = kStallPositions[i].y;
    }
}

void PersonalShop::Init() {
    for (int i = 0; i < kPersonalShopStalls; ++i) {
        stalls[i] = Stall{};
        stalls[i].x = kStallPositions[i].x;
        stalls[i].y = kStallPositions[i].y;
    }
    earnings = 0;
    viewedStall = ownStall = -1;
    ownView = false;
    selectedSlot = 0;
    selectedKind = 0;
    selectedPage = selectedItemSlot = selectedCardSlot = -1;
    expiryText.clear();
    savedCaption.clear();
    enteringTime = 0;
    ClearSlots(true);
    ResetListedSources();
}

void PersonalShop::ClearSlots(bool both) {
    titleEditing = titleWait = entering = false;
    for (int i = 0; i < kPersonalShopSlots; ++i) {
        slotItems[i].Reset();
        slotCards[i].Reset();
        slotPrices[i] = 0;
        if (!both) continue;
        ownerItems[i].Reset();
        ownerCards[i].Reset();
        sold[i] = 0;
    }
}

void PersonalShop::ClearSlot(int slot) {
    if (slot == -1) {
        for (int i = 0; i < kPersonalShopSlots; ++i) {
            slotItems[i].Reset();
            slotCards[i].Reset();
            slotPrices[i] = 0;
        }
        return;
    }
    if (!IsShopSlot(slot)) return;
    FreeSource(slot, !slotItems[slot].IsEmpty());
    slotItems[slot].Reset();
    slotCards[slot].Reset();
    ownerItems[slot].Reset();
    ownerCards[slot].Reset();
    sold[slot] = 0;
    slotPrices[slot] = 0;
}

void PersonalShop::ResetListedSources() { g_PersonalShopListing.ResetListedSources(); }

int PersonalShop::FindShopPosition(int x, int y, int localUser) const {
    for (int i = 0; i < kPersonalShopStalls; ++i) {
        const Stall& s = stalls[i];
        if (x <= s.x - kStallReach || x >= s.x + kStallReach || y <= s.y - kStallReach || y >= s.y + kStallReach)
            continue;
        for (const Stall& other : stalls)
            if (other.owner >= 0 && other.owner == localUser) return kStallAlreadyOwned;
        if (s.owner == -1) return i;
    }
    return kNoFreeStall;
}

void PersonalShop::SetStandOwner(int stall, int owner) {
    if (IsStallIndex(stall)) stalls[stall].owner = owner;
}

void PersonalShop::MarkSlotSold(int slot, int seller) {
    if (!IsShopSlot(slot)) return;
    if (IsStallIndex(ownStall) && stalls[ownStall].owner == seller) {
        sold[slot] = 1;
        FreeSource(slot, !ownerItems[slot].IsEmpty());
    }
    slotItems[slot].Reset();
    slotCards[slot].Reset();
    slotPrices[slot] = 0;
}

void PersonalShop::CommitRegistration(const Item* item, const Card* card) {
    const int s = selectedSlot;
    if (!IsShopSlot(s)) return;
    PersonalShopListing& l = g_PersonalShopListing;
    if (selectedKind == 0 && item) {
        slotItems[s].CopyFrom(*item);
        l.itemPage[s] = static_cast<int16_t>(selectedPage);
        l.itemSlot[s] = static_cast<int16_t>(selectedItemSlot);
    } else if (selectedKind == 1 && card) {
        slotCards[s].CopyFrom(*card);
        l.card[s] = static_cast<int16_t>(selectedCardSlot);
    } else {
        return;
    }
    ownerItems[s].Reset();
    ownerCards[s].Reset();
    sold[s] = 0;
    ownerItems[s].CopyFrom(slotItems[s]);
    ownerCards[s].CopyFrom(slotCards[s]);
}

bool PersonalShop::SlotHoldsGoods(int slot) const {
    return IsShopSlot(slot) && (!slotItems[slot].IsEmpty() || !slotCards[slot].IsEmpty());
}

void PersonalShop::Enter(int stall, bool own) {
    entering = false;
    ownView = own;
    if (own) ownStall = stall;
    viewedStall = stall;
    g_SingleModeSprite.Release();
    g_SingleModeSprite.Load(kMarketSheetPath, kMarketSheetName, ".\\Data\\", kMarketArchive);
    GAME_SUN = kStatePersonalShop;
}

void PersonalShop::CheckEnterTimeout() {
    if (!entering || timeGetTime() - enteringTime < kPersonalShopWaitMs) return;
    entering = false;
    viewedStall = -1;
    GAME_SUN = kStateZone;
}
