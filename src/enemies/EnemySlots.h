// The fifty enemy slots of the current place. A slot is made once, never
// freed, and emptied and filled again by each placement: spawning copies the
// type's values from the enemy table and loads its sheet (shared by type),
// animation and hit boxes. Every client keeps all fifty; the zone host
// decides for them and the others apply what it sends.
#pragma once
#include <array>
#include <cstdint>

#include "media/Ani.h"
#include "media/CollisionSet.h"
#include "media/DustEffect.h"
#include "media/Sprite.h"
#include "platform/GameRandom.h"
#include "player/UserUpkeep.h"  // kTeamBattleZone

class EnemyTable;
class EnemyRecord;

// The game's chance formula rand() * n / 32768: a value 0 .. n - 1.
inline int EnemyRoll(int n) { return static_cast<int>(int64_t(GameRand()) * n / 32768); }

inline constexpr int kEnemySlots = 50;
inline constexpr int kBossSpriteCount = 200;
inline constexpr int kEnemyDropSlots = 3;
// Ordinary enemy types; every other type is a boss type with routines of its own.
inline constexpr int kFirstOrdinaryEnemyType = 24;
inline constexpr int kLastOrdinaryEnemyType = 57;
inline constexpr const char* kBossFolder = ".\\Data\\Boss\\";

enum EnemyLifeState : int8_t { kEnemyFree = 0, kEnemyAlive = 1, kEnemyDying = 2, kEnemyFading = 3 };

// The move states (what the slot does, and which animation plays).
enum EnemyMoveState : int32_t {
    kMoveStand = 0,
    kMoveWalk = 1,
    kMoveDash = 2,
    kMoveAttack1 = 3,  // attack n is state n + 2
    kMoveAttack2 = 4,
    kMoveAttack3 = 5,
    kMoveAttack4 = 6,
    kMoveAttack5 = 7,
    kMoveJumpUp = 8,
    kMoveJumpLeft = 9,
    kMoveJumpRight = 10,
    kMoveFall = 11,
    kMovePushedBack = 12,
    kMoveKnockedUp = 13,
    kMoveBounce = 14,
    kMoveLying = 15,
    kMoveGettingUp = 16,
    kMoveHitStop = 17,
    kMoveDying = 18,
    kMoveStunned = 22,
    kMoveUltimate = 23,
};
inline constexpr int kLastMoveState = 23;

// True for a type below 24 or above 57.
bool IsBossType(int type);
// The frame slots per animation of the type's animation and hit-box files.
int EnemyAnimationSlots(int type);

struct Enemy {
    Enemy();
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    int32_t level = 0;
    int32_t walkSpeed = 0;
    int32_t dashSpeed = 0;
    int32_t attackPower = 0;
    int32_t jump = 0;
    int32_t jumpSpeed = 0;
    int32_t attackRandom = 0;
    int32_t walkRandom = 0;
    int32_t dashRandom = 0;
    int32_t damageType = 0;
    int32_t jumpRiseFrame = 0;
    int32_t jumpLandFrame = 0;
    int32_t reportTag = 0;
    int16_t x = 0, y = 0;
    int16_t vy = 0;
    int16_t vyTick = 0;
    int16_t halfWidth = 0;
    int16_t height = 0;
    int16_t spawnY = 0;
    int16_t reportX = 0, reportY = 0;
    int32_t type = 0;
    int8_t lifeState = kEnemyFree;
    int8_t team = 0;
    bool live = false;
    int32_t moveState = kMoveStand;
    uint8_t sentMoveState = 0;
    uint8_t facing = 0;
    uint8_t busy = 0;
    uint8_t stateAfterHitStop = 0;
    int16_t busyTimer = 0;
    int16_t vx = 0;
    int32_t hpMax = 0;
    int32_t hp = 0;
    int32_t power = 0;
    int32_t defense = 0;
    uint8_t hitCooldown = 0, hitCooldown2 = 0;
    int16_t fadeAlpha = 0;
    int32_t actionCount = 0, actionPhase = 0, actionChoice = 0, actionTimer = 0, actionStep = 0, actionFlag = 0;
    bool king = false;
    uint8_t invincible = 0;
    uint8_t enraged = 0;
    uint8_t hitFlash = 0, hitFlashSteps = 0;
    uint8_t juggled = 0, airImmune = 0;
    int16_t juggleSteps = 0, comboHits = 0, airSteps = 0;
    uint8_t deathStarted = 0;
    uint32_t hitStopTime = 0;
    uint8_t invincibleSteps = 0;
    uint8_t landQuakeDone = 0;
    DustEffect effects[3];
    Ani ani;
    CollisionSet collision;
    uint8_t dropBlinkOn[kEnemyDropSlots] = {}, dropBlink[kEnemyDropSlots] = {}, dropActive[kEnemyDropSlots] = {};
    int16_t dropItem[kEnemyDropSlots] = {}, dropX[kEnemyDropSlots] = {}, dropY[kEnemyDropSlots] = {};
    int16_t dropVx[kEnemyDropSlots] = {}, dropVy[kEnemyDropSlots] = {}, dropAge[kEnemyDropSlots] = {};
    int16_t hitStopDuration = 0;
    uint32_t rageStartTime = 0;
    uint8_t showGauge = 0;
    uint32_t attackTime[5] = {};
    int32_t bossFlagA = 0, bossFlagB = 0;
    uint32_t bossTime = 0;
    int32_t itemDamageMax = 0;

