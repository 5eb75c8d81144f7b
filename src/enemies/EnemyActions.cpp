/*
 * Runs one step of an enemy slot: UpdateAction waits out a hit stop, corrects the position against
 * hazard, ceiling and map edge, starts a fall where the ground is gone, and then hands over to
 * RunMoveState. That picks the handler of the current move state, which plays its animation, moves
 * the enemy and enters the next state when the animation, speed or ground says so. The handlers
 * share vy and vyTick, and they pair each ground probe with a snap to the cell it found, so the
 * order of those calls matters. Attack states go to the boss routines or to the frame events here,
 * which spawn the missiles.
 */
#include "enemies/EnemyActions.h"

#include <algorithm>
#include <cstdlib>

#include "enemies/BossAttacks.h"
#include "enemies/BossEvents.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMotion.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "enemies/SlowMotion.h"
#include "fight/MapContact.h"
#include "media/SoundBank.h"
#include "media/SoundFrontDoor.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

constexpr int kHazardCode = 20;
constexpr int kCeilingCode = 33;
// Limits for two opposite readings of vy. Jumps and knock-ups do y -= vy, so positive is up and
// -20 is the fastest drop; plain falls and deaths do y += vy, so positive is down and 10 is the
// fastest.
constexpr int kMinFallSpeed = -20;
constexpr int kMaxFallSpeed = 10;
constexpr uint32_t kIdleVoiceMs = 10000;
constexpr int kKingIdleVoice = 291;
constexpr int kBounceSound = 9;

// The last idle voice of any enemy; the first use sets it.
uint32_t g_idleVoiceTime = 0;
// A separate flag is needed because 0 is also a possible clock value.
bool g_idleVoiceTimeSet = false;

// Besides returning the attribute, the probe leaves behind the cell that GetProbedCellTop reads,
// so a snap must follow its own probe with no other ground test between them.
int Ground(const Enemy& e, int dy) { return GetGroundAttributeAt(e.x, e.y + dy); }

// y onto the top of the cell the last ground test probed.
void Snap(Enemy& e) { e.y = static_cast<int16_t>(GetProbedCellTop(-1)); }

// sentMoveState is set along with moveState, so BroadcastMoveState finds no change and sends
// nothing for a fall. vy starts at 1 in the downward reading that kMoveFall uses.
void FallEntry(Enemy& e) {
    Snap(e);
    e.moveState = kMoveFall;
    e.sentMoveState = kMoveFall;
    e.SetVy(1);
}

// Counts vyTick; true (and restarts it) every `steps` steps.
bool EveryNSteps(Enemy& e, int steps) {
    if (e.vyTick++ >= steps - 1) {
        e.vyTick = 0;
        return true;
    }
    return false;
}

// Takes one off vy every `steps` steps until it reaches floor. Passing through zero turns a rise
// into a drop without a change of state.
void SlowRise(Enemy& e, int steps, int floor) {
    if (EveryNSteps(e, steps) && e.vy > floor) --e.vy;
}

void SpeedUpFall(Enemy& e) {
    if (EveryNSteps(e, 2) && e.vy < kMaxFallSpeed) ++e.vy;
}

// x += vx, turning round at a wall.
void WalkWithWallTurn(Enemy& e) {
    // The step is taken before the wall test, and the test distance grows with the speed. A turn
    // flips vx and facing together (1 right, 2 left), since the other handlers take the direction
    // from either one.
    e.x = static_cast<int16_t>(e.x + e.vx);
    const int d = std::abs(e.vx) + 32;
    if (e.vx < 0 && e.PushFromWallLeft(d)) {
        e.facing = 1;
        e.vx = static_cast<int16_t>(std::abs(e.vx));
    } else if (e.vx > 0 && e.PushFromWallRight(d)) {
        e.facing = 2;
        e.vx = static_cast<int16_t>(-e.vx);
    }
}

// The fall entry of the walking states: off the ground unless a slope holds it.
void FallUnlessSlope(Enemy& e, const EnemyBase& b) {
    // The slope is tried first: on a downhill step the probe 16 px below can be empty although the
    // enemy should stay on the ground. Records with ENABLE_NOHAGANG skip both tests.
    if (b.ENABLE_NOHAGANG) return;
    if (EnemyFollowSlope(e, e.facing, std::abs(e.vx))) return;
    if (Ground(e, 16) == 0) FallEntry(e);
}

