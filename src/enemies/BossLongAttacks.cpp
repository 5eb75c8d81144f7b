// Attack slots 4 and 5 of the boss types: the long moves (whirlwind, stomps,
// bomb field, twin walls, grabs, marked blows, crushing blow, spirits,
// leap-charge, orbs, earth splitter) and the hand-over to the ultimates.
#include <cstdlib>
#include <initializer_list>

#include "core/Game.h"
#include "core/GameState.h"
#include "enemies/BoobyTraps.h"
#include "enemies/BossAttacks.h"
#include "enemies/BossDecisions.h"
#include "enemies/BossShared.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMissileHits.h"
#include "enemies/EnemyMotion.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "fight/Damage.h"
#include "fight/FighterTables.h"
#include "fight/HitMessages.h"
#include "fight/MapContact.h"
#include "media/SoundFrontDoor.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {

// The live counts of these two kinds decide how BombField and TwinOrbs end.
constexpr int kBombKind = 53;
constexpr int kOrbKind = 123;

bool IsOneOf(int t, std::initializer_list<int> types) {
    for (int v : types)
        if (v == t) return true;
    return false;
}
bool AtFrame(const Enemy& e, int frame) { return e.ani.IsFrameEvent(frame); }
// Stays true for the rest of the frame; the loops jump away on the first hit, so each pass counts
// once.
bool OnFrameAfter(const Enemy& e, int frame, int tick) { return e.ani.GetFrame() == frame && e.ani.Tick() > tick; }
void JumpTo(Enemy& e, int frame) {
    // Reset comes first, since it would undo a frame set before it.
    e.ani.Reset();
    e.ani.SetFrame(frame);
}
void Speed(Enemy& e, int v) { e.SetSpeedX(v, false); }
void Turn(Enemy& e) { e.facing = e.facing == 1 ? 2 : 1; }
void Missile(const Enemy& e, int n, int x, int y, int kind) { SpawnBossMissile(e, n, x, y, kind, e.facing); }

// Ground under (x, y + dy): y onto the probed cell and the fall stopped.
bool Land(Enemy& e, int dy) {
    if (GetGroundAttributeAt(e.x, e.y + dy) == 0) return false;
    // Uses the cell found by the probe above, so no other probe may come between the two.
    e.y = static_cast<int16_t>(GetProbedCellTop(-1));
    e.SetVy(0);
    return true;
}

void HeavyLanding(Enemy& e) {
    PlaySoundEffect(kEnemyLandingSound);
    StartBossQuake(1500);
    e.landQuakeDone = 1;
}

// The zone host's switch into the ultimate, sent at once.
void EnterUltimate(Enemy& e, int n) {
    e.moveState = kMoveUltimate;
    e.busy = 1;
    e.busyTimer = 15000;
    e.SendMoveState(n);
}

// Walks toward the map centre; true once within 10 px of it.
bool WalkToCentre(Enemy& e) {
    const int c = MapCentreX();
    // With the centre at 400, any x from 390 to 410 counts as arrived. The band is wide because
    // the walk goes in strides and need not hit the centre exactly.
    if (e.x >= c - 10 && e.x <= c + 10) return true;
    e.facing = e.x < c ? 1 : 2;
    Speed(e, 5);
    e.MoveBySpeedX();
    return false;
}

// --- the whirlwind of types 14 and 23
bool OverlapsEnemy(const Enemy& e, const User& l) {
    // The enemy counts as a strip 1 px to each side of its x, the user as bodyWidth to each side.
    // With the enemy at 400 and a bodyWidth of 15, a user from x 385 to 415 overlaps.
    return e.x - 1 < l.x + l.bodyWidth && l.x - l.bodyWidth < e.x + 1 && e.y - e.height < l.y &&
           l.y - l.bodyHeight < e.y;
}

