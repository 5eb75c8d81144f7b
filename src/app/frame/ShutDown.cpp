/*
 * Keeps the shut-down order as a table of named functions, which ReleaseAll runs from top to
 * bottom and ReleaseSteps hands out read-only. WindowProc runs it on WM_DESTROY, before it posts
 * the quit message. The launcher and accessibility functions have nothing to do on this system
 * beyond keeping a counter, but their callers still use them.
 */
#include "app/frame/ShutDown.h"

#include "app/rooms/RoomSheets.h"
#include "app/zone/ZoneScreen.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "effects/LightOverlay.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileDraw.h"
#include "enemies/MissionInstall.h"
#include "player/FishingDraw.h"
#include "hud/HudSprites.h"
#include "items/ItemPictures.h"
#include "media/Display.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "online/road/ServerConnections.h"
#include "player/BuffLookup.h"
#include "player/CharacterAssetSet.h"
#include "player/MobileSheets.h"
#include "player/PetSheets.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/DungeonWorld.h"
#include "world/GuildMarks.h"
#include "world/Npc.h"
#include "world/WorldInstall.h"

namespace {
// Holds only 0 (shown) or -1 (hidden).
int g_LauncherWindowCounter = 0;
}  // namespace

void ShowLauncherWindows(int show) {
    // A repeated request changes nothing: from 0, hiding gives -1, a second hide returns here, and
    // showing brings it back to 0.
    if ((g_LauncherWindowCounter >= 0 && show) || (g_LauncherWindowCounter < 0 && !show)) return;
    g_LauncherWindowCounter += show ? 1 : -1;
    // no launcher browser windows exist on this system
}

namespace {
// The order of the entries is the order of release, so a new step's place matters. The lambdas
// capture nothing, which lets them convert to the plain function pointer in ReleaseStep.
const ReleaseStep kReleaseSteps[] = {
    {"guild marks",
     [] {
         // The worker stops before the list is emptied, so it is not left working on cleared
         // entries.
         TheGuildMarkList().StopWorker();
         TheGuildMarkList().Clear();
     }},
    {"maps", &ReleaseMaps},
    {"enemy slots", &ReleaseEnemySlots},
    {"map information", &ReleaseMapInfo},
    {"dungeon world map", &ReleaseDungeonWorld},
    {"slow motion", &ReleaseSlowMotion},
    {"mission result", &ReleaseMissionResult},
    {"world map", &ReleaseWorldMap},
    {"rain", &ReleaseRain},
    {"ambient sounds", &ReleaseAmbientSounds},
    {"game object",
     [] {
         delete g_pGame;
         // Later steps find a null pointer here, and a second pass would delete nothing.
         g_pGame = nullptr;
     }},
    {"ambient creatures", &ReleaseAmbientCreatures},
    {"town NPCs", &ResetTownNpcs},
    {"NPC sheets", &ReleaseNpcSheets},
    {"music", &ReleaseMusic},
    {"effect sounds", &ReleaseSound},
    {"accessibility keys", &RestoreAccessibilityKeys},
    // the sockets need no library clean-up on this system
    {"game-server socket", &CloseServerConnections},
    {"client state",
     [] {
         // The UI state goes first, while the user objects still exist.
         DestroyUiState();
         ReleaseUserObjects();
     }},
    {"interface sprites", &ReleaseInterfaceSprites},
    {"mobile sheets", &ReleaseMobileSheets},
    {"item pictures", &ReleaseItemPictures},
    {"buff icons", &ReleaseBuffIcons},
    {"HUD sheets", &ReleaseHudSprites},
    {"fishing sheets", &ReleaseFishingSheets},
    {"pet sheets", &ReleasePetSheets},
    {"enemy missile sheets", &ReleaseEnemyMissileSheets},
    {"room sheets", &ReleaseRoomSheets},
    {"fonts", &DeleteUiFonts},
    {"display", &ReleaseDisplay},
    {"light overlay", &ReleaseLightOverlay},
};
}  // namespace

// The span points into the static table, so it stays valid for the whole run.
std::span<const ReleaseStep> ReleaseSteps() { return kReleaseSteps; }

void ReleaseAll() {
    for (const ReleaseStep& step : kReleaseSteps) step.release();
}

// Called at the end of CreateWorldObjects; its counterpart runs as a step of the release table.
void SaveAccessibilityKeys() {
    // sticky and filter keys are the desktop's business here
}
void RestoreAccessibilityKeys() {}
