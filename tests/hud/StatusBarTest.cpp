/*
 * Draws the local player's status display and the effects and timers around it, then compares
 * single pixels, sent requests or global state with what is expected. The gauge and digit frames
 * are replaced by solid colours, so one pixel tells which frame was drawn and where it ends. Time
 * moves only when a test advances the clock, which makes limits exact to the millisecond. Flash
 * phase and loaded face carry over from one draw to the next, so the tests clear the page or call
 * ResetStatusBar where an old pixel or phase would decide the result.
 */
#include <string>

#include "HudFixture.h"
#include "hud/HudSeams.h"
#include "items/ItemUseState.h"
#include "ui/PopupMenu.h"
#include "world/RoomLobby.h"
#include "writers/ArkWriter.h"
#include "writers/SpriteWriter.h"
#include "support/SeamOverride.h"

namespace {

class StatusBar : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hp = Solid(g_InterfaceSprite, kHpGaugeFrame, 104, 8, MakeColor16(200, 0, 0));
        ki = Solid(g_InterfaceSprite, kKiGaugeFrame, 103, 8, MakeColor16(0, 0, 200));
        // Greens of 180, 210 and 240 keep the three flash frames apart from each other and from
        // the blue plain gauge.
        for (int f : {106, 107, 108}) flash[f - 106] = Solid(g_InterfaceSprite, f, 103, 8, MakeColor16(0, 30 * (f - 100), 0));
        MouseAt(0, 0);
    }
    // The KI gauge's colour just inside its left end.
    static uint16_t KiPixel() { return At(kKiGaugeX + 1, kKiGaugeY + 1); }
    static uint16_t HpPixel() { return At(kHpGaugeX + 1, kHpGaugeY + 1); }

    // Page colours returned by Solid, compared directly with At; flash[0] to flash[2] belong to
    // frames 106 to 108.
    uint16_t hp = 0, ki = 0, flash[3] = {};
};

TEST_F(StatusBar, KiFlashStartsAtHalfTheMaximumInRoomsAnd120Elsewhere) {
    const uint16_t white = MakeColor16(255, 255, 255);
    struct Case {
        int state, zone, baseKi, ki;
        int expected;  // 0 plain gauge, 1 white, 2 a flash frame
    };
    // The cases fit a maximum of baseKi + 151: 49 gives 200, -1 gives 150 and 149 gives 300. In
    // zone 0 the white flash starts at 120 whatever the maximum, in a match at half of it (100 of
    // 200), and at the full maximum a flash frame replaces the white.
    const Case cases[] = {
        {kStateZone, 0, 49, 119, 0},  {kStateZone, 0, 49, 120, 1}, {kStateZone, 0, 49, 199, 1},
        {kStateZone, 0, 49, 200, 2},  {kStateZone, 0, -1, 149, 1}, {kStateZone, 0, -1, 150, 2},  // maximum 150
        {kStateMatch, 0, 49, 99, 0},  {kStateMatch, 0, 49, 100, 1}, {kStateMatch, 0, 49, 200, 2},
        {kStateZone, 1, 149, 150, 1}, {kStateZone, 1, 149, 149, 0},  // a battle zone: half of 300
    };
    for (const Case& c : cases) {
        // Each case must begin with the first toggle; a phase left by the case before could show
        // the plain gauge instead.
        ResetStatusBar();
        ClearPage(1, 0);
        GAME_SUN = c.state;
        me->zone = static_cast<int16_t>(c.zone);
        me->baseKi = static_cast<int16_t>(c.baseKi);
        g_pGame->ki = c.ki;
        DrawLocalStatusBar();
        const uint16_t p = KiPixel();
        const std::string what = std::to_string(c.state) + "/" + std::to_string(c.zone) + " ki " + std::to_string(c.ki);
        if (c.expected == 0) { EXPECT_TRUE(p == ki || p == flash[1]) << what; }  // frame 107 once full
        if (c.expected == 1) { EXPECT_EQ(p, white) << what; }
        if (c.expected == 2) { EXPECT_EQ(p, flash[0]) << what; }  // the first toggle shows frame 106
    }
}

TEST_F(StatusBar, FlashTogglesEvery100Ms) {
    g_pGame->ki = 150;
    DrawLocalStatusBar();
    EXPECT_EQ(KiPixel(), MakeColor16(255, 255, 255));
    // 99 ms after the first draw the phase must hold; the 1 ms added later reaches 100 and flips
    // it.
    clock_.Advance(99);
    ClearPage(1, 0);
    DrawLocalStatusBar();
    EXPECT_EQ(KiPixel(), MakeColor16(255, 255, 255));
    clock_.Advance(1);
    ClearPage(1, 0);
    DrawLocalStatusBar();
    EXPECT_EQ(KiPixel(), ki);  // off again
}

