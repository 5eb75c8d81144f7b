#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/app/GameReset.h"
#include "support/ManualClock.h"
#include "app/frame/Frame.h"
#include "app/arcade/FrontEnd.h"
#include "app/arcade/FrontEndLayout.h"
#include "app/kit/ArcadeState.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "ui/UiResources.h"
#include "app/frame/GameMain.h"
#include "core/Input.h"
#include "core/Hooks.h"
#include "core/InputLatches.h"
#include "ui/UiState.h"
#include "app/frame/WindowProc.h"
#include "media/Display.h"
#include "platform/Clock.h"
#include "world/MapInfo.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "platform/Settings.h"
#include "platform/Tcp.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "ui/MessageBox.h"

namespace {

class FrontEndTest : public ::testing::Test {
protected:
    ManualClock clock;
    void SetUp() override {
        OpenDisplayInMemory();
        CreatePage(1, 800, 600);
        ResetGameState();
        CreateUiState();
        g_MapInfo->zone = -1;
    }
    void TearDown() override { ResetGameState(); }

    // A single click, far enough from the last one to pass the gate and not pair.
    void Click(int x, int y) {
        clock.Advance(1000);
        WindowProc(nullptr, WM_MOUSEMOVE, 0, MakeLParam(x, y));
        WindowProc(nullptr, WM_LBUTTONDOWN, 1, MakeLParam(x, y));
        WindowProc(nullptr, WM_LBUTTONUP, 0, MakeLParam(x, y));
    }
    void DoubleClick(int x, int y) {
        Click(x, y);
        clock.Advance(100);
        WindowProc(nullptr, WM_LBUTTONUP, 0, MakeLParam(x, y));
    }
    // Draws the current screen once, as the frame would, then drops the click.
    void Draw() {
        if (ScreenHandler draw = GetDrawHandler(GAME_SUN)) draw();
        g_MouseClicked = 0;
    }
};

TEST_F(FrontEndTest, TitleStartLeadsToFighterChoiceExcludingEdges) {
    RegisterFrontEndScreens();
    GAME_SUN = 4;
    Click(212, 520);  // inside the highlight, outside the click rectangle
    Draw();
    EXPECT_EQ(GAME_SUN, 4);
    Click(214, 520);
    Draw();
    EXPECT_EQ(GAME_SUN, 1);
}

TEST_F(FrontEndTest, StartRefusedWithoutFighterAndCardGapIgnored) {
    RegisterFrontEndScreens();
    GAME_SUN = 1;
    Click(300, 420);  // start
    Draw();
    EXPECT_EQ(GAME_SUN, 1);
    Click(237, 200);  // between the first two cards
    Draw();
    EXPECT_EQ(g_SelectedFighter, -1);
    Click(157 + 81 * 2 + 40, 200);  // third card: type 4
    Draw();
    EXPECT_EQ(g_SelectedFighter, 4);
    EXPECT_EQ(g_LastFighter, 4);
    Click(580, 180);  // the cancel mark
    Draw();
    EXPECT_EQ(g_SelectedFighter, -1);
    Click(157 + 40, 200);  // the cards take clicks again
    Draw();
    EXPECT_EQ(g_SelectedFighter, 0);
}

TEST_F(FrontEndTest, FirstStartGoesToTutorialThenToArcadeMenu) {
    RegisterFrontEndScreens();
    GAME_SUN = 1;
    Click(157 + 81 + 40, 200);  // type 1
    Draw();
    Click(300, 420);
    Draw();
    EXPECT_EQ(g_MapInfo->zone, 15);
    EXPECT_EQ(g_FirstArcadeStart, 0);
    g_MapInfo->zone = -1;
    GAME_SUN = 1;
    Click(300, 420);
    Draw();
    EXPECT_EQ(GAME_SUN, 5);
    EXPECT_EQ(g_MapInfo->zone, -1);  // no second zone change
}

TEST_F(FrontEndTest, ArcadeMenuSelectsStartsAndGoesBack) {
    RegisterFrontEndScreens();
    GAME_SUN = 5;
    Click(164 + 162 * 2 + 70, 250);  // select the dungeon
    Draw();
    EXPECT_EQ(g_SelectedArcadeMode, 2);
    DoubleClick(164 + 70, 250);  // a double click on the practice card starts it at once
    Draw();
    EXPECT_EQ(GAME_SUN, kStateTraining);
    GAME_SUN = 5;
    Click(164 + 162 * 2 + 70, 250);  // the dungeon again
    Draw();
    Click(166 + 50, 430);  // start button: the selected mode
    Draw();
    EXPECT_EQ(GAME_SUN, 5);  // no zone 429 to start in
    ZoneTable zones;
    zones.ParseText("*ZONE_INFO\n{\n*INDEX 429\n*MISSIONZONE 1\n}\n");
    LendZoneTable(&zones);
    Click(166 + 50, 430);
    Draw();
    while (GAME_SUN == kStateFade) g_pUiState->UpdateFade();
    LendZoneTable(nullptr);
    EXPECT_EQ(GAME_SUN, kStateDungeonLoading);
    GAME_SUN = 5;
    Click(353 + 50, 430);  // back
    Draw();
    EXPECT_EQ(GAME_SUN, 1);
}

// On the sample's sheet the selected card, drawn over the not-cleared marks,
// still shows its own mark; once cleared the mark goes.
TEST_F(FrontEndTest, TheSelectedCardShowsItsNotClearedMarkOnTheSampleSheet) {
    const std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(std::getenv("TB_GAME_DIR"));
    g_SingleModeSprite.Load(kSingleModeSheet.path, kSingleModeSheet.entry, kSingleModeSheet.folder,
                            kSingleModeSheet.archive);
    std::filesystem::current_path(back);
    ASSERT_GT(g_SingleModeSprite.FrameCount(), kFirstNotClearedFrame + 2);
    RegisterFrontEndScreens();
    GAME_SUN = 5;
    WindowProc(nullptr, WM_MOUSEMOVE, 0, MakeLParam(400, 580));  // over no card
    // a point of the mark's band, clear of its text
    const auto band = [](int card) { return ReadPixel(ArcadeModeCardRect(card).left + 6, 165 + 175); };
    for (int selected = 0; selected < 3; ++selected) {
        SCOPED_TRACE(selected);
        g_SelectedArcadeMode = selected;
        for (int& cleared : g_ArcadeModeCleared) cleared = 0;
        Draw();
        const int other = (selected + 1) % 3;
        EXPECT_EQ(band(selected), band(other)) << "the mark under the selected card";
        g_ArcadeModeCleared[selected] = 1;
        Draw();
        EXPECT_NE(band(selected), band(other)) << "a cleared card's mark";
    }
    for (int& cleared : g_ArcadeModeCleared) cleared = 0;
    g_SelectedArcadeMode = 0;
    g_SingleModeSprite.Release();
}

TEST_F(FrontEndTest, HomePageButtonFadesForTwoSecondsThenQuits) {
    RegisterFrontEndScreens();
    GAME_SUN = 4;
    Click(500, 520);
    Draw();
    EXPECT_EQ(GAME_SUN, -1);
    for (int i = 0; i < 99; ++i) g_pUiState->UpdateFade();
    EXPECT_FALSE(g_bGameExit);
    g_pUiState->UpdateFade();
    EXPECT_TRUE(g_bGameExit);
    g_bGameExit = false;
}

TEST_F(FrontEndTest, FadeTable) {
    struct Case {
        int type, steps, endState;
        int endType;
    } cases[] = {{2, 20, -1, 2}, {3, 20, 36, 1}, {1, 20, 7, 0}, {10, 100, 7, 0}};
    for (const auto& c : cases) {
        GAME_SUN = 7;
        g_pUiState->SetFadeAction(255, 0, 0, 1);
        g_pUiState->StartFade(c.type);
        for (int i = 0; i < c.steps; ++i) g_pUiState->UpdateFade();
        EXPECT_EQ(GAME_SUN, c.endState) << c.type;
        EXPECT_EQ(g_pUiState->fadeType, c.endType) << c.type;
    }
}

}  // namespace

