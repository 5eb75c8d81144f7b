// The local player's hits on a bot, decided on this client: the hit latch,
// the stagger block, grabs, guarded and ordinary hits; and the hit tests
// of Bot::Update that belong to the fighting engine.
#include "enemies/Bot.h"
#include "enemies/EnemiesSeams.h"
#include "fight/ActionStates.h"
#include "fight/Damage.h"
#include "fight/FightSeams.h"
#include "fight/FighterTables.h"
#include "fight/Invincibility.h"
#include "fight/LocalHit.h"
#include "fight/ProjectileHits.h"
#include "fight/Projectiles.h"
#include "fight/UserUpdate.h"
#include "media/SoundFrontDoor.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserUpkeep.h"
#include "world/MapInfo.h"
#include "world/WorldRows.h"

namespace {
constexpr int kLatchSteps = 4;
constexpr int kStaggerLimit = 100;
constexpr int kPullDistance = 60;
constexpr int kHiddenSpriteFrame = -2;

int Roll(int n) { return GameRand() * n / 32768; }

int Opposite(int facing) { return facing == kFacingRight ? kFacingLeft : kFacingRight; }

bool IsStagger(int reaction) { return reaction == kReactKnockBack || reaction == kReactKnockHigh || reaction == kReactSlamDown; }

// Kinds 6, 7 and 9 keep their reaction when a hit is forced into a knock-down.
int ForcedReaction(int kind) { return kind == 6 || kind == 7 || kind == 9 ? kind : 2; }

bool Faces(const User& b, const User& l) {
    return (b.facing == kFacingRight && l.facing == kFacingLeft) || (b.facing == kFacingLeft && l.facing == kFacingRight);
}

// Ordinary damage after the type defence and the row's total defence; a
// negative result is replaced by 30.
int ReducedPower(int power, const User& b) {
    const int reduced = power - (GetFighterTypeParams(b.characterType).baseDefence + b.GetTotalDefence());
    return reduced < 0 ? 30 : reduced;
}
}  // namespace

// Sets the reaction only; callers take the HP off first. It also starts the hit stop of the local
// player's row, and returns true even without a row.
bool Bot::TakeHit(int reaction, int facing) {
    User* b = Row();
    if (!b) return true;
    b->hitReaction = static_cast<int8_t>(reaction);
    b->facing = static_cast<uint8_t>(facing);
    b->suspended = 0;  // the hurt state's entry runs again
    b->actionState = b->previousActionState = kActHurt;
    b->bodyAni.Reset();
    StartUserHitStop(g_localUserIndex);
    return true;
}

// comboCount counts latched steps, not hits. The latch timer is read as 0 to 5, so the latch opens
// on the sixth call after a hit and that hit adds 6. Separately, the 101st step spent in stagger
// reactions sets hitBlock, which shuts out the player's direct attacks until the bot bounces or
// lies, or the counters are reset.
void Bot::UpdateHitCounters() {
    const User* b = Row();
    if (!b) return;
    if (IsStagger(b->hitReaction)) ++staggerCount;
    if (staggerCount > kStaggerLimit) hitBlock = 1;
    if (b->hitReaction == kReactBounce || b->hitReaction == kReactLying) {
        hitBlock = 0;
        staggerCount = 0;
    }
    if (!hitLatch) return;
    if (latchTimer++ > kLatchSteps) {
        latchTimer = 0;
        hitLatch = 0;
    }
    ++comboCount;
}

// Turns a hit into a knock-down when the combo has run too long or the bot was jumping, falling,
// running or suspended. Kind 8 clears those flags first, so only the combo limit or an earlier
// knock-back still forces it. It also pulls the bot in front of the player: from x 500 facing
// right, to 560.
void Bot::ApplyHitReaction(User& b, int kind) {
    const User* l = LocalUser();
    if (!l) return;
    int limit = kComboLimit;
    if (kind == 8) {
        limit = kComboLimitAfterKind8;
        b.jumping = b.falling = b.running = b.suspended = 0;
        if (b.hitReaction == kReactKnockBack) b.suspended = 1;
        b.x = static_cast<int16_t>(l->facing == kFacingRight ? l->x + kPullDistance : l->x - kPullDistance);
        b.y = l->y;
    }
    if (comboCount > limit || b.jumping == 1 || b.falling == 1 || b.running == 1 || b.suspended != 0) {
        TakeHit(ForcedReaction(kind), b.facing);
        comboCount = 0;
    } else {
        TakeHit(kind, b.facing);
    }
    mode = 2;
}

