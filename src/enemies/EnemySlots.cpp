/*
 * Holds the enemy slots and turns placement records into living enemies. Spawn picks the type,
 * loads the sheet, animation and collision data, resets the slot's state and calls ApplyRecord for
 * the figures of the enemy table. The slot objects are made once and reused from zone to zone
 * until ReleaseEnemySlots, so Spawn has to reset what the last enemy left behind. A small list
 * beside them remembers which slots the local player's current attack has hit, and so limits how
 * many it can reach.
 */
#include "enemies/EnemySlots.h"

#include <cstdint>
#include <string>

#include "core/GameData.h"
#include "core/GameState.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyPlacement.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneHost.h"
#include "world/ZoneTable.h"

// Owning pointers, null until CreateEnemySlots has run; ReleaseEnemySlots deletes them.
std::array<Enemy*, kEnemySlots> g_Enemies = {};
// Shared by SPRITE_INDEX: enemies with the same index draw from one loaded sheet.
Sprite g_BossSprites[kBossSpriteCount];
Sprite g_KingMissileSprite;
int32_t g_TeamBossHp[2] = {};

namespace {

// Slots already hit by the local player's current attack; -1 = free entry.
int32_t g_EnemyHitTargets[3] = {-1, -1, -1};

// Not owned. While set it takes the place of the GameData table, and lending null goes back to
// that one.
const EnemyTable* g_lentEnemyTable = nullptr;

bool IsOneOf(int v, std::initializer_list<int> list) {
    for (int e : list)
        if (v == e) return true;
    return false;
}

// PACK_INDEX 14 gives "Boss14.ark".
std::string BossArchive(const EnemyRecord& r) { return "Boss" + std::to_string(r.base.PACK_INDEX) + ".ark"; }

// Names come from the enemy table, which refuses unsafe ones; checked again
// because a path is built from them.
bool Usable(const std::string& name) { return !name.empty() && IsPlainFileName(name); }

const ZoneBase* LocalZoneBase() {
    const User* local = LocalUser();
    return local ? FindZoneBase(local->zone) : nullptr;
}

// A range test with both ends included, so the ids from ZX to ZC must stay consecutive.
bool IsMultiTargetAction(int actionId) { return actionId >= kActionCommandZX && actionId <= kActionCommandZC; }

}  // namespace

// Spawn passes this count to both the animation and the collision file, which keeps the two in
// step for a type.
int EnemyAnimationSlots(int type) {
    if (!IsBossType(type)) return type == 48 ? 30 : 21;
    if (IsOneOf(type, {20, 21, 163, 165, 166})) return 30;
    if (IsOneOf(type, {164, 168})) return 40;
    if (IsOneOf(type, {86, 167})) return 50;
    if (type == 90) return 60;
    if (IsOneOf(type, {88, 89})) return 70;
    if (IsOneOf(type, {92, 169})) return 120;
    return 21;
}

bool IsBossType(int type) { return type < kFirstOrdinaryEnemyType || type > kLastOrdinaryEnemyType; }

Enemy::Enemy() {
    for (DustEffect& d : effects) d.ClearAlive();
}

const EnemyRecord* Enemy::Record() const { return FindEnemyRecord(type); }

