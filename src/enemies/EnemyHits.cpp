/*
 * Settles hits between the local player and one enemy slot, in both directions. The two attack
 * tests split the enemies by damageType (0 goes to CheckLocalAttack, 1 to CheckLocalAttackStagger)
 * and share OtherWeaponsThenTarget, which runs the other weapons first and then gives the player's
 * attack box. Vehicle rams, item hits and missiles end in ApplySpecialHit, which lowers the HP,
 * pushes or kills the enemy and broadcasts the result. Repeated hits are held back by counters on
 * the enemy (hitCooldown, hitCooldown2, juggled) and, for hits on the player, by the single
 * hitLock of the game, which all enemy slots share.
 */
#include "enemies/EnemyHits.h"

#include "core/Game.h"
#include "core/GameData.h"
#include "core/Options.h"
#include "enemies/BoobyTraps.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMotion.h"
#include "enemies/EnemySlots.h"
#include "enemies/EnemySync.h"
#include "enemies/MissileManager.h"
#include "fight/ActionStates.h"
#include "fight/Damage.h"
#include "fight/EffectMessages.h"
#include "fight/FightSeams.h"
#include "fight/HitMessages.h"
#include "fight/Invincibility.h"
#include "fight/ProjectileHits.h"
#include "fight/ProjectileMessages.h"
#include "fight/Projectiles.h"
#include "fight/ThrownObjectHits.h"
#include "items/ItemAniTables.h"
#include "media/SoundBank.h"
#include "media/SoundFrontDoor.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/FighterDispatch.h"
#include "player/User.h"
#include "player/UserOperations.h"
#include "player/UserUpkeep.h"
#include "ui/UiState.h"
#include "world/WorldRows.h"

