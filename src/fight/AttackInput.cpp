/*
 * Turns attack keys into actions of the local fighter. HandleAttackKeys reads either typed arrow
 * commands or key chords, depending on the key scheme, and its presses end in UseSkill, which
 * tests the place, the skill items and KI, then sets the action state, tells the peers and stores
 * the action number. Some moves are first held back while certain of the fighter's own projectiles
 * still live. The key latches persist between steps, so the handler has to run on steps without a
 * press too, or a release goes unseen.
 */
#include "fight/AttackInput.h"

#include <algorithm>
#include <initializer_list>

#include "core/CommandInput.h"
#include "core/Game.h"
#include "core/Options.h"
#include "fight/ActionStates.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "fight/Invincibility.h"
#include "fight/KeyChords.h"
#include "fight/Projectiles.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserStats.h"
#include "player/UserUpkeep.h"
#include "world/QuizZone.h"
#include "world/WorldRows.h"

namespace {

constexpr int kSuperSpecialCost = 200;
constexpr int kSpecialCost = 120;
// what a command move or new skill gains outside the room battles
constexpr int kSkillKi = 10;
constexpr uint32_t kRefusalNoticeGap = 5000;

bool g_noticeShown = false;
uint32_t g_noticeTime = 0;

// Works by range, so the upgraded types must stay numbered together between the two named ends,
// with no other type among them.
bool IsUpgradedType(int type) { return type >= kFighterCroUp01 && type <= kFighterRaizinUp01; }

// Fishing, a trap, disabled input, a zone without a record or a closed event zone.
bool PlaceRefuses(const User& me) {
    if (g_FightSeams.FighterTrapped() || g_pGame->inputDisabled) return true;
    if (!FindZone(me.zone)) return true;
    // The quiz zone opens only for kind 3 of a running event; another kind refuses even while the
    // event is active.
    if (me.zone == kQuizZone) return !(g_FightSeams.ZoneEventActive() && g_QuizState.kind == 3);
    if (me.zone == kTournamentZone) return !g_FightSeams.ZoneEventActive();
    return false;
}

bool NewSkillAllowed(const User& me, int actionId) {
    const int type = me.characterType;
    if (type == kFighterTien || type == kFighterSarb || type == kFighterTienUp01 || type == kFighterSarbUp01) return false;
    if (me.premiumGrade != 0 || HasSkillBuff(type, actionId - 18) || CardHasSkillOption(actionId)) return true;
    const uint32_t now = timeGetTime();
    // The flag lets the first refusal show at any clock value; after that the unsigned difference
    // stays right when the millisecond clock wraps. A refusal 3000 ms after the last line stays
    // silent, one at 5001 ms shows it again.
    if (!g_noticeShown || now - g_noticeTime > kRefusalNoticeGap) {
        g_noticeShown = true;
        g_noticeTime = now;
        g_FightSeams.ShowFighterChatLine(TextTable::GetInstance()->GetText(
            "_TEXT_NO_SKILL_BUFF__", "신스킬을 사용하려면 카드에 스킬아이템을 조합해야 합니다."));
    }
    return false;
}

void PayKi(int amount) { g_pGame->AddKi(-amount); }

// The special's price; false when KI is short. May upgrade the action to 14.
// The super special is paid once: 200 KI, or all of it below a maximum of 200.
bool PaySpecial(const User& me, int& actionId) {
    const int maxKi = me.GetMaxKi();
    const int ki = g_pGame->GetKi();
    const bool upgraded = IsUpgradedType(me.characterType);
    if (me.zone == kTeamBattleZone) return TrySpendKi(maxKi / 2);
    if (IsRoomBattlePlace()) {
        // With a maximum of 300, an upgraded type at 300 gets the super special and drops to 0, a
        // type with 150 to 299 pays 150, and 149 is refused. Full KI must be tested first, since
        // it also passes the half test.
        if (ki >= maxKi && upgraded) {
            actionId = kActionSuperSpecial;
            g_pGame->SetKi(0);
        } else if (ki >= maxKi / 2) {
            PayKi(maxKi / 2);
        } else {
            return false;
        }
        return true;
    }
    // Outside room battles a maximum of 300 means 200 KI buys an upgraded type the super special
    // for 200, while 120 to 199 buys the ordinary one for 120. With a maximum of 150, only a full
    // 150 reaches this branch and the upgraded type is emptied to 0.
    if (ki >= maxKi || ki >= kSuperSpecialCost) {
        if (upgraded) {
            actionId = kActionSuperSpecial;
            if (maxKi < kSuperSpecialCost) g_pGame->SetKi(0);
            else PayKi(kSuperSpecialCost);
        } else {
            PayKi(kSpecialCost);
        }
        return true;
    }
    if (ki < kSpecialCost) return false;
    PayKi(kSpecialCost);
    return true;
}

// A plain punch runs in place of a special the fighter cannot pay for.
void ArmAction(User& me) {
    me.hitStopDuration = 120;
    me.hitStopTaken = 0;
    me.guarding = 0;
    me.moveSetFlag = 0;
    me.actionState = kActAction;
}

// It keeps running and leaves input unblocked, as the punch key would.
void PunchInstead(User& me) {
    me.actionId = 0;
    ArmAction(me);
    SendUdpSkillAction(kActionPunch, me.facing);
}

void EnterAction(User& me) {
    ArmAction(me);
    me.running = 0;
    me.stateEntered = 1;
}

bool AnyAlive(std::initializer_list<int> kinds) {
    for (int kind : kinds)
        if (LocalProjectileAlive(kind)) return true;
    return false;
}

bool Move8Refused(int type) {
    switch (type) {
        case kFighterCro: case kFighterCroUp01: return AnyAlive({0, 7, 8, 9});
        case kFighterHikaru: case kFighterHikaruUp01: return AnyAlive({16, 1});
        case kFighterRyol: case kFighterRyolUp01: return AnyAlive({2});
        case kFighterRaizin: case kFighterRaizinUp01: return AnyAlive({3});
        case kFighterTien: return AnyAlive({13});
        case kFighterTienUp01: return AnyAlive({23});
        case kFighterSarb: return AnyAlive({18});
        case kFighterRyusae: return AnyAlive({39, 40, 44, 45});
        default: return false;
    }
}

void ResetAndUse(int actionId) {
    // Cleared first, so the arrows that chose this move cannot match again for the next key press.
    CommandInput::Reset();
    UseSkill(actionId);
}

// Move 12: type 20 waits for its kind 26, type 23 for one of its kinds 11 and 12.
bool Move12Allowed(int type) {
    if (type == kFighterTienUp01) return !LocalProjectileAlive(26);
    // Refused only when both kinds are alive at once; with just one of them flying the move may
    // still start.
    if (type == kFighterRaizinUp01) return !(LocalProjectileAlive(11) && LocalProjectileAlive(12));
    return true;
}

// Move 9: type 12 waits for its kinds 7, 8, 9.
bool Move9Allowed(int type) { return type != kFighterCroUp01 || !AnyAlive({7, 8, 9}); }

struct AttackLatches {
    uint8_t z = 0, x = 0, c = 0, v = 0, grab = 0;
};
AttackLatches g_attackLatches;

bool NewPress(bool held, uint8_t& latch) {
    // The latch is set here but cleared elsewhere: a caller must reset it on release, or the key
    // works only once.
    if (!held) return false;
    const bool fresh = !latch;
    latch = 1;
    return fresh;
}

void CommandModeKeys(const User& me, int variant) {
    const Game& g = *g_pGame;
    AttackLatches& l = g_attackLatches;
    // Z, X and V rearm together, once all four keys are up: holding X and tapping Z twice gives
    // one Z action. C is the exception and rearms on its own release below.
    if (!g.IsAction1Held() && !g.IsAction2Held() && !g.IsAction3Held() && !g.IsAction4Held()) l = AttackLatches{};
    const int type = me.characterType;
    if (NewPress(g.IsAction4Held(), l.v)) UseSkill(kActionSpecial);
    if (NewPress(g.IsAction1Held(), l.z)) {
        switch (CommandInput::Match()) {
            // These go to UseSkill without a reset here: it clears the command itself, but only
            // after the special has been paid for.
            case 774: case 776: UseSkill(kActionSpecial); break;
            case 44: case 66: StartCommandMove8(); break;
            case 444: case 666: ResetAndUse(kActionCommandXC); break;
            case 777:
                if (variant != 1) break;
                if (type == kFighterHikaruUp01 || type == kFighterRyolUp01) UseBasicSkill();
                else if (Move12Allowed(type)) ResetAndUse(kActionCommandXV);
                break;
            default: StartPlainPunch();
        }
    }
    if (NewPress(g.IsAction2Held(), l.x)) {
        switch (CommandInput::Match()) {
            case 777:
                if (type == kFighterCroUp01 ? Move9Allowed(type)
                    : type == kFighterTien ? !LocalProjectileAlive(13)
                    : type == kFighterTienUp01 ? !LocalProjectileAlive(23) : true)
                    ResetAndUse(kActionCommandCV);
                else
                    StartPlainKick();
                break;
            case 444: case 666: ResetAndUse(kActionCommandZC); break;
            default: StartPlainKick();
        }
    }
    if (!g.IsAction3Held()) {
        l.c = 0;
    } else if (NewPress(true, l.c)) {
        const int command = CommandInput::Match();
        if (command == 44 || command == 66) UseSkill(kActionGrab);
    }
}

constexpr uint8_t kVkShift = 16;

void ChordModeKeys(const User& me, int variant) {
    const Game& g = *g_pGame;
    const int type = me.characterType;
    const bool grabKeys = g.IsKeyDown(kVkShift) && (g.IsLeftHeld() || g.IsRightHeld());
    // Letting go of Shift or of both arrows rearms the grab; while the combination is held it
    // starts once.
    if (!grabKeys) g_attackLatches.grab = 0;
    else if (NewPress(true, g_attackLatches.grab)) UseSkill(kActionGrab);
    switch (ReadKeyChord(variant)) {
        case kActionCommandZX: StartCommandMove8(); break;
        case kActionCommandCV: if (Move9Allowed(type)) UseSkill(kActionCommandCV); break;
        case kActionCommandXV:
            if (type == kFighterHikaruUp01 || type == kFighterRyolUp01) UseBasicSkill();
            else if (Move12Allowed(type)) UseSkill(kActionCommandXV);
            break;
        case kActionCommandXC: UseSkill(kActionCommandXC); break;
        case kActionCommandZC: UseSkill(kActionCommandZC); break;
        case kActionSpecial: UseSkill(kActionSpecial); break;
        default: break;
    }
}

}  // namespace

