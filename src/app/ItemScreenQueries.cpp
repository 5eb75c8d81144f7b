/*
 * Searches the local player's inventory, page by page, for the first slot that holds the item and
 * is not listed in the personal shop. A hit stores page and slot in shared globals; a miss leaves
 * their old values, so read them only after true. Without a local player row the answer is false.
 */
#include "app/ItemScreenQueries.h"

#include "app/AppSeams.h"
#include "player/ItemQueries.h"
#include "player/UserMovement.h"

bool FindUnlistedInventoryItem(int32_t itemIndex) {
    const User* u = FighterRow(g_localUserIndex);
    if (!u) return false;
    for (int p = 0; p < kInventoryPages; ++p) {
        for (int s = 0; s < kInventoryPageSize; ++s) {
            if (u->inventory[p][s].GetIndex() != itemIndex || g_AppSeams.PersonalShopListed(p, s)) continue;
            g_FoundItemPage = static_cast<int16_t>(p);
            g_FoundItemSlot = static_cast<int16_t>(s);
            return true;
        }
    }
    return false;
}
