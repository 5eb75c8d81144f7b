/*
 * Resets the inventory panel for the local player and finds items the personal shop has not
 * listed. Both start from the local player's row and cope with its absence.
 */
#include "app/ItemScreens.h"

#include "app/AppSeams.h"
#include "app/InvitePickerMenus.h"
#include "items/InventoryPanelState.h"
#include "player/CharacterAssetSet.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "player/UserMovement.h"

void ResetInventoryPanel() {
    ResetInventorySlide();
    // The held flags are cleared before the row is checked, so a held card is dropped even when
    // there is no local player.
    g_InventoryPanel.cardHeld = false;
    g_InventoryPanel.characterCardHeld = false;
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SetUserCharacterType(g_localUserIndex, -1, 0);
    // The type is read from the row after the call with -1, so this relies on that call leaving
    // the real type in place.
    SetUserCharacterType(g_localUserIndex, me->characterType, 1);
}

bool FindUnlistedInventoryItem(int32_t itemIndex) {
    const User* u = FighterRow(g_localUserIndex);
    if (!u) return false;
    for (int p = 0; p < kInventoryPages; ++p) {
        for (int s = 0; s < kInventoryPageSize; ++s) {
            // A listed slot is passed over, not taken as a miss: with the item listed at page 0
            // slot 3 and unlisted at page 1 slot 5, the result is page 1 slot 5.
            if (u->inventory[p][s].GetIndex() != itemIndex || g_AppSeams.PersonalShopListed(p, s)) continue;
            g_FoundItemPage = static_cast<int16_t>(p);
            g_FoundItemSlot = static_cast<int16_t>(s);
            return true;
        }
    }
    return false;
}
