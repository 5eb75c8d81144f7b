// The zone screen's drawing: the Tab key's overlays.
#include <vector>

#include "ZoneScreenFixture.h"
#include "app/zone/ZoneContent.h"
#include "core/Options.h"

namespace {

class ZoneDrawTest : public ZoneScreenTest {
protected:
    void SetUp() override {
        ZoneScreenTest::SetUp();
        zones.ParseText(Zone(kCastleTownZone));
        g_GuildWarBoardShown = 0;
        // each help picture a colour of its own
        for (int frame : {10, 11}) {
            const std::vector<uint16_t> pixels(size_t(40) * 40, static_cast<uint16_t>(0x1000 + frame));
            g_ScreenSheet.SetFrame(frame, 40, 40, pixels.data());
        }
    }
    void TearDown() override {
        g_ScreenSheet.Release();
        g_KeyScheme = 0;
        g_GuildWarBoardShown = 0;
        g_KeyHeld[VK_TAB] = 0;
        ZoneScreenTest::TearDown();
    }
    // A frame with Tab down; pressed: its first press is pending too.
    void DrawWithTab(bool pressed) {
        g_KeyHeld[VK_TAB] = 1;
        g_KeyPressed[VK_TAB] = pressed ? 1 : 0;
        ClearPage(1, 0);
        DrawZoneScreen();
    }
};

TEST_F(ZoneDrawTest, HeldTabInTheVillageShowsTheKeyHelpOfTheKeyScheme) {
    const struct {
        int keyScheme;
        uint16_t shown;
    } cases[] = {{0, 0x1000 + 10}, {1, 0x1000 + 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyScheme);
        g_KeyScheme = c.keyScheme;
        DrawWithTab(false);
        EXPECT_EQ(ReadPixel(60, 18), c.shown);
    }
}

TEST_F(ZoneDrawTest, InTheCastleTownEachTabPressFlipsTheWarBoardOnce) {
    Enter(kCastleTownZone);
    const struct {
        bool pressed;
        uint8_t board;
    } frames[] = {{true, 1}, {false, 1}, {false, 1}, {true, 0}, {true, 1}};
    for (const auto& f : frames) {
        DrawWithTab(f.pressed);
        EXPECT_EQ(g_GuildWarBoardShown, f.board);
        EXPECT_FALSE(KeyPressed(VK_TAB));  // the press is taken
        EXPECT_NE(ReadPixel(60, 18), 0x1000 + 10);  // no village help here
    }
}

}  // namespace
