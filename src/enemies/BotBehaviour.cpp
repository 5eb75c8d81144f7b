// What a bot decides each step: the idle walk or run, the guard, the dodge of
// the local player's projectile and the attack of its fighter type by the
// distance bands; then the row's move set carries the choice out.
#include <cstdlib>

#include "enemies/Bot.h"
#include "fight/ActionStates.h"
#include "fight/StateSteps.h"
#include "fight/Projectiles.h"
#include "platform/GameRandom.h"
#include "player/FighterDispatch.h"
#include "player/User.h"
#include "world/MapInfo.h"
#include "world/WorldRows.h"

namespace {
constexpr int kLeft = 4, kRight = 6;
constexpr int kNearBand = 50, kFarBand = 100;
constexpr int kAirAttackReach = 70;
constexpr int kAirAttackMotion = 5;
constexpr int kHiddenShowAfter = 50;
constexpr int kTutorialLeft = 5632, kTutorialRight = 6367;
// the robot's home range, in the tutorial and elsewhere
constexpr int kRobotTutorialLow = 5207, kRobotTutorialHigh = 5217;
constexpr int kRobotTutorialMin = 4832, kRobotTutorialMax = 5567;
constexpr int kRobotLow = 407, kRobotHigh = 417;
constexpr int kRobotRestY = 407;
// the local player's projectiles a bot dodges
constexpr int kDodgedKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 23, 25, 26, 30};

// Scales a draw of 0 to 32767 down to 0 to n-1: a draw of 16384 with n = 10 gives 163840 / 32768 =
// 5.
int Roll(int n) { return GameRand() * n / 32768; }

bool InTutorial() { return g_MapInfo && g_MapInfo->zone == kTutorialZone; }

// Knocked down, lying or getting up: bots leave such a player alone.
bool LocalLies(const User& l) {
    return l.actionState == kActHurt &&
           (l.hitReaction == kReactBounce || l.hitReaction == kReactLying || l.hitReaction == kReactGetUp);
}

bool IsRunning(const User& b) { return b.actionState == kActRunLeft || b.actionState == kActRunRight; }

// The second value is the projectile kind that holds back move 8 while it is out. Variant B's -1
// is not read, because Decide tests variantA first.
constexpr BotFamily kVariantA0{true, 0};
constexpr BotFamily kVariantA1{true, 1};
constexpr BotFamily kVariantA2{true, 2};
constexpr BotFamily kVariantA3{true, 3};
constexpr BotFamily kVariantB{false, -1};
}  // namespace

void Bot::DecideCro() { Decide(kVariantA0); }
void Bot::DecideMarshall() { Decide(kVariantB); }
void Bot::DecideCaribbean() { Decide(kVariantB); }
void Bot::DecideKangHyuk() { Decide(kVariantB); }
void Bot::DecideChris() { Decide(kVariantB); }
void Bot::DecideHikaru() { Decide(kVariantA1); }
void Bot::DecideGoliat() { Decide(kVariantB); }
void Bot::DecideRyol() { Decide(kVariantA2); }
void Bot::DecideTien() { Decide(kVariantB); }
void Bot::DecideKyle() { Decide(kVariantB); }
void Bot::DecideSarb() { Decide(kVariantB); }
void Bot::DecideRaizin() { Decide(kVariantA3); }

BotRoutine FindBotRoutine(int type) {
    switch (type) {
    case kFighterCro: case kFighterRyusae: return &Bot::DecideCro;
    case kFighterMarshall: return &Bot::DecideMarshall;
    case kFighterCaribbean: return &Bot::DecideCaribbean;
    case kFighterKangHyuk: return &Bot::DecideKangHyuk;
    case kFighterChris: return &Bot::DecideChris;
    case kFighterHikaru: return &Bot::DecideHikaru;
    case kFighterGoliat: return &Bot::DecideGoliat;
    case kFighterRyol: return &Bot::DecideRyol;
    case kFighterTien: return &Bot::DecideTien;
    case kFighterKyle: return &Bot::DecideKyle;
    case kFighterSarb: return &Bot::DecideSarb;
    case kFighterRaizin: return &Bot::DecideRaizin;
    default: return nullptr;
    }
}

int Bot::GetDirectionToLocalUser() const {
    const User* b = Row();
    const User* l = LocalUser();
    if (!b || !l) return kRight;
    return b->x > l->x ? kLeft : kRight;
}

int Bot::GetDistanceToLocalUser() const {
    const User* b = Row();
    const User* l = LocalUser();
    if (!b || !l) return 0;
    return std::abs(b->x - l->x);
}

