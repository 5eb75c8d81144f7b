// The boss of the sample dungeon: a boss type whose attacks need nothing but
// its own sheet (a dash, a plain swing, a leap that shakes the floor). It
// stands as the king of the last room, zone 432.
#pragma once
#include "EnemyPlan.h"

namespace boss_plan {

inline constexpr int kBossType = 199;
// Its sheet, animation and hit boxes sit in "Boss5.ark", a pack no fixed
// missile template uses.
inline constexpr int kBossPack = 5;
inline constexpr int kBossX = 1900;
// Its portrait in "BossFace.spr", after those of the ordinary enemies.
inline constexpr int kBossFace = 5;

inline EnemyRecord Boss() {
    EnemyRecord r = enemy_plan::MakeEnemy({kBossType, "돌격 거인", "ChargeGiant", kBossFace});
    EnemyBase& b = r.base;
    b.PACK_INDEX = kBossPack;
    b.LEVEL = 8;
    b.HP = 6000;
    b.BOSS_KX = 46;
    b.BOSS_KY = 130;
    b.WALKSPEED = 2;
    b.DASHSPEED = 7;
    b.WALKRANDOM = 40;
    b.DASHRANDOM = 90;
    b.DEFENSE = 20;
    b.SIGHT = 500;
    b.ENABLE_NEAR_ATTACK = false;
    // slot 1: the dash; slot 2: a plain swing; slot 3: the leap
    b.ATTACK[0] = {true, 4000, 110, 60, 260};
    b.ATTACK[1] = {true, 2500, 80, 0, 110};
    b.ATTACK[2] = {true, 7000, 150, 150, 420};
    b.ATTACK[2].GUARD = false;
    r.MISS_PROBABILITY = 0.02;
    return r;
}

// The whole enemy table of the sample game: the ordinary enemies and the boss.
inline std::vector<EnemyRecord> EnemyTable() {
    std::vector<EnemyRecord> table = enemy_plan::Enemies();
    table.push_back(Boss());
    return table;
}

}  // namespace boss_plan
