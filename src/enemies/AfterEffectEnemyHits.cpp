#include "enemies/AfterEffectEnemyHits.h"

#include <vector>

#include "core/GameData.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "fight/AfterEffects.h"
#include "fight/EffectMessages.h"
#include "fight/FightSeams.h"
#include "items/ItemAniTables.h"
#include "player/PetAnimations.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserOperations.h"
#include "platform/GameRandom.h"

namespace {

bool Overlaps(int left, int top, int right, int bottom, const Enemy& e) {
    return left < e.x + e.halfWidth && right > e.x - e.halfWidth && top < e.y && bottom > e.y - e.height;
}

bool Alive(const Enemy& e) { return e.lifeState == kEnemyAlive && e.hp > 0; }

// The hit counter lets one hit through, then holds for eight steps.
void CountHitGate(Enemy& e) {
    if (e.hitCooldown2 > 0 && ++e.hitCooldown2 > 8) e.hitCooldown2 = 0;
}
}  // namespace

void CheckAfterEffectHitsOnEnemy(int row, int slot) {
    User* u = FighterRow(row);
    Enemy* e = EnemySlot(slot);
    if (!u || !e) return;
    for (auto it = u->afterEffects.begin(); it != u->afterEffects.end();) {
        const AfterEffectBox b = GetAfterEffectHitBox(it->kind);
        const bool hit = it->active && u->mobileId >= 0 && Alive(*e) &&
                         Overlaps(it->x + b.left, it->y + b.top, it->x + b.right, it->y + b.bottom, *e);
        if (hit && e->hitCooldown2 == 0) {
            e->hitCooldown2 = 1;
            SetItemDamage(slot, 0);
            TakeItemHit(slot);
            if (it->kind == 13) SpawnUserEffectAt(kAfterEffectGroundEffect, it->x, it->y);
            if (it->kind != 12) {
                SendUdpMotionSync(g_localUserIndex, 2, it->serial);
                it = u->afterEffects.erase(it);
                continue;
            }
        }
        CountHitGate(*e);
        ++it;
    }
}

void CheckPetHitsOnEnemy(int row, int slot) {
    User* u = FighterRow(row);
    Enemy* e = EnemySlot(slot);
    if (!u || !e || u->GetPetItemId() < 0) return;
    for (auto it = u->petMissiles.begin(); it != u->petMissiles.end();) {
        if (!Alive(*e) || e->invincible) return;
        PetMissile& m = *it;
        const bool growth = IsGrowthPetAni(m.kind, 0);
        int l = 0, t = 0, r = 81, b = 25;
        if (growth) l = -20, t = -20, r = 20, b = 20;
        else if (m.kind == 18 || m.kind == 19) l = -15, t = -12, r = 15, b = 12;
        const bool fixedHit = m.active && Overlaps(m.x + l, m.y + t, m.x + r, m.y + b, *e);
        const bool removes = m.kind == 11 || m.kind == 12 || m.kind == 15 || m.kind == 18 || m.kind == 19 || m.kind == 31;
        if (fixedHit && removes) {
            ++e->hitCooldown2;
            TakeSpecialHit(slot, 0);
            if (m.kind == 15 || m.kind == 18 || m.kind == 19)
                SpawnUserEffectAt(kAfterEffectGroundEffect, m.x, m.y);
            SendUdpEffectSync(3, m.kind, m.x, m.y, 0, m.serial);
            it = u->petMissiles.erase(it);
            continue;
        }
        if (m.ani.Tick() == 0) {
            bool boxHit = false;
            if (m.kind == 13 || m.kind == 14) {
                const CollisionBox* box = m.collision.FindBox(m.ani.CurrentAnimation(), m.ani.GetFrame());
                if (box) {
                    const int bl = m.facing == kFacingLeft ? m.x - box->right : m.x + box->left;
                    const int br = m.facing == kFacingLeft ? m.x - box->left : m.x + box->right;
                    boxHit = Overlaps(bl, m.y + box->top, br, m.y + box->bottom, *e);
                }
            } else if (growth) {
                boxHit = fixedHit;
            }
            if (boxHit) {
                u->attackPower = u->handAttack;
                TakeSpecialHit(slot, 0);
            }
        }
        ++it;
    }
    // the pet's own body, on foot, on the first tick of its frame
    if (u->GetMobileId() >= 0 || u->petAni.Tick() != 0 || !Alive(*e) || e->invincible) return;
    int shift = 0;
    const CollisionSet* boxes = PetBodyBoxes(*u, shift);
    const CollisionBox* box =
        boxes ? boxes->FindBox(u->petAni.CurrentAnimation() + shift, u->petAni.GetFrame()) : nullptr;
    if (!box || box->kind < 1) return;
    const int px = u->petTrailX[9], py = u->petTrailY[9];
    const int left = u->facing == kFacingLeft ? px - box->right : px + box->left;
    const int right = u->facing == kFacingLeft ? px - box->left : px + box->right;
    if (!Overlaps(left, py + box->top, right, py + box->bottom, *e)) return;
    u->attackPower = u->handAttack;
    TakeSpecialHit(slot, 0);
}
