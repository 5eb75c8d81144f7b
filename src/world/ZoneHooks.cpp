/*
 * Defines the single instance of each slot the header declares, so zone entry, gates and zone
 * changes can be linked without the parts that own these operations. A slot is built with just its
 * name and gets its operation later; its signature must match the extern line exactly, since
 * callers and installers share this object.
 */
#include "world/ZoneHooks.h"

namespace hooks {
Hook<void()> ClearMovingPlatforms("ClearMovingPlatforms");
Hook<void()> ClearEnemyMissiles("ClearEnemyMissiles");
Hook<void(int)> ClearEnemyDroppedItems("ClearEnemyDroppedItems");
Hook<void(int)> SetupZoneMonsters("SetupZoneMonsters");
Hook<void()> ResetAllEnemies("ResetAllEnemies");
Hook<void(int, int, int, int)> SpawnEnemy("SpawnEnemy");
Hook<void(int)> ApplyEnemyRecord("ApplyEnemyRecord");
Hook<void()> ClearProjectiles("ClearProjectiles");
Hook<void()> EnterRoomLobby("EnterRoomLobby");
Hook<void()> ScatterFallingParticles("ScatterFallingParticles");
Hook<void()> GetOffLocalMobile("GetOffLocalMobile");
Hook<void(int)> PlaceCompanionOverHead("PlaceCompanionOverHead");
Hook<void(int, int, int, int)> DrawEquipPreview("DrawEquipPreview");
Hook<void(int)> ClearMissionScores("ClearMissionScores");
Hook<void(int, int)> StartSceneTimer("StartSceneTimer");
Hook<void()> StartTutorial("StartTutorial");
Hook<void(int)> StartAmbientSounds("StartAmbientSounds");
Hook<void()> StopAmbientSounds("StopAmbientSounds");
Hook<void(int)> SpawnRain("SpawnRain");
Hook<void(int, int)> EnterDungeonGate("EnterDungeonGate");
}  // namespace hooks
