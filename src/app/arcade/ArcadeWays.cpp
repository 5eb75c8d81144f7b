
/*
 * Starts the arcade's dungeon run and hooks screens and menus into the frame. StartArcadeDungeon
 * puts the local player back in order, has the world map build its grid and shows the loading view
 * behind a fade; InstallArcadeWays registers the handlers that later draw that view. The handlers
 * read g_pWorldMap at the moment they run and skip a null one, so they can be registered before a
 * world map exists.
 */
#include "app/arcade/ArcadeWays.h"
#include "app/arcade/FrontEnd.h"
#include "app/social/QuestWindowMenus.h"
#include "app/items/ChoiceLists.h"
#include "app/social/CommunityMenus.h"
#include "app/items/DeliveredItemMenus.h"
#include "app/social/GuildInfoCard.h"
#include "app/social/InvitePickerMenus.h"
#include "app/items/InventorySlide.h"
#include "app/items/ItemMenus.h"
#include "app/kit/OptionsMenu.h"
#include "app/items/PetInfo.h"
#include "app/items/RandomItemReuse.h"
#include "app/zone/RevivalMenus.h"
#include "app/rooms/RoomMenus.h"
#include "app/social/SocialMenus.h"
#include "app/kit/SystemMenus.h"
#include "app/arcade/TrainingScreen.h"
#include "app/kit/YesNoMenus.h"
#include "app/zone/Tutorial.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Hooks.h"
#include "core/ZoneId.h"
#include "media/Display.h"
#include "player/CharacterAssetSet.h"
#include "player/User.h"
#include "ui/UiState.h"
#include "world/DungeonWorld.h"
#include "world/WorldMap.h"
#include "world/WorldRows.h"
#include "world/Zone.h"
#include "world/ZoneTable.h"

void StartArcadeDungeon() {
    // a fresh run: whatever the last mode left (a knock-out, no HP) does not come along
    if (g_pGame) g_pGame->knockedOut = 0;
    // The type is set before the HP, so GetMaxHp is asked only once the chosen fighter is in
    // place.
    if (User* local = LocalUser()) {
        // a player knocked out in the last battle still lies in its hurt state,
        // which holds every key: it stands up as every other start has it
        local->ResetAction();
        local->SetCharacterType(g_SelectedFighter);
        SetUserCharacterType(g_localUserIndex, -1, 0);
        local->SetHp(local->GetMaxHp(), g_localUserIndex);
    }
    // This test comes after the player's reset: without the zone row or a world map the player is
    // already up with full HP, but no grid is built and no view or fade starts.
    const ZoneBase* first = FindZoneBase(kArcadeDungeonFirst);
    if (!first || !g_pWorldMap) return;
    // The grid is built from the first zone's mission group, and the selected zone is set before
    // the loading view is asked for.
    g_pWorldMap->BuildDungeonGrid(first->GROUP_MISSION);
    ResetPartyMissionScores();
    g_pWorldMap->selectedZone = kArcadeDungeonFirst;
    g_pWorldMap->ShowDungeonLoading();
    if (g_pUiState) g_pUiState->StartFade(kFadeToDungeonLoading);
}

void InstallArcadeWays() {
    InstallTrainingScreen();
    RegisterScreen(
        kStateTeleport, [] { if (g_pWorldMap) g_pWorldMap->UpdateTeleport(); },
        [] {
            FetchPagePointer(1);
            if (g_pWorldMap) g_pWorldMap->DrawTeleport();
        });
    RegisterScreen(
        kStateDungeonWorldMap, [] { g_DungeonWorld.Update(); },
        [] {
            FetchPagePointer(1);
            g_DungeonWorld.Draw();
        });
    // The loading view has no update handler; it only draws.
    RegisterScreen(kStateDungeonLoading, nullptr, [] {
        FetchPagePointer(1);
        if (g_pWorldMap) g_pWorldMap->DrawDungeonLoading();
    });
    RegisterSystemMenus();
    RegisterOptionsMenu();
    RegisterYesNoMenus();
    RegisterTutorialSkipMenu();
    RegisterRoomMenus();
    RegisterInvitePickerMenus();
    RegisterInventorySlideMenu();
    RegisterItemMenus();
    RegisterRevivalMenus();
    RegisterSocialMenus();
    RegisterQuestMenus();
    RegisterCommunityMenus();
    RegisterDeliveredItemMenus();
    RegisterGuildInfoMenu();
    RegisterReusePrompt();
    RegisterChoiceListMenus();
    RegisterPetInfoMenu();
}
