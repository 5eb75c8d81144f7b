// Missions: a zone whose monsters must be cleared (the arcade dungeon 429..432
// and the online mission zones). The set-up on entry, the per-step watch for a
// clear, a wipe-out or a time-out, and the minimap pieces of mission and
// field-monster zones. The running flag, the clock and the cleared flag the
// world reads live in world/Mission.h.
#pragma once
#include <cstdint>

#include "player/User.h"

class Ani;
class Sprite;

inline constexpr uint32_t kWipeOutBoardDelayMs = 5000;
inline constexpr int kArcadeDungeonMode = 2;  // the arcade menu's third choice
inline constexpr int kArcadeMissionType = 1;

extern uint8_t g_MissionEnded;
extern uint32_t g_MissionEndTime;
extern uint8_t g_MissionBoardOn;
extern uint8_t g_MissionFailed;
extern uint8_t g_MissionRewardPending;
extern int32_t g_KilledKingType;

// What each row gained in the current mission (the board's result rows).
struct MissionScores {
    int32_t koCount = 0;
    uint64_t exp = 0;
    int32_t money = 0;
    int32_t timeBonus = 0;
};
extern MissionScores g_MissionScores[kUserCount];
void ClearMissionScores(int row);

// The sheets of a mission zone: the result sheet and the dungeon's dice.
extern Sprite g_ResultSheet;
extern Ani g_DiceAni;

// Resets the mission state of zone z and loads its sheets and placement.
void SetupMission(int zone);
// A field-monster zone (no mission): every slot empty, then the zone's
// placement, whose enemies the server brings in.
void SetupFieldMonsters(int zone);
// Once a step of the zone screen.
void CheckMissionCleared();
// A revival prompt (menu 59 or 96) is open.
bool RevivalPromptOpen();
// The round frame of the mission zones' minimap and the mission radar inside it.
void DrawMissionMinimap();
// A dot on the ordinary minimap for every counted enemy of a field-monster zone.
void DrawEnemyMinimapDots();
// A slot that keeps a mission open: HP left and a record that may be killed.
bool IsCountedEnemy(int n);
// Everything above back to its start (tests, shut-down).
void ResetMissionDevices();
