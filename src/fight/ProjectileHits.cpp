/*
 * Decides what other players' projectiles do to the local player and what the local player does to
 * them. The four passes over the manager's records cover body hits, clashes, cutting moves and the
 * counter move; they filter by overlap and kind, then ask Hostile whether the owner may act. A
 * pass handles at most one projectile per call and tells the peers before it drops or hands over a
 * record, since the message reads that record. A failed Hostile test ends the pass instead of
 * skipping to the next projectile.
 */
#include "fight/ProjectileHits.h"

#include "core/Game.h"
#include "core/GameState.h"
#include "fight/ActionStates.h"
#include "fight/Damage.h"
#include "fight/EffectMessages.h"
#include "fight/FightSeams.h"
#include "fight/HitMessages.h"
#include "fight/Invincibility.h"
#include "fight/ProjectileMessages.h"
#include "fight/Projectiles.h"
#include "fight/UserUpdate.h"
#include "media/SoundFrontDoor.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {
constexpr int kClashSound = 12;
constexpr int kStoneJumpFrame = 19;
constexpr int kStoneHitFrame = 26;

// Multiplies before dividing to stay in integers: a GameRand result of 16384 with n 100 gives 50.
int RandomBelow(int n) { return GameRand() * n / 32768; }

bool Transformed(const User& u) { return u.monsterChange.IsActive(); }

uint8_t Flipped(uint8_t facing) { return facing == kFacingLeft ? kFacingRight : kFacingLeft; }

bool InWarZone(const User& l) { return g_GuildWarPhase != 0 && l.zone >= kCastleTownZone && l.zone <= kLastCastleZone; }

bool InParty(const User& l, const User& o) { return l.partyId >= 0 && g_PartyList.ContainsName(o.accountId.c_str()); }

enum class Pass { Hit, Clash, Reflect };

// Whether owner O's projectile may act on the local player L; false ends the
// caller's whole pass.
bool Hostile(User& o, const User& l, int ownerRow, Pass pass) {
    // The order matters: match rules come first, then training, tutorial, war zone and team
    // battle, and the monster, fight flag and party tests apply just to what is left.
    if (GAME_SUN == kStateMatch) {
        if (pass == Pass::Reflect) return true;
        if (!g_FightSeams.RoomAllowsHitOnLocalPlayer() || !g_FightSeams.RoomTeamsDiffer(ownerRow)) return false;
        if (pass == Pass::Hit && g_pGame && g_pGame->matchRules[0]) {
            // This test has a side effect: a Hit pass under this rule also clears the owner's
            // attack power.
            o.attackPower = 0;
            return false;
        }
        return true;
    }
    if (GAME_SUN == kStateTraining) return true;
    if (pass != Pass::Reflect && l.zone == kTutorialZone) return true;
    // A body hit needs different teams here; clashes and reflections need different guilds as
    // well.
    if (InWarZone(l)) return o.team != l.team && (pass == Pass::Hit || o.guildId != l.guildId);
    if (l.zone == kTeamBattleZone) return o.team != l.team;
    const bool oT = Transformed(o), lT = Transformed(l);
    // Two transformed players do not fight. If one of the two is transformed, the fight flag and
    // the owner's hostile mark are not needed; if neither is, both are required.
    if (oT && lT) return false;
    if (!oT && !lT && !(g_FightEnabled && o.hostile)) return false;
    return !InParty(l, o);
}

bool Overlaps(int left, int top, int right, int bottom, const Projectile& p) {
    return left < p.Right() && p.Left() < right && top < p.Bottom() && p.Top() < bottom;
}

// The guarded hit: 30 HP whatever the power.
void GuardedProjectileHit(User& l, int ownerRow) {
    // HP is lowered first because the branch below reads the new value to choose between the death
    // message and the ordinary guarded one.
    l.SetHp(l.hp - kGuardedCost, g_localUserIndex);
    l.SpawnHitSpark(kGuardSpark);
    PlaySoundEffect(kGuardSound);
    if (l.hp <= 0) {
        g_FightSeams.ReportRoomDeath(ownerRow);
        SendUdpBeingHit(2, l.facing, ownerRow, 0);
    } else {
        SendUdpAttackHit(l.facing, 1, ownerRow);
    }
    g_FightSeams.ReportLocalDeath(ownerRow);
}