// A negative givenType takes the type from the placement; 0 counts as a given type. If the table
// lacks the type, the slot has already changed its type but keeps everything else from its last
// enemy, so callers that go on to use the slot check the type first.
void Enemy::Spawn(int n, int initialDeathStarted, int givenType) {
    if (n < 0 || n >= kPlacementSpawnCount) return;
    const EnemySpawn& spawn = g_EnemySpawns[n];
    type = givenType >= 0 ? givenType : spawn.type;
    const EnemyRecord* r = Record();
    if (!r) return;
    invincible = r->base.ENABLE_MUJUK;
    enraged = 0;
    team = -2;
    const std::string archive = BossArchive(*r);
    const int sheet = r->base.SPRITE_INDEX;
    if (sheet >= 0 && sheet < kBossSpriteCount && g_BossSprites[sheet].FrameCount() == 0 && Usable(r->BOSS_SPR)) {
        const std::string path = kBossFolder + r->BOSS_SPR;
        g_BossSprites[sheet].Load(path.c_str(), r->BOSS_SPR.c_str(), kBossFolder, archive.c_str());
    }
    LoadKingMissileSprite(0);
    const int frames = EnemyAnimationSlots(type);
    // Cleared before the name is tested, so an enemy without a usable file does not show the last
    // enemy's animation. The collision data below follows the same order.
    ani.Clear();
    if (Usable(r->BOSS_ANI)) {
        const std::string path = kBossFolder + r->BOSS_ANI;
        ani.Load(path.c_str(), r->BOSS_ANI.c_str(), frames, kBossFolder, archive.c_str());
    }
    lifeState = kEnemyAlive;
    live = true;
    moveState = kMoveStand;
    sentMoveState = 0;
    facing = (type == 142 || type == 197) ? 1 : 2;
    x = static_cast<int16_t>(spawn.x);
    y = static_cast<int16_t>(spawn.y);
    spawnY = y;
    busy = 1;
    // A slot reused after a death still holds the death's long timer; the
    // new enemy would stand idle for minutes.
    busyTimer = 0;
    hitCooldown = 0;
    collision.Clear();
    if (Usable(r->BOSS_COL)) {
        const std::string path = kBossFolder + r->BOSS_COL;
        collision.Load(path.c_str(), r->BOSS_COL.c_str(), frames, kBossFolder, archive.c_str());
    }
    halfWidth = static_cast<int16_t>(r->base.BOSS_KX);
    height = static_cast<int16_t>(r->base.BOSS_KY);
    fadeAlpha = 0;
    juggled = 0;
    airImmune = 0;
    ApplyRecord(n);
    king = spawn.king != 0;
    deathStarted = static_cast<uint8_t>(initialDeathStarted);
    showGauge = 0;
    if (type == 140 || type == 162) facing = static_cast<uint8_t>(spawn.facing);
    // Overrides the placement's x, so it has to come after the position is set.
    if (type == 165 || type == 169) x = 400;
}

// Sets the figures of the type's record and restarts the attack clocks. Without a zone record for
// the local player it stops after the basic figures, and the timers and boss counters keep their
// old values.
void Enemy::ApplyRecord(int) {
    const EnemyRecord* r = Record();
    if (!r) return;
    const EnemyBase& b = r->base;
    level = b.LEVEL;
    hpMax = b.HP;
    hp = b.HP;
    walkSpeed = b.WALKSPEED;
    dashSpeed = b.DASHSPEED;
    attackPower = b.ATTACK[0].POWER;
    jump = b.JUMP;
    jumpSpeed = b.JUMPSPEED;
    defense = b.DEFENSE;
    attackRandom = b.ATTACKRANDOM;
    walkRandom = b.WALKRANDOM;
    dashRandom = b.DASHRANDOM;
    damageType = b.DAMAGE_TYPE;
    const ZoneBase* zone = LocalZoneBase();
    if (!zone) return;
    const int members = g_PartyList.Count();
    // With a record HP of 1000 and three members, a king gets 1000 + 800 * 2 = 2600 and an
    // ordinary enemy 1000 + 250 * 3 = 1750. A player alone meets the record's HP.
    if (zone->MISSIONZONE && members > 1) {
        if (king)
            hp += static_cast<int32_t>(hpMax * static_cast<double>(0.8f)) * (members - 1);
        else
            hp += (hpMax / 4) * members;
        hpMax = hp;
    }
    // Comes after the party scaling and replaces it: in a match each enemy has 3000.
    if (GAME_SUN == kStateMatch) hp = hpMax = 3000;
    jumpRiseFrame = 0;
    jumpLandFrame = 3;
    for (uint8_t& d : dropActive) d = 0;
    const uint32_t now = timeGetTime();
    // Enabled attack groups count their waiting time from now; the times of disabled ones are left
    // alone.
    for (int k = 0; k < kEnemyAttackGroups; ++k)
        if (b.ATTACK[k].ENABLE) attackTime[k] = now;
    actionCount = actionPhase = actionChoice = actionTimer = actionStep = 0;
    bossFlagA = bossFlagB = 0;
    bossTime = now;
}

