#include "enemies/TransformedMoves.h"

#include "core/CommandInput.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "enemies/EnemyInfo.h"
#include "enemies/MonsterChange.h"
#include "enemies/MonsterChangeTable.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "fight/ActionStates.h"
#include "fight/AttackInput.h"
#include "fight/CommonKeys.h"
#include "fight/MapContact.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {
struct Latches {
    uint8_t held[3] = {};
    bool started = false;
    uint32_t lastAttack = 0;
};
Latches g_latches;

// A monster's attack n (0..2) is its animation n + 3, as the enemy slots play them.
constexpr int kStandAnimation = 0;
constexpr int kFirstAttackAnimation = 3;
constexpr int kHurtAnimation = 12;
constexpr int kRangeException = 58;


const EnemyRecord* RecordOf(const User& u) {
    const int32_t id = u.monsterChange.GetId();
    return id >= 0 ? FindEnemyRecord(id) : nullptr;
}

// POWER1..POWER3 of the monster-change record for attacks 0..2.
int MonsterAttackPower(const MonsterChangeRecord* change, int attack) {
    if (!change) return 0;
    const auto& b = change->GetBase();
    return attack == 0 ? b.POWER1 : attack == 1 ? b.POWER2 : b.POWER3;
}

// True when the key went down since the last look; the flag follows the key.
bool PressEdge(int key, bool heldNow) {
    const bool edge = heldNow && !g_latches.held[key];
    g_latches.held[key] = heldNow ? 1 : 0;
    return edge;
}
}  // namespace

namespace TransformedMoves {
void Reset() { g_latches = Latches{}; }

void HandleInput() {
    User* me = FighterRow(g_localUserIndex);
    if (!me || !g_pGame) return;
    const EnemyRecord* record = RecordOf(*me);
    if (!record) return;
    CommandInput::Update();
    HandleJumpStateKeys();
    HandleRunKeys();
    ApplySpringTiles();
    HandleFallStateKeys();
    if (me->jumping == 1 || me->moveSetFlag == 1 || me->running == 1 || me->falling == 1 || me->stateEntered != 0 ||
        me->actionState == kActHurt)
        return;
    HandleCommonMoveKeys();
    const uint32_t now = timeGetTime();
    if (!g_latches.started) {
        g_latches.started = true;
        g_latches.lastAttack = now;
    }
    const EnemyBase& b = record->GetBase();
    if (!b.KING && now - g_latches.lastAttack < kTransformedAttackCooldownMs) return;
    bool started = false;
    if (PressEdge(0, g_pGame->IsAction1Held())) {
        UseSkill(0);
        started = true;
    }
    if (PressEdge(1, g_pGame->IsAction2Held()) && (b.ENABLE_RANGE_ATTACK || me->monsterChange.GetId() == kRangeException)) {
        UseSkill(1);
        started = true;
    }
    if (PressEdge(2, g_pGame->IsAction3Held()) && b.ENABLE_RANGE_ATTACK2) {
        UseSkill(2);
        started = true;
    }
    if (started && !b.KING) g_latches.lastAttack = timeGetTime();
}
}  // namespace TransformedMoves

void UpdateTransformedFighter(int row) {
    User* u = FighterRow(row);
    if (!u || !u->monsterChange.IsActive()) return;
    const EnemyRecord* record = RecordOf(*u);
    const MonsterChangeTable* table = GameMonsterChangeTable();
    const MonsterChangeRecord* change = table ? table->Get(u->monsterChange.GetId()) : nullptr;
    const int walk = change ? change->GetBase().WALKSPEED : 4;
    const int dash = change ? change->GetBase().DASHSPEED : 8;
    if (!record) return;
    switch (u->actionState) {
    case kActAction: {
        const int attack = u->actionId <= 2 ? u->actionId : 0;
        const int animation = kFirstAttackAnimation + attack;
        // The hit tests read a fighter's attack box for its motion, and a changed
        // attacker deals its attack power as it stands: the monster's power of
        // that attack. Every client steps the row alike, so each victim's test
        // sees the same box.
        u->motion = animation;
        u->attackPower = MonsterAttackPower(change, attack);
        if (u->bodyAni.PlayOnce(animation)) {
            u->motion = kStandAnimation;
            u->ResetAction();
            break;
        }
        // the ranged attacks throw the monster's missile on its frame, as the enemy does
        const EnemyBase& b = record->GetBase();
        if (attack > 0 && b.RANGE_ATTACK_TYPE >= 0 && b.RANGE_ATTACK_MOTION >= 0 &&
            u->bodyAni.IsFrameEvent(b.RANGE_ATTACK_MOTION)) {
            const int x = u->facing == kFacingLeft ? u->x - b.MISSILE_X : u->x + b.MISSILE_X;
            GetEnemyMissileManager().SpawnChangedPlayerMissile(x, u->y + b.MISSILE_Y, u->facing, b.RANGE_ATTACK_TYPE,
                                                               u->attackPower, row);
        }
        break;
    }
    case kActHurt:
        if (u->bodyAni.PlayOnce(kHurtAnimation)) u->ResetAction();
        break;
    case kActWalkLeft: UpdateWalkState(*u, kFacingLeft, walk); break;
    case kActWalkRight: UpdateWalkState(*u, kFacingRight, walk); break;
    case kActRunLeft: UpdateRunState(*u, kFacingLeft, dash); break;
    case kActRunRight: UpdateRunState(*u, kFacingRight, dash); break;
    case kActJump:
    case kActHighJump: UpdateJumpState(*u, 15, 2, 0); break;
    case kActFall: UpdateFallState(*u, 0); break;
    default: UpdateStandState(*u); break;
    }
}
