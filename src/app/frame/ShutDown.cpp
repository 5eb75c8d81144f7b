#include "app/frame/ShutDown.h"

#include "app/frame/AppSeams.h"
#include "app/zone/ZoneScreen.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "effects/LightOverlay.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissionInstall.h"
#include "items/ItemPictures.h"
#include "media/Display.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "player/MobileSheets.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/GuildMarks.h"
#include "world/Npc.h"
#include "world/WorldInstall.h"

namespace {
int g_LauncherWindowCounter = 0;
}  // namespace

void ShowLauncherWindows(int show) {
    if ((g_LauncherWindowCounter >= 0 && show) || (g_LauncherWindowCounter < 0 && !show)) return;
    g_LauncherWindowCounter += show ? 1 : -1;
    // no launcher browser windows exist on this system
}

void ReleaseAll() {
    TheGuildMarkList().StopWorker();
    TheGuildMarkList().Clear();
    ReleaseMaps();
    ReleaseEnemySlots();
    ReleaseMapInfo();
    g_AppSeams.ReleaseDungeonWorldMap();
    ReleaseSlowMotion();
    ReleaseMissionResult();
    ReleaseWorldMap();
    ReleaseRain();
    ReleaseAmbientSounds();
    delete g_pGame;
    g_pGame = nullptr;
    ReleaseAmbientCreatures();
    ResetTownNpcs();
    ReleaseNpcSheets();
    ReleaseMusic();
    ReleaseSound();
    RestoreAccessibilityKeys();
    g_AppSeams.ReleaseGameServerSocket();
    g_AppSeams.ReleaseNetwork();
    DestroyUiState();
    ReleaseInterfaceSprites();
    ReleaseMobileSheets();
    ReleaseItemPictures();
    DeleteUiFonts();
    ReleaseDisplay();
    ReleaseLightOverlay();
}

void SaveAccessibilityKeys() {
    // sticky and filter keys are the desktop's business here
}
void RestoreAccessibilityKeys() {}