void UnguardedProjectileHit(User& l, Projectile& p) {
    const int ownerRow = p.owner;
    const bool wasGuarding = l.guarding != 0;
    if (!Transformed(l)) {
        l.facing = Flipped(p.facing);
        p.power = BotHitDamage(p.power, l.defence);
    } else {
        // A transformed player ignores the projectile's own power and defence: a GameRand result
        // of 16384 gives 200 damage. The facing also stays as it was.
        p.power = 150 + RandomBelow(100);
    }
    l.SetHp(l.hp - p.power, g_localUserIndex);
    if (!wasGuarding) g_FightSeams.SpawnDustPuff(l.dustEffects[RandomBelow(3)], l.x, l.y, l.facing);
    // A target in the air gets the same message value, 2, as one with no HP left.
    if (!IsInAir(l) && l.hp > 0) {
        SendUdpBeingHit(p.kind == 26 ? 6 : 1, l.facing, ownerRow, 0);
    } else {
        g_FightSeams.ReportRoomDeath(ownerRow);
        SendUdpBeingHit(2, l.facing, ownerRow, 0);
    }
    g_FightSeams.ReportLocalDeath(ownerRow);
    PlayHurtSet(l);
}

// actionId counts just while the state is kActAction, so both are tested together.
bool LocalActs(const User& l, int type, int action) {
    return l.characterType == type && l.actionState == kActAction && l.actionId == action;
}
}  // namespace

bool ProjectileOverlapsBody(const Projectile& p, int bx, int by, int kx, int ky) {
    return Overlaps(bx - kx, by - ky, bx + kx, by, p);
}

bool ProjectileOverlapsBox(const Projectile& p, const HitBox& box) {
    return Overlaps(box.left, box.top, box.right, box.bottom, p);
}

bool ProjectilesOverlap(const Projectile& a, const Projectile& b) {
    return Overlaps(a.Left(), a.Top(), a.Right(), a.Bottom(), b);
}

// Tick 0 limits most damaging kinds to one hit per animation frame. The early return comes before
// any counter changes, so contacts during a hit reaction are not counted.
bool ProjectileHitsBody(Projectile& p, int bx, int by, int kx, int ky, int hitReaction, bool& birdToggle) {
    if (hitReaction != kReactNone || IsNonDamagingProjectileKind(p.kind)) return false;
    const int f = p.ani.GetFrame();
    const bool first = p.ani.Tick() == 0;
    const bool overlap = ProjectileOverlapsBody(p, bx, by, kx, ky);
    switch (p.kind) {
    case 11:
    case 12:
        if (!overlap) return false;
        // The jump hits at once, and frame 26 then hits on each call that still overlaps.
        if (f == kStoneJumpFrame) {
            p.ani.SetFrame(kStoneHitFrame);
            SendUdpCombatNotice(p.owner, p.owner, kNoticeProjectileFrameJump, p.kind);
            return true;
        }
        return f == kStoneHitFrame;
    case 15: return overlap && first && (f == 13 || f == 20);
    case 17: {
        if (f % 3 != 0 || !first) return false;
        if (overlap) return true;
        // the reach: 270 px towards the facing, 115 px above the box
        const int left = p.facing == kFacingLeft ? p.Right() - 270 : p.Left();
        const HitBox reach{left, p.Top() - 115, left + 270, p.Top()};
        return BoxOverlapsBody(reach, bx, by, kx, ky);
    }
    case 18:
        if (!overlap) return false;
        // The flip happens on each overlapping call, but a hit needs the first tick as well. The
        // toggle belongs to the caller, so several kind 18 projectiles share it.
        birdToggle = !birdToggle;
        return first && birdToggle;
    case 19: return overlap && p.animation == 3 && f > 1 && first;
    case 20: {
        if (f % 3 != 0 || !first) return false;
        // Only multiples of 3 get this far, so this picks out frame 12, which uses the
        // projectile's own box; the others use the 80 by 60 px box around its position.
        if (f >= 10 && f <= 12) return overlap;
        const HitBox near{p.x - 40, p.y - 60, p.x + 40, p.y};
        return BoxOverlapsBody(near, bx, by, kx, ky);
    }
    case 22: return overlap && f % 4 == 0 && first;
    case 25: return false;
    case 26: return overlap && first && (f == 0 || f == 2 || f == 4);
    case 27:
    case 28:
    case 29: {
        if (!overlap || !first) return false;
        // Counts the first ticks that overlap and hits on contacts 0, 3, 6 and so on.
        const bool hit = p.contactCount % 3 == 0;
        ++p.contactCount;
        return hit;
    }
    case 30: return overlap && first;
    default: return overlap;
    }
}