void StartCommandMove8() {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    if (Move8Refused(me->characterType)) {
        UseBasicSkill();
        return;
    }
    ResetAndUse(kActionCommandZX);
    // Set after UseSkill. The air dive in CommonKeys sets 1 after the same action, so this value
    // tells the two forms apart.
    if (me->characterType == kFighterRyusae) me->SetAttackType(0);
}

void HandleAttackKeys(int variant) {
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    if (g_KeyScheme == 0) CommandModeKeys(*me, variant);
    else ChordModeKeys(*me, variant);
}

void ResetSkillRefusalNotice() { g_noticeShown = false; }

void UseSkill(int actionId) {
    User* me = FighterRow(g_localUserIndex);
    if (!me || me->fishingState > 0) return;
    if (actionId == kActionGrab) g_FightSeams.ClearGrabCounter();
    if (PlaceRefuses(*me)) return;
    bool gainsKi = actionId >= kActionCommandZX && actionId <= kActionCommandXV;
    if (actionId >= kActionSkillAS && actionId <= kActionSkillSF) {
        if (!NewSkillAllowed(*me, actionId)) return;
        gainsKi = true;
    }
    if (me->IsFormTimerRunning()) gainsKi = false;
    if (gainsKi) GainSkillKi(kSkillKi);
    g_FightSeams.ClearEnemyHitTargets();
    if (actionId == kActionSpecial) {
        // Tested before PaySpecial, so waiting for the projectile costs no KI.
        if (me->characterType == kFighterSarb && LocalProjectileAlive(17)) return;
        if (!PaySpecial(*me, actionId)) {
            PunchInstead(*me);
            return;
        }
        CommandInput::Reset();
    }
    EnterAction(*me);
    // Sent after PaySpecial, which may have raised the action to the super special, so the peers
    // and the local row get the same number.
    SendUdpSkillAction(actionId, me->facing);
    me->actionId = static_cast<uint8_t>(actionId);
    g_pGame->lastActionTime = timeGetTime();
}

void UseBasicSkill() { UseSkill(kActionPunch); }

void StartPlainPunch() { UseSkill(g_pGame->IsLeftHeld() || g_pGame->IsRightHeld() ? 2 : 0); }
void StartPlainKick() { UseSkill(g_pGame->IsLeftHeld() || g_pGame->IsRightHeld() ? 3 : 1); }

void StartRunningAttack(int actionId) {
    User* me = FighterRow(g_localUserIndex);
    if (!me || me->fishingState > 0 || PlaceRefuses(*me)) return;
    g_FightSeams.ClearEnemyHitTargets();
    // EnterAction clears the running flag, which makes HandleRunKeys leave the fighter alone from
    // the next step on.
    EnterAction(*me);
    SendUdpActionStart(actionId);
    me->actionId = static_cast<uint8_t>(actionId);
    g_pGame->lastActionTime = timeGetTime();
}
