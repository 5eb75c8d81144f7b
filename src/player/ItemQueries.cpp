/*
 * Answers questions about held items by scanning the inventory again on each call, so there is no
 * cached count to keep up to date. Rows are resolved through FighterRow, and a missing row gives
 * an empty answer: zero, false, null or -1. The two searches that return a bool and record a place
 * share one pair of globals, so a later successful search, even one made inside a potion check,
 * overwrites the earlier position.
 */
#include "player/ItemQueries.h"

#include <initializer_list>

#include "core/GameData.h"
#include "items/BankState.h"
#include "items/Item.h"
#include "items/PersonalShopListing.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserMovement.h"

// A failed search leaves the earlier position standing, so read these only straight after a search
// that returned true.
int16_t g_FoundItemPage = -1, g_FoundItemSlot = -1;

namespace {
// List order wins over inventory order: the remembered position belongs to the first listed item
// that is held, even if a later one sits in an earlier slot.
bool FindAny(std::initializer_list<int32_t> items) {
    for (int32_t item : items)
        if (FindInventoryItem(item)) return true;
    return false;
}

// Works by count instead of by place, so it leaves the found position untouched, and a slot with
// the right index but a count of 0 does not qualify.
bool HoldsAny(std::initializer_list<int32_t> items) {
    for (int32_t item : items)
        if (HasItemCount(item, 1, false)) return true;
    return false;
}
}  // namespace

Item* InventoryItemAt(int row, int page, int slot) {
    User* u = FighterRow(row);
    // The position must be checked before the array is indexed, because callers may pass values
    // straight from a file or a message.
    return u && IsInventoryPosition(page, slot) ? &u->inventory[page][slot] : nullptr;
}

Item* LocalInventoryItemAt(int page, int slot) { return InventoryItemAt(g_localUserIndex, page, slot); }

int32_t CountUserItem(int row, int32_t itemIndex) {
    const User* u = FighterRow(row);
    if (!u) return 0;
    int32_t total = 0;
    for (const auto& page : u->inventory)
        for (const Item& it : page)
            if (it.GetIndex() == itemIndex) total += it.GetCount();
    return total;
}

bool HasItemCount(int32_t itemIndex, int needed, bool withEquipment) {
    const User* u = FighterRow(g_localUserIndex);
    if (!u) return false;
    int64_t total = CountUserItem(g_localUserIndex, itemIndex);
    if (withEquipment) {
        // every fighter type's set, so a base type's set counts again for its upgraded type
        for (int type = 0; type <= kFighterRyusae; ++type) {
            const Item* set = u->GetEquipmentSet(type);
            for (int s = 0; set && s < kEquipmentSlotCount; ++s)
                if (set[s].GetIndex() == itemIndex) ++total;
        }
        // The bank adds one at most, however many copies it holds.
        if (g_BankStore.HasItem(itemIndex)) ++total;
    }
    // A needed of 0 or less is met even with none held, as long as the local row exists.
    return total >= needed;
}

void FindInventorySlot(int32_t itemIndex, int& page, int& slot) {
    page = slot = -1;
    const User* u = FighterRow(g_localUserIndex);
    if (!u) return;
    for (int p = 0; p < kInventoryPages; ++p) {
        for (int s = 0; s < kInventoryPageSize; ++s) {
            if (u->inventory[p][s].GetIndex() != itemIndex) continue;
            page = p;
            slot = s;
            // Leaves only the slot loop, so later pages are still scanned and overwrite the
            // result. With the item at page 0 slot 4 and at page 2 slots 7 and 9, the answer is 2,
            // 7, while FindInventoryItem would remember 0, 4.
            break;
        }
    }
}

bool InventorySlotHasItem(int page, int slot, int32_t itemIndex) {
    const Item* it = LocalInventoryItemAt(page, slot);
    return it && it->GetIndex() == itemIndex && it->GetCount() > 0;
}

bool HasFreeCardSlots(int count) {
    const User* u = FighterRow(g_localUserIndex);
    if (!u) return false;
    int free = 0;
    for (const Card& c : u->cards)
        if (c.IsEmpty()) ++free;
    return free >= count;
}

bool HasFreeInventorySlot() {
    const User* u = FighterRow(g_localUserIndex);
    if (!u) return false;
    for (const auto& page : u->inventory)
        for (const Item& it : page)
            if (it.IsEmpty()) return true;
    return false;
}

bool FindInventoryItem(int32_t itemIndex) {
    const User* u = FighterRow(g_localUserIndex);
    if (!u) return false;
    for (int p = 0; p < kInventoryPages; ++p) {
        for (int s = 0; s < kInventoryPageSize; ++s) {
            // The index alone decides here; unlike InventorySlotHasItem, the count is not looked
            // at.
            if (u->inventory[p][s].GetIndex() != itemIndex) continue;
            g_FoundItemPage = static_cast<int16_t>(p);
            g_FoundItemSlot = static_cast<int16_t>(s);
            return true;
        }
    }
    return false;
}

bool FindUnlistedInventoryItem(int32_t itemIndex) {
    const User* u = FighterRow(g_localUserIndex);
    if (!u) return false;
    for (int p = 0; p < kInventoryPages; ++p) {
        for (int s = 0; s < kInventoryPageSize; ++s) {
            // The listing is checked for each position, so one listed stack does not hide another
            // stack of the same item.
            if (u->inventory[p][s].GetIndex() != itemIndex || g_PersonalShopListing.IsRegistered(false, p, s)) continue;
            g_FoundItemPage = static_cast<int16_t>(p);
            g_FoundItemSlot = static_cast<int16_t>(s);
            return true;
        }
    }
    return false;
}

bool HasLifePotion() { return FindAny({193, 32, 194, 20019, 20025, 20195}); }
bool HasSageRevivalPotion() { return FindAny({20023, 20194}); }
// The last item is looked up by place, so when none of the first six is held, a match on it also
// moves the remembered position.
bool HasChatBalloonItem() { return HoldsAny({1629, 1630, 1636, 1637, 20016, 20208}) || FindInventoryItem(20209); }
bool HasWorldMapTravelItem() { return HoldsAny({8292, 8293, 8527, 8528, 20233, 20234}); }
