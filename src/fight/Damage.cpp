/*
 * Resolves a hit on the local fighter, from another player or from a bot, into lost hit points, a
 * reaction kind and the messages sent out. Both entry points try a grab first, then a guarded hit,
 * then an open hit; the player path also lets an active timed item cancel the blow in between.
 * They return the kind that was sent, or 0 when the hit was refused, cancelled or survived behind
 * a guard. The combo counter in the game object is shared by both paths and goes back to zero on a
 * knock-down.
 */
#include "fight/Damage.h"

#include "core/Game.h"
#include "core/GameState.h"
#include "fight/FightSeams.h"
#include "fight/HitMessages.h"
#include "fight/Invincibility.h"
#include "items/ItemRequests.h"
#include "media/SoundFrontDoor.h"
#include "platform/GameRandom.h"
#include "items/ItemAniTables.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace {

// Scales a draw from 0..32767 down to 0..n-1: a draw of 16384 with n = 3 gives 49152 / 32768 = 1.
int RandomBelow(int n) { return GameRand() * n / 32768; }

bool Transformed(const User& u) { return u.monsterChange.IsActive(); }

uint8_t Against(const User& attacker) { return attacker.facing == kFacingRight ? kFacingLeft : kFacingRight; }

void SetHitLock() {
    if (g_pGame) g_pGame->hitLock = 1;
}

// A puff at the local player's feet from one of its three emitters.
void KickUpDust(User& local) {
    g_FightSeams.SpawnDustPuff(local.dustEffects[RandomBelow(3)], local.x, local.y, local.facing);
}

// Hands out a reference so that callers can reset the game's counter in place; without a game
// object a static stands in.
int16_t& ComboSteps() {
    static int16_t none = 0;
    return g_pGame ? g_pGame->comboSteps : none;
}

// Grab kinds 10 and 11; true when the grab rule decided the hit.
bool TryGrab(User& local, const User& attacker, int kind, int& sent) {
    const int attackerRow = attacker.Row();
    // False sends the hit on to the ordinary guard and damage steps, so a transformed victim takes
    // a grab kind as a plain blow.
    if ((kind != kHitGrab && kind != kHitGrabHigh) || attacker.actionState == kActThrow || Transformed(local)) return false;
    sent = 0;
    // True with sent at 0 means the grab is used up without effect: no damage, no message, and the
    // caller stops here.
    if (!GrabAllowedInState(local.actionState)) return true;
    // A grab takes the attacker's full power, with no defence subtracted, and then moves the
    // victim onto the attacker's position.
    local.AddHp(-attacker.attackPower, local.Row());
    local.x = attacker.x;
    local.y = attacker.y;
    local.facing = Against(attacker);
    SendUdpBeingHit(kind, local.facing, attackerRow, 0);
    g_FightSeams.ReportLocalDeath(attackerRow);
    g_FightSeams.ReportRoomDeath(attackerRow);
    SetHitLock();
    sent = kind;
    return true;
}

int ApplyGuardedHit(User& local, User& attacker, int kind, bool checkTransform) {
    const int attackerRow = attacker.Row();
    const bool localT = checkTransform && Transformed(local);
    const bool attackerT = checkTransform && Transformed(attacker);
    // The two face each other here, so the pushes drive them apart: with the local fighter facing
    // right, the attacker gains x and the local fighter loses it. Whoever is jumping, or
    // transformed when that is checked, stays put.
    if (!attacker.jumping && !attackerT) {
        attacker.x += local.facing == kFacingRight ? kGuardPush : -kGuardPush;
        attacker.moveSpeed = kGuardPush;
    }
    if (!local.jumping && !localT) {
        local.x += local.facing == kFacingRight ? -kGuardPush : kGuardPush;
        local.moveSpeed = kGuardPush;
    }
    attacker.attackPower = GuardedHitDamage(attacker.actionId, localT);
    local.AddHp(-attacker.attackPower, local.Row());
    local.SpawnHitSpark(kGuardSpark);
    PlaySoundEffect(kGuardSound);
    int sent = 0;
    // A guard that still costs the last hit points is reported as a real hit, with kinds 6 and 7
    // kept and others turned into 2. A survivor sends the attack-hit message instead and returns
    // 0.
    if (local.hp <= 0) {
        g_FightSeams.ReportRoomDeath(attackerRow);
        sent = kind == 6 || kind == 7 ? kind : 2;
        SendUdpBeingHit(sent, local.facing, attackerRow, 0);
    } else {
        SendUdpAttackHit(local.facing, 0, attackerRow);
    }
    g_FightSeams.ReportLocalDeath(attackerRow);
    SetHitLock();
    return sent;
}
}  // namespace

void PlayHurtSet(User& local) {
    local.SpawnHitSpark(RandomBelow(2));
    PlaySoundEffect(kHurtSoundFirst + RandomBelow(4));
    PlayHurtVoice(local.Row(), local.characterType);
}

int GetMobileClass(const User& u) {
    if (u.GetMobileId() < 0) return -1;
    switch (GetMobileAniIndex(u.GetMobileId())) {
    case 8: case 17: case 18: case 19: case 20: case 21: case 24: case 26: return 1;
    default: return 2;
    }
}

// A transformed attacker skips both the defence and the floor of 200. A transformed victim
// overrides everything before it and loses 150 to 249, whatever the power was.
int PlayerHitDamage(int power, int defence, bool attackerTransformed, bool victimTransformed) {
    if (!attackerTransformed) {
        power -= kBaseDefence + defence;
        if (power < 200) power = 200;
    }
    if (victimTransformed) power = 150 + RandomBelow(100);
    return power;
}

