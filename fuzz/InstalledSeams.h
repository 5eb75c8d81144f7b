// The upward calls as the start-up installs them, for the fuzz targets whose
// handlers reach the enemies, the fight and the interface through the seams.
#pragma once
#include "app/frame/StartUp.h"
#include "app/frame/seams/CoreSeamsInstall.h"
#include "app/frame/seams/EnemiesSeamsInstall.h"
#include "app/frame/seams/FightSeamsInstall.h"
#include "app/frame/seams/MediaSeamsInstall.h"
#include "app/frame/seams/PlayerSeamsInstall.h"
#include "app/frame/seams/UiSeamsInstall.h"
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
