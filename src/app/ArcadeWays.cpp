
/*
 * Connects the map and dungeon screens and the menus to the running game. Each screen state gets
 * an update and a draw handler, which the frame loop looks up and calls; the draw handlers fetch
 * the page pointer before they draw. StartArcadeDungeon enters the arcade dungeon through the same
 * world map object that two of these screens use.
 */
#include "app/ArcadeWays.h"
#include "app/ChoiceLists.h"
#include "app/CommunityMenus.h"
#include "app/DeliveredItemMenus.h"
#include "app/GuildInfoCard.h"
#include "app/InvitePickerMenus.h"
#include "app/ItemMenus.h"
#include "app/OptionsMenu.h"
#include "app/PetInfo.h"
#include "app/RandomItemReuse.h"
#include "app/RevivalMenus.h"
#include "app/RoomMenus.h"
#include "app/SocialMenus.h"
#include "app/SystemMenus.h"
#include "app/TrainingScreen.h"
#include "app/YesNoMenus.h"
#include "core/GameState.h"
#include "core/Hooks.h"
#include "core/ZoneId.h"
#include "media/Display.h"
#include "world/DungeonWorld.h"
#include "world/WorldMap.h"

namespace {
}

void StartArcadeDungeon() {
    if (!g_pWorldMap) return;
    // The zone is chosen before the loading screen is shown, so that screen cannot start with the
    // previous selection. Without a world map the whole call does nothing.
    g_pWorldMap->selectedZone = kArcadeDungeonFirst;
    g_pWorldMap->ShowDungeonLoading();
}

void InstallArcadeWays() {
    InstallTrainingScreen();
    // The map pointer is tested inside the handlers, on each call, so the screens can be
    // registered before the map exists.
    RegisterScreen(
        kStateTeleport, [] { if (g_pWorldMap) g_pWorldMap->Update(); },
        [] {
            FetchPagePointer(1);
            if (g_pWorldMap) g_pWorldMap->Draw();
        });
    RegisterScreen(
        kStateDungeonWorldMap, [] { g_DungeonWorld.Update(); },
        [] {
            FetchPagePointer(1);
            g_DungeonWorld.Draw();
        });
    // The loading screen has no update handler; the frame loop tests a handler before calling it,
    // so null simply skips the update.
    RegisterScreen(kStateDungeonLoading, nullptr, [] {
        FetchPagePointer(1);
        if (g_pWorldMap) g_pWorldMap->DrawDungeonLoading();
    });
    RegisterSystemMenus();
    RegisterOptionsMenu();
    RegisterYesNoMenus();
    RegisterRoomMenus();
    RegisterInvitePickerMenus();
    RegisterItemMenus();
    RegisterRevivalMenus();
    RegisterSocialMenus();
    RegisterCommunityMenus();
    RegisterDeliveredItemMenus();
    RegisterGuildInfoMenu();
    RegisterReusePrompt();
    RegisterChoiceListMenus();
    RegisterPetInfoMenu();
}