namespace {

constexpr int kEnemyNumberKind = 128;
constexpr int kNumberLifetimeMs = 900;
constexpr int kHitSoundFirst = 27;
constexpr int kHurtVoiceKind = 12;
constexpr int kThrownHitsOption = 43;
// Used twice by a held guard: as the pixels the player slides and as the move speed it is left
// with.
constexpr int kGuardSlide = 15;
// Start value of the player's respawnCounter after a hit that hides it; while visible is 0,
// CheckHitOnLocalPlayer lets no further enemy hit in.
constexpr int kHiddenAfterHit = -15;
// Once comboSteps has passed this, the next hit gives reaction 2 instead of 1 and the count starts
// again from 0.
constexpr int kLongStun = 145;
constexpr int kThrowStunMs = 1500;
constexpr int kGateLimit = 8;

// Gives the reverse of the attacker's facing without looking at positions: 1 gives 2, anything
// else gives 1. Projectile hits pass the projectile's facing instead of the player's.
uint8_t TowardUser(uint8_t userFacing) { return userFacing == 1 ? 2 : 1; }

// Missing options count as off, so no thrown object hits before the options exist.
bool ThrownHitsOn() {
    const GameOptions* o = GameData::Instance()->GetGameOptions();
    return o && (*o)[kThrownHitsOption] != 0;
}

// y is the enemy's feet and grows downward, so this is 40 above the middle of the body: y 400 with
// height 80 gives 320.
int MarkerY(const Enemy& e) { return e.y - e.height / 2 - 40; }

void ShowMiss(int n, const Enemy& e) {
    GetEnemyMissileManager().SpawnMissText(e.x, MarkerY(e));
    e.SpawnHitSpark(2);
    PlaySoundEffect(kMissSound);
}

// Equip option 4 is the accuracy, in ten-thousandths. A true result means the player's attack
// misses.
bool RollMissOn(const EnemyRecord& r, const Enemy& e, const User& u) {
    return r.RollMiss(e.level, u.level, u.zone, u.SumEquipOption(4));
}

// The critical roll with its marker and flash; d grows by half.
bool RollCriticalOn(const EnemyRecord& r, const Enemy& e, const User& u, int& d) {
    // A failed roll leaves d as it was, so callers can go on with d either way and need the result
    // only for the HP message.
    if (!r.RollCritical(e.level, u.level, 0.0, u.zone, u.SumEquipOption(5))) return false;
    d = CriticalDamage(d);
    GetEnemyMissileManager().SpawnCriticalText(e.x, MarkerY(e));
    if (g_pUiState) g_pUiState->StartWhiteFlash();
    return true;
}

// Type 163 takes damage by its colour step: halved, turned back on the
// attacker and doubled, or none.
void ApplyType163Rule(const Enemy& e, User& local, int& d) {
    if (e.type != 163) return;
    if (e.actionStep == 0) {
        // Whole-number division: 25 becomes 12.
        d /= 2;
    } else if (e.actionStep == 1) {
        // The player loses the amount from before the doubling: with d at 30 it loses 30 and the
        // enemy 60. A critical rolled afterwards raises only the enemy's share, to 90.
        local.AddHp(-d, local.Row());
        d *= 2;
    } else if (e.actionStep == 2) {
        // A zero stays zero through the critical roll that follows, but the hit is still shown and
        // broadcast.
        d = 0;
    }
}

// monsterSound is false for the stagger test and for projectiles; ApplyProjectileHit plays the
// hurt voice itself after its HP message.
void HitFeedback(int n, Enemy& e, const EnemyRecord& r, bool monsterSound) {
    g_FightSeams.SpawnDustPuff(e.effects[EnemyRoll(3)], e.x, e.y, 1 + EnemyRoll(2));
    e.SpawnHitSpark(EnemyRoll(2));
    PlaySoundEffect(kHitSoundFirst + EnemyRoll(4));
    if (monsterSound && e.IsNearLocalUser())
        GetFrontDoorSoundBank().PlayMonsterSound(r.base.SOUND_INDEX, kHurtVoiceKind);
}

void ShowDamage(Enemy& e, const EnemyRecord& r, int d) {
    GetEnemyMissileManager().SpawnFloatingNumber(e.x, e.y - e.height, d, kEnemyNumberKind, kNumberLifetimeMs);
    // An enemy with ENABLE_NOKILL shows the number but does not have its gauge switched on here.
    if (!r.base.ENABLE_NOKILL) e.showGauge = 1;
}

// The state, speed and animation are all changed before BroadcastMoveState, so that it works from
// the pushed-back state. With turn false the enemy keeps its facing.
void PushBack(Enemy& e, int n, uint8_t userFacing, bool turn) {
    if (turn) e.facing = TowardUser(userFacing);
    e.SetVy(7);
    e.moveState = kMovePushedBack;
    e.sentMoveState = 255;
    e.ani.Reset();
    e.BroadcastMoveState(n);
}

// The body of every special hit: damage d already computed.
void ApplySpecialHit(int n, Enemy& e, const EnemyRecord& r, User& local, int d, bool turn) {
    // HP goes down first because the choice below depends on what is left. A killed enemy is
    // knocked up and its death credited to the local player; a surviving king takes the damage but
    // is not pushed.
    e.AddHp(-d);
    if (e.hp < 1) {
        KnockEnemyUp(e, n);
        Enemy::BeginDeath(g_localUserIndex, n);
    } else if (!e.king) {
        PushBack(e, n, local.facing, turn);
    }
    HitFeedback(n, e, r, true);
    // Hit stop is false, so special hits freeze neither the player nor the enemy.
    Enemy::BroadcastHp(n, d, false, false);
    ShowDamage(e, r, d);
}

// A special hit lands whatever the enemy's air and juggle state was.
void ClearAirState(Enemy& e) {
    // These flags are what CheckLocalAttackStagger refuses a hit on. Clearing them also means the
    // next body hit need not wait for the juggle lock to run out.
    e.airImmune = 0;
    e.airSteps = 0;
    e.juggled = 0;
}

// A special hit of the local player's with at least that much damage; the
// enemy turns toward the player when asked.
void TakeLocalSpecialHit(int n, int minimum, bool turn) {
    // The record is null when the slot is, so one test covers both. It comes before the combo
    // count, so a hit on an empty slot adds nothing to the combo.
    Enemy* e = EnemySlot(n);
    User* l = LocalUser();
    const EnemyRecord* r = e ? e->Record() : nullptr;
    if (!r || !l) return;
    CountLocalComboHit(g_localUserIndex);
    ClearAirState(*e);
    ApplySpecialHit(n, *e, *r, *l, e->ComputeDamageFrom(g_localUserIndex, minimum), turn);
}

// All four comparisons are strict. An enemy at x 100 with halfWidth 20 spans 80 to 120: a box
// ending at 80 misses it, one ending at 81 can hit.
bool Overlaps(int left, int top, int right, int bottom, const Enemy& e) {
    return left < e.x + e.halfWidth && e.x - e.halfWidth < right && top < e.y && e.y - e.height < bottom;
}

// A thrown object or ram point: a w x h box at its point.
bool ObjectTouches(uint8_t active, int ox, int oy, int w, int h, const Enemy& e) {
    // The point is the box's top left corner. HP is read afresh for each object, so once one
    // object has killed the enemy, the later ones in the same pass no longer touch it.
    return active && e.lifeState == kEnemyAlive && e.hp > 0 && Overlaps(ox, oy, ox + w, oy + h, e);
}

// Runs twice in a pass when thrown hits are on, from CheckLocalObjectHits and from
// ThrownObjectHits; hitCooldown2 keeps one ram from landing both times.
void VehicleRam(int n, Enemy& e, User& l) {
    if (l.GetMobileId() < 0 || e.hitCooldown2 != 0) return;
    if (!ObjectTouches(l.mobileRamActive, l.mobileRamX, l.mobileRamY, 14, 15, e)) return;
    e.hitCooldown2 = 1;
    // A minimum of 0 asks TakeSpecialHit for its own rolled minimum.
    Enemy::TakeSpecialHit(n, 0);
}

// Two ways keep an object from hitting on every step. Objects 22, 19, 23 and 25 are used up by
// their hit (active becomes 0), while 26 and 20 stay active and wait on hitCooldown2, which they
// share with the vehicle ram.
void ThrownObjectHits(int n, Enemy& e, const EnemyRecord& r, User& l) {
    const int local = g_localUserIndex;
    ThrowSlots& t = l.throwSlots;
    if (ObjectTouches(t.action22.active, t.action22.x, t.action22.y, 29, 28, e)) {
        Enemy::TakeSpecialHit(n, 3000);
        l.SpawnEffectAt(136, t.action22.x + 15, t.action22.y + 28);
        t.action22.active = 0;
        SendUdpCombatNotice(local, -1, 4, -1);
    }
    // The player's reaction is read again before each of the three slots, so a player who is
    // reacting to a hit lands none of these. The notice carries the slot index i.
    for (int i = 0; i < 3 && l.hitReaction == kReactNone; ++i) {
        ThrowSlot& s = t.action19[i];
        if (!ObjectTouches(s.active, s.x, s.y, 20, 20, e)) continue;
        Enemy::TakeSpecialHit(n, 2000);
        s.active = 0;
        SendUdpEffectNotice(local, 1, i, -1, -1);
    }
    if (ObjectTouches(t.action23.active, t.action23.x, t.action23.y, 70, 35, e)) {
        Enemy::TakeSpecialHit(n, 4000);
        // The effect goes to the bottom middle of the frame: a 70 x 35 frame at (100, 200) gives
        // (135, 235). If the size call leaves the zeros, it lands on the object's corner.
        int w = 0, h = 0;
        g_FightSeams.ThrownObjectFrameSize(14, w, h);
        l.SpawnEffectAt(137, t.action23.x + w / 2, t.action23.y + h);
        t.action23.active = 0;
        SendUdpCombatNotice(local, -1, 2, -1);
    }
    // An ENABLE_NOKILL enemy lets this object pass. A king does not: the object is used up and the
    // notice sent, though StunEnemyByThrow leaves the king unchanged.
    if (!r.base.ENABLE_NOKILL && ObjectTouches(t.action25.active, t.action25.x, t.action25.y, 26, 26, e)) {
        StunEnemyByThrow(n);
        t.action25.active = 0;
        SendUdpEffectNotice(local, 2, n, -1, -1);
    }
    if (e.hitCooldown2 == 0 && ObjectTouches(t.action26.active, t.action26.x, t.action26.y, 76, 76, e)) {
        // The gate closes before the hit is applied, which also shuts out object 20 and the ram
        // for the rest of this pass.
        e.hitCooldown2 = 1;
        Enemy::TakeThrownHit(n);
    }
    if (e.hitCooldown2 == 0 && ObjectTouches(t.action20.active, t.action20.x, t.action20.y, 33, 24, e)) {
        e.hitCooldown2 = 1;
        Enemy::TakeSpecialHit(n, 1000);
    }
    VehicleRam(n, e, l);
}

// The parts both attack tests share after their own guards: the other
// weapons, the target rule and the projectiles. False ends the test.
bool OtherWeaponsThenTarget(int n, HitBox& box) {
    // The order decides which attacks obey the target rule: objects and skills come before
    // CanHitEnemySlot and are not held by it, projectiles and the body attack are. Any of them may
    // kill the enemy, so both callers check its HP again afterwards. The box is filled only when
    // the result is true.
    Enemy::CheckLocalObjectHits(n);
    Enemy::CheckLocalSkillObjects(n);
    if (!CanHitEnemySlot(g_localUserIndex, n)) return false;
    Enemy::TestLocalProjectiles(n);
    const User* l = LocalUser();
    return l && LocalAttackBoxOnEnemy(*l, box);
}

// A taken hit's damage: HP, and dust at the player's feet.
int TakeDamageFromEnemy(User& u) {
    // The amount is returned because the being-hit message to the peers must carry the same number
    // that was taken from the HP.
    const int d = Enemy::ComputeDamageToLocalPlayer(u.defence);
    u.AddHp(-d, u.Row());
    g_FightSeams.SpawnDustPuff(u.dustEffects[EnemyRoll(3)], u.x, u.y, u.facing);
    return d;
}

// Relies on the enemy still being in the attack's move state when the hit is settled; -1 stands
// for no trap.
void BoobyTrapAfterHit(const Enemy& e) {
    int trap = -1;
    if ((e.type == 163 || e.type == 167) && e.moveState == kMoveAttack3) trap = 7;
    if ((e.type == 87 || e.type == 91) && e.moveState == kMoveAttack2) trap = 5;
    // the start itself checks that no trap is on the local player
    if (trap >= 0) StartBoobyTrapOnLocalUser(trap);
}

// These two kinds hit only on chosen frames, and only while the frame's tick is 0. For kind 26 the
// even-frame test leaves 0, 2, 4, 6 and 28, 30, 32, 34.
bool Projectile15Or26Window(const Projectile& p, const Enemy& e) {
    const int f = p.ani.GetFrame();
    if (p.ani.Tick() != 0 || !ProjectileOverlapsBody(p, e.x, e.y, e.halfWidth, e.height)) return false;
    if (p.kind == 15) return f == 11 || f == 12 || f == 13 || f == 20;
    return f % 2 == 0 && ((f >= 0 && f <= 7) || (f >= 27 && f <= 35));
}

bool ProjectileHitsEnemy(Projectile& p, const Enemy& e) {
    if (!e.live || e.hp <= 0 || e.lifeState != kEnemyAlive || e.invincible) return false;
    if (p.kind == 30 || IsNonDamagingProjectileKind(p.kind)) return false;
    // The cast matters for negative teams: a team of -1 compares as 255.
    if (p.ownerTeam == static_cast<uint8_t>(e.team)) return false;
    switch (p.kind) {
    // These kinds pass through an enemy that is already being pushed back, so they cannot renew
    // the push while it lasts.
    case 11: case 12: case 17: case 18: case 19: case 20:
        if (e.moveState == kMovePushedBack) return false;
        break;
    case 15:
    // The frame window alone decides here; ProjectileHitsBody is not asked.
    case 26: return Projectile15Or26Window(p, e);
    default: break;
    }
    return ProjectileHitsBody(p, e.x, e.y, e.halfWidth, e.height, 0, g_BirdEnemyHitToggle);
}

void ApplyProjectileHit(int n, Enemy& e, const EnemyRecord& r, User& l, Projectile& p) {
    const int owner = p.owner;
    CountLocalComboHit(owner);
    int d = e.ComputeDamageFrom(owner, 15 + EnemyRoll(10));
    // The critical comes before the type 163 rule, the reverse of the body attack. With d at 20, a
    // critical makes it 30; if DAMAGE_TYPE is 1 the thrower loses 30, and the enemy then takes 60.
    const bool critical = RollCriticalOn(r, e, l, d);
    if (e.type == 163) {
        if (r.base.DAMAGE_TYPE == 1)
            if (User* thrower = UserRow(owner)) thrower->AddHp(-d, thrower->Row());
        d *= 2;
    }
    e.AddHp(-d);
    if (e.hp <= 0) {
        KnockEnemyUp(e, n);
        Enemy::BeginDeath(owner, n);
    } else if (!e.king) {
        e.facing = TowardUser(p.facing);
        e.moveState = kMovePushedBack;
        e.sentMoveState = 255;
        e.UpdateMove();
        e.BroadcastMoveState(n);
    }
    HitFeedback(n, e, r, false);
    // Copied before the record is removed, because the notice still needs the kind. Nothing may
    // read p after RemoveRecord.
    const int kind = p.kind;
    if (!IsUnbreakableProjectileKind(kind)) {
        GetProjectileManager().RemoveRecord(&p);
        SendUdpCombatNotice(g_localUserIndex, owner, kNoticeProjectileRemoved, kind);
    }
    Enemy::BroadcastHp(n, d, false, critical);
    if (e.IsNearLocalUser()) GetFrontDoorSoundBank().PlayMonsterSound(r.base.SOUND_INDEX, kHurtVoiceKind);
    GetEnemyMissileManager().SpawnFloatingNumber(e.x, e.y - e.height, d, kEnemyNumberKind, kNumberLifetimeMs);
    AddEnemyHitTarget(n);
}

}  // namespace

