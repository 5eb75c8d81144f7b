/*
 * Puts the inventory panel back to its opening state.
 */
#include "app/items/ItemScreens.h"

#include "app/items/InventorySlide.h"
#include "items/InventoryPanelState.h"
#include "player/CharacterAssetSet.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "player/UserMovement.h"

void ResetInventoryPanel() {
    ResetInventorySlide();
    g_InventoryPanel.cardHeld = false;
    g_InventoryPanel.characterCardHeld = false;
    const User* me = FighterRow(g_localUserIndex);
    // Without a local fighter there are no looks to reapply, but the slide and the held cards are
    // already reset.
    if (!me) return;
    SetUserCharacterType(g_localUserIndex, -1, 0);
    SetUserCharacterType(g_localUserIndex, me->characterType, 1);
}