bool IsProjectileCuttingMove() {
    const User* l = LocalUser();
    if (!l) return false;
    return LocalActs(*l, 21, 12) || LocalActs(*l, 0, 40) || LocalActs(*l, 12, 40) || LocalActs(*l, 23, 42);
}

bool IsCounterMove() {
    const User* l = LocalUser();
    return l && LocalActs(*l, 13, 41);
}

// Not the same list as the unbreakable kinds: 14 stops the counter move though it can be broken,
// and 27 to 29 do not stop it though they are unbreakable.
bool StopsCounterMove(int kind) {
    switch (kind) {
    case 11: case 12: case 14: case 15: case 17: case 18: case 19: case 20: case 22: case 24: case 25: case 26:
    case 41: case 42: case 43:
        return true;
    default: return kind >= 30 && kind <= 38;
    }
}

HitBox LocalAttackBox(const User& l) {
    HitBox box;
    const int animation = l.motion, frame = l.bodyAni.GetFrame();
    const CollisionSet& set = l.bodyCollision;
    // No box in this frame: nothing to cut with.
    if (!set.FindBox(animation, frame)) return box;
    const int left = set.GetLeft(animation, frame), right = set.GetRight(animation, frame);
    // The edges swap when mirrored: at x 400 with left 10 and right 60, the box is 410 to 460
    // facing right and 340 to 390 facing left.
    box.left = l.facing == kFacingLeft ? l.x - right : l.x + left;
    box.right = l.facing == kFacingLeft ? l.x - left : l.x + right;
    box.top = l.y + set.GetTop(animation, frame);
    box.bottom = l.y + set.GetBottom(animation, frame);
    box.kind = set.GetKind(animation, frame);
    return box;
}

void ProjectileManager::ApplyProjectileHitsToLocalPlayer() {
    User* l = LocalUser();
    if (!l) return;
    const int local = g_localUserIndex;
    for (Projectile& p : records_) {
        if (!p.Alive() || p.owner == local) continue;
        if (IsLocalPlayerInvincible()) return;
        // This test runs before Hostile, so frame jumps and contact counts advance even for an
        // owner who may not hurt the player.
        if (!ProjectileHitsBody(p, l->x, l->y, l->bodyWidth, l->bodyHeight, l->hitReaction, g_BirdHitToggle))
            continue;
        User* o = UserRow(p.owner);
        if (!o || !Hostile(*o, *l, p.owner, Pass::Hit)) return;
        // The guard works just against a projectile flying opposite to the player's facing.
        if (l->guarding && l->facing != p.facing) GuardedProjectileHit(*l, p.owner);
        else UnguardedProjectileHit(*l, p);
        if (!IsUnbreakableProjectileKind(p.kind)) {
            SendUdpCombatNotice(p.owner, p.owner, kNoticeProjectileRemoved, p.kind);
            RemoveRecord(&p);
        }
        // Erasing a record invalidates the loop's position, so the pass must end here; it also
        // keeps to one hit per call.
        return;
    }
}