// Pushed away from the player: backwards by d with the slope and the wall.
void SlideBack(Enemy& e, int d) {
    // The facing stays as it is while the slope and wall calls get the direction of travel, which
    // is the opposite one.
    if (e.facing == 1) {
        e.x = static_cast<int16_t>(e.x - d);
        EnemyFollowSlope(e, 2, d);
        e.PushFromWallLeft(d);
    } else {
        e.x = static_cast<int16_t>(e.x + d);
        EnemyFollowSlope(e, 1, d);
        e.PushFromWallRight(d);
    }
}


// owner is the spawning slot, or -1 where a caller does not name one. Power and the king flag are
// read at spawn time.
void Missile(const Enemy& e, int x, int y, int kind, int facing, int owner) {
    GetEnemyMissileManager().SpawnEnemyMissile(x, y, facing, kind, e.GetPower(), e.king ? 1 : 0, owner, 0);
}

// x ± d: toward the facing.
int Ahead(const Enemy& e, int d) { return e.facing == 1 ? e.x + d : e.x - d; }

// The type and attack state pairs that UpdateAction must not turn into a fall when there is no
// ground under them; without this the fall entry would cut the attack short.
bool SelfCarrying(const Enemy& e) {
    const int t = e.type, s = e.moveState;
    if ((t == 160 || t == 166) && (s == 4 || s == 7)) return true;
    if (t == 199 && s == 5) return true;
    if ((t == 14 || t == 23) && s == 5) return true;
    if ((t == 15 || t == 22) && (s == 5 || s == 6)) return true;
    return t >= 144 && t <= 151 && s == 5;
}

// gaugeDelay is shared by all slots. It is compared before it is raised, so from 0 the twelfth
// counted call passes (11 > 10), sets gaugePending and clears this enemy's showGauge. In zones
// with MISSION_TYPE 1 a live enemy with HP shows its gauge without that wait.
void UpdateGaugeRequest(Enemy& e, int n) {
    SlowMotion* gauge = g_SlowMotion;
    if (gauge && !gauge->gaugePending && e.showGauge) {
        if (gauge->gaugeDelay++ > 10) {
            gauge->gaugePending = 1;
            e.showGauge = 0;
            gauge->gaugeDelay = 0;
        }
    }
    const User* local = LocalUser();
    const ZoneBase* zone = local ? FindZoneBase(local->zone) : nullptr;
    if (!zone) return;
    if ((zone->MISSION_TYPE == 1 && e.live && e.hp > 0) || (gauge && gauge->gaugePending))
        if (g_SlowMotion) g_SlowMotion->ShowBossGauge(n, e.type, e.level, e.king ? 1 : 0, e.hp, e.hpMax);
}

// The timer is shared, so one enemy's turn silences the rest for ten seconds, except for a rare
// roll: r * 10000 / 32768 gives 2 only for r of 7, 8 or 9. The turn is used up even when an
// ordinary enemy is too far away to be heard. The unsigned difference stays right when the clock
// wraps.
void IdleVoice(const Enemy& e, const EnemyBase& b) {
    const uint32_t now = timeGetTime();
    if (!g_idleVoiceTimeSet) {
        g_idleVoiceTime = now;
        g_idleVoiceTimeSet = true;
    }
    const int r = GameRand();
    if (now - g_idleVoiceTime < kIdleVoiceMs && r * 10000 / 32768 != 2) return;
    if (e.king) PlaySoundEffect(kKingIdleVoice);
    else if (e.IsNearLocalUser())
        GetFrontDoorSoundBank().PlayMonsterSound(b.SOUND_INDEX, 19 + EnemyRoll(3));
    g_idleVoiceTime = now;
}

// The animation loops only below jumpLandFrame, then holds there until ground is found and
// PlayOnce can finish it. From jumpRiseFrame on, y follows vy, which loses one every four steps: a
// jump of 10 tops out after 40 moving steps and then drops at up to 10 px a step.
void UpdateJump(Enemy& e) {
    const int land = e.jumpLandFrame;
    if (e.ani.GetFrame() < land) e.ani.Play(8, true);
    if (Ground(e, 16) != 0 && e.ani.GetFrame() >= land) {
        e.y = static_cast<int16_t>(GetProbedCellTop(-4));
        if (e.ani.PlayOnce(8)) {
            e.moveState = kMoveStand;
            e.busy = 0;
        }
    }
    if (e.ani.GetFrame() >= e.jumpRiseFrame) {
        e.y = static_cast<int16_t>(e.y - e.vy);
        SlowRise(e, 4, -e.jump);
        if (e.ani.GetFrame() < 3) WalkWithWallTurn(e);
    }
    // vy below zero means coming down, so the ground just left at take-off does not count.
    // landQuakeDone keeps the king's quake and landing damage to once per jump; StartJump clears
    // it.
    if (Ground(e, 16) != 0 && e.vy < 0) {
        if (e.king && !e.landQuakeDone) {
            PlaySoundEffect(kEnemyLandingSound);
            CurrentMap().StartQuake(1500, 20, 0);
            HurtLocalPlayerByLanding(e);
            e.landQuakeDone = 1;
        }
        e.y = static_cast<int16_t>(GetProbedCellTop(-4));
    }
}

