/*
 * Reads the held keys step by step and moves the local fighter between standing, walking, running,
 * jumping, falling, crouching and guarding. The handlers for crouch, guard, run, jump and fall act
 * only while the flag of their state is set; they start attacks through the shared skill gate or
 * write the action state themselves and tell the peers. Keys are seen as held, not as events, so
 * latches kept between steps turn a held key into one press. Tutorial steps, zone events and a
 * monster change narrow what is allowed. HandleCommonFighterInput picks a type's key variants for
 * the move-set frame.
 */
#include "fight/CommonKeys.h"

#include "core/CommandInput.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "fight/ActionStates.h"
#include "fight/AttackInput.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "fight/FighterTables.h"
#include "fight/KeyChords.h"
#include "fight/MapContact.h"
#include "fight/Projectiles.h"
#include "fight/moves/MoveSetFrame.h"
#include "media/SoundFrontDoor.h"
#include "platform/Clock.h"
#include "player/FighterDispatch.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "player/UserSounds.h"
#include "player/UserMovement.h"
#include "world/MapClass.h"
#include "world/UserList.h"

namespace {

constexpr int kDriftLeft = 1;
constexpr int kDriftRight = 2;
constexpr int kAirPunch = 5;
constexpr int kAirKick = 6;
constexpr int kAirAttackSound = 3;
constexpr int kNothingBelow = 140;  // px under the feet an air move needs free

// Press marks grouped by state, one group for each handler, so a key held through a change of
// state can count as a new press in the next one.
struct Latches {
    struct {
        uint8_t z, x, a, s;
    } crouch;
    struct {
        uint8_t za, xs, cd;
    } run;
    struct {
        uint8_t z, x, a, s;
    } jump;
    struct {
        uint8_t z, x;
    } fall;
    uint8_t landingDown;
    bool landingArmed;
    uint8_t snowball;
    bool throwStamped;
    uint32_t throwTime;
};
Latches g_latch{};

// The handlers may run only while the local user has a row: the pointer is used untested, where
// UseSkill returns when there is none.
User& Me() { return *FighterRow(g_localUserIndex); }
const Game& Keys() { return *g_pGame; }

bool Z() { return Keys().IsAction1Held(); }
bool X() { return Keys().IsAction2Held(); }
bool C() { return Keys().IsAction3Held(); }
bool V() { return Keys().IsAction4Held(); }
bool A() { return Keys().IsAltAction1Held(); }
bool S() { return Keys().IsAltAction2Held(); }
bool D() { return Keys().IsAltAction3Held(); }
bool F() { return Keys().IsAltAction4Held(); }

// A new press: held with the latch clear. The latch follows the key.
bool NewPress(uint8_t& latch, bool held) {
    if (!held) {
        latch = 0;
        return false;
    }
    if (latch) return false;
    latch = 1;
    return true;
}

bool CommandMode() { return g_KeyScheme == 0; }
bool Command(int code) { return CommandInput::Match() == code; }
bool CommandMove777() { return CommandMode() && Command(777); }

bool LinkedKeys() {
    if (const GameOptions* o = GameData::Instance()->GetGameOptions()) return o->linkedAttackKeys();
    return GameOptions{}.linkedAttackKeys();
}

bool InTutorial(const User& me) { return me.zone == kTutorialZone; }
int TutorialStep() { return g_FightSeams.TutorialStep(); }
bool MonsterChanged(const User& me) { return me.monsterChange.IsActive(); }

bool AnyAlive(std::initializer_list<int> kinds) {
    for (int kind : kinds)
        if (LocalProjectileAlive(kind)) return true;
    return false;
}

// A jump from the ground or a run: the tutorial bound, and the event rule
// of zones 14 and 1. `lastBlocked` ends the tutorial's blocked steps 6..n.
bool JumpAllowedHere(const User& me, int lastBlocked) {
    if (InTutorial(me)) {
        const int step = TutorialStep();
        // With a last blocked step of 9 the tutorial allows a jump at steps 4 and 5 and from 10
        // on; with 10 it opens again at 11.
        return step >= 4 && !(step >= 6 && step <= lastBlocked);
    }
    if (me.zone == kQuizZone || me.zone == kTournamentZone) return g_FightSeams.ZoneEventActive();
    return true;
}

void DriftFromArrows(User& me, int right, int left, int flag) {
    int drift = 0;
    if (Keys().IsRightHeld()) {
        drift = right;
        me.facing = kFacingRight;
    } else if (Keys().IsLeftHeld()) {
        drift = left;
        me.facing = kFacingLeft;
    }
    // Right wins when both arrows are held, and no arrow stores 0, which leaves DriftInAir free to
    // choose a drift later in the air.
    me.jumpDrift = static_cast<uint8_t>(drift);
    SendUdpMoveState(drift, flag);
}

// A drift chosen in the air, once per jump or fall. Still rising fast, a
// jump stretches into a long leap.
void DriftInAir(User& me, bool leapAllowed) {
    int drift = 0;
    if (Keys().IsRightHeld()) {
        drift = kDriftRight;
        me.facing = kFacingRight;
    } else if (Keys().IsLeftHeld()) {
        drift = kDriftLeft;
        me.facing = kFacingLeft;
    }
    // Nothing is stored or sent without an arrow, so the choice stays open for the next step; once
    // a drift is set, the callers' test for 0 closes it.
    if (!drift) return;
    // A rise of 9 or more is cut to 7 and the speed set to 10: less height, more distance. At 8 or
    // below only the drift and facing change.
    if (leapAllowed && me.verticalImpulse > 8) {
        me.moveSpeed = 10;
        me.verticalImpulse = 7;
    }
    me.jumpDrift = static_cast<uint8_t>(drift);
    SendUdpMoveState(drift, 0);
}

void DropThrough(User& me) {
    me.actionState = kActFall;
    me.verticalImpulse = 1;
    me.verticalImpulseCounter = 0;
    me.falling = 0;
    me.stateEntered = 1;
    // The fall starts at speed 1, and clearing actionFlag ends the crouch, so HandleCrouchKeys
    // takes no more attacks from the next step on.
    me.actionFlag = 0;
    SendUdpActionStateIfChanged(1);
}

void StartAirAttack(User& me, int state, int attack) {
    // Air punches and kicks skip UseSkill, so neither its place test nor its KI gain applies. The
    // flag set here makes the jump and fall handlers return until it is cleared, which keeps a
    // second attack from cutting in.
    me.moveSetFlag = 1;
    me.actionState = static_cast<uint8_t>(state);
    SendUdpAttackStart(attack);
    me.motion = static_cast<int16_t>(attack);
    me.bodyAni.Reset();
    PlaySoundEffect(kAirAttackSound, 0);
}

bool NothingBelow(const User& me) { return GetGroundAttributeAt(me.x, me.y + kNothingBelow) == 0; }

void FacingFromArrows(User& me) {
    if (Keys().IsRightHeld()) me.facing = kFacingRight;
    else if (Keys().IsLeftHeld()) me.facing = kFacingLeft;
}

// Type 24's air dive: only while none of its diving projectiles lives.
bool TryAirDive(User& me) {
    if (me.characterType != kFighterRyusae || !NothingBelow(me) || AnyAlive({39, 40, 44, 45})) return false;
    // The facing has to be set before UseSkill, which sends it to the peers with the action.
    FacingFromArrows(me);
    CommandInput::Reset();
    UseSkill(kActionCommandZX);
    // Type 1 marks the air form; StartCommandMove8 sets 0 after the same action.
    me.SetAttackType(1);
    return true;
}

void ChordAirKeys(User& me) {
    const int c = ReadKeyChord(1);
    const int type = me.characterType;
    switch (c) {
        case kActionCommandZX: TryAirDive(me); break;
        case kActionCommandXV:
            if ((type == kFighterHikaruUp01 || type == kFighterRyolUp01) && NothingBelow(me) && me.verticalImpulse < 0) {
                CommandInput::Reset();
                UseSkill(kActionCommandXV);
                PlaySoundEffect(kAirAttackSound, 0);
            }
            break;
        case kActionSkillDF:
            if ((type == kFighterCaribbean || type == kFighterGoliat || type == kFighterCaribbeanUp01 ||
                 type == kFighterGoliatUp01) &&
                NothingBelow(me) && me.verticalImpulse < 0) {
                CommandInput::Reset();
                UseSkill(kActionSkillDF);
            }
            break;
        case kActionPunch: StartAirAttack(me, kActJump, kAirPunch); break;
        case kActionKick: StartAirAttack(me, kActJump, kAirKick); break;
        default: break;
    }
}

// An air punch or kick unless one already runs; then the press waits.
bool AirAttackOrWait(User& me, uint8_t& latch, int attack) {
    // Two keys struck in one step get here: Z starts the punch, X finds the flag set and its latch
    // is cleared again, so the kick starts once the punch is over if X is still held.
    if (me.moveSetFlag == 1) {
        latch = 0;
        return false;
    }
    StartAirAttack(me, kActJump, attack);
    return true;
}

void CommandAirKeys(User& me) {
    const int type = me.characterType;
    if (NewPress(g_latch.jump.z, Z())) {
        if ((type == kFighterHikaruUp01 || type == kFighterRyolUp01) && Command(777) && NothingBelow(me)) {
            CommandInput::Reset();
            UseSkill(kActionCommandXV);
            PlaySoundEffect(kAirAttackSound, 0);
        } else if ((Command(44) || Command(66)) && TryAirDive(me)) {
            PlaySoundEffect(kAirAttackSound, 0);
        } else if (!AirAttackOrWait(me, g_latch.jump.z, kAirPunch)) {
            return;
        }
    }
    if (NewPress(g_latch.jump.x, X()) && !AirAttackOrWait(me, g_latch.jump.x, kAirKick)) return;
    if (NewPress(g_latch.jump.a, A()) && !AirAttackOrWait(me, g_latch.jump.a, kAirPunch)) return;
    if (NewPress(g_latch.jump.s, S())) {
        if ((type == kFighterCaribbean || type == kFighterGoliat || type == kFighterCaribbeanUp01 ||
             type == kFighterGoliatUp01) &&
            Command(777) && NothingBelow(me) &&
            me.verticalImpulse < 0) {
            CommandInput::Reset();
            UseSkill(kActionSkillDF);
            PlaySoundEffect(kAirAttackSound, 0);
        } else {
            AirAttackOrWait(me, g_latch.jump.s, kAirKick);
        }
    }
}

void Stand(User& me) {
    me.falling = 0;
    me.moveSetFlag = 0;
    me.jumping = 0;
    me.actionState = kActStand;
    SendUdpActionStateIfChanged(1);
    AttachToPlatform(me);
}

void StartRun(User& me, int state) {
    me.actionState = static_cast<uint8_t>(state);
    me.running = 1;
    me.bodyAni.Reset();
    SendUdpActionState(1);
}

void WalkOrRun(User& me, int runCommand, int runState, int walkState) {
    const bool tutorial = InTutorial(me);
    const int step = TutorialStep();
    if (Command(runCommand)) {
        // In the tutorial a matched run command that is not allowed also suppresses the walk;
        // running opens at step 6 and is shut at step 10.
        if (!tutorial || (step >= 6 && step != 10)) StartRun(me, runState);
        return;
    }
    if (tutorial && (step < 0 || step == 10)) return;
    me.actionState = static_cast<uint8_t>(walkState);
    SendUdpActionStateIfChanged(1);
}

void EnterHeldState(User& me, int state) {
    // Clears the flags of the other states, so the run, jump and fall handlers do not act on a
    // crouching or guarding fighter.
    me.running = 0;
    me.jumping = 0;
    me.falling = 0;
    me.hitReaction = 0;
    me.actionState = static_cast<uint8_t>(state);
    me.bodyAni.Reset();
    SendUdpActionStateIfChanged(1);
}

constexpr uint8_t kVkA = 65;  // the raw key, not the binding
constexpr uint32_t kThrowGap = 1000;

// The season's snowball by the raw A key. The first press after start-up
// only stamps the timer and never throws.
void HandleSnowballKey(User& me) {
    const bool open = g_pGame->IsKeyDown(kVkA) && MenuDepth() == 0 && g_FightSeams.SeasonEffectOn() &&
                      GAME_SUN == kStateZone && g_GuildWarPhase == 0 && !g_pGame->inputDisabled &&
                      me.zone != kTournamentZone;
    if (!open) {
        // A closed condition clears the latch even with the key down, so a key held until the menu
        // closes counts as a new press.
        g_latch.snowball = 0;
        return;
    }
    const int phase = g_FightSeams.FallingParticlePhase();
    if (phase == 1 || phase == 2) {
        const uint32_t now = timeGetTime();
        if (!g_latch.throwStamped) {
            g_latch.throwStamped = true;
            g_latch.throwTime = now;
        }
        // The press that stamps the time sees a difference of 0 and throws nothing; one 1001 ms
        // later or more does. A press that comes too early is used up by the latch below and must
        // be repeated.
        if (now - g_latch.throwTime > kThrowGap && g_FightEnabled == 1 && !g_latch.snowball) {
            g_latch.throwTime = now;
            me.moveSetFlag = 0;
            me.actionState = kActAction;
            me.bodyAni.Reset();
            SendUdpSkillAction(kActionItemThrow, me.facing);
            me.actionId = kActionItemThrow;
        }
    }
    g_latch.snowball = 1;
}

}  // namespace

