/*
 * Holds the tutorial course as constant tables and hands them out through one function; nothing
 * here keeps state or runs a lesson. Each lesson is an array of substeps, and the row table at the
 * end ties it to its chapter and, for the skill lessons, to the robot hits that count. Control
 * follows the order of the arrays: a substep's check ends it, its deed runs, then its change leads
 * to the next substep or the next lesson. Message substeps carry no text or number, so their place
 * in the order is all that sets them apart here.
 */
#include "app/zone/TutorialCourse.h"

#include <initializer_list>
#include <iterator>

#include "app/zone/Tutorial.h"

namespace {

using Chore = TutorialChore;
using Check = TutorialCheck;
using Deed = TutorialDeed;
using Key = TutorialKey;

// The goals of the position lessons and the markers that show them.
constexpr int kWalkRightGoal = 509;  // x above it
// The player comes from x 510 or more, so this check is not already met when the second practice
// opens.
constexpr int kWalkLeftGoal = 285;   // x at most it
constexpr int kLedge = 1826, kHighLedge = 2165;  // x above the edge, facing right
// The right marker stands on the first x that passes, 510 being above 509, and the left one on
// 285, which passes itself. Move a goal and its marker together.
constexpr TutorialPoint kWalkRightMarker{510, 640}, kWalkLeftMarker{285, 640};
// Both markers stand 6 past their edge: 1832 against 1826 and 2171 against 2165.
constexpr TutorialPoint kLedgeMarker{1832, 512}, kHighLedgeMarker{2171, 416};
constexpr int kPastTrap = kTrap.right + 1;

// Key pictures, at these screen x: one key in the middle, a pair, a double tap
// and a key after a plus sign, a key and another after a plus sign.
constexpr int kOneKey = 367;
// The pair is 67 apart, the same step as the double tap's 267 and 334, and centres on the single
// key's x.
constexpr int kPairLeft = 334, kPairRight = 401;
constexpr int kTapFirst = 267, kTapSecond = 334, kTapPlus = 420, kTapKey = 468;
constexpr int kHoldKey = 290, kHoldPlus = 380, kHoldSecond = 434;

// The instruction animations.
constexpr int kWalkInstruction = 5, kJumpInstruction = 6, kDoubleJumpInstruction = 7, kRunInstruction = 8,
              kDashInstruction = 9, kDropInstruction = 10;

// A message waits for Enter with every move shut.
constexpr TutorialSubstep Message(TutorialChange change, TutorialDeed then = Deed::None) {
    // The deed runs after Enter but before the change, so a message can prepare the pictures of
    // the practice that follows it.
    return TutorialSubstep{.gate = kGateClosed, .until = Check::Enter, .then = then, .change = change};
}
// A pause with every move shut.
constexpr TutorialSubstep Still(int delay) { return TutorialSubstep{.gate = kGateClosed, .change = Pause(delay)}; }

// Builds the projectile mask of a lesson row: Kinds({0, 1, 2, 3, 13, 18}) gives 0x4200F. Kinds
// must lie in 0 to 31; in the constant table a larger shift does not compile.
constexpr uint32_t Kinds(std::initializer_list<int> kinds) {
    uint32_t bits = 0;
    for (int k : kinds) bits |= 1u << k;
    return bits;
}

// The sign substep names no gate, so it keeps the one closed before it. Passed stays within the
// lesson, which lets one lesson hold two practices.
constexpr TutorialSubstep kWalk[] = {
    Still(60),
    {.gate = kGateClosed, .every = Chore::WalkDemos, .until = Check::DemosPast, .then = Deed::ShowSign,
     .change = Pause(50)},
    {.every = Chore::SignSound, .until = Check::SignPlayed, .change = Pause(50)},
    Message(Pause(10)),
    Message(Pause(10)),
    Message(Pause(40), Deed::ShowInstruction),
    {.gate = kLessonWalk, .until = Check::XAbove, .x = kWalkRightGoal, .change = Passed(40),
     .marker = kWalkRightMarker, .keys = {{kOneKey, Key::Right}}, .instruction = kWalkInstruction},
    Message(Pause(40), Deed::ResetPictures),
    {.gate = kLessonWalk, .until = Check::XAtMost, .x = kWalkLeftGoal, .then = Deed::ClearMarker,
     .change = Passed(40), .marker = kWalkLeftMarker, .keys = {{kOneKey, Key::Left}},
     .instruction = kWalkInstruction},
    Message(Pause(10)),
    Message(kFollowGuide),
};

// The wall chore goes by the next standing target, not by the substep's target, so the hit has to
// be counted before the second attack lesson.
constexpr TutorialSubstep kAttack1[] = {
    Still(50),
    Message(Pause(10)),
    Message(Pause(40)),
    {.gate = kLessonAttack1, .every = Chore::TargetWalls, .until = Check::TargetHit, .target = &kFirstTarget,
     .then = Deed::CountTarget, .change = Passed(40), .keys = {{kOneKey, Key::Z}}},
    Message(NextLesson(0)),
};

// Has no closing message: LessonPassed shows the success picture and moves straight on to the
// guard lesson.
constexpr TutorialSubstep kAttack2[] = {
    Message(Pause(40)),
    {.gate = kLessonAttack2, .every = Chore::TargetWalls, .until = Check::TargetHit, .target = &kSecondTarget,
     .then = Deed::CountTarget, .change = LessonPassed(40), .keys = {{kOneKey, Key::X}}},
};

constexpr TutorialSubstep kGuard[] = {
    Message(Pause(10)),
    Message(Pause(40)),
    {.gate = kLessonGuard, .until = Check::Guarded, .change = Passed(40), .keys = {{kOneKey, Key::C}}},
    Message(kFollowGuide, Deed::ReloadMarker),
};

constexpr TutorialSubstep kJump[] = {
    Still(50),
    Message(Pause(40), Deed::ResetPictures),
    {.gate = kLessonJump, .until = Check::XAboveFacingRight, .x = kLedge, .change = Passed(40),
     .marker = kLedgeMarker, .keys = {{kOneKey, Key::Up}}, .instruction = kJumpInstruction},
    Message(NextLesson(10)),
};

constexpr TutorialSubstep kDoubleJump[] = {
    Message(Pause(10)),
    Message(Pause(40), Deed::ResetPictures),
    {.gate = kLessonDoubleJump, .until = Check::XAboveFacingRight, .x = kHighLedge, .change = Passed(40),
     .marker = kHighLedgeMarker, .keys = {{kPairLeft, Key::Up}, {kPairRight, Key::Up}},
     .instruction = kDoubleJumpInstruction},
    Message(kFollowGuide),
};

// Ends at the far end of the first belt; x 2948 itself passes.
constexpr TutorialSubstep kRun[] = {
    Still(40),
    Message(Pause(10)),
    Message(Pause(40), Deed::ResetInstruction),
    {.gate = kLessonRun, .until = Check::XAtLeast, .x = kBelt1.end, .change = Passed(40),
     .keys = {{kPairLeft, Key::Right}, {kPairRight, Key::Right}}, .instruction = kRunInstruction},
    Message(kFollowGuide),
};

constexpr TutorialSubstep kRunningAttack1[] = {
    Still(50),
    Message(Pause(40)),
    {.gate = kLessonRunningAttack1, .every = Chore::TargetWall, .until = Check::TargetHit, .target = &kRunTarget1,
     .change = LessonPassed(60),
     .keys = {{kTapFirst, Key::Right}, {kTapSecond, Key::Right}, {kTapPlus, Key::Plus}, {kTapKey, Key::Z}}},
};

// Opens its gate at once, without a message. Only action 7 counts on this target, as -1 fills the
// second place.
constexpr TutorialSubstep kRunningAttack2[] = {
    {.gate = kLessonRunningAttack2, .every = Chore::TargetWall, .until = Check::TargetHit, .target = &kRunTarget2,
     .change = Passed(40),
     .keys = {{kTapFirst, Key::Right}, {kTapSecond, Key::Right}, {kTapPlus, Key::Plus}, {kTapKey, Key::X}}},
    Message(kFollowGuide, Deed::ReloadMarker),
};

// The goal is one past the trap's right edge, 4404 + 1 = 4405, so standing on the edge does not
// pass. The trap chore runs before that test in each step.
constexpr TutorialSubstep kDash[] = {
    Still(50),
    Message(Pause(10)),
    Message(Pause(40), Deed::ResetInstruction),
    {.gate = kLessonDash, .every = Chore::Trap, .until = Check::XAtLeast, .x = kPastTrap, .change = Passed(40),
     .keys = {{kTapFirst, Key::Right}, {kTapSecond, Key::Right}, {kTapPlus, Key::Plus}, {kTapKey, Key::C}},
     .instruction = kDashInstruction},
    Message(kFollowGuide),
};

// The first substep has no check, so the jump starts at once and the 120 steps of pause follow it.
constexpr TutorialSubstep kDropThrough[] = {
    {.gate = kGateClosed, .then = Deed::JumpInPlace, .change = Pause(120)},
    Message(Pause(40), Deed::ResetInstruction),
    {.gate = kLessonDropThrough, .until = Check::Fell, .then = Deed::ClearInstruction, .change = LessonPassed(40),
     .keys = {{kHoldKey, Key::Down}, {kHoldPlus, Key::Plus}, {kHoldSecond, Key::C}},
     .instruction = kDropInstruction},
};

// Brings in the robot that the next skill lessons also use; the skill lessons clear it only in the
// last substep of the fifth.
constexpr TutorialSubstep kSkill1[] = {
    {.gate = kGateClosed, .then = Deed::TrainingRobot, .change = Pause(100)},
    Message(Pause(30)),
    {.gate = kLessonSkill1, .until = Check::RobotHit, .change = Passed(80),
     .keys = {{kPairLeft, Key::Z}, {kPairRight, Key::X}}},
    Message(NextLesson(0)),
};
constexpr TutorialSubstep kSkill2[] = {
    {.gate = kLessonSkill2, .until = Check::RobotHit, .change = LessonPassed(80),
     .keys = {{kPairLeft, Key::X}, {kPairRight, Key::C}}},
};
constexpr TutorialSubstep kSkill3[] = {
    {.gate = kLessonSkill3, .until = Check::RobotHit, .change = LessonPassed(80),
     .keys = {{kPairLeft, Key::C}, {kPairRight, Key::V}}},
};
constexpr TutorialSubstep kSkill4[] = {
    {.gate = kLessonSkill4, .until = Check::RobotHit, .change = LessonPassed(80),
     .keys = {{kPairLeft, Key::Z}, {kPairRight, Key::C}}},
};
// The last substep waits for Enter like a message but is written out, because Message() takes no
// chore and the robots must be cleared at each step.
constexpr TutorialSubstep kSkill5[] = {
    Message(Pause(40)),
    // skill 5 never runs out of KI here
    {.gate = kLessonSkill5, .every = Chore::FillKi, .until = Check::RobotHit, .change = Passed(200),
     .keys = {{kOneKey, Key::V}}},
    {.gate = kGateClosed, .every = Chore::ClearRobots, .until = Check::Enter, .change = kFollowGuide},
};

// The guide leaves the player alone with a copy of its own fighter; after the
// bout the player is run to the mark and the guide comes back for a word.
constexpr TutorialSubstep kFinalBout[] = {
    Still(50),
    Message(Pause(40)),
    {.gate = kGateClosed, .until = Check::GuideOff, .change = Pause(30)},
    {.every = Chore::HideGuide, .then = Deed::MirrorRobot, .change = Pause(40)},
    {.gate = kLessonFinalBout, .every = Chore::HideGuide, .until = Check::RobotsDown, .change = Passed(120)},
    {.gate = kGateClosed, .then = Deed::ClearRobots, .change = Pause(0)},
    {.gate = kGateClosed, .then = Deed::RunToMark, .change = Pause(0)},
    {.gate = kGateClosed, .until = Check::AtMark, .change = Pause(40)},
    {.until = Check::GuideBack, .change = Pause(100)},
    Message(Pause(10)),
    {.until = Check::GuideOff, .change = NextLesson(0)},
};

// The last substep starts no change, so nothing leads on past the final row.
constexpr TutorialSubstep kEnd[] = {
    {.gate = kGateClosed, .every = Chore::HideGuide, .change = Pause(100)},
    {.gate = kLessonEnd, .every = Chore::HideGuide, .then = Deed::Finish},
};

// A row's index is its lesson number, so rows keep the order of the lesson enum. kFollowGuide ends
// exactly those lessons whose next row has another chapter; moving a lesson means checking its
// last change. The skill action ids run 8, 10, 9, 11, 13, not in lesson order.
constexpr TutorialLessonRow kCourse[] = {
    {0, kWalk},
    {1, kAttack1},
    {1, kAttack2},
    {1, kGuard},
    {2, kJump},
    {2, kDoubleJump},
    {3, kRun},
    {4, kRunningAttack1},
    {4, kRunningAttack2},
    {5, kDash},
    {6, kDropThrough},
    {6, kSkill1, 8, Kinds({0, 1, 2, 3, 13, 18})},
    {6, kSkill2, 10},
    {6, kSkill3, 9},
    {6, kSkill4, 11, Kinds({15})},
    {6, kSkill5, 13, Kinds({17})},
    {7, kFinalBout},
    {7, kEnd},
};
// Catches a row added or dropped without its enum entry and step count, but not two rows swapped.
static_assert(std::size(kCourse) == kTutorialStepCount && kLessonEnd + 1 == kTutorialStepCount);

}  // namespace

// The span views static arrays, so callers may keep it.
std::span<const TutorialLessonRow> TutorialCourse() { return kCourse; }
