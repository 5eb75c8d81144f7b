#include "app/frame/MissionLinks.h"

#include "app/frame/Frame.h"
#include "app/zone/Radar.h"
#include "app/arcade/FrontEnd.h"
#include "app/zone/ZoneContent.h"
#include "app/zone/ZoneScreen.h"
#include "enemies/EnemyDrops.h"
#include "enemies/MissionInstall.h"
#include "enemies/MissionState.h"
#include "enemies/SlowMotion.h"
#include "messages/ChatMessage.h"

void InstallMissions() {
    InstallMissionDevices();
}
