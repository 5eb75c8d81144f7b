// The one list of live projectiles of the current place: the local player's
// own and those the other players' moves spawn here. Moved, animated and
// drawn once per step; the hit tests and clashes walk the same list.
#pragma once
#include <cstdint>
#include <list>

#include "media/Ani.h"

inline constexpr int kProjectileKindCount = 46;   // kinds 0..45
inline constexpr int kProjectileOwnerRows = 411;  // owner rows 0..410
// A peer's action messages restart its row's moves as often as it sends them,
// and most throwing frames spawn without asking whether one is out: without
// a cap one peer could grow the list without end. No move keeps more than a
// handful out.
inline constexpr int kMaxProjectilesPerOwner = 64;

enum class ProjectileState : uint8_t { Dead = 0, Flying = 1, Returning = 2 };

struct Projectile {
    int32_t id = 0;
    int32_t owner = 0;
    int32_t kind = 0;
    int32_t x = 0;
    int32_t speedX = 0;
    int32_t speedDecay = 0;
    int32_t y = 0;
    int32_t speedY = 0;
    int32_t lift = 0;
    int32_t liftCounter = 0;
    int16_t boxUp = 20;
    int16_t boxLeft = 34;
    int16_t boxRight = 34;
    int16_t boxDown = 20;
    int32_t framesLeft = 0;
    uint8_t facing = 1;  // 1 right, 2 left
    ProjectileState state = ProjectileState::Flying;
    int32_t power = 0;
    int32_t animation = 0;
    uint8_t ownerTeam = 0;
    int32_t landingY = 0;
    int32_t contactCount = 0;
    Ani ani;

    bool Alive() const { return state != ProjectileState::Dead; }
    int Left() const { return x - boxLeft; }
    int Right() const { return x + boxRight; }
    int Top() const { return y - boxUp; }
    int Bottom() const { return y + boxDown; }
};

bool IsValidProjectileKind(int kind);
bool IsValidProjectileOwner(int owner);
bool IsUnbreakableProjectileKind(int kind);
bool IsNonDamagingProjectileKind(int kind);

class ProjectileManager {
public:
    // The global manager; the same object as GetProjectileManager().
    static ProjectileManager& Instance();

    // False (nothing spawned) for a kind or owner outside the tables, or an
    // owner already at kMaxProjectilesPerOwner live records.
    bool Spawn(int owner, int kind, int x, int y, int facing, int power, int animation);
    void Update();
    // Needs the sheets of LoadProjectileSheets.
    void Draw() const;
    // Removes the first record (from the head) with that owner and kind,
    // whatever its state.
    bool Remove(int owner, int kind);
    // Removes exactly this record; false when it is not in the list.
    bool RemoveRecord(const Projectile* record);
    void Clear();
    bool HasProjectile(int owner, int kind) const;
    // The first live record of the owner whose kind is not unbreakable.
    Projectile* FindClashingProjectile(int owner);
    // The first live record with that owner and kind, or nullptr.
    Projectile* FindLive(int owner, int kind);
    void SetProjectileFrame(int owner, int kind, int frame);
    void TakeOverProjectile(int owner, int facing, int newOwner, int kind);
    // The same under the name the peer messages use.
    void Handover(int owner, int facing, int newOwner, int kind) { TakeOverProjectile(owner, facing, newOwner, kind); }

    // The hit and clash passes (ProjectileHits.cpp).
    void ApplyProjectileHitsToLocalPlayer();
    void CheckProjectileClashes();
    void CheckLocalAttackOnProjectiles();
    void CheckCounterMoveOnProjectiles();
    // The after effect with serial `effectSerial` of user `row` meets the
    // local player's projectile.
    void ClashWithAfterEffect(int row, int effectSerial);
    // Enemies are decided by their own subsystem (the fight seam
    // ProjectileHitsOnEnemy); this forwards to it. Bots test the projectiles
    // themselves in their step.
    void ApplyProjectileHitsToEnemy(int localRow, int enemySlot);
    // The same under the name the enemy loop uses (the enemy's type is read
    // from its slot).
    void HitTestEnemy(int userIndex, int enemySlot) { ApplyProjectileHitsToEnemy(userIndex, enemySlot); }

    // For the passes of bots and enemies: records go through Remove or
    // RemoveRecord and change owner through TakeOverProjectile, which keep
    // the per-owner counts.
    std::list<Projectile>& Records() { return records_; }
    const std::list<Projectile>& Records() const { return records_; }
    int Count() const { return int(records_.size()); }
    // The per-owner count the spawn limit keeps, for the tests to check.
    int LiveCountOf(int owner) const;
    int32_t NextId() const { return nextId_; }

private:
    // One step of a live record; false when its motion ends it.
    bool Step(Projectile& p);
    void ChangeOwner(Projectile& p, int newOwner);

    std::list<Projectile> records_;
    int32_t nextId_ = 0;
    int16_t perOwner_[kProjectileOwnerRows] = {};
};

ProjectileManager& GetProjectileManager();

// Kind-18 hit toggles: flipped on every test of a kind-18 projectile.
extern bool g_BirdHitToggle;
extern bool g_BirdEnemyHitToggle;

// The sprite sheets of the kinds (start-up; a missing one is the game's
// usual missing-sheet error).
void LoadProjectileSheets();
// A projectile of this kind of the local row is alive.
bool LocalProjectileAlive(int kind);
// The local player's side of the projectiles in its update: their hits on it,
// their clashes, and its attack and counter moves on them.
void CheckProjectileHitsOnLocalPlayer();
// The manager in the frame loop's hook slot.
void InstallProjectileHooks();
// Both of the above.
void InstallProjectiles();
