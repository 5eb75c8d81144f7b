// The shape every fighter type's move set shares: the input steps, the
// per-step update around the common state handlers, and the set-up and
// frame rows of state 14. A type's move set is tables over this frame; its
// four named functions only hand the frame its tables.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>

#include "fight/ActionStates.h"

struct User;

namespace moves {

// A small set of action ids (0..63).
struct IdSet {
    uint64_t bits = 0;
    constexpr bool Has(int id) const { return id >= 0 && id < 64 && ((bits >> id) & 1u) != 0; }
};
constexpr IdSet Ids(std::initializer_list<int> ids) {
    IdSet s;
    for (int id : ids) s.bits |= uint64_t{1} << id;
    return s;
}

using MoveSoundFn = void (*)(int row);

// --- set-up rows (the type's own, and the new skills of StartSkill)

enum class MotionFrom : uint8_t { Kept, Fixed, ItemThrow, Grab };
enum class PowerFrom : uint8_t { Unchanged, Fixed, Punch, Kick, Skill1, Skill2, Skill3, Skill4, Skill5, Special, Grab };
inline constexpr int kNoImpulse = -1;
inline constexpr int kNoSound = -1;
inline constexpr int kKeep = -1;

struct SetupRow {
    IdSet ids;
    MotionFrom motionFrom = MotionFrom::Kept;
    int motion = 0;
    PowerFrom powerFrom = PowerFrom::Unchanged;
    int power = 0;
    bool clearsPlatform = false;
    bool specialFlash = false;  // the flash and its sound 10, before the other sounds
    int soundEffect = kNoSound;
    MoveSoundFn moveSound = nullptr;
    int horizontalImpulse = kNoImpulse;
    int verticalImpulse = kNoImpulse;
    int actionCounter = kKeep;
    int movePhase = kKeep;
};

// --- frame rows (the type's per-step rows, and the new skills of UpdateSkill)

// Which steps of the action an operation runs on: every step, a window of
// frames (both ends included), the first step of one frame, or the first step
// of each frame in a window. `when` narrows it to the steps on which a landing
// test earlier in the same pass did (or did not) find the ground.
struct Frames {
    enum Kind : uint8_t { Every, Window, Event, EachEvent } kind = Every;
    int first = 0, last = 0;
    enum When : uint8_t { Anyway, Landed, InAir } when = Anyway;
};
constexpr Frames Always() { return {}; }
constexpr Frames Within(int first, int last) { return {Frames::Window, first, last}; }
constexpr Frames From(int first) { return {Frames::Window, first, 1 << 30}; }
constexpr Frames At(int frame) { return {Frames::Event, frame, frame}; }
constexpr Frames EachFrameWithin(int first, int last) { return {Frames::EachEvent, first, last}; }
constexpr Frames EachFrameFrom(int first) { return {Frames::EachEvent, first, 1 << 30}; }
constexpr Frames IfLanded(Frames f) {
    f.when = Frames::Landed;
    return f;
}
constexpr Frames IfInAir(Frames f) {
    f.when = Frames::InAir;
    return f;
}

// A landing threshold that any impulse passes: ground alone lands.
inline constexpr int kAnyImpulse = 1 << 30;

enum class Op : uint8_t {
    None,
    Step,               // a: speed
    HorizontalImpulse,  // User::ApplyHorizontalImpulse(a period, b mode)
    VerticalImpulse,    // User::ApplyVerticalImpulse(a period, b mode)
    SetVerticalSpeed,   // verticalImpulse = a; the decay counter runs on
    FollowSlope,        // a: 1 checks the rise
    BlockWalls,         // BlockAtSlopeWalls
    Land,               // ground and verticalImpulse < a: on the ground; b: ends the action; c: sound
    LandElseRise,       // the same test (a, b); otherwise ApplyVerticalImpulse(c, d)
    StepUnlessBlocked,  // a: distance
    TurnAround,
    TurnOnNewFrame,     // on the first step of every frame
    PlayOwnAnimation,   // the motion played once; a: what its end does (below)
    Spawn,              // projectile kind a, b px ahead, c px above, animation d
    Afterimage,         // colour (a, b, c), living d steps (0: 8)
    ShiftY,             // y += a
    ShiftYByImpulse,    // y += a * verticalImpulse
    LowerVerticalSpeed, // counter at c or more: counter 0, impulse down by a, not below b; else counter up
    SetVerticalImpulse, // SetVerticalImpulse(a): the decay counter restarts
    SetAirborne,
    SetMoveSpeed,       // a
    LandOnPlatform,     // LandOnPlatformFromJump
    EndAction,          // ResetAction, then sound a
    SetFrame,           // the body animation's frame position = a
    LoopAnimation,      // the motion played looping
    Emit,               // particle kind b at x + a (+ jitter 0..d-1 - 0..d-1), facing c (0 the row's), 400 ms
    SpawnUnlessAlive,   // Spawn, unless the row's projectile of kind a is still alive
    Sound,              // sound effect a
    SetMovePhase,       // a
    BlinkUnlessBlocked, // a px ahead at once unless the cell at (x ± a, y + b) blocks a step; moved: moveSpeed c (0 kept)
    Call,               // the type's own step: call(u, a)
    StepBack,           // a px away from the facing; c 1: BlockAtSlopeWalls; then FollowSlope that way, check b
    SetHorizontalImpulse, // SetHorizontalImpulse(a): the decay counter restarts
};
// PlayOwnAnimation's a: what happens once the motion has passed its last
// frame: it holds that frame, the action ends with ground under the feet, or
// it ends at once; b 1 sets moveSpeed to the type's walk speed before the end.
inline constexpr int kKeepLastFrame = 0, kEndOnGround = 1, kEndPlayedOut = 2;

struct FrameOp {
    Op op = Op::None;
    Frames frames;
    int a = 0, b = 0, c = 0, d = 0;
    void (*call)(User& u, int arg) = nullptr;
};

inline constexpr int kMaxOpsPerRow = 14;
struct FrameRow {
    IdSet ids;
    FrameOp ops[kMaxOpsPerRow];
};

// --- one type's move set

// The skill variant of types whose keys stop after the attack keys.
inline constexpr int kNoSkillKeys = -1;
struct InputVariants {
    int crouch = 0, attack = 0, skill = 0;
};

struct MoveSetData {
    int type = 0;
    InputVariants input{};
    // The type's StartSkill and UpdateSkill; most run the skill tables below.
    void (*startSkill)(User& u) = nullptr;
    void (*updateSkill)(User& u) = nullptr;
    std::span<const SetupRow> setup{};
    std::span<const FrameRow> frames{};
    std::span<const SetupRow> skillSetup{};
    std::span<const FrameRow> skillFrames{};
    // Actions whose animation UpdateSkill plays itself: no end by animation.
    IdSet ownAnimation{};
};

// The few places where a type's frame itself differs from Cro's.
struct FrameOptions {
    bool fallKeysFirst = false;  // the fall keys before the jump keys
    // The throws of 22, 19 and 20 leave before the frame rows instead of after.
    bool earlyLaunches = false;
    // The type's own rows set up 0..5 and 15..17: no StartCommonAttack.
    bool ownCommonAttacks = false;
    // The arguments of the common handlers of states 8..11.
    int launchSpeed = 18;
    int jumpGravityPeriod = 1;
    // Walk and run speeds of states 1, 2, 4, 5 in place of the type's (0: the type's).
    int walkSpeed = 0, runSpeed = 0;
    // The set-up step only sets up: the first every-step pass comes on the next step.
    bool setUpStepAlone = false;
    // In place of the common combo expiry.
    void (*expireCombo)() = nullptr;
    // Keys of the type's own, read after the recovery key: they work while an action runs.
    void (*ownKeys)() = nullptr;
};

// HandleInput of a type: the local row's keys.
void RunMoveSetInput(const InputVariants& variants, const FrameOptions& options = {});
// Update of a type for any row.
void RunMoveSetUpdate(User& u, const MoveSetData& set, const FrameOptions& options = {});
// The rows of a table that name the row's action, in the table's order.
void RunSetupRows(User& u, std::span<const SetupRow> rows);
void RunFrameRows(User& u, std::span<const FrameRow> rows);

// 1 while the running action keeps the fighter on its moving platform.
uint8_t& FollowsPlatform(User& u);
int16_t& ActionCounter(User& u);
uint8_t& MovePhase(User& u);
void SetHorizontalImpulse(User& u, int value);
void SetVerticalImpulse(User& u, int value);
// The animation to a frame, its tick at 0.
void JumpToFrame(User& u, int frame);

// What the move sets ask of the rest of the game; tests put a recorder in.
class MoveSetEngine {
public:
    virtual ~MoveSetEngine() = default;
    virtual void SpawnProjectile(int owner, int kind, int x, int y, int facing, int power, int animation);
    virtual void PlaySound(int effect);
    virtual void PlayMoveSound(int row, MoveSoundFn sound);
    virtual void SpecialMoveFlash(User& u);
    virtual void LeaveAfterimage(User& u, uint16_t colour, int life);
    virtual bool HasProjectile(int owner, int kind);
};
MoveSetEngine& Engine();
// The tests' injection point; nullptr goes back to the game's own engine.
void UseEngine(MoveSetEngine* engine);

}  // namespace moves

// The entry points of a type whose every difference lies in its tables: the
// four functions of the contract, and the tables they run (Data, for the
// tests that play every move).
#define TB_TABLE_MOVE_SET(Name, data) TB_TABLE_MOVE_SET_WITH(Name, data, moves::FrameOptions{})
#define TB_TABLE_MOVE_SET_WITH(Name, data, options)                               \
    namespace Name {                                                              \
    void HandleInput() { moves::RunMoveSetInput((data).input, (options)); }       \
    void Update(User& u) { moves::RunMoveSetUpdate(u, (data), (options)); }       \
    void StartSkill(User& u) { moves::RunSetupRows(u, (data).skillSetup); }       \
    void UpdateSkill(User& u) { moves::RunFrameRows(u, (data).skillFrames); }     \
    const moves::MoveSetData& Data() { return (data); }                           \
    }
