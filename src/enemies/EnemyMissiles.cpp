/*
 * Drives the enemy missiles through one Update per step: motion, animation with the per-kind state
 * machines, contact with the map, then the hit tests. The kind picks the branch in each phase. The
 * fields state, counter and hp are working values whose meaning changes with the kind, and phases
 * pass values to each other: a rocket's landing sets playIndex, which the animation phase reads a
 * step later. Contact must follow animation because it tests the frame that phase has just set.
 */
#include "enemies/EnemyMissiles.h"

#include <algorithm>
#include <cmath>

#include "core/GameData.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMissileHits.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/EnemySlots.h"
#include "fight/FighterTables.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"

namespace {

bool In(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Kinds whose animation plays once and then stays on its last frame.
bool PlaysOnceAndStays(int k) { return In(k, {4, 56, 60, 66}); }

bool PlaysOnceAndEnds(int k) {
    return In(k, {9,  12, 13, 15, 18, 19, 20, 23, 24, 27, 28, 29, 30, 31, 35, 36, 37,  38,  40,  41,  42,  54,
                  57, 59, 61, 62, 67, 74, 76, 86, 88, 89, 94, 95, 96, 102, 113, 114, 125, 136, 137, 138, 139, 141, 142}) ||
           Between(k, 105, 110) || Between(k, 117, 121);
}

bool HasStateMachine(int k) {
    return In(k, {52, 53, 58, 63, 64, 65, 75, 84, 85, 87, 90, 91, 112, 115, 116, 122, 123, 124, 126, 140}) ||
           Between(k, 68, 73);
}

// Landed rockets (43..50) slide this many steps before their closing animation.
constexpr int kRocketSlideSteps = 14;
// Numbers hang where they appear for this long.
constexpr uint32_t kNumberHangMs = 400;

}  // namespace

int EnemyMissile::Reset() {
    MovingObject::Reset();
    state = counter = hp = maxHp = 0;
    targetUser = -1;
    throwerRow = -1;
    return 0;
}

void EnemyMissile::JumpTo(int frame) {
    ani.Reset();
    ani.SetFrame(frame);
}

int EnemyMissile::Probe(int dx, int dy) { return CurrentMap().ProbeAttribute(GetX() + dx, GetY() + dy); }

void EnemyMissile::LandAt(int dy) {
    SetPosition(static_cast<float>(GetX()), static_cast<float>(GetProbedCellTop(dy)));
    Stop();
}

Enemy* EnemyMissile::Owner() const { return EnemySlot(ownerSlot); }

int EnemyMissile::Update() {
    UpdateMotion();
    UpdateAnimation();
    UpdateContact();
    // A kind without a record still moves and animates but is not passed to the hit tests. End
    // does not leave Update, so the tests are called in the step a missile ends as well.
    if (const EnemyMissileRecord* r = FindMissileRecord(kind))
        RunMissileHitTests(*this, r->base.BOSS_MISSILE_KX, r->base.BOSS_MISSILE_KY);
    return 0;
}

// ---- phase 1: motion

bool EnemyMissile::FollowSlope(int dir, int s) {
    // Looks at three heights 40 to the right of x and steers vy along a slope of equal rise and
    // run: a vx of 8.5 gives s = 8, so vy becomes -8 or 8. True tells UpdateMotion to leave the
    // missile alone for the rest of this step.
    const int px = GetX() + 40, py = GetY();
    const int a = GetMapAttribute(px, py + s - 2);
    const int b = GetMapAttribute(px, py + s + 16);
    const int c = GetMapAttribute(px, py + s + 2);
    int up1 = 15, up2 = 17, down1 = 16, down2 = 18;
    if (dir == 2) {
        std::swap(up1, down1);
        std::swap(up2, down2);
    } else if (dir != 1) {
        return false;
    }
    if (a == up1 || a == up2) {
        vy = static_cast<float>(-s);
        return true;
    }
    if (b == down1 || b == down2 || a == down1 || a == down2) {
        vy = static_cast<float>(s);
        return true;
    }
    return b == kAttrStep || c == kAttrStep;
}

void EnemyMissile::StepBouncer() {
    // The target position is tested before moving. A blocked step only flips the speed and stays
    // put, and both axes can flip at once. The cast cuts towards zero, so an x + vx of -0.5 counts
    // as 0 and is still inside.
    const int nx = static_cast<int>(x + vx), ny = static_cast<int>(y + vy);
    const int a = GetMapAttribute(nx, ny);
    const MapClass& map = CurrentMap();
    bool turned = false;
    if (nx < 0 || nx > (map.max_x - 2) * kMapCellPixels || a == kAttrWall) {
        vx = -vx;
        turned = true;
    }
    if (ny < 0 || ny > (map.max_y - 2) * kMapCellPixels || a == kAttrBlock || a == kAttrCeilingWall) {
        vy = -vy;
        turned = true;
    }
    if (!turned) {
        x += vx;
        y += vy;
    }
}

void EnemyMissile::UpdateMotion() {
    if (kind == 26) {
        Integrate();
        const int s = static_cast<int>(std::fabs(vx));
        if (FollowSlope(facing, s)) return;
        const int a = GetMapAttribute(GetX(), GetY());
        // Over an empty cell it drops straight down at 6 per step. facing is left alone, so the
        // branch below can set off the same way again at 8.5 once there is ground.
        if (a == kAttrEmpty) {
            vx = 0;
            vy = 6;
            ay = 0;
        } else if (Between(a, 1, 20)) {
            vy = 0;
            ay = 0;
            y = static_cast<float>(GetProbedCellTop(-1));
            if (facing == 1) {
                vx = 8.5f;
                ax = 0;
            } else if (facing == 2) {
                vx = -8.5f;
                ax = -0.0f;
            }
        }
        return;
    }
    if (Between(kind, 68, 73)) {
        // From frame 3 on, which RunStateMachine jumps to after 29 rounds, the closing frames play
        // on the spot.
        if (ani.GetFrame() < 3) StepBouncer();
        return;
    }
    if (kind == kMissileEnemyNumber || kind == kMissileUserNumber) {
        if (timeGetTime() - startTime >= kNumberHangMs) Integrate();
        return;
    }
    Integrate();
}

// ---- phase 2: animation

void EnemyMissile::UpdateAnimation() {
    if (PlaysOnceAndStays(kind)) {
        ani.PlayOnce(playIndex);
    } else if (PlaysOnceAndEnds(kind) || (Between(kind, 43, 50) && playIndex == 1)) {
        if (ani.PlayOnce(playIndex)) End();
    } else if (HasStateMachine(kind)) {
        RunStateMachine();
    } else if (playIndex >= 0) {
        ani.Play(playIndex, true);
    }
}

void EnemyMissile::WriteBarrier() {
    // A negative cellCount means nothing has been written yet. The test lets the caller ask again
    // on a later step without saving kAttrFloor as a cell's previous value.
    if (cellCount >= 0) return;
    MapClass& map = CurrentMap();
    const int c = static_cast<int>(x / kMapCellPixels);
    const int r = static_cast<int>((y - 90) / kMapCellPixels);
    cellCount = 0;
    // probe cells (column, row) lie at grid (column + 2, row + 2)
    for (int column = c - 2; column <= c; ++column) {
        // With c = 5 and r = 4 the columns 3 to 5 become grid columns 5 to 7 in grid row 5.
        const int gc = column + 2, gr = r - 1 + 2;
        if (!MapClass::InGrid(gc, gr)) continue;
        cells[cellCount++] = CellWrite{gc, gr, map.AttributeAt(gc, gr)};
        map.SetAttributeAt(gc, gr, kAttrFloor);
    }
}

void EnemyMissile::RestoreBarrier() {
    MapClass& map = CurrentMap();
    // Does nothing when cellCount is still negative. Setting it to 0 afterwards, not to -1, keeps
    // WriteBarrier from writing a second time.
    for (int i = 0; i < cellCount; ++i) map.SetAttributeAt(cells[i].column, cells[i].row, cells[i].previous);
    cellCount = 0;
}

// Passes through four states: 0 plays up to frame 12, 1 walks to the owner on frames 12 to 14, 2
// heals over three rounds of frames 15 to 39, and -1 lets the rest from frame 40 play out, after
// which RunStateMachine ends the missile.
void EnemyMissile::StepHealer() {
    if (state == 0) {
        if (ani.GetFrame() >= 12) {
            state = 1;
            counter = 0;
        }
        return;
    }
    Enemy* owner = Owner();
    if (state == 1) {
        // with no owner left there is nowhere to walk: it heals in place
        const int ox = owner ? owner->x : 0, reach = owner ? owner->halfWidth + 25 : 0;
        // With the owner at 500 and a halfWidth of 40, reach is 65: the missile walks right below
        // 435, left above 565, and stops to heal between them.
        const int gx = GetX();
        const bool walkLeft = owner && gx > ox + reach, walkRight = owner && gx < ox - reach;
        if (walkRight || walkLeft) {
            facing = walkRight ? 1 : 2;
            x += walkRight ? 0.3f : -0.3f;
            if (ani.GetFrame() == 14 && ani.Tick() >= 4) JumpTo(12);
        } else {
            state = 2;
            counter = 0;
            JumpTo(15);
        }
        return;
    }
    if (state != 2) return;
    if (ani.GetFrame() == 39 && ani.Tick() >= 4) {
        ++counter;
        if (counter >= 3) {
            state = -1;
            counter = 0;
            JumpTo(40);
        } else {
            JumpTo(15);
        }
    }
    // only an owner still standing: HP given to one beaten down (dying, or
    // gone from its slot) would leave it counted among the living forever
    if (state == 2 && ani.Tick() == 0 && owner && IsLocalZoneHost() && owner->IsLive() && owner->GetMoveState() != 18)
        owner->AddHp(1000);
}

// Makes the local player slide on after stopping. While state is 0, hp holds a code for the
// movement seen first (1 and 2 walking, 3 and 4 running, 5 anything else) and counter the x where
// it was seen. When the player stands or guards, state becomes the direction, 1 right or 2 left,
// and hp the speed in pixels per step, which wears down to 0 and frees the field for the next
// movement.
void EnemyMissile::StepSlideField() {
    User* me = LocalUser();
    if (!me) return;
    const int s = me->actionState;
    const FighterTypeParams& params = GetFighterTypeParams(me->characterType);
    if (s != kActStand && s != kActGuard && state == 0 && hp == 0) {
        hp = s == kActWalkRight ? 1 : s == kActWalkLeft ? 2 : s == kActRunRight ? 3 : s == kActRunLeft ? 4 : 5;
        counter = me->x;
    }
    if (hp > 0 && (s == kActStand || s == kActGuard) && state == 0) {
        const int kx = me->bodyWidth;
        switch (hp) {
        case 1: state = 1, hp = params.walkSpeed; break;
        case 2: state = 2, hp = params.walkSpeed; break;
        case 3: state = 1, hp = params.runSpeed; break;
        case 4: state = 2, hp = params.runSpeed; break;
        default:
            // Other moves have no speed of their own, so the distance covered sets it, capped at
            // 10: from 300 to 304 gives 4, from 300 to 325 gives 10. A start outside kx to 800 -
            // kx gives no slide.
            if (counter >= kx && counter <= 800 - kx) {
                if (me->x > counter) {
                    state = 1;
                    hp = std::min(me->x - counter, 10);
                } else if (me->x < counter) {
                    state = 2;
                    hp = std::min(counter - me->x, 10);
                }
            }
            break;
        }
    }
    if (hp > 0 && state != 0) {
        me->moveSpeed = static_cast<uint8_t>(hp);
        if (state == 1) me->x = static_cast<int16_t>(me->x + hp);
        if (state == 2) me->x = static_cast<int16_t>(me->x - hp);
        if (ani.Tick() % 10 == 0 && --hp <= 0) {
            state = 0;
            hp = 0;
        }
    }
}

void EnemyMissile::RunStateMachine() {
    const int k = kind;
    if (k == kMissileLava) {
        ani.Play(0, true);
        if (GetY() - GetMapViewY() < 0) End();
        return;
    }
    if (k == 90 || k == 91) {
        ani.Play(playIndex, true);
        // Out and back: counter climbs to 70 in state 0, then the missile turns and counts down
        // until it reaches -3. The --counter here is needed, since a counter left at 70 would turn
        // it again on the next step.
        if (counter == 70) {
            facing = facing == 1 ? 2 : 1;
            vx = -vx;
            --counter;
            state = 1;
        } else if (state == 0) {
            ++counter;
        } else if (--counter < -2) {
            End();
        }
        return;
    }
    User* me = k == 115 ? LocalUser() : nullptr;
    if (me) SetPosition(me->x, me->y);
    const bool ended = ani.PlayOnce(playIndex);
    // f and t are read once, before the cases jump. A case that needs the frame after its own
    // JumpTo, such as 115 or 123, asks ani again.
    const int f = ani.GetFrame(), t = ani.Tick();
    switch (k) {
    case 52:
        if (f == 5 && t >= 4) {
            ++counter;
            JumpTo(0);
            if (counter >= 20) {
                counter = 0;
                JumpTo(6);
            }
        }
        break;
    case 53:
        if (state == 0 && f == 18 && t >= 4) {
            state = 1;
            JumpTo(19);
            vx = facing == 1 ? 0.3f : -0.3f;
        } else if (state == 1 && f == 26 && t >= 4) {
            JumpTo(19);
            if (++counter % 12 == 0) {
                facing = facing == 1 ? 2 : 1;
                vx = facing == 1 ? 0.3f : -0.3f;
            }
        }
        break;
    case 58:
        if (f == 11 && t >= 5) {
            ++counter;
            JumpTo(4);
            if (counter >= 7) {
                counter = 0;
                JumpTo(12);
            }
        }
        break;
    case 63:
    case 64:
        if (f == (k == 63 ? 23 : 25) && t == 0) WriteBarrier();
        if (ended) RestoreBarrier();
        break;
    case 65:
        if (f == 8 && t == 4) {
            ++counter;
            JumpTo(counter >= 500 ? 10 : 1);
        }
        break;
    case 75:
        StepHealer();
        break;
    case 84:
    case 85:
        // Frames 0 and 1 run six times, as counter must pass 5. In state 1 the same counter, set
        // back to 0, counts 240 steps before the jump to frame 3.
        if (state == 0 && f == 1 && t >= 2) {
            JumpTo(0);
            if (++counter > 5) {
                state = 1;
                counter = 0;
                JumpTo(2);
            }
        } else if (state == 1 && ++counter == 240) {
            JumpTo(3);
            state = 2;
        }
        break;
    case 87:
        if (f == 0 && Probe(0, 0) != 0) {
            JumpTo(1);
            LandAt(0);
            ++state;
        }
        break;
    case 112:
    case 126:
        // The loop over frames 3 to 5 has no count: Finish or a touch with the map in
        // UpdateContact gets the missile out of it.
        if (f == 5 && t >= 4) JumpTo(3);
        break;
    case 115:
        if (state == 0 && f == 15 && t >= 2) {
            if (++counter >= 9) {
                JumpTo(24);
                state = 1;
            } else {
                JumpTo(0);
            }
        }
        if (ani.GetFrame() == 23 && ani.Tick() >= 4) End();
        break;
    case 122:
        StepSlideField();
        break;
    case 123:
        if (f == 7 && ++counter > 700) JumpTo(8);
        if (ani.GetFrame() == 14) End();
        break;
    default:
        if (Between(k, 68, 73) && f == 2 && t == 3) {
            ++counter;
            JumpTo(counter >= 29 ? 3 : 0);
        }
        break;
    }
    if (k == 115 || k == 116 || k == 124) ApplyMissilePlayerEffect(*this, ended);
    if (ended) {
        if (me) SetPosition(me->x, me->y);
        End();
    }
}

// ---- phase 3: contact with the map

void EnemyMissile::UpdateLanding() {
    // A negative counter means the rocket is in flight. Landing sets it to 14 and the steps after
    // that count it down while the rocket slides; state 1 marks the closing animation and stops
    // both parts from running again.
    if (counter < 0) {
        if (vy >= 0 && state != 1 && In(Probe(0, 14), {1, 2, 3})) {
            counter = kRocketSlideSteps;
            vy = 0;
            ay = 0;
            SetPosition(static_cast<float>(GetX()), static_cast<float>(GetProbedCellTop(-14)));
            vx = facing == 1 ? 0.8f : -0.8f;
            ax = facing == 1 ? 0.16f : -0.16f;
        }
        return;
    }
    if (state == 1) return;
    if (--counter <= 0) {
        playIndex = 1;
        ani.Reset();
        Stop();
        state = 1;
    }
}

void EnemyMissile::UpdateContact() {
    const int k = kind;
    const int f = ani.GetFrame();
    if (k == kMissileEnemyNumber || k == kMissileUserNumber) alpha = std::min(alpha + 2, 256);
    if (Between(k, 43, 50)) UpdateLanding();
    if (k == 1 && vy >= 0 && In(Probe(0, 0), {1, 2, 3})) {
        SetPosition(static_cast<float>(GetX()), static_cast<float>(GetProbedCellTop(-1)));
        Rebound();
    }
    // A negative fromFrame stands for a range: -3 takes frames 0 to 2 to toFrame, while 1 takes
    // frame 1 alone. LandAt runs for any touch, even when the frame does not match.
    auto landIf = [&](bool touched, int fromFrame, int toFrame, int dy) {
        if (!touched) return;
        const int now = ani.GetFrame();
        if (fromFrame < 0 ? now < -fromFrame : now == fromFrame) ani.SetFrame(toFrame);
        LandAt(dy);
    };
    // 12, 18 and 24 probe further down than a cell: once landed their probe
    // finds the cell under the floor's top, so they land only while they
    // still fly (else they would sink a cell a step through solid ground)
    if (k == 12 && f == 0) landIf(In(Probe(0, 41), {1, 2}), 0, 1, -1);
    if (k == 27 && f == 1 && Probe(0, 0) != 0) landIf(true, 1, 2, -1);
    if (k == 18 && f == 0) landIf(In(Probe(0, 162), {1, 2}), 0, 1, -1);
    if (k == 13 && vy >= 0) landIf(In(Probe(0, 24), {1, 2}), 0, 1, -1);
    if (Between(k, 28, 31) && f == 0 && !In(Probe(0, 0), {0, 50})) landIf(true, 0, 1, -1);
    if ((k == 19 || k == 23) && vy >= 0) landIf(In(Probe(0, 26), {1, 2}), 4, 5, -1);
    if (k == 24 && vy >= 0 && f < 3) landIf(Probe(0, 49) == 2, -3, 3, -1);
    if (k == 4 && In(Probe(0, 0), {1, 2, 19})) LandAt(-1);
    if (k == 37 || k == 38) {
        if (ani.GetFrame() == 1 && vy > 0) ani.SetFrame(2);
        if (ani.GetFrame() == 2 && Probe(0, 0) != 0) landIf(true, 2, 3, -1);
    }
    if (Between(k, 40, 42) && vy >= 0) landIf(In(Probe(0, 25), {1, 2, 3}), -4, 4, -1);
    if (k == 51) {
        User* me = LocalUser();
        const int right = me && me->zone == kWideTurnZone ? 1152 : 1024;
        // facing changes along with vx, so the same edge cannot turn the missile twice in a row.
        // The fourth turn ends it.
        if (facing == 1 && GetX() >= right) {
            ++counter;
            facing = 2;
            vx = -vx;
        }
        if (facing == 2 && GetX() <= -32) {
            ++counter;
            facing = 1;
            vx = -vx;
        }
        if (counter >= 4) End();
    }
    if ((k == 57 || k == 58 || k == 61) && f == 0 && Probe(0, 0) != 0) landIf(true, 0, 1, 0);
    if (k == 67 && f <= 2 && !In(Probe(0, 0), {0, 33})) {
        JumpTo(3);
        LandAt(0);
    }
    if (k == 3 && !In(Probe(0, 22), {0, 33, 21})) {
        LandAt(0);
        End();
    }
    if (k == 76 && f == 0 && In(Probe(0, 22), {1, 2})) {
        JumpTo(1);
        LandAt(0);
    }
    if ((k == 120 || k == 125) && f == 0 && Probe(0, 0) != 0) landIf(true, 0, 1, 0);
    // Touching anything but attribute 0 ends these kinds; 120 and 125 are left out because the
    // line above lands them instead.
    if (Between(k, 97, 126) && k != 120 && k != 125 && Probe(0, 0) != 0) End();
    if (k == 10 && vy >= 0 && !In(Probe(0, 15), {0, 21})) {
        LandAt(-15);
        End();
    }
}

void EnemyMissile::Finish() {
    if (kind == 112) End();
    // Frame 6 lies past the loop over frames 3 to 5, so the rest plays out and RunStateMachine
    // then ends the missile.
    if (kind == 126) JumpTo(6);
}

void EnemyMissile::ApplyHpChange(int serialNo, int missileKind, int user, int delta, int newHp) {
    ApplyMissileHpChange(*this, serialNo, missileKind, user, delta, newHp);
}

int EnemyMissile::HitEnemy(int slot) {
    if (!hitsEnemies) return 0;
    if (const EnemyMissileRecord* record = FindMissileRecord(kind))
        HitEnemySlot(slot, record->base.BOSS_MISSILE_KX, record->base.BOSS_MISSILE_KY);
    return 0;
}

void EnemyMissile::HitEnemySlot(int slot, int kx, int ky) {
    const Enemy* e = EnemySlot(slot);
    const EnemyRecord* r = e ? e->Record() : nullptr;
    if (!r || r->base.ENABLE_NODAMAGE || e->invincible || !e->live || e->moveState == kMoveDying) return;
    HitBox box;
    // kx and ky are half sizes: at x = 200 a kx of 30 covers 170 to 230.
    box.left = GetX() - kx;
    box.right = GetX() + kx;
    box.top = GetY() - ky;
    box.bottom = GetY() + ky;
    if (!BoxOverlapsEnemy(box, *e) || e->lifeState != kEnemyAlive || e->hp < 1) return;
    TakeMissileHit(slot);
}