// States 13 and 14: knocked into the air, landing at vy below -4. Only
// damage type 1 is thrown; the others count the same fall on the spot.
void UpdateAirborne(Enemy& e, const EnemyBase& b, bool second) {
    // With vyTick at 0, a bounce started at vy 5 reaches -5 on its 20th step, the first value that
    // may land. The y move stays inside this branch, while the vy count below runs for each damage
    // type, so the state ends for all of them.
    if (b.DAMAGE_TYPE == 1) {
        e.vx = 3;
        SlideBack(e, 3);
        e.y = static_cast<int16_t>(e.y - e.vy);
    }
    SlowRise(e, 2, kMinFallSpeed);
    e.ani.Play(11, true);
    if (Ground(e, 8) == 0 || e.vy >= -4) return;
    e.busyTimer = 10000;
    e.busy = 1;
    // The first landing starts one smaller bounce and the second leads to lying. The animation is
    // reset so that the next state's sequence starts from its first frame.
    if (!second) {
        e.SetVy(5);
        Snap(e);
        e.moveState = kMoveBounce;
        PlaySoundEffect(kBounceSound);
    } else {
        Snap(e);
        e.moveState = kMoveLying;
    }
    e.ani.Reset();
}

// Nothing changes until the animation ends. With no HP left the state is kept, so a dead enemy
// does not stand up again. An ordinary enemy with a near attack rises straight into it;
// sentMoveState goes to 0 so that BroadcastMoveState sees a change even if the same attack was the
// last state sent.
void UpdateGettingUp(Enemy& e, const EnemyBase& b) {
    if (!e.ani.PlayOnce(14)) return;
    e.invincible = 1;
    e.invincibleSteps = 0;
    if (e.hp <= 0) return;
    if (!e.king && b.ENABLE_NEAR_ATTACK) {
        e.busyTimer = 1500;
        e.busy = 1;
        e.sentMoveState = 0;
        e.moveState = kMoveAttack1;
        e.PlaySoundNearLocalUser(3);
        e.SetVy(10);
        e.vx = 0;
        e.ani.Reset();
    } else {
        e.moveState = kMoveStand;
        e.busy = 0;
    }
}

void UpdateDying(Enemy& e, const EnemyBase& b) {
    e.ani.PlayOnce(15);
    // The slot is freed only once fadeAlpha has passed 255; clearing live keeps this from running
    // again.
    if (e.live && e.fadeAlpha > 255) {
        e.lifeState = kEnemyFree;
        e.live = false;
    }
    if (b.ENABLE_NOHAGANG) return;
    e.busy = 1;
    e.y = static_cast<int16_t>(e.y + e.vy);
    SpeedUpFall(e);
    if (Ground(e, 16) != 0) Snap(e);
}

