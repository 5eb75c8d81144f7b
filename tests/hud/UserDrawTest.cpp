/*
 * Draws other users through UserDraw and reads the result back from the page: team gauges, grade
 * marks, the level-up burst, a thrown object and name lines. Solid or one-pixel frames stand in
 * for the real pictures, so a colour identifies the frame and a coordinate its placement. Row 1 of
 * the user table is the subject, and the tests set its fields directly before each draw. The grade
 * marks and the burst advance by draw calls and not by the clock, so the number and order of the
 * calls are part of what is checked.
 */
#include <algorithm>
#include <string>

#include "HudFixture.h"
#include "items/ItemPictures.h"
#include "media/TextDraw.h"
#include "messages/ChatCommand.h"
#include "platform/Settings.h"
#include "player/PlayerSeams.h"
#include "support/SeamOverride.h"

namespace {

class UserDrawing : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Sprite& bar = Sheet(".\\Data\\Bar.spr");
        // The frame is 61 by 4 and the bars 59 by 2, which leaves a border of one pixel; ReadGauge
        // therefore looks for the bar one pixel right of and below the frame's corner.
        frame5 = Solid(bar, 5, 61, 4, MakeColor16(90, 90, 90));
        for (int b = 0; b < 3; ++b) bars[b] = Solid(bar, b, 59, 2, MakeColor16(0, 250, 40 * b + 10));
        other = UserRow(1);
        other->present = 1;
        other->visible = 1;
        other->characterType = 1;
        other->nickname = "Other";
        other->zone = 0;
    }
    // What the gauge shows at (x, y): the frame's top-left pixel and the bar's last column.
    struct Gauge {
        uint16_t frame;
        int width;  // -1: no bar
        uint16_t bar;
    };
    // Compares the frame's corner with the first pixel inside it. Equal colours mean that no bar
    // covers the frame, or that nothing was drawn at all, in which case both are 0; the width is
    // then -1. Otherwise it counts equal pixels to the right, at most 70, which is enough to
    // notice a bar longer than 59.
    static Gauge ReadGauge(int x, int y) {
        Gauge g{At(x - 30, y + 5), -1, 0};
        const uint16_t first = At(x - 29, y + 6);
        if (first == g.frame) return g;
        g.bar = first;
        g.width = 0;
        while (g.width < 70 && At(x - 29 + g.width, y + 6) == first) ++g.width;
        return g;
    }

    User* other = nullptr;
    uint16_t frame5 = 0, bars[3] = {};
};

TEST_F(UserDrawing, GaugeWidthAndColoursByTeamAndSide) {
    const uint16_t red = MakeColor16(117, 0, 0), blue = MakeColor16(0, 0, 189);
    struct Case {
        int zone, team, side, hp;
        uint16_t frame;
        int width;
        int bar;
    };
    // Truncated after the floating-point product: with a maximum of 1559, for example, 800 HP
    // gives 30.27 and so 30 columns, of which 31 show.
    const int half = static_cast<int>(800.0 / other->GetMaxHp() * 59);
    // In zones 22 and 5 the team picks the colour, even against side 'A'; in zone 0 the side does,
    // and without a side the plain frame 5 is used. Zero HP keeps the frame but drops the bar,
    // while negative HP or team 2 draws neither. Where bar is -1 the width column is not compared.
    const Case cases[] = {
        {22, 0, 0, 800, red, half, 1},   {22, 1, 0, 800, blue, half, 2}, {5, 1, 'A', 800, blue, half, 2},
        {22, 0, 0, 0, red, 0, -1},       {22, 0, 0, -1, 0, 0, -1},       {22, 2, 0, 800, 0, 0, -1},
        {0, 0, 'A', 800, red, half, 1},  {0, 0, 'B', 800, blue, half, 2}, {0, 1, 0, 800, frame5, half, 0},
        {0, 0, 0, 1559, frame5, 59, 0},  {0, 0, 0, -5, 0, 0, -1},
    };
    for (const Case& c : cases) {
        ClearPage(1, 0);
        other->zone = static_cast<int16_t>(c.zone);
        other->team = static_cast<int8_t>(c.team);
        other->hp = c.hp;
        UserDraw::Draw(1, 400, 300, c.side, -1, 0);
        const Gauge g = ReadGauge(400, 300);
        const std::string what = "zone " + std::to_string(c.zone) + " team " + std::to_string(c.team) + " side " +
                                 std::to_string(c.side) + " hp " + std::to_string(c.hp);
        EXPECT_EQ(g.frame, c.frame) << what;
        if (c.bar < 0) {
            EXPECT_EQ(g.width, -1) << what;
        } else {
            EXPECT_EQ(g.bar, bars[c.bar]) << what;
            // The cap is needed for a full gauge: 59 + 1 would be 60, but the bar picture has only
            // 59 columns.
            EXPECT_EQ(g.width, std::min(c.width + 1, 59)) << what;  // the gauge blit shows one column more
        }
    }
}

