/*
 * Settles what enemy missiles hit and what hits them. RunMissileHitTests takes a missile through
 * three tests: player projectiles against it, the local player's attack against it, then the
 * missile against the local player. The first two concern breakable kinds, whose hp and serial
 * PrepareBreakableMissile must set beforehand. LoseHp lowers that hp and tells the party, and
 * ApplyMissileHpChange merges such a message at the receiver. Some kinds hurt the player without a
 * box test, through ApplyMissilePlayerEffect.
 */
#include "enemies/EnemyMissileHits.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "core/Game.h"
#include "core/Hooks.h"
#include "enemies/BoobyTraps.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/EnemyMissiles.h"
#include "enemies/EnemyPeers.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "fight/Damage.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "fight/HitMessages.h"
#include "fight/HitReactions.h"
#include "fight/Invincibility.h"
#include "fight/Projectiles.h"
#include "items/ItemAniTables.h"
#include "media/SoundFrontDoor.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "platform/GameRandom.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "player/UserUpkeep.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {

constexpr int kEnemyKiller = -10;
constexpr int kEvasionOption = 38;
constexpr int kBreakSound = 4;
constexpr int kBreakSpark = 134;
constexpr int kGuardPushBack = 15;
constexpr int kKnockDownSteps = 15;
constexpr int kKnockOutMotion = 16;

