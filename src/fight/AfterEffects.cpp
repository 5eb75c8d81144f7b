/*
 * Runs the shots that belong to a fighter row: its list of after-effects, the single shot of its
 * mount and its pet missiles. The update functions age and move them, the draw functions paint
 * them relative to the map view. Hits are judged only for the local player, who tests another
 * row's effects against its own body, takes the damage, reports it over UDP and drops the effect.
 * Owner row and serial together name an effect in those messages, and a life below zero marks it
 * for removal at the next update.
 */
#include "fight/AfterEffects.h"

#include <algorithm>
#include <vector>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "fight/ActionStates.h"
#include "fight/EffectMessages.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "fight/HitMessages.h"
#include "fight/Invincibility.h"
#include "fight/ProjectileHits.h"
#include "fight/Projectiles.h"
#include "items/ItemAniTables.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/MobileSheets.h"
#include "player/PlayerSeams.h"
#include "player/PetSheets.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserOperations.h"
#include "player/UserUpkeep.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"

namespace {
constexpr int kArenaDoubleSpeed = 14;
constexpr int kArenaImmune = 11;
constexpr int kEffectHitLanding = 137;


// Scales a raw random value below 32768 to 0..n-1: a raw 16384 with n = 4 gives 2.
int Rand(int n) { return GameRand() * n / 32768; }
int Along(int facing, int speed) { return facing == kFacingRight ? speed : -speed; }

// Pixels per step along the facing. Kinds that are not listed, such as 5, 10 and 11, get 0 and
// move only vertically.
int FlightSpeed(int kind) {
    switch (kind) {
    case 0: case 12: return 20;
    case 1: case 3: case 4: case 6: case 8: case 14: return 25;
    case 2: return 30;
    case 7: return 15;
    case 9: return 3;
    case 13: return 5;
    default: return 0;
    }
}

// The shared list's animation each kind copies, -1 for none.
int TemplateOf(int kind) {
    switch (kind) {
    case 5: return 2;
    case 10: return 6;
    case 11: return 7;
    case 13: return 9;
    case 14: return 8;
    default: return -1;
    }
}

struct Rect {
    int left, top, right, bottom;
};
// Strict comparisons: a box that ends at 10 and one that starts at 10 touch but do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
}
// The offsets are added as they stand, so the box is not mirrored when the effect faces left.
Rect BoxAt(const UserAfterEffect& e) {
    const AfterEffectBox b = GetAfterEffectHitBox(e.kind);
    return {e.x + b.left, e.y + b.top, e.x + b.right, e.y + b.bottom};
}
// The row's y is the feet and bodyWidth counts to each side: x 100 with bodyWidth 20 spans 80 to
// 120.
Rect BodyOf(const User& u) { return {u.x - u.bodyWidth, u.y - u.bodyHeight, u.x + u.bodyWidth, u.y}; }
bool Riding(const User& u) { return u.mobileId >= 0; }

// Returns right after the erase, because the iterator is no longer valid and a second entry with
// the same serial is to stay.
template <class List>
bool EraseFirstWithSerial(List& list, int serial) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->serial != serial) continue;
        list.erase(it);
        return true;
    }
    return false;
}

UserAfterEffect* FindBySerial(User& u, int serial) {
    for (UserAfterEffect& e : u.afterEffects)
        if (e.serial == serial) return &e;
    return nullptr;
}

// Picks spark 0 or 1 and one of the sounds 4 to 7 at random.
void HurtFeedback(User& l) {
    l.SpawnHitSpark(Rand(2));
    PlaySoundEffect(4 + Rand(4));
    PlayHurtVoice(g_localUserIndex, l.characterType);
}