// A counter at 0 stays at 0, so the gate is open until a hit sets it to 1.
void StepHitGate(uint8_t& cooldown) {
    if (cooldown > 0 && ++cooldown > kGateLimit) cooldown = 0;
}

bool IsEnemyHittingBoxKind(int kind) { return (kind >= kReactPushBack && kind <= kReactShake) || kind == kReactHold; }

bool BoxOverlapsEnemy(const HitBox& box, const Enemy& e) {
    return Overlaps(box.left, box.top, box.right, box.bottom, e);
}

bool LocalAttackBoxOnEnemy(const User& l, HitBox& box) {
    // -1 means on foot. A vehicle that does not fight ends the test, so its rider has no body
    // attack either.
    const int mob = l.GetMobileId() >= 0 ? GetMobileAniIndex(l.GetMobileId()) : -1;
    const Ani* ani = &l.bodyAni;
    const CollisionSet* set = &l.bodyCollision;
    int edgeMotion = l.motion;
    if (mob >= 0) {
        const bool fights = mob == 15 || mob == 16 || mob == 25 || mob == 27 || IsGrowthPetMobileAni(mob, 2);
        if (!fights) return false;
        // Animation, collision set and motion must change together, since the frame taken from one
        // is looked up in the other.
        ani = &l.mobileAni;
        set = &l.mobileCollision;
        edgeMotion = ani->CurrentAnimation();
    }
    const int frame = ani->GetFrame();
    const int left = set->GetLeft(edgeMotion, frame), right = set->GetRight(edgeMotion, frame);
    // Facing 2 mirrors the edges around x. With edges 10 and 50 at x 300 the box is 250 to 290 for
    // facing 2, otherwise 310 to 350.
    box.left = l.facing == 2 ? l.x - right : l.x + left;
    box.right = l.facing == 2 ? l.x - left : l.x + right;
    box.top = l.y + set->GetTop(edgeMotion, frame);
    box.bottom = l.y + set->GetBottom(edgeMotion, frame);
    box.kind = set->GetKind(ani->CurrentAnimation(), frame);
    return true;
}

