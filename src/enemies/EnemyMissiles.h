// One object of the enemy-missile list: a missile of the enemy-missile table,
// an effect of an attack (barrier, snare, slide field), a hit spark, or a
// rising number. Each client runs every missile and tests it against its own
// local player only.
#pragma once
#include <cstdint>

#include "enemies/MovingObjects.h"
#include "enemies/EnemyMissileTable.h"
#include "media/Ani.h"

class EnemyMissileRecord;
class EnemyMissileTable;

// The kinds without a table row.
enum EnemyMissileKind : int {
    kMissileEnemyNumber = 128,
    kMissileCriticalText = 129,
    kMissileMissText = 130,
    kMissileUserNumber = 131,
    kMissileHitSparkFirst = 132,
    kMissileHitSparkLast = 134,
    kMissileSpecialFlash = 135,
    kMissileEffectFirst = 136,
    kMissileEffectSound = 137,
    kMissileLava = 140,
    kMissileEffectLast = 142,
};


class EnemyMissile;
struct Enemy;


class EnemyMissile : public MovingObject {
public:
    EnemyMissile() = default;

    int Reset() override;
    int Update() override;
    // Only a missile spawned to hit enemies: its record's box against the slot.
    int HitEnemy(int slot) override;
    // The box of half sizes kx, ky against a live, hittable enemy of the
    // slot: a hit of the local player's (15 + rnd(10)) that does not turn it.
    void HitEnemySlot(int slot, int kx, int ky);
    int Draw() override;
    int DrawPass1() override;
    int DrawPass2() override;
    int DrawPass3() override;
    int DrawPass4() override;
    int DrawPass5() override;
    int GetKind() const override { return kind; }
    // Kind 112 ends; kind 126 closes from frame 6.
    void Finish() override;
    void ApplyHpChange(int serial, int kind, int user, int delta, int hp) override;
    int GetTargetUser() const override { return targetUser; }

    // A copy of the template, restarted.
    void SetAni(const Ani& templateAni) {
        ani.Assign(templateAni);
        ani.Reset();
    }
    void DrawHpBar(int screenX, int screenY) const;
    // Lifetime 1: the list drops it after this step.
    void End() { SetLifetime(1); }

    // The hit side (EnemyMissileHits.cpp). False in the kinds' harmless states.
    bool CanHitLocalPlayer() const;
    // The missile box of half sizes kx, ky against the local player.
    void HitLocalPlayer(int kx, int ky);
    // The damage of the missile on the local player with that defence.
    int ComputeDamage(int defence) const;
    bool IsBreakable() const;
    // At spawn: the HP of a breakable kind (scaled by the party).
    void InitBreakableHp();
    // At spawn: the owner's next serial for kinds 53, 75 and 123.
    void AssignSerial();
    // The local player's attack and every projectile against a breakable missile.
    void HitByLocalAttack(int kx, int ky);
    void HitByProjectiles(int kx, int ky);
    // Message 29/1 to the party members of the local zone.
    void SendHpChange(int delta) const;

    int32_t kind = 0;
    uint8_t hitsEnemies = 0;
    int32_t spriteIndex = 0;
    int32_t facing = 0;
    int32_t playIndex = 0;
    int32_t ownerSlot = 0;
    int32_t power = 0;
    int32_t value = 0;
    int32_t alpha = 0;
    Ani ani;
    int32_t state = 0;
    int32_t counter = 0;
    int32_t hp = 0;
    int32_t maxHp = 0;
    int32_t serial = 0;
    int32_t targetUser = -1;
    // The player changed into a monster whose attack threw it; -1 for an enemy's.
    int16_t throwerRow = -1;

    // The map cells a barrier (kinds 63, 64) set, with what they held.
    struct CellWrite {
        int column = 0, row = 0, previous = 0;
    };
    CellWrite cells[3];
    int8_t cellCount = -1;  // -1: nothing written yet

private:
    void UpdateMotion();
    void UpdateAnimation();
    void UpdateContact();
    void RunStateMachine();
    bool FollowSlope(int dir, int s);
    void StepBouncer();
    void StepHealer();
    void StepSlideField();
    void UpdateLanding();
    void WriteBarrier();
    void RestoreBarrier();
    int Probe(int dx, int dy);
    void LandAt(int dy);
    // Frame f with the tick back at 0.
    void JumpTo(int frame);
    // The owner's slot while it holds an enemy, else null.
    Enemy* Owner() const;
};

// Drawing of the numbers of kinds 128 and 131: where, how far apart, from
// which digit frame, and whether at half size (from 600 ms of age on).
struct NumberDrawPlan {
    int x = 0, y = 0;
    int spacing = 0;
    int digit0 = 0;
    bool halfSize = false;
};
NumberDrawPlan PlanNumberDraw(const EnemyMissile& m, int screenX, int screenY, uint32_t now);
// The red fill's width of a breakable missile's HP bar (0..40).
int HpBarWidth(int hp, int maxHp);
