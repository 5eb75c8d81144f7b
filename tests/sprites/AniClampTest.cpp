#include <gtest/gtest.h>

#include "media/Ani.h"
#include "writers/SpriteWriter.h"

namespace {

// One motion of five frames whose last played frame is 2: positions 3 and 4
// lie past it but still inside the motion's frames.
Ani& FiveFramesLastAt2(Ani& a) {
    AniRecord m{2, {}};
    for (int i = 0; i < 5; ++i) m.slots.push_back({i, 0, 0, 0, 0});
    EXPECT_TRUE(a.LoadFromMemory("p", "Clamp.ani", 8, BuildAniFile("Clamp.ani", 8, {m})));
    return a;
}

}  // namespace

TEST(AniClamp, OnlyAPositionPastTheLastFrameAndInsideTheFramesIsClamped) {
    struct Case {
        int position;
        bool clamped;
        int after;
    } cases[] = {
        {0, false, 0}, {2, false, 2},  // on or before the last frame
        {3, true, 2},  {4, true, 2},   // past it, inside the frames
        {5, false, 5}, {9, false, 9},  // at or past the frame count
        {-1, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Ani a;
        FiveFramesLastAt2(a);
        a.SetFrame(c.position);
        EXPECT_EQ(a.ClampToLastFrame(0), c.clamped);
        EXPECT_EQ(a.GetFrame(), c.after);
    }
    Ani a;
    FiveFramesLastAt2(a);
    a.SetFrame(4);
    EXPECT_FALSE(a.ClampToLastFrame(1));  // no such motion
    EXPECT_FALSE(a.ClampToLastFrame(-1));
    EXPECT_EQ(a.GetFrame(), 4);
}