void ResetCommonKeyLatches() { g_latch = Latches{}; }

void ExpireComboTimer() {
    User& me = Me();
    const uint32_t window = GAME_SUN == kStateMatch ? 500 : 950;
    // The count falls to 0 at exactly 500 ms in a match and 950 ms elsewhere; the unsigned
    // difference holds when the clock wraps.
    if (timeGetTime() - me.comboTime >= window) me.comboCount = 0;
}

void HandleCrouchKeys(int variant) {
    User& me = Me();
    auto& l = g_latch.crouch;
    // Linked keys: Z and A of the plain crouch punch share one latch.
    const bool shared = LinkedKeys() && (variant == kCrouchBase || variant == kCrouchHeavy);
    // With sharing, this names the Z latch itself: while Z is held, a press of A finds the latch
    // set and gives no second punch.
    uint8_t& aLatch = shared ? l.z : l.a;
    // A shared latch stays set while either of its keys is held: one press, one punch.
    if (!Z() && !X() && !C() && !V()) {
        l.x = 0;
        if (!shared || !A()) l.z = 0;
    }
    if (!A() && !S() && !D() && !F()) {
        l.s = 0;
        if (!shared || !Z()) aLatch = 0;
    }
    if (me.actionFlag != 1) return;
    // Letting go of Down ends the crouch but not this step: an attack pressed in the same step is
    // still read below.
    if (!Keys().IsDownHeld()) {
        me.actionFlag = 0;
        me.stateEntered = 0;
    }
    if (me.moveSetFlag == 1 || me.actionState == kActHurt) return;
    const int type = me.characterType;
    const auto pressed = [](uint8_t& latch, bool held) {
        if (!held || latch) return false;
        latch = 1;
        return true;
    };
    if (variant == kCrouchBase || variant == kCrouchHeavy) {
        // Both keys are read before the test. Joined in one condition, a Z press would skip A,
        // whose separate latch would stay clear and start another punch on the next step.
        const bool zNew = pressed(l.z, Z());
        const bool aNew = pressed(aLatch, A());
        if (zNew || aNew) UseSkill(kActionCrouchPunch);
    }
    if (pressed(l.x, X())) {
        if (CommandMove777()) {
            // These two types wait for their projectiles; the press is spent then, with no kick in
            // its place.
            if ((type != kFighterCro && type != kFighterCroUp01) || !AnyAlive({0, 7, 8, 9})) {
                CommandInput::Reset();
                UseSkill(kActionCommandCV);
            }
        } else {
            UseSkill(kActionCrouchKick);
        }
    }
    if (variant == kCrouchUpgradedC || variant == kCrouchUpgradedB || variant == kCrouchUpgraded) {
        if (pressed(l.z, Z())) {
            if (variant != kCrouchUpgradedC && CommandMove777()) {
                const bool refused = (type == kFighterRaizinUp01 && AnyAlive({11}) && AnyAlive({12})) ||
                                     (type == kFighterTienUp01 && AnyAlive({26}));
                if (!refused) {
                    CommandInput::Reset();
                    UseSkill(kActionCommandXV);
                }
            } else {
                UseSkill(kActionCrouchPunch);
            }
        }
        if (pressed(l.a, A())) {
            if (CommandMove777()) {
                CommandInput::Reset();
                UseSkill(kActionSkillSF);
            } else {
                UseSkill(kActionCrouchPunch);
            }
        }
    }
    if (pressed(l.s, S())) {
        // The heavy and B variants get the crouch kick even on 777; their types have this skill in
        // the air handlers.
        if (CommandMove777() && variant != kCrouchHeavy && variant != kCrouchUpgradedB) {
            CommandInput::Reset();
            UseSkill(kActionSkillDF);
        } else {
            UseSkill(kActionCrouchKick);
        }
    }
    if ((C() || D()) && (GetFootTileAttribute(me) == 1 || IsOnPlatform(me))) DropThrough(me);
}