// With a server list configured, the title's START and the fighter choice's
// START (no card needed) lead into the online road; a refused connect lands on
// the title with one plain failure box, whose START tries again.
TEST(FrontEndOnline, WithAServerListTheStartsLeadIntoTheRoad) {
    ManualClock clock;
    OpenDisplayInMemory();
    CreatePage(1, 800, 600);
    ResetGameState();
    CreateUiState();
    RegisterFrontEndScreens();
    MessageBoxRecorder quiet;  // no text table in this folder
    uint16_t port = 0;
    plat::TcpClose(plat::TcpListenLoopback(port, 1));  // nothing listens there now
    {
        TempGameDir dir;
        dir.Write("Settings.ini", "ServerListAddress = 127.0.0.1\nServerListPort = " + std::to_string(port) + "\n");
        plat::ReloadSettings();
        auto click = [&](int x, int y) {
            clock.Advance(1000);
            WindowProc(nullptr, WM_MOUSEMOVE, 0, MakeLParam(x, y));
            WindowProc(nullptr, WM_LBUTTONDOWN, 1, MakeLParam(x, y));
            WindowProc(nullptr, WM_LBUTTONUP, 0, MakeLParam(x, y));
            if (ScreenHandler draw = GetDrawHandler(GAME_SUN)) draw();
            g_MouseClicked = 0;
        };
        GAME_SUN = kStateTitle;
        click(214, 520);
        EXPECT_EQ(GAME_SUN, kStateTitle);
        EXPECT_TRUE(g_MessageBox.open);
        EXPECT_EQ(g_MessageBox.mode, kMessageBoxPlain);

        // the road's box holds the fighter choice's START
        GAME_SUN = kStateFighterSelect;
        click(300, 420);
        EXPECT_EQ(GAME_SUN, kStateFighterSelect);
        g_MessageBox.open = false;
        click(300, 420);
        EXPECT_EQ(GAME_SUN, kStateTitle);
        EXPECT_TRUE(g_MessageBox.open);
    }
    plat::ReloadSettings();
    ResetGameState();
}
