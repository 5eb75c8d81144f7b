// The upward calls as the start-up installs them, for the fuzz targets whose
// handlers reach the enemies, the fight and the interface through the seams.
#pragma once
#include "app/StartUp.h"
#include "app/seams/CoreSeamsInstall.h"
#include "app/seams/EnemiesSeamsInstall.h"
#include "app/seams/FightSeamsInstall.h"
#include "app/seams/MediaSeamsInstall.h"
#include "app/seams/PlayerSeamsInstall.h"
#include "app/seams/UiSeamsInstall.h"
#include "enemies/FightSeamsInstall.h"

inline void InstallGameSeams() {
    InstallCoreSeams();
    InstallMediaSeams();
    InstallUiSeams();
    InstallPlayerSeams();
    InstallLowerSeams();
    InstallFightSeamsFromEnemies();
    InstallFightSeams();
    InstallEnemiesSeams();
}
