/*
 * Puts the program's global state back to its start, from the core state and the Game object
 * through front end, menus, UI and world to item use and chat.
 */
#include "app/GameReset.h"

#include "app/FrontEnd.h"
#include "app/ItemUse.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "items/ItemUseState.h"
#include "messages/ChatCommand.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/WorldInstall.h"

void ResetGameState() {
    ResetCoreState();
    // Deleting null does nothing, so this also works before a first Game exists. Any pointer kept
    // into the old Game is invalid from here on.
    delete g_pGame;
    g_pGame = new Game();
    ResetFrontEnd();
    g_MessageBox = MessageBoxState{};
    ResetPopupMenus();
    DestroyUiState();
    ResetWorldState();
    ResetItemUse();
    ResetItemUseState();
    ResetChatState();
}
