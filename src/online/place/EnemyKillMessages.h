// Game-server messages about the enemies of fields, missions and boss zones:
// 65 an enemy died (who gained what, what fell from it, a king taking the
// others with it), 64 the end of a mission (its rewards or its failure), 113
// a boss comes in and 114 an enemy comes in or has dropped items. The server
// decides these online; the arcade decides them on the spot as before.
#pragma once
#include <cstdint>

class PayloadReader;

void HandleMissionResult(PayloadReader& in);
void HandleEnemyKill(PayloadReader& in);
void HandleBossSpawn(PayloadReader& in);
void HandleEnemyMessage(PayloadReader& in);

// The value of 114 sub 1's HP field that keeps the HP the enemy record gave.
inline constexpr uint32_t kKeepRecordHp = 1871;