void PullLocalPlayer(const Enemy& e) {
    User* l = LocalUser();
    if (!l) return;
    const int s = l->actionState;
    const int run = GetFighterTypeParams(l->characterType).runSpeed;
    if (!OverlapsEnemy(e, *l) && l->x != e.x) {
        int step;
        // On the ground the pull is one less than the run speed, so a run speed of 6 is met by a
        // pull of 5. A user in a jump, a leap attack or a launch away from the enemy is pulled by
        // 20 instead.
        if (e.x < l->x) step = IsOneOf(s, {kActLaunchRight, kActJump, kActHighJump, kActLeapAttack}) ? -20 : 1 - run;
        else step = IsOneOf(s, {kActLaunchLeft, kActJump, kActHighJump, kActLeapAttack}) ? 20 : run - 1;
        // The field takes a byte, so a step of -20 is stored as 236; the new x is worked out from
        // the signed step.
        l->moveSpeed = static_cast<uint8_t>(step);
        const int before = l->x;
        int x = before + step;
        // never pulled past the enemy
        if ((before < e.x && x > e.x) || (before > e.x && x < e.x)) x = e.x;
        l->x = static_cast<int16_t>(x);
    }
    const int kx = l->bodyWidth;
    int lo = 0, hi = 0;
    // Only the two arenas have side limits; in other zones the pull ends here without a clamp.
    if (l->zone == kWhirlwindArenaZone) lo = 130, hi = 926;
    else if (l->zone == kWhirlwindMissileArenaZone) lo = 162, hi = 958;
    else return;
    // With a bodyWidth of 15 the first arena holds x between 144 and 912.
    if (l->x - kx < lo) l->x = static_cast<int16_t>(kx + lo - 1);
    else if (l->x + kx > hi) l->x = static_cast<int16_t>(hi + 1 - kx);
}

void Whirlwind(Enemy& e, int n) {
    if (e.ani.PlayOnce(6)) {
        // actionCount is the number of passes left. Each new pass starts at frame 1 with a fresh
        // quake, and the flags change as the last one begins.
        if (--e.actionCount > 0) {
            JumpTo(e, 1);
            CurrentMap().StartQuake(2000, 15, 1);
            if (e.actionCount == 1) {
                e.bossFlagB = 0;
                e.bossFlagA = 1;
            }
        } else {
            FinishEnemyAction(e);
            if (g_pGame) g_pGame->StopScreenShake();
            return;
        }
    }
    // Frame 0 is a wind-up without pull; it is seen once, as later passes start at frame 1.
    if (e.moveState == kMoveAttack4 && e.ani.GetFrame() > 0) PullLocalPlayer(e);
    const User* l = LocalUser();
    // Only in the pass that begins with 16 left, and only in the second arena: three missiles 84
    // along the boss's y and three pairs of missiles 85 facing inward from both sides.
    if (e.actionCount == 16 && AtFrame(e, 1) && l && l->zone == kWhirlwindMissileArenaZone) {
        for (int x : {328, 528, 728}) SpawnBossMissile(e, n, x, e.y, 84, 1);
        for (int dy : {20, 60, 100}) {
            SpawnBossMissile(e, n, 160, e.y - dy, 85, 1);
            SpawnBossMissile(e, n, 962, e.y - dy, 85, 2);
        }
    }
}

// --- the bounding stomp of type 22
void BoundingStomp(Enemy& e, int n) {
    // The result is not used, because the third landing ends this attack and not the end of the
    // animation.
    e.ani.PlayOnce(6);
    const int f = e.ani.GetFrame();
    if (f < 3) return;
    e.MoveBySpeedX();
    e.ApplyVy(1, 1);
    // A positive vy is upward, so ground is probed only on the way down; otherwise the boss would
    // land on the step it takes off.
    if (e.vy >= 0 || !Land(e, 16)) return;
    HeavyLanding(e);
    if (f >= 7) {
        FinishEnemyAction(e);
        return;
    }
    // The frame tells which bound has ended: 3 or 4 the first, 5 or 6 the second, 7 and later the
    // third, which finished above. The first two landings send a missile 52 and start a lower,
    // slower bound, vy 12 and then 10.
    const bool first = f <= 4;
    JumpTo(e, first ? 5 : 7);
    Speed(e, first ? 4 : 3);
    e.SetVy(first ? 12 : 10);
    Missile(e, n, e.x, e.y, 52);
}