HitBox EnemyAttackBox(const Enemy& e) {
    HitBox box;
    const int motion = e.ani.CurrentAnimation(), frame = e.ani.GetFrame();
    const CollisionSet& c = e.collision;
    const int left = c.GetLeft(motion, frame), right = c.GetRight(motion, frame);
    // Mirroring also swaps the two edges, which keeps left below right as Overlaps needs.
    box.left = e.facing == 2 ? e.x - right : e.x + left;
    box.right = e.facing == 2 ? e.x - left : e.x + right;
    box.top = e.y + c.GetTop(motion, frame);
    box.bottom = e.y + c.GetBottom(motion, frame);
    box.kind = c.GetKind(motion, frame);
    return box;
}

// Body attack on enemies that are not staggered: it costs HP and gives hit stop but no push. A hit
// that empties the HP starts no death here; the HP test near the top does so on the next call.
void Enemy::CheckLocalAttack(int n) {
    Enemy* slot = EnemySlot(n);
    User* l = LocalUser();
    if (!slot || !l) return;
    Enemy& e = *slot;
    const EnemyRecord* r = e.Record();
    if (!r || e.damageType == 1 || r->base.ENABLE_NODAMAGE || !e.live) return;
    if (e.hp <= 0) Enemy::BeginDeath(g_localUserIndex, n);
    // These returns skip StepHitGate at the end, so hitCooldown stands still during the player's
    // hit stop.
    if (l->actionState == kActHitStop || e.moveState == kMoveDying || e.lifeState == kEnemyFree || e.invincible)
        return;
    HitBox box;
    if (!OtherWeaponsThenTarget(n, box)) return;
    if (BoxOverlapsEnemy(box, e) && IsEnemyHittingBoxKind(box.kind) && e.lifeState == kEnemyAlive && e.hp > 0 &&
        e.hitCooldown == 0) {
        const bool missed = RollMissOn(*r, e, *l);
        // A miss closes the gate like a hit does, so one swing cannot roll again on every step
        // until it lands.
        if (missed) ShowMiss(n, e);
        AddEnemyHitTarget(n);
        if (!missed) {
            CountLocalComboHit(g_localUserIndex);
            int d = e.ComputeDamageFrom(g_localUserIndex, 25 + EnemyRoll(25));
            ApplyType163Rule(e, *l, d);
            const bool critical = RollCriticalOn(*r, e, *l, d);
            e.AddHp(-d);
            HitFeedback(n, e, *r, true);
            Enemy::BroadcastHp(n, d, true, critical);
            ShowDamage(e, *r, d);
        }
        // The counter goes to 1 and the step below makes it 2. Six more full calls bring it to 8,
        // the seventh resets it, and the eighth can hit again.
        ++e.hitCooldown;
    }
    StepHitGate(e.hitCooldown);
}