void ProjectileManager::CheckProjectileClashes() {
    User* l = LocalUser();
    if (!l) return;
    const int local = g_localUserIndex;
    for (Projectile& p : records_) {
        if (!p.Alive() || p.owner == local) continue;
        // This is the oldest breakable projectile of the local player; later ones are not compared
        // while it lives.
        Projectile* m = FindClashingProjectile(local);
        if (!m || !ProjectilesOverlap(*m, p) || l->hitReaction != kReactNone) continue;
        User* o = UserRow(p.owner);
        if (!o || !Hostile(*o, *l, p.owner, Pass::Clash)) return;
        PlaySoundEffect(kClashSound);
        // An unbreakable opponent makes the clash sound, but both records stay.
        if (IsUnbreakableProjectileKind(p.kind)) return;
        SendUdpProjectileClash(local, p.owner, m->kind, p.kind, kNoticeProjectileClash);
        RemoveRecord(m);
        RemoveRecord(&p);
        return;
    }
}

void ProjectileManager::CheckLocalAttackOnProjectiles() {
    User* l = LocalUser();
    if (!l || !IsProjectileCuttingMove() || Transformed(*l)) return;
    const int local = g_localUserIndex;
    const HitBox box = LocalAttackBox(*l);
    for (Projectile& p : records_) {
        if (!p.Alive() || p.owner == local || !ProjectileOverlapsBox(p, box)) continue;
        if (IsUnbreakableProjectileKind(p.kind)) return;
        User* o = UserRow(p.owner);
        if (!o || !Hostile(*o, *l, p.owner, Pass::Reflect)) return;
        // A projectile flying the way the player faces is coming from behind and cannot be turned.
        if (l->facing == p.facing) continue;
        p.facing = Flipped(p.facing);
        // The message needs the previous owner, so it goes out before ChangeOwner, but after the
        // facing is flipped.
        SendUdpProjectileHandover(p.owner, p.facing, p.kind);
        ChangeOwner(p, local);
        return;
    }
}

void ProjectileManager::CheckCounterMoveOnProjectiles() {
    User* l = LocalUser();
    if (!l || !IsCounterMove() || Transformed(*l)) return;
    const int local = g_localUserIndex;
    const HitBox box = LocalAttackBox(*l);
    for (Projectile& p : records_) {
        if (!p.Alive() || p.owner == local || !ProjectileOverlapsBox(p, box)) continue;
        if (StopsCounterMove(p.kind)) return;
        User* o = UserRow(p.owner);
        if (!o || !Hostile(*o, *l, p.owner, Pass::Reflect)) return;
        if (l->facing == p.facing) continue;
        l->SpawnHitSpark(kGuardSpark);
        p.facing = Flipped(p.facing);
        SendUdpCombatNotice(p.owner, p.owner, kNoticeProjectileRemoved, p.kind);
        RemoveRecord(&p);
        return;
    }
}

// The local player's oldest breakable projectile is spent against the after effect with this
// serial. The effect is removed from the local copy of that row, and the peers are told of both.
void ProjectileManager::ClashWithAfterEffect(int row, int effectSerial) {
    User* l = LocalUser();
    User* u = UserRow(row);
    if (!l || !u || l->zone == kTeamBattleZone || GAME_SUN == kStateTraining) return;
    if (InWarZone(*l) && (u->guildId == l->guildId || u->team == l->team)) return;
    if (InParty(*l, *u)) return;
    const int local = g_localUserIndex;
    Projectile* m = FindClashingProjectile(local);
    if (!m) return;
    PlaySoundEffect(kClashSound);
    SendUdpCombatNotice(local, local, kNoticeProjectileRemoved, m->kind);
    RemoveRecord(m);
    SendUdpMotionSyncValue(local, row, effectSerial);
    for (auto it = u->afterEffects.begin(); it != u->afterEffects.end(); ++it) {
        if (it->serial != effectSerial) continue;
        u->afterEffects.erase(it);
        // The erased iterator is no longer valid, so the loop must stop here.
        break;
    }
}

void ProjectileManager::ApplyProjectileHitsToEnemy(int localRow, int enemySlot) {
    g_FightSeams.ProjectileHitsOnEnemy(localRow, enemySlot);
}
