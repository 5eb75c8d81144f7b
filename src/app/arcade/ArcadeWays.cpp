
#include "app/arcade/ArcadeWays.h"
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
    g_pWorldMap->selectedZone = kArcadeDungeonFirst;
    g_pWorldMap->ShowDungeonLoading();
}

void InstallArcadeWays() {
    InstallTrainingScreen();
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
