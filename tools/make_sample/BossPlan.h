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
// the one marking a player and striking it twice wherever it stands and
// raising healers at the room's middle, the other filling the room's middle
// with walking bombs that go off together.
// Their HP are few enough that one player beats all four stages well within
// the dungeon's one clock (a sample fighter's blow takes some 40).
#pragma once
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "EnemyPlan.h"
#include "platform/TextCodec.h"
#include "world/ZoneTable.h"

namespace boss_plan {

inline constexpr int kBossType = 199;
// Its sheet, animation and hit boxes sit in "Boss5.ark", a pack no fixed
// missile template uses.
inline constexpr int kBossPack = 5;
// past the last room's hill, on level floor
inline constexpr int kBossX = 2040;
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
    b.HP = 200;
    b.BOSS_KX = 46;
    b.BOSS_KY = 130;
    b.WALKSPEED = 2;
    b.DASHSPEED = 5;
    b.WALKRANDOM = 40;
    b.DASHRANDOM = 90;
    b.DEFENSE = 20;
    b.SIGHT = 500;
    b.ENABLE_NEAR_ATTACK = false;
    // slot 1: the dash; slot 2: a rock hurled on the swing's frame 2; slot 3:
    // the leap; slots 4 and 5, which have no routine of this type's own, play
    // their animation once: a swing and a double stomp
    // (cycles that are no multiples of each other: a slot due in the same
    // step as a lower one is spent without being played), seconds apart, so
    // that a player beside it has time to strike and step off
    b.ATTACK[0] = {true, 5500, 55, 60, 260};
    b.ATTACK[1] = {true, 4700, 40, 150, 450};
    b.ATTACK[2] = {true, 9100, 75, 150, 420};
    b.ATTACK[2].GUARD = false;
    b.ATTACK[3] = {true, 3900, 45, 0, 110};
    b.ATTACK[4] = {true, 7300, 60, 0, 150};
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
    b.HP = 200;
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
// Where they stand, on level floor: the dizzy giant before the second
// room's pit, the thunder giant between the witch's hall and the third
// room's pit, the bomb giant and the hunter giant before the last room's pit,
// either side of the map's middle (x 1136), where the one drops its bombs and
// the other raises its healers.
inline constexpr int kDizzyX = 960, kThunderX = 1000, kBomberX = 900, kHunterX = 1350;

inline EnemyRecord TrapGiantRecord(const TrapGiant& g) {
    EnemyRecord r = enemy_plan::MakeEnemy({g.type, g.nameUtf8, g.file, g.face});
    EnemyBase& b = r.base;
    b.PACK_INDEX = g.pack;
    b.LEVEL = 7;
    b.HP = 130;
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
        // feet strike reels (a short confusion); slot 3: a stomp on frame 10
        // that sets feet falling about the room's middle for 480 steps;
        // slot 4: two stomps on the move, each leaving a shock ring; seconds
        // apart, so that a player beside it has time to strike and step off
        b.ATTACK[1] = {true, 8300, 90, 0, 110};
        b.ATTACK[2] = {true, 15700, 70, 0, 0};
        b.ATTACK[3] = {true, 11900, 60, 0, 200};
        break;
    case kThunderType:
        // slot 2: a ring of dizzy stars rolled along the floor from frame 2;
        // slot 3: the hammer, whose blow stuns; slot 4: the thunder cloak,
        // one of three patterns, never the same twice running
        b.ATTACK[1] = {true, 3700, 60, 120, 420};
        b.ATTACK[2] = {true, 6900, 100, 0, 100};
        b.ATTACK[3] = {true, 8300, 50, 0, 300};
        b.RANGE_ATTACK_TYPE = enemy_plan::kDizzyStars;
        b.RANGE_ATTACK_MOTION = 2;
        b.MISSILE_X = 50;
        b.MISSILE_Y = 0;
        break;
    case kHunterType:
        // slot 2: two swings, then a row of columns falls across the room
        // the way it faces; slot 3: the mark on frame 24, the blows on
        // frames 35 and 45; slot 4: a walk to the room's middle, where it
        // raises two healers 340 px either side that walk to it and mend it
        b.ATTACK[1] = {true, 11300, 60, 0, 0};
        b.ATTACK[2] = {true, 6100, 80, 0, 300};
        b.ATTACK[3] = {true, 7700, 0, 0, 0};
        break;
    default:
        // slot 3: a run across the room and back; slot 4: the bomb field,
        // which no blow cuts short
        b.ATTACK[2] = {true, 7300, 90, 0, 400};
        b.ATTACK[3] = {true, 15100, 100, 0, 0};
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

// ---- the boss halls: five long halls, stages 1 to 5 of a dungeon group of
// their own (group 2), so each hall's board leads into the next and the
// last's back to the arcade menu. The game brings in the enemies of the
// arcade dungeon's stages alone; a hall's come by the servers' word. Their
// zones carry rules of their own: in 595 and 605 the earth giant's meteors
// fall, in 508 the whirlwind raises its pillars and keeps the players inside
// the arena, and 246 and 247 are volcano halls where lava rises and stones
// fall from the sky.
inline constexpr int kHallGroup = 2;
inline constexpr int kFirstHall = 595, kSecondHall = 605, kWhirlHall = 508, kVolcanoHall = 246, kLastHall = 247;
inline constexpr int kHalls[] = {kFirstHall, kSecondHall, kWhirlHall, kVolcanoHall, kLastHall};
inline constexpr int kHallColumns = 48;  // 1536 px: the spikes stand up to x 1116, the meteors to 1340
inline int HallNumber(int zone) {
    for (size_t i = 0; i < std::size(kHalls); ++i)
        if (kHalls[i] == zone) return static_cast<int>(i) + 1;
    return 0;
}
inline std::string HallInfo(int zone) { return "BossHall" + std::to_string(HallNumber(zone)) + ".sm"; }
inline std::string HallGrid(int zone) { return "BossHall" + std::to_string(HallNumber(zone)) + "Grid.sm"; }
inline std::string HallPlacement(int zone) { return "BossHall" + std::to_string(HallNumber(zone)) + ".dat"; }

// The halls' zone records.
inline void AddHallZones(std::vector<ZoneRecord>& zones) {
    for (size_t i = 0; i < std::size(kHalls); ++i) {
        const int zone = kHalls[i], stage = 1 + static_cast<int>(i);
        ZoneRecord hall;
        ZoneBase& d = *hall.GetBase();
        d.INDEX = zone;
        hall.PROJECT = HallInfo(zone);
        hall.ZONENAME = plat::Utf8ToCp949("보스의 전당 " + std::to_string(i + 1));
        hall.BACKGROUNDNAME = "DungeonBack.spr";
        hall.ZONE_DATFILE = HallPlacement(zone);
        d.MISSIONZONE = 1;
        d.MISSION_TYPE = 1;
        d.ENABLE_MAPVIEW = 1;
        d.ENABLE_PARTY = 1;
        d.DUNGEON_ZONE = 1;
        d.GROUP_MISSION = static_cast<int16_t>(kHallGroup * 10 + stage);
        d.NAVI_X = static_cast<int8_t>(stage - 1);
        d.NAVI_Y = 0;
        d.EXIT_ZONE = static_cast<int16_t>(i + 1 < std::size(kHalls) ? kHalls[i + 1] : -1);
        d.EXIT_START_POINT = static_cast<int16_t>(i + 1 < std::size(kHalls) ? 0 : -1);
        zones.push_back(hall);
    }
}

// The hall bosses, giants in their own colours. The first hall: the
// bounding giant (22) and the cannon giant (19), which always faces left and
// fires across the hall's left half. The second: the spike giant (168),
// whose presence drains every player, and the earth giant (90), its king.
// The whirlwind hall: the whirlwind giant (14), the soaring giant (166), the
// barrier giant (89) and the smashing giant (92), whose columns fall across
// it. The volcano hall: the rushing giant (148), the pillar giant (18), the
// grabbing giant (86), the spirit giant (91), whose feet fall about its
// middle, and the doom giant (167), whose doom falls after seven minutes.
// The last hall: five giants whose attacks carry them (8, 129, 144, 137, 84).
inline constexpr int kBoundType = 22, kCannonType = 19, kSpikeType = 168, kEarthType = 90;
inline constexpr int kWhirlType = 14, kSoarType = 166, kBarrierType = 89, kSmashType = 92;
inline constexpr int kRushType = 148, kPillarType = 18, kGrabType = 86, kSpiritType = 91, kDoomType = 167;
inline constexpr int kDashType = 8, kMarchType = 129, kHopType = 144, kShoveType = 137, kLungeType = 84;
struct HallBoss {
    int type;
    const char* nameUtf8;
    const char* file;
    int pack, face, zone, x;
    bool king;
};
inline constexpr HallBoss kHallBosses[] = {
    {kBoundType, "도약 거인", "BoundGiant", 40, 14, kFirstHall, 520, false},
    {kCannonType, "포격 거인", "CannonGiant", 41, 15, kFirstHall, 1250, false},
    {kSpikeType, "가시 거인", "SpikeGiant", 42, 16, kSecondHall, 420, false},
    {kEarthType, "대지 거인", "EarthGiant", 43, 17, kSecondHall, 1150, true},
    {kWhirlType, "회오리 거인", "WhirlGiant", 44, 18, kWhirlHall, 560, false},
    {kSoarType, "비상 거인", "SoarGiant", 45, 19, kWhirlHall, 1250, false},
    {kBarrierType, "장벽 거인", "BarrierGiant", 46, 20, kWhirlHall, 1050, false},
    {kSmashType, "강타 거인", "SmashGiant", 47, 21, kWhirlHall, 800, false},
    {kRushType, "돌진 거인", "RushGiant", 48, 22, kVolcanoHall, 500, false},
    {kPillarType, "기둥 거인", "PillarGiant", 49, 23, kVolcanoHall, 1300, false},
    {kGrabType, "포획 거인", "GrabGiant", 50, 24, kVolcanoHall, 900, false},
    {kSpiritType, "정령 거인", "SpiritGiant", 51, 25, kVolcanoHall, 1150, false},
    {kDoomType, "파멸 거인", "DoomGiant", 52, 26, kVolcanoHall, 700, false},
    {kDashType, "질주 거인", "DashGiant", 53, 27, kLastHall, 400, false},
    {kMarchType, "행군 거인", "MarchGiant", 54, 28, kLastHall, 650, false},
    {kHopType, "뜀뛰기 거인", "HopGiant", 55, 29, kLastHall, 900, false},
    {kShoveType, "밀치기 거인", "ShoveGiant", 56, 30, kLastHall, 1150, false},
    {kLungeType, "돌격 거인", "LungeGiant", 57, 31, kLastHall, 1350, false},
};
inline const HallBoss* FindHallBoss(int type) {
    for (const HallBoss& g : kHallBosses)
        if (g.type == type) return &g;
    return nullptr;
}

// The missiles of the giants' and the hall bosses' attacks beyond those of
// EnemyPlan.h, all in "KingEnigmaMissile.ani" (template 14, 60 frames a
// motion) over the trap giants' sheet.
inline constexpr int kHallTemplate = 14;
inline constexpr int kBounce = 51, kQuakeRing = 52, kShell = 54, kBolt = 55, kCannonBall = 58, kPillarMark = 60,
                     kPillar = 61, kShockRing = 65, kFootMark = 66, kFallingFoot = 67, kHealer = 75, kColumn = 76,
                     kMeteorMark = 86, kMeteor = 87, kRockWave = 88, kBoomerang = 90, kGrabRing = 92,
                     kGrabHold = 93, kCrush = 94, kSplitUp = 95, kSplitDown = 96, kSpikeBall = 111, kFirstSpike = 112,
                     kTargetRing = 113, kTargetMark = 114, kSnare = 115, kRage = 116, kThunderCloak = 117,
                     kSpike = 126;
inline constexpr int kStar1 = 40, kStar2 = 41, kStar3 = 42, kTwinShell = 59, kSweep = 62, kBarrier = 63,
                     kSpirit2 = 69, kSpirit3 = 70, kSpirit4 = 71, kSpirit5 = 72, kSpirit6 = 73, kWhirlPillar = 84,
                     kWhirlWisp = 85, kGrabWave = 89, kGrabBoomerang = 91, kFan = 97, kRingFlame = 101,
                     kRingSpark = 102, kRingStone = 103, kRingDust = 104, kGrabMark = 105, kCaught = 106,
                     kLeapMark = 107, kLeapBurst = 108, kLeapStar = 109, kCharge = 110, kDoomSwing = 118,
                     kDoomBlow = 119;
// A missile's picture: a ring, a column, a spike, a ball or a burst.
enum class MissileLook { kRing, kColumn, kSpike, kBall, kBurst };
// One missile kind: its box, guard, life and speeds for the table, and its
// motion (`frames` frames of `delay` ticks, some held longer) for the template.
struct BossMissile {
    int kind, kx, ky, guard, lifeMs;
    float accX, accY;
    int frames, delay;
    std::vector<std::pair<int, int>> held;
    MissileLook look;
};
inline std::vector<BossMissile> BossMissiles() {
    using L = MissileLook;
    return {
        // the bounding giant's: a ball that flies to the hall's edge and back, and the ring of its landings
        {kBounce, 14, 14, 2, 9000, 7.0f, 0, 4, 3, {}, L::kBall},
        {kQuakeRing, 70, 16, 0, 6000, 0, 0, 10, 3, {{5, 5}}, L::kRing},
        // the cannon giant's: shells, bolts, pillars and the ball that bounces in place
        {kShell, 12, 12, 1, 2500, 6.0f, 0, 6, 3, {}, L::kBall},
        {kBolt, 12, 12, 2, 3000, 6.0f, 0, 4, 3, {}, L::kBall},
        {kCannonBall, 40, 30, 0, 8000, 0, 8.0f, 16, 3, {{0, 60}, {11, 6}}, L::kBurst},
        {kPillarMark, 16, 16, 0, 2500, 0, 0, 4, 4, {}, L::kRing},
        {kPillar, 16, 40, 1, 4000, 0, 20.0f, 5, 3, {{0, 80}}, L::kColumn},
        // the dizzy giant's: its shock ring, the marks and the feet of its barrage
        {kShockRing, 60, 16, 0, 1500, 0, 0, 11, 3, {{8, 5}}, L::kRing},
        {kFootMark, 30, 10, 0, 1200, 0, 0, 4, 4, {}, L::kRing},
        {kFallingFoot, 30, 40, 1, 3000, 0, 16.0f, 6, 3, {{0, 30}, {1, 30}, {2, 30}}, L::kColumn},
        // the hunter giant's columns and the smashing giant's healers
        {kHealer, 18, 36, 0, 40000, 0, 0, 44, 3, {{14, 5}, {39, 5}}, L::kBall},
        {kColumn, 16, 60, 0, 4000, 0, 20.0f, 4, 3, {{0, 80}}, L::kColumn},
        // the earth giant's: meteors, the rock wave, boomerangs, the grab, the crush and the split
        {kMeteorMark, 24, 10, 0, 2000, 0, 0, 4, 4, {}, L::kRing},
        {kMeteor, 24, 24, 1, 4000, 0, 16.0f, 5, 3, {{0, 80}}, L::kBall},
        {kRockWave, 60, 30, 0, 2000, 0, 0, 8, 3, {}, L::kSpike},
        {kBoomerang, 20, 20, 2, 5000, 7.0f, 0, 4, 2, {}, L::kBurst},
        {kGrabRing, 40, 40, 0, 3000, 0, 0, 6, 3, {}, L::kRing},
        {kGrabHold, 40, 40, 0, 6000, 0, 0, 6, 3, {}, L::kRing},
        {kCrush, 80, 40, 0, 1500, 0, 0, 6, 3, {}, L::kBurst},
        {kSplitUp, 40, 40, 0, 1500, 0, 0, 6, 3, {}, L::kSpike},
        {kSplitDown, 40, 40, 0, 1500, 0, 0, 6, 3, {}, L::kSpike},
        // the spike giant's: balls, spikes, the target and its snare, and its rage
        {kSpikeBall, 14, 14, 2, 3000, 6.0f, 0, 4, 3, {}, L::kBall},
        {kFirstSpike, 20, 50, 0, 20000, 0, 0, 8, 3, {{5, 5}}, L::kSpike},
        {kSpike, 20, 50, 0, 20000, 0, 0, 10, 3, {{5, 5}}, L::kSpike},
        {kTargetRing, 30, 30, 0, 1500, 0, 0, 6, 3, {}, L::kRing},
        {kTargetMark, 30, 30, 0, 1500, 0, 0, 6, 3, {}, L::kRing},
        {kSnare, 20, 40, 0, 20000, 0, 0, 28, 2, {{15, 3}, {23, 5}}, L::kRing},
        {kRage, 400, 200, 0, 5000, 0, 0, 12, 4, {}, L::kBurst},
        // the thunder giant's cloak
        {kThunderCloak, 40, 60, 0, 1500, 0, 0, 8, 3, {}, L::kBurst},
        // the whirlwind giant's: falling stars, the arena's pillars and wisps
        {kStar1, 16, 16, 1, 4000, 2.0f, 14.0f, 6, 3, {{0, 80}}, L::kBall},
        {kStar2, 16, 16, 1, 4000, -2.0f, 14.0f, 6, 3, {{0, 80}}, L::kBall},
        {kStar3, 16, 16, 1, 4000, 0, 16.0f, 6, 3, {{0, 80}}, L::kBall},
        {kWhirlPillar, 20, 60, 0, 8000, 0, 0, 5, 3, {}, L::kColumn},
        {kWhirlWisp, 14, 14, 0, 8000, 0, 0, 5, 3, {}, L::kBall},
        // the soaring giant's: its fan, the ring about it, the grab and the leap
        {kFan, 12, 12, 2, 3000, 0, 5.0f, 4, 3, {}, L::kBall},
        {kRingFlame, 20, 30, 0, 1500, 0, 0, 6, 3, {}, L::kBurst},
        {kRingSpark, 20, 30, 0, 1500, 0, 0, 6, 3, {}, L::kBurst},
        {kRingStone, 20, 30, 0, 1500, 0, 0, 6, 3, {}, L::kSpike},
        {kRingDust, 20, 30, 0, 1500, 0, 0, 6, 3, {}, L::kRing},
        {kGrabMark, 30, 30, 0, 1500, 0, 0, 6, 3, {}, L::kRing},
        {kCaught, 30, 30, 0, 1500, 0, 0, 6, 3, {}, L::kBurst},
        {kLeapMark, 30, 30, 0, 1500, 0, 0, 6, 3, {}, L::kRing},
        {kLeapBurst, 40, 40, 0, 1500, 0, 0, 6, 3, {}, L::kBurst},
        {kLeapStar, 40, 40, 0, 1500, 0, 0, 6, 3, {}, L::kBurst},
        {kCharge, 30, 30, 0, 400, 0, 0, 4, 3, {}, L::kBurst},
        // the barrier giant's: the sweep and the barrier it raises in the hall
        {kSweep, 40, 30, 0, 2000, 0, 0, 56, 1, {}, L::kSpike},
        {kBarrier, 40, 30, 0, 6000, 0, 0, 30, 3, {{29, 60}}, L::kColumn},
        // the pillar giant's twin shells; the grabbing giant's wave and boomerangs
        {kTwinShell, 12, 12, 1, 2500, 6.0f, 0, 6, 3, {}, L::kBall},
        {kGrabWave, 60, 30, 0, 2000, 0, 0, 8, 3, {}, L::kSpike},
        {kGrabBoomerang, 20, 20, 2, 5000, 7.0f, 0, 4, 2, {}, L::kBurst},
        // the spirit giant's five further spirits (the first is the wisp)
        {kSpirit2, 10, 10, 2, 9000, 4.0f, -5.0f, 5, 3, {}, L::kBall},
        {kSpirit3, 10, 10, 2, 9000, 6.0f, -2.0f, 5, 3, {}, L::kBall},
        {kSpirit4, 10, 10, 2, 9000, 3.0f, -6.0f, 5, 3, {}, L::kBall},
        {kSpirit5, 10, 10, 2, 9000, 5.0f, -5.0f, 5, 3, {}, L::kBall},
        {kSpirit6, 10, 10, 2, 9000, 2.0f, -4.0f, 5, 3, {}, L::kBall},
        // the doom giant's doom
        {kDoomSwing, 300, 200, 0, 3000, 0, 0, 6, 3, {}, L::kBurst},
        {kDoomBlow, 300, 200, 0, 3000, 0, 0, 6, 3, {}, L::kBurst},
        // the goblin den's (EnemyPlan.h). Those that fall hold the frame
        // their landing looks for until they reach the floor.
        {enemy_plan::kPebble, 10, 10, 1, 3000, 4.0f, 6.0f, 4, 3, {}, L::kBall},
        {enemy_plan::kArrow, 10, 8, 1, 3000, 6.0f, 3.0f, 4, 3, {}, L::kBall},
        {enemy_plan::kDenRock, 12, 12, 1, 4000, 2.0f, 7.0f, 4, 3, {{0, 200}, {1, 100}}, L::kBurst},
        {enemy_plan::kDart, 10, 10, 1, 4000, 4.0f, 5.0f, 4, 3, {{0, 200}, {1, 100}}, L::kBall},
        {enemy_plan::kVolley, 12, 30, 1, 4000, 0, 12.0f, 4, 3, {{0, 200}, {1, 100}}, L::kColumn},
        {enemy_plan::kDrop, 8, 14, 1, 4000, 0, 10.0f, 8, 3, {{4, 200}, {5, 100}}, L::kColumn},
        {enemy_plan::kBlast, 40, 30, 0, 1500, 0, 0, 6, 3, {}, L::kBurst},
        {enemy_plan::kKnife, 12, 8, 2, 2500, 7.0f, 0, 4, 2, {}, L::kSpike},
        {enemy_plan::kDenBomb, 12, 12, 1, 2500, 5.0f, 0, 4, 3, {}, L::kBall},
        {enemy_plan::kBigDrop, 10, 16, 1, 4000, 0, 12.0f, 8, 3, {{4, 200}, {5, 100}}, L::kColumn},
        {enemy_plan::kNet, 16, 16, 1, 4000, 4.0f, 6.0f, 6, 3, {{2, 200}, {3, 100}}, L::kRing},
        {enemy_plan::kStone1, 10, 10, 1, 4000, 0, 6.0f, 4, 3, {{0, 200}, {1, 100}}, L::kBall},
        {enemy_plan::kStone2, 10, 10, 1, 4000, 0, 6.0f, 4, 3, {{0, 200}, {1, 100}}, L::kBall},
        {enemy_plan::kStone3, 10, 10, 1, 4000, 0, 6.0f, 4, 3, {{0, 200}, {1, 100}}, L::kBall},
        {enemy_plan::kStone4, 10, 10, 1, 4000, 0, 6.0f, 4, 3, {{0, 200}, {1, 100}}, L::kBall},
        {enemy_plan::kConjurerBolt, 10, 10, 2, 2500, 6.0f, 0, 4, 3, {}, L::kBall},
        {enemy_plan::kIceFlask, 12, 12, 1, 4000, 3.0f, 6.0f, 5, 3, {{2, 200}, {3, 100}}, L::kBurst},
    };
}

inline EnemyRecord HallBossRecord(const HallBoss& g) {
    EnemyRecord r = enemy_plan::MakeEnemy({g.type, g.nameUtf8, g.file, g.face});
    EnemyBase& b = r.base;
    b.PACK_INDEX = static_cast<int16_t>(g.pack);
    b.LEVEL = 8;
    b.HP = 4000;
    b.BOSS_KX = 40;
    b.BOSS_KY = 116;
    b.WALKSPEED = 2;
    b.DASHSPEED = 5;
    b.WALKRANDOM = 60;
    b.DASHRANDOM = 150;
    b.DEFENSE = 15;
    b.SIGHT = 500;
    b.ENABLE_NEAR_ATTACK = false;
    b.ATTACK[0].ENABLE = false;
    r.MISS_PROBABILITY = 0.03;
    switch (g.type) {
    case kBoundType:
        // slot 1: a swing, again the other way or the same; slot 2: a ball
        // thrown on frame 6; slot 3: a leap; slot 4: three bounds, the first
        // two leaving a ring where they land
        b.ATTACK[0] = {true, 3100, 80, 0, 140};
        b.ATTACK[1] = {true, 4700, 60, 100, 500};
        b.ATTACK[2] = {true, 6100, 90, 0, 300};
        b.ATTACK[3] = {true, 9100, 100, 0, 400};
        break;
    case kCannonType:
        // slot 1: a stream of shells on frame 5; slot 2: six bolts; slot 3:
        // pillars over the hall's left half but two gaps; slot 4: a cannon
        // ball that bounces where it lands. It reaches the whole hall and
        // walks slowly.
        b.WALKRANDOM = 200;
        b.DASHSPEED = 0;
        b.ATTACK[0] = {true, 5300, 60, 0, 0};
        b.ATTACK[1] = {true, 4100, 50, 0, 0};
        b.ATTACK[2] = {true, 9700, 90, 0, 0};
        b.ATTACK[3] = {true, 12100, 70, 0, 0};
        break;
    case kSpikeType:
        // slot 2: three balls; slot 3: four spikes that stand 300 steps;
        // slot 4: a target on a player and the snare that holds it
        b.HP = 3000;
        b.ATTACK[1] = {true, 4700, 60, 0, 400};
        b.ATTACK[2] = {true, 11900, 80, 0, 0};
        b.ATTACK[3] = {true, 13700, 100, 0, 0};
        break;
    case kWhirlType:
        // slot 1: a swing; slot 2: a rush; slot 3: a leap whose landing calls
        // stars down on the hall; slot 4: the whirlwind that drags the
        // players in, raising the arena's pillars and wisps
        b.ATTACK[0] = {true, 5300, 70, 0, 160};
        b.ATTACK[1] = {true, 4100, 80, 0, 300};
        b.ATTACK[2] = {true, 9900, 60, 0, 0};
        b.ATTACK[3] = {true, 14300, 40, 0, 0};
        break;
    case kSoarType:
        // slot 2: a leap and fans of balls from its top; slot 3: a grab that
        // pulls a player to it; slot 4: a ring of fire, sparks, stones and
        // dust; slot 5: a walk to the middle, a leap, a dive and a charge
        b.ATTACK[1] = {true, 6300, 50, 0, 500};
        b.ATTACK[2] = {true, 5100, 80, 0, 550};
        b.ATTACK[3] = {true, 8900, 70, 0, 150};
        b.ATTACK[4] = {true, 17300, 130, 0, 0};
        break;
    case kBarrierType:
        // slot 3: a dash; slot 4: a barrier in the hall and a sweep along its floor
        b.ATTACK[2] = {true, 5700, 90, 0, 300};
        b.ATTACK[3] = {true, 12700, 60, 0, 0};
        break;
    case kSmashType:
        // slot 2: two swings, then a row of columns falls across the hall
        // the way it faces; slot 4: at the hall's middle it raises two
        // healers that walk to it and mend it unless a player breaks them;
        // slot 5: the smashing blow that stuns the hall and strikes at its end
        b.ATTACK[1] = {true, 6300, 60, 0, 0};
        b.ATTACK[3] = {true, 23900, 0, 0, 0};
        b.ATTACK[4] = {true, 21100, 200, 0, 0};
        break;
    case kRushType:
        // slot 1: a lunge; slot 2: a rush; slot 3: a leap
        b.ATTACK[0] = {true, 4300, 80, 0, 200};
        b.ATTACK[1] = {true, 6100, 70, 0, 300};
        b.ATTACK[2] = {true, 7900, 90, 0, 300};
        break;
    case kPillarType:
        // slot 2: twin shells both ways; slot 3: three bolts; slot 4:
        // pillars over the hall but for two gaps
        b.ATTACK[1] = {true, 5300, 50, 0, 400};
        b.ATTACK[2] = {true, 4700, 60, 0, 200};
        b.ATTACK[3] = {true, 10100, 90, 0, 0};
        break;
    case kGrabType:
        // slot 2: a wave; slot 3: two boomerangs
        b.ATTACK[1] = {true, 4900, 70, 100, 400};
        b.ATTACK[2] = {true, 6700, 60, 0, 500};
        break;
    case kSpiritType:
        // slot 3: a stomp that sets feet falling about the hall's middle for
        // 480 steps; slot 5: six spirits that bounce about the hall
        b.ATTACK[2] = {true, 5900, 70, 0, 0};
        b.ATTACK[4] = {true, 16100, 60, 0, 0};
        break;
    case kDoomType:
        // slot 1: a swing; seven minutes after it came, its doom
        b.ATTACK[0] = {true, 3700, 60, 0, 140};
        break;
    case kDashType:
    case kMarchType:
        // slot 1: a charge that carries it forward
        b.ATTACK[0] = {true, g.type == kDashType ? 3300 : 3900, 70, 0, 200};
        break;
    case kHopType:
    case kShoveType:
    case kLungeType:
        // slot 3: a hop, a shove or a lunge that carries it forward
        b.ATTACK[2] = {true, g.type == kHopType ? 4500 : g.type == kShoveType ? 4100 : 3700, 80, 0, 250};
        break;
    default:
        // slot 1: a quake and meteors about it; slot 2: a rock wave; slot 3:
        // two boomerangs; slot 4: the grab, and the crush after it; slot 5:
        // the earth splitter, whose blow falls on everyone in the hall
        b.HP = 6000;
        b.ATTACK[0] = {true, 8300, 90, 0, 0};
        b.ATTACK[1] = {true, 4300, 70, 100, 400};
        b.ATTACK[2] = {true, 5900, 60, 0, 500};
        b.ATTACK[3] = {true, 15700, 120, 0, 150};
        b.ATTACK[4] = {true, 19300, 150, 0, 0};
        break;
    }
    return r;
}

// The whole enemy table of the sample game: the ordinary enemies and the bosses.
inline std::vector<EnemyRecord> EnemyTable() {
    std::vector<EnemyRecord> table = enemy_plan::Enemies();
    table.push_back(Boss());
    table.push_back(Witch());
    for (const TrapGiant& g : kTrapGiants) table.push_back(TrapGiantRecord(g));
    for (const HallBoss& g : kHallBosses) table.push_back(HallBossRecord(g));
    return table;
}

// The whole enemy-missile table: the ordinary enemies' and the bosses'.
inline std::vector<EnemyMissileRecord> MissileTable() {
    std::vector<EnemyMissileRecord> table = enemy_plan::Missiles();
    const std::vector<BossMissile> missiles = BossMissiles();
    for (size_t i = 0; i < missiles.size(); ++i) {
        const BossMissile& m = missiles[i];
        EnemyMissileRecord r;
        r.base = enemy_plan::Missile(m.kind, m.kx, m.ky, enemy_plan::kTrapSheet, kHallTemplate, static_cast<int>(i),
                                     m.guard, m.lifeMs);
        r.base.BOSS_ACC_X = m.accX;
        r.base.BOSS_ACC_Y = m.accY;
        table.push_back(r);
    }
    return table;
}

}  // namespace boss_plan