void EndGuardOnKeyRelease() {
    User& me = Me();
    if (me.guarding != 1) return;
    // Guarding drops the combo on every step, before the test for release.
    me.comboCount = 0;
    if (C() || D() || me.suspended != 0) return;
    me.guarding = 0;
    me.stateEntered = 0;
    me.actionState = kActStand;
    me.previousActionState = kActStand;
    me.moveSpeed = static_cast<uint8_t>(GetFighterTypeParams(me.characterType).walkSpeed);
    // Sent without the change test, because the previous state was just set to the same value and
    // would look unchanged.
    SendUdpActionState(1);
}

bool g_RunWithoutKeys = false;

void HandleRunKeys() {
    User& me = Me();
    if (me.running != 1) return;
    // The sent state is made stale so the stand or walk chosen next is sent.
    // A race runner runs on without its arrow.
    const bool byKeys = !g_RunWithoutKeys;
    if (byKeys && me.actionState == kActRunRight && !Keys().IsRightHeld()) {
        me.running = 0;
        me.stateEntered = 0;
        me.previousActionState = kActRunLeft;
    }
    if (byKeys && me.actionState == kActRunLeft && !Keys().IsLeftHeld()) {
        me.running = 0;
        me.stateEntered = 0;
        me.previousActionState = kActRunRight;
    }
    if (Keys().IsUpHeld() && JumpAllowedHere(me, 9)) {
        const bool eventZone = me.zone == kQuizZone || me.zone == kTournamentZone;
        if (!eventZone && g_FightSeams.FighterTrapped()) return;
        me.running = 0;
        if (me.jumping != 0 || me.stateEntered != 0) return;
        me.jumpKeyCounter = 1;
        me.actionState = kActJump;
        me.jumping = 0;
        me.stateEntered = 1;
        // Drifts 3 and 4 belong to a jump out of a run, 1 and 2 to one from standing.
        DriftFromArrows(me, 4, 3, 1);
    }
    if (me.moveSetFlag == 1) return;
    auto& l = g_latch.run;
    if (MonsterChanged(me)) {
        if (NewPress(l.za, Z() || A())) StartRunningAttack(kActionRunningPunch);
        return;
    }
    const bool tutorial = InTutorial(me);
    const int step = TutorialStep();
    // The latch is taken before the tutorial step is tested, so a key already held when step 7
    // begins does nothing until it is pressed anew. The punch opens at 7, the kick at 8, the dash
    // at 9.
    if (NewPress(l.za, Z() || A()) && (!tutorial || step >= 7)) StartRunningAttack(kActionRunningPunch);
    if (NewPress(l.xs, X() || S()) && (!tutorial || step >= 8)) StartRunningAttack(kActionRunningKick);
    if ((C() || D()) && me.suspended == 0) {
        if (NewPress(l.cd, true) && (!tutorial || step >= 9)) {
            me.ResetAction();
            me.actionState = kActDashForward;
            me.previousActionState = kActDashForward;
            me.stateEntered = 1;
            me.dashing = 0;
            SendUdpActionState(1);
        }
        return;
    }
    l.cd = 0;
}

