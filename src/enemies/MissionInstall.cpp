/*
 * Creates, steps and releases the single slow motion and result board objects. Creation fills only
 * empty pointers, and each release sets its pointer back to null, so both can be repeated and
 * UpdateSlowMotion does nothing after a release. Releasing the board also resets the mission
 * devices.
 */
#include "enemies/MissionInstall.h"

#include "core/Hooks.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyDrops.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyLoop.h"
#include "enemies/EnemySync.h"
#include "enemies/MissionResult.h"
#include "enemies/MissionState.h"
#include "enemies/SlowMotion.h"

void CreateMissionDevices() {
    if (!g_SlowMotion) g_SlowMotion = new SlowMotion();
    if (!g_MissionResultBoard) g_MissionResultBoard = new MissionResultBoard();
}

void InstallMissionDevices() {
    CreateMissionDevices();
}

void UpdateSlowMotion() {
    if (g_SlowMotion) g_SlowMotion->Update();
}

void ReleaseSlowMotion() {
    delete g_SlowMotion;
    g_SlowMotion = nullptr;
}

void ReleaseMissionResult() {
    delete g_MissionResultBoard;
    g_MissionResultBoard = nullptr;
    ResetMissionDevices();
}
