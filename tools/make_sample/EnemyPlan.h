// The enemies of the sample game: the ordinary enemy types placed in the
// arcade dungeon (zones 429..432), the missiles of every enemy and boss and
// the monster forms of three of them. The practice map and the battle room
// fight player rows (the training robot, a computer fighter), not enemies.
// The maker writes the tables from these records and the tests read them
// back against them.
#pragma once
#include <vector>

#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/MonsterChangeTable.h"
#include "platform/TextCodec.h"

namespace enemy_plan {

// Ordinary enemy types of the dungeon (a transformed player may also take the
// golem's form, the monster square's king). The goblin chief is type 44, whose
// second special attack is a charge of its own; it stands as the king of a
// stage and flies into rages.
inline constexpr int kSlime = 24, kGoblin = 25, kSpearGoblin = 26, kGolem = 27, kBat = 28, kShaman = 29,
                     kChief = 44;
// The goblin lancer, a boss type that no stage places: only a changed player
// takes its form. The game gives form 58 its own archive and lets its second
// attack key act without a ranged attack in the record, so it is number 58;
// it thrusts, lunges far and thrusts twice over.
inline constexpr int kLancer = 58;
inline constexpr int kLancerPack = 99;
// The goblin den's band (zone 433, a hall of their own that the servers'
// dungeon entry leads into: `--goblin-den`), one of each ordinary type whose
// attacks the game gives a rule of its own: the grenadier (43) blasts the
// floor ahead, throws knives both ways and lobs a bomb; the archer (45; 46
// shares its rule) looses a volley that falls ahead; the leaper (47) rushes
// in and leaps, shaking four stones down; the raider (48) runs its foe down;
// the conjurer (49) sends three bolts and rolls dizzy stars out on both
// sides; the rainmaker (50) calls drops down before it.
inline constexpr int kGrenadier = 43, kArcher = 45, kLeaper = 47, kRaider = 48, kConjurer = 49, kRainmaker = 50;
inline constexpr int kDenTypes[] = {kGrenadier, kArcher, kLeaper, kRaider, kConjurer, kRainmaker};
inline constexpr int kDenZone = 433;
// Its hall: 48 columns of floor (feet at y 639), the gate home beside where
// a player comes in, the band along the floor beyond; its files.
inline constexpr int kDenColumns = 48, kDenArrivalX = 160, kDenFirstX = 420, kDenSpacing = 180;
inline constexpr const char* kDenGrid = "GoblinDenGrid.sm";
inline constexpr const char* kDenInfo = "GoblinDen.sm";
inline constexpr const char* kDenPlacement = "GoblinDen.dat";
// The den's cell on the world map's dungeon grid, which its clearing marks.
inline constexpr int kDenNaviX = 0, kDenNaviY = 1;
// The den's missiles: the grenadier's blast (20), knives (21), bomb (22) and
// pebble (3, its ranged throw, which ends where it strikes the floor); the
// archer's volley (18) and arrow (10); the leaper's stones (28 to 31) and
// rock (12); the raider's dart (13); the conjurer's bolts (34), its net (24,
// a light blow that lands on a floor) and the dizzy stars (35); the
// rainmaker's drops (19, 23) and its ice flask (37), which may freeze.
inline constexpr int kPebble = 3, kArrow = 10, kDenRock = 12, kDart = 13, kVolley = 18, kDrop = 19, kBlast = 20,
                     kKnife = 21, kDenBomb = 22, kBigDrop = 23, kNet = 24, kStone1 = 28, kStone2 = 29, kStone3 = 30,
                     kStone4 = 31, kConjurerBolt = 34, kIceFlask = 37;
// Missile kinds of the ordinary enemies: the goblin's spear, the bat's spit,
// the golem's boulder (a roller that no guard stops) and the shaman's curse
// flask (it may turn the player into a snake or a pig).
inline constexpr int kSpear = 1, kSpit = 2, kBoulder = 26, kCurseFlask = 27;
// Missile kinds of the bosses (BossPlan.h): the giant's hurled rock, which
// lands and lies, and the storm witch's bouncing wisp, rain, ice shard (it
// freezes the player in ice), frost floor, crystal orbs (a party may break
// them), storm and sweeping rain.
// The trap giants' (BossPlan.h): the thunder giant's dizzy stars (one hit in
// twenty confuses), the hunter giant's blow mark and the bomb giant's bombs.
inline constexpr int kDizzyStars = 35, kBomb = 53, kBlowMark = 74;
inline constexpr int kRock = 4, kWisp = 68, kRain = 120, kIceShard = 121, kFrostFloor = 122, kCrystalOrb = 123,
                     kStorm = 124, kSweepingRain = 125;

struct EnemyLook {
    int type;
    const char* nameUtf8;
    const char* file;  // BOSS_SPR / BOSS_ANI / BOSS_COL are file + ".spr" / ".ani" / ".col"
    int face;          // its portrait in "BossFace.spr", which the HP gauge shows
};
inline constexpr EnemyLook kLooks[] = {
    {kSlime, "초록 슬라임", "Slime", 0},        {kGoblin, "숲 고블린", "Goblin", 1},
    {kSpearGoblin, "창 고블린", "SpearGoblin", 2}, {kGolem, "바위 골렘", "Golem", 3},
    {kBat, "동굴 박쥐", "CaveBat", 4},           {kShaman, "고블린 주술사", "GoblinShaman", 6},
    {kChief, "고블린 대장", "GoblinChief", 7},  {kLancer, "고블린 창술사", "GoblinLancer", 13},
    {kGrenadier, "고블린 척탄병", "GoblinGrenadier", 32}, {kArcher, "고블린 궁수", "GoblinArcher", 33},
    {kLeaper, "고블린 도약병", "GoblinLeaper", 34},       {kRaider, "고블린 돌격병", "GoblinRaider", 35},
    {kConjurer, "고블린 마술사", "GoblinConjurer", 36},   {kRainmaker, "고블린 기우사", "GoblinRainmaker", 37},
};
// Every sample enemy sits in "Boss1.ark" but the lancer, in "Boss99.ark".
inline constexpr int kEnemyPack = 1;
inline constexpr int PackOf(int type) { return type == kLancer ? kLancerPack : kEnemyPack; }
// The frame of the ranged attack's animation that throws its missile.
inline constexpr int kThrowFrame = 3;
// The den's band throws on this frame of both ranged attacks.
inline constexpr int kDenThrowFrame = 2;
// The missile sheets the missiles draw from (entries of the missile sheet
// table, MissileDraw.h): the spear, the spit, the goblins' sheet (knife and
// flask), the rock, the boulder, the purple wisp and the storm witch's sheet.
inline constexpr int kSpearSheet = 1, kSpitSheet = 2, kWispSheet = 4, kGoblinSheet = 7, kRockSheet = 9,
                     kBoulderSheet = 10, kWitchSheet = 33;
// The animation templates of the missile manager they play: "EnemyMissile00.ani"
// (spear, boulder, rock), "EnemyMissile01.ani" (spit, flask, wisp) and the
// storm witch's "KingLetonaMissile.ani"; the trap giants' missiles play
// "KingMercuryMissile.ani" (30 frames a motion, as the bombs need) on sheet 8.
inline constexpr int kTemplate00 = 0, kTemplate01 = 1, kWitchTemplate = 21, kTrapTemplate = 12;
inline constexpr int kTrapSheet = 8;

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
    b.PACK_INDEX = static_cast<int16_t>(PackOf(look.type));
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
    // reach) are short enough that an enemy passing a player strikes it; the
    // HP are low enough that one player beats all four stages within the
    // dungeon's one clock: a few of a sample fighter's blows (some 40 each)
    // beat an enemy.
    EnemyRecord& slime = out[0];
    set(slime, 1, 60, 22, 40, 2, 4, 10, 3, 0);
    slime.base.ATTACKRANDOM = 25;
    slime.base.ATTACK[0].CYCLE = 1500;
    slime.base.ATTACK[0].POWER = 30;
    slime.base.ATTACK[0].RANGE_X1 = 0;
    slime.base.ATTACK[0].RANGE_X2 = 50;

