// The places the personal shop lists for sale: per shop slot the inventory
// page and slot of the listed item, or the card-box index of the listed card.
// A listed thing stays in the inventory until it is sold, so the item queries
// skip these places where an item must not be used up.
#pragma once
#include <cstdint>

inline constexpr int kPersonalShopSlots = 14;
inline constexpr int16_t kNoListedSource = -2;

struct PersonalShopListing {
    int16_t itemPage[kPersonalShopSlots];
    int16_t itemSlot[kPersonalShopSlots];
    int16_t card[kPersonalShopSlots];

    PersonalShopListing() { ResetListedSources(); }
    void ResetListedSources();
    // With the card flag a card-box index (never -1); else an inventory place
    // (never with -1 in it).
    bool IsRegistered(bool cardFlag, int page, int slot) const;
};
extern PersonalShopListing g_PersonalShopListing;
