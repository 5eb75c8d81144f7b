/*
 * Checks how enemy missiles reach the screen, from the planned position of a floating number down
 * to single pixels of a page held in memory. The number test works on a bare EnemyMissile and a
 * given time, the bar test draws one directly, and the pass test spawns through the fixture's
 * manager, which needs published records and sheet frames first. The pixel checks rely on a known
 * fill of the page before each draw.
 */
#include "MissileFixture.h"

#include "enemies/MissileDraw.h"
#include "media/Display.h"
#include "media/Draw16.h"

namespace {

using MissileDraw = MissileTest;

TEST_F(MissileDraw, NumbersAreCentredByTheirDigitsUntilHalfSizeAt600ms) {
    struct Case {
        int kind, value;
        uint32_t age;
        int x, spacing, digit0;
        bool half;
    };
    // The start moves 12 pixels left, half the spacing, for each digit after the first: 99 starts
    // at 500 - 12 = 488 and 100 at 476. The five digits of 12345 start at 464, a shift of 36. At
    // age 600 the shift is gone, so 7 and 12345 both start at 500; age 599 still has the full
    // size.
    const Case cases[] = {
        {kMissileEnemyNumber, 7, 0, 500, 24, 22, false},     {kMissileEnemyNumber, 12345, 0, 464, 24, 22, false},
        {kMissileEnemyNumber, 99, 599, 488, 24, 22, false},  {kMissileEnemyNumber, 100, 250, 476, 24, 22, false},
        {kMissileEnemyNumber, 7, 600, 500, 12, 22, true},    {kMissileEnemyNumber, 12345, 600, 500, 12, 22, true},
        {kMissileUserNumber, 250, 250, 476, 24, 32, false},
    };
    for (const Case& c : cases) {
        EnemyMissile m;
        m.kind = c.kind;
        m.value = c.value;
        m.startTime = 1000;
        const NumberDrawPlan p = PlanNumberDraw(m, 500, 300, 1000 + c.age);
        EXPECT_EQ(p.x, c.x) << c.value << " at " << c.age;
        EXPECT_EQ(p.y, 300);
        EXPECT_EQ(p.spacing, c.spacing);
        EXPECT_EQ(p.digit0, c.digit0);
        EXPECT_EQ(p.halfSize, c.half);
    }
}

TEST_F(MissileDraw, HpBarFillsItsShareInsideTheBlackFrame) {
    EXPECT_EQ(HpBarWidth(50, 100), 20);
    EXPECT_EQ(HpBarWidth(100, 100), 40);
    EXPECT_EQ(HpBarWidth(5, 0), 0) << "no maximum: nothing to divide by";
    EXPECT_EQ(HpBarWidth(500, 100), 40) << "a peer's larger HP stays inside the frame";

    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    DrawPage& page = *GetPage(1);
    // The fill differs from both red and black, so a pixel the bar leaves alone can be told from a
    // painted one.
    for (int y = 0; y < 600; ++y) std::fill_n(page.Row(y), 800, uint16_t(0x1234));
    EnemyMissile m;
    m.hp = 50;
    m.maxHp = 100;
    m.DrawHpBar(400, 300);
    const uint16_t red = MakeColor16(255, 0, 0), black = MakeColor16(0, 0, 0);
    // At 50 of 100 HP the fill is 20 of 40 pixels wide and starts 20 left of x 400, so it covers
    // columns 380 to 399.
    EXPECT_EQ(page.Row(302)[380], red);
    EXPECT_EQ(page.Row(302)[399], red);
    EXPECT_EQ(page.Row(302)[401], 0x1234) << "the empty part is not filled";
    EXPECT_EQ(page.Row(302)[379], black);
    EXPECT_EQ(page.Row(302)[421], black);
    EXPECT_EQ(page.Row(299)[400], black);
    EXPECT_EQ(page.Row(305)[400], black);
}

TEST_F(MissileDraw, EachKindIsDrawnByExactlyOneOperation) {
    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    DrawPage& page = *GetPage(1);
    std::vector<uint16_t> px(16 * 16, 0x1F);
    EnemyMissileSheet(3)->SetFrame(0, 16, 16, px.data());
    EnemyMissileSheet(3)->SetFrame(1, 16, 16, px.data());
    g_FieldMap.origin_x = 1000;
    g_FieldMap.origin_y = 2000;
    struct Case {
        int kind, frame;
        // Kind 35 has two cases because its frame decides: no pass draws frame 0, the main draw
        // takes frame 1.
        int pass;  // 0 the main draw, 1..5 the passes, -1 none
        int mapX, mapY;  // all but 118 land on screen point (100, 100)
    };
    const Case cases[] = {
        {140, 0, 1, 1100, 2100}, {63, 0, 2, 1100, 2100},  {122, 0, 2, 1100, 2100}, {123, 0, 3, 1100, 2100},
        {53, 0, 4, 1100, 2100},  {124, 0, 5, 1100, 2100}, {5, 0, 0, 1100, 2100},   {35, 0, -1, 1100, 2100},
        {35, 1, 0, 1100, 2100},  {118, 0, 0, 100, 100},  // kinds 118 and 119 take map points as screen points
    };
    for (int kind : {140, 63, 122, 123, 53, 124, 5, 35, 118}) AddKind(kind).SPRITE_INDEX = 3;
    Publish();
    for (const Case& c : cases) {
        manager_.Clear();
        ASSERT_EQ(manager_.SpawnEnemyMissile(c.mapX, c.mapY, 1, c.kind, 0, 0, -1, 0), 0);
        Last().ani.SetFrame(c.frame);
        for (int pass = 0; pass <= 5; ++pass) {
            // Each pass starts on a cleared page, or the paint of an earlier pass would count for
            // this one.
            for (int y = 0; y < 600; ++y) std::fill_n(page.Row(y), 800, uint16_t(0));
            switch (pass) {
            case 0: manager_.DrawAll(); break;
            case 1: manager_.DrawPass1(); break;
            case 2: manager_.DrawPass2(); break;
            case 3: manager_.DrawPass3(); break;
            case 4: manager_.DrawPass4(); break;
            default: manager_.DrawPass5(); break;
            }
            const bool painted = page.Row(102)[102] == 0x1F;
            EXPECT_EQ(painted, pass == c.pass) << "kind " << c.kind << " pass " << pass;
        }
    }
    EnemyMissileSheet(3)->Release();
}

}  // namespace