// --- table E: the bombs of type 21 (dx and facing at frame 10, then at tick 2)
struct Bomb {
    int dx1, facing1, dx2, facing2;
};
// Facing values as used everywhere: 1 is right, 2 is left.
constexpr int R = 1, L = 2;
// Indexed by actionCount. A facing1 of 0 marks a pass without bombs (0, 1 and 6); pass 2 drops one
// 30 px to the right and one 30 px to the left.
constexpr Bomb kBombs[17] = {{0, 0, 0, 0},        {0, 0, 0, 0},        {30, R, -30, L},    {-50, L, 50, R},
                             {5, R, -299, L},     {-150, L, -5, L},    {0, 0, 0, 0},       {90, R, -90, R},
                             {-70, R, 70, R},     {122, R, -122, L},   {-25, L, 19, R},    {287, R, -227, L},
                             {-211, L, 10, L},    {109, R, -109, R},   {-57, R, 57, R},    {149, R, -107, L},
                             {-1, L, 256, R}};

// The field ran out with bombs still alive: every player still standing is
// trapped, cut to 500 HP or knocked out.
void BombFieldBlast() {
    User* l = LocalUser();
    if (!l || l->hp <= 0) return;
    GetEnemyMissileManager().FinishKind(kBombKind);
    // A negative type means no trap holds the user, so one already trapped gets neither a second
    // trap nor the quake.
    if (GetBoobyTrapManager().GetTrapTypeOn(g_localUserIndex) < 0) {
        StartBossQuake(1500);
        StartBoobyTrapOnLocalUser(8);
    }
    // A user with 450 HP is knocked out, one with 2000 is left with 500, and one with exactly 500
    // loses nothing.
    if (l->hp < 500) l->AddHp(-500, l->Row());
    else if (l->hp > 500) l->SetHp(500, g_localUserIndex);
    if (l->hp < 1) KnockOutLocalPlayer();
    else SendUdpBeingHit(2, l->facing, -1, 0);
}

void BombField(Enemy& e, int n) {
    e.ani.PlayOnce(6);
    // Phase 0 is the walk to the centre, looping frames 1 to 8. The bombs are placed relative to
    // the boss, so they wait for phase 1.
    if (e.actionPhase == 0) {
        if (WalkToCentre(e)) {
            e.actionPhase = 1;
            JumpTo(e, 9);
        } else if (OnFrameAfter(e, 8, 3)) {
            JumpTo(e, 1);
        }
        return;
    }
    // Frames 9 and 10 make one pass. The count moves on before the table is read, so the new pass
    // takes its own row.
    if (OnFrameAfter(e, 10, 3)) {
        ++e.actionCount;
        JumpTo(e, 9);
    }
    const int k = e.actionCount;
    if (k >= 0 && k <= 16 && kBombs[k].facing1 != 0) {
        const Bomb& b = kBombs[k];
        if (AtFrame(e, 10)) SpawnBossMissile(e, n, e.x + b.dx1, e.y, kBombKind, b.facing1);
        // The second bomb of the pair follows at tick 2 of the same frame, before the loop jumps
        // back after tick 3.
        if (e.ani.GetFrame() == 10 && e.ani.Tick() == 2) SpawnBossMissile(e, n, e.x + b.dx2, e.y, kBombKind, b.facing2);
    }
    const bool bombsAlive = GetEnemyMissileManager().CountAlive(kBombKind) > 0;
    // Once the count reaches 16 the host can end the field early, as soon as no bomb is alive.
    // Reaching 120 passes ends it on every client, and bombs still alive then go off.
    if (IsLocalZoneHost() && k > 15 && !bombsAlive) {
        FinishEnemyAction(e);
        return;
    }
    if (k > 119) {
        if (!bombsAlive) GetEnemyMissileManager().FinishKind(kBombKind);
        else BombFieldBlast();
        FinishEnemyAction(e);
    }
}