bool In(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The enemy of the missile's owner slot 0..49, null for any other owner.
Enemy* OwnerOf(const EnemyMissile& m) { return m.ownerSlot >= 0 && m.ownerSlot < kEnemySlots ? EnemySlot(m.ownerSlot) : nullptr; }

// An enemy in the owner slot comes first; only without one is the thrower looked at. Null when
// neither gives a record, and ComputeDamage then yields 0 for kinds other than 24.
const EnemyRecord* OwnerRecord(const EnemyMissile& m) {
    if (const Enemy* e = OwnerOf(m)) return e->Record();
    // a changed player's missile strikes as its monster's would
    const User* thrower = m.throwerRow >= 0 ? UserRow(m.throwerRow) : nullptr;
    return thrower && thrower->monsterChange.IsActive() ? FindEnemyRecord(thrower->monsterChange.GetId()) : nullptr;
}

void JumpTo(EnemyMissile& m, int frame) {
    m.ani.Reset();
    m.ani.SetFrame(frame);
}

void StartTrap(int type) {
    BoobyTrapManager& traps = GetBoobyTrapManager();
    // Peers hear of the trap only when the spawn succeeded here.
    if (traps.Spawn(type, g_localUserIndex)) SendUdpBoobyTrap(type);
}

bool NoTrapOnLocal() { return GetBoobyTrapManager().GetTrapTypeOn(g_localUserIndex) == -1; }

bool Chance(int percent) { return EnemyRoll(100) < percent; }

void TrapsOfKind(int kind) {
    if (kind == 37 || kind == 38) {
        // The chance is rolled first, so a random number is drawn even when the player already
        // carries a trap.
        if (Chance(40) && NoTrapOnLocal()) StartTrap(kTrapIceNeedle);
    } else if (kind == 121) {
        if (NoTrapOnLocal()) StartTrap(kTrapIceNeedle);
    } else if (kind == 35) {
        if (Chance(5) && NoTrapOnLocal()) StartTrap(kTrapConfusion);
    } else if (kind == 27) {
        if (!Chance(40)) return;
        // Picks kTrapSnake or the trap number after it.
        const int beast = kTrapSnake + EnemyRoll(2);
        // the flash and the beast come together: one check for both
        if (!NoTrapOnLocal()) return;
        StartTrap(kTrapChangeFlash);
        StartTrap(beast);
    } else if (kind == 112 || kind == 126) {
        if (NoTrapOnLocal()) StartTrap(kTrapConfusion);
    }
}

struct Box {
    int left, top, right, bottom;
};

Box MissileBox(const EnemyMissile& m, int kx, int ky) {
    const int x = m.GetX(), y = m.GetY(), f = m.ani.GetFrame();
    // The starting box reaches kx and ky to each side of the missile's point; y grows downwards.
    // The kinds below then cut or stretch it.
    Box b{x - kx, y - ky, x + kx, y + ky};
    auto archTop = [&](std::initializer_list<int> tops) {
        // frames 0..5 rise, 6..10 mirror them
        const int i = f <= 5 ? f : 10 - f;
        // For kind 59, frame 5 gives the peak of 182, and frame 8 mirrors to index 2, so the top
        // is y - 102. Outside frames 0 to 10 the top stays at y - ky.
        if (f >= 0 && f <= 10) b.top = y - *(tops.begin() + i);
    };
    const int k = m.kind;
    if (k == 59) {
        archTop({49, 70, 102, 135, 160, 182});
    } else if (k == 54) {
        archTop({86, 119, 162, 215, 256, 289});
    } else if (In(k, {52, 76, 84, 87, 88, 89, 90, 91, 101, 120, 121, 123, 125})) {
        b.bottom = y;
        if (k == 90 || k == 91) {
            // Facing 1 looks right, so this takes 150 pixels off the rear.
            if (m.facing == 1) b.left += 150;
            else b.right -= 150;
        }
    } else if (k == 85) {
        // This kind strikes only ahead of its point; with another facing value both sides remain.
        if (m.facing == 1) {
            b.left = x;
            b.right = x + kx;
        } else if (m.facing == 2) {
            b.left = x - kx;
            b.right = x;
        }
    } else if (k == 58) {
        b.bottom = y;
    }
    if (In(k, {34, 35, 36, 37, 38, 111, 112, 126})) b.bottom = y;
    return b;
}

void DamageHit(EnemyMissile& m, User& u) {
    Game& game = *g_pGame;
    // Turns the player towards the oncoming missile; a facing other than 1 or 2 leaves the
    // player's own.
    u.facing = m.facing == 1 ? 2 : m.facing == 2 ? 1 : u.facing;
    const int d = m.ComputeDamage(u.defence);
    u.AddHp(-d, u.Row());
    g_FightSeams.SpawnDustPuff(u.dustEffects[EnemyRoll(3)], u.x, u.y, u.facing);
    // Read after the hp loss, so a fatal blow takes the heavy reaction. A long combo or a player
    // in the air, running or suspended takes it too, and only that branch clears the combo count.
    if (u.hp < 1 || game.comboSteps > kKnockDownSteps || u.jumping == 1 || u.falling == 1 || u.running == 1 ||
        u.suspended) {
        SendUdpBeingHit(2, u.facing, -1, d);
        game.comboSteps = 0;
    } else {
        SendUdpBeingHit(1, u.facing, -1, d);
    }
    PlayHurtSet(u);
}

void GuardHolds(User& u) {
    // Only a guard on the ground is pushed, backwards from the player's facing.
    if (!u.jumping) {
        u.x = static_cast<int16_t>(u.facing == 1 ? u.x - kGuardPushBack : u.x + kGuardPushBack);
        u.moveSpeed = kGuardPushBack;
    }
    // A guard costs a fixed amount whatever the missile's power, but it can still kill; hence the
    // hp test below.
    u.AddHp(-kGuardCost, u.Row());
    u.SpawnHitSpark(2);
    PlaySoundEffect(kMissSound);
    if (u.hp < 1) SendUdpBeingHit(2, u.facing, -1, 0);
    else SendUdpAttackHit(u.facing, 0, -1);
}

// Breaking by a local hit; a peer's message breaks kind 115 at once instead.
void Break(EnemyMissile& m, bool local) {
    // At 0, late hp messages for this missile are turned away by ApplyMissileHpChange.
    m.hp = 0;
    // The kinds with a breaking motion play on from a set frame. The state or frame they are given
    // also makes IsBreakable false: kind 53 needs state 1 and gets 2, kind 75 needs a positive
    // state and gets -1, kind 123 needs frame 7 and gets 15.
    switch (m.kind) {
    case 53:
        m.state = 2;
        m.counter = 0;
        JumpTo(m, 27);
        break;
    case 75:
        m.state = -1;
        m.counter = 0;
        JumpTo(m, 40);
        break;
    case 115:
        if (!local) {
            m.End();
            break;
        }
        JumpTo(m, 16);
        m.state = 2;
        break;
    case 123:
        JumpTo(m, 15);
        break;
    default:
        m.End();
        break;
    }
}

void LoseHp(EnemyMissile& m, int kx, int ky, int amount) {
    PlaySoundEffect(kBreakSound);
    const int x = m.GetX(), y = m.GetY();
    // The spark lands at a random point of the box that stands on the missile's point, kx to each
    // side and ky high.
    const int sx = x - kx + EnemyRoll(2 * kx);
    const int sy = y - EnemyRoll(ky);
    GetEnemyMissileManager().SpawnHitSpark(sx, sy, kBreakSpark, 2);
    // The subtraction must come before the message, which carries the new hp beside the change.
    m.hp -= amount;
    m.SendHpChange(-amount);
}

// Shared by all missiles and all projectiles of kind 18.
bool g_birdToggle = false;

bool ProjectileHitsMissile(Projectile& p, const Box& mb, int my) {
    const int px = p.x, py = p.y, f = p.ani.GetFrame(), t = p.ani.Tick();
    // The projectile's box fields are distances from its point. The lower edge is the missile's
    // own y, not the box's bottom.
    const bool overlap = mb.left < px + p.boxRight && px - p.boxLeft < mb.right && mb.top < py + p.boxDown &&
                         py - p.boxUp < my;
    switch (p.kind) {
    case 11:
    case 12:
        return overlap && (f == 19 || f == 26);
    case 15:
        // Tick 0 comes once in a frame, so a frame that lasts several steps strikes once.
        return overlap && In(f, {11, 12, 13, 20}) && t == 0;
    case 17:
        return false;
    case 18: {
        const bool was = g_birdToggle;
        // Flips at each test, hit or miss, so only every second test of this kind can strike.
        g_birdToggle = !g_birdToggle;
        return !was && overlap && t == 0;
    }
    case 19:
        return p.animation == 3 && f > 1 && overlap && t == 0;
    case 20:
        // In frames 10 to 12 the projectile's own box counts, and of these only 12 divides by 3.
        // Other frames use a fixed box, 40 to each side and 60 high, and strike at 0, 3, 6, 9, 15
        // and so on.
        if (Between(f, 10, 12)) return overlap && t == 0 && f % 3 == 0;
        return mb.left < px + 40 && px - 40 < mb.right && mb.top < py && py - 60 < my && t == 0 && f % 3 == 0;
    case 22:
        return overlap && t == 0 && f % 4 == 0;
    case 30:
        return overlap && t == 0;
    default:
        return overlap;
    }
}

}  // namespace

