/*
 * Connects the world code to the app's room lobby, place sheet, tutorial, weather, sound and chat
 * log functions. Plain functions are installed by address, while calls on the global ambience,
 * rain and chat log objects are wrapped in lambdas that reach the object when they run.
 */
#include "app/frame/seams/WorldSeamsInstall.h"

#include "app/rooms/RoomLobbyScreen.h"
#include "app/zone/Tutorial.h"
#include "app/zone/ZoneAmbience.h"
#include "app/zone/ZoneOverlays.h"
#include "app/zone/ZoneScreen.h"
#include "messages/ChatLog.h"
#include "world/WorldSeams.h"

void InstallWorldSeams() {
    g_WorldSeams.EnterRoomLobby.Install(&EnterRoomLobby);
    g_WorldSeams.LoadPlaceSheet.Install(&LoadPlaceSheet);
    g_WorldSeams.ScatterFallingParticles.Install(&ScatterFallingParticles);
    g_WorldSeams.StartTutorial.Install(&Tutorial::Start);
    g_WorldSeams.StartAmbientSounds.Install([](int zone) { g_WorldAmbience.Start(zone); });
    g_WorldSeams.StopAmbientSounds.Install([] { g_WorldAmbience.Stop(); });
    g_WorldSeams.SpawnRain.Install([](int drops) { g_RainField.Spawn(drops); });
    // Clears the room match log alone; the id picks that one log from those GetChatLog can return.
    g_WorldSeams.ClearBattleChatLog.Install([] { GetChatLog(ChatLogId::kRoomMatch).Clear(); });
}