TEST_F(StatusBar, HpGaugeOfATransformedPlayerFollowsItsMonsterRecord) {
    me->hp = 500;
    DrawLocalStatusBar();
    // The division comes first, so the percentage is truncated before it is scaled. With a maximum
    // of 1300 and a gauge of 104 columns this gives 38 percent and 39 columns, where scaling first
    // would give 40.
    const int width = 500 * 100 / me->GetMaxHp() * kHpGaugeWidth / 100;
    // the gauge blit shows one column past the width
    EXPECT_EQ(At(kHpGaugeX + width, kHpGaugeY + 1), hp);
    EXPECT_EQ(At(kHpGaugeX + width + 1, kHpGaugeY + 1), 0);

    // Being static, it can be read by the lambda without a capture, and changing it changes what
    // the seam returns on the next draw.
    static int recordHp;
    SeamOverride fakeMonsterChangeRecordHp(g_HudSeams.MonsterChangeRecordHp, [](int) { return recordHp; });
    me->monsterChange.SetId(7);
    // Low enough to keep the KI gauge on its plain frame, which the check for a record HP of 0
    // relies on.
    g_pGame->ki = 100;
    recordHp = 1000;
    ClearPage(1, 0);
    DrawLocalStatusBar();
    // 500 of the record's 1000 HP is 50 percent, a width of 52; column 52 is still filled because
    // of the extra column, and 53 is not.
    EXPECT_EQ(At(kHpGaugeX + 52, kHpGaugeY + 1), hp);
    EXPECT_EQ(At(kHpGaugeX + 53, kHpGaugeY + 1), 0);
    // a record HP of 0 draws no HP gauge, and the KI gauge still follows
    recordHp = 0;
    ClearPage(1, 0);
    DrawLocalStatusBar();
    EXPECT_EQ(HpPixel(), 0);
    EXPECT_EQ(KiPixel(), ki);
    // no record ends the draw before the gauges
    recordHp = -1;
    ClearPage(1, 0);
    DrawLocalStatusBar();
    EXPECT_EQ(HpPixel(), 0);
    EXPECT_EQ(KiPixel(), 0);
}

TEST_F(StatusBar, ExperienceBarRunsToLevel64) {
    int64_t permille = 0;
    // Level 65 is refused even with experience beyond its own threshold, so the level decides and
    // not the amount.
    EXPECT_FALSE(ExpPermille(65, GetExpForLevel(65) + 10, permille));
    EXPECT_FALSE(ExpPermille(70, 0, permille));
    const int64_t from = GetExpForLevel(64), to = GetExpForLevel(65);
    ASSERT_TRUE(ExpPermille(64, from + (to - from) / 2, permille));
    EXPECT_EQ(permille, 500);

    const uint16_t fill = MakeColor16(241, 169, 54);
    me->level = 64;
    me->exp = from + (to - from) / 2;
    DrawLocalStatusBar();
    const int width = 500 * kExpBarWidth / 1000;
    EXPECT_EQ(At(kExpBarX + width, 592), fill);
    EXPECT_NE(At(kExpBarX + width + 1, 592), fill);
    me->level = 65;
    me->exp = GetExpForLevel(65) + 100;
    ClearPage(1, 0);
    DrawLocalStatusBar();
    EXPECT_NE(At(kExpBarX, 592), fill);
}

TEST_F(StatusBar, MissingFaceFileLeavesTheFaceEmpty) {
    MessageBoxRecorder boxes;
    DrawLocalStatusBar();
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(Hud().face.FrameCount(), 0);
    EXPECT_EQ(g_pUiState->faceType, 0);

    // with the archive the type's face appears, and is loaded again on a type change
    SpriteImage face{30, 40, std::vector<uint16_t>(30 * 40, 0x1234)};
    std::vector<ArkMember> members;
    for (int type : {0, 3}) members.push_back({kFaceFiles[type], BuildSpriteFile(kFaceFiles[type], {face})});
    ASSERT_TRUE(WriteArk("data/Face.ark", members));
    ResetStatusBar();
    me->characterType = 3;
    ClearPage(1, 0);
    DrawLocalStatusBar();
    EXPECT_EQ(g_pUiState->faceType, 3);
    // The face stands on the bottom edge of the 600-row page: 40 rows high, it covers 560 to 599
    // and leaves 559 empty.
    EXPECT_EQ(At(5, 599), 0x1234);
    EXPECT_EQ(At(5, 560), 0x1234);
    EXPECT_EQ(At(5, 559), 0);
    me->characterType = 25;  // no portrait: the last one stays
    DrawLocalStatusBar();
    EXPECT_EQ(g_pUiState->faceType, 3);
}

