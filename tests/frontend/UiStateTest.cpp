/*
 * Steps the UiState object through its screen fades, quit countdown, gate delay, white flash and
 * numbered entries, using a clock set by hand and an in-memory page whose pixels can be read back.
 * Calls that leave for other parts of the program go through g_UiSeams, where the fixture puts
 * counters in g_calls. A fade is begun with StartFade, moves one step for each UpdateFade, and
 * runs the action given to SetFadeAction on its last step; the countdown starts such a fade by
 * itself. The game state and the exit flag are globals, so table tests call SetUp for each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/app/GameReset.h"
#include "core/GameState.h"
#include "core/Hooks.h"
#include "core/ZoneId.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "support/ManualClock.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "support/SeamOverride.h"
#include "ui/UiSeams.h"

namespace {

// The -1 in zone and startPoint means that no zone change has come; the other fields count calls.
struct Calls {
    int changeZone = 0, zone = -1, startPoint = -1;
    int enterRequest = 0, reconnect = 0, leaveGameServer = 0;
};
Calls g_calls;

class UiStateTest : public ::testing::Test {
protected:
    ManualClock clock;
    void SetUp() override {
        OpenDisplayInMemory();
        // The tint and flash tests need a real 800 by 600 target, which they read back through
        // g_DrawPixels.
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        ResetGameState();
        CreateUiState();
        g_calls = Calls{};
        seams.Put(g_UiSeams.ChangeZone, [](int zone, int startPoint) {
            ++g_calls.changeZone;
            g_calls.zone = zone;
            g_calls.startPoint = startPoint;
        });
        seams.Put(g_UiSeams.SendEnterRequest, [] { ++g_calls.enterRequest; });
        seams.Put(g_UiSeams.ReconnectChannel, [] { ++g_calls.reconnect; });
        // the countdown leaves for a channel change
        seams.Put(g_UiSeams.LeaveGameServer,
                  [](bool channelChange) { g_calls.leaveGameServer += channelChange ? 1 : 100; });
    }
    void TearDown() override { ResetGameState(); }
    SeamOverrides seams;
    UiState& ui() { return *g_pUiState; }
    // Sums what the end of a fade can set off, so zero before the last step shows that nothing ran
    // early. Leaving the game server is not counted, because the countdown does that before its
    // fade.
    int EndActions() const {
        return g_calls.changeZone + g_calls.enterRequest + g_calls.reconnect + (g_bGameExit ? 1 : 0);
    }
};

// Each row gives a fade type, its action and what must hold after the start, one step before the
// end, at the end and 30 steps later. Type 2 goes from level 100 to 0 in 20 steps, type 20 takes
// 100. Types 3 and 4 end by turning into type 1 at level 0 with state 36, which then fades in
// during the extra steps. Type 99 matches no fade and changes nothing.
TEST_F(UiStateTest, EachFadeTypeRunsItsStepsThenItsEnd) {
    struct Case {
        int type, action;
        int startLevel, stateAfterStart;
        int steps;  // the end comes on this step, not before
        int endType, endLevel, endState;
        int changeZone, enterRequest, reconnect;
        bool quits, closesMenus;
    } cases[] = {
        {1, 255, 0, 7, 20, 0, 100, 7, 0, 0, 0, false, false},
        {10, 255, 0, 7, 100, 0, 100, 7, 0, 0, 0, false, false},
        {2, 0, 100, -1, 20, 2, 0, -1, 1, 0, 0, false, false},  // the zone change closes menus itself
        {2, 1, 100, -1, 20, 2, 0, -1, 0, 1, 0, false, true},
        {2, 2, 100, -1, 20, 0, 0, -1, 0, 0, 1, false, true},
        {2, 255, 100, -1, 20, 2, 0, -1, 0, 0, 0, false, false},
        {2, 7, 100, -1, 20, 2, 0, -1, 0, 0, 0, false, false},  // an action out of range does nothing
        {3, 255, 100, -1, 20, 1, 0, 36, 0, 0, 0, false, false},
        {4, 255, 100, -1, 20, 1, 0, 36, 0, 0, 0, false, false},
        {5, 255, 100, -1, 20, 5, 0, -1, 0, 0, 0, false, false},
        {20, 3, 100, -1, 100, 20, 0, -1, 0, 0, 0, true, false},
        {20, 255, 100, -1, 100, 20, 0, -1, 0, 0, 0, false, false},
        {99, 255, 0, 7, 1, 99, 0, 7, 0, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SetUp();
        const std::string name = "type " + std::to_string(c.type) + " action " + std::to_string(c.action);
        GAME_SUN = kStateZone;
        // One open menu shows whether the end of the fade closes menus: the depth is then 0,
        // otherwise still 1.
        OpenMenu(17);
        ui().SetFadeAction(c.action, 42, 3, 1);
        ui().StartFade(c.type);
        EXPECT_EQ(ui().fadeLevel, c.startLevel) << name;
        EXPECT_EQ(GAME_SUN, c.stateAfterStart) << name;
        // One step short of the end: for 20 steps this makes 19 updates, and for type 99 none.
        for (int i = 1; i < c.steps; ++i) ui().UpdateFade();
        EXPECT_EQ(EndActions(), 0) << name;
        EXPECT_EQ(ui().fadeType, c.type) << name;
        ui().UpdateFade();
        EXPECT_EQ(ui().fadeType, c.endType) << name;
        EXPECT_EQ(ui().fadeLevel, c.endLevel) << name;
        EXPECT_EQ(GAME_SUN, c.endState) << name;
        EXPECT_EQ(g_calls.changeZone, c.changeZone) << name;
        EXPECT_EQ(g_calls.enterRequest, c.enterRequest) << name;
        EXPECT_EQ(g_calls.reconnect, c.reconnect) << name;
        EXPECT_EQ(g_bGameExit, c.quits) << name;
        EXPECT_EQ(MenuDepth(), c.closesMenus ? 0 : 1) << name;
        // a held black screen stays as it is, and no end runs twice
        for (int i = 0; i < 30; ++i) ui().UpdateFade();
        // The exit flag is left out of this sum: once set it stays set, so it could not show a
        // second run.
        EXPECT_EQ(g_calls.changeZone + g_calls.enterRequest + g_calls.reconnect,
                  c.changeZone + c.enterRequest + c.reconnect)
            << name;
    }
}

TEST_F(UiStateTest, ZoneChangeFadeHandsOverToTheZoneEntryFadeIn) {
    // stands in for the zone entry, which starts the fade-in after a black fade-out
    SeamOverride entry(g_UiSeams.ChangeZone, [](int zone, int startPoint) {
        ++g_calls.changeZone;
        g_calls.zone = zone;
        g_calls.startPoint = startPoint;
        GAME_SUN = kStateZone;
        // Holds only if the action runs while the level is already 0 and the type is still
        // kFadeOut. UpdateFade must then leave the newly started fade alone after the call
        // returns.
        if (g_pUiState->fadeLevel < 1 && g_pUiState->fadeType == kFadeOut) g_pUiState->StartFade(kFadeIn);
    });
    GAME_SUN = kStateZone;
    ui().StartFade(kFadeOut);
    // Set after StartFade here and before it in the table test; both work, since the action is
    // needed only when the fade ends.
    ui().SetFadeAction(kFadeActionChangeZone, kIrasiaVillageZone, 6, 1);
    EXPECT_EQ(GAME_SUN, kStateFade);
    for (int i = 0; i < 20; ++i) ui().UpdateFade();
    EXPECT_EQ(g_calls.changeZone, 1);
    EXPECT_EQ(g_calls.zone, kIrasiaVillageZone);
    EXPECT_EQ(g_calls.startPoint, 6);
    EXPECT_EQ(ui().fadeType, kFadeIn);
    // The step that ended the fade-out does not also advance the fade-in, which therefore still
    // needs its full 20 steps.
    EXPECT_EQ(ui().fadeLevel, 0);
    for (int i = 0; i < 19; ++i) ui().UpdateFade();
    EXPECT_EQ(ui().fadeType, kFadeIn);
    ui().UpdateFade();
    EXPECT_EQ(ui().fadeType, kFadeNone);
    EXPECT_EQ(ui().fadeLevel, 100);
    EXPECT_EQ(g_calls.changeZone, 1);
}

TEST_F(UiStateTest, FadeInDuringAFadeOutRestartsFromBlackAndKeepsTheState) {
    GAME_SUN = kStateZone;
    ui().StartFade(kFadeOut);
    for (int i = 0; i < 5; ++i) ui().UpdateFade();
    ui().StartFade(kFadeIn);
    // After five of its 20 steps the fade-out is not yet black, but the fade-in starts from 0 and
    // not from the level reached.
    EXPECT_EQ(ui().fadeLevel, 0);
    // A fade-in does not bring the earlier state back; in the test above the zone entry sets it.
    EXPECT_EQ(GAME_SUN, kStateFade);
}

TEST_F(UiStateTest, FadeTintDarkensByTheLevelOnlyWhileAFadeRuns) {
    const uint16_t white = MakeColor16(255, 255, 255);
    auto paint = [&] { FillBox(0, 0, 800, 600, white); };
    paint();
    ui().StartFade(kFadeOutHold);
    for (int i = 0; i < 20; ++i) ui().UpdateFade();
    ui().DrawFadeTint();
    EXPECT_EQ(g_DrawPixels[300 * 800 + 400], 0);
    // The page is black from the first tint and has to be white again before the second check.
    paint();
    ui().fadeType = kFadeNone;
    // The same level 0 that gave black above must now leave the page white, since no fade is
    // running.
    ui().fadeLevel = 0;
    ui().DrawFadeTint();
    EXPECT_EQ(g_DrawPixels[300 * 800 + 400], white);
}

// No screen draws in the fade state: the tint must not pile up on last frame's tint.
TEST_F(UiStateTest, AFadeOutDarkensThePictureItFoundByTheLevel) {
    const uint16_t grey = MakeColor16(200, 200, 200);
    FillBox(0, 0, 800, 600, grey);
    GAME_SUN = kStateTitle;
    ui().SetFadeAction(kFadeActionQuit, 0, 0, 1);
    ui().StartFade(kFadeOutQuit);
    // This fade loses one level a step, so 50 steps take it from 100 to 50, with a tint drawn
    // after each step.
    for (int step = 0; step < 50; ++step) {
        ui().UpdateFade();
        ui().DrawFadeTint();
    }
    ASSERT_EQ(ui().fadeLevel, 50);
    const uint16_t halfway = g_DrawPixels[300 * 800 + 400];
    FillBox(0, 0, 800, 600, grey);
    // One tint of 50 on a fresh grey page is the reference. Comparing with it avoids working out
    // how the tint rounds 16-bit colours. Fifty tints piled on each other would come out far
    // darker.
    TintBox(0, 0, 800, 600, 50, 50, 50);
    EXPECT_EQ(halfway, g_DrawPixels[300 * 800 + 400]);
}

TEST_F(UiStateTest, QuitCountdownShowsSixToOneThenActsOnce) {
    struct Case {
        int mode;
        int fadeType, fadeAction, leaves;
    } cases[] = {
        {kQuitCountdownQuit, kFadeOutQuit, kFadeActionQuit, 0},
        {kQuitCountdownLeaveGameServer, kFadeOut, kFadeActionReconnectChannel, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        GAME_SUN = kStateZone;
        const uint32_t start = clock.now;
        ui().StartQuitCountdown(c.mode);
        std::vector<int> shown;
        uint32_t actedAt = 0;
        // one drawn frame every 20 ms for eight seconds
        for (int frame = 0; frame < 400; ++frame) {
            // Read before drawing, because DrawQuitCountdown itself clears the flag when the time
            // is up.
            const bool active = ui().quitCountdownActive;
            if (active && (shown.empty() || shown.back() != ui().quitCountdownSeconds))
                shown.push_back(ui().quitCountdownSeconds);
            ui().DrawQuitCountdown();
            // Frame 300 is the first at 300 * 20 = 6000 ms. The remaining 100 frames would show a
            // second action, as leaveGameServer would go above 1.
            if (active && !ui().quitCountdownActive) actedAt = clock.now - start;
            clock.Advance(20);
        }
        EXPECT_EQ(shown, (std::vector<int>{6, 5, 4, 3, 2, 1})) << c.mode;
        EXPECT_EQ(actedAt, 6000u) << c.mode;
        EXPECT_EQ(ui().fadeType, c.fadeType) << c.mode;
        EXPECT_EQ(ui().fadeAction, c.fadeAction) << c.mode;
        EXPECT_EQ(GAME_SUN, kStateFade) << c.mode;
        EXPECT_EQ(g_calls.leaveGameServer, c.leaves) << c.mode;
    }
}

TEST_F(UiStateTest, LeavingTheGameServerReconnectsTheChannelWhenItsFadeEnds) {
    ui().StartQuitCountdown(kQuitCountdownLeaveGameServer);
    // Six draws a second apart end the countdown just as 300 draws did above, so it goes by the
    // clock and not by the number of frames.
    for (int s = 0; s < 6; ++s) {
        clock.Advance(1000);
        ui().DrawQuitCountdown();
    }
    EXPECT_EQ(g_calls.leaveGameServer, 1);
    for (int i = 0; i < 19; ++i) ui().UpdateFade();
    EXPECT_EQ(g_calls.reconnect, 0);
    ui().UpdateFade();
    EXPECT_EQ(g_calls.reconnect, 1);
    EXPECT_EQ(ui().fadeType, kFadeNone);
    EXPECT_FALSE(g_bGameExit);
}

// The delay is 2000 ms, taken as now minus stamp in 32 bits. From 0xFFFFFFFF to 1999 that gives
// 2000, which passes, and to 1998 it gives 1999, which doesn't. A stamp of 5000 read at 4999 gives
// 4294967295, so a stamp in the future never blocks the gate for long.
TEST_F(UiStateTest, GateDelayUsesAnUnsignedDifferenceAcrossTheWrap) {
    struct Case {
        uint32_t stamp, now;
        bool passed;
    } cases[] = {
        {0xFFFFF000u, 0xFFFFF000u + 1999u, false},  // 1999 ms later, after the wrap
        {0xFFFFF000u, 0xFFFFF000u + 2000u, true},
        {0xFFFFFFFFu, 1999u, true},                 // 2000 ms across zero
        {0xFFFFFFFFu, 1998u, false},
        {5000u, 4999u, true},                       // a stamp in the future
    };
    for (const auto& c : cases) {
        clock.now = c.stamp;
        ui().StampGateUse();
        clock.now = c.now;
        EXPECT_EQ(ui().HasGateDelayPassed(), c.passed) << c.stamp << " " << c.now;
    }
}

TEST_F(UiStateTest, WhiteFlashEndsTheNextTwoFramesInWhite) {
    const uint16_t white = MakeColor16(255, 255, 255);
    ui().StartWhiteFlash();
    for (int frame = 0; frame < 3; ++frame) {
        // Blackened before each frame, so white can only come from this frame's flash and not from
        // the one before.
        FillBox(0, 0, 800, 600, 0);
        ui().DrawWhiteFlash();
        // The last pixel of the page, at the bottom right corner, so the flash has to cover the
        // whole screen.
        EXPECT_EQ(g_DrawPixels[599 * 800 + 799], frame < 2 ? white : 0) << frame;
    }
}

// AddEntry raises the counter first and then uses it as the number: 1999999999 becomes 2000000000
// for the first entry, and the next step wraps to 0 for the second. Zero is therefore a valid
// entry number.
TEST_F(UiStateTest, EntryNumbersWrapToZeroAfterTwoBillion) {
    ui().entryCounter = 1999999999;
    ui().AddEntry("a", "b");
    ui().AddEntry("c", "d");
    ASSERT_NE(ui().FindFirstEntry(), nullptr);
    EXPECT_EQ(ui().FindFirstEntry()->number, 2000000000);
    EXPECT_EQ(ui().entryCounter, 0);
    ui().RemoveEntry(2000000000);
    ui().RemoveEntry(12345);  // none matches
    ASSERT_NE(ui().FindFirstEntry(), nullptr);
    EXPECT_EQ(ui().FindFirstEntry()->number, 0);
    EXPECT_EQ(ui().FindFirstEntry()->second, "d");
    ui().ClearEntries();
    EXPECT_EQ(ui().FindFirstEntry(), nullptr);
}

}  // namespace
