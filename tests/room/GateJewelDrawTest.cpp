// The gates, their HP bars, the jewel and the mode countdown drawn on a
// memory page: every frame of the room sheet and of "Number.spr" is an 8 x 8
// block of its own colour, and the camera's origin is (100, 600).
#include <gtest/gtest.h>

#include <vector>

#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"
#include "support/WorldResets.h"

namespace {

constexpr int kOriginX = 100, kOriginY = 600;
constexpr int kHolder = 12;

// Frame 15 becomes 0x210F and frame 16 0x2110, so a pixel read back tells which frame it came
// from. None of these colours is 0, which ClearPage leaves behind.
uint16_t FrameColour(int frame) { return static_cast<uint16_t>(0x2100 + frame); }

void PaintFrames(Sprite& sheet, int first, int last) {
    for (int f = first; f <= last; ++f) {
        const std::vector<uint16_t> pixels(64, FrameColour(f));
        sheet.SetFrame(f, 8, 8, pixels.data());
    }
}

struct GateJewelDraw : ::testing::Test {
    const int savedState = GAME_SUN;

    static Sprite& Numbers() { return *FindInterfaceSheet(".\\data\\Number.spr"); }

    void SetUp() override {
        OpenDisplayInMemory();
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        ClearPage(1, 0);
        SetUsers(MakeOwnedArray<User>(kUserCount));
        ResetRoomState();
        GAME_SUN = kStateMatch;
        g_RoomMap.Reset();
        g_RoomMap.origin_x = kOriginX;
        g_RoomMap.origin_y = kOriginY;
        PaintFrames(g_RoomMarkSprite, 0, 20);
        ASSERT_NE(FindInterfaceSheet(".\\data\\Number.spr"), nullptr);
        PaintFrames(Numbers(), 0, 21);
    }
    void TearDown() override {
        g_RoomMarkSprite.Release();
        Numbers().Release();
        ResetRoomState();
        g_RoomMap.Reset();
        GAME_SUN = savedState;
    }
    // The 8 x 8 block at (x, y) shows the frame (-1: nothing there).
    static void ExpectFrameAt(int x, int y, int frame) {
        const uint16_t expected = frame < 0 ? 0 : FrameColour(frame);
        // The first and last pixels of the block: a block shifted by even one pixel misses one of
        // these corners, so the pair fixes the position as well as the frame.
        EXPECT_EQ(ReadPixel(x, y), expected) << x << "," << y;
        EXPECT_EQ(ReadPixel(x + 7, y + 7), expected) << x << "," << y;
    }
};

TEST_F(GateJewelDraw, AStandingGateShowsFrame15AndAFallenOne16) {
    struct Case {
        int16_t hp;
        int16_t alive;
        int frame;
    };
    for (const Case& c : {Case{30000, 1, 15}, Case{1, 1, 15}, Case{0, 1, 16}, Case{-200, 1, 16}, Case{30000, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << c.hp << (c.alive ? "" : " without its flag"));
        ClearPage(1, 0);
        PlaceGatekeepersAtStart();
        g_Gatekeepers[0].hp = c.hp;
        g_Gatekeepers[0].alive = c.alive;
        // The second gate starts far to the right of the 800-pixel page, so it moves to x 600,
        // which shows at 600 - 100 = 500. Its hp of 0 makes frame 16 the expected one in every
        // round, whatever the first gate shows.
        g_Gatekeepers[1].x = 600;
        g_Gatekeepers[1].hp = 0;
        DrawGatekeepers();
        ExpectFrameAt(416 - kOriginX, kGatekeeperTop - kOriginY, c.frame);
        ExpectFrameAt(600 - kOriginX, kGatekeeperTop - kOriginY, 16);  // mirrored, the same block
    }
}

// Each draw uses up one count of shake and moves the gate: from 416 with shake 3, the first draw
// goes to 418 and leaves 2, and the second returns to 416.
TEST_F(GateJewelDraw, DrawingTheGatesStepsTheirShaking) {
    PlaceGatekeepersAtStart();
    g_Gatekeepers[0].shake = 3;
    g_Gatekeepers[1].alive = 0;
    g_Gatekeepers[1].shake = 2;  // a gate that is not drawn still shakes
    DrawGatekeepers();
    EXPECT_EQ(g_Gatekeepers[0].x, 418);
    EXPECT_EQ(g_Gatekeepers[0].shake, 2);
    EXPECT_EQ(g_Gatekeepers[1].x, 2562);
    DrawGatekeepers();
    EXPECT_EQ(g_Gatekeepers[0].x, 416);
}

TEST_F(GateJewelDraw, TheHpBarsShowTheGatesThatStand) {
    const uint16_t white = MakeColor16(255, 255, 255), grey = MakeColor16(200, 200, 200);
    const uint16_t red = MakeColor16(255, 0, 0), blue = MakeColor16(0, 0, 255);
    PlaceGatekeepersAtStart();
    g_Gatekeepers[0].hp = 15000;  // 50 % of 250: the red bar spans x 10 .. 135
    g_Gatekeepers[1].hp = 300;    // 1 %: the blue bar spans x 788 .. 790
    DrawGateHpBars();
    struct Probe {
        int x, y;
        uint16_t colour;
    };
    // The probes sit on both sides of the edges. The left box is white at 8, 9, 261 and 262, with
    // red from 10 to 10 + 125 = 135 and grey after it. The right bar is anchored at 790 and grows
    // leftwards to 790 - 2 = 788, so 787 is still grey.
    const Probe probes[] = {
        {8, 89, white},   {262, 101, white}, {9, 90, white},   {261, 100, white}, {10, 91, red},
        {135, 99, red},   {136, 95, grey},   {260, 95, grey},  {538, 89, white},  {792, 101, white},
        {539, 90, white}, {787, 95, grey},   {788, 91, blue},  {790, 99, blue},   {7, 95, 0},
    };
    for (const Probe& p : probes) EXPECT_EQ(ReadPixel(p.x, p.y), p.colour) << p.x << "," << p.y;

    ClearPage(1, 0);
    g_Gatekeepers[0].hp = 0;    // fallen: no bar
    g_Gatekeepers[1].hp = 299;  // below 1 %: the box without a bar
    DrawGateHpBars();
    EXPECT_EQ(ReadPixel(8, 89), 0);
    EXPECT_EQ(ReadPixel(100, 95), 0);
    EXPECT_EQ(ReadPixel(538, 89), white);
    EXPECT_EQ(ReadPixel(790, 95), grey);
}

TEST_F(GateJewelDraw, TheJewelLiesWhereItIsOrRidesAboveItsHolder) {
    PlaceGemAtStart();
    g_Gem.x = 400;
    g_Gem.y = 700;
    DrawGem();
    ExpectFrameAt(300, 100, 3);

    ClearPage(1, 0);
    User& holder = *FighterRow(kHolder);
    holder.x = 500;
    holder.y = 800;
    holder.bodyHeight = 80;
    g_GemHolder = kHolder;
    DrawGem();
    EXPECT_EQ(g_Gem.x, 500);  // a drop starts from here
    EXPECT_EQ(g_Gem.y, 800 - 80 - 70);
    // 800 - 80 - 70 = 650 in the world is 50 on the page, and x is 500 - 100 - 22 = 378. The shift
    // of 22 belongs to the held jewel: the lying one above showed at exactly 400 - 100 = 300.
    ExpectFrameAt(500 - kOriginX - 22, 650 - kOriginY, 3);
    ExpectFrameAt(300, 100, -1);
}

TEST_F(GateJewelDraw, TheCountdownShowsMinutesAndSecondsFromNumberFrame12) {
    g_ModeCountdown = 754;  // 12:34
    DrawModeCountdown();
    ExpectFrameAt(386, 88, 11);
    ExpectFrameAt(386, 101, 11);
    // 754 is 12 * 60 + 34, and a digit d is frame 12 + d, so 1, 2, 3 and 4 appear as frames 13 to
    // 16. Frame 11, drawn twice between the pairs, makes the colon.
    for (const auto& [x, frame] : {std::pair{350, 13}, std::pair{377, 14}, std::pair{402, 15}, std::pair{429, 16}})
        EXPECT_EQ(ReadPixel(x, 86), FrameColour(frame)) << x;

    ClearPage(1, 0);
    g_ModeCountdown = 5;  // 0:5, drawn with the jewel
    PlaceGemAtStart();
    DrawGem();
    // Nothing is padded: minute 0 is frame 12 at 350 and second 5 is frame 17 at 402, where the
    // tens digit stood before. The page was cleared, so these digits come from DrawGem.
    EXPECT_EQ(ReadPixel(350, 86), FrameColour(12));
    EXPECT_EQ(ReadPixel(402, 86), FrameColour(17));
}

}  // namespace
