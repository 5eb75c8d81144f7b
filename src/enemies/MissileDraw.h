// The sprite sheets the enemy missiles draw from: the table of 200 missile
// sheets (indexed by a record's SPRITE_INDEX) and the effect sheet of kinds
// 136..139, 141 and 142.
#pragma once

class Sprite;

inline constexpr int kMissileSheetCount = 200;
inline constexpr int kLavaSheetIndex = 16;

// Entry index of the table, or null outside 0..199.
Sprite* EnemyMissileSheet(int index);
Sprite& EnemyEffectSheet();

// One sheet of the ordinary enemies' and bosses' missiles (and the lava) as
// the missile manager's load reads it.
struct MissileSheetFile {
    int index;
    const char* name;
    const char* folder;
    const char* archive;
};
inline constexpr MissileSheetFile kMissileSheetFiles[] = {
    {0, "SkeletonMissile.spr", ".\\Data\\Boss\\", "Boss0.ark"},
    {1, "TreeSoulMissile.spr", ".\\Data\\Boss\\", "Boss0.ark"},
    {2, "SirookiaSoulMissile.spr", ".\\Data\\Boss\\", "Boss0.ark"},
    {3, "NookeMissile.spr", ".\\Data\\Boss\\", "Boss0.ark"},
    {4, "KoontaMissile.spr", ".\\Data\\Boss\\", "Boss0.ark"},
    {7, "GoblinMissile.spr", ".\\Data\\Boss\\", "Boss0.ark"},
    {8, "FireSoulMissile.spr", ".\\Data\\Boss\\", "Boss0.ark"},
    {9, "StoneSoulMissile.spr", ".\\Data\\Boss\\", "Boss0.ark"},
    {10, "2StoneSoulMissile.spr", ".\\Data\\Boss\\", "Boss0.ark"},
    {11, "RobotStoneMissile.spr", ".\\Data\\Boss\\", "Boss0.ark"},
    {kLavaSheetIndex, "Lava.spr", ".\\Data\\", "Ani0001.ark"},
    {17, "BossSnowManMissile.spr", ".\\Data\\Boss\\", "Boss0.ark"},
    // beside "KingLetonaMissile.ani", the animations it is drawn with
    {33, "KingLetonaMissile.spr", ".\\Data\\Boss\\", "Boss33.ark"},
};
inline constexpr MissileSheetFile kEffectSheetFile = {-1, "Effect.spr", ".\\Data\\", "Ani0001.ark"};

// Loads the sheets of kMissileSheetFiles whose entries are still empty, and
// the effect sheet; a missing file leaves its entry empty (it draws nothing).
void LoadEnemyMissileSheets();
void ReleaseEnemyMissileSheets();