// Damage grows with the attacker's level and with attack power above the defence. Level 20, power
// 500 and defence 100 give 115 * 400 / 100 = 460. An unknown user or the team battle zone uses a
// flat 300.
int Enemy::ComputeDamageFrom(int userIndex, int minimum) const {
    const User* u = UserRow(userIndex);
    const int def = defense > 0 ? defense : 0;
    int64_t d = 300;
    if (u && u->zone != kTeamBattleZone)
        d = static_cast<int64_t>((u->level * 5 + 15) * static_cast<double>(int64_t(u->attackPower) - def) / 100.0);
    // Spreads the damage by about a thirtieth each way: 460 becomes 445 to 474 for random values
    // of 0 to 32767. A negative result, from a defence above the power, is lifted to the minimum
    // below.
    d = d - d / 30 + int64_t(GameRand()) * (d / 15) / 32768;
    if (d < minimum) d = minimum;
    const EnemyRecord* r = Record();
    // Comes last so that it overrides the minimum too: such an enemy takes 1 per hit.
    if (!r || r->base.ENABLE_NOKILL) return 1;
    return static_cast<int>(d);
}

// Takes the slot out of play as well: not live, fading and no longer a king. A caller that wants
// it live has to set that afterwards.
void Enemy::ClearDroppedItems() {
    for (uint8_t& d : dropActive) d = 0;
    live = false;
    lifeState = kEnemyFading;
    king = false;
}

// Slots that exist are kept, so a second call changes nothing.
void CreateEnemySlots() {
    for (Enemy*& slot : g_Enemies)
        if (!slot) slot = new Enemy();
}

// Null for a number out of range and for a slot not created yet, so callers test the result.
Enemy* EnemySlot(int n) { return n >= 0 && n < kEnemySlots ? g_Enemies[n] : nullptr; }

const EnemyTable* GameEnemyTable() {
    if (g_lentEnemyTable) return g_lentEnemyTable;
    return GameData::Instance()->GetEnemyInfoTable();
}

void LendEnemyTable(const EnemyTable* table) { g_lentEnemyTable = table; }

const EnemyRecord* FindEnemyRecord(int type) {
    const EnemyTable* t = GameEnemyTable();
    return t ? t->Get(type) : nullptr;
}

// Loads the sheet for kind 0 alone, and then not in the zones whose NAVI_WORLD is 4 or 6, which
// turn the kind into 1 or 2. A sheet that already has frames is not loaded again.
void LoadKingMissileSprite(int kind) {
    const ZoneBase* zone = LocalZoneBase();
    if (!zone) return;
    if (kind == 0) {
        if (zone->NAVI_WORLD == 4) kind = 1;
        if (zone->NAVI_WORLD == 6) kind = 2;
    }
    if (kind != 0 || g_KingMissileSprite.FrameCount() > 0) return;
    g_KingMissileSprite.Load(".\\Data\\Boss\\KingTantalooseMissile.spr", "KingTantalooseMissile.spr", kBossFolder,
                             "Boss14.ark");
}

// HP decides, not the life state: a king at 0 HP no longer counts even while it is still fading.
bool AnyKingAlive() {
    for (const Enemy* e : g_Enemies)
        if (e && e->king && e->hp > 0) return true;
    return false;
}

void ClearEnemyHitTargets() {
    for (int32_t& t : g_EnemyHitTargets) t = -1;
}

// An ordinary action may hit one slot, a multi-target action up to three. With 4, 7 and 2 in the
// list, slot 9 is refused but 7 may be hit again. The list belongs to the local player's attack,
// whatever userIndex is. After a refusal, the action states from kActHighJump to kActAction still
// hit.
bool CanHitEnemySlot(int userIndex, int slot) {
    if (GAME_SUN == kStateMatch) return true;
    const User* u = UserRow(userIndex);
    if (!u) return false;
    if (u->actionId == kActionSpecial) return true;
    if (IsMultiTargetAction(u->actionId)) {
        for (int32_t t : g_EnemyHitTargets)
            if (t == -1 || t == slot) return true;
    } else if (g_EnemyHitTargets[0] == -1 || g_EnemyHitTargets[0] == slot) {
        return true;
    }
    return u->actionState >= kActHighJump && u->actionState <= kActAction;
}

