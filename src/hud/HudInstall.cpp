/*
 * Loads the optional HUD sheets, then binds the fighter sheets.
 */
#include "hud/HudInstall.h"

#include "core/Hooks.h"
#include "hud/HudSprites.h"
#include "hud/StatusBar.h"
#include "hud/UserDraw.h"

void InstallHud() {
    LoadHudSprites();
    BindFighterSheets();
}