    EnemyRecord& goblin = out[1];
    set(goblin, 2, 80, 24, 70, 3, 7, 14, 5, 5);
    goblin.base.DAMAGE_TYPE = 1;
    goblin.base.ATTACKRANDOM = 20;
    goblin.base.ATTACK[0].CYCLE = 1200;
    goblin.base.ATTACK[0].POWER = 45;
    goblin.base.ATTACK[0].RANGE_X2 = 70;
    goblin.MISS_PROBABILITY = 0.05;

    EnemyRecord& spear = out[2];
    set(spear, 3, 80, 24, 72, 3, 6, 14, 5, 5);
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

    // The golem swings (near attack), heaves a boulder that rolls along the
    // floor (its second ranged attack: the boulder leaves its hands on frame
    // kThrowFrame), pounds the ground and strikes with both fists (its two
    // special attacks).
    EnemyRecord& golem = out[3];
    set(golem, 5, 110, 48, 120, 1, 3, 8, 2, 20);
    golem.base.ATTACKRANDOM = 240;
    golem.base.DASHRANDOM = 300;
    golem.base.ENABLE_RANGE_ATTACK2 = true;
    golem.base.ENABLE_ETC_ATTACK = true;
    golem.base.ENABLE_ETC_ATTACK2 = true;
    golem.base.RANGE_ATTACK_TYPE = kBoulder;
    golem.base.RANGE_ATTACK_MOTION = kThrowFrame;
    golem.base.MISSILE_X = 56;
    golem.base.MISSILE_Y = -24;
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
    set(bat, 2, 50, 20, 60, 4, 8, 0, 0, 0);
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