    // Fills the slot from spawn record n with its type, or with the given type
    // when it is 0 or more. A type the table lacks leaves the slot as it was.
    void Spawn(int n, int initialDeathStarted, int givenType);
    // Copies the type's values: level, HP (with the party and room scaling),
    // speeds, attack timing.
    void ApplyRecord(int n);
    // The damage of that user's current hit on this enemy, at least minimum;
    // 1 for a type that must not be killed.
    int ComputeDamageFrom(int userIndex, int minimum) const;
    // The same, under the name the item and pet code use.
    int RollDamage(int userIndex, int minimum) const { return ComputeDamageFrom(userIndex, minimum); }
    // The three drops inactive; the slot out of play and fading.
    void ClearDroppedItems();

    // The record of the slot's type, or null.
    const EnemyRecord* Record() const;

    // --- movement (EnemyMovement.cpp)
    // The entry effects of the current move state: start speeds, timers,
    // sound, animation restart. Run by the host after each decision and by
    // every peer when it applies a move state it was sent.
    void UpdateMove();
    // A wall d pixels to that side at some height of the body moves the enemy
    // d pixels away from it; true then.
    bool PushFromWallLeft(int d);
    bool PushFromWallRight(int d);
    // Within 1,000 px of the local user on both axes.
    bool IsNearLocalUser() const;
    // The type's monster sound of that kind, only near the local user.
    void PlaySoundNearLocalUser(int kind) const;

    // --- decisions of the zone host (EnemyDecisions.cpp)
    void Think(int n);
    void Wander(int n);
    void WanderKing(int n);
    void TryNearAttack(int n);
    void TryRangeAttack(int n);
    void TryRangeAttack2(int n);
    void TryEtcAttack(int n);
    void TryEtcAttack2(int n);
    // False while the slot attacks, jumps, is knocked about, dies or is stunned.
    bool CanStartAttack() const;
    // Zone users level with the enemy on that side.
    int CountUsersLeft() const;
    int CountUsersRight() const;

    // --- what the host sends (EnemyBroadcast.cpp)
    // Message 28 to the zone peers when the move state changed since the last send.
    void BroadcastMoveState(int n);
    // Message 28 always, leaving sentMoveState alone (the boss routines).
    void SendMoveState(int n);
    // Message 49 to the party peers.
    void BroadcastRage(int n);
    // Game message 108 when the enemy left the window of its last report.
    void ReportPosition(int n);
    // Nothing in the game sends these three (EnemySync.cpp, EnemyDrops.cpp):
    // message 46 to the party peers;
    void BroadcastInvincible(int n) const;
    // in a room match, message 47 to the room peers, then the slot respawns here;
    void RespawnAndBroadcast(int n);
    // up to three random drops on the free drop slots, each sent as message 45.
    void CreateRandomDrops(int n, int count);

    // The hit family's members that no step uses (EnemyHits.cpp): the stored
    // damage of the next item hit, and a special hit of 15 + rnd(10) without
    // the combo count or the turn, with the combat notice unless quiet.
    int GetItemDamage() const { return itemDamageMax; }
    void TakeSpecialHitQuiet(int n, bool quiet);

    // --- motion (EnemyMotion.cpp)
    // vx points the way the enemy faces (backwards: the other way).
    void SetSpeedX(int speed, bool backwards);
    // One horizontal step by vx with the slope and the wall push (vx 0 after a push).
    void MoveBySpeedX();
    // A new rise speed counts its slowing from now.
    void SetVy(int v) {
        vy = static_cast<int16_t>(v);
        vyTick = 0;
    }
    // y -= vy, then vy slows by 1: mode 0 every step, mode 1 every interval + 1
    // steps, mode 2 every interval + 2 steps; never below -20.
    void ApplyVy(int interval, int mode);