// Refuses while the player is down or the bot is off the ground, and the result tells the caller
// whether to go to mode 2. The bot's own action state is not checked here; Decide guards that by
// running only when entered in mode 1. The animation reset makes the move start from its
// beginning.
bool Bot::StartAction(int actionId) {
    User* b = Row();
    const User* l = LocalUser();
    if (!b || !l || LocalLies(*l) || !state_steps::OnGround(*b)) return false;
    b->hitStopTaken = 0;
    b->moveSetFlag = 0;  // also the jump-attack flag
    b->actionId = static_cast<uint8_t>(actionId);
    b->actionState = kActAction;
    b->bodyAni.Reset();
    b->guarding = 0;
    return true;
}

void Bot::Dash() {
    User* b = Row();
    if (!b || !state_steps::OnGround(*b)) return;
    b->actionState = b->previousActionState = kActDashForward;
    b->dashing = 0;
    // Mode 2 keeps Decide out until FollowUp finds the row standing again and calls EndBusy.
    mode = 2;
}

// Level 0 does not guard, level 1 gives up on 21 of 40 rolls (0 to 20), and higher levels guard
// whenever the other conditions allow. The player must be attacking and the bot idle on the
// ground. The guard runs in mode 1 for a timer of 40 to 59, which Decide counts down, so an attack
// roll there can break it early.
bool Bot::TryGuard() {
    if (level == 0) return false;
    if (level == 1 && Roll(40) <= 20) return false;
    User* b = Row();
    const User* l = LocalUser();
    if (!b || !l || l->actionState != kActAction || !state_steps::OnGround(*b)) return false;
    if (b->actionState == kActGuard || b->actionState == kActAction || mode != 0) return false;
    b->running = b->jumping = b->falling = 0;
    b->hitReaction = 0;
    b->actionState = kActGuard;
    b->bodyAni.Reset();
    b->guarding = 0;
    mode = 1;
    timer = 40 + Roll(20);
    return true;
}

// Dodges at any level. Each call rolls anew: 0 ignores the projectile, 1 jumps, 2 dashes. Only one
// flying towards the bot counts: with the bot at x 400, a projectile at 300 facing right comes
// from the left, while one at 300 facing left has been shot the other way.
void Bot::EvadeProjectile() {
    User* b = Row();
    if (!b || !state_steps::OnGround(*b)) return;
    ProjectileManager& projectiles = ProjectileManager::Instance();
    const int local = g_localUserIndex;
    bool incoming = false;
    for (int kind : kDodgedKinds) incoming = incoming || projectiles.HasProjectile(local, kind);
    if (!incoming) return;
    const int choice = Roll(3);
    if (choice == 0) return;
    const Projectile* p = projectiles.FindClashingProjectile(local);
    if (!p) return;
    const bool fromLeft = p->x < b->x && p->facing == kFacingRight;
    const bool fromRight = p->x > b->x && p->facing == kFacingLeft;
    if (!fromLeft && !fromRight) return;
    if (choice == 2) {
        Dash();
        return;
    }
    if (b->actionState == kActJump || b->actionState == kActAction || mode == 2) return;
    // over it, towards the shooter
    b->actionState = kActJump;
    b->jumping = 0;
    b->jumpDrift = fromLeft ? 1 : 2;
    b->facing = fromLeft ? kFacingLeft : kFacingRight;
    // FollowUp leaves jumps of speed 10 alone, so these two values last until the row's own
    // movement changes them.
    b->moveSpeed = 10;
    b->verticalImpulse = 7;
    mode = 2;
}

// Runs in mode 1 only, during an approach or a guard. It picks an attack by horizontal distance:
// below 50, 51 to 99, or from 100 on. Dice are rolled anew each step, so the chances add up over
// an approach. A started attack sets mode 2, which ends these decisions and hands the bot to
// FollowUp from the next step.
void Bot::Decide(const BotFamily& family) {
    User* b = Row();
    const User* l = LocalUser();
    if (!b || !l || b->hp <= 0 || mode != 1) return;
    const int d = GetDistanceToLocalUser();
    auto start = [this](int actionId) {
        if (StartAction(actionId)) mode = 2;
    };
    if (d < kNearBand) {
        if (IsRunning(*b)) {
            const int r = Roll(nearChance);
            if (r == 0) start(6);
            else if (r == 1) start(7);
        } else if (l->jumping) {
            start(10);
        } else if (Roll(nearChance) == 5) {
            start(0);
        }
    } else if (d > kNearBand && d < kFarBand) {
        // Rolls without a case let the step pass. midChance must be at least 10 for case 9 to come
        // up; the hardest level uses exactly 10.
        switch (Roll(midChance)) {
        case 1: start(10); break;
        case 2: if (!family.variantA) start(8); break;
        case 3: start(11); break;
        case 5: start(9); break;
        case 6: Dash(); break;
        case 9: start(13); break;
        default: break;
        }
    } else {
        if (IsRunning(*b) && Roll(30) == 2) Dash();
        if (family.variantA && Roll(farChance) == 2 &&
            !ProjectileManager::Instance().HasProjectile(userIndex, family.projectileKind))
            start(8);
    }
    EvadeProjectile();
    // The test reads the value before the decrement, so a timer of 20 ends the approach on the
    // 22nd step, when it reads -1.
    if (timer-- < 0) EndBusy(*b);
}

