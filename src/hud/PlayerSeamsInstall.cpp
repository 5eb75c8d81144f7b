#include "hud/PlayerSeamsInstall.h"

#include "hud/StatusBar.h"
#include "player/PlayerSeams.h"

void InstallPlayerSeamsFromHud() {
    g_PlayerSeams.UpdateHealSparkles.Install(&UpdateHealEffect);
}