// --- the double stomp of types 87 and 91
void DoubleStomp(Enemy& e, int n) {
    e.MoveBySpeedX();
    if (e.ani.PlayOnce(6)) {
        // Each play of the animation gives two missiles, at frames 3 and 9, so a starting
        // actionCount of 2 gives four.
        if (--e.actionCount > 0) JumpTo(e, 0);
        else FinishEnemyAction(e);
        return;
    }
    if (AtFrame(e, 3) || AtFrame(e, 9)) Missile(e, n, e.x, e.y, 65);
}

// --- the twin walls of types 88 and 92
void TwinWalls(Enemy& e, int n) {
    if (e.ani.PlayOnce(6)) {
        FinishEnemyAction(e);
        return;
    }
    if (e.actionPhase == 0) {
        if (WalkToCentre(e)) {
            e.actionPhase = 1;
            JumpTo(e, 5);
        } else if (OnFrameAfter(e, 4, 3)) {
            JumpTo(e, 1);
        }
        return;
    }
    const bool t92 = e.type == 92;
    // The loop starts one frame after the wall frame, so the walls are sent once and not on each
    // pass. Type 92 sends them at 56 and loops 57 to 62; type 88 uses 41 and 42 to 47.
    const int wall = t92 ? 56 : 41, loopEnd = t92 ? 62 : 47, loopStart = t92 ? 57 : 42;
    if (AtFrame(e, wall)) {
        const int c = MapCentreX();
        // The walls face each other: a centre of 800 puts them at x 460 and 1140.
        SpawnBossMissile(e, n, c - 340, e.y, 75, 1);
        SpawnBossMissile(e, n, c + 340, e.y, 75, 2);
    }
    if (OnFrameAfter(e, loopEnd, 3)) {
        JumpTo(e, loopStart);
        ++e.actionCount;
    }
    // Ends after 42 passes.
    if (e.actionCount > 41) FinishEnemyAction(e);
}

// --- the grab of types 86 and 90, leading into the crush
void GrabIntoCrush(Enemy& e, int n) {
    // Phase 0 is the grab, 1 the hold and 3 the hold broken by damage.
    if (e.actionPhase == 0) {
        if (e.ani.PlayOnce(6)) {
            e.actionPhase = 1;
            JumpTo(e, 0);
            GetEnemyMissileManager().FinishKind(92);
            Missile(e, n, e.x, e.y, 93);
            return;
        }
        if (AtFrame(e, 15)) {
            // the player is put at the enemy's x (not its y) before the hold
            if (User* l = LocalUser()) l->x = e.x;
            // actionChoice keeps the boss's HP at the grab, the base for the damage the party must
            // deal to break the hold.
            e.actionChoice = e.hp;
            Missile(e, n, e.x, e.y, 92);
        }
        if (e.ani.GetFrame() >= 15) HoldLocalPlayerNear(e);
        return;
    }
    if (e.actionPhase == 1) {
        const int share = e.type == 86 ? 25000 : 51000;
        // The needed damage grows with the party: three members must take 75000 HP from type 86,
        // or 153000 from type 90. Phase 3 lets the player go at once, but the animation still
        // plays out its ten rounds.
        if (e.hp <= e.actionChoice - g_PartyList.Count() * share) {
            e.actionPhase = 3;
            GetEnemyMissileManager().FinishKind(93);
        }
    }
    if (e.ani.PlayOnce(16)) {
        ++e.actionCount;
        if (e.actionCount < 10) {
            JumpTo(e, 0);
        } else if (e.actionPhase == 3) {
            FinishEnemyAction(e);
            return;
        } else if (IsLocalZoneHost()) {
            // Only the host decides on the crush. The other clients stay in this state until a new
            // move state reaches them.
            EnterUltimate(e, n);
            return;
        }
    }
    if (e.actionPhase == 1) HoldLocalPlayerNear(e);
}