// Besides going idle this clears the hit latch, the stagger block and the combo count, so the next
// hit starts a new combo.
void Bot::EndBusy(User& b) {
    mode = 0;
    b.ResetAction();
    ResetHitCounters();
    b.bodyAni.Reset();
}

// Of ten rolls, 1 walks and 2 runs towards the player; the rest only turn the bot to face them. If
// the player is down, the bot runs off on one roll in ten.
void Bot::IdleChoice(User& b, const User& l) {
    pick = Roll(10);
    const int direction = GetDirectionToLocalUser();
    bool moves = false;
    if (!LocalLies(l)) {
        b.facing = direction == kLeft ? kFacingLeft : kFacingRight;
        if (pick == 1) {
            b.actionState = direction == kLeft ? kActWalkLeft : kActWalkRight;
            moves = true;
        } else if (pick == 2) {
            b.actionState = direction == kLeft ? kActRunLeft : kActRunRight;
            moves = true;
        }
    } else if (Roll(10) == 4) {
        // away from the fallen player
        b.actionState = direction == kLeft ? kActRunRight : kActRunLeft;
        moves = true;
    }
    if (moves) {
        mode = 1;
        timer = 20 + Roll(20);
    }
    // TryGuard needs mode 0, so a bot that has just begun to move does not guard. EvadeProjectile
    // can still turn the new approach into a jump or dash.
    TryGuard();
    EvadeProjectile();
}

void Bot::FollowUp(User& b) {
    if (b.actionState == kActJump) {
        if (Roll(5) == 2 && b.moveSpeed != 10 && b.verticalImpulse > 8) {
            b.moveSpeed = 10;
            b.verticalImpulse = 7;
        }
        if (GetDistanceToLocalUser() < kAirAttackReach) {
            b.moveSetFlag = 1;
            b.actionState = kActJump;
            b.bodyAni.Reset();
            b.motion = kAirAttackMotion;
        }
    }
    if (b.actionState == kActStand) EndBusy(b);
    // A guarded hit sets mode 2 while the row stays in guard. Decide then no longer counts the
    // timer, so the guard's countdown goes on here.
    if (b.actionState == kActGuard && timer-- < 0) EndBusy(b);
}

// Keeps the robot near its home range. In the tutorial, x 5230 walks left until it is at most
// 5217, and x is also held within 4832 to 5567; elsewhere there is no such clamp. It faces the
// player whichever way it walks.
void Bot::TrainingRobotWalk(User& b, const User& l) {
    if (b.hitReaction != kReactNone || b.falling != 0 || b.y == kRobotRestY) return;
    b.falling = b.moveSetFlag = b.jumping = 0;
    b.actionState = kActStand;
    b.visible = 1;
    if (InTutorial()) {
        if (b.x < kRobotTutorialLow) b.actionState = kActWalkRight;
        if (b.x > kRobotTutorialHigh) b.actionState = kActWalkLeft;
        if (b.x < kRobotTutorialMin) b.x = kRobotTutorialMin;
        if (b.x > kRobotTutorialMax) b.x = kRobotTutorialMax;
    } else {
        if (b.x < kRobotLow) b.actionState = kActWalkRight;
        if (b.x > kRobotHigh) b.actionState = kActWalkLeft;
    }
    b.facing = l.x > b.x ? kFacingRight : kFacingLeft;
}

// The order lets one step go all the way: IdleChoice may set mode 1 or 2, FollowUp or the type's
// routine reacts at once, and UpdateUserFighter then carries out the state they left.
void Bot::Think() {
    if (!active) return;
    User* b = Row();
    const User* l = LocalUser();
    if (!b || !l) return;
    if (!b->visible && b->respawnCounter++ > kHiddenShowAfter) {
        b->respawnCounter = 0;
        b->visible = 1;
    }
    b->UpdateEffects();
    const int type = b->characterType;
    if (type == kFighterRobot) {
        TrainingRobotWalk(*b, *l);
    } else {
        // A bot without HP makes no more choices, but the fighter update below still runs for it.
        if (b->hp > 0) {
            if (mode == 0 && b->actionState != kActFall) IdleChoice(*b, *l);
            // a jump over a projectile started just now is followed up at once
            if (mode == 2) FollowUp(*b);
        }
        if (InTutorial()) {
            if (b->x < kTutorialLeft) b->x = kTutorialLeft;
            if (b->x > kTutorialRight) b->x = kTutorialRight;
        }
        // without a routine nothing counts the approach down: only a hit, a
        // projectile jump or a dash ends it
        if (const BotRoutine routine = FindBotRoutine(type)) (this->*routine)();
    }
    UpdateUserFighter(*b, type);
}