bool EnemyMissile::CanHitLocalPlayer() const {
    const EnemyMissile& m = *this;
    const int k = m.kind, f = m.ani.GetFrame();
    if (Between(k, 40, 42)) return f < 4;
    // These kinds don't hurt by touch. Kinds 115, 116 and 124 among them act through
    // ApplyMissilePlayerEffect instead.
    if (In(k, {53, 56, 60, 63, 64, 66, 74, 75, 86, 122, 123, 124}) || Between(k, 92, 96) || Between(k, 102, 110) ||
        Between(k, 113, 118))
        return false;
    if (k == 62) return f >= 10 && f <= 50;
    if (In(k, {76, 120, 125})) return f <= 0;
    if (k == 84 || k == 85) return m.state != 0;
    if (k == 87) return m.state != 1;
    if (k == 112 || k == 126) return f >= 6 && f <= 9;
    if (k == 58) return f != 0;
    return true;
}

int EnemyMissile::ComputeDamage(int defence) const {
    const EnemyMissile& m = *this;
    // Comes before the record lookup, so this kind costs 1 hp even without an owner.
    if (m.kind == 24) return 1;
    const EnemyRecord* r = OwnerRecord(m);
    if (!r) return 0;
    const int level = r->base.LEVEL;
    const int power = m.power - std::max(defence, 0);
    // Level 17, power 300 and defence 100 give 100 / 50.0 * 200 = 400. The last line takes off 400
    // / 30 = 13 and adds 0 to 25, so the result is 387 to 412.
    int d = static_cast<int>((level * 5 + 15) / 50.0 * power);
    // Defence above the power makes the value negative; this floor, 34 to 50 at level 17, takes
    // over then.
    const int floor = 2 * level + GameRand() * level / 32768;
    if (d < floor) d = floor;
    return d - d / 30 + static_cast<int>(int64_t(d / 15) * GameRand() / 32768);
}

void KnockOutLocalPlayer() {
    User* u = LocalUser();
    if (!u || !g_pGame) return;
    // The free camera starts from the place where the player fell.
    g_FreeCameraX = u->x;
    g_FreeCameraY = u->y;
    g_pGame->knockedOut = 1;
    u->motion = kKnockOutMotion;
    u->verticalImpulse = 8;
    u->verticalImpulseCounter = 0;
    u->previousActionState = 0;
    u->actionState = kActHurt;
    u->hitReaction = 2;
    // A holder of the potion is offered the revive menu; otherwise the get-up request goes out at
    // once. The inner test keeps a second blow from restarting a running countdown.
    if (HasLifePotion()) {
        if (!IsMenuOpen(kMenuRevive)) {
            if (g_pUiState) g_pUiState->StartReviveCountdown();
            OpenMenu(kMenuRevive);
        }
    } else {
        g_FightSeams.SendGetUp(0);
    }
    SendUdpHp(0);
    SendUdpActionState(1);
}