void HandleJumpStateKeys() {
    User& me = Me();
    if (me.jumping != 1) return;
    if (me.moveSetFlag == 1 || me.actionState == kActAction) return;
    const bool monster = MonsterChanged(me);
    const bool tutorialOpen = !InTutorial(me) || TutorialStep() != -1;
    if (!monster && me.jumpDrift == 0 && tutorialOpen) DriftInAir(me, true);
    // The second jump: it needs the count set at take-off and a rise that has slowed to 2 or less.
    // The count is spent here, so one take-off gives at most one extra jump.
    if (me.jumpKeyCounter == 1 && me.verticalImpulse < 3 && Keys().IsUpHeld() && tutorialOpen) {
        me.jumpKeyCounter = 0;
        me.actionState = kActJump;
        me.jumping = 0;
        DriftFromArrows(me, 2, 1, 1);
    }
    // A changed fighter gets the second jump but no air attacks.
    if (monster) return;
    if (CommandMode()) CommandAirKeys(me);
    else ChordAirKeys(me);
}

void HandleFallStateKeys() {
    User& me = Me();
    if (me.falling != 1) return;
    if (me.moveSetFlag == 1 || me.actionState == kActAction) return;
    if (me.jumpDrift == 0) DriftInAir(me, false);
    const auto attack = [&](uint8_t& latch, bool held, int number) {
        // True means go on to the next key, also when no press came; false appears only when an
        // attack already runs. Z and X together give the punch, and the kick waits with its latch
        // cleared.
        if (!NewPress(latch, held)) return true;
        if (me.moveSetFlag == 1) {
            latch = 0;
            return false;
        }
        StartAirAttack(me, kActFall, number);
        return true;
    };
    if (!attack(g_latch.fall.z, Z(), kAirPunch)) return;
    attack(g_latch.fall.x, X(), kAirKick);
}