TEST_F(UserDrawing, FixedHpRoomAndPlacesWithoutGauges) {
    GAME_SUN = kStateMatch;
    g_pGame->roomKind = 8;
    other->hp = 1000;
    UserDraw::Draw(1, 400, 300, 0, -1, 0);
    // Here the gauge is scaled by a fixed 3119 instead of the user's own maximum: 1000 / 3119 * 59
    // is 18.9, cut to 18, so 19 columns show.
    EXPECT_EQ(ReadGauge(400, 300).width, static_cast<int>(1000.0 / 3119 * 59) + 1);
    // the robot and the waiting room draw no gauge
    ClearPage(1, 0);
    GAME_SUN = kStateZone;
    other->characterType = 25;
    UserDraw::Draw(1, 400, 300, 0, -1, 0);
    EXPECT_EQ(ReadGauge(400, 300).frame, 0);
    ClearPage(1, 0);
    other->characterType = 1;
    GAME_SUN = kStateWaitingRoom;
    UserDraw::Draw(1, 400, 300, 0, -1, 0);
    EXPECT_EQ(ReadGauge(400, 300).frame, 0);
}

class GradeMarks : public UserDrawing {
protected:
    SeamOverrides seams;
    void SetUp() override {
        UserDrawing::SetUp();
        // Frames of one pixel light a single point, so a mark is found only if its top-left corner
        // is exactly where the test looks.
        for (int f = 0; f < kGradeASheetFrames; ++f) colourA[f] = Solid(Hud().gradeA, f, 1, 1, Colour(f));
        for (int f = 0; f < kGradeBSheetFrames; ++f) colourB[f] = Solid(Hud().gradeB, f, 1, 1, Colour(f));
        other->bodyHeight = 80;
        other->gradeMarkStep = other->gradeMarkTick = 0;
        other->gradeMarkAlternate = 0;
        seams.Put(g_PlayerSeams.FighterTypeEnabled, [](int) { return true; });  // types 6 and 13 too
    }
    // Distinct colours that the lighten blend leaves as they are on a black page.
    static uint16_t Colour(int f) { return MakeColor16(8 * (f % 30) + 16, 4 * (f / 30) + 8, 64); }

    // The sheet frame drawn at the point by one call, -1 when none.
    int Step(int x, int y, const uint16_t* colours, int count) {
        // Clearing first keeps the previous frame's pixel from being taken for this one. Each Step
        // is also one draw call and so moves the animation on, even when only an empty result is
        // expected.
        ClearPage(1, 0);
        UserDraw::Draw(1, 400, 300, 0, -1, 0);
        const uint16_t p = At(x, y);
        for (int f = 0; f < count; ++f)
            if (colours[f] == p) return f;
        return -1;
    }
    // The frame of each step (every seventh call) of a whole sequence.
    std::vector<int> Sequence(int x, int y, const uint16_t* colours, int count, int steps) {
        // A step is read once and then confirmed by six more calls, so a sequence of 11 steps uses
        // 77 draws; a frame that changes early or late fails inside its step.
        std::vector<int> frames;
        for (int s = 0; s < steps; ++s) {
            frames.push_back(Step(x, y, colours, count));
            for (int c = 1; c < 7; ++c) EXPECT_EQ(Step(x, y, colours, count), frames.back()) << s << "/" << c;
        }
        return frames;
    }
    uint16_t colourA[kGradeASheetFrames] = {}, colourB[kGradeBSheetFrames] = {};
};