// Body attack on enemies that stagger: a hit turns and pushes them, and a long enough run of hits
// knocks them up. Unlike ApplySpecialHit it has no king test, so a living king is pushed too.
void Enemy::CheckLocalAttackStagger(int n) {
    Enemy* slot = EnemySlot(n);
    User* l = LocalUser();
    if (!slot || !l) return;
    Enemy& e = *slot;
    if (e.lifeState == kEnemyFree) return;
    const EnemyRecord* r = e.Record();
    if (!r || e.damageType == 0 || r->base.ENABLE_NODAMAGE || e.invincible || !e.live || e.moveState == kMoveDying)
        return;
    if (e.moveState == kMoveKnockedUp) {
        // Counts calls spent in the knocked-up state; the 201st makes the enemy immune until it
        // bounces or gets up.
        if (++e.airSteps > 200) e.airImmune = 1;
    } else if (e.moveState >= kMoveBounce && e.moveState <= kMoveGettingUp) {
        e.airImmune = 0;
        e.airSteps = 0;
    }
    if (e.juggled) {
        // Holds for nine calls after a hit or miss; the tenth finds 9, clears the lock and may
        // already hit. comboHits grows on each of the ten, so it measures time under attack: 10
        // after the first hit's lock, 20 after the second.
        if (e.juggleSteps++ > 8) {
            e.juggleSteps = 0;
            e.juggled = 0;
        }
        ++e.comboHits;
    }
    if (l->actionState == kActHitStop) return;
    HitBox box;
    if (!OtherWeaponsThenTarget(n, box)) return;
    const bool down = e.moveState >= kMoveBounce && e.moveState <= kMoveGettingUp;
    // An enemy between bounce and getting up cannot be hit, nor can one still locked by the last
    // hit. HP is tested again because a projectile may just have killed it.
    if (!BoxOverlapsEnemy(box, e) || e.juggled || e.airImmune || down || !IsEnemyHittingBoxKind(box.kind) ||
        e.lifeState != kEnemyAlive || e.hp < 1)
        return;
    const bool missed = RollMissOn(*r, e, *l);
    if (missed) ShowMiss(n, e);
    AddEnemyHitTarget(n);
    if (!missed) {
        e.facing = TowardUser(l->facing);
        int d = e.ComputeDamageFrom(g_localUserIndex, 25 + EnemyRoll(25));
        ApplyType163Rule(e, *l, d);
        const bool critical = RollCriticalOn(*r, e, *l, d);
        e.AddHp(-d);
        ShowDamage(e, *r, d);
        CountLocalComboHit(g_localUserIndex);
        if (e.hp <= 0) {
            // The knocked-up state is set and sent before BeginDeath, which may then replace it
            // with the dying state.
            e.moveState = kMoveKnockedUp;
            e.sentMoveState = 255;
            e.comboHits = 0;
            e.UpdateMove();
            e.BroadcastMoveState(n);
            Enemy::BeginDeath(g_localUserIndex, n);
        }
        HitFeedback(n, e, *r, false);
        // A king that just died keeps its dying state rather than being pushed.
        if (e.moveState != kMoveDying) {
            // The third hit of a run finds comboHits at 20, above 15, and knocks the enemy up if
            // nothing else changed the count. An enemy already in the air stays in the knocked-up
            // state.
            e.moveState = e.comboHits > 15 || e.moveState == kMoveKnockedUp ? kMoveKnockedUp : kMovePushedBack;
            if (e.moveState == kMoveKnockedUp) e.comboHits = 0;
            e.sentMoveState = 255;
            e.UpdateMove();
            e.BroadcastMoveState(n);
            e.busyTimer = 1500;
        }
        Enemy::BroadcastHp(n, d, true, critical);
        e.busy = 1;
    }
    // Set after a miss as well, so a missed swing waits out the same lock.
    e.juggled = 1;
}