// Moves the mount's one shot. The animation class decides its path: class 8 drops straight down,
// the others fly level until their timer runs out.
void StepMobileRam(User& u) {
    if (!u.mobileRamActive) return;
    const int cls = GetMobileAniIndex(u.mobileId);
    int speed = 20;
    if (cls == 17 || cls == 19) speed = 25;
    else if (cls == 18 || cls == 20) speed = 30;
    else if (cls == 22 || cls == 24) speed = 23;
    if (u.arenaItemEffect == kArenaDoubleSpeed) speed *= 2;
    const int facing = u.mobileRamKind == kFacingLeft ? static_cast<int>(kFacingLeft) : u.facing;
    if (cls == 8) {
        u.mobileRamY = static_cast<int16_t>(u.mobileRamY + speed);
        // Looks 15 pixels below the shot, so it bursts just above the ground rather than inside
        // it.
        if (GetMapAttribute(u.mobileRamX, u.mobileRamY + 15) != 0) {
            u.SpawnEffectAt(kEffectHitLanding, u.mobileRamX + 7, u.mobileRamY + 14);
            u.mobileRamActive = 0;
        }
    } else if (cls >= 17 && cls <= 21) {
        u.mobileRamX = static_cast<int16_t>(u.mobileRamX + Along(facing, speed));
        // Counting from zero, the shot ends on its 30th step; the tile test is reached only while
        // it is still alive.
        if (++u.mobileRamTimer > 29) u.mobileRamActive = 0;
        else if (GetMapAttribute(u.mobileRamX, u.mobileRamY) == 33) {
            u.SpawnEffectAt(136, u.mobileRamX, u.mobileRamY);
            u.mobileRamActive = 0;
        }
    } else if (IsGrowthPetMobileAni(cls, 0) || cls == 24 || cls == 26) {
        u.mobileMissileAni.Play(2, true);
        u.mobileRamX = static_cast<int16_t>(u.mobileRamX + Along(facing, speed));
        if (++u.mobileRamTimer > 29) u.mobileRamActive = 0;
    }
}
}  // namespace

// Life in update steps. UpdateAfterEffects tests the value before lowering it, so a life of 29
// gives 30 moves, and the 31st call removes the effect.
int AfterEffectLife(int kind) {
    switch (kind) {
    case 4: case 6: case 7: case 8: case 9: return 60;
    case 10: case 11: return 300;
    case 5: case 13: return 6000;
    default: return 29;
    }
}

bool AddAfterEffect(int row, int serial, int x, int y, int kind, int facing, int vy) {
    User* u = FighterRow(row);
    if (!u) return false;
    // peers add them: a full list lets its oldest go rather than grow on
    if (static_cast<int>(u->afterEffects.size()) >= kMaxAfterEffectsPerOwner) u->afterEffects.pop_front();
    UserAfterEffect& e = u->afterEffects.emplace_back();
    e.serial = serial;
    e.x = x;
    e.y = y;
    e.kind = kind;
    e.facing = static_cast<uint8_t>(facing);
    // For kind 5 this is not a speed but the y at which its drop stops; the other kinds add it to
    // y on each step.
    e.vy = vy;
    e.life = AfterEffectLife(kind);
    e.active = 1;
    // Each effect gets its own copy of the template, so effects of one kind play independently.
    // Without a template the animation stays as constructed.
    if (const int t = TemplateOf(kind); t >= 0)
        if (const Ani* source = g_FightSeams.AfterEffectTemplate(t)) e.ani.Assign(*source);
    if (kind == 5)
        e.collision.Load(".\\data\\HackExplosion.col", "HackExplosion.col", 30, ".\\data\\", "AfterEffectAni.ark");
    return true;
}