// --- the marked blows of types 164 and 168
void MarkedBlows(Enemy& e, int n) {
    if (e.ani.PlayOnce(6)) {
        FinishEnemyAction(e);
        return;
    }
    if (AtFrame(e, 6)) Missile(e, n, e.x, e.y, 113);
    const User* l = LocalUser();
    // actionChoice is the index of the marked user. Only that user's client sends these two
    // missiles, as it places them at its own position, and only in the pass with actionCount 1.
    if (l && e.actionChoice == g_localUserIndex && e.actionCount == 1) {
        if (AtFrame(e, 16)) SpawnBossMissile(e, n, l->x, l->y, 114, l->facing);
        if (AtFrame(e, 18)) SpawnBossMissile(e, n, l->x, l->y, 115, l->facing);
    }
    // Counts 1 and 2 go back to frame 10 for another blow; count 3 moves on to the closing frames.
    if (OnFrameAfter(e, 19, 2)) JumpTo(e, ++e.actionCount < 3 ? 10 : 20);
}

void Attack4Events(Enemy& e, int n) {
    // What actionChoice holds depends on the type: the first column of the gap for 18, an x
    // position for 89, a user index for 164 and 168.
    const int t = e.type;
    if (t == 18) {
        BossColumnsWithGap(e, n, 10, 8);
    } else if (t == 19) {
        if (AtFrame(e, 10)) SpawnBossMissile(e, n, e.x - 341, e.y - 85, 58, 2);
    } else if (t == 89) {
        if (AtFrame(e, 1)) SpawnBossMissile(e, n, e.actionChoice, e.y, 63, 1);
        if (AtFrame(e, 19))
            for (int i = 0; i < 8; ++i) SpawnBossMissile(e, n, 140 + 190 * i, e.y, 62, 1);
    } else if (IsOneOf(t, {160, 166})) {
        if (!AtFrame(e, 6)) return;
        Missile(e, n, BossAhead(e, 95), e.y, 101);
        for (int d : {45, 95}) Missile(e, n, BossAhead(e, d), e.y, 104);
        Missile(e, n, BossAhead(e, 48), e.y, 103);
        Missile(e, n, BossAhead(e, 75), e.y, 103);
        Missile(e, n, BossAhead(e, 93), e.y - 15, 103);
        Missile(e, n, BossAhead(e, 105), e.y, 103);
        Missile(e, n, BossAhead(e, 91), e.y, 102);
    } else if (t == 163) {
        if (e.ani.GetFrame() == 0 && e.ani.Tick() == 5) Missile(e, n, e.x, e.y, 117);
        if (e.ani.GetFrame() >= 1) e.actionStep = e.actionChoice;
    } else if (IsOneOf(t, {165, 169})) {
        const bool at = t == 165 ? AtFrame(e, 7) : AtFrame(e, 6);
        // Not sent while one is still alive, so repeated attacks don't stack them.
        if (at && GetEnemyMissileManager().CountAlive(122) == 0)
            SpawnBossMissile(e, n, 400, e.y - (t == 165 ? 8 : 14), 122, 1);
    }
}

