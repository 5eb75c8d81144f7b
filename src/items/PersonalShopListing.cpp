/*
 * Remembers for each shop slot where its goods lie, and finds a place by searching the slots.
 */
#include "items/PersonalShopListing.h"

PersonalShopListing g_PersonalShopListing;

void PersonalShopListing::ResetListedSources() {
    for (int i = 0; i < kPersonalShopSlots; ++i) itemPage[i] = itemSlot[i] = card[i] = kNoListedSource;
}

bool PersonalShopListing::IsRegistered(bool cardFlag, int page, int slot) const {
    if (cardFlag) {
        // A query for no place is refused before the search. Cards are matched by `slot` alone.
        if (slot == -1) return false;
        for (int16_t c : card)
            if (c == slot) return true;
        return false;
    }
    if (page == -1 || slot == -1) return false;
    for (int i = 0; i < kPersonalShopSlots; ++i)
        if (itemPage[i] == page && itemSlot[i] == slot) return true;
    return false;
}