void HandleLandingRecoveryKey() {
    User& me = Me();
    if (me.hitReaction != kReactKnockBack && me.hitReaction != kReactKnockHigh) return;
    if (Keys().IsDownHeld()) {
        me.guarding = 0;
        if (!g_latch.landingDown) {
            // One try per press: Down pressed at an impulse of -3 is used up, and holding it until
            // -8 does not help. It must be released and pressed again near the floor, at -6 or
            // below.
            g_latch.landingDown = 1;
            if (me.verticalImpulse < -5 && me.hp > 0 && GetMapAttribute(me.x, me.y + 30) != 0)
                g_latch.landingArmed = true;
        }
    } else {
        g_latch.landingDown = 0;
    }
    if (!g_latch.landingArmed) return;
    // Armed and spent in the same call, so nothing comes between the probe 30 pixels under the
    // feet and this read of the cell top.
    me.y = static_cast<int16_t>(GetProbedCellTop(-1));
    me.ResetAction();
    me.actionState = kActDashBack;
    me.dashing = 0;
    me.stateEntered = 1;
    SendUdpActionStateIfChanged(1);
    g_latch.landingArmed = false;
    g_latch.landingDown = 0;
}

void HandleCommonMoveKeys() {
    User& me = Me();
    const Game& k = Keys();
    const bool left = k.IsLeftHeld(), right = k.IsRightHeld(), up = k.IsUpHeld(), down = k.IsDownHeld();
    const bool tutorial = InTutorial(me);
    const int step = TutorialStep();
    // With only Up or only Down held no branch applies, and the jump or crouch below sets the
    // state. Left together with both vertical keys still walks.
    if (!left && !right && !up && !down) {
        if (!(tutorial && g_FightSeams.TutorialPoseLocked())) Stand(me);
    } else if (left && !right) {
        WalkOrRun(me, 4, kActRunLeft, kActWalkLeft);
    } else if (right && !left) {
        WalkOrRun(me, 6, kActRunRight, kActWalkRight);
    } else if ((left && right) || (up && down)) {
        Stand(me);
    }
    const bool monster = MonsterChanged(me);
    if (up && !down && JumpAllowedHere(me, 10) && me.actionState != kActJump) {
        // Consumed before the trap test, so a trapped fighter's press is used up as well.
        ConsumeKeyPress(k.keys[kKeyUp]);
        if (g_FightSeams.FighterTrapped()) return;
        me.stateEntered = 1;
        // Grants the one extra jump that HandleJumpStateKeys spends; the tutorial withholds it
        // before step 5.
        me.jumpKeyCounter = (!tutorial || step >= 5) ? 1 : 0;
        me.verticalImpulse = 0;
        me.actionState = kActJump;
        me.jumping = 0;
        DriftFromArrows(me, 2, 1, 1);
    }
    if (down && !up) {
        // A monster does not crouch: Down only drops it through a tile of attribute 1.
        if (!monster && (!tutorial || step >= 10)) {
            EnterHeldState(me, kActCrouch);
            me.actionFlag = 0;
        } else if (monster && GetFootTileAttribute(me) == 1) {
            DropThrough(me);
        }
    }
    if (monster) return;
    const bool guardAllowed = me.suspended == 0 && (!tutorial || step >= 3);
    // Guard needs C or D without the other keys of its own row, because together those form
    // chords: C with V held does not guard, C alone does. It comes after walking and crouching and
    // so replaces their state.
    if (guardAllowed && ((C() && !Z() && !X() && !V()) || (D() && !A() && !S() && !F()))) {
        EnterHeldState(me, kActGuard);
        me.guarding = 0;
    }
    g_FightSeams.HandleQuickSlotKeys();
    HandleSnowballKey(me);
}