    // The shaman lobs its flask at a player up to 5 half widths away (the
    // first ranged attack's reach); the flask lands about 120 px ahead.
    EnemyRecord& shaman = out[5];
    set(shaman, 4, 70, 26, 72, 2, 5, 12, 4, 5);
    shaman.base.ENABLE_NEAR_ATTACK = false;
    shaman.base.ENABLE_RANGE_ATTACK = true;
    shaman.base.RANGE_ATTACK_TYPE = kCurseFlask;
    shaman.base.RANGE_ATTACK_MOTION = kThrowFrame;
    shaman.base.MISSILE_X = 20;
    shaman.base.MISSILE_Y = -60;
    shaman.base.ATTACKRANDOM = 30;
    shaman.base.ATTACK[0].CYCLE = 2500;
    shaman.base.ATTACK[0].POWER = 35;

    // The chief clubs (near attack) and charges with its shoulder (its
    // second special attack, at four times its walking speed). Damage type 1:
    // hits push it back, and as a king it flies into rages in which they do not.
    EnemyRecord& chief = out[6];
    // (it never jumps: a king's every landing shakes the room); it dashes
    // and strikes seldom enough that a player who looks again only every
    // fifth of a second catches it and answers it
    set(chief, 6, 90, 28, 84, 3, 4, 0, 0, 10);
    chief.base.DAMAGE_TYPE = 1;
    chief.base.ENABLE_ETC_ATTACK = true;
    chief.base.ATTACKRANDOM = 150;
    // it keeps to its end of the room (the stage's pit lies beyond the hill)
    chief.base.WALKRANDOM = 500;
    chief.base.DASHRANDOM = 1500;
    chief.base.ATTACK[0].CYCLE = 2200;
    chief.base.ATTACK[0].POWER = 50;
    chief.base.ATTACK[0].RANGE_X2 = 80;
    chief.MISS_PROBABILITY = 0.04;

    // The lancer's second attack is a long lunge (no ranged attack in its
    // record: form 58's second key acts all the same), its third a double
    // thrust; its missile is the spear, whose sheet a change loads.
    EnemyRecord& lancer = out[7];
    set(lancer, 6, 1800, 26, 80, 3, 7, 14, 5, 10);
    lancer.base.ENABLE_RANGE_ATTACK2 = true;
    lancer.base.RANGE_ATTACK_TYPE = kSpear;
    lancer.base.ATTACK[0].CYCLE = 1500;
    lancer.base.ATTACK[0].POWER = 60;
    lancer.base.ATTACK[0].RANGE_X2 = 90;