    // --- boss types: the set-up of attack slot 1..5 on the host
    // (BossDecisions.cpp), and one step of it on every client, move state
    // 3..7 (BossAttacks.cpp, BossLongAttacks.cpp)
    void PrepareAttack1();
    void PrepareAttack2();
    void PrepareAttack3();
    void PrepareAttack4();
    void PrepareAttack5();
    void UpdateAttack1(int n, const EnemyRecord& r);
    void UpdateAttack2(int n, const EnemyRecord& r);
    void UpdateAttack3(int n, const EnemyRecord& r);
    void UpdateAttack4(int n, const EnemyRecord& r);
    void UpdateAttack5(int n, const EnemyRecord& r);

    // --- what happens to slot n (messages and hits name the slot)
    // The action update of slot n: the boss gauge request (its pending flag and
    // delay are the slow-motion object's, shared by all slots), hit stop, idle
    // voice, hazard (zone host), ceiling, clamp, fall start, boss events, the
    // move state's handler. A slot without a record only does the gauge steps
    // (EnemyActions.cpp).
    static void UpdateAction(int n);
    // --- the zone host's decisions for boss types (BossDecisions.cpp)
    static void BossWander(Enemy& e, int n);
    static void BossWanderKing(Enemy& e, int n);
    static void BossChooseAttack(Enemy& e, int n);
    static void BossChooseAttackKing(Enemy& e, int n);
    // The nearest target zone user in the sight box; -1 as soon as one meets the
    // reach box; -2 when none.
    static int FindTargetInSight(const Enemy& e, int sight);
    // The user a king walks toward (nearest on the more crowded side, ties to
    // the left); -1 when none.
    static int FindChaseTarget(const Enemy& e);
    // Whether a target meets the band x1..x2 on either side; faces the nearest.
    static bool UserInAttackRange(Enemy& e, int x1, int x2);
    // The king's band test; faces the side with more users.
    static bool UserInAttackRangeKing(Enemy& e, int x1, int x2);
    // --- the hit exchange with the local player (EnemyHits.cpp)
    // The local player's attack boxes on slot n: without staggering (damage
    // types other than 1) and with push-back and knock-down (other than 0).
    static void CheckLocalAttack(int n);
    static void CheckLocalAttackStagger(int n);
    // After effects, the vehicle ram and (with game option 43) thrown objects.
    static void CheckLocalObjectHits(int n);
    // The skill objects of the local player's vehicle: its pet's missiles, each
    // a special hit.
    static void CheckLocalSkillObjects(int n);
    // The local player's projectiles on slot n (through the projectile manager).
    static void TestLocalProjectiles(int n);
    // Fixed-power hits of the special weapons; minimum 0 means 30 + rnd(20).
    static void TakeSpecialHit(int n, int minimum);
    static void TakeItemHit(int n);
    // The stored damage of the next item hit (below 1: value + 30 + rnd(20)).
    static void SetItemDamage(int n, int value);
    // The action-26 object: damage from attack power and defence (option 43 only).
    static void TakeThrownHit(int n);
    // Slot n's attack box against the local player.
    static void CheckHitOnLocalPlayer(int n);
    // 30 + rnd(50) whatever the defence.
    static int ComputeDamageToLocalPlayer(int defence);
    // --- what boss types do outside a single attack (BossEvents.cpp)
    // Before the move state's handler: barrages, drain, ultimate timers.
    static void UpdateBossEvents(int n);
    // The three dust effects and the invincibility count (41 steps); nothing
    // without a record (EnemyLoop.cpp).
    void UpdateEffects();
    // A spark of kind k + 132 at a random point of the body (EnemyReactions.cpp).
    void SpawnHitSpark(int k) const;
    // Freezes the enemy for the hit stop that user's hit causes: nothing while
    // it attacks or for a row outside the users (EnemyReactions.cpp).
    void OnHitByUser(int user);
    // The same for slot n, under the name the hit code uses.
    static void StartHitStop(int n, int user);
    // Starts the death of slot n once: a king with a zoom, any other enemy
    // knocked into the air first. The killer is not used.
    static void BeginDeath(int killer, int n);
    // The enemy's new HP to the peers; with a hit stop the local attacker and the
    // enemy freeze (the attacker before the message, the enemy after) (EnemyHits.cpp).
    static void BroadcastHp(int n, int damage, bool hitStop, bool critical);
    // Message 29 sub-kind 0 to the zone peers with the slot's HP after the local
    // player's hit; the sender's own copy flashes too. The hit stop is the
    // caller's (BroadcastHp) (EnemySync.cpp).
    static void SendHpState(int n, int damage, bool noHitStop, bool critical);
    // Activates drop slot 0..2 of enemy slot n with age 0; other slots are
    // ignored (EnemyDrops.cpp).
    static void SetDroppedItem(int n, int dropSlot, int item, int x, int y, int vx, int vy);
    // Type 92's phase drawn in front of the players, and type 166's mirrored
    // clone (EnemyLoop.cpp).
    static void DrawExtraLayer(int n, int x, int y, const Sprite* sheet);
    static void DrawMirrorClone(int n, int x, int y, const Sprite* sheet);
    // DrawExtraLayer under the name the zone screen's drawing uses.
    static void DrawFrontLayer(int n, int x, int y, const Sprite* sheet) { DrawExtraLayer(n, x, y, sheet); }
    // TakeSpecialHit and TakeItemHit (EnemyHits.h) under the names the after
    // effects and pet missiles use (EnemyHits.cpp).
    static void TakeDamage(int n, int power);
    static void TakeItemDamage(int n);

