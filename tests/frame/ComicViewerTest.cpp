/*
 * Drives the comic viewer without a window: key and mouse messages go through WindowProc into the
 * input state, and Step then runs the update handler of whatever state GAME_SUN names. Time comes
 * from a manual clock, so fades and the automatic page turn can be checked to the millisecond. The
 * pages are generated JPEG files whose widths number them, which lets a test compare the page the
 * viewer counts with the picture really on the shared sprite sheet. The viewer and the game state
 * are globals, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/arcade/ComicViewer.h"
#include "support/app/GameReset.h"
#include "app/kit/JpegPictures.h"
#include "app/frame/WindowProc.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "core/Options.h"
#include "media/CSound.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "platform/Jpeg.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"
#include "writers/ArkWriter.h"
#include "writers/SpriteWriter.h"

namespace {

constexpr int kPages = 3;

// Page p of the test comic is (10 + p) pixels wide, so the sheet's width
// tells which page the viewer read last.
int PageOnSheet() {
    const SpriteFrame* f = g_VisualSprite.GetFrame(0);
    return f && f->width ? f->width - 10 : -100;
}

// Builds an even grey picture 8 rows high, three bytes a pixel, and returns the encoded file as a
// string, the form dir.Write takes.
std::string JpegOfWidth(int width) {
    plat::JpegPicture picture;
    picture.width = width;
    picture.height = 8;
    picture.bgr.assign(static_cast<size_t>(width) * 8 * 3, 200);
    std::vector<uint8_t> out;
    plat::EncodeJpeg(picture, 90, out);
    return std::string(out.begin(), out.end());
}

class ComicViewerTest : public ::testing::Test {
protected:
    ManualClock clock;
    TempGameDir dir;
    // A reference to the one shared viewer: assigning a fresh MovieHouse through it resets the
    // object that the installed handlers use, not a copy.
    MovieHouse& viewer = TheMovieHouse();
    // Read when the fixture is constructed, before SetUp overwrites the mode, so TearDown can
    // restore it.
    int oldMusicMode = g_MusicMode;

    void SetUp() override {
        clock.now = 50000;
        ResetGameState();
        ResetInputState();
        InstallComicViewer();
        viewer = MovieHouse{};
        g_VisualSprite.Release();
        g_MusicMode = 1;
        g_CurrentMusicTrack = 0;
        // pages 0..3: turning back from page 1 shows page 0
        for (int p = 0; p <= kPages; ++p) dir.Write("visual/Test/" + std::to_string(p) + ".cin", JpegOfWidth(10 + p));
        // The screens' own sprites only have to load, so all 23 frames are the same 4 x 4 picture,
        // which needs 16 pixels.
        std::vector<SpriteImage> frames(23, SpriteImage{4, 4, std::vector<uint16_t>(16, 0x1234)});
        ASSERT_TRUE(WriteArk(".\\data\\BackArgSpr0002.ark", {{"MovieHouse.spr", BuildSpriteFile("MovieHouse.spr", frames)}}));
        ASSERT_TRUE(WriteArk(".\\data\\BackArgSpr0001.ark",
                             {{"ChannelSelect.spr", BuildSpriteFile("ChannelSelect.spr", {frames[0]})}}));
        OpenDisplayInMemory();
        // The page the draw handler paints on and the fade test reads its pixel from.
        CreatePage(1, 800, 600);
    }
    void TearDown() override {
        viewer = MovieHouse{};
        g_VisualSprite.Release();
        g_MusicMode = oldMusicMode;
        ResetInputState();
        ResetGameState();
    }
    // One step of the state that is up, after ms.
    void Step(uint32_t ms = 10) {
        // The clock moves before the update, so the handler sees the time as already passed. The
        // handler is looked up anew on each call, so a state change takes effect with the next
        // step. The click is cleared last, which lets just one update see it.
        clock.Advance(ms);
        if (ScreenHandler update = GetUpdateHandler(GAME_SUN)) update();
        g_MouseClicked = 0;
    }
    // Steps of 10 ms until the fade is over (bounded).
    int FadeOut() {
        // Waits for the phase to become none, so after a page turn it runs through both the
        // fade-out and the new page's fade-in. It returns the steps taken; the limit of 500 keeps
        // a stuck fade from hanging the test.
        int steps = 0;
        while (viewer.fadePhase != kComicFadeNone && steps < 500) Step(), ++steps;
        return steps;
    }
    void Key(unsigned message, int vk) { WindowProc(nullptr, message, static_cast<WPARAM>(vk), 0); }
    void ClickAt(int x, int y) {
        clock.Advance(400);  // past the shared click gate
        WindowProc(nullptr, WM_MOUSEMOVE, 0, MakeLParam(x, y));
        WindowProc(nullptr, WM_LBUTTONDOWN, 0, MakeLParam(x, y));
        WindowProc(nullptr, WM_LBUTTONUP, 0, MakeLParam(x, y));
        // Runs the update at the same moment as the release, as the click lasts for one step only.
        Step(0);
    }
};

TEST_F(ComicViewerTest, OpeningShowsPageOneAndRestartsTheCinemaMusic) {
    g_CurrentMusicTrack = kComicMusicTrack;
    viewer.Open("Test", kPages, kComicReturnChoice);
    EXPECT_EQ(GAME_SUN, kStateComicSecondMode);
    EXPECT_EQ(viewer.currentPage, 1);
    EXPECT_EQ(PageOnSheet(), 1);
    EXPECT_EQ(viewer.fadePhase, kComicFadeIn);
    EXPECT_EQ(viewer.fadeLevel, 0);
    EXPECT_EQ(g_CurrentMusicTrack, kComicMusicTrack);
    EXPECT_EQ(ComicPagePath("Cro", 12), ".\\visual\\Cro\\12.cin");
}

// The first page fades in by 1 a step, later pages by 10; a step needs 10 ms.
TEST_F(ComicViewerTest, FadesStepEveryTenMillisecondsFirstSlowThenFast) {
    viewer.Open("Test", kPages, kComicReturnChoice);
    // The first step needs no waiting: the level rises to 1 with no time passed since Open.
    Step(0);
    ASSERT_EQ(viewer.fadeLevel, 1);
    Step(9);
    EXPECT_EQ(viewer.fadeLevel, 1) << "9 ms is not a step";
    // The 9 ms before still count: with this one they make the 10 ms of a step.
    Step(1);
    EXPECT_EQ(viewer.fadeLevel, 2);
    // The level stands at 2 and rises by 1 a step, so 98 more steps bring it to 100.
    EXPECT_EQ(FadeOut(), 98) << "100 steps in all";
    EXPECT_EQ(viewer.fadeLevel, 100);

    Key(WM_KEYDOWN, VK_RIGHT);
    Step();
    Key(WM_KEYUP, VK_RIGHT);
    EXPECT_EQ(viewer.fadePhase, kComicFadeOut);
    EXPECT_EQ(viewer.fadeLevel, 90) << "the fade-out steps at once";
    int steps = 0;
    while (viewer.fadePhase == kComicFadeOut) Step(), ++steps;
    // Nine steps lead from 90 down to 0; the tenth goes below 0 and turns the page.
    EXPECT_EQ(steps, 10) << "90 .. 0 and below";
    EXPECT_EQ(viewer.currentPage, 2);
    EXPECT_EQ(PageOnSheet(), 2);
    EXPECT_EQ(FadeOut(), 10);
}

TEST_F(ComicViewerTest, TurnsByItselfAfterTwentySecondsAndClosesAfterTheLastPage) {
    viewer.Open("Test", kPages, kComicReturnChoice);
    FadeOut();
    for (int page = 1; page <= kPages; ++page) {
        ASSERT_EQ(viewer.currentPage, page);
        // Part of the page's time may have passed during the fade, so the wait is counted from the
        // viewer's own pageTime and ends exactly 1 ms short of the turn.
        const uint32_t left = kComicAutoTurnMs - (clock.now - viewer.pageTime);
        Step(left - 1);
        EXPECT_EQ(viewer.fadePhase, kComicFadeNone) << "19,999 ms is not yet the turn, page " << page;
        Step(1);
        EXPECT_EQ(viewer.fadePhase, kComicFadeOut);
        EXPECT_EQ(viewer.turnDirection, kComicTurnNext);
        FadeOut();
    }
    EXPECT_EQ(GAME_SUN, kStateComicFirstMode) << "past the last page the viewer closes";
    EXPECT_EQ(g_CurrentMusicTrack, 0);
}

TEST_F(ComicViewerTest, AHeldArrowTurnsOnePageAndEachNewPressOneMore) {
    viewer.Open("Test", kPages, kComicReturnChoice);
    FadeOut();
    Key(WM_KEYDOWN, VK_RIGHT);
    // One turn takes 21 steps, 11 to fade out and 10 to fade in, so a key that repeated while held
    // would have left page 2 within these 600 ms.
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(viewer.currentPage, 2);
    Key(WM_KEYUP, VK_RIGHT);
    Step();
    Key(WM_KEYDOWN, VK_RIGHT);
    // The fade starts only when an update sees the key. Without this step the phase would still be
    // none and FadeOut would return at once.
    Step();
    FadeOut();
    EXPECT_EQ(viewer.currentPage, 3);
    Key(WM_KEYUP, VK_RIGHT);
    Key(WM_KEYDOWN, VK_LEFT);
    Step();
    FadeOut();
    Key(WM_KEYUP, VK_LEFT);
    EXPECT_EQ(viewer.currentPage, 2);
    EXPECT_EQ(PageOnSheet(), 2);
}

// A page file cut off inside its image data is no picture: the one before
// stays on the sheet.
TEST_F(ComicViewerTest, APageCutOffInItsImageDataKeepsThePictureBefore) {
    plat::JpegPicture detail;
    detail.width = 12;  // page 2 on the sheet, were it taken
    detail.height = 256;
    uint32_t noise = 77;
    // Noise compresses badly, so the file is mostly image data and a cut at its half falls there,
    // not in the headers.
    for (int i = 0; i < detail.width * detail.height * 3; ++i) {
        noise = noise * 1103515245u + 12345u;
        detail.bgr.push_back(static_cast<uint8_t>(noise >> 24));
    }
    std::vector<uint8_t> file;
    ASSERT_TRUE(plat::EncodeJpeg(detail, 90, file));
    dir.Write("visual/Test/2.cin", std::string(file.begin(), file.begin() + file.size() / 2));
    viewer.Open("Test", kPages, kComicReturnChoice);
    FadeOut();
    Key(WM_KEYDOWN, VK_RIGHT);
    Step();
    Key(WM_KEYUP, VK_RIGHT);
    FadeOut();
    // The page number moves on although the picture could not be read; only the sheet keeps page
    // 1.
    EXPECT_EQ(viewer.currentPage, 2);
    EXPECT_EQ(PageOnSheet(), 1);
}

// Back from page 1 shows page 0; back from page 0 tries page -1, which does
// not exist, keeps the picture and stays on page 0.
TEST_F(ComicViewerTest, ThePreviousButtonStopsAtPageZero) {
    viewer.Open("Test", kPages, kComicReturnChoice);
    FadeOut();
    ClickAt(670, 578);
    FadeOut();
    EXPECT_EQ(viewer.currentPage, 0);
    EXPECT_EQ(PageOnSheet(), 0);
    ClickAt(670, 578);
    FadeOut();
    EXPECT_EQ(viewer.currentPage, 0);
    EXPECT_EQ(PageOnSheet(), 0);
    EXPECT_EQ(GAME_SUN, kStateComicSecondMode);
    ClickAt(713, 578);  // next
    FadeOut();
    // One press of next reaches page 1, so the failed turn really left the count at 0 and not at
    // -1.
    EXPECT_EQ(viewer.currentPage, 1);
}

TEST_F(ComicViewerTest, ClosingLeadsByTheReturnMode) {
    struct Case {
        const char* what;
        int mode;
        bool byEscape;
        int state;
    } cases[] = {
        {"close button, from the choice", kComicReturnChoice, false, kStateComicFirstMode},
        {"Escape, from the choice", kComicReturnChoice, true, kStateComicFirstMode},
        {"Escape, after the character creation", kComicReturnChannels, true, kStateChannelSelect},
        {"unknown mode", 7, true, kStateComicSecondMode},
    };
    for (const Case& c : cases) {
        // The viewer is reopened for each case and closed without waiting for the fade, so closing
        // has to work while the page still fades in.
        viewer.Open("Test", kPages, c.mode);
        if (c.byEscape) {
            Key(WM_KEYDOWN, VK_ESCAPE);
            Step();
            Key(WM_KEYUP, VK_ESCAPE);
            EXPECT_FALSE(KeyPressed(VK_ESCAPE)) << c.what << ": the press is taken";
        } else {
            ClickAt(760, 578);
        }
        EXPECT_EQ(GAME_SUN, c.state) << c.what;
    }
}

TEST_F(ComicViewerTest, TheChoiceScreenOpensATileOrLeaves) {
    TheMovieHouse().Enter();
    ASSERT_EQ(GAME_SUN, kStateComicFirstMode);
    ClickAt(300, 100);  // the third tile
    EXPECT_EQ(GAME_SUN, kStateComicSecondMode);
    // The fixture writes no pages for this comic, so only what the tile hands to the viewer is
    // checked, not a picture.
    EXPECT_EQ(viewer.comicName, "Cro");
    EXPECT_EQ(viewer.pageCount, 12);
    EXPECT_EQ(viewer.returnMode, kComicReturnChoice);

    GAME_SUN = kStateComicFirstMode;
    ClickAt(700, 300);  // no tile
    EXPECT_EQ(GAME_SUN, kStateComicFirstMode);
    ClickAt(700, 530);  // leave
    EXPECT_EQ(GAME_SUN, kStateZone);
}

// While fading, the whole screen is tinted by the level; still, no tint.
TEST_F(ComicViewerTest, TheFadeDarkensTheDrawnPage) {
    viewer.Open("Test", kPages, kComicReturnChoice);
    // At 1 a step the opening fade is now at level 50, half way.
    for (int i = 0; i < 50; ++i) Step();
    auto pixelAfterDraw = [&] {
        // Each draw starts from a white page, so the second reading carries nothing over from the
        // tinted first one.
        ClearPage(1, MakeColor16(255, 255, 255));
        GetDrawHandler(GAME_SUN)();
        LockPage(1);
        const uint16_t p = GetPage(1)->Row(300)[400];
        UnlockPage(1);
        return p;
    };
    const uint16_t half = pixelAfterDraw();
    FadeOut();
    const uint16_t full = pixelAfterDraw();
    // The top five bits of a 16-bit pixel are its red. Half way through the fade it must lie below
    // the full value and yet above black.
    EXPECT_LT(half >> 11, full >> 11);
    EXPECT_GT(half >> 11, 0);
}

}  // namespace