void EnemyMissile::HitLocalPlayer(int kx, int ky) {
    EnemyMissile& m = *this;
    User* up = LocalUser();
    Game* game = g_pGame;
    // The tests from here to the evasion roll have no effect on the player, so a missile that
    // fails one may be tested again at the next step.
    if (!up || !game || !m.CanHitLocalPlayer()) return;
    User& u = *up;
    const Enemy* owner = OwnerOf(m);
    if (g_MapInfo && g_MapInfo->zone == kTeamBattleZone && m.ownerSlot >= 0 && owner && u.team == owner->team) return;
    const EnemyMissileRecord* record = FindMissileRecord(m.kind);
    if (!record) return;
    if (u.monsterChange.IsActive() || u.fishingState != 0 || !u.visible || IsLocalPlayerInvincible()) return;

    const Box b = MissileBox(m, kx, ky);
    const int X = u.x, Y = u.y, kxu = u.bodyWidth, kyu = u.bodyHeight;
    // The player's box stands on the feet: Y is its bottom and Y - kyu its top. Edges that merely
    // touch don't count: a missile ending at 100 misses a player whose left side is at 100.
    if (b.right <= X - kxu || X + kxu <= b.left || b.bottom <= Y - kyu || Y <= b.top) return;
    if (game->hitLock || game->downGuard) return;
    if (u.hitReaction > kReactKnockBack && u.hitReaction != kReactKnockHigh) return;
    if (m.kind == 35 && !Between(m.ani.GetFrame(), 6, 9)) return;

    if (u.zone != kTeamBattleZone && m.ownerSlot >= 0 && m.ownerSlot < kEnemySlots) {
        const EnemyRecord* r = OwnerRecord(m);
        if (!r) return;
        // Only missiles from enemy slots outside the team battle can be evaded. An evasion sets
        // hitLock too, or the same missile would roll again at the next step.
        if (r->RollEvade(owner->level, u.level, u.zone, u.SumEquipOption(kEvasionOption))) {
            GetEnemyMissileManager().SpawnMissText(X, Y - kyu / 2 - 40);
            u.SpawnHitSpark(2);
            PlaySoundEffect(kMissSound);
            game->hitLock = 1;
            return;
        }
    }

    // Comes before the guard is looked at, so a guarded hit can start a trap as well.
    TrapsOfKind(m.kind);

    const int guard = record->base.MISSILE_GUARD_TYPE;
    const int k = m.kind;
    if (guard == 0 && (In(k, {52, 62, 65}) || (k == 58 && m.ani.GetFrame() > 0))) {
        // these hurt once a frame for as long as they touch
        if (m.ani.Tick() == 0) {
            u.AddHp(-m.ComputeDamage(u.defence), u.Row());
            if (u.hp < 1) KnockOutLocalPlayer();
        }
    } else if (guard == 0) {
        DamageHit(m, u);
        game->hitLock = 1;
    } else if (guard == 1 || guard == 2) {
        if (k == 24) {
            // Skips ahead to frame 3 unless the missile is already there or beyond.
            if (m.ani.GetFrame() < 3) m.ani.SetFrame(3);
            m.Stop();
        }
        // A guard holds only against a missile from the front, that is, one whose facing differs
        // from the player's.
        if (!u.guarding || u.facing == m.facing) DamageHit(m, u);
        else GuardHolds(u);
        // Type 1 is used up by the hit, guarded or not. Type 2 lives on, and hitLock keeps it from
        // striking again at once.
        if (guard == 1) m.End();
        game->hitLock = 1;
    }
    g_FightSeams.ReportLocalDeath(kEnemyKiller);
}

