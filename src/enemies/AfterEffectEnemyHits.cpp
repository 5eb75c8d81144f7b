/*
 * Tests a player row's after effects against one enemy slot. An active effect that overlaps a
 * living enemy lands only while hitCooldown2 is zero, and then starts that counter. Effects other
 * than kind 12 are announced by a UDP sync and erased once they land.
 */
#include "enemies/AfterEffectEnemyHits.h"

#include <vector>

#include "core/GameData.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "fight/AfterEffects.h"
#include "fight/EffectMessages.h"
#include "fight/FightSeams.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserOperations.h"
#include "platform/GameRandom.h"

namespace {

// The enemy's y is its lower edge and the box reaches up by height; edges that merely touch do not
// count.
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
        // An effect that stays in the list advances the gate even in the pass where it has just
        // hit, so the counter goes from 1 to 2 at once.
        CountHitGate(*e);
        ++it;
    }
}