namespace {

bool NewSkillRefused(int type) {
    switch (type) {
        case kFighterHikaru: return AnyAlive({16, 1});
        case kFighterRyol: return AnyAlive({2});
        case kFighterGoliatUp01: return AnyAlive({19});
        default: return false;
    }
}

// New skill 40, or the plain punch while a projectile refuses it.
void StartNewSkill40(int type) {
    if (NewSkillRefused(type)) {
        UseBasicSkill();
        return;
    }
    UseSkill(kActionSkillAS);
}

struct SkillLatches {
    uint8_t a, s;
};
SkillLatches g_skillLatch{};

}  // namespace

void HandleSkillKeyCommands(int variant) {
    if (!CommandMode()) return;
    User& me = Me();
    const int type = me.characterType;
    if (!A() && !S() && !D() && !F()) g_skillLatch = SkillLatches{};
    // Read once for both keys: a reset in the A branch does not change what S then sees in the
    // same step.
    const int command = CommandInput::Match();
    if (A() && !g_skillLatch.a) {
        g_skillLatch.a = 1;
        if (command == 44 || command == 66) {
            CommandInput::Reset();
            StartNewSkill40(type);
        } else if (command == 444 || command == 666) {
            CommandInput::Reset();
            UseSkill(kActionSkillSD);
        } else if (command == 777) {
            if (variant == 1) {
                CommandInput::Reset();
                UseSkill(kActionSkillSF);
            }
        } else {
            StartPlainPunch();
        }
    }
    if (S() && !g_skillLatch.s) {
        g_skillLatch.s = 1;
        if (command == 777) {
            // The four types left out here, two of them by variant 2, have this skill in the air
            // handlers instead. The press is spent without a kick.
            if ((variant == 0 || variant == 1) && type != kFighterCaribbeanUp01 && type != kFighterGoliatUp01) {
                CommandInput::Reset();
                UseSkill(kActionSkillDF);
            }
        } else if (command == 444 || command == 666) {
            CommandInput::Reset();
            UseSkill(kActionSkillAD);
        } else {
            StartPlainKick();
        }
    }
}

