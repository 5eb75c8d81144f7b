/*
 * Sets up the missions by handing over to InstallMissionDevices, the one step InstallMissions
 * takes.
 */
#include "app/MissionLinks.h"

#include "app/Frame.h"
#include "app/Radar.h"
#include "app/FrontEnd.h"
#include "app/ZoneContent.h"
#include "app/ZoneScreen.h"
#include "enemies/EnemyDrops.h"
#include "enemies/MissionInstall.h"
#include "enemies/MissionState.h"
#include "enemies/SlowMotion.h"
#include "messages/ChatMessage.h"

void InstallMissions() {
    InstallMissionDevices();
}
