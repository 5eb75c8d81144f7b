// The bosses of the sample dungeon. The charge giant (type 199) stands as the
// king of the last room, zone 432: its attacks need nothing but its own
// sheet (a dash, a hurled rock, a leap that shakes the floor, a swing and a
// double stomp). The storm witch (type 169) guards the first screen of the
// third room, zone 431, and is no king: she calls rain, throws ice and
// wisps, freezes the floor, raises two crystal orbs and, while an orb
// stands when her spell ends, brings the storm down on the hall.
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

inline constexpr int kWitchType = 169;
// Her files sit in "Boss33.ark", beside her missiles' animation and sheet.
inline constexpr int kWitchPack = 33;
inline constexpr int kWitchFace = 8;
// The game stands her at x 400 whatever the placement says: her rain, orbs
// and storm fall at fixed places of the hall's first 800 px.
inline constexpr int kWitchX = 400;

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
    // slot 1: the dash; slot 2: a rock hurled on the swing's frame 2; slot 3:
    // the leap; slots 4 and 5, which have no routine of this type's own, play
    // their animation once: a swing and a double stomp
    // (cycles that are no multiples of each other: a slot due in the same
    // step as a lower one is spent without being played)
    b.ATTACK[0] = {true, 4000, 110, 60, 260};
    b.ATTACK[1] = {true, 3300, 80, 150, 450};
    b.ATTACK[2] = {true, 7100, 150, 150, 420};
    b.ATTACK[2].GUARD = false;
    b.ATTACK[3] = {true, 2700, 90, 0, 110};
    b.ATTACK[4] = {true, 5300, 120, 0, 150};
    b.ATTACK[4].GUARD = false;
    b.RANGE_ATTACK_TYPE = enemy_plan::kRock;
    b.RANGE_ATTACK_MOTION = 2;
    b.MISSILE_X = 50;
    b.MISSILE_Y = -110;
    r.MISS_PROBABILITY = 0.02;
    return r;
}

inline EnemyRecord Witch() {
    EnemyRecord r = enemy_plan::MakeEnemy({kWitchType, "폭풍 마녀", "StormWitch", kWitchFace});
    EnemyBase& b = r.base;
    b.PACK_INDEX = kWitchPack;
    b.LEVEL = 9;
    b.HP = 2500;
    b.BOSS_KX = 30;
    b.BOSS_KY = 120;
    b.WALKSPEED = 2;
    b.DASHSPEED = 5;
    b.WALKRANDOM = 60;
    b.DASHRANDOM = 120;
    b.DEFENSE = 10;
    b.SIGHT = 450;
    b.ENABLE_NEAR_ATTACK = false;
    // slot 1: the rain; slot 2: the ice shard (and the wisp, her ranged
    // missile, on frame 4); slot 3: the sweeping rain; slot 4: the frost
    // floor; slot 5: the crystal orbs and, after them, the storm. Bounds of 0
    // and 0 reach the whole hall; the cycles are no multiples of each other.
    b.ATTACK[0] = {true, 8900, 60, 0, 0};
    b.ATTACK[1] = {true, 4300, 50, 40, 560};
    b.ATTACK[2] = {true, 12700, 40, 0, 0};
    b.ATTACK[3] = {true, 11300, 30, 0, 0};
    b.ATTACK[4] = {true, 14900, 300, 0, 0};
    b.RANGE_ATTACK_TYPE = enemy_plan::kWisp;
    b.RANGE_ATTACK_MOTION = 4;
    b.MISSILE_X = 30;
    b.MISSILE_Y = -80;
    r.MISS_PROBABILITY = 0.03;
    return r;
}

// The whole enemy table of the sample game: the ordinary enemies and the bosses.
inline std::vector<EnemyRecord> EnemyTable() {
    std::vector<EnemyRecord> table = enemy_plan::Enemies();
    table.push_back(Boss());
    table.push_back(Witch());
    return table;
}

}  // namespace boss_plan