// Ages each effect, removes the expired ones and moves the rest by kind, then steps the mount's
// shot, which moves even when the list is empty.
void UpdateAfterEffects(int row) {
    User* u = FighterRow(row);
    if (!u) return;
    // Doubles only the sideways speed; vertical movement is unaffected.
    const int factor = u->arenaItemEffect == kArenaDoubleSpeed ? 2 : 1;
    for (auto it = u->afterEffects.begin(); it != u->afterEffects.end();) {
        UserAfterEffect& e = *it;
        const int before = e.life--;
        if (before < 0) {
            e.active = 0;
            // Kinds 10 and 11 leave a placed effect where they run out, as they do when they hit
            // in CheckSkyAfterEffectHits.
            if (e.kind == 10 || e.kind == 11) g_FightSeams.PlaceAfterEffect(e.x, e.y, 5, false, 10000, -1);
            it = u->afterEffects.erase(it);
            continue;
        }
        const int dx = Along(e.facing, FlightSpeed(e.kind) * factor);
        switch (e.kind) {
        case 5:
            if (e.y < e.vy) {
                // The minimum stops the drop exactly on the target, even when less than 24 pixels
                // are left.
                e.y = std::min(e.y + 24, e.vy);
                e.ani.Play(0, true);
                // Shakes the screen shortly before impact. With a target of 500 the window is 401
                // to 429; it is wider than one 24-pixel step, so a drop from above cannot jump
                // over it, though two steps may fall inside, such as 402 and 426.
                if (e.y > e.vy - 100 && e.y < e.vy - 70) {
                    if (g_pGame) g_pGame->StartScreenShake(2000, 30, 4);
                    PlaySoundEffect(319);
                }
            } else if (e.ani.PlayOnce(1)) {
                // The effect is erased by the next update, which finds its life already below
                // zero.
                e.life = -1;
            }
            break;
        case 9:
            e.x += dx;
            e.y += e.vy;
            // Gravity for the arc: the downward speed grows by one on every fourth step, and for
            // kind 13 on every third.
            if (++e.stepCounter % 4 == 0) ++e.vy;
            break;
        case 10:
        case 11:
            e.ani.Play(0, true);
            e.y += e.vy;
            break;
        case 13:
            if (GetMapAttribute(e.x, e.y) != 0) {
                // The division drops to the top edge of the cell that was hit, and the minus one
                // puts the burst on the last pixel above it.
                e.y = (e.y / kMapCellPixels) * kMapCellPixels - 1;
                u->SpawnEffectAt(kEffectHitLanding, e.x, e.y);
                e.life = -1;
            } else {
                e.x += dx;
                e.y += e.vy;
                if (++e.stepCounter % 3 == 0) ++e.vy;
                e.ani.Play(0, true);
            }
            break;
        case 14:
            e.ani.Play(0, true);
            e.x += dx;
            e.y += e.vy;
            break;
        default:
            e.x += dx;
            e.y += e.vy;
            break;
        }
        ++it;
    }
    StepMobileRam(*u);
}

// Tests the effects of one other row against the local fighter. Both must be riding for a hit to
// count; an effect that does not hit is offered to the projectile manager for a clash instead.
void CheckAfterEffectHits(int ownerRow) {
    User* l = FighterRow(g_localUserIndex);
    User* o = FighterRow(ownerRow);
    if (!l || !o || o == l) return;
    // Works from a copy of the serials because a clash or a hit can erase entries during the loop;
    // each one is looked up again and skipped if it is gone.
    std::vector<int> serials;
    for (const UserAfterEffect& e : o->afterEffects) serials.push_back(e.serial);
    for (const int serial : serials) {
        UserAfterEffect* e = FindBySerial(*o, serial);
        if (!e) continue;
        const bool hit = Overlap(BoxAt(*e), BodyOf(*l)) && Riding(*o) && l->visible == 1;
        if (!hit || !Riding(*l)) {
            ProjectileManager::Instance().ClashWithAfterEffect(ownerRow, serial);
            continue;
        }
        // Remembers that the guard branch has already charged its 50. If that brings hp to zero,
        // the code runs on into the full hit without also taking the 500.
        bool hpTaken = false;
        // The guard works only against the facing opposite to the effect's, that is, when the
        // fighter looks towards the incoming shot.
        if (l->guarding && l->facing != e->facing) {
            l->SpawnHitSpark(2);
            PlaySoundEffect(11);
            l->SetHp(l->hp - 50, g_localUserIndex);
            hpTaken = true;
            if (l->hp > 0) {
                SendUdpMotionSyncValue(g_localUserIndex, ownerRow, serial);
                RemoveAfterEffect(ownerRow, serial);
                SendUdpAttackHit(l->facing, 2, ownerRow);
                continue;
            }
        }
        // Turns the fighter towards the shot before the message is sent, since the message carries
        // the facing; a changed monster keeps its own.
        if (!l->monsterChange.IsActive()) l->facing = e->facing == kFacingRight ? kFacingLeft : kFacingRight;
        if (!hpTaken) l->SetHp(l->hp - 500, g_localUserIndex);
        SendUdpBeingHit(2, l->facing, ownerRow, 0);
        HurtFeedback(*l);
        SendUdpMotionSyncValue(g_localUserIndex, ownerRow, serial);
        RemoveAfterEffect(ownerRow, serial);
    }
}

