// The sample game's missile files, loaded the way the program loads them, make
// the sample missiles and effects visible.
#include <algorithm>

#include "MissileFixture.h"
#include "enemies/MissileDraw.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

namespace {

using MissileSample = MissileTest;

// Counts the pixels that are not 0 in a rectangle whose right and bottom edges are included, so it
// means something only on a page cleared to 0 beforehand.
int PaintedPixels(const DrawPage& page, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        n += int(std::count_if(page.Row(y) + left, page.Row(y) + right + 1, [](uint16_t p) { return p != 0; }));
    return n;
}

TEST_F(MissileSample, TemplatesAndSheetsLoadAndTheSpearDraws) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    MessageBoxRecorder boxes;
    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    // Sheets are reached without the manager, so they are emptied first: the frame counts below
    // must then come from this Load.
    ReleaseEnemyMissileSheets();
    ASSERT_EQ(manager_.Load(), 0);
    EXPECT_TRUE(boxes.calls.empty());
    for (int i = 0; i <= kLavaTemplate; ++i) EXPECT_GT(manager_.Template(i).AnimationCount(), 0) << i;
    EXPECT_EQ(manager_.Template(kEmptyMissileTemplate).AnimationCount(), 0);
    for (const MissileSheetFile& f : kMissileSheetFiles) EXPECT_GT(EnemyMissileSheet(f.index)->FrameCount(), 0) << f.name;
    EXPECT_GE(EnemyEffectSheet().FrameCount(), 28);

    EnemyMissileTable sample;
    ASSERT_EQ(sample.Load(".\\Data\\EnemyM.dat"), 0);
    // Spawning reads the lent table, and the fixture's own has no records here. A kind without a
    // record also returns 0 but makes nothing, so it is the painted pixels that prove the spear
    // exists.
    LendMissileTable(&sample);
    // Adding the map origin cancels its subtraction at drawing, which puts the spear at screen
    // point (400, 300) and the effect at (100, 100), inside the rectangles counted below.
    ASSERT_EQ(manager_.SpawnEnemyMissile(g_FieldMap.origin_x + 400, g_FieldMap.origin_y + 300, 2, 1, 0, 0, -1, 0), 0);
    manager_.SpawnEffect(g_FieldMap.origin_x + 100, g_FieldMap.origin_y + 100, 138, 2);
    DrawPage& page = *GetPage(1);
    for (int y = 0; y < 600; ++y) std::fill_n(page.Row(y), 800, uint16_t(0));
    manager_.DrawAll();
    EXPECT_GT(PaintedPixels(page, 370, 290, 430, 310), 50) << "the spear";
    EXPECT_GT(PaintedPixels(page, 60, 60, 140, 140), 200) << "the effect";
    ReleaseEnemyMissileSheets();
}

}  // namespace