// --- attack slot 5
void CrushingBlow(Enemy& e) {
    if (e.actionPhase == 0) {
        e.ani.PlayOnce(7);
        // The opening is cut at frame 82, and Reset lets PlayOnce(16) begin at its first frame.
        if (OnFrameAfter(e, 82, 1)) {
            e.actionPhase = 1;
            e.ani.Reset();
        }
        return;
    }
    if (e.ani.PlayOnce(16)) {
        FinishEnemyAction(e);
        ReleaseBossCamera();
        return;
    }
    User* l = LocalUser();
    if (!l) return;
    // The hit is repeated whenever the player has left the hurt state and costs no HP here; the
    // damage comes once, at frame 99.
    if (e.ani.InFrameWindow(53, 99) && l->actionState != kActHurt) SendUdpBeingHit(2, l->facing, -1, 0);
    if (AtFrame(e, 99)) HurtLocalPlayer(e.GetPower());
}

void SixSpirits(Enemy& e, int n) {
    if (e.actionPhase == 0) {
        if (!e.ani.PlayOnce(7)) return;
        e.actionCount = 0;
        e.actionPhase = 1;
        e.ani.Reset();
        // One missile of each kind from 68 to 73, all from one point above the boss, sent once as
        // the phase changes.
        for (int kind = 68; kind <= 73; ++kind) SpawnBossMissile(e, n, e.x, e.y - 150, kind, 1);
        return;
    }
    if (e.actionPhase == 1) {
        if (!e.ani.PlayOnce(16)) return;
        e.ani.Reset();
        // The middle part plays seven times before PlayOnce(17) closes the attack.
        if (++e.actionCount > 6) {
            e.actionCount = 0;
            e.actionPhase = 2;
        }
        return;
    }
    if (e.ani.PlayOnce(17)) FinishEnemyAction(e);
}

void LeapAndCharge(Enemy& e, int n) {
    // The last phase has no exit of its own; the end of the animation stops the charge.
    if (e.ani.PlayOnce(7)) {
        FinishEnemyAction(e);
        return;
    }
    const int c = MapCentreX();
    const int f = e.ani.GetFrame();
    switch (e.actionPhase) {
    case 0:
        if (e.x != c) {
            const int before = e.x;
            e.facing = e.x < c ? 1 : 2;
            Speed(e, 3);
            e.MoveBySpeedX();
            // The next phase needs x to equal the centre exactly. With the centre at 400, a step
            // from 398 to 401 is set back to 400; without this the boss could swing around it
            // forever.
            if ((before < c && e.x > c) || (before > c && e.x < c)) e.x = static_cast<int16_t>(c);
            if (OnFrameAfter(e, 7, 3)) JumpTo(e, 1);
        }
        if (e.x == c) {
            e.actionPhase = 1;
            JumpTo(e, 8);
        }
        break;
    case 1:
        if (AtFrame(e, 10)) Missile(e, n, e.x, e.y, 107);
        if (f >= 10) {
            e.ApplyVy(0, 1);
            // vy has run out, so this is the top of the leap.
            if (e.vy < 1) {
                e.actionPhase = 2;
                JumpTo(e, 11);
            }
        }
        break;
    case 2:
        if (f >= 17) {
            e.actionPhase = 3;
            // An even actionChoice dives right, an odd one left. The value is shared, so all
            // clients see the same side.
            e.facing = e.actionChoice % 2 == 0 ? 1 : 2;
        }
        break;
    case 3:
        Speed(e, 22);
        e.MoveBySpeedX();
        e.ApplyVy(0, 1);
        // Dives sideways while falling and leaves the phase only when the probe finds ground.
        if (Land(e, 0)) {
            e.actionPhase = 4;
            JumpTo(e, 20);
        }
        break;
    case 4:
        if (AtFrame(e, 25)) {
            Turn(e);
            Missile(e, n, e.x, e.y - 100, 108);
        }
        if (AtFrame(e, 27)) {
            e.actionPhase = 5;
            Missile(e, n, c, e.y - 180, 109);
        }
        break;
    default:
        // The charge itself, with a new missile 110 at the boss's place on every step.
        Speed(e, 55);
        e.MoveBySpeedX();
        Missile(e, n, e.x, e.y, 110);
        break;
    }
}