TEST_F(GradeMarks, GradeNineAlternatesItsSequencesTwoCallsApart) {
    other->cardGrade = 9;
    // The pause between marks lasts 151 calls, so this value lets the first sequence begin with
    // the very next draw.
    other->gradeMarkDelay = 151;
    const int x = 400 - 95, y = 300 - 40 - 116;
    std::vector<int> want;
    for (int f = 22; f <= 32; ++f) want.push_back(f);
    EXPECT_EQ(Sequence(x, y, colourB, kGradeBSheetFrames, 11), want);
    // Exactly one empty call separates the sequences, 22 to 32 and 55 to 65; the call after it
    // already shows the next one's first frame.
    EXPECT_EQ(Step(x, y, colourB, kGradeBSheetFrames), -1);
    want.clear();
    for (int f = 55; f <= 65; ++f) want.push_back(f);
    EXPECT_EQ(Sequence(x, y, colourB, kGradeBSheetFrames, 11), want);
    EXPECT_EQ(Step(x, y, colourB, kGradeBSheetFrames), -1);
    EXPECT_EQ(Step(x, y, colourB, kGradeBSheetFrames), 22);
}

TEST_F(GradeMarks, BaseGradesUseSheetAAndPauseAbout151Steps) {
    struct Case {
        int type, grade, dx, dy, first;
    };
    // The first frame is 5 * (grade - 5): grade 5 starts at 0, grade 7 at 10 and grade 8 at 15.
    // Type 6 shares the frames but can have its own offset.
    for (const Case c : {Case{3, 7, 62, 100, 10}, Case{6, 7, 70, 110, 10}, Case{6, 5, 62, 110, 0}, Case{0, 8, 62, 100, 15}}) {
        other->characterType = static_cast<int8_t>(c.type);
        other->cardGrade = static_cast<int8_t>(c.grade);
        other->gradeMarkDelay = 151;
        // Without this restart a case would begin in the pause that follows the mark of the case
        // before.
        other->gradeMarkStep = other->gradeMarkTick = 0;
        const std::vector<int> got = Sequence(400 - c.dx, 300 - c.dy, colourA, kGradeASheetFrames, 8);
        // Five frames run forward and back without repeating the ends, which makes eight steps.
        const int k[8] = {0, 1, 2, 3, 4, 3, 2, 1};
        for (int s = 0; s < 8; ++s) EXPECT_EQ(got[s], c.first + k[s]) << c.type << " grade " << c.grade << " step " << s;
    }
    // Counts the empty calls after the last case and looks at that case's point, 62 left and 100
    // up; with another case last, the offsets here must change too.
    int pause = 0;
    while (Step(400 - 62, 300 - 100, colourA, kGradeASheetFrames) == -1 && pause < 400) ++pause;
    EXPECT_EQ(pause, 151);
}

TEST_F(GradeMarks, UpgradedTypesStartAtGradeFour) {
    const int x = 400 - 95, y = 300 - 40 - 116;
    other->cardGrade = 4;
    other->gradeMarkDelay = 151;
    other->characterType = 13;
    std::vector<int> want;
    for (int f = 0; f <= 10; ++f) want.push_back(f);
    EXPECT_EQ(Sequence(x, y, colourB, kGradeBSheetFrames, 11), want);
    // a base type with grade 4 shows no mark, and none shows outside the zone screen
    other->characterType = 1;
    // Set again so that the missing mark is due to the type and grade and not to a pause still
    // running.
    other->gradeMarkDelay = 151;
    EXPECT_EQ(Step(x, y, colourB, kGradeBSheetFrames), -1);
    EXPECT_EQ(Step(400 - 62, 300 - 100, colourA, kGradeASheetFrames), -1);
    other->cardGrade = 5;
    GAME_SUN = kStateMatch;
    EXPECT_EQ(Step(400 - 62, 300 - 100, colourA, kGradeASheetFrames), -1);
}

TEST_F(UserDrawing, UsersLevellingUpShareOneBurstCounter) {
    for (int f = 0; f < kLevelUpFrames; ++f) Solid(Hud().levelUp, f, 1, 1, MakeColor16(8 * f + 8, 0, 0));
    other->levelUpEffect = 1;
    me->levelUpEffect = 1;
    me->present = 1;
    me->characterType = 1;
    // two users a step: the shared frame moves every two steps; the call that
    // passes frame 21 ends the burst of the user it draws, the other starts over
    for (int step = 0; step < 44; ++step) {
        EXPECT_TRUE(me->levelUpEffect) << step;
        // The order matters: 44 steps make 88 draws, 4 for each of the frames 0 to 21, and the
        // last draw is the local user's. So that burst ends, while the other user's goes on.
        UserDraw::Draw(1, 400, 300, 0, -1, 0);
        UserDraw::Draw(0, 200, 300, 0, -1, 0);
    }
    EXPECT_FALSE(me->levelUpEffect);
    EXPECT_TRUE(other->levelUpEffect);
}

