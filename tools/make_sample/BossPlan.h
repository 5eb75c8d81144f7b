// The bosses of the sample dungeon. The charge giant (type 199) stands as the
// king of the last room, zone 432: its attacks need nothing but its own
// sheet (a dash, a hurled rock, a leap that shakes the floor, a swing and a
// double stomp). The storm witch (type 169) guards the first screen of the
// third room, zone 431, and is no king: she calls rain, throws ice and
// wisps, freezes the floor, raises two crystal orbs and, while an orb
// stands when her spell ends, brings the storm down on the hall.
// Four more giants, no kings, each lay a booby trap on a player: the dizzy
// giant (87) in the second room, whose stomp leaves a player reeling; the
// thunder giant (163) in the third, whose dizzy stars may confuse and whose
// hammer stuns; the hunter giant (88) and the bomb giant (21) in the last,
// the one marking a player and striking it twice wherever it stands, the
// other filling the room's middle with walking bombs that go off together.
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

// The trap giants: one figure in four colours, each its own pack and face.
inline constexpr int kDizzyType = 87, kThunderType = 163, kHunterType = 88, kBomberType = 21;
struct TrapGiant {
    int type;
    const char* nameUtf8;
    const char* file;
    int pack, face;
};
inline constexpr TrapGiant kTrapGiants[] = {
    {kDizzyType, "현기증 거인", "DizzyGiant", 6, 9},
    {kThunderType, "벼락 거인", "ThunderGiant", 7, 10},
    {kHunterType, "사냥꾼 거인", "HunterGiant", 8, 11},
    {kBomberType, "폭탄 거인", "BombGiant", 9, 12},
};
// Where they stand: the dizzy giant before the second room's pit, the
// thunder giant past the third room's hill, the bomb giant left of the last
// room's pit (its bombs fall about the map's middle, x 1136, on this side),
// the hunter giant past the last room's hill.
inline constexpr int kDizzyX = 960, kThunderX = 1680, kBomberX = 1000, kHunterX = 1660;

inline EnemyRecord TrapGiantRecord(const TrapGiant& g) {
    EnemyRecord r = enemy_plan::MakeEnemy({g.type, g.nameUtf8, g.file, g.face});
    EnemyBase& b = r.base;
    b.PACK_INDEX = g.pack;
    b.LEVEL = 7;
    b.HP = 2500;
    b.BOSS_KX = 40;
    b.BOSS_KY = 116;
    b.WALKSPEED = 2;
    b.DASHSPEED = 5;
    b.WALKRANDOM = 60;
    b.DASHRANDOM = 150;
    b.DEFENSE = 15;
    b.SIGHT = 450;
    b.ENABLE_NEAR_ATTACK = false;
    b.ATTACK[0].ENABLE = false;
    r.MISS_PROBABILITY = 0.03;
    switch (g.type) {
    case kDizzyType:
        // slot 2: the stomp; the floor quakes on frame 3 and a player its
        // feet strike reels (a short confusion)
        b.ATTACK[1] = {true, 2600, 90, 0, 110};
        break;
    case kThunderType:
        // slot 2: a ring of dizzy stars rolled along the floor from frame 2;
        // slot 3: the hammer, whose blow stuns
        b.ATTACK[1] = {true, 3700, 60, 120, 420};
        b.ATTACK[2] = {true, 2900, 100, 0, 100};
        b.RANGE_ATTACK_TYPE = enemy_plan::kDizzyStars;
        b.RANGE_ATTACK_MOTION = 2;
        b.MISSILE_X = 50;
        b.MISSILE_Y = 0;
        break;
    case kHunterType:
        // slot 3: the mark on frame 24, the blows on frames 35 and 45
        b.ATTACK[2] = {true, 6100, 80, 0, 300};
        break;
    default:
        // slot 4: the bomb field, which no blow cuts short
        b.ATTACK[3] = {true, 9000, 100, 0, 0};
        b.ATTACK[3].MUJUK = true;
        break;
    }
    return r;
}

inline const TrapGiant* FindTrapGiant(int type) {
    for (const TrapGiant& g : kTrapGiants)
        if (g.type == type) return &g;
    return nullptr;
}

// The whole enemy table of the sample game: the ordinary enemies and the bosses.
inline std::vector<EnemyRecord> EnemyTable() {
    std::vector<EnemyRecord> table = enemy_plan::Enemies();
    table.push_back(Boss());
    table.push_back(Witch());
    for (const TrapGiant& g : kTrapGiants) table.push_back(TrapGiantRecord(g));
    return table;
}

}  // namespace boss_plan