// Damage to the local fighter from effects of the other team. Entries are erased only by this loop
// itself, so it can walk the list with an iterator.
void CheckSkyAfterEffectHits(int ownerRow) {
    User* l = FighterRow(g_localUserIndex);
    User* o = FighterRow(ownerRow);
    if (!l || !o || o == l || o->team == l->team) return;
    const int me = g_localUserIndex;
    for (auto it = o->afterEffects.begin(); it != o->afterEffects.end();) {
        UserAfterEffect& e = *it;
        const bool bothRide = Riding(*l) && Riding(*o);
        // Kind 5 hurts only through the collision box of its current frame and only in animation
        // 1, the one played after the drop. It is not removed by a hit, so it can strike again on
        // the next check.
        if (e.kind == 5) {
            const CollisionBox* box = e.collision.FindBox(e.ani.CurrentAnimation(), e.ani.GetFrame());
            if (box && box->kind != 0 && bothRide && e.ani.CurrentAnimation() == 1 &&
                Overlap({e.x + box->left, e.y + box->top, e.x + box->right, e.y + box->bottom}, BodyOf(*l))) {
                PlaySoundEffect(319);
                SendUdpEffectNotice(me, 3, 0, l->x, l->y);
                l->SetHp(l->hp - 50000, me);
                SendUdpBeingHitByUser(2, l->facing, ownerRow, 0);
                if (l->hp <= 0) HurtFeedback(*l);
            }
            ++it;
            continue;
        }
        if (!bothRide || !Overlap(BoxAt(e), BodyOf(*l))) {
            ++it;
            continue;
        }
        // The immunity skips the damage and side effects only; the effect is still reported and
        // removed below.
        if (l->arenaItemEffect != kArenaImmune) {
            // A share of the maximum: 1000 hp with a divisor of 10 gives 101. The added one keeps
            // the damage above zero when the division rounds down to nothing, and the divisor must
            // not be zero.
            const int damage = l->GetMaxHp() / GetAfterEffectHitBox(e.kind).divisor + 1;
            if (e.kind == 6) {
                l->arenaItemEffect = 98;
                l->arenaItemEffectStart = timeGetTime();
                l->arenaItemEffectDuration = 10000;
                g_FightSeams.PlaceAfterEffect(e.x, e.y, 3, false, 10000, -1);
                // attached to the local row: the point is an offset from it
                g_FightSeams.PlaceAfterEffect(0, 0, 4, true, 10000, me);
                SendUdpEffectNotice(me, 4, 0, e.x, e.y);
            } else if (e.kind == 10 || e.kind == 11) {
                g_FightSeams.PlaceAfterEffect(e.x, e.y, 5, false, 10000, -1);
                SendUdpEffectNotice(me, 5, 0, e.x, e.y);
            }
            l->SetHp(l->hp - damage, me);
            SendUdpBeingHitByUser(2, l->facing, ownerRow, 0);
            if (e.kind == 4) {
                PlaySoundEffect(324);
                // The stun is set after the hit has been reported; the state is sent and its start
                // time noted so that its length can be measured.
                l->actionState = kActStunned;
                SendUdpActionState(1);
                g_localStunStart = timeGetTime();
                l->stateEntered = 1;
            }
            if (l->hp < 1) HurtFeedback(*l);
        }
        // Must come before the erase, because e refers to the entry that is about to go.
        SendUdpMotionSyncValue(me, ownerRow, e.serial);
        it = o->afterEffects.erase(it);
    }
}

