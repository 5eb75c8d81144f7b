/*
 * Tests attack boxes against a body and keeps the counters that space out the hits on the local
 * fighter. UpdateLocalHitTimers must run once per step, since its counters count calls, not time.
 */
#include "fight/LocalHit.h"

#include "core/Game.h"
#include "core/GameState.h"
#include "player/User.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

bool BoxOverlapsBody(const HitBox& box, int x, int y, int kx, int ky) {
    // With x 100 and kx 10, a box whose right edge is 90 misses and one at 91 hits.
    return box.right > x - kx && box.left < x + kx && box.bottom > y - ky && box.top < y;
}

int LocalHitLockLength() {
    const User* local = LocalUser();
    if (!local) return 4;
    // Tested first, so a transformed user gives 15 even in a mission zone.
    if (const UserList* list = ZoneUserList(local->zone); list && list->AnyTransformed()) return 15;
    if (const ZoneBase* zone = FindZoneBase(local->zone); zone && zone->MISSIONZONE) return 12;
    return 4;
}

void UpdateLocalHitTimers() {
    Game* game = g_pGame;
    const User* local = LocalUser();
    if (!game || !local) return;
    const int lockLength = LocalHitLockLength();
    const int reaction = local->hitReaction;
    if (reaction == kReactKnockBack || reaction == kReactKnockHigh || reaction == kReactSlamDown) {
        ++game->downSteps;
        // The guard comes on at the 101st step spent in these reactions; a bounce or lying clears
        // it and the count.
        if (game->downSteps > 100) game->downGuard = 1;
    }
    if (reaction == kReactBounce || reaction == kReactLying) {
        game->downGuard = 0;
        game->downSteps = 0;
    }
    if (game->hitLock) {
        // The old count is compared: with length 4 and a count from 0, the sixth call sees 5 and
        // opens the lock.
        const int old = game->hitLockCounter++;
        if (old > lockLength) {
            game->hitLockCounter = 0;
            game->hitLock = 0;
        }
        ++game->comboSteps;
    }
}

bool ReactionAdmitsHit(int hitReaction, bool fromBot) {
    if (hitReaction <= kReactKnockBack) return true;
    if (hitReaction >= kReactKnockHigh && hitReaction <= kReactShake) return true;
    return hitReaction == kReactSlamDown && !fromBot;
}