    // The den's band: goblins a few blows beat, as the dungeon's; each
    // throws what its rule spawns (its ranged missile on frame kDenThrowFrame
    // of its ranged attacks) and attacks within a few of its half widths.
    for (size_t i = 8; i < out.size(); ++i) {
        EnemyRecord& g = out[i];
        set(g, 3, 90, 24, 70, 2, 5, 0, 0, 5);
        g.base.ENABLE_NEAR_ATTACK = false;
        g.base.ATTACKRANDOM = 40;
        g.base.WALKRANDOM = 150;
        g.base.DASHRANDOM = 400;
        g.base.RANGE_ATTACK_MOTION = kDenThrowFrame;
        g.base.MISSILE_X = 24;
        g.base.MISSILE_Y = -60;
        g.base.ATTACK[0].CYCLE = 2000;
        g.base.ATTACK[0].POWER = 35;
        g.base.ATTACK[0].RANGE_X2 = 80;
    }
    auto band = [&](int type) -> EnemyBase& {
        for (EnemyRecord& r : out)
            if (r.base.INDEX == type) return r.base;
        return out[0].base;
    };
    // the grenadier: the blast and the pebble (ranged attack), the knives
    // and the pebble (second ranged attack), the bomb (special attack)
    EnemyBase& grenadier = band(kGrenadier);
    grenadier.ENABLE_RANGE_ATTACK = grenadier.ENABLE_RANGE_ATTACK2 = grenadier.ENABLE_ETC_ATTACK = true;
    grenadier.RANGE_ATTACK_TYPE = kPebble;
    // the archer: an arrow (ranged attack), the volley and an arrow (second)
    EnemyBase& archer = band(kArcher);
    archer.ENABLE_RANGE_ATTACK = archer.ENABLE_RANGE_ATTACK2 = true;
    archer.RANGE_ATTACK_TYPE = kArrow;
    // the leaper: the rush (near attack), the leap and its stones with a rock (second ranged attack)
    EnemyBase& leaper = band(kLeaper);
    leaper.ENABLE_NEAR_ATTACK = leaper.ENABLE_RANGE_ATTACK2 = true;
    leaper.RANGE_ATTACK_TYPE = kDenRock;
    // off the floor every step of a move starts a fall unless the move is one
    // that carries its enemy through the air, and the leap is not among those:
    // the leaper never falls (the den's floor is flat), so its leap lands by
    // its own rule
    leaper.ENABLE_NOHAGANG = true;
    // the raider: a blow (near attack), a dart (ranged attack), the run with a dart (second)
    EnemyBase& raider = band(kRaider);
    raider.ENABLE_NEAR_ATTACK = raider.ENABLE_RANGE_ATTACK = raider.ENABLE_RANGE_ATTACK2 = true;
    raider.RANGE_ATTACK_TYPE = kDart;
    // the conjurer: the bolts and its net (ranged attack), the stars and its net (second)
    EnemyBase& conjurer = band(kConjurer);
    conjurer.ENABLE_RANGE_ATTACK = conjurer.ENABLE_RANGE_ATTACK2 = true;
    conjurer.RANGE_ATTACK_TYPE = kNet;
    // the rainmaker: the flask (ranged attack), the drops and the flask (second)
    EnemyBase& rainmaker = band(kRainmaker);
    rainmaker.ENABLE_RANGE_ATTACK = rainmaker.ENABLE_RANGE_ATTACK2 = true;
    rainmaker.RANGE_ATTACK_TYPE = kIceFlask;
    return out;
}

inline EnemyMissileBase Missile(int kind, int kx, int ky, int sheet, int templateIndex, int motion, int guard,
                                int lifeMs) {
    EnemyMissileBase m;
    m.INDEX = kind;
    m.BOSS_MISSILE_KX = kx;
    m.BOSS_MISSILE_KY = ky;
    m.SPRITE_INDEX = sheet;
    m.ANI_INDEX = templateIndex;
    m.PLAYANI_INDEX = motion;
    m.MISSILE_GUARD_TYPE = static_cast<int8_t>(guard);
    m.BOSS_LIFE_TIME = lifeMs;
    return m;
}