// Only a negative difference becomes 30; small positive results stand, unlike the floor of 200 for
// player hits.
int BotHitDamage(int power, int defence) {
    const int damage = power - (kBaseDefence + defence);
    return damage < 0 ? 30 : damage;
}

int GuardedHitDamage(int actionId, bool victimTransformed) {
    if (victimTransformed) return 150 + RandomBelow(100);
    return actionId >= kActionCommandZX && actionId <= kActionSpecial ? 30 : 0;
}

bool GrabAllowedInState(int actionState) {
    switch (actionState) {
    case kActStand: case kActWalkLeft: case kActWalkRight: case kActGuard: case kActRunLeft: case kActRunRight:
    case kActCrouch:
        return true;
    default: return false;
    }
}

// Running counts as being in the air, so a hit on a running fighter knocks it down whatever the
// combo count.
bool IsInAir(const User& u) { return u.jumping == 1 || u.falling == 1 || u.running == 1 || u.suspended != 0; }

HitReport ReportHitOnLocalPlayer(User& local, const User& attacker, int kind) {
    int limit = kComboLimit;
    int16_t& combo = ComboSteps();
    if (kind == 8) {
        // Clearing these flags before the IsInAir test below means a kind 8 hit finds the victim
        // airborne only if its reaction was a knock-back. The victim lands 60 units in front of
        // the attacker: x = 200 facing right gives 260.
        local.jumping = local.falling = local.running = local.suspended = 0;
        if (local.hitReaction == kReactKnockBack) local.suspended = 1;
        local.x = attacker.x + (attacker.facing == kFacingRight ? 60 : -60);
        local.y = attacker.y;
        combo = 0;
        limit = kComboLimitAfterKind8;
    }
    const bool attackerT = Transformed(attacker);
    HitReport report{kind, attackerT ? attacker.attackPower : 0};
    if (combo > limit || IsInAir(local)) {
        report.knockDown = true;
        // A transformed attacker's knock-down is kind 2 without exception; otherwise kinds 6, 7
        // and 9 keep their own number.
        if (attackerT) report.kind = 2;
        else if (kind != 6 && kind != 7 && kind != 9) report.kind = 2;
        combo = 0;
    }
    return report;
}

// Move 9 of types 8 and 20 cannot be guarded.
void BreakGuardOnUnblockableMove(User& local, const User& attacker) {
    if ((attacker.characterType == kFighterTien || attacker.characterType == kFighterTienUp01) &&
        attacker.actionId == kActionCommandCV)
        local.guarding = 0;
}

int ApplyPlayerHit(User& local, User& attacker, int kind) {
    const int attackerRow = attacker.Row();
    int sent = 0;
    if (TryGrab(local, attacker, kind, sent)) return sent;
    // The item is spent on this one hit, guarded or not, and the blow does no damage. Grabs were
    // settled above, so they don't use it up.
    if (local.timedItemActive > 0) {
        SendUdpCounterEffectTo(attackerRow, local.timedItemActive);
        local.timedItemActive = 0;
        SendTimedItemState(0);
        return 0;
    }
    // Must run before the guard test, which reads the flag cleared here.
    BreakGuardOnUnblockableMove(local, attacker);
    // Equal facings mean the blow comes from behind, where guarding doesn't help.
    if (local.guarding && attacker.facing != local.facing)
        return ApplyGuardedHit(local, attacker, kind, true);

    const bool localT = Transformed(local);
    if (!localT) local.facing = Against(attacker);
    // The reduced damage is written back into attackPower, and ReportHitOnLocalPlayer reads it as
    // the damage shown for a transformed attacker, so this has to come first.
    attacker.attackPower = PlayerHitDamage(attacker.attackPower, local.defence, Transformed(attacker), localT);
    local.AddHp(-attacker.attackPower, local.Row());
    KickUpDust(local);
    const HitReport report = ReportHitOnLocalPlayer(local, attacker, kind);
    if (report.knockDown) g_FightSeams.ReportRoomDeath(attackerRow);
    SendUdpBeingHit(report.kind, local.facing, attackerRow, report.shownDamage);
    g_FightSeams.ReportLocalDeath(attackerRow);
    PlayHurtSet(local);
    SetHitLock();
    return report.kind;
}

int ApplyBotHit(User& local, User& bot, int kind) {
    const int botRow = bot.Row();
    int sent = 0;
    if (TryGrab(local, bot, kind, sent)) return sent;
    // False makes the guarded hit ignore transformations, for both the push and the damage.
    if (local.guarding && bot.facing != local.facing) return ApplyGuardedHit(local, bot, kind, false);
    local.facing = Against(bot);
    const int damage = BotHitDamage(bot.attackPower, local.defence);
    local.AddHp(-damage, local.Row());
    KickUpDust(local);
    int16_t& combo = ComboSteps();
    if (combo > kComboLimit || IsInAir(local)) {
        g_FightSeams.ReportRoomDeath(botRow);
        // Kinds 6 to 9 keep their number in a knock-down by a bot, 8 included, while the player
        // path turns 8 into 2.
        if (kind < 6 || kind > 9) kind = 2;
        combo = 0;
    }
    SendUdpBeingHit(kind, local.facing, botRow, 0);
    g_FightSeams.ReportLocalDeath(botRow);
    PlayHurtSet(local);
    SetHitLock();
    return kind;
}