void Enemy::CheckLocalObjectHits(int n) {
    Enemy* slot = EnemySlot(n);
    User* l = LocalUser();
    if (!slot || !l) return;
    Enemy& e = *slot;
    l->HitEnemyWithAfterEffects(n);
    VehicleRam(n, e, *l);
    // With thrown hits on, hitCooldown2 is stepped here and again at the end, so it runs out in
    // about half as many calls as hitCooldown.
    StepHitGate(e.hitCooldown2);
    // Only the thrown objects depend on the option; the after-effects and the first vehicle ram
    // above have already run.
    if (!ThrownHitsOn()) return;
    if (l->zone == kTeamBattleZone && l->team == e.team) return;
    const EnemyRecord* r = e.Record();
    if (!r || r->base.ENABLE_NODAMAGE || !e.live || e.moveState == kMoveDying) return;
    ThrownObjectHits(n, e, *r, *l);
    StepHitGate(e.hitCooldown2);
}

void Enemy::CheckLocalSkillObjects(int n) {
    const Enemy* e = EnemySlot(n);
    const EnemyRecord* r = e ? e->Record() : nullptr;
    if (!r || r->base.ENABLE_NODAMAGE || e->invincible || !e->live || e->moveState == kMoveDying) return;
    if (User* l = FighterRow(g_localUserIndex)) l->HitEnemyWithSkillObjects(n);
}