TEST_F(UserDrawing, TheAction27ObjectIsFrame15OfTheItemPictures) {
    const uint16_t item = Solid(ItemPictureSheet(), 15, 6, 6, MakeColor16(200, 40, 120));
    ThrowSlot& s = other->throwSlots.action27;
    s.active = 1;
    // The object's place is in map coordinates, so the view's origin is added to get page point
    // (500, 150); the user's own position of 400, 300 has no part in it. The pixel checked lies
    // two inside the 6 by 6 picture.
    s.x = static_cast<int16_t>(GetMapViewX() + 500);
    s.y = static_cast<int16_t>(GetMapViewY() + 150);
    UserDraw::DrawAilmentsAndThrows(1, 400, 300, nullptr, 0);
    EXPECT_EQ(At(502, 152), item);
    s.active = 0;
    ClearPage(1, 0);
    UserDraw::DrawAilmentsAndThrows(1, 400, 300, nullptr, 0);
    EXPECT_EQ(At(502, 152), 0);
    ReleaseItemPictures();
}

// An operator's name: green in the operators' bold face, without the outline
// that the other names get.
TEST_F(UserDrawing, AnOperatorsNameIsGreenInTheOperatorFont) {
    ASSERT_TRUE(CreateUiFonts());
    ASSERT_TRUE(plat::SetSetting(kOperatorCharactersSetting, "gm1"));
    other->accountId = "gm1";
    other->nickname = "Keeper";
    const uint16_t grey = MakeColor16(128, 128, 128);
    auto region = [] {
        std::vector<uint16_t> out;
        for (int y = 95; y < 125; ++y)
            for (int x = 95; x < 180; ++x) out.push_back(At(x, y));
        return out;
    };
    // A grey page makes a black outline visible; on a black one the count of 0 pixels below would
    // mean nothing.
    ClearPage(1, grey);
    UserDraw::DrawName(1, 100, 100);
    const std::vector<uint16_t> drawn = region();
    ClearPage(1, grey);
    // The same text drawn directly serves as the reference, so font, place and colour are all
    // compared at once.
    DrawTextRun(100, 100, g_FontBold16C, "Keeper", 0x0000FF00, false);
    EXPECT_EQ(drawn, region());
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), uint16_t{0}), 0);  // no black outline
    // Rules out that the two regions are equal only because neither holds any text.
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), MakeColor16(0, 255, 0)), 0);
    ASSERT_TRUE(plat::SetSetting(kOperatorCharactersSetting, ""));
    other->accountId.clear();
}

// The result entry draws the rank only when there is one; the lobby line
// draws nothing while no user is selected.
TEST_F(UserDrawing, TheResultEntrysRankLineAndTheLobbyLineOfNoUser) {
    ASSERT_TRUE(CreateUiFonts());
    // Counts the non-black pixels in rows top to bottom - 1; the separate row bands below let each
    // text line be checked alone.
    auto inked = [](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 100; x < 300; ++x) n += At(x, y) != 0;
        return n;
    };
    other->level = 7;
    other->wins = 3;
    other->losses = 1;
    for (const int rank : {-1, 5}) {
        other->ranking = rank;
        ClearPage(1, 0);
        UserDraw::DrawResultEntry(1, 100, 100);
        EXPECT_GT(inked(100, 170), 0);  // name, record, level
        EXPECT_EQ(inked(173, 195) > 0, rank != -1) << rank;
        EXPECT_GT(inked(197, 220), 0);  // the guild line says there is none
    }
    g_SelectedUserIndex = -1;
    ClearPage(1, 0);
    DrawLobbyUserLine(100, 100);
    EXPECT_EQ(inked(100, 140), 0);
    g_SelectedUserIndex = 1;
    // The page is not cleared in between, as the check above has just shown it blank; any ink now
    // comes from this call.
    DrawLobbyUserLine(100, 100);
    EXPECT_GT(inked(100, 140), 0);
    g_SelectedUserIndex = -1;
}

}  // namespace
