/*
 * Puts the program's global state back to a known start, so that one test's leftovers do not reach
 * the next. ResetGameState is the single entry: the core's reset comes first, then a new game
 * object and player rows, then interface, world, items, fights, rooms and server connections. Some
 * globals are overwritten with default-built values, shared managers are emptied, and the rest is
 * left to reset helpers. Nothing registers itself here, so new global state needs its own line.
 */
#include "support/ItemStateReset.h"
#include "support/MissionReset.h"
#include "support/app/GameReset.h"

#include "app/arcade/FrontEnd.h"
#include "app/arcade/PracticeMap.h"
#include "app/items/InventoryInput.h"
#include "app/social/InvitePickerMenus.h"
#include "app/items/ItemUse.h"
#include "app/arena/KnockOutReports.h"
#include "app/rooms/RoomMenus.h"
#include "app/rooms/RoomScreens.h"
#include "app/zone/Tutorial.h"
#include "app/zone/ZoneScreen.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "effects/AfterEffectList.h"
#include "effects/ParticleSystem.h"
#include "enemies/BoobyTraps.h"
#include "enemies/Bot.h"
#include "enemies/MissionInstall.h"
#include "enemies/MovingPlatforms.h"
#include "fight/Projectiles.h"
#include "hud/QuickSlots.h"
#include "hud/StatusBar.h"
#include "hud/UserDraw.h"
#include "hud/UserPanels.h"
#include "items/InventoryPanelState.h"
#include "items/ItemUseState.h"
#include "items/Quest.h"
#include "items/QuestWindow.h"
#include "messages/ChatCommand.h"
#include "online/road/LoginState.h"
#include "online/road/ServerConnections.h"
#include "player/User.h"
#include "support/HudResets.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/WorldInstall.h"
#include "support/CoreReset.h"
#include "support/WorldResets.h"
#include "app/items/InventorySlide.h"
#include "app/kit/ArcadeState.h"
#include "world/ArenaBoards.h"
#include "world/Tournament.h"

namespace {

// The front end as at start.
void ResetFrontEnd() {
    g_SelectedFighter = -1;
    g_LastFighter = 0;
    g_FirstArcadeStart = 1;
    g_SelectedArcadeMode = 0;
    // By reference, so the zeros land in the array itself.
    for (int& c : g_ArcadeModeCleared) c = 0;
    g_ArcadeReturnPending = 0;
}

// These are the user panel's globals; ResetUserPanels runs later in ResetGameState and has the
// last word on whatever it sets too.
void ResetInvitePickerMenus() {
    g_UserPanelTab = kTabPlaceUsers;
    g_UserPanelFriendSubView = 0;
    g_UserPanelPage = 0;
    g_UserPanelTab3Page = 0;
    ResetInventorySlide();
}

// The bracket, the arena boards and the zone event.
void ResetKnockOutState() {
    g_Tournament = {};
    ResetArenaBoards();
    g_ZoneEventActive = 0;
}

}  // namespace

void ResetGameState() {
    ResetCoreState();
    // Deleting null does nothing, so the first call needs no check. Pointers into the old game are
    // dead from here on, and g_pGame holds the old address until the new Game is built, so its
    // constructor must not read it.
    delete g_pGame;
    g_pGame = new Game();
    SetUsers(MakeOwnedArray<User>(kUserCount));
    GameData::Instance()->SetGameOptions(nullptr);  // none until the registry's start-up makes them
    ResetFrontEnd();
    g_MessageBox = MessageBoxState{};
    ResetPopupMenus();
    g_RoomCreateFocus = kFocusTitle;
    ResetInvitePickerMenus();
    DestroyUiState();
    ResetWorldState();
    ResetItemUse();
    ResetItemUseState();
    ResetInventoryPanelState();
    ResetInventoryInput();
    ResetChatState();
    // Instance() hands out a shared object, which is emptied in place rather than replaced.
    ParticleSystem::Instance().Clear();
    AfterEffectList::Instance().Clear();
    ResetKnockOutState();
    ResetArenaBoards();
    TrainingPhase = 0;
    TrainingFighterType = 0;
    GetProjectileManager().Clear();
    GetBotManager().Clear();
    g_BotGrabCount = 0;
    ResetZoneScreen();
    Tutorial::Reset();
    g_QuickSlotBar = QuickSlotBar();
    g_QuestWindow = QuestWindow();
    ResetQuestState();
    ResetStatusBar();
    ResetUserDrawState();
    ResetUserPanels();
    ResetMissionRun();
    ResetRoomState();
    ResetBattleRoom();
    GetBoobyTrapManager().Clear();
    ResetMovingPlatforms();
    CloseServerConnections();
    ResetLoginState();
}