// The early returns come before any change, so a refused hit costs nothing and leaves the latch
// open. What passes is handled as a grab, a guarded hit or an ordinary hit, and each of these
// closes the latch so that one swing does not land again on the next step.
void Bot::CheckLocalAttacksOnBot() {
    User* b = Row();
    User* l = LocalUser();
    if (!b || !l || b == l) return;
    if (b->actionState == kActFall || !b->visible) return;
    if (b->actionState == kActHitStop || l->actionState == kActHitStop) return;
    if (b->bodyAni.GetSpriteFrame() == kHiddenSpriteFrame) return;
    const bool dashing = b->actionState == kActDashForward || b->actionState == kActDashBack;
    if (dashing && b->bodyAni.GetFrame() < kDashInvincibleFrames) return;
    if (b->facing != kFacingRight && b->facing != kFacingLeft) return;

    const HitBox box = LocalAttackBox(*l);
    const int kind = box.kind;
    if (!BoxOverlapsBody(box, b->x, b->y, b->bodyWidth, b->bodyHeight)) return;
    if (hitLatch || hitBlock) return;
    // From the bounce reaction upward the bot can't be hit, except in the three reactions named
    // here.
    if (b->hitReaction >= kReactBounce && b->hitReaction != kReactKnockHigh && b->hitReaction != kReactKnockFlat &&
        b->hitReaction != kReactShake)
        return;
    if (kind <= kHitNone) return;

    // Once the player is in the throw state, a grab kind skips this branch and lands as a guarded
    // or ordinary hit. g_BotGrabCount allows one bot per grab, and the power is taken without any
    // defence.
    if ((kind == kHitGrab || kind == kHitGrabHigh) && l->actionState != kActThrow) {
        if (!GrabAllowedInState(b->actionState) || g_BotGrabCount > 0) return;
        b->AddHp(-l->attackPower, b->Row());
        b->x = l->x;
        b->y = l->y;
        TakeHit(kind, Opposite(l->facing));
        mode = 2;
        hitLatch = 1;
        ++g_BotGrabCount;
        return;
    }

    // A guard works only when the two face each other; from behind the hit is an ordinary one.
    // Both are pushed apart, except whoever is in the air: a bot facing right moves left and the
    // player moves right.
    const bool guarded = b->guarding && Faces(*b, *l);
    if (guarded) {
        if (!l->jumping) {
            l->x = static_cast<int16_t>(b->facing == kFacingRight ? l->x + kGuardPush : l->x - kGuardPush);
            l->moveSpeed = kGuardPush;
        }
        if (!b->jumping) {
            b->x = static_cast<int16_t>(b->facing == kFacingRight ? b->x - kGuardPush : b->x + kGuardPush);
            b->moveSpeed = kGuardPush;
        }
        // the chip becomes the attack's power: a later hit of the same attack
        // starts from it unless the engine sets the power again
        l->attackPower = static_cast<decltype(l->attackPower)>(GuardedHitDamage(l->actionId, false));
        b->AddHp(-l->attackPower, b->Row());
        b->SpawnHitSpark(kGuardSpark);
        PlaySoundEffect(kGuardSound);
        if (b->hp <= 0) TakeHit(kind == 6 || kind == 7 ? kind : 2, b->facing);
        mode = 2;
        hitLatch = 1;
        return;
    }

    const bool wasGuarding = b->guarding != 0;
    // Must come before ApplyHitReaction, which passes on the bot's current facing.
    b->facing = static_cast<uint8_t>(Opposite(l->facing));
    b->AddHp(-ReducedPower(l->attackPower, *b), b->Row());
    g_FightSeams.SpawnDustPuff(b->dustEffects[Roll(3)], b->x, b->y, b->facing);
    ApplyHitReaction(*b, kind);
    b->SpawnHitSpark(Roll(2));
    PlaySoundEffect(kHurtSoundFirst + Roll(4));
    PlayHurtVoice(userIndex, b->characterType);
    // a hit from behind on a guarding robot does not count for the tutorial
    if (!wasGuarding && g_MapInfo && g_MapInfo->zone == kTutorialZone && b->characterType == kFighterRobot)
        g_EnemiesSeams.TutorialRobotHit(l->actionId);
    hitLatch = 1;
}

// The counters age before the player's attack is tested, so a latch that runs out in this step
// already lets a new hit land. Projectile hits neither check nor set the latch.
void Bot::Update() {
    User* b = Row();
    const User* l = LocalUser();
    ProjectileManager::Instance().ApplyProjectileHitsToLocalPlayer();
    if (!b || !l) return;
    ApplyProjectileHitsToBot(*this);
    UpdateHitCounters();
    CheckLocalAttacksOnBot();
    CheckBotAttacksOnLocalPlayer(userIndex, l->bodyWidth, l->bodyHeight);
}

// Takes at most one projectile a step. The return after the first hit also matters because
// RemoveRecord changes the records being looped over.
void ApplyProjectileHitsToBot(Bot& bot) {
    User* b = bot.Row();
    if (!b || !b->visible) return;
    ProjectileManager& manager = ProjectileManager::Instance();
    for (Projectile& p : manager.Records()) {
        if (!p.Alive() || p.owner == bot.userIndex || p.owner >= kPlaceUserCount) continue;
        if (!ProjectileHitsBody(p, b->x, b->y, b->bodyWidth, b->bodyHeight, b->hitReaction, g_BirdHitToggle)) continue;
        if (b->guarding && b->facing != p.facing) {
            b->AddHp(-kGuardedCost, b->Row());
            b->SpawnHitSpark(kGuardSpark);
            PlaySoundEffect(kGuardSound);
            if (b->hp <= 0) bot.TakeHit(2, b->facing);
        } else {
            b->facing = static_cast<uint8_t>(Opposite(p.facing));
            b->AddHp(-ReducedPower(p.power, *b), b->Row());
            const bool reels = b->jumping == 1 || b->falling == 1 || b->running == 1 || b->suspended != 0;
            // Tests HP after the damage, so a killing shot knocks down with reaction 2. Otherwise
            // kind 26 gives 6 and the others 1, unless the bot was already off balance.
            bot.TakeHit(reels || b->hp <= 0 ? 2 : p.kind == 26 ? 6 : 1, b->facing);
            b->SpawnHitSpark(Roll(2));
            PlaySoundEffect(kHurtSoundFirst + Roll(4));
            PlayHurtVoice(bot.userIndex, b->characterType);
        }
        if (g_MapInfo && g_MapInfo->zone == kTutorialZone && b->characterType == kFighterRobot)
            g_EnemiesSeams.TutorialRobotProjectileHit(p.kind);
        bot.mode = 2;
        if (!IsUnbreakableProjectileKind(p.kind)) manager.RemoveRecord(&p);
        return;
    }
}
