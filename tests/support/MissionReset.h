// Fresh mission devices and mission state, between tests (and fuzz runs).
#pragma once
#include "enemies/EnemyDrops.h"
#include "enemies/MissionInstall.h"

inline void ResetMissionRun() {
    ReleaseSlowMotion();
    ReleaseMissionResult();  // and the mission state with it
    CreateMissionDevices();
    ResetItemPickUps();
}