    int GetLevel() const { return level; }
    void SetLevel(int v) { level = v; }
    int GetHp() const { return hp; }
    // No clamping: what is given is kept. In the colosseum the HP of a boss
    // of side 0 or 1 is also that side's shared boss HP.
    void SetHp(int v);
    void AddHp(int delta) { SetHp(hp + delta); }
    int GetHpMax() const { return hpMax; }
    void SetHpMax(int v) { hpMax = v; }
    bool IsKing() const { return king; }
    void SetKing(bool v) { king = v; }
    int GetMoveState() const { return moveState; }
    void SetMoveState(int v) { moveState = v; }
    int GetX() const { return x; }
    void SetX(int v) { x = static_cast<int16_t>(v); }
    int GetY() const { return y; }
    void SetY(int v) { y = static_cast<int16_t>(v); }
    bool IsLive() const { return live; }
    void SetLive(bool v) { live = v; }
    // Entries 0..4 (attacks 1..5); any other entry reads 0 and writes nothing.
    uint32_t GetAttackTime(int entry) const { return entry >= 0 && entry < 5 ? attackTime[entry] : 0; }
    void SetAttackTime(int entry, uint32_t t) {
        if (entry >= 0 && entry < 5) attackTime[entry] = t;
    }
    int GetDefense() const { return defense; }
    int GetPower() const { return power; }
};

// The slots, made by CreateEnemySlots; null before.
extern std::array<Enemy*, kEnemySlots> g_Enemies;
void CreateEnemySlots();
// Slot n, or null for n outside 0..49 or a slot not made.
Enemy* EnemySlot(int n);

// The sheets of the enemy types, by SPRITE_INDEX, shared by every slot of a type.
extern Sprite g_BossSprites[kBossSpriteCount];
extern Sprite g_KingMissileSprite;
// The HP of each colosseum side's boss, written by Enemy::SetHp there.
extern int32_t g_TeamBossHp[2];

// The registry's enemy table, or the one lent in its place (tests).
const EnemyTable* GameEnemyTable();
void LendEnemyTable(const EnemyTable* table);
const EnemyRecord* FindEnemyRecord(int type);

// Loads the king's missile sheet once, in zones that need it (kind 0 is
// turned by the zone's world; only kind 0 loads).
void LoadKingMissileSprite(int kind);
bool AnyKingAlive();
void ClearEnemyHitTargets();
// Whether the user's current attack may still hit that slot.
bool CanHitEnemySlot(int userIndex, int slot);
void AddEnemyHitTarget(int slot);
// True when rectangle 2 meets rectangle 1, edges included; with normalise the
// edges of each are put in order first.
bool RectsOverlap(int16_t l1, int16_t t1, int16_t r1, int16_t b1, int16_t l2, int16_t t2, int16_t r2, int16_t b2,
                  bool normalise);
// Every slot free and out of play.
void ResetAllEnemies();
inline constexpr int kTeamBossHpMax = 301871;
// The colosseum board's boss of side 0 or 1, in the slot of the same number:
// a king of that type at (x, y) on the side, HP 301,871 (or hp when above 0).
// An unknown type or another side leaves the slot alone.
void SpawnTeamBattleBoss(int side, int enemyType, int x, int y, int hp);
// The local client decides for the place's enemies (world/ZoneHost.h): the
// lowest row in use in its zone, or the room's host seat in a match.
bool IsLocalZoneHost();
// Empties the slots, the sheets and the hit targets (tests, shut-down).
void ReleaseEnemySlots();