void Enemy::TestLocalProjectiles(int n) { GetProjectileManager().ApplyProjectileHitsToEnemy(g_localUserIndex, n); }

void ApplyProjectileHitsToEnemy(int localRow, int n) {
    Enemy* slot = EnemySlot(n);
    User* l = UserRow(localRow);
    if (!slot || !l) return;
    Enemy& e = *slot;
    const EnemyRecord* r = e.Record();
    if (!r) return;
    // At most one projectile is settled per call. A miss ends the search too and leaves the
    // projectile alive, so it can roll again on the next call. Returning after a hit also avoids
    // walking on through Records() when a record has just been removed.
    for (Projectile& p : GetProjectileManager().Records()) {
        if (!p.Alive() || p.owner != localRow || !ProjectileHitsEnemy(p, e)) continue;
        if (RollMissOn(*r, e, *l)) {
            ShowMiss(n, e);
            return;
        }
        ApplyProjectileHit(n, e, *r, *l, p);
        return;
    }
}

void Enemy::TakeSpecialHit(int n, int minimum) {
    if (minimum == 0) minimum = 30 + EnemyRoll(20);
    TakeLocalSpecialHit(n, minimum, true);
}

void Enemy::TakeItemHit(int n) {
    // The stored value serves as the minimum damage; if it is still 0, TakeSpecialHit rolls one.
    if (const Enemy* e = EnemySlot(n)) Enemy::TakeSpecialHit(n, e->itemDamageMax);
}

void Enemy::TakeDamage(int n, int power) { Enemy::TakeSpecialHit(n, power); }
void Enemy::TakeItemDamage(int n) { Enemy::TakeItemHit(n); }

void Enemy::SetItemDamage(int n, int value) {
    // The random part is rolled once, when the value is stored, so later item hits on this enemy
    // share the same minimum.
    if (Enemy* e = EnemySlot(n)) e->itemDamageMax = value < 1 ? value + 30 + EnemyRoll(20) : value;
}

void Enemy::TakeThrownHit(int n) {
    Enemy* e = EnemySlot(n);
    User* l = LocalUser();
    const EnemyRecord* r = e ? e->Record() : nullptr;
    if (!r || !l || !ThrownHitsOn()) return;
    const int def = e->defense;
    // Varies the defense by about a thirtieth either way. For 300 it is 290 plus 0 to 19, so an
    // attackPower of 800 gives 102 down to 98 after the division by 5. The product is taken in 64
    // bits.
    int reduced = def - def / 30 + static_cast<int>(int64_t(GameRand()) * (def / 15) / 32768);
    if (reduced < 0) reduced = 0;
    int d = (l->attackPower - reduced) / 5;
    if (d < 10) d = 10;
    // Comes after the floor of 10, so an ENABLE_NOKILL enemy loses just 1.
    if (r->base.ENABLE_NOKILL) d = 1;
    CountLocalComboHit(g_localUserIndex);
    ClearAirState(*e);
    ApplySpecialHit(n, *e, *r, *l, d, true);
}

void TakeMissileHit(int n) { TakeLocalSpecialHit(n, 15 + EnemyRoll(10), false); }

// Works on this enemy but sends its messages under n, so n must be its own slot. It counts no
// combo hit and does not turn the enemy; quiet only holds back the notice to the peers.
void Enemy::TakeSpecialHitQuiet(int n, bool quiet) {
    User* l = LocalUser();
    const EnemyRecord* r = Record();
    if (!r || !l) return;
    ClearAirState(*this);
    ApplySpecialHit(n, *this, *r, *l, ComputeDamageFrom(g_localUserIndex, 15 + EnemyRoll(10)), false);
    if (!quiet) SendUdpCombatNotice(g_localUserIndex, -1, 6, -1);
}

// 25 gives 37.
int CriticalDamage(int damage) { return static_cast<int>(damage * 1.5); }

int Enemy::ComputeDamageToLocalPlayer(int) { return 30 + EnemyRoll(50); }

