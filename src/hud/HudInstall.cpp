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

void InstallHud() {
    LoadHudSprites();
    BindFighterSheets();
    hooks::CheckTimedItems.Install(&ExpireTimedItemState);
}
