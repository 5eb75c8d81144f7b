// The item screens' shared state back to its start, between tests (and fuzz
// runs); the game itself never goes back.
#pragma once
#include <algorithm>
#include <iterator>
#include <string>

#include "items/BankState.h"
#include "items/CashShopState.h"
#include "items/InventoryPanelState.h"
#include "items/ItemUseState.h"
#include "items/MixState.h"
#include "items/PersonalShopListing.h"
#include "items/Quest.h"
#include "items/ShopGoods.h"
#include "items/TradeState.h"

// Besides the store's own Clear(), the expiry text, both drags and the two contents flags are set
// one by one.
inline void ResetBankState() {
    g_BankStore.Clear();
    g_BankStore.expiryText.clear();
    g_BankStore.itemDrag = g_BankStore.cardDrag = 0;
    g_BankStore.contentsReady = 0;
    g_BankStore.holdContentsRequest = false;
}

// The effect sheet is released as well.
inline void ResetCashShop() {
    // The shop is reset field by field in place, not by assigning a new object, so a field added
    // to it needs a line here too.
    CashShop& s = g_CashShop;
    s.effectSheet.Release();
    s.revealKind = kRevealNone;
    for (int i = 0; i < kRevealCardCount; ++i) {
        s.steps[i] = 0;
        s.flipFrames[i] = 0;
        s.stopRequested[i] = 0;
        s.active[i] = 0;
        s.stepTimes[i] = 0;
        s.glowOn[i] = 0;
        s.glowDirection[i] = 0;
        s.glowFrames[i] = 0;
        s.glowTimes[i] = 0;
        s.cards[i].Reset();
    }
    s.revealStart = 0;
    s.prize = 0;
    s.glintOn = 0;
    s.glintFrame = 0;
    // Loops by reference over the whole array, so its length may change freely.
    for (uint32_t& t : s.glintTimes) t = 0;
    s.spaceLatch[0] = s.spaceLatch[1] = 0;
    for (int32_t& v : s.limitedSaleCounts) v = 0;
    s.returnState = 0;
}

// Assigning a new object brings back the defaults its type declares, so new fields are covered
// without a change here.
inline void ResetInventoryPanelState() { g_InventoryPanel = InventoryPanelState(); }

inline void ResetItemUseState() {
    g_PersonalShopListing.ResetListedSources();
    g_SelectedItemPage = g_SelectedItemSlot = 0;
    g_MessageItemPage = g_MessageItemSlot = 0;
    // The start values differ: the selected and message positions go to 0, while these indices and
    // the mobile position go to -1.
    g_PendingItemIndex = -1;
    g_LastUsedItemIndex = -1;
    // std::begin and std::end take the array's own size.
    std::fill(std::begin(MatchSlotAvailable), std::end(MatchSlotAvailable), 0);
    g_CashItemBoxItem = -1;
    g_InteractionLock = 0;
    g_MobileItemPage = g_MobileItemSlot = -1;
    g_TimedItemStartTime = g_FishingStartTime = 0;
    for (std::string& t : NpcMenuOptions) t.clear();
}

inline void ResetMixState() {
    g_MixWindow = MixWindowState{};
    g_ItemMix = ItemMixState{};
}

// The tracker and the quest at hand are separate objects, so both need their reset.
inline void ResetQuestState() {
    g_QuestTracker.Clear();
    g_QuestAtHand.Reset();
}

inline void ResetShopGoods() { g_ShopGoods = ShopGoods(); }

// Replaces the whole trade window, as for the shop goods above.
inline void ResetTradeState() { g_Trade = TradeWindow(); }