void TwinOrbs(Enemy& e, int n) {
    e.ani.PlayOnce(7);
    if (!OnFrameAfter(e, 5, 3)) return;
    ++e.actionCount;
    const bool right = e.facing == 1;
    // the orb on the enemy's side first, then the other
    if (e.actionCount == 2) SpawnBossMissile(e, n, right ? 600 : 200, e.y, kOrbKind, right ? 1 : 2);
    if (e.actionCount == 3) SpawnBossMissile(e, n, right ? 200 : 600, e.y, kOrbKind, right ? 2 : 1);
    // The 28th pass of frames 0 to 5 ends the attack, which gives the players the passes after the
    // third to destroy both orbs.
    if (e.actionCount < 28) {
        JumpTo(e, 0);
        return;
    }
    FinishEnemyAction(e);
    // An orb still alive brings on the ultimate. FinishEnemyAction has to come first, or it would
    // end the state set here.
    if (IsLocalZoneHost() && GetEnemyMissileManager().CountAlive(kOrbKind) > 0) EnterUltimate(e, n);
}

void EarthSplitter(Enemy& e, int n) {
    // Each row holds a frame, the distance ahead and rise of missile 95, then the distance behind
    // and drop of missile 96. At frame 23, facing right, they appear at x + 248, y - 36 and x -
    // 159, y + 44.
    static constexpr int kSteps[3][5] = {{23, 248, 36, 159, 44}, {27, 349, 68, 260, 76}, {31, 450, 100, 361, 108}};
    for (const auto& s : kSteps) {
        if (!AtFrame(e, s[0])) continue;
        Missile(e, n, BossAhead(e, s[1]), e.y - s[2], 95);
        Missile(e, n, BossAhead(e, -s[3]), e.y + s[4], 96);
    }
    if (!AtFrame(e, 33)) return;
    PlaySoundEffect(kEnemyLandingSound);
    StartBossQuake(1500);
    // the blow reaches the local player wherever it stands
    if (User* l = LocalUser()) {
        HurtLocalPlayer(e.GetPower());
        SendUdpBeingHit(2, l->facing, -1, 0);
    }
    e.landQuakeDone = 1;
}

}  // namespace

void Enemy::UpdateAttack4(int n, const EnemyRecord& r) {
    // The lambda must stay without captures, because BossAttackRoutine is a plain function
    // pointer.
    RunBossAttackSlot(*this, n, r, 4, [](Enemy& e, int n) {
        const int t = e.type;
        if (IsOneOf(t, {14, 23})) Whirlwind(e, n);
        else if (t == 22) BoundingStomp(e, n);
        else if (t == 21) BombField(e, n);
        else if (IsOneOf(t, {87, 91})) DoubleStomp(e, n);
        else if (IsOneOf(t, {88, 92})) TwinWalls(e, n);
        else if (IsOneOf(t, {86, 90})) GrabIntoCrush(e, n);
        else if (IsOneOf(t, {164, 168})) MarkedBlows(e, n);
        else if (e.ani.PlayOnce(6)) FinishEnemyAction(e);
        // The routine above may have ended the attack or entered the ultimate in this very step;
        // the events must not fire after that.
        if (e.moveState == kMoveAttack4) Attack4Events(e, n);
    });
}

void Enemy::UpdateAttack5(int n, const EnemyRecord& r) {
    RunBossAttackSlot(*this, n, r, 5, [](Enemy& e, int n) {
        const int t = e.type;
        if (t == 92) CrushingBlow(e);
        else if (t == 91) SixSpirits(e, n);
        else if (t == 166) LeapAndCharge(e, n);
        else if (t == 169) TwinOrbs(e, n);
        else if (e.ani.PlayOnce(7)) FinishEnemyAction(e);
        // Type 90 has no routine of its own above, so its animation is played by the general
        // branch and only the blows are added here.
        if (e.moveState == kMoveAttack5 && t == 90) EarthSplitter(e, n);
    });
}