// A multi-target action takes the first free entry and drops the slot when the list is full. Other
// actions use entry 0 alone, which keeps its first slot until ClearEnemyHitTargets.
void AddEnemyHitTarget(int slot) {
    if (GAME_SUN == kStateMatch) return;
    const User* local = LocalUser();
    if (local && IsMultiTargetAction(local->actionId)) {
        for (int32_t& t : g_EnemyHitTargets)
            if (t == -1) {
                t = slot;
                return;
            }
        return;
    }
    if (g_EnemyHitTargets[0] == -1) g_EnemyHitTargets[0] = slot;
}

// Touching edges count: 0..10 and 10..20 overlap. Without normalise the caller must pass left <=
// right and top <= bottom. The swaps work on copies of the arguments.
bool RectsOverlap(int16_t l1, int16_t t1, int16_t r1, int16_t b1, int16_t l2, int16_t t2, int16_t r2, int16_t b2,
                  bool normalise) {
    if (normalise) {
        if (l1 > r1) std::swap(l1, r1);
        if (t1 > b1) std::swap(t1, b1);
        if (l2 > r2) std::swap(l2, r2);
        if (t2 > b2) std::swap(t2, b2);
    }
    return r2 >= l1 && r1 >= l2 && b2 >= t1 && b1 >= t2;
}

// The objects and their loaded data stay; just the state says the slot is free.
void ResetAllEnemies() {
    for (Enemy* e : g_Enemies)
        if (e) {
            e->lifeState = kEnemyFree;
            e->live = false;
        }
}

// Changes of a team boss's HP go through here so that g_TeamBossHp follows; writing hp directly
// would leave the old figure there.
void Enemy::SetHp(int v) {
    hp = v;
    const User* me = LocalUser();
    if (me && me->zone == kTeamBattleZone && (team == 0 || team == 1)) g_TeamBossHp[team] = v;
}

// The side is also the slot number, so the two bosses stand in slots 0 and 1. Any other side does
// nothing.
void SpawnTeamBattleBoss(int side, int enemyType, int x, int y, int hp) {
    constexpr int kBossSetUp = 5;  // the board's own set-up: no missile sheet to load
    constexpr int kBossReportTag = 11;
    constexpr int kBossGuard = 20;  // the two bytes after the king flag
    constexpr int16_t kBossBusySteps = 1000;
    Enemy* e = side == 0 || side == 1 ? EnemySlot(side) : nullptr;
    // a type the table lacks would leave a stale slot to be crowned
    if (!e || !FindEnemyRecord(enemyType)) return;
    e->Spawn(side, 0, enemyType);
    e->ApplyRecord(side);
    LoadKingMissileSprite(kBossSetUp);
    e->SetX(x);
    e->SetY(y);
    // Spawn has put team back to -2, so it is set here before SetHp, which picks the g_TeamBossHp
    // entry by team.
    e->team = static_cast<int8_t>(side);
    e->SetKing(true);
    e->invincible = kBossGuard;
    e->enraged = kBossGuard;
    e->reportTag = kBossReportTag;
    // After ApplyRecord, which would put the record's HP back.
    e->SetHpMax(kTeamBossHpMax);
    e->SetHp(kTeamBossHpMax);
    e->busyTimer = kBossBusySteps;
    // A positive hp replaces the full value, for a boss already hurt; 0 or less leaves it full.
    if (hp > 0) e->SetHp(hp);
}

bool IsLocalZoneHost() { return LocalUser() && IsZoneHostPeer(g_localUserIndex); }

// Slots go back to null, so a second call does no harm and EnemySlot returns null from here on.
// The spawn table returns to type 0, not -1, until the next placement is loaded.
void ReleaseEnemySlots() {
    for (Enemy*& e : g_Enemies) {
        delete e;
        e = nullptr;
    }
    for (Sprite& s : g_BossSprites) s.Release();
    g_KingMissileSprite.Release();
    ClearEnemyHitTargets();
    g_TeamBossHp[0] = g_TeamBossHp[1] = 0;
    for (EnemySpawn& s : g_EnemySpawns) s = EnemySpawn{};
}