inline std::vector<EnemyMissileRecord> Missiles() {
    std::vector<EnemyMissileBase> all;
    EnemyMissileBase spear = Missile(kSpear, 20, 6, kSpearSheet, kTemplate00, 0, 1, 1500);
    spear.BOSS_ACC_X = 9.0f;
    all.push_back(spear);

    EnemyMissileBase spit = Missile(kSpit, 8, 8, kSpitSheet, kTemplate01, 0, 2, 2000);
    spit.BOSS_ACC_X = 5.5f;
    spit.BOSS_ACC_Y = -3.0f;
    spit.BOSS_ACC_X2 = -0.05f;
    spit.BOSS_ACC_Y2 = 0.25f;
    spit.BOSS_GRAVITY = 0.4f;
    all.push_back(spit);

    // thrown from the giant's shoulder, it lands about 350 px ahead and lies there
    EnemyMissileBase rock = Missile(kRock, 12, 12, kRockSheet, kTemplate00, 2, 1, 3500);
    rock.BOSS_ACC_X = 7.0f;
    rock.BOSS_ACC_Y = -7.0f;
    rock.BOSS_ACC_Y2 = 0.45f;
    all.push_back(rock);

    // the roller's own motion rolls it; no guard stops it
    EnemyMissileBase boulder = Missile(kBoulder, 18, 18, kBoulderSheet, kTemplate00, 1, 0, 4000);
    boulder.BOSS_ACC_X = 8.5f;
    all.push_back(boulder);

    EnemyMissileBase flask = Missile(kCurseFlask, 10, 10, kGoblinSheet, kTemplate01, 1, 1, 3000);
    flask.BOSS_ACC_X = 4.0f;
    flask.BOSS_ACC_Y = -4.0f;
    flask.BOSS_ACC_Y2 = 0.4f;
    all.push_back(flask);

    EnemyMissileBase wisp = Missile(kWisp, 10, 10, kWispSheet, kTemplate01, 2, 2, 9000);
    wisp.BOSS_ACC_X = 5.0f;
    wisp.BOSS_ACC_Y = -4.0f;
    all.push_back(wisp);

    // the storm witch's: drops that fall 900 px in their first frame, a
    // shard that skims the floor, a floor of frost across her hall, two
    // crystal orbs on the floor and the storm over the hall's middle
    EnemyMissileBase rain = Missile(kRain, 8, 14, kWitchSheet, kWitchTemplate, 0, 1, 4000);
    rain.BOSS_ACC_Y = 12.0f;
    all.push_back(rain);
    EnemyMissileBase shard = Missile(kIceShard, 16, 8, kWitchSheet, kWitchTemplate, 1, 2, 2500);
    shard.BOSS_ACC_X = 8.0f;
    all.push_back(shard);
    all.push_back(Missile(kFrostFloor, 380, 10, kWitchSheet, kWitchTemplate, 2, 0, 12000));
    all.push_back(Missile(kCrystalOrb, 30, 80, kWitchSheet, kWitchTemplate, 3, 0, 30000));
    all.push_back(Missile(kStorm, 0, 0, kWitchSheet, kWitchTemplate, 4, 0, 8000));
    EnemyMissileBase sweep = Missile(kSweepingRain, 8, 14, kWitchSheet, kWitchTemplate, 5, 1, 4000);
    sweep.BOSS_ACC_Y = 14.0f;
    all.push_back(sweep);

    // the trap giants': stars that roll along the floor (they strike only on
    // frames 6..9, once), a mark where a blow fell, and bombs that walk
    EnemyMissileBase stars = Missile(kDizzyStars, 16, 40, kTrapSheet, kTrapTemplate, 0, 1, 3000);
    stars.BOSS_ACC_X = 7.0f;
    all.push_back(stars);
    all.push_back(Missile(kBomb, 14, 28, kTrapSheet, kTrapTemplate, 2, 0, 40000));
    all.push_back(Missile(kBlowMark, 30, 30, kTrapSheet, kTrapTemplate, 1, 0, 1500));

    std::vector<EnemyMissileRecord> out(all.size());
    for (size_t i = 0; i < all.size(); ++i) out[i].base = all[i];
    return out;
}

// The den's leaper and raider are forms too, which only the server's own
// word gives (`--server-change`): the raider's animations hold 30 frame
// slots, and a change into the leaper loads a missile sheet of its own
// ("BossBacchusMissile.spr").
inline std::vector<MonsterChangeRecord> MonsterChanges() {
    std::vector<MonsterChangeRecord> out(5);
    out[0].base = {kSlime, 1200, 3, 5, 40, 60, 0};
    out[1].base = {kGolem, 4000, 2, 4, 90, 140, 200};
    out[2].base = {kLancer, 1200, 3, 6, 50, 40, 70};
    out[3].base = {kLeaper, 1500, 3, 5, 45, 0, 60};
    out[4].base = {kRaider, 1500, 3, 6, 40, 50, 70};
    return out;
}

}  // namespace enemy_plan