void Enemy::CheckHitOnLocalPlayer(int n) {
    Enemy* slot = EnemySlot(n);
    User* u = LocalUser();
    Game* game = g_pGame;
    if (!slot || !u || !game) return;
    Enemy& e = *slot;
    if (!e.live || u->fishingState != 0 || !u->visible || IsLocalPlayerInvincible()) return;
    const EnemyRecord* r = e.Record();
    if (!r) return;
    // The first 49 frames (0 to 48) of this fighter's super special cannot be hit.
    if (u->characterType == kFighterRaizinUp01 && u->actionState == kActAction && u->actionId == kActionSuperSpecial &&
        u->bodyAni.GetFrame() < 49)
        return;
    if (u->facing != 1 && u->facing != 2) return;
    const HitBox box = EnemyAttackBox(e);
    if (!BoxOverlapsBody(box, u->x, u->y, u->bodyWidth, u->bodyHeight)) return;
    // hitLock stays set after a hit, a guard or an evasion, so one swing is not settled again on
    // the next step, nor by another enemy, until it is cleared elsewhere.
    if (game->hitLock || game->downGuard) return;
    if ((u->hitReaction >= kReactBounce && u->hitReaction != kReactKnockHigh) || box.kind <= kHitNone) return;
    // Equip option 38 is the evasion. Setting hitLock below keeps the same swing from being rolled
    // until it hits.
    if (r->RollEvade(e.level, u->level, u->zone, u->SumEquipOption(38))) {
        GetEnemyMissileManager().SpawnMissText(u->x, u->y - u->bodyHeight / 2 - 40);
        u->SpawnHitSpark(2);
        PlaySoundEffect(kMissSound);
        game->hitLock = 1;
        return;
    }
    const int s = e.moveState;
    // The range test must come first, because the state is used as an index into ATTACK. Outside
    // the five attack states a hit can be guarded.
    const bool unguardable = s >= kMoveAttack1 && s <= kMoveAttack5 && !r->base.ATTACK[s - kMoveAttack1].GUARD;
    // With bossFlagB set, guarding does not help and the player is neither turned nor hidden. A
    // player already in knock-back or a later reaction takes no damage, yet hitLock is still set.
    if (e.bossFlagB) {
        if (u->hitReaction < kReactKnockBack) {
            const int d = TakeDamageFromEnemy(*u);
            int reaction = 1;
            if (u->hp <= 0 || u->jumping == 1 || u->falling == 1) {
                reaction = 2;
                game->comboSteps = 0;
            }
            SendUdpBeingHit(reaction, u->facing, -1, d);
            u->visible = 1;
            PlayHurtSet(*u);
        }
    } else {
        const bool facesEnemy = u->facing != e.facing;
        // Guarding needs opposite facings; positions are not compared. Box kinds up to 2 are held,
        // higher ones break the guard.
        const bool guardHolds = u->guarding && !unguardable && facesEnemy && box.kind <= 2;
        const bool guardBroken = u->guarding && !unguardable && facesEnemy && box.kind > 2;
        if (guardHolds) {
            if (!u->jumping) {
                // The slide follows the enemy's facing, 15 to the left for facing 2, and is left
                // out in the air.
                u->x = static_cast<int16_t>(u->x + (e.facing == 2 ? -kGuardSlide : kGuardSlide));
                u->moveSpeed = kGuardSlide;
            }
            u->AddHp(-kGuardCost, u->Row());
            u->SpawnHitSpark(2);
            PlaySoundEffect(kMissSound);
            // The guard's HP cost can kill, and then the peers get a being-hit message with
            // reaction 2 instead of a guard.
            if (u->hp <= 0) SendUdpBeingHit(2, u->facing, -1, 0);
            else SendUdpAttackHit(u->facing, 0, -1);
        } else {
            // Turned before the message is sent, since it carries the facing. The guard test above
            // has already used the old one.
            u->facing = e.facing == 1 ? 2 : 1;
            const int d = TakeDamageFromEnemy(*u);
            int reaction = 1;
            if (u->hp <= 0 || game->comboSteps > kLongStun || u->jumping == 1 || u->falling == 1 || u->suspended ||
                (e.bossFlagA && !guardBroken)) {
                reaction = 2;
                game->comboSteps = 0;
            }
            SendUdpBeingHit(reaction, u->facing, -1, d);
            // A king's hit does not hide the player, so it gives no pause from further hits beyond
            // hitLock.
            if (!e.king) {
                u->visible = 0;
                u->respawnCounter = kHiddenAfterHit;
            }
            PlayHurtSet(*u);
            // A broken guard costs full damage but spares the player the trap.
            if (!guardBroken) BoobyTrapAfterHit(e);
        }
    }
    game->hitLock = 1;
    g_FightSeams.ReportLocalDeath(-10);
}

void StunEnemyByThrow(int n) {
    Enemy* e = EnemySlot(n);
    if (!e || e->king) return;
    // Changes only this client's slot; ThrownObjectHits tells the peers with its own notice.
    e->moveState = kMoveStunned;
    e->busy = 1;
    e->busyTimer = kThrowStunMs;
}


void Enemy::BroadcastHp(int n, int damage, bool hitStop, bool critical) {
    // The player's hit stop starts before the HP message and the enemy's after it. The message
    // carries the flag reversed.
    if (hitStop) StartUserHitStop(g_localUserIndex);
    Enemy::SendHpState(n, damage, !hitStop, critical);
    if (hitStop) Enemy::StartHitStop(n, g_localUserIndex);
}
