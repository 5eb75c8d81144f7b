/*
 * Plays a fighter's moves from tables of rows. RunMoveSetInput turns the local row's keys into
 * commands, and RunMoveSetUpdate advances any row by one step, coming to the tables only when no
 * state handler took the step and the state is kActAction. There moveSetFlag separates the one
 * set-up pass, which writes motion, power and impulses, from the frame pass, whose operations move
 * the fighter and land him. The passes talk to each other through fields of User, while a landing
 * result lives only within one frame pass. Sounds, flashes, afterimages and table projectiles go
 * through Engine(), so a replacement engine can record them.
 */
#include "fight/moves/MoveSetFrame.h"

#include <algorithm>

#include "core/CommandInput.h"
#include "fight/ActionStates.h"
#include "fight/AttackInput.h"
#include "fight/CommonKeys.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "fight/FighterTables.h"
#include "fight/MapContact.h"
#include "fight/Projectiles.h"
#include "fight/StateSteps.h"
#include "fight/ThrownObjects.h"
#include "media/Draw16.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/MapClass.h"

namespace moves {

namespace {

constexpr int kAfterimageLife = 8;
constexpr int kFlashSound = 10;
constexpr int kParticleMs = 400;

MoveSetEngine g_gameEngine;
// Never null: UseEngine puts g_gameEngine back when given nullptr. An engine passed in is not
// owned here, so it has to outlive its use.
MoveSetEngine* g_engine = &g_gameEngine;

// User keeps moveSpeed in an unsigned byte, but slopes need its sign: a stored 252 comes out as
// -4.
int Signed(uint8_t speed) { return static_cast<int8_t>(speed); }

// Something other than the free stand holds the fighter: the moves wait.
bool InputHeld(const User& me) {
    // moveSetFlag is part of this test, so the common move and attack keys cannot start a second
    // action on top of one already set up.
    return me.jumping == 1 || me.moveSetFlag == 1 || me.actionFlag == 1 || me.guarding != 0 || me.running != 0 ||
           me.falling == 1 || me.actionState == kActHurt || me.stateEntered != 0;
}

// The landing condition is tested first, then the frame. `landed` is the result so far in this
// pass, so an IfLanded operation has to stand after its landing test. At(4) runs on frame 4 at
// tick 0 and is skipped on frame 4 at tick 1.
bool Runs(const Frames& f, int frame, int tick, bool landed) {
    if ((f.when == Frames::Landed && !landed) || (f.when == Frames::InAir && landed)) return false;
    switch (f.kind) {
    case Frames::Every: return true;
    case Frames::Window: return frame >= f.first && frame <= f.last;
    case Frames::Event: return frame == f.first && tick == 0;
    case Frames::EachEvent: return frame >= f.first && frame <= f.last && tick == 0;
    }
    return false;
}

// Kept leaves the switch and returns the current motion, so a second row for the same action can
// add a sound or flash without undoing the motion an earlier row chose.
int MotionOf(const SetupRow& r, const User& u) {
    const FighterTypeParams& p = GetFighterTypeParams(u.characterType);
    switch (r.motionFrom) {
    case MotionFrom::Fixed: return r.motion;
    case MotionFrom::ItemThrow: return p.itemThrowMotion;
    case MotionFrom::Grab: return p.grabMotion;
    case MotionFrom::Kept: break;
    }
    return u.motion;
}

// The stat is read once, at set-up, and stored in attackPower. Unchanged returns the stored value,
// which lets rows be stacked as with MotionOf.
int PowerOf(const SetupRow& r, const User& u) {
    switch (r.powerFrom) {
    case PowerFrom::Fixed: return r.power;
    case PowerFrom::Punch: return u.GetPunch();
    case PowerFrom::Kick: return u.GetKick();
    case PowerFrom::Skill1: return u.GetSkill1();
    case PowerFrom::Skill2: return u.GetSkill2();
    case PowerFrom::Skill3: return u.GetSkill3();
    case PowerFrom::Skill4: return u.GetSkill4();
    case PowerFrom::Skill5: return u.GetSkill5();
    case PowerFrom::Special: return u.GetSpecial();
    case PowerFrom::Grab: return GetFighterThrowPower(u.characterType);
    case PowerFrom::Unchanged: break;
    }
    return u.attackPower;
}

// Impulse, counter and phase are written only when they differ from -1, so a row can ask for 0 but
// cannot ask for an impulse of -1.
void SetUp(User& u, const SetupRow& r) {
    u.motion = static_cast<int16_t>(MotionOf(r, u));
    u.attackPower = PowerOf(r, u);
    // SetUpAction has already set this to 1, so clearing it here stops MoveWithPlatform from the
    // first frame pass on.
    if (r.clearsPlatform) FollowsPlatform(u) = 0;
    if (r.specialFlash) {
        Engine().SpecialMoveFlash(u);
        Engine().PlaySound(kFlashSound);
    }
    if (r.soundEffect != kNoSound) Engine().PlaySound(r.soundEffect);
    if (r.moveSound) Engine().PlayMoveSound(u.Row(), r.moveSound);
    if (r.horizontalImpulse != kNoImpulse) SetHorizontalImpulse(u, r.horizontalImpulse);
    if (r.verticalImpulse != kNoImpulse) SetVerticalImpulse(u, r.verticalImpulse);
    if (r.actionCounter != kKeep) ActionCounter(u) = static_cast<int16_t>(r.actionCounter);
    if (r.movePhase != kKeep) MovePhase(u) = static_cast<uint8_t>(r.movePhase);
}

// Ground under the feet while the impulse is below the threshold: the feet
// go one pixel above the ground cell.
bool Landed(User& u, int threshold) {
    // The comparison is strict: with threshold -1 an impulse of -1 stays in the air and -2 lands.
    // That keeps a jump from landing on the ground it has just left, while its impulse is still
    // positive.
    if (!state_steps::OnGround(u) || u.verticalImpulse >= threshold) return false;
    state_steps::LandFlat(u);
    return true;
}

// The offset is mirrored by the facing, and y grows downwards. With b 45 and c 64, a fighter at
// (200, 300) spawns at (245, 236) facing right and at (155, 236) facing left.
void SpawnAhead(const User& u, const FrameOp& o) {
    const int x = u.facing == kFacingRight ? u.x + o.b : u.x - o.b;
    Engine().SpawnProjectile(u.Row(), o.a, x, u.y - o.c, u.facing, u.GetAttackPower(), o.d);
}

// The shift divides by 32768: spread 10 with a random value of 16384 gives 5. A spread of 0 draws
// no random number, so it leaves the random sequence where it was.
int Jitter(int spread) { return spread > 0 ? (GameRand() * spread) >> 15 : 0; }

void RunOp(User& u, const FrameOp& o, bool& landed) {
    switch (o.op) {
    case Op::None: break;
    case Op::Step: u.Step(o.a); break;
    case Op::HorizontalImpulse: u.ApplyHorizontalImpulse(o.a, o.b); break;
    case Op::VerticalImpulse: u.ApplyVerticalImpulse(o.a, o.b); break;
    case Op::SetVerticalSpeed: u.verticalImpulse = static_cast<int16_t>(o.a); break;
    // Reads moveSpeed as it stands at this moment, so an operation that sets the speed must come
    // earlier in the row.
    case Op::FollowSlope: FollowSlope(u, u.facing, Signed(u.moveSpeed), o.a != 0); break;
    case Op::BlockWalls: BlockAtSlopeWalls(u); break;
    case Op::Land:
        landed = Landed(u, o.a);
        // With b at 0 the fighter is still put on the ground and `landed` still becomes true for
        // later operations, but the action goes on and sound c is not played.
        if (!landed || !o.b) break;
        u.ResetAction();
        if (o.c != kNoSound) Engine().PlaySound(o.c);
        break;
    case Op::LandElseRise:
        landed = Landed(u, o.a);
        // A step either lands or applies the impulse, never both, so the landing height set by
        // LandFlat is not moved again here.
        if (!landed) u.ApplyVerticalImpulse(o.c, o.d);
        else if (o.b) u.ResetAction();
        break;
    case Op::StepUnlessBlocked: u.StepUnlessBlocked(o.a); break;
    case Op::TurnAround: u.TurnAround(); break;
    case Op::TurnOnNewFrame:
        if (u.bodyAni.Tick() == 0) u.TurnAround();
        break;
    case Op::PlayOwnAnimation:
        // PlayOnce is called before a is looked at, so the motion advances in all three end modes.
        if (!u.bodyAni.PlayOnce(u.motion) || o.a == kKeepLastFrame) break;
        if (o.a == kEndOnGround && !state_steps::OnGround(u)) break;
        if (o.b) u.moveSpeed = static_cast<uint8_t>(GetFighterTypeParams(u.characterType).walkSpeed);
        u.ResetAction();
        break;
    case Op::Spawn: SpawnAhead(u, o); break;
    case Op::Afterimage:
        Engine().LeaveAfterimage(u, MakeColor16(o.a, o.b, o.c), o.d ? o.d : kAfterimageLife);
        break;
    case Op::ShiftY: u.y = static_cast<int16_t>(u.y + o.a); break;
    case Op::ShiftYByImpulse: u.y = static_cast<int16_t>(u.y + o.a * u.verticalImpulse); break;
    case Op::LowerVerticalSpeed:
        // Counts up to c first, then lowers. With a 2, b -10 and c 3, starting from counter 0,
        // three calls only count and the fourth takes 2 off; an impulse of -9 then becomes -10,
        // not -11. With c 0 each call lowers it.
        if (u.verticalImpulseCounter < o.c) {
            ++u.verticalImpulseCounter;
            break;
        }
        u.verticalImpulseCounter = 0;
        u.verticalImpulse = static_cast<int16_t>(std::max(u.verticalImpulse - o.a, o.b));
        break;
    case Op::SetVerticalImpulse: SetVerticalImpulse(u, o.a); break;
    case Op::SetAirborne: u.jumping = 1; break;
    case Op::SetMoveSpeed: u.moveSpeed = static_cast<uint8_t>(o.a); break;
    case Op::LandOnPlatform: LandOnPlatformFromJump(u); break;
    case Op::EndAction:
        u.ResetAction();
        if (o.a != kNoSound) Engine().PlaySound(o.a);
        break;
    case Op::SetFrame: u.bodyAni.SetFrame(o.a); break;
    case Op::LoopAnimation: u.bodyAni.Play(u.motion, true); break;
    case Op::Emit: {
        // Two separate draws are subtracted, which spreads the particle to both sides of x + a: d
        // 10 gives offsets from -9 to 9.
        const int spread = Jitter(o.d);
        g_FightSeams.EmitParticle(u.x + o.a + spread - Jitter(o.d), u.y, o.b, o.c ? o.c : u.facing, kParticleMs);
        break;
    }
    case Op::SpawnUnlessAlive:
        if (!Engine().HasProjectile(u.Row(), o.a)) SpawnAhead(u, o);
        break;
    case Op::Sound: Engine().PlaySound(o.a); break;
    case Op::SetMovePhase: MovePhase(u) = static_cast<uint8_t>(o.a); break;
    case Op::BlinkUnlessBlocked: {
        // Only the target cell is tested, not the cells between. A blocked target leaves both x
        // and moveSpeed as they were.
        const int x = u.facing == kFacingRight ? u.x + o.a : u.x - o.a;
        if (IsStepBlockingAttribute(GetMapAttribute(x, u.y + o.b))) break;
        u.x = static_cast<int16_t>(x);
        if (o.c) u.moveSpeed = static_cast<uint8_t>(o.c);
        break;
    }
    case Op::Call:
        if (o.call) o.call(u, o.a);
        break;
    case Op::StepBack: {
        // The fighter backs off without turning: facing right with a 4, x drops by 4 and facing
        // stays right. FollowSlope therefore gets the opposite direction rather than u.facing.
        const int away = u.facing == kFacingRight ? kFacingLeft : kFacingRight;
        u.moveSpeed = static_cast<uint8_t>(o.a);
        u.x = static_cast<int16_t>(away == kFacingRight ? u.x + o.a : u.x - o.a);
        if (o.c) BlockAtSlopeWalls(u);
        FollowSlope(u, away, o.a, o.b != 0);
        break;
    }
    case Op::SetHorizontalImpulse: SetHorizontalImpulse(u, o.a); break;
    }
}

// The set-up step of state 14; the every-step pass follows in the same call.
void SetUpAction(User& u, const MoveSetData& set, const FrameOptions& options) {
    // Set before the rows run, because a row with clearsPlatform has to have the last word.
    FollowsPlatform(u) = 1;
    // Keeps RunMoveSetUpdate from setting the action up again on the next step.
    u.moveSetFlag = 1;
    u.bodyAni.Reset();
    u.verticalImpulse = 0;
    if (!options.ownCommonAttacks) StartCommonAttack(u);
    AttachToPlatform(u);
    if (set.startSkill) set.startSkill(u);
    // The type's own rows come last, so what they write replaces the motion, power and impulses
    // left by the common attack and the skill set-up.
    RunSetupRows(u, set.setup);
}

void LaunchEarlyThrownObjects(User& u) {
    LaunchSkillObject22(u);
    LaunchSkillObject19(u);
    LaunchSkillObject20(u);
}

void LaunchLateThrownObjects(User& u) {
    LaunchSkillObject21(u);
    LaunchSkillObject27(u);
    LaunchSkillObject23(u);
    LaunchSkillObject25(u);
    LaunchSkillObject26(u);
    LaunchSkillObject24(u);
}

// The platform carries the fighter first, then the skill rows and the type's rows move him from
// there. The early launches run once a step, on one side of the frame rows or the other, so the
// option decides whether an object leaves from the position before or after this step's move.
void RunActionStep(User& u, const MoveSetData& set, const FrameOptions& options) {
    if (FollowsPlatform(u)) MoveWithPlatform(u);
    if (set.updateSkill) set.updateSkill(u);
    if (options.earlyLaunches) LaunchEarlyThrownObjects(u);
    RunFrameRows(u, set.frames);
    // A landing above may have ended the action: its motion still plays a tick.
    if (!set.ownAnimation.Has(u.actionId) && u.bodyAni.PlayOnce(u.motion)) u.ResetAction();
    if (!options.earlyLaunches) LaunchEarlyThrownObjects(u);
    LaunchLateThrownObjects(u);
}

// States 1, 2, 4, 5 and 8..11 of a type whose speeds or jump gravity are its
// own; false when the common handler runs them with the common arguments.
bool RunOwnStateArgs(User& u, const FrameOptions& a) {
    // A default-built FrameOptions is the yardstick, so a changed default in the struct is
    // followed here without an edit.
    const FrameOptions common;
    const bool commonSpeeds = a.walkSpeed == 0 && a.runSpeed == 0;
    // One differing value takes over the whole group of states: with only walkSpeed set to 5,
    // launches also run below, with the default speed 18, and jumps with the default gravity
    // period 1.
    if (a.launchSpeed == common.launchSpeed && a.jumpGravityPeriod == common.jumpGravityPeriod && commonSpeeds)
        return false;
    const FighterTypeParams& p = GetFighterTypeParams(u.characterType);
    const int walk = a.walkSpeed ? a.walkSpeed : p.walkSpeed, run = a.runSpeed ? a.runSpeed : p.runSpeed;
    switch (u.actionState) {
    case kActWalkLeft: UpdateWalkState(u, kFacingLeft, walk); break;
    case kActWalkRight: UpdateWalkState(u, kFacingRight, walk); break;
    case kActRunLeft: UpdateRunState(u, kFacingLeft, run); break;
    case kActRunRight: UpdateRunState(u, kFacingRight, run); break;
    case kActLaunchLeft: UpdateLaunchState(u, kFacingLeft, a.launchSpeed, 5, 1); break;
    case kActLaunchRight: UpdateLaunchState(u, kFacingRight, a.launchSpeed, 5, 1); break;
    case kActJump: UpdateJumpState(u, p.jumpSpeed, a.jumpGravityPeriod, u.GetPunch()); break;
    case kActHighJump: UpdateJumpState(u, p.highJumpSpeed, a.jumpGravityPeriod, u.GetPunch()); break;
    default: return false;
    }
    return true;
}

}  // namespace

// These three are other names for User's skill fields, not storage of their own. Code that writes
// skillStep during an action also switches platform following on or off.
uint8_t& FollowsPlatform(User& u) { return u.skillStep; }
int16_t& ActionCounter(User& u) { return u.skillVariant; }
uint8_t& MovePhase(User& u) { return u.skillPhase; }

void JumpToFrame(User& u, int frame) {
    u.bodyAni.Reset();
    u.bodyAni.SetFrame(frame);
}

// Zeroing the counter gives the new impulse a full period before it decays; a count left over from
// an earlier impulse would shorten it.
void SetHorizontalImpulse(User& u, int value) {
    u.horizontalImpulse = static_cast<int16_t>(value);
    u.horizontalImpulseCounter = 0;
}

void SetVerticalImpulse(User& u, int value) {
    u.verticalImpulse = static_cast<int16_t>(value);
    u.verticalImpulseCounter = 0;
}

// An action may be named by several rows. They are applied in table order, so for a field that two
// rows write, the later one wins.
void RunSetupRows(User& u, std::span<const SetupRow> rows) {
    for (const SetupRow& r : rows)
        if (r.ids.Has(u.actionId)) SetUp(u, r);
}

void RunFrameRows(User& u, std::span<const FrameRow> rows) {
    // The frame is read once; the tick is the one of each operation's moment.
    const int frame = u.bodyAni.GetFrame();
    // Starts false in each call, so a landing in the skill rows is not seen by the type's rows of
    // the same step.
    bool landed = false;
    for (const FrameRow& r : rows) {
        // The id is checked per row, not per operation: once a row matches, its remaining
        // operations still run after one of them has ended the action.
        if (!r.ids.Has(u.actionId)) continue;
        for (const FrameOp& o : r.ops)
            if (o.op != Op::None && Runs(o.frames, frame, u.bodyAni.Tick(), landed)) RunOp(u, o, landed);
    }
}

void RunMoveSetInput(const InputVariants& v, const FrameOptions& options) {
    User* me = FighterRow(g_localUserIndex);
    // Without a local row nothing is read, and the command input is not updated either.
    if (!me) return;
    CommandInput::Update();
    if (options.expireCombo) options.expireCombo();
    else ExpireComboTimer();
    HandleCrouchKeys(v.crouch);
    EndGuardOnKeyRelease();
    HandleRunKeys();
    ApplySpringTiles();
    if (options.fallKeysFirst) {
        HandleFallStateKeys();
        HandleJumpStateKeys();
    } else {
        HandleJumpStateKeys();
        HandleFallStateKeys();
    }
    HandleLandingRecoveryKey();
    if (options.ownKeys) options.ownKeys();
    // Everything above is handled even while the fighter is held; the move, attack and skill keys
    // below need him free.
    if (InputHeld(*me)) return;
    HandleCommonMoveKeys();
    HandleAttackKeys(v.attack);
    if (v.skill == kNoSkillKeys) return;
    HandleSkillKeyCommands(v.skill);
    HandleSkillKeyChords(v.skill);
}

void RunMoveSetUpdate(User& u, const MoveSetData& set, const FrameOptions& options) {
    ApplyWallsAndMapBounds(u);
    UpdateThrownObjects(u);
    // The order matters: RunOwnStateArgs goes first, or the common handler would run the state
    // with the common speeds. Walls and thrown objects were handled before this, so they are
    // updated in every state.
    if (RunOwnStateArgs(u, options) || RunCommonStateHandler(u) || u.actionState != kActAction) return;
    if (!u.moveSetFlag) {
        SetUpAction(u, set, options);
        if (options.setUpStepAlone) return;
    }
    RunActionStep(u, set, options);
}

void MoveSetEngine::SpawnProjectile(int owner, int kind, int x, int y, int facing, int power, int animation) {
    ProjectileManager::Instance().Spawn(owner, kind, x, y, facing, power, animation);
}
void MoveSetEngine::PlaySound(int effect) { PlaySoundEffect(effect, 0); }
void MoveSetEngine::PlayMoveSound(int row, MoveSoundFn sound) { sound(row); }
void MoveSetEngine::SpecialMoveFlash(User& u) { u.SpawnSpecialMoveFlash(); }
void MoveSetEngine::LeaveAfterimage(User& u, uint16_t colour, int life) { u.LeaveAfterimage(colour, life); }

bool MoveSetEngine::HasProjectile(int owner, int kind) {
    return ProjectileManager::Instance().HasProjectile(owner, kind);
}

MoveSetEngine& Engine() { return *g_engine; }
void UseEngine(MoveSetEngine* engine) { g_engine = engine ? engine : &g_gameEngine; }

}  // namespace moves
