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
    hooks::SetFrameRate.Install(&SetFrameRate);
    hooks::MarkArcadeModeCleared.Install([](int mode) {
        if (mode >= 0 && mode < 3) g_ArcadeModeCleared[mode] = 1;
    });
    hooks::ZoneScreenSheet.Install([] { return &g_ScreenSheet; });
    hooks::DrawMissionRadar.Install([](int zone) { DrawMissionRadar(zone); });
    hooks::AddChatNotice.Install(
        [](std::string_view text) { AddChatMessage(-1, text, kChatPersonal, kChatTargetCurrent); });
    hooks::StartShortSlowMotion.Install([] {
        if (g_SlowMotion) g_SlowMotion->Start();
    });
}
