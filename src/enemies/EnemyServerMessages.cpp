/*
 * Applies the server's alive flags to the enemy slots: a living enemy is spawned from its
 * placement, a dead one is left fading with 0 HP, and the mission is marked as running.
 */
#include "enemies/EnemyServerMessages.h"

#include "enemies/EnemySlots.h"
#include "net/Packet.h"
#include "world/Mission.h"

void HandleDungeonEnemyStates(PayloadReader& in) {
    uint8_t alive[kEnemySlots];
    for (uint8_t& flag : alive) flag = GetU8(in);  // all 50 or nothing
    for (int n = 0; n < kEnemySlots; ++n) {
        Enemy* e = EnemySlot(n);
        if (!e) continue;
        if (alive[n]) {
            e->Spawn(n, 0, -1);
            // Spawn sets the king flag after its own ApplyRecord, so this second call scales the
            // HP by the new flag.
            e->ApplyRecord(n);
            continue;
        }
        e->SetLive(false);
        e->lifeState = kEnemyFading;
        e->SetHp(0);
        e->SetMoveState(kMoveStand);
        e->deathStarted = 0;
    }
    g_MissionRunning = 1;
}
