// The ball over the soccer and volleyball matches: its two spinning
// animations and where it is drawn from the room sheet.
#include <gtest/gtest.h>

#include <vector>

#include "app/rooms/BallModeDraw.h"
#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "core/GameState.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "world/BattleRoomTables.h"
#include "world/MapClass.h"
#include "world/RoomMatchState.h"
#include "support/WorldResets.h"

namespace {

constexpr int kCameraX = 100, kCameraY = 40;
constexpr int kBallX = 400, kBallY = 300;

uint16_t FrameColour(int frame) { return static_cast<uint16_t>(0x0841 * frame); }

struct BallModeDraw : ::testing::Test {
    int savedState = GAME_SUN;

    void SetUp() override {
        OpenDisplayInMemory();
        for (int frame : {4, 5, 6, 12, 13, 14}) {
            const std::vector<uint16_t> pixels(size_t(30) * 30, FrameColour(frame));
            g_RoomMarkSprite.SetFrame(frame, 30, 30, pixels.data());
        }
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        GAME_SUN = kStateMatch;
        g_RoomMap.origin_x = kCameraX;
        g_RoomMap.origin_y = kCameraY;
        g_BallFrames = BallFrames();
        ResetRoomMatchState();
        g_Ball.x = kBallX;
        g_Ball.y = kBallY;
    }
    void TearDown() override {
        g_RoomMarkSprite.Release();
        ReleaseDisplay();
        g_RoomMap.origin_x = g_RoomMap.origin_y = 0;
        g_BallFrames = BallFrames();
        ResetRoomMatchState();
        GAME_SUN = savedState;
    }

    // The frame drawn by one call, read at the ball's top-left corner on the screen; 0 none.
    static int DrawnFrame(int mode) {
        ClearPage(1, 0);
        AdvanceBallFrames(mode);
        const uint16_t c = ReadPixel(kBallX - kCameraX - 15, kBallY - kCameraY - 15);
        for (int frame : {4, 5, 6, 12, 13, 14})
            if (c == g_RoomMarkSprite.GetFrame(frame)->pixels[0]) return frame;
        return 0;
    }
};

// Each frame shows for eight calls (the first one for seven), then the next, around the three.
TEST_F(BallModeDraw, TheBallSpinsThroughItsThreeFramesInEachGame) {
    struct Case {
        int mode, first;
    };
    for (const Case c : {Case{kModeSoccer, 4}, Case{kModeVolleyball, 12}}) {
        SCOPED_TRACE(c.mode);
        g_BallFrames = BallFrames();
        std::vector<int> expected(7, c.first);
        for (int frame : {c.first + 1, c.first + 2, c.first}) expected.insert(expected.end(), 8, frame);
        std::vector<int> drawn;
        for (size_t i = 0; i < expected.size(); ++i) drawn.push_back(DrawnFrame(c.mode));
        EXPECT_EQ(drawn, expected);
        // the other game's animation ran along
        EXPECT_EQ(c.mode == kModeSoccer ? g_BallFrames.volleyFrame : g_BallFrames.soccerFrame,
                  c.mode == kModeSoccer ? 12 : 4);
    }
    // one pixel left of and above the frame stays clear
    ClearPage(1, 0);
    AdvanceBallFrames(kModeSoccer);
    EXPECT_EQ(ReadPixel(kBallX - kCameraX - 16, kBallY - kCameraY - 15), 0);
    EXPECT_EQ(ReadPixel(kBallX - kCameraX - 15, kBallY - kCameraY - 16), 0);
}

TEST_F(BallModeDraw, APendingGoalHidesTheBallWhileItSpinsOn) {
    g_Ball.goalPending = 1;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(DrawnFrame(kModeSoccer), 0);
    EXPECT_EQ(g_BallFrames.soccerFrame, 5);
    g_Ball.goalPending = 0;
    EXPECT_EQ(DrawnFrame(kModeSoccer), 5);
}

}  // namespace
