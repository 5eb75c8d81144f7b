// The enemies of the sample game: the ordinary enemy types placed in the
// arcade dungeon (zones 429..432), the missiles they throw and the monster
// forms of two of them. The practice map and the battle room fight player
// rows (the training robot, a computer fighter), not enemies. The maker writes
// the tables from these records and the tests read them back against them.
#pragma once
#include <vector>

#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/MonsterChangeTable.h"
#include "platform/TextCodec.h"

namespace enemy_plan {

// Enemy types of the dungeon (the golem is placed in no stage; a transformed
// player takes its form, the monster square's king).
inline constexpr int kSlime = 24, kGoblin = 25, kSpearGoblin = 26, kGolem = 27, kBat = 28;
// Missile kinds: the goblin's spear and the bat's spit.
inline constexpr int kSpear = 1, kSpit = 2;

struct EnemyLook {
    int type;
    const char* nameUtf8;
    const char* file;  // BOSS_SPR / BOSS_ANI / BOSS_COL are file + ".spr" / ".ani" / ".col"
    int face;          // its portrait in "BossFace.spr", which the HP gauge shows
};
inline constexpr EnemyLook kLooks[] = {
    {kSlime, "초록 슬라임", "Slime", 0},        {kGoblin, "숲 고블린", "Goblin", 1},
    {kSpearGoblin, "창 고블린", "SpearGoblin", 2}, {kGolem, "바위 골렘", "Golem", 3},
    {kBat, "동굴 박쥐", "CaveBat", 4},
};
// Every sample enemy sits in "Boss1.ark".
inline constexpr int kEnemyPack = 1;
// The frame of the ranged attack's animation that throws its missile.
inline constexpr int kThrowFrame = 3;

inline EnemyRecord MakeEnemy(const EnemyLook& look) {
    EnemyRecord r;
    std::string file = look.file;
    r.BOSSNAME = plat::Utf8ToCp949(look.nameUtf8);
    r.BOSS_SPR = file + ".spr";
    r.BOSS_ANI = file + ".ani";
    r.BOSS_COL = file + ".col";
    EnemyBase& b = r.base;
    b.INDEX = look.type;
    b.SPRITE_INDEX = look.type;
    b.PACK_INDEX = kEnemyPack;
    b.FACE_INDEX = look.face;
    b.ENABLE_NEAR_ATTACK = true;
    b.ATTACK[0].ENABLE = true;
    b.SIGHT = 400;
    return r;
}

inline std::vector<EnemyRecord> Enemies() {
    std::vector<EnemyRecord> out;
    for (const EnemyLook& look : kLooks) out.push_back(MakeEnemy(look));
    auto set = [](EnemyRecord& r, int level, int hp, int kx, int ky, int walk, int dash, int jump, int jumpSpeed,
                  int defense) {
        EnemyBase& b = r.base;
        b.LEVEL = static_cast<int8_t>(level);
        b.HP = hp;
        b.BOSS_KX = kx;
        b.BOSS_KY = ky;
        b.WALKSPEED = walk;
        b.DASHSPEED = dash;
        b.JUMP = jump;
        b.JUMPSPEED = jumpSpeed;
        b.DEFENSE = defense;
    };

    // The attack rolls (one in ATTACKRANDOM a step while a player is within
    // reach) are short enough that an enemy passing a player strikes it.
    EnemyRecord& slime = out[0];
    set(slime, 1, 400, 22, 40, 2, 4, 10, 3, 0);
    slime.base.ATTACKRANDOM = 25;
    slime.base.ATTACK[0].CYCLE = 1500;
    slime.base.ATTACK[0].POWER = 30;
    slime.base.ATTACK[0].RANGE_X1 = 0;
    slime.base.ATTACK[0].RANGE_X2 = 50;

    EnemyRecord& goblin = out[1];
    set(goblin, 2, 650, 24, 70, 3, 7, 14, 5, 5);
    goblin.base.DAMAGE_TYPE = 1;
    goblin.base.ATTACKRANDOM = 20;
    goblin.base.ATTACK[0].CYCLE = 1200;
    goblin.base.ATTACK[0].POWER = 45;
    goblin.base.ATTACK[0].RANGE_X2 = 70;
    goblin.MISS_PROBABILITY = 0.05;

    EnemyRecord& spear = out[2];
    set(spear, 3, 550, 24, 72, 3, 6, 14, 5, 5);
    spear.base.ENABLE_NEAR_ATTACK = false;
    spear.base.ENABLE_RANGE_ATTACK = true;
    spear.base.RANGE_ATTACK_TYPE = kSpear;
    spear.base.ATTACKRANDOM = 30;
    spear.base.RANGE_ATTACK_MOTION = kThrowFrame;
    spear.base.MISSILE_X = 30;
    spear.base.MISSILE_Y = -48;
    spear.base.ATTACK[0].CYCLE = 2500;
    spear.base.ATTACK[0].POWER = 40;
    spear.base.ATTACK[0].RANGE_X1 = 120;
    spear.base.ATTACK[0].RANGE_X2 = 400;

    EnemyRecord& golem = out[3];
    set(golem, 5, 3000, 48, 120, 1, 3, 8, 2, 20);
    golem.base.ATTACKRANDOM = 120;
    golem.base.DASHRANDOM = 300;
    golem.base.ATTACK[0].CYCLE = 2000;
    golem.base.ATTACK[0].POWER = 90;
    golem.base.ATTACK[0].RANGE_X2 = 110;
    golem.base.ATTACK[1].ENABLE = true;
    golem.base.ATTACK[1].CYCLE = 6000;
    golem.base.ATTACK[1].POWER = 140;
    golem.base.ATTACK[1].RANGE_X2 = 160;
    golem.base.ATTACK[1].GUARD = false;
    golem.base.ATTACK[1].MUJUK = true;
    golem.MISS_PROBABILITY = 0.02;
    golem.base.dropMoneyMin = 100;
    golem.base.dropMoneyMax = 300;
    golem.base.dropMoneyChance = 0.5;
    golem.base.KING = true;  // one changed player at a time, attacks without a pause

    // The bat flies (it never falls) low enough for a player on the floor to be
    // within its attacks' height (feet less than its body's height below its
    // own: it is placed 39 px up) and within reach of the player's blows.
    EnemyRecord& bat = out[4];
    set(bat, 2, 300, 20, 60, 4, 8, 0, 0, 0);
    bat.base.ENABLE_NOHAGANG = true;
    bat.base.ATTACKRANDOM = 30;
    bat.base.ENABLE_RANGE_ATTACK = true;
    bat.base.RANGE_ATTACK_TYPE = kSpit;
    bat.base.RANGE_ATTACK_MOTION = kThrowFrame;
    bat.base.MISSILE_X = 16;
    bat.base.MISSILE_Y = -20;
    bat.base.ATTACK[0].CYCLE = 1800;
    bat.base.ATTACK[0].POWER = 25;
    bat.base.ATTACK[0].RANGE_X1 = 60;
    bat.base.ATTACK[0].RANGE_X2 = 300;
    return out;
}

inline std::vector<EnemyMissileRecord> Missiles() {
    std::vector<EnemyMissileRecord> out(2);
    EnemyMissileBase& spear = out[0].base;
    spear.INDEX = kSpear;
    spear.BOSS_MISSILE_KX = 20;
    spear.BOSS_MISSILE_KY = 6;
    spear.SPRITE_INDEX = kSpear;
    spear.ANI_INDEX = 0;  // "EnemyMissile00.ani"
    spear.MISSILE_GUARD_TYPE = 1;
    spear.BOSS_ACC_X = 9.0f;
    spear.BOSS_LIFE_TIME = 1500;

    EnemyMissileBase& spit = out[1].base;
    spit.INDEX = kSpit;
    spit.BOSS_MISSILE_KX = 8;
    spit.BOSS_MISSILE_KY = 8;
    spit.SPRITE_INDEX = kSpit;
    spit.ANI_INDEX = 1;  // "EnemyMissile01.ani"
    spit.MISSILE_GUARD_TYPE = 2;
    spit.BOSS_ACC_X = 5.5f;
    spit.BOSS_ACC_Y = -3.0f;
    spit.BOSS_ACC_X2 = -0.05f;
    spit.BOSS_ACC_Y2 = 0.25f;
    spit.BOSS_GRAVITY = 0.4f;
    spit.BOSS_LIFE_TIME = 2000;
    return out;
}

inline std::vector<MonsterChangeRecord> MonsterChanges() {
    std::vector<MonsterChangeRecord> out(2);
    out[0].base = {kSlime, 1200, 3, 5, 40, 60, 0};
    out[1].base = {kGolem, 4000, 2, 4, 90, 140, 200};
    return out;
}

}  // namespace enemy_plan
