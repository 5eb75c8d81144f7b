/*
 * Registers the app's screens, tutorial, ambience and chat log with g_WorldSeams, so world code
 * can trigger them without depending on the app.
 */
#include "app/seams/WorldSeamsInstall.h"

#include "app/RoomLobbyScreen.h"
#include "app/Tutorial.h"
#include "app/ZoneAmbience.h"
#include "app/ZoneOverlays.h"
#include "app/ZoneScreen.h"
#include "messages/ChatLog.h"
#include "world/WorldSeams.h"

void InstallWorldSeams() {
    g_WorldSeams.EnterRoomLobby.Install(&EnterRoomLobby);
    g_WorldSeams.ScatterFallingParticles.Install(&ScatterFallingParticles);
    g_WorldSeams.StartTutorial.Install(&Tutorial::Start);
    // Start needs an object, so a lambda without captures wraps it and looks up g_WorldAmbience
    // when called.
    g_WorldSeams.StartAmbientSounds.Install([](int zone) { g_WorldAmbience.Start(zone); });
    g_WorldSeams.StopAmbientSounds.Install([] { g_WorldAmbience.Stop(); });
    g_WorldSeams.SpawnRain.Install([](int drops) { g_RainField.Spawn(drops); });
    g_WorldSeams.ClearBattleChatLog.Install([] { GetChatLog(ChatLogId::kRoomMatch).Clear(); });
}