// The extra frame events of the ordinary types' attacks.
void OrdinaryAttackEvents(Enemy& e, int n) {
    const int t = e.type, s = e.moveState;
    const Ani& a = e.ani;
    const int f = a.GetFrame();
    auto at = [&](int frame) { return a.IsFrameEvent(frame); };
    if (t == 47 && s == 3) {
        if (f == 4 || f == 5) WalkWithWallTurn(e);
    } else if (t == 43 && s == 4) {
        if (at(10)) Missile(e, Ahead(e, 240), e.y, 20, e.facing, n);
    } else if (t == 49 && s == 4) {
        if (at(7)) Missile(e, e.x, e.y, 34, e.facing, n);
        if (at(8)) Missile(e, e.x, e.y + 20, 34, e.facing, n);
        if (at(9)) Missile(e, e.x, e.y - 20, 34, e.facing, n);
    } else if (t == 47 && s == 5) {
        if (at(8)) {
            // Facing left takes the x offsets from the other end while heights and kinds keep
            // their order: kind 28 starts at x - 78 facing right and at x + 76 facing left, both
            // at y - 87.
            const bool right = e.facing == 1;
            const int xs[4] = {-78, -36, 18, 76}, ys[4] = {-87, -74, -80, -98};
            for (int i = 0; i < 4; ++i) {
                const int dx = right ? xs[i] : xs[3 - i];
                Missile(e, e.x + dx, e.y + ys[i], 28 + i, e.facing, n);
            }
        }
        // The leap uses the vy of 15 set by TryAttack. Losing one every two steps, it turns
        // negative on the 32nd step, and only from then on can ground end the attack.
        if (f >= 5) {
            e.y = static_cast<int16_t>(e.y - e.vy);
            SlowRise(e, 2, kMinFallSpeed);
            if (Ground(e, 16) != 0 && e.vy < 0) {
                e.ani.Reset();
                Snap(e);
                e.moveState = kMoveStand;
                e.busy = 0;
            }
        }
    } else if (t == 43 && s == 5) {
        if (at(13)) {
            Missile(e, e.x + 80, e.y, 21, 1, n);
            Missile(e, e.x - 80, e.y, 21, 2, n);
        }
    } else if (t == 50 && s == 5) {
        if (at(3)) Missile(e, Ahead(e, 30), e.y - 270, 19, e.facing, n);
        if (at(5)) Missile(e, Ahead(e, 60), e.y - 270, 23, e.facing, n);
        if (at(7)) Missile(e, Ahead(e, 30), e.y - 230, 19, e.facing, n);
        if (at(9)) Missile(e, Ahead(e, 60), e.y - 230, 23, e.facing, n);
    } else if ((t == 45 || t == 46) && s == 5) {
        if (at(7)) Missile(e, Ahead(e, 300), e.y - 300, 18, e.facing, n);
    } else if (t == 48 && s == 5) {
        if (f >= 15 && f <= 19) WalkWithWallTurn(e);
    } else if (t == 49 && s == 5) {
        // One missile per frame from 5 to 8, sweeping from 250 px left to 250 px right whatever
        // the facing, with owner -1 instead of the slot.
        const int xs[4] = {-250, -100, 100, 250};
        for (int i = 0; i < 4; ++i)
            if (at(5 + i)) Missile(e, e.x + xs[i], e.y, 35, e.facing, -1);
    } else if (t == 43 && s == 6) {
        if (at(10)) Missile(e, Ahead(e, 140), e.y - 160, 22, e.facing, n);
    } else if (t == 44 && s == 6) {
        if (f >= 3 && f <= 8) {
            WalkWithWallTurn(e);
            const EnemyRecord* r = e.Record();
            if (r) FallUnlessSlope(e, r->base);
        }
    }
}

void UpdateOrdinaryAttack(Enemy& e, int n, const EnemyBase& b) {
    // s keeps the attack's state, because moveState is overwritten when the animation ends. That
    // last step returns before the frame events, so it spawns no missile.
    const int s = e.moveState;
    e.power = e.attackPower;
    if (e.ani.PlayOnce(s)) {
        e.ani.Reset();
        e.moveState = kMoveStand;
        e.busy = 0;
        if (s == 4 || s == 5) e.busyTimer = 0;
        if (s == 4) e.UpdateMove();
        return;
    }
    // A negative RANGE_ATTACK_MOTION means no missile from the record. MISSILE_X counts toward the
    // facing: at x 500 with 40 it starts at 540 facing right and at 460 facing left.
    if ((s == 4 || s == 5) && b.RANGE_ATTACK_MOTION >= 0 && e.ani.IsFrameEvent(b.RANGE_ATTACK_MOTION))
        Missile(e, Ahead(e, b.MISSILE_X), e.y + b.MISSILE_Y, b.RANGE_ATTACK_TYPE, e.facing, n);
    OrdinaryAttackEvents(e, n);
    if (e.type == 47 && s == 3) FallUnlessSlope(e, b);
}