// Cancels overlapping effects of the local row and another row in pairs. Each local effect takes
// out at most the first one it overlaps, so two against one leaves one standing.
void ClashAfterEffects(int otherRow) {
    User* self = FighterRow(g_localUserIndex);
    User* other = FighterRow(otherRow);
    if (!self || !other || self == other) return;
    for (auto a = self->afterEffects.begin(); a != self->afterEffects.end();) {
        bool clashed = false;
        for (auto b = other->afterEffects.begin(); b != other->afterEffects.end(); ++b) {
            if (!Overlap(BoxAt(*a), BoxAt(*b))) continue;
            // Sent while both entries still exist, as their serials are read here; the erase
            // invalidates b, so the inner loop has to break.
            SendUdpAfterEffectClash(g_localUserIndex, otherRow, a->serial, b->serial);
            other->afterEffects.erase(b);
            clashed = true;
            break;
        }
        a = clashed ? self->afterEffects.erase(a) : std::next(a);
    }
}

bool RemoveAfterEffect(int row, int serial) {
    User* u = FighterRow(row);
    return u && EraseFirstWithSerial(u->afterEffects, serial);
}

void DrawAfterEffects(int row) {
    User* u = FighterRow(row);
    if (!u) return;
    const int vx = GetMapViewX(), vy = GetMapViewY();
    const int cls = GetMobileAniIndex(u->mobileId);
    // the shared after-effect list draws on the same screen sheet
    const Sprite* screen = &g_SingleModeSprite;
    auto frame = [&](const Sprite* s, int f, const UserAfterEffect& e) {
        if (s) s->Draw(e.x - vx, e.y - vy, f, e.facing);
    };
    for (const UserAfterEffect& e : u->afterEffects) {
        switch (e.kind) {
        case 0: frame(MobileSheet(15), 38, e); break;
        case 12: frame(MobileSheet(25), 45, e); break;
        case 1: frame(MobileSheet(19), 9, e); break;
        case 2: frame(MobileSheet(20), 9, e); break;
        case 3:
            // The frame comes from the owner's current mount sheet, so nothing is drawn if the
            // owner now rides another class.
            if (cls == 21 || cls == 17 || cls == 18) frame(MobileSheet(cls), 12, e);
            break;
        case 4: frame(screen, 10, e); break;
        case 6: frame(screen, 98, e); break;
        case 7: frame(screen, 109, e); break;
        case 8: frame(screen, 110, e); break;
        case 9: frame(screen, 20, e); break;
        case 5: case 10: case 11:
            // These kinds are drawn facing right whatever their own facing.
            if (screen) e.ani.Draw(e.x - vx, e.y - vy, kFacingRight, screen);
            break;
        case 13: case 14:
            if (const Sprite* s = MobileSheet(cls)) e.ani.Draw(e.x - vx, e.y - vy, e.facing, s);
            break;
        default: break;
        }
    }
    if (!u->mobileRamActive) return;
    const int rx = u->mobileRamX - vx, ry = u->mobileRamY - vy;
    // the pet mounts have no mobile sheet: their shot is drawn over the dragon's
    if (IsGrowthPetMobileAni(cls, 2)) {
        if (const Sprite* pet = PetSheet(16)) u->mobileMissileAni.Draw(rx, ry, u->facing, pet);
        return;
    }
    const Sprite* sheet = MobileSheet(cls);
    if (!sheet) return;
    if (cls == 8) sheet->Draw(rx, ry, 8, kFacingRight);
    else if (cls == 21 || cls == 17 || cls == 18) sheet->Draw(rx, ry, 12, u->facing);
    else if (cls == 19 || cls == 20) sheet->Draw(rx, ry, 9, u->facing);
}

