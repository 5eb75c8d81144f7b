// The tutorial's course as data: each lesson is a list of substeps, and each
// substep says which moves the gate lets through, what it does every step,
// what ends it, what happens then, which change follows and what it shows.
// Tutorial.cpp reads it; nothing here runs.
#pragma once
#include <cstdint>
#include <span>

// The lessons (the course's steps), in order. While a lesson is practised the
// gate holds its number: the key handlers allow its move and the ones before.
enum TutorialLesson : int {
    kLessonWalk = 0,
    kLessonAttack1,
    kLessonAttack2,
    kLessonGuard,
    kLessonJump,
    kLessonDoubleJump,
    kLessonRun,
    kLessonRunningAttack1,
    kLessonRunningAttack2,
    kLessonDash,
    kLessonDropThrough,
    kLessonSkill1,
    kLessonSkill2,
    kLessonSkill3,
    kLessonSkill4,
    kLessonSkill5,
    kLessonFinalBout,
    kLessonEnd,
};

inline constexpr int kGateClosed = -1;  // no move allowed
inline constexpr int kGateKept = -2;    // the substep leaves the gate as it found it

// Done every step while the substep runs, before its end is tested.
enum class TutorialChore : uint8_t {
    None,
    HideGuide,
    WalkDemos,     // the demo fighters walk past the start
    SignSound,     // the start sign's sound on its first frame
    TargetWalls,   // the wall before the next standing target
    TargetWall,    // the wall before the substep's target
    Trap,          // the trap springs on a player who walks into it
    FillKi,
    ClearRobots,
};

// What ends the substep.
enum class TutorialCheck : uint8_t {
    Now,
    Enter,              // the message confirmed
    DemosPast,          // every demo fighter past the start sign
    SignPlayed,         // the start sign played once
    XAbove,             // x above the substep's x
    XAtMost,
    XAtLeast,
    XAboveFacingRight,  // on a ledge, landed looking on
    TargetHit,          // the substep's target hit with one of its actions
    Guarded,            // the guard drill's projectile met a guard
    Fell,               // dropped through the platform
    RobotHit,           // the robot hit with the lesson's skill
    RobotsDown,
    GuideOff,           // the guide walked off
    GuideBack,          // the guide walked back
    AtMark,             // the player stands at the bout's end mark
};

// What happens once the substep ended, before its change starts.
enum class TutorialDeed : uint8_t {
    None,
    ShowSign,          // the demo fighters go, the start sign plays
    ShowInstruction,   // the sign gives way to the instruction
    ResetPictures,     // marker and instruction from their first frame
    ResetInstruction,
    ClearMarker,
    ClearInstruction,
    ReloadMarker,
    CountTarget,
    JumpInPlace,       // a jump without a second one, so the drop lesson starts clean
    TrainingRobot,     // the training robot, and the way to it opened
    MirrorRobot,       // a robot of the player's own fighter
    ClearRobots,
    RunToMark,
    Finish,
};

// The pending change a substep starts when it ends.
struct TutorialChange {
    bool starts = false;
    bool nextStep = false;  // to the next lesson's substep 0, else the next substep
    bool guideWalk = false;
    bool success = false;   // the success picture shows first
    int delay = 0;          // steps before it completes
};
// Named after what the player sees.
constexpr TutorialChange Pause(int delay) { return {true, false, false, false, delay}; }
constexpr TutorialChange Passed(int delay) { return {true, false, false, true, delay}; }
constexpr TutorialChange NextLesson(int delay) { return {true, true, false, false, delay}; }
constexpr TutorialChange LessonPassed(int delay) { return {true, true, false, true, delay}; }
inline constexpr TutorialChange kFollowGuide{true, true, true, false, 0};
inline constexpr TutorialChange kStay{};

// The tutorial sheet's key pictures, with the sheet's frame numbers.
enum class TutorialKey : int8_t { None = -1, Left = 0, Right, Up, Down, Z, X, C, V, Plus = 20 };
struct TutorialKeyPicture {
    int x = 0;
    TutorialKey key = TutorialKey::None;
};
struct TutorialPoint {
    int x = 0, y = 0;
};

struct TutorialRect {
    int left, top, right, bottom;
};
struct TutorialTarget {
    TutorialRect box;
    int actions[2];  // the action ids that count; -1 where one is enough
};
struct TutorialBelt {
    int start, mid, end;  // pushed slowly from start to mid, fast from mid to end
};

// Where things stand on the course's map.
inline constexpr TutorialTarget kFirstTarget{{1045, 555, 1097, 642}, {0, 2}};   // attack key 1
inline constexpr TutorialTarget kSecondTarget{{1205, 555, 1257, 642}, {1, 3}};  // attack key 2
inline constexpr TutorialTarget kRunTarget1{{3535, 577, 3610, 645}, {6, -1}};
inline constexpr TutorialTarget kRunTarget2{{3660, 577, 3735, 645}, {7, -1}};
inline constexpr TutorialBelt kBelt1{2600, 2800, 2948}, kBelt2{3432, 3612, 3780};
inline constexpr TutorialRect kTrap{4338, 618, 4404, 648};

struct TutorialSubstep {
    int gate = kGateKept;
    TutorialChore every = TutorialChore::None;
    TutorialCheck until = TutorialCheck::Now;
    int x = 0;        // of a position check
    const TutorialTarget* target = nullptr;  // of a hit check and its wall
    TutorialDeed then = TutorialDeed::None;
    TutorialChange change = kStay;
    // Drawn while no change runs.
    TutorialPoint marker{};  // the marker animation, where x is not 0
    TutorialKeyPicture keys[4]{};
    int instruction = 0;  // the instruction animation, where not 0
};

struct TutorialLessonRow {
    int chapter;  // the 800-pixel part of the map
    std::span<const TutorialSubstep> substeps;
    int robotAction = -1;            // the action id of the robot hit the lesson wants
    uint32_t robotProjectiles = 0;   // bit k: a hit by projectile kind k counts
};

// The lessons in order, one row each (kTutorialStepCount).
std::span<const TutorialLessonRow> TutorialCourse();