void HandleSkillKeyChords(int variant) {
    const int c = ReadKeyChord(variant);
    const int type = Me().characterType;
    switch (c) {
        case kActionSkillAS: CommandInput::Reset(); StartNewSkill40(type); break;
        case kActionSkillSD: CommandInput::Reset(); UseSkill(kActionSkillSD); break;
        case kActionSkillDF:
            if ((variant == 0 || variant == 1) && type != kFighterCaribbeanUp01 && type != kFighterGoliatUp01) {
                CommandInput::Reset();
                UseSkill(kActionSkillDF);
            }
            break;
        case kActionSkillAD: CommandInput::Reset(); UseSkill(kActionSkillAD); break;
        case kActionSkillSF:
            if (variant == 1) {
                CommandInput::Reset();
                UseSkill(kActionSkillSF);
            }
            break;
        default: break;
    }
}

void StartCommonAttack(User& u) {
    const FighterTypeParams& p = GetFighterTypeParams(u.characterType);
    const auto set = [&](int motion, int power, void (*voice)(int)) {
        u.motion = static_cast<int16_t>(motion);
        u.attackPower = power;
        voice(u.Row());
    };
    const int punch = u.handAttack, kick = u.footAttack;
    // An action outside this list changes nothing here, so its move must get its motion and power
    // elsewhere.
    if (u.actionId == kActionPunch) set(3, punch, &PlayMoveSoundZ);
    if (u.actionId == kActionKick) set(4, kick, &PlayMoveSoundX);
    if (u.actionId == kActionCrouchPunch) set(8, punch, &PlayMoveSoundZ);
    if (u.actionId == kActionCrouchKick) set(9, kick, &PlayMoveSoundX);
    if (u.actionId == kActionForwardPunch) set(10, punch, &PlayMoveSoundZ2);
    if (u.actionId == kActionForwardKick) set(11, kick, &PlayMoveSoundZ2);
    if (u.actionId == kActionCommon1) set(p.action15Motion, punch, &PlayMoveSoundZ);
    if (u.actionId == kActionCommon2) set(p.action16Motion, punch, &PlayMoveSoundZ);
    if (u.actionId == kActionCommon3) {
        u.verticalImpulse = 10;
        u.verticalImpulseCounter = 0;
        u.motion = p.action17Motion;
        u.attackPower = punch;
        // The beast form replaces the motion and turns the leap of 10 into a low lunge, 14 forward
        // and 4 up; the punch power stays.
        if (u.characterType == kFighterSarb && u.beastForm) {
            u.motion = 20;
            u.horizontalImpulse = 14;
            u.horizontalImpulseCounter = 0;
            u.verticalImpulse = 4;
            u.verticalImpulseCounter = 0;
        }
        PlayMoveSoundDashZ(u.Row());
    }
}

