/*
 * Tests the debug overlay and the frame counters. PresentFrame reads the Ctrl+F11 toggle and, when
 * the overlay is on, draws its lines through two replaceable drawers, which here record position
 * and text in g_drawn. Figures about the world come in through the DebugWorld seam, which single
 * tests override. The counters are run on a manual clock.
 */
#include <string>
#include <vector>

#include "support/ManualClock.h"
#include "DisplayFixture.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "media/DebugOverlay.h"
#include "media/Present.h"
#include "platform/Clock.h"
#include "media/MediaSeams.h"
#include "support/SeamOverride.h"

namespace {

struct DrawnText {
    int x, y;
    std::string text;
};
std::vector<DrawnText> g_drawn;

void RecordText(int x, int y, const char* t) { g_drawn.push_back({x, y, t}); }
// The # marks entries that came through the number drawer, so they cannot be mistaken for drawn
// text.
void RecordNumber(int x, int y, int v) { g_drawn.push_back({x, y, "#" + std::to_string(v)}); }

class Overlay : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        ResetInputState();
        g_drawn.clear();
        g_DebugOverlayOn = 0;
        SetDebugTextDrawer(&RecordText);
        SetDebugNumberDrawer(&RecordNumber);
    }
    void TearDown() override {
        // The recorders are taken out before the base class releases the display.
        SetDebugTextDrawer(nullptr);
        SetDebugNumberDrawer(nullptr);
        g_DebugOverlayOn = 0;
        ResetInputState();
        PageTest::TearDown();
    }
    static void PressCtrlF11() {
        g_KeyHeld[VK_CONTROL] = 1;
        g_KeyHeld[VK_F11] = 1;
        g_KeyPressed[VK_F11] = 1;
    }
    static bool Drawn(int x, int y, const std::string& text) {
        for (const auto& d : g_drawn)
            if (d.x == x && d.y == y && d.text == text) return true;
        return false;
    }
};

}  // namespace

TEST_F(Overlay, CtrlF11TogglesOnceAPressAndTwiceReturnsToOff) {
    PressCtrlF11();
    PresentFrame();
    EXPECT_EQ(g_DebugOverlayOn, 1);
    PresentFrame();  // still held: no new press
    EXPECT_EQ(g_DebugOverlayOn, 1);
    // Sets the press flag again without a release in between: the toggle follows g_KeyPressed, and
    // the held state alone does nothing.
    PressCtrlF11();
    PresentFrame();
    EXPECT_EQ(g_DebugOverlayOn, 0);

    g_KeyHeld[VK_CONTROL] = 0;
    g_KeyPressed[VK_F11] = 1;  // F11 alone
    PresentFrame();
    EXPECT_EQ(g_DebugOverlayOn, 0);
}

TEST_F(Overlay, DrawsItsLinesFromTheBottomRightOnlyWhenOn) {
    PresentFrame();
    EXPECT_TRUE(g_drawn.empty());
    GAME_SUN = 4;
    SAVE_SUN = 2;
    g_MouseX = 12;
    g_MouseY = 34;
    g_OverlayFrameValue = 49;
    SeamOverride world(g_MediaSeams.DebugWorld, [](DebugWorldInfo& w) {
        w.zone = 7;
        w.playerX = 100;
        w.playerY = 200;
    });
    g_DebugOverlayOn = 1;
    PresentFrame();
    EXPECT_TRUE(Drawn(650, 340, "Zone = 7"));
    EXPECT_TRUE(Drawn(650, 360, "Save_Zone = 0"));
    EXPECT_TRUE(Drawn(650, 380, "SUN = 4, SAVE_SUN = 2"));
    EXPECT_TRUE(Drawn(650, 400, "px : 100, py : 200"));
    EXPECT_TRUE(Drawn(700, 420, "12, 34"));
    EXPECT_TRUE(Drawn(700, 480, "FRAME :"));
    EXPECT_TRUE(Drawn(760, 480, "#49"));
    bool memoryLine = false;
    // The memory figures change from run to run, so only the place and the separator are checked.
    for (const auto& d : g_drawn) memoryLine |= d.x == 698 && d.y == 500 && d.text.find(" / ") != std::string::npos;
    EXPECT_TRUE(memoryLine);
    for (const auto& d : g_drawn) EXPECT_FALSE(d.x == 700 && d.y == 380) << d.text;  // not an operator
    // The fixture does not reset these two, so the test does.
    GAME_SUN = 0;
    SAVE_SUN = 0;
}

TEST_F(Overlay, OperatorSeesTheUserCount) {
    SeamOverride world(g_MediaSeams.DebugWorld, [](DebugWorldInfo& w) {
        w.operatorView = true;
        w.userCount = 5;
    });
    // Called directly, it draws even though SetUp switched the overlay off.
    DrawDebugInfo();
    bool found = false;
    // The ending " : 5" is four characters long, so a size above 4 demands some label in front of
    // it.
    for (const auto& d : g_drawn) found |= d.x == 700 && d.y == 380 && d.text.size() > 4 && d.text.ends_with(" : 5");
    EXPECT_TRUE(found);
}

TEST(FrameCounters, CountDrawnFramesPerSecond) {
    ManualClock clock;
    clock.now = 100000;
    UpdateFrameCounters();  // starts a second from an old start
    // 50 steps of 20 ms make exactly 1000 ms, so the last call closes the second with 50 frames.
    for (int i = 0; i < 50; ++i) {
        clock.Advance(20);
        UpdateFrameCounters();
    }
    EXPECT_EQ(g_FramesLastSecond, 50);
    EXPECT_FLOAT_EQ(g_DrawnFps, 50.0f);
    // 30 steps of 10 ms are only 300 ms, so the old count still stands.
    for (int i = 0; i < 30; ++i) {
        clock.Advance(10);
        UpdateFrameCounters();
    }
    EXPECT_EQ(g_FramesLastSecond, 50);  // the second is not over yet
    clock.now = 0xFFFFFE00;  // across the wrap of the clock: still whole seconds
    UpdateFrameCounters();
    // The clock starts 512 ms before its wrap and passes it at the 21st step of 25 ms. The time
    // between two readings has to be taken as an unsigned difference for the 40 steps to add up to
    // one second.
    for (int i = 0; i < 40; ++i) {
        clock.Advance(25);
        UpdateFrameCounters();
    }
    EXPECT_EQ(g_FramesLastSecond, 40);
    EXPECT_FLOAT_EQ(g_DrawnFps, 40.0f);
}
