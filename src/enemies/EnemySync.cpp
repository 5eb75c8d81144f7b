/*
 * Carries enemy changes between clients, both ways. Received messages enter through
 * ApplyEnemyPeerMessage, which picks a handler by opcode; the handler reads the payload in the
 * sender's field order, checks the slot or sender where its message calls for it, and then writes
 * to the slot, the missile manager or a drop. Movement is taken only from the zone host, while hit
 * reports are taken from any present player of the same zone, since each client tests its own
 * player's attacks. The senders at the end write the hit, invincibility and respawn messages that
 * these handlers read.
 */
#include "enemies/EnemySync.h"

#include "core/GameState.h"
#include "enemies/EnemiesSeams.h"
#include "enemies/EnemyDrops.h"
#include "enemies/EnemyPeers.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "fight/Damage.h"
#include "fight/FightSeams.h"
#include "media/SoundFrontDoor.h"
#include "platform/GameRandom.h"
#include "player/UserUpkeep.h"
#include "world/ZoneHost.h"

namespace {

// An HP message starts with this byte. The dispatcher consumes it, so ApplyHp and ApplyMissileHp
// begin at the field after it.
constexpr uint8_t kHpSubKindEnemy = 0;
constexpr int kFloatingNumberKind = 128;
constexpr int kFloatingNumberMs = 900;

// A present player row of the local zone (not the local player itself).
bool IsPeerOfLocalZone(int row) {
    // The range test comes before the row lookup. Refusing the local row keeps a report that names
    // this player from being applied a second time.
    if (row < 0 || row >= kPeerUserCount || row == g_localUserIndex) return false;
    const User* u = UserRow(row);
    const User* me = LocalUser();
    return u && me && u->present && u->zone == me->zone;
}

// A client that decides for the zone itself takes no orders about its enemies.
bool FromHost(int row) {
    // This refusal holds only in the zone state; in other states the sender's row alone decides.
    if (GAME_SUN == kStateZone && IsLocalZoneHost()) return false;
    return IsPeerOfLocalZone(row) && IsZoneHostPeer(row);
}

constexpr uint8_t kHpSubKindMissiles = 1;
constexpr int kDropTakenSound = 17;
constexpr int kFallingMissileKind = 24;

bool ApplyMoveState(PayloadReader& in) {
    const int slot = GetI16(in);
    const uint8_t live = GetU8(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const uint8_t state = GetU8(in);
    const uint8_t facing = GetU8(in);
    // The speed travels as one byte and regains its sign through the cast: byte 251 becomes -5.
    // The choice byte below works the same way, so 255 becomes -1.
    const int8_t vx = static_cast<int8_t>(GetU8(in));
    const int sender = GetI16(in);
    const int8_t choice = static_cast<int8_t>(GetU8(in));
    Enemy* e = EnemySlot(slot);
    // All fields are read before this test, and a refused message leaves the slot untouched.
    if (!e || !FromHost(sender)) return false;
    e->SetX(x);
    e->SetY(y);
    e->SetMoveState(state);
    e->facing = facing;
    e->SetLive(live != 0);
    e->vx = vx;
    e->actionChoice = choice;
    // Must stay last: it runs the entry effects of the move state stored above.
    e->UpdateMove();
    return true;
}

bool ApplyHp(PayloadReader& in) {
    const int slot = GetI16(in);
    const uint8_t live = GetU8(in);
    const int32_t hp = static_cast<int32_t>(GetU32(in));
    const int32_t damage = static_cast<int32_t>(GetU32(in));
    const int attacker = GetI16(in);
    const uint8_t noHitStop = GetU8(in);
    // the sender sets this byte for a critical hit (it never reports a miss)
    const uint8_t critical = GetU8(in);
    const int16_t hitStopLength = static_cast<int16_t>(GetU16(in));
    Enemy* e = EnemySlot(slot);
    if (!e || !IsPeerOfLocalZone(attacker)) return false;
    EnemyMissileManager& missiles = GetEnemyMissileManager();
    // Both heights are measured up from y. With y 500 and height 120 the critical text appears at
    // 400 and the number at 380.
    if (critical) missiles.SpawnCriticalText(e->x, e->y - e->height / 2 - 40);
    missiles.SpawnFloatingNumber(e->x, e->y - e->height, damage, kFloatingNumberKind, kFloatingNumberMs);
    if (!noHitStop) {
        // The sender's hit stop length goes into the attacker's row before the calls that freeze
        // attacker and enemy.
        UserRow(attacker)->hitStopDuration = hitStopLength;
        StartUserHitStop(attacker);
        e->OnHitByUser(attacker);
    }
    // Set before the death test below, which reads it: a report with live 0 can lower HP but does
    // not start a death here.
    e->SetLive(live != 0);
    // a report never raises HP: the peer's own later hits may already be counted
    if (hp < e->hp) e->SetHp(hp);
    // A peer's blow that beat the enemy down falls here too, as on the peer's
    // screen. An enemy of the other damage types falls by the local attack
    // test's own rule on the next step; one that only staggers has no such
    // rule and would stand at 0 HP for ever (and hold its stage open).
    if (e->hp <= 0 && e->live) Enemy::BeginDeath(attacker, slot);
    // The roll gives 0 to 2, matching the three dust effects: a random value of 32767 gives 98301
    // / 32768, cut to 2.
    const int dust = EnemyRoll(3);
    g_FightSeams.SpawnDustPuff(e->effects[dust], e->x, e->y, EnemyRoll(2) ? 1 : 2);
    e->SpawnHitSpark(EnemyRoll(2));
    e->hitFlash = 1;
    // Zeroing the steps restarts a flash that is already running.
    e->hitFlashSteps = 0;
    return true;
}

// The values go unchanged to every missile; each decides whether they are its own.
bool ApplyMissileHp(PayloadReader& in) {
    const int32_t serial = static_cast<int32_t>(GetU32(in));
    const int32_t kind = static_cast<int32_t>(GetU32(in));
    const int sender = GetI16(in);
    const int32_t delta = static_cast<int32_t>(GetU32(in));
    const int32_t hp = static_cast<int32_t>(GetU32(in));
    GetEnemyMissileManager().ApplyHpChangeToAll(serial, kind, sender, delta, hp);
    return true;
}

bool ApplyDroppedItem(PayloadReader& in) {
    const int slot = GetI16(in);
    // The signed cast turns a byte such as 255 into -1, which the range test then refuses.
    const int dropSlot = static_cast<int8_t>(GetU8(in));
    const int item = GetI16(in);
    // Separate declarators are evaluated left to right, so the reads follow the payload order. As
    // arguments of one call they would have no fixed order.
    const int x = GetI16(in), y = GetI16(in), vx = GetI16(in), vy = GetI16(in);
    if (!EnemySlot(slot) || dropSlot < 0 || dropSlot >= kEnemyDropSlots) return false;
    Enemy::SetDroppedItem(slot, dropSlot, item, x, y, vx, vy);
    return true;
}

bool ApplyDropTaken(PayloadReader& in) {
    const int slot = GetI16(in);
    const int dropSlot = static_cast<int8_t>(GetU8(in));
    Enemy* e = EnemySlot(slot);
    if (!e || dropSlot < 0 || dropSlot >= kEnemyDropSlots) return false;
    PlaySoundEffect(kDropTakenSound);
    e->dropActive[dropSlot] = 0;
    return true;
}

bool ApplyInvincible(PayloadReader& in) {
    const int slot = GetI16(in);
    const uint8_t live = GetU8(in);
    const uint8_t invincible = GetU8(in);
    Enemy* e = EnemySlot(slot);
    if (!e) return false;
    e->invincible = invincible;
    e->SetLive(live != 0);
    return true;
}

bool ApplyRespawn(PayloadReader& in) {
    const int slot = GetI16(in);
    Enemy* e = EnemySlot(slot);
    if (!e) return false;
    // The message carries only the slot number, so the type comes from this client's own spawn
    // record (-1 gives no type). ApplyRecord follows because it copies the values of the type now
    // in the slot.
    e->Spawn(slot, 0, -1);
    e->ApplyRecord(slot);
    return true;
}

bool ApplyRage(PayloadReader& in) {
    const int slot = GetI16(in);
    const uint8_t enraged = GetU8(in);
    Enemy* e = EnemySlot(slot);
    if (!e) return false;
    e->enraged = enraged;
    // Type 0 takes hits without staggering and type 1 staggers, so rage switches which local
    // attack test applies.
    e->damageType = enraged ? 0 : 1;
    return true;
}

// The party leader's random missile, made here as the leader made its own.
bool ApplyFallingMissile(PayloadReader& in) {
    const int x = GetI16(in);
    const int y = GetI16(in);
    GetEnemyMissileManager().SpawnEnemyMissile(x, y, 1, kFallingMissileKind, 1, 0, -1, 0);
    return true;
}

}  // namespace

// The fields must keep the order in which ApplyHp reads them. The local player's hitStopDuration
// is sent as it stands, so it must be set before this call for peers to freeze equally long.
void Enemy::SendHpState(int n, int damage, bool noHitStop, bool critical) {
    Enemy* e = EnemySlot(n);
    const User* me = LocalUser();
    if (!e || !me) return;
    enemy_peers::SendToZonePeers(kPeerEnemyHp, [&](PayloadWriter& w) {
        PutU8(w, kHpSubKindEnemy);
        PutU16(w, static_cast<uint16_t>(n));
        PutU8(w, e->live ? 1 : 0);
        PutU32(w, static_cast<uint32_t>(e->hp));
        PutU32(w, static_cast<uint32_t>(damage));
        PutU16(w, static_cast<uint16_t>(g_localUserIndex));
        PutU8(w, noHitStop ? 1 : 0);
        PutU8(w, critical ? 1 : 0);
        PutU16(w, static_cast<uint16_t>(me->hitStopDuration));
    });
    e->hitFlash = 1;
    e->hitFlashSteps = 0;
}

void Enemy::BroadcastInvincible(int n) const {
    const User* me = LocalUser();
    if (!me || GAME_SUN != kStateZone) return;
    enemy_peers::ForPartyPeers(*me, [&](int receiver) {
        SendPeerCopy(receiver, kPeerEnemyInvincible, [&](PayloadWriter& w) {
            PutI16(w, static_cast<int16_t>(n));
            PutU8(w, live ? 1 : 0);
            PutU8(w, invincible);
        });
    });
}

// Does nothing outside a match. The local slot runs the same two calls as ApplyRespawn, so sender
// and receivers rebuild it alike.
void Enemy::RespawnAndBroadcast(int n) {
    if (GAME_SUN != kStateMatch) return;
    ForSeats([&](int receiver) {
        SendPeerCopy(receiver, kPeerEnemyRespawn, [&](PayloadWriter& w) { PutI16(w, static_cast<int16_t>(n)); });
    });
    Spawn(n, 0, -1);
    ApplyRecord(n);
}

// False means nothing was applied: the opcode or sub-kind is unknown, or the handler refused the
// values. The reader may have advanced by then.
bool ApplyEnemyPeerMessage(uint16_t opcode, PayloadReader& in) {
    switch (opcode) {
    case kPeerEnemyMoveState: return ApplyMoveState(in);
    case kPeerEnemyHp:
        switch (GetU8(in)) {
        case kHpSubKindEnemy: return ApplyHp(in);
        case kHpSubKindMissiles: return ApplyMissileHp(in);
        default: return false;
        }
    case kPeerDropTaken: return ApplyDropTaken(in);
    case kPeerDroppedItem: return ApplyDroppedItem(in);
    case kPeerEnemyInvincible: return ApplyInvincible(in);
    case kPeerEnemyRespawn: return ApplyRespawn(in);
    case kPeerEnemyRage: return ApplyRage(in);
    case kPeerEnemyFallingMissile: return ApplyFallingMissile(in);
    default: return false;
    }
}