void RunMoveState(Enemy& e, int n, const EnemyBase& b) {
    if (e.moveState >= kMoveAttack1 && e.moveState <= kMoveAttack5) {
        if (IsBossType(e.type)) UpdateBossAttack(n, e.moveState);
        else UpdateOrdinaryAttack(e, n, b);
        return;
    }
    switch (e.moveState) {
    case kMoveStand:
        // Juggle counters are cleared only here, so air immunity lasts until the enemy stands
        // again.
        if (e.airImmune) {
            e.juggled = e.airImmune = 0;
            e.airSteps = 0;
        }
        e.ani.Play(0, true);
        if (!b.ENABLE_NOHAGANG && Ground(e, 16) == 0) FallEntry(e);
        break;
    case kMoveWalk:
    case kMoveDash:
        e.ani.Play(e.moveState, true);
        WalkWithWallTurn(e);
        FallUnlessSlope(e, b);
        break;
    case kMoveJumpUp:
    case kMoveJumpLeft:
    case kMoveJumpRight: UpdateJump(e); break;
    case kMoveFall:
        if (b.ENABLE_NOHAGANG) break;
        // busy stays set for the whole fall so that the wander routines start no new move; landing
        // releases it.
        e.busy = 1;
        e.y = static_cast<int16_t>(e.y + e.vy);
        SpeedUpFall(e);
        e.ani.Play(9, true);
        if (Ground(e, 16) != 0) {
            Snap(e);
            e.moveState = kMoveStand;
            e.busy = 0;
        }
        break;
    case kMovePushedBack:
        // Here vy is the push speed along the ground. Starting at 4 with vyTick at 0, it slides
        // three steps each at 4, 3, 2 and 1 px, 30 px in 12 steps, then stands. Other damage types
        // wait the same time without moving.
        if (b.DAMAGE_TYPE == 1) {
            e.vx = e.vy;
            SlideBack(e, e.vy);
        }
        if (EveryNSteps(e, 3)) --e.vy;
        if (e.vy < 1) {
            e.moveState = kMoveStand;
            e.busy = 0;
        }
        e.ani.Play(10, true);
        break;
    case kMoveKnockedUp: UpdateAirborne(e, b, false); break;
    case kMoveBounce: UpdateAirborne(e, b, true); break;
    case kMoveLying:
        if (e.ani.PlayOnce(13)) {
            e.busyTimer = 10000;
            e.busy = 1;
            e.ani.Reset();
            e.moveState = kMoveGettingUp;
        }
        break;
    case kMoveGettingUp: UpdateGettingUp(e, b); break;
    case kMoveDying: UpdateDying(e, b); break;
    case kMoveUltimate: UpdateBossUltimate(n); break;
    default: break;
    }
}

}  // namespace










// Clearing the flag as well makes the next idle voice check start a fresh ten-second wait.
void ResetEnemyActionState() {
    g_idleVoiceTime = 0;
    g_idleVoiceTimeSet = false;
}

// Works on slot n and not on the object it is called on; an empty slot or a missing record ends
// the step early.
void Enemy::UpdateAction(int n) {
    Enemy* slot = EnemySlot(n);
    if (!slot) return;
    Enemy& e = *slot;
    UpdateGaugeRequest(e, n);
    const EnemyRecord* r = e.Record();
    if (!r) return;
    const EnemyBase& b = r->base;

    // During a hit stop nothing else runs, not even the map checks. A duration below 1 counts as
    // 15 ms. When it is over, the saved state comes back and runs in this same step.
    if (e.moveState == kMoveHitStop) {
        const uint32_t wait = e.hitStopDuration < 1 ? 15u : static_cast<uint32_t>(e.hitStopDuration);
        if (timeGetTime() - e.hitStopTime < wait) return;
        e.moveState = e.stateAfterHitStop;
    }
    if (e.lifeState == kEnemyAlive) IdleVoice(e, b);

    // Only the zone host kills by hazard, and the live test makes it happen once.
    if (Ground(e, 16) == kHazardCode && IsLocalZoneHost() && e.live) {
        KnockEnemyUp(e, n);
        e.live = false;
        Enemy::BeginDeath(g_localUserIndex, n);
    }
    if (GetMapAttribute(e.x, e.y - e.height - 32) == kCeilingCode) e.y = static_cast<int16_t>(e.y + 16);
    // std::clamp needs its upper bound to be no lower than its lower one, hence the inner max: a
    // right column of 100 gives a limit of 3168, while a column of 2 would give 32 and is raised
    // to 50.
    e.x = static_cast<int16_t>(std::clamp<int>(e.x, 50, std::max(50, (GetMapRightColumn() - 1) * 32)));
    e.y = static_cast<int16_t>(std::clamp<int>(e.y, 10, std::max(10, (GetMapBottomRow() - 1) * 32)));

    const int s = e.moveState;
    // These states look for the ground themselves, so starting a fall here would break off a jump,
    // knock-up or death.
    const bool airborneState = (s >= kMoveJumpUp && s <= kMoveGettingUp) || s == kMoveDying;
    if (!b.ENABLE_NOHAGANG && !airborneState && e.hp > 0 && !SelfCarrying(e) && Ground(e, 16) == 0) {
        FallEntry(e);
        e.busy = 1;
        e.busyTimer = 1000;
    }
    // Boss events come before the move state, so a state they change is already the one played in
    // this step.
    Enemy::UpdateBossEvents(n);
    RunMoveState(e, n, b);
}