namespace {
// Kinds 15, 18, 19 and the first growth line fall in an arc until they land.
// Returns true when the missile is to be deleted.
bool StepFallingMissile(User& u, PetMissile& m) {
    // vy counts upwards here, so a falling missile has a negative vy.
    const bool growth = IsGrowthPetAni(m.kind, 0);
    const int landBelow = m.kind == 15 ? -5 : -1;
    const int speed = m.kind == 15 ? 4 : growth ? 8 : 6;
    // Only a falling missile can land: vy must be -2 or lower, or -6 or lower for kind 15.
    // Otherwise one thrown from a spot inside a tile would end at once.
    const bool landed = GetMapAttribute(m.x, m.y) != 0 && m.vy < landBelow;
    if (landed) {
        // The growth line stops where it landed and goes once its animation has played through;
        // the others burst and go at once.
        if (growth) return m.ani.PlayOnce(0);
        u.SpawnEffectAt(kEffectHitLanding, m.x, m.y);
        return true;
    }
    m.ani.Play(0, true);
    m.x += Along(m.facing, speed);
    m.y -= m.vy;
    // Loses one from vy on every third step, down to -20, which limits the falling speed.
    if (++m.stepCounter % 3 == 0 && m.vy > -20) --m.vy;
    return false;
}
}  // namespace

// Steps the row's pet missiles, with a movement rule for each group of kinds.
void UpdatePetMissiles(int row) {
    User* u = FighterRow(row);
    if (!u) return;
    for (auto it = u->petMissiles.begin(); it != u->petMissiles.end();) {
        PetMissile& m = *it;
        bool gone = false;
        // Only these kinds carry a step limit. The old value is tested, so a life of 10 allows 11
        // steps; the others end by landing or by finishing their animation.
        if (m.kind == 11 || m.kind == 12 || m.kind == 14 || m.kind == 31) gone = m.life-- < 0;
        if (!gone) {
            if (m.kind == 15 || m.kind == 18 || m.kind == 19 || IsGrowthPetAni(m.kind, 0)) {
                gone = StepFallingMissile(*u, m);
            } else if (m.kind == 11 || m.kind == 12 || m.kind == 31) {
                m.x += Along(m.facing, 10);
            } else if (m.kind == 13) {
                // Kind 13 does not move; it lasts as long as its animation.
                gone = m.ani.PlayOnce(0);
            } else if (m.kind == 14) {
                if (m.ani.Tick() == 0 || m.ani.Tick() == 2) g_FightSeams.EmitParticle(m.x, m.y, 5, m.facing, 400);
                gone = m.ani.PlayOnce(0);
                m.x += Along(m.facing, 20);
            }
        }
        // The erase hands back the next entry, so the loop advances exactly once either way.
        it = gone ? u->petMissiles.erase(it) : std::next(it);
    }
}

void DrawPetMissiles(int row) {
    User* u = FighterRow(row);
    // Pet missiles show only in the zone and match states; in any other state the list is kept but
    // not painted.
    if (!u || (GAME_SUN != kStateZone && GAME_SUN != kStateMatch)) return;
    const int vx = GetMapViewX(), vy = GetMapViewY();
    for (const PetMissile& m : u->petMissiles) {
        const Sprite* s = PetSheet(m.kind);
        if (!s) continue;
        const int x = m.x - vx, y = m.y - vy;
        // Kinds 11, 12 and 31 are one fixed frame of their pet's sheet; the rest play their own
        // animation, which UpdatePetMissiles advances.
        if (m.kind == 12) s->Draw(x, y, 18, m.facing);
        else if (m.kind == 11) s->Draw(x, y, 9, m.facing);
        else if (m.kind == 31) s->Draw(x, y, 23, m.facing);
        else if (m.kind == 13 || m.kind == 14 || m.kind == 15 || m.kind == 18 || m.kind == 19 ||
                 IsGrowthPetAni(m.kind, 0))
            m.ani.Draw(x, y, m.facing, s);
    }
}

