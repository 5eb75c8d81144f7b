// The course table read as a whole: a row that breaks these rules would stall
// the course, skip a part of it, open moves before they are taught or test a
// position or target it does not name.
#include <gtest/gtest.h>

#include "app/zone/Tutorial.h"
#include "app/zone/TutorialCourse.h"

namespace {

TEST(TutorialCourse, EveryLessonRunsItsSubstepsInOrderToTheEnd) {
    const auto course = TutorialCourse();
    ASSERT_EQ(course.size(), static_cast<size_t>(kTutorialStepCount));
    int chapter = 0;
    for (int lesson = 0; lesson < kTutorialStepCount; ++lesson) {
        SCOPED_TRACE(lesson);
        const TutorialLessonRow& row = course[lesson];
        EXPECT_GE(row.chapter, chapter);  // the course walks right only
        EXPECT_LT(row.chapter, kTutorialChapterCount);
        chapter = row.chapter;
        ASSERT_FALSE(row.substeps.empty());
        const bool last = lesson == kTutorialStepCount - 1;
        for (size_t i = 0; i < row.substeps.size(); ++i) {
            SCOPED_TRACE(i);
            const TutorialSubstep& sub = row.substeps[i];
            const bool final = i + 1 == row.substeps.size();
            if (last && final) {
                EXPECT_FALSE(sub.change.starts);
                EXPECT_EQ(sub.then, TutorialDeed::Finish);
                continue;
            }
            ASSERT_TRUE(sub.change.starts);
            EXPECT_EQ(sub.change.nextStep, final);
            EXPECT_TRUE(!sub.change.guideWalk || sub.change.nextStep);
            EXPECT_NE(sub.then, TutorialDeed::Finish);
        }
    }
}

TEST(TutorialCourse, SubstepsOpenOnlyTheirLessonsMovesAndNameWhatTheyTest) {
    const auto course = TutorialCourse();
    for (int lesson = 0; lesson < static_cast<int>(course.size()); ++lesson) {
        for (const TutorialSubstep& sub : course[lesson].substeps) {
            SCOPED_TRACE(lesson);
            EXPECT_TRUE(sub.gate == kGateClosed || sub.gate == kGateKept || sub.gate == lesson) << sub.gate;
            if (sub.until == TutorialCheck::Enter) {
                EXPECT_EQ(sub.gate, kGateClosed);  // nobody moves off a message
            }
            const bool position = sub.until == TutorialCheck::XAbove || sub.until == TutorialCheck::XAtMost ||
                                  sub.until == TutorialCheck::XAtLeast ||
                                  sub.until == TutorialCheck::XAboveFacingRight;
            EXPECT_EQ(position, sub.x != 0);
            const bool target = sub.until == TutorialCheck::TargetHit || sub.every == TutorialChore::TargetWall;
            EXPECT_EQ(target, sub.target != nullptr);
            if (sub.until == TutorialCheck::RobotHit) {
                EXPECT_GE(course[lesson].robotAction, 0);
            }
        }
    }
}

}  // namespace