// No box is compared here: the kind, state and frame alone decide, wherever the player stands.
void ApplyMissilePlayerEffect(EnemyMissile& m, bool ended) {
    User* u = LocalUser();
    if (!u) return;
    const int row = g_localUserIndex;
    const int f = m.ani.GetFrame(), t = m.ani.Tick();
    auto blow = [&](int amount) {
        u->AddHp(-amount, u->Row());
        if (u->hp < 1) KnockOutLocalPlayer();
    };
    switch (m.kind) {
    case 115:
        if (m.state == 0) {
            // Takes 30 hp at the start of frames 1, 6, 11 and so on.
            if (f % 5 == 1 && t == 0 && u->hp > 0) blow(30);
        } else if (m.state == 1) {
            // The full power falls once, at the start of frame 26; every other step of this state
            // sends the heavy hit instead.
            if (f == 26 && t == 0) {
                if (u->hp > 0) blow(m.power);
            } else {
                SendUdpBeingHit(2, u->facing, -1, 0);
            }
        }
        break;
    case 116:
        if (!ended) break;
        // Above 500 hp the player is left with exactly 500: 2000 becomes 500. At 500 or less the
        // loss of 501 is more than the player has, so it knocks out.
        if (u->hp > 500) u->SetHp(500, row);
        else u->AddHp(-501, u->Row());
        if (u->hp < 1) KnockOutLocalPlayer();
        else SendUdpBeingHit(2, u->facing, -1, 0);
        break;
    case 124:
        if (f == 75 && t == 0 && u->hp > 0) {
            u->AddHp(-m.power, u->Row());
            if (u->hp < 1) KnockOutLocalPlayer();
            else SendUdpBeingHit(7, u->facing, -1, 0);
        }
        break;
    default:
        break;
    }
}

// ---- breakable missiles

bool EnemyMissile::IsBreakable() const {
    const EnemyMissile& m = *this;
    switch (m.kind) {
    case 53: return m.state == 1;
    case 75: return m.state > 0;
    case 123: return m.ani.GetFrame() == 7;
    case 115: return m.state == 0;
    default: return false;
    }
}

void EnemyMissile::InitBreakableHp() {
    EnemyMissile& m = *this;
    const Enemy* owner = OwnerOf(m);
    const int choice = owner ? owner->actionChoice : 0;
    int base = 0;
    switch (m.kind) {
    case 53: base = 30000 + choice; break;
    case 75: base = choice + (owner && owner->type == 92 ? 90000 : 65000); break;
    case 115: base = 150000; break;
    case 123: base = choice + 110000; break;
    default: return;
    }
    const int n = static_cast<int>(g_PartyList.Entries().size());
    // The hp grows with the party: kind 53 with an actionChoice of 2 has 30002, and 90006 for
    // three entries. An empty list or a single entry leaves the base.
    m.hp = m.maxHp = n >= 2 ? base * n : base;
}

void EnemyMissile::AssignSerial() {
    EnemyMissile& m = *this;
    if (!In(m.kind, {53, 75, 123})) return;
    Enemy* owner = OwnerOf(m);
    if (!owner) return;
    // Numbers the owner's breakable missiles in launch order. Peers compare this serial, so copies
    // match only where the launches were counted alike.
    m.serial = owner->actionFlag;
    ++owner->actionFlag;
}

void EnemyMissile::HitByLocalAttack(int kx, int ky) {
    EnemyMissile& m = *this;
    User* up = LocalUser();
    if (!up || !m.IsBreakable() || m.GetLifetime() <= 1) return;
    User& u = *up;
    if (u.actionId == kActionSpecial || u.actionId == kActionSuperSpecial) return;
    // -1 stands for a player on foot, whose body boxes are used. Only the mounts named below
    // strike with boxes of their own; on others the attack does nothing here.
    const int ride = u.GetMobileId() >= 0 ? GetMobileAniIndex(u.GetMobileId()) : -1;
    const CollisionSet* boxes = nullptr;
    int motion = 0, frame = 0, kindMotion = 0;
    if (ride == -1) {
        boxes = &u.bodyCollision;
        motion = u.motion;
        frame = u.bodyAni.GetFrame();
        // On foot the box is looked up by the motion, but its kind by the running animation, so
        // the two must be kept apart.
        kindMotion = u.bodyAni.CurrentAnimation();
    } else if (ride == 15 || ride == 16 || ride == 25 || ride == 27 || IsGrowthPetMobileAni(ride, 2)) {
        boxes = &u.mobileCollision;
        motion = kindMotion = u.mobileAni.CurrentAnimation();
        frame = u.mobileAni.GetFrame();
    } else {
        return;
    }
    const int X = u.x, Y = u.y;
    const int bl = boxes->GetLeft(motion, frame), br = boxes->GetRight(motion, frame);
    int left = X + bl, right = X + br;
    // The boxes are stored for facing 1 and mirrored for 2: at X 300, offsets 10 to 50 cover 310
    // to 350, or 250 to 290 when mirrored.
    if (u.facing == 2) {
        left = X - br;
        right = X - bl;
    }
    const int top = Y + boxes->GetTop(motion, frame), bottom = Y + boxes->GetBottom(motion, frame);
    const int x = m.GetX(), y = m.GetY();
    const int boxKind = boxes->GetKind(kindMotion, frame);
    if (!(x - kx < right && left < x + kx && y - ky < bottom && top < y)) return;
    // Only box kinds 1 to 8 strike, and only on tick 0 of the body animation, which is also read
    // for a mounted player.
    if (boxKind < 1 || boxKind > 8 || u.bodyAni.Tick() != 0) return;
    LoseHp(m, kx, ky, u.attackPower);
    if (m.hp <= 0) Break(m, true);
}

