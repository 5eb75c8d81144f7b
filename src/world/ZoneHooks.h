// The calls that entering a zone, the gates and the zone change make into
// parts of the game that are not built yet. Each slot stands for its owner's
// operation and does nothing while it is empty; the owner installs it at
// start-up when it lands.
#pragma once
#include "core/Hooks.h"

namespace hooks {
// enemies, bots and field objects
extern Hook<void()> ClearMovingPlatforms;                               // MovingPlatformList::Clear
extern Hook<void()> ClearEnemyMissiles;                                 // EnemyMissileManager::Clear
extern Hook<void(int slot)> ClearEnemyDroppedItems;                     // Enemy::ClearDroppedItems
extern Hook<void(int zone)> SetupZoneMonsters;                          // loads the zone's spawn file
extern Hook<void()> ResetAllEnemies;                                    // all 50 slots unused, not live
extern Hook<void(int slot, int record, int value, int type)> SpawnEnemy;  // Enemy::Spawn
extern Hook<void(int slot)> ApplyEnemyRecord;                           // Enemy::ApplyRecord
// fighting engine
extern Hook<void()> ClearProjectiles;                                   // ProjectileManager::Clear
// rooms and the zone play screen
extern Hook<void()> EnterRoomLobby;
extern Hook<void()> ScatterFallingParticles;
// player records
extern Hook<void()> GetOffLocalMobile;
extern Hook<void(int row)> PlaceCompanionOverHead;
extern Hook<void(int row, int x, int y, int facing)> DrawEquipPreview;
extern Hook<void(int row)> ClearMissionScores;  // KO count, experience, time bonus, counter
// scenes
extern Hook<void(int kind, int delayMs)> StartSceneTimer;               // SceneTimer::Start
// the world's own parts still to come
extern Hook<void()> StartTutorial;                                      // Tutorial::Start
extern Hook<void(int zone)> StartAmbientSounds;                         // WorldAmbience::Start
extern Hook<void()> StopAmbientSounds;                                  // WorldAmbience::Stop
extern Hook<void(int drops)> SpawnRain;                                 // RainField::Spawn
extern Hook<void(int zone, int startPoint)> EnterDungeonGate;           // WorldMap::EnterDungeonGate
}  // namespace hooks