namespace {

int CrouchVariant(int type) {
    switch (type) {
        case kFighterCaribbean: case kFighterGoliat: return kCrouchHeavy;
        case kFighterCaribbeanUp01: case kFighterGoliatUp01: return kCrouchUpgradedB;
        case kFighterHikaruUp01: case kFighterRyolUp01: return kCrouchUpgradedC;
        case kFighterCroUp01: case kFighterMarshallUp01: case kFighterKangHyukUp01: case kFighterChrisUp01:
        case kFighterTienUp01: case kFighterKyleUp01: case kFighterSarbUp01: case kFighterRaizinUp01:
            return kCrouchUpgraded;
        default: return kCrouchBase;
    }
}

bool Upgraded(int type) { return type >= kFighterCroUp01 && type <= kFighterRaizinUp01; }

}  // namespace

void HandleCommonFighterInput(int type) {
    const bool noSkillKeys = type == kFighterTien || type == kFighterSarb || type == kFighterTienUp01 || type == kFighterSarbUp01;
    const int skill = (type == kFighterCaribbean || type == kFighterGoliat) ? 2 : (Upgraded(type) ? 1 : 0);
    // For example, kFighterRaizinUp01 gets crouch variant kCrouchUpgraded, attack variant 1 and
    // skill variant 1, while kFighterTienUp01 gets the same crouch variant but kNoSkillKeys.
    moves::RunMoveSetInput({CrouchVariant(type), Upgraded(type) ? 1 : 0, noSkillKeys ? moves::kNoSkillKeys : skill});
}