TEST_F(StatusBar, StayCountdownShows259AfterOneSecondAndLeavesAt180s) {
    Sprite& sheet = Hud().countdown;
    uint16_t digit[10];
    // Red rises by 20 per digit, from 20 to 200, so the colour at a position identifies the digit
    // shown there.
    for (int d = 0; d < 10; ++d) digit[d] = Solid(sheet, d, 10, 10, MakeColor16(20 * d + 20, 0, 100));
    for (int f : {10, 11, 12}) Solid(sheet, f, 4, 4, MakeColor16(0, 100, 0));
    g_pUiState->stayStart = clock_.now;
    clock_.Advance(999);
    DrawStayCountdown();
    EXPECT_EQ(At(59, 55), 0);
    clock_.Advance(1);
    DrawStayCountdown();
    EXPECT_EQ(At(59, 55), digit[2]);
    EXPECT_EQ(At(109, 55), digit[5]);
    EXPECT_EQ(At(139, 55), digit[9]);
    EXPECT_TRUE(sent->Requests().empty());
    // Now 179999 ms have passed. The remaining time is what gets truncated: 180000 - 1000 leaves
    // 179 s, shown as 2:59, and the 1 ms left here already shows 0:00, yet the leave request waits
    // for the full 180000.
    clock_.Advance(178999);
    DrawStayCountdown();
    EXPECT_TRUE(sent->Requests().empty());
    EXPECT_EQ(At(139, 55), digit[0]);  // 0:00
    clock_.Advance(1);
    DrawStayCountdown();
    ASSERT_EQ(sent->Requests().size(), 1u);
    EXPECT_EQ(sent->Requests()[0].opcode, 106);
    EXPECT_EQ(GAME_SUN, kStateFade);
}

TEST_F(StatusBar, HealSparkleLasts52Steps) {
    StartHealEffect(0);
    EXPECT_EQ(me->healEffect.height, me->bodyHeight + 20);
    int steps = 0;
    // The limit of 100 makes an effect that never ends fail the count below instead of hanging the
    // test.
    while (me->healEffect.active && steps < 100) {
        UpdateHealEffect(0);
        ++steps;
    }
    EXPECT_EQ(steps, 52);
}

TEST_F(StatusBar, TimedItemStateIsReportedEveryFiveSeconds) {
    me->timedItemActive = 1;
    g_TimedItemStartTime = clock_.now;
    clock_.Advance(4999);
    ExpireTimedItemState();
    EXPECT_TRUE(sent->Requests().empty());
    clock_.Advance(1);
    ExpireTimedItemState();
    // A second call at the same instant must not send again, so the list still holds one request.
    ExpireTimedItemState();
    ASSERT_EQ(sent->Requests().size(), 1u);
    EXPECT_EQ(sent->Requests()[0].opcode, 72);
}

TEST_F(StatusBar, AThrownObjectOfActionTwentyFiveSetsTheNoGameFlag) {
    struct Case {
        bool thrown, blockingMenu, interactionLock, noZone;
        int expected;
    };
    // The first row meets all the conditions; each later row breaks exactly one of them, so a
    // failure points at that condition.
    const Case cases[] = {
        {true, false, false, false, 1},
        {false, false, false, false, 0},
        {true, true, false, false, 0},
        {true, false, true, false, 0},
        {true, false, false, true, 0},
    };
    for (const Case& c : cases) {
        // Cleared per case, as a 1 left by the first row would fail the rows that expect 0.
        g_NoGame = 0;
        ResetPopupMenus();
        if (c.blockingMenu) OpenMenu(1);
        g_InteractionLock = c.interactionLock ? 1 : 0;
        me->zone = static_cast<int16_t>(c.noZone ? 2 : 0);
        me->throwSlots.action25.active = c.thrown ? 1 : 0;
        DrawLocalStatusBar();
        EXPECT_EQ(g_NoGame, c.expected) << c.thrown << c.blockingMenu << c.interactionLock << c.noZone;
    }
    g_NoGame = 0;
    g_InteractionLock = 0;
    ResetPopupMenus();
}

}  // namespace