void EnemyMissile::HitByProjectiles(int kx, int ky) {
    EnemyMissile& m = *this;
    if (!m.IsBreakable() || m.GetLifetime() <= 1) return;
    const int x = m.GetX(), y = m.GetY();
    const Box mb{x - kx, y - ky, x + kx, y};
    ProjectileManager& projectiles = GetProjectileManager();
    std::list<Projectile>& records = projectiles.Records();
    for (auto it = records.begin(); it != records.end();) {
        Projectile& p = *it;
        // Taken before the record can be removed, because erasing a list node invalidates its own
        // iterator but not the others.
        const auto next = std::next(it);
        // The hit test runs before the damage test and flips the toggle of kind 18, so swapping
        // the two could change which tests strike.
        if (!p.Alive() || !ProjectileHitsMissile(p, mb, y) || IsNonDamagingProjectileKind(p.kind)) {
            it = next;
            continue;
        }
        // Copied because p may be gone by the time the notice is sent.
        const int owner = p.owner, k = p.kind;
        // Moves on to frame 26, the other frame at which these two kinds strike.
        if ((k == 11 || k == 12) && p.ani.GetFrame() == 19) {
            p.ani.SetFrame(26);
            SendUdpCombatNotice(g_localUserIndex, owner, 9, k);
        }
        LoseHp(m, kx, ky, p.power);
        if (m.hp < 1) Break(m, true);
        if (!IsUnbreakableProjectileKind(k)) {
            // the record that hit goes; the walk keeps its place
            projectiles.RemoveRecord(&p);
            SendUdpCombatNotice(g_localUserIndex, owner, 1, k);
        }
        it = next;
    }
}

void EnemyMissile::SendHpChange(int delta) const {
    const EnemyMissile& m = *this;
    const User* me = LocalUser();
    if (!me) return;
    enemy_peers::ForPartyPeers(*me, [&](int receiver) {
        SendPeerCopy(receiver, kPeerEnemyState, [&](PayloadWriter& w) {
            PutU8(w, kEnemyStateMissileHp);
            PutU32(w, static_cast<uint32_t>(m.serial));
            PutU32(w, static_cast<uint32_t>(m.kind));
            PutU16(w, static_cast<uint16_t>(g_localUserIndex));
            // Negative numbers travel as their 32-bit pattern.
            PutU32(w, static_cast<uint32_t>(delta));
            PutU32(w, static_cast<uint32_t>(m.hp));
        });
    });
}

void ApplyMissileHpChange(EnemyMissile& m, int serial, int kind, int sender, int delta, int senderHp) {
    if (sender == g_localUserIndex || serial != m.serial) return;
    if (kind != m.kind || m.hp <= 0) return;
    // Takes the lower of both views, so hits the sender already knew of aren't lost: 900 here, a
    // change of -100 and a sender's 700 give 700, not 800.
    m.hp = std::min(m.hp + delta, senderHp);
    if (m.hp <= 0) Break(m, false);
}

void RunMissileHitTests(EnemyMissile& m, int kx, int ky) {
    m.HitByProjectiles(kx, ky);
    m.HitByLocalAttack(kx, ky);
    m.HitLocalPlayer(kx, ky);
}

// Both calls leave kinds they don't know untouched, so a missile of any kind may be passed.
void PrepareBreakableMissile(EnemyMissile& m) {
    m.InitBreakableHp();
    m.AssignSerial();
}

void StepEnemyMissiles() {
    GetEnemyMissileManager().UpdateAll();
}
