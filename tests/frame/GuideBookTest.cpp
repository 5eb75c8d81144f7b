/*
 * Plays the guide book through its real input path: clicks and keys go to WindowProc, and Step
 * then runs the handler for the current state. From the zone, a click on a topic cell of the menu
 * loads that topic's pictures and switches to the guide book state; exit or Escape leads back. The
 * fixture builds small sprite files in a temporary folder and must open the display and the menu
 * before a test clicks. The last test covers the web guide's address check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/app/GameReset.h"
#include "app/arcade/GuideBook.h"
#include "app/items/ItemUse.h"
#include "app/kit/JpegPictures.h"
#include "app/frame/WindowProc.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "media/Display.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "player/FighterStates.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "writers/ArkWriter.h"
#include "writers/SpriteWriter.h"

namespace {

std::vector<SpriteImage> Frames(int count) {
    return std::vector<SpriteImage>(static_cast<size_t>(count), SpriteImage{4, 4, std::vector<uint16_t>(16, 0x1234)});
}

class GuideBookTest : public ::testing::Test {
protected:
    ManualClock clock;
    TempGameDir dir;
    // A reference to the one shared book, so assigning a fresh GuideBook to it resets the object
    // the game code uses.
    GuideBook& book = TheGuideBook();

    void SetUp() override {
        clock.now = 50000;
        ResetGameState();
        ResetInputState();
        InstallGuideBook();
        book = GuideBook{};
        // 184 frames are enough for the first list frame of every topic to exist on the sheet.
        ASSERT_TRUE(WriteArk(".\\Data\\Sprite0012.ark", {{"GuideBook.spr", BuildSpriteFile("GuideBook.spr", Frames(184))}}));
        // one frame each, (4 + topic) wide: the shared picture sheet keeps its
        // largest frame count, which the other screens' tests would see
        for (int k = 0; k < kGuideTopicCount; ++k) {
            const char* file = kGuideTopics[k].pictureFile;
            // The width tells the files apart: topic 3 is 7 wide and 4 high, 28 pixels, which is
            // 16 + 4 * 3.
            const std::vector<uint8_t> b =
                BuildSpriteFile(file, {SpriteImage{4 + k, 4, std::vector<uint16_t>(static_cast<size_t>(16 + 4 * k), 1)}});
            dir.Write(std::string("visual/Guide/") + file, std::string(b.begin(), b.end()));
        }
        OpenDisplayInMemory();
        CreatePage(1, 800, 600);
        StandStill();
        GAME_SUN = kStateZone;
        OpenMenu(kMenuGuideBook);
    }
    void TearDown() override {
        book = GuideBook{};
        g_VisualSprite.Release();
        g_SingleModeSprite.Release();
        ResetInputState();
        ResetGameState();
    }
    // The menu reacts only when the player has stood for a second; two seconds back leaves room to
    // spare.
    void StandStill() {
        FighterRow(g_localUserIndex)->actionState = kActStand;
        g_pGame->lastActionTime = clock.now - 2000;
    }
    // Stands in for one drawn frame: the guide book's update or the zone's menu input, then the
    // click latch is cleared so that no click reaches a second step.
    void Step() {
        if (GAME_SUN == kStateGuideBook) {
            GetUpdateHandler(GAME_SUN)();
        } else {
            ProcessMenuInput();
        }
        g_MouseClicked = 0;
    }
    void ClickAt(int x, int y) {
        // 400 ms also exceeds the 300 ms within which two releases would pair into a double click.
        clock.Advance(400);  // past the shared click gate
        WindowProc(nullptr, WM_MOUSEMOVE, 0, MakeLParam(x, y));
        WindowProc(nullptr, WM_LBUTTONDOWN, 0, MakeLParam(x, y));
        WindowProc(nullptr, WM_LBUTTONUP, 0, MakeLParam(x, y));
        Step();
    }
    void ClickCell(int k) { ClickAt(GuideCellX(k) + 40, GuideCellY(k) + 15); }
    void ClickPageRow(int p) { ClickAt(100, GuidePageRowY(p) + 10); }
};

TEST_F(GuideBookTest, EachTopicCellOpensItsPagesAndTheMenuStays) {
    for (int k = 0; k < kGuideTopicCount; ++k) {
        // Only the state is put back; the menu is not opened again, so each further click proves
        // that it stayed open.
        GAME_SUN = kStateZone;
        ClickCell(k);
        ASSERT_EQ(GAME_SUN, kStateGuideBook) << k;
        EXPECT_EQ(book.topic, k);
        EXPECT_EQ(book.page, 0);
        EXPECT_EQ(book.pageCount, kGuideTopics[k].pages);
        EXPECT_EQ(book.firstListFrame, kGuideTopics[k].firstListFrame);
        EXPECT_EQ(g_VisualSprite.GetWidth(0), 4 + k) << "the topic's pictures are loaded";
        EXPECT_GT(g_SingleModeSprite.FrameCount(), kGuideTopics[k].firstListFrame);
    }
    EXPECT_TRUE(IsMenuOpen(kMenuGuideBook)) << "back in the zone the topic menu is there again";
}

TEST_F(GuideBookTest, TheDarkCellsNeverReactAndCloseClosesTheMenu) {
    // Cells from the topic count up to the cell count have no topic behind them.
    for (int k = kGuideTopicCount; k < kGuideMenuCells; ++k) {
        ClickCell(k);
        EXPECT_EQ(GAME_SUN, kStateZone) << k;
        EXPECT_TRUE(IsMenuOpen(kMenuGuideBook)) << k;
    }
    ClickAt(600, 475);
    EXPECT_FALSE(IsMenuOpen(kMenuGuideBook));
}

TEST_F(GuideBookTest, NothingHappensWhileThePlayerWalks) {
    FighterRow(g_localUserIndex)->actionState = kActWalkRight;
    ClickCell(0);
    EXPECT_EQ(GAME_SUN, kStateZone);
    // just stopped: the second has not passed
    FighterRow(g_localUserIndex)->actionState = kActStand;
    // ClickAt moves the clock on by 400, so at the click the last action is 0 ms old.
    g_pGame->lastActionTime = clock.now + 400;
    ClickCell(1);
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_TRUE(IsMenuOpen(kMenuGuideBook));
}

TEST_F(GuideBookTest, PagesTurnWithinTheTopicAndTheListPicksOne) {
    ClickCell(6);  // trade: three pages
    ASSERT_EQ(book.pageCount, 3);
    ClickAt(50, 50);  // previous on page 0
    EXPECT_EQ(book.page, 0);
    // Four clicks from page 0 go 1, 2, 2, 2: the last page holds and does not wrap round.
    for (int i = 0; i < 4; ++i) ClickAt(220, 50);  // next, past the last
    EXPECT_EQ(book.page, 2);
    ClickAt(50, 50);
    EXPECT_EQ(book.page, 1);
    ClickPageRow(0);
    EXPECT_EQ(book.page, 0);
    ClickPageRow(2);
    EXPECT_EQ(book.page, 2);
    // Three pages fill rows 0 to 2, so row 3 must leave the page alone.
    ClickPageRow(3);  // below the last entry
    EXPECT_EQ(book.page, 2);
    ClickPageRow(1);
    EXPECT_EQ(book.page, 1);
}

TEST_F(GuideBookTest, ExitAndEscapeGoBackToTheZone) {
    ClickCell(0);
    ClickAt(130, 550);
    EXPECT_EQ(GAME_SUN, kStateZone);
    ClickCell(1);
    ASSERT_EQ(GAME_SUN, kStateGuideBook);
    WindowProc(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
    Step();
    EXPECT_EQ(GAME_SUN, kStateZone);
    // Step clears only the mouse latch, so the book itself has used up the key.
    EXPECT_FALSE(KeyPressed(VK_ESCAPE));
}

// The guide page opens only from a configured https address; nothing of the
// launcher's hand-off goes with it.
TEST_F(GuideBookTest, TheWebGuideNeedsAConfiguredHttpsAddress) {
    int boxes = 0;
    plat::SetMessageBoxHook([&](const plat::MessageBoxCall& c) {
        // (the missing text table says so once too)
        if (c.caption == "Error" && c.text.find("SSO WebBrowser") != std::string::npos && (c.buttons & MB_ICONERROR))
            ++boxes;
        return IDOK;
    });
    // No address, plain http, a file address, and https that is not at the very start: each is
    // refused with one message box, four in all.
    for (const char* setting : {"", "GuideAddress = http://example.invalid/guide\n",
                                "GuideAddress = file:///etc/passwd\n", "GuideAddress = -https://x\n"}) {
        dir.Write("Settings.ini", setting);
        plat::ReloadSettings();
        WebGuideWindow window;
        EXPECT_FALSE(window.Open()) << setting;
        EXPECT_FALSE(window.IsOpen());
    }
    // The hook refers to a local counter, so it has to go before the test returns.
    plat::SetMessageBoxHook({});
    plat::ReloadSettings();
    EXPECT_EQ(boxes, 4);
}

}  // namespace
