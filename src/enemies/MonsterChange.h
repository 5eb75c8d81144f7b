// Turning a player into a monster of the enemy table: which items may do it
// in the place, the hit gauge's threshold, the look and HP a change gives the
// row and how a changed row is drawn.
#pragma once
#include <cstdint>

inline constexpr int kMonsterChangeBuffEffect = 10;
inline constexpr int kMonsterChangeEffect = 139;

class MonsterChangeTable;
// The registry's monster-change table, or the one lent in its place (tests).
const MonsterChangeTable* GameMonsterChangeTable();
void LendMonsterChangeTable(const MonsterChangeTable* table);

bool IsMonsterChangeItem(int32_t itemIndex);
// Only zone 324, and only when the zone table holds it.
bool IsSpecialZone324(int zone);
// Item use is never refused here, whatever the argument.
bool IsItemUseAllowedHere(int ignored);
// The enemy record of the id has KING set; false without a record.
bool MonsterChangeIsKing(int32_t id);
// One KING and two other changed users at most in the local player's place.
bool CanUseMonsterChangeItem(int32_t itemIndex);

// The hit gauge's threshold for a monster-change record HP (single-precision
// steps as the game forms them); a gauge at or above it is full.
double MonsterChangeGaugeThreshold(int32_t recordHp, bool king);
// False when the enemy or the monster-change record of the id is missing.
bool IsMonsterChangeGaugeFull(int32_t id, float gauge);

// The monster's body, hit boxes, sheets, body size and HP into the row.
void ApplyMonsterChangeToUser(int row);
// A changed row at screen point (x, y): the body on the boss sheet (blinking
// while hidden), the HP gauge and the dust.
void DrawMonsterChangeRow(int row, int x, int y);
// Outside zone 324 a changed local player asks the server to drop its buffs.
void ClearLocalChangeBuffsOutsideZone324();

