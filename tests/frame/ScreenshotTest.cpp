/*
 * Drives the screenshot keys through the window procedure and a frame, then checks the numbered
 * JPEG that lands in the desktop folder and reads it back into the visual sheet. The fixture
 * points XDG_DESKTOP_DIR at a temporary folder and moves the clock by hand, so file names and the
 * gap between shots are fixed. The screenshot state and the visual sheet are globals, so both are
 * cleared before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/frame/Frame.h"
#include "support/app/GameReset.h"
#include "app/kit/JpegPictures.h"
#include "app/frame/WindowProc.h"
#include "core/GameState.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "messages/ChatLog.h"
#include "platform/Files.h"
#include "platform/Jpeg.h"
#include "platform/Window.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"
#include "ui/UiState.h"

namespace {

void NoScreen() {}

class ScreenshotTest : public ::testing::Test {
protected:
    ManualClock clock;
    TempGameDir dir;
    std::string oldDesktop;
    bool hadDesktop = false;

    void SetUp() override {
        // The value is copied because setenv may invalidate getenv's pointer; the flag lets
        // TearDown unset a variable that was not set, instead of leaving it empty.
        if (const char* d = std::getenv("XDG_DESKTOP_DIR")) hadDesktop = true, oldDesktop = d;
        setenv("XDG_DESKTOP_DIR", dir.path().c_str(), 1);
        clock.now = 100000;
        g_Screenshots = ScreenshotState{};
        g_VisualSprite.Release();
        ResetGameState();
        CreateUiState();
        OpenDisplayInMemory();
        CreatePage(1, g_ScreenWidth, g_ScreenHeight);
        RegisterScreen(10, NoScreen, NoScreen);
        GAME_SUN = 10;
    }
    void TearDown() override {
        if (hadDesktop) setenv("XDG_DESKTOP_DIR", oldDesktop.c_str(), 1);
        else unsetenv("XDG_DESKTOP_DIR");
        g_Screenshots = ScreenshotState{};
        g_VisualSprite.Release();
    }
    std::string Shot(int number) const {
        char name[32];
        // At least two digits: 5 gives Tumblebrawl05.jpg.
        std::snprintf(name, sizeof name, "/Tumblebrawl%02d.jpg", number);
        return dir.path() + name;
    }
    // The frame runs while the key is down; the release afterwards lets the next call count as a
    // new press.
    void Press(int key) {
        WindowProc(nullptr, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
        RunFrame();
        WindowProc(nullptr, WM_KEYUP, static_cast<WPARAM>(key), 0);
    }
};

TEST_F(ScreenshotTest, TheNumberCountsUpPastTakenFilesAndNeverGoesBack) {
    for (int n = 0; n < 5; ++n) dir.Write("Tumblebrawl0" + std::to_string(n) + ".jpg", "x");
    EXPECT_EQ(NextScreenshotName(dir.path()), Shot(5));
    // The gap at 02 is not filled: the counter has already moved past it.
    plat::RemoveFile(Shot(2));
    EXPECT_EQ(NextScreenshotName(dir.path()), Shot(5));
    g_Screenshots.counter = 100;
    EXPECT_EQ(NextScreenshotName(dir.path()), dir.path() + "/Tumblebrawl100.jpg");
}

// F12 and the Print Screen key both save; a second press within 2 s saves nothing.
TEST_F(ScreenshotTest, EachKeySavesOneShotAndTwoSecondsMustPass) {
    GAME_SUN = kStateZone;
    const int before = GetChatLog(ChatLogId::kField).LineCount();
    Press(VK_F12);
    Press(VK_F12);
    EXPECT_TRUE(plat::FileExists(Shot(0)));
    EXPECT_FALSE(plat::FileExists(Shot(1)));
    EXPECT_GT(GetChatLog(ChatLogId::kField).LineCount(), before) << "the file is announced in the chat";
    // The clock stood still for both F12 presses, so this press comes 1999 ms after the shot and
    // the next at exactly 2000, which is enough. The refused press must not restart the wait.
    clock.Advance(1999);
    Press(VK_SNAPSHOT);
    EXPECT_FALSE(plat::FileExists(Shot(1)));
    clock.Advance(1);
    Press(VK_SNAPSHOT);
    EXPECT_TRUE(plat::FileExists(Shot(1)));
}

TEST_F(ScreenshotTest, TheShotHoldsThePageAndReadsBackIntoTheVisualSheet) {
    ClearPage(1, MakeColor16(255, 0, 0));
    ASSERT_EQ(SaveScreenshot(), 0);
    std::vector<uint8_t> file;
    ASSERT_TRUE(plat::ReadWholeFile(Shot(0), file));
    plat::JpegPicture picture;
    ASSERT_TRUE(plat::DecodeJpeg(file.data(), file.size(), picture));
    EXPECT_EQ(picture.width, 800);
    EXPECT_EQ(picture.height, 600);
    // Pixels are stored blue, green, red; the margins allow for JPEG loss.
    EXPECT_GT(picture.bgr[2], 230);  // red
    EXPECT_LT(picture.bgr[0], 25);

    // a scene's sheet of three frames was up: the picture replaces all of it
    const uint16_t dot = 0;
    for (int f = 0; f < 3; ++f) g_VisualSprite.SetFrame(f, 1, 1, &dot);
    ASSERT_EQ(ReadJpegFile(Shot(0).c_str()), 1);
    EXPECT_EQ(g_VisualSprite.GetFrame(2)->HasPixels(), false);
    const SpriteFrame* frame = g_VisualSprite.GetFrame(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 800);
    EXPECT_EQ(frame->height, 600);
    EXPECT_EQ(g_VisualSprite.FrameCount(), 1);
    // The shift leaves the five red bits, at most 31.
    EXPECT_GE(frame->pixels[0] >> 11, 29);  // red in 565
    // a file that is no picture leaves the sheet as it was
    dir.Write("broken.jpg", "broken");
    EXPECT_EQ(ReadJpegFile((dir.path() + "/broken.jpg").c_str()), 0);
    EXPECT_EQ(ReadJpegFile((dir.path() + "/missing.jpg").c_str()), 0);
    EXPECT_EQ(g_VisualSprite.GetFrame(0)->width, 800);
}

}  // namespace
