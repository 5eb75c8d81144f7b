/*
 * Forwards to InstallMissionDevices; InitScreens calls it after the screens are registered.
 */
#include "app/frame/MissionLinks.h"

#include "enemies/EnemyDrops.h"
#include "enemies/MissionInstall.h"
#include "enemies/MissionState.h"
#include "enemies/SlowMotion.h"
#include "messages/ChatMessage.h"

void InstallMissions() {
    InstallMissionDevices();
}
