#include "hud/HudInstall.h"

#include "core/Hooks.h"
#include "hud/HudSprites.h"
#include "hud/StatusBar.h"
#include "hud/UserDraw.h"
#include "hud/UserPanels.h"
#include "messages/ChatCommand.h"
#include "player/UserOperations.h"
#include "player/UserUpkeep.h"
#include "world/UserList.h"
#include "world/ZoneHooks.h"

void InstallHud() {
    LoadHudSprites();
    BindFighterSheets();
    hooks::StartHealEffect.Install(&StartHealEffect);
    hooks::UpdateHealSparkles.Install(&UpdateHealEffect);
    hooks::DrawEquipPreview.Install(&UserDraw::DrawEquipPreview);
    hooks::FindLobbyUserPage.Install([](const char* name) { return UserPanels::FindPageOfName(g_PlaceUsers, name); });
    hooks::CheckTimedItems.Install(&ExpireTimedItemState);
}
