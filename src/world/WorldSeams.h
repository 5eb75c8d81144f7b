// The calls the world makes into higher layers (entering a zone, the gates,
// the place lists, the dark views); installed once at start-up. An empty seam
// does nothing and answers no.
#pragma once
#include "core/Hooks.h"

// What the radar shows of an enemy slot: a living enemy of a record that is a
// trap, or one that can be hurt and killed (a monster the radar counts).
struct RadarBlip {
    int x = 0, y = 0;
    bool trap = false;
};
inline constexpr int kRadarEnemySlots = 50;

struct WorldSeams {
    // enemies, bots and field objects (enemies/WorldSeamsInstall.cpp)
    Hook<void()> ClearMovingPlatforms{"ClearMovingPlatforms"};                  // MovingPlatformList::Clear
    Hook<void()> ClearEnemyMissiles{"ClearEnemyMissiles"};                      // EnemyMissileManager::Clear
    Hook<void(int slot)> ClearEnemyDroppedItems{"ClearEnemyDroppedItems"};      // Enemy::ClearDroppedItems
    Hook<void(int zone)> SetupZoneMonsters{"SetupZoneMonsters"};                // the mission set-up and the spawn file
    Hook<void()> ResetAllEnemies{"ResetAllEnemies"};                            // all 50 slots unused, not live
    Hook<void(int zone)> SetupFieldMonsters{"SetupFieldMonsters"};              // a field's placement, nobody in it yet
    Hook<void(int slot, int record, int value, int type)> SpawnEnemy{"SpawnEnemy"};  // Enemy::Spawn
    Hook<void(int slot)> ApplyEnemyRecord{"ApplyEnemyRecord"};                  // Enemy::ApplyRecord
    Hook<void(int row)> ClearMissionScores{"ClearMissionScores"};  // KO count, experience, time bonus, counter
    Hook<void()> StampMissionEnd{"StampMissionEnd"};  // the mission-end time becomes now
    // Whether the enemy record of a monster-change id has the king flag. Empty: false.
    Hook<bool(int monsterChangeId)> MonsterChangeIsKing{"MonsterChangeIsKing"};
    // The colosseum's boss of side 0 or 1 into the enemy slot of that number (TeamBattleBoard::SpawnBoss).
    Hook<void(int side, int enemyType, int x, int y, int hp)> SpawnTeamBattleBoss{"SpawnTeamBattleBoss"};
    // The radar's mark of enemy slot 0..49; false for a slot it does not show.
    Hook<bool(int slot, RadarBlip& out)> RadarBlipOf{"RadarBlipOf"};
    // fighting engine (fight/WorldSeamsInstall.cpp)
    Hook<void()> ClearProjectiles{"ClearProjectiles"};                          // ProjectileManager::Clear
    // A throwing star's hit on the local row: a dust puff at it and peer
    // message being-hit (reaction 2, its facing, no attacker); the row's hurt
    // voice (PlayHurtVoice); the host's mode clock to the other seats (SendUdpRoomCountdown).
    Hook<void(int row)> ShowLocalStarHit{"ShowLocalStarHit"};
    Hook<void(int row, int type)> PlayHurtVoice{"PlayHurtVoice"};
    // The word rain's hits on the local fighter: peer message being-hit and,
    // once it is down, the free camera's point where it lies.
    Hook<void(int kind, int facing, int attackerRow, int shownDamage)> SendUdpBeingHit{"SendUdpBeingHit"};
    Hook<void(int x, int y)> SetFreeCamera{"SetFreeCamera"};
    Hook<void()> SendRoomCountdown{"SendRoomCountdown"};
    // The sky arena's step: a shot of the local player (AddAfterEffect; false
    // when refused), another rider's ram and shots against the local player.
    Hook<bool(int row, int serial, int x, int y, int kind, int facing, int vy)> AddAfterEffect{"AddAfterEffect"};
    Hook<void(int userRow)> CheckArenaMobileRam{"CheckArenaMobileRam"};          // CheckArenaMobileRamOnLocalPlayer
    Hook<void(int ownerRow)> CheckSkyAfterEffectHits{"CheckSkyAfterEffectHits"};
    // the light overlay of the dark views (effects/WorldSeamsInstall.cpp): the
    // square reset to the ambient level, a light spot. Empty: nothing lit.
    Hook<void()> ApplyLightMap{"ApplyLightMap"};
    Hook<void(int cx, int cy, int halfSize)> FillLightMapSquare{"FillLightMapSquare"};
    Hook<void(int cx, int cy, int radius)> AddLightSpot{"AddLightSpot"};
    // the equipment preview of a row (hud/WorldSeamsInstall.cpp)
    Hook<void(int row, int x, int y, int facing)> DrawEquipPreview{"DrawEquipPreview"};
    // rooms, the zone play screen, the tutorial and the zone's weather and
    // sounds (app/seams/WorldSeamsInstall.cpp)
    Hook<void()> EnterRoomLobby{"EnterRoomLobby"};
    // The zone screen's sheet of the place entered (before its set-up, which
    // may load a mission's own in its place).
    Hook<void(int zone)> LoadPlaceSheet{"LoadPlaceSheet"};
    Hook<void()> ScatterFallingParticles{"ScatterFallingParticles"};
    Hook<void()> StartTutorial{"StartTutorial"};                                // Tutorial::Start
    Hook<void(int zone)> StartAmbientSounds{"StartAmbientSounds"};              // WorldAmbience::Start
    Hook<void()> StopAmbientSounds{"StopAmbientSounds"};                        // WorldAmbience::Stop
    Hook<void(int drops)> SpawnRain{"SpawnRain"};                               // RainField::Spawn
    // the room match's chat log emptied (the quiz's start of a room match)
    Hook<void()> ClearBattleChatLog{"ClearBattleChatLog"};
};

extern WorldSeams g_WorldSeams;
