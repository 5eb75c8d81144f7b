/*
 * Drives the game's frame loop and input code with a clock moved by hand, so timing results come
 * out exact. The fixture registers a screen whose two handlers only count their calls; a test then
 * advances the clock, calls RunFrame and compares the counts. Input messages mostly go straight to
 * WindowProc, which sets the global latches that RunFrame clears after a drawn step. Counters,
 * latches and game state are globals, so the fixture resets them before each test. The last tests
 * cover the main loop, the message pump, stored settings and folder helpers.
 */
#include <gtest/gtest.h>

#include "support/app/GameReset.h"
#include <filesystem>
#include <vector>

#include "support/ManualClock.h"
#include "app/frame/Frame.h"
#include "app/kit/FrameRate.h"
#include "support/ReleaseCounter.h"
#include "app/frame/GameMain.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "app/frame/WindowProc.h"
#include "enemies/BoobyTraps.h"
#include "player/FighterDispatch.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "support/SeamOverride.h"
#include "writers/SpriteWriter.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "support/TempDir.h"
#include "platform/Window.h"

namespace {

// Zeroed in SetUp, so a count covers only the frames the test itself runs.
int g_updates, g_draws;
void CountUpdate() { ++g_updates; }
void CountDraw() { ++g_draws; }

class FrameTest : public ::testing::Test {
protected:
    ManualClock clock;
    void SetUp() override {
        // The reset comes first; the screen, state and rate set below are what the test starts
        // from.
        ResetGameState();
        CreateUiState();  // the frame's common steps run on the interface state the program always has
        g_updates = g_draws = 0;
        RegisterScreen(10, CountUpdate, CountDraw);
        GAME_SUN = 10;
        // 50 steps a second make a period of 20 ms, the unit behind the clock advances in these
        // tests.
        SetFrameRate(50);
    }
    // Calls the window procedure directly and not through the queue, so the latches have changed
    // when it returns.
    void Send(uint32_t msg, WPARAM w = 0, LPARAM l = 0) { WindowProc(nullptr, msg, w, l); }
    // The release is what sets the click latch; the move before it puts the pointer in place.
    void ClickAt(int x, int y) {
        Send(WM_MOUSEMOVE, 0, MakeLParam(x, y));
        Send(WM_LBUTTONDOWN, 1, MakeLParam(x, y));
        Send(WM_LBUTTONUP, 0, MakeLParam(x, y));
    }
};

// The period is 1000 divided by the rate in whole milliseconds: 35 gives 28, with the fraction
// dropped.
TEST_F(FrameTest, FrameRatePeriods) {
    const int table[][2] = {{50, 20}, {40, 25}, {35, 28}, {25, 40}, {5, 200}, {1, 1000}};
    for (const auto& row : table) {
        SetFrameRate(row[0]);
        EXPECT_EQ(g_FramePeriod, row[1]) << row[0];
    }
}

TEST_F(FrameTest, NoStepBeforeAPeriodHasPassed) {
    // The 19 ms are not lost when no step runs: they stay in the accumulator, and one more makes
    // the 20 that a step costs.
    clock.Advance(19);
    RunFrame();
    EXPECT_EQ(g_updates, 0);
    clock.Advance(1);
    RunFrame();
    EXPECT_EQ(g_updates, 1);
    EXPECT_EQ(g_draws, 1);
}

// Each RunFrame spends one period at most. Of 60 ms, the first call leaves 40 and the second 20,
// so a step is still due and drawing is skipped; the third leaves 0 and draws.
TEST_F(FrameTest, BehindLoopRunsStepsBackToBackWithoutDrawing) {
    clock.Advance(60);  // three steps due
    RunFrame();
    RunFrame();
    EXPECT_EQ(g_updates, 2);
    EXPECT_EQ(g_draws, 0);
    RunFrame();  // the step that brings the loop level is drawn
    EXPECT_EQ(g_updates, 3);
    EXPECT_EQ(g_draws, 1);
    EXPECT_EQ(g_FrameAccumulator, 0);
    RunFrame();
    EXPECT_EQ(g_updates, 3);
}

void UpdateThreeFighters() {
    for (int row : {0, 1, 2}) UpdateUserFighter(GameData::Instance()->GetUsers()[row], 0);
}

// A step that updates three fighters moves a trap's animation as far as a step
// that updates one: one call a step, frames of one step's delay.
TEST_F(FrameTest, TrapAnimationsStepOnceAStepHoweverManyFightersStep) {
    // The rows must exist before UpdateThreeFighters reaches into users 0 to 2.
    CreateUserRows();
    // While this object lives the seam answers yes for every fighter type; its destructor puts
    // back what was there.
    SeamOverride everyType(g_PlayerSeams.FighterTypeEnabled, [](int) { return true; });
    RegisterMoveSet(0, {nullptr, [](User&) {}});
    // Eight slots numbered 0 to 7, so lastFrame is the index of the last one and not the count.
    AniRecord motion;
    motion.lastFrame = 7;
    for (int f = 0; f < 8; ++f) motion.slots.push_back(AniSlot{f, 0, 0, 0, 0});
    BoobyTrapManager& traps = GetBoobyTrapManager();
    ASSERT_TRUE(traps.Template(0).LoadFromMemory("B.ani", "B.ani", 8, BuildAniFile("B.ani", 8, {motion})));
    // Emptied before the spawn, so that the front trap read below is the one spawned here.
    GetBoobyTrapManager().Clear();
    ASSERT_TRUE(traps.Spawn(kTrapConfusion, 0));
    RegisterScreen(10, UpdateThreeFighters, CountDraw);
    std::vector<int> frames;
    for (int step = 0; step < 4; ++step) {
        clock.Advance(20);
        RunFrame();
        frames.push_back(traps.Traps().front()->ani.GetFrame());
    }
    // The frame moves on every second step. If each of the three fighters moved the trap, it would
    // run ahead of this row.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2}));
    // The trap manager and the move sets outlive the test, so what was put in them is taken out
    // again.
    GetBoobyTrapManager().Clear();
    traps.Template(0).Clear();
    ClearMoveSets();
}

// The clock goes from 0xFFFFFFF0 to 0x10. Unsigned subtraction still gives 0x20, that is 32 ms:
// one step of 20 and 12 left over.
TEST_F(FrameTest, ClockWrapAddsTheTrueElapsedTime) {
    clock.now = 0xFFFFFFF0u;
    // Set again after the clock jump, so that elapsed time counts from the new reading and the
    // jump itself is not taken for time passed.
    SetFrameRate(50);
    clock.Advance(0x20);  // wraps past zero
    RunFrame();
    EXPECT_EQ(g_updates, 1);
    EXPECT_EQ(g_FrameAccumulator, 0x20 - 20);
}

TEST_F(FrameTest, ClickSurvivesSkippedDrawAndIsClearedAfterDrawnStep) {
    ClickAt(100, 100);
    // Two steps are due. The first leaves 20 ms in hand, so it is not drawn and the click must
    // wait for the second.
    clock.Advance(40);
    RunFrame();  // behind: drawing skipped
    EXPECT_EQ(g_draws, 0);
    EXPECT_EQ(g_MouseClicked, 1);
    RunFrame();  // drawn
    EXPECT_EQ(g_draws, 1);
    EXPECT_EQ(g_MouseClicked, 0);
}

// Enter tapped (down and up) before a step the loop is too far behind to draw:
// a screen that reads it while drawing still gets it in the next drawn step.
TEST_F(FrameTest, KeyTapSurvivesSkippedDrawAndIsClearedAfterDrawnStep) {
    // Static because the draw handler is a lambda without captures; it would keep its value if the
    // test ran again, hence the reset below.
    static bool g_taken;
    g_taken = false;
    RegisterScreen(10, CountUpdate, [] { g_taken |= TakeKeyPress(VK_RETURN); });
    Send(WM_KEYDOWN, VK_RETURN, 1);
    Send(WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001u));
    clock.Advance(40);
    RunFrame();  // behind: drawing skipped
    EXPECT_TRUE(KeyPressed(VK_RETURN));
    RunFrame();  // drawn
    EXPECT_TRUE(g_taken);
    // untaken, the tap ends with the drawn step
    RegisterScreen(10, CountUpdate, CountDraw);
    Send(WM_KEYDOWN, VK_RETURN, 1);
    Send(WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001u));
    clock.Advance(20);
    RunFrame();
    EXPECT_FALSE(KeyPressed(VK_RETURN));
    // a key held through an undrawn step ends at its release, drawn or not
    Send(WM_KEYDOWN, 'Z', 1);
    clock.Advance(40);
    RunFrame();  // behind
    // A step has already run since this press, so the release ends it at once. The Enter tap above
    // lasted longer because its press and release both came before the step.
    Send(WM_KEYUP, 'Z', static_cast<LPARAM>(0xC0000001u));
    EXPECT_FALSE(KeyPressed('Z'));
}

// State 3 has an update handler as well, so its count of 0 shows that the frame held the handler
// back and not that there was none to call.
TEST_F(FrameTest, FadeStateRunsNoHandlerAndStatesOneToFiveOnlyDraw) {
    RegisterScreen(3, CountUpdate, CountDraw);
    struct Case {
        int state, updates, draws;
    } cases[] = {{-1, 0, 0}, {0, 0, 0}, {55, 0, 0}, {3, 0, 1}, {10, 1, 1}};
    for (const auto& c : cases) {
        g_updates = g_draws = 0;
        GAME_SUN = c.state;
        // Each case needs a step due of its own, because the case before has spent its 20 ms.
        clock.Advance(20);
        RunFrame();
        EXPECT_EQ(g_updates, c.updates) << c.state;
        EXPECT_EQ(g_draws, c.draws) << c.state;
    }
}

TEST_F(FrameTest, DraggingUpdatesButDrawsNothing) {
    // With 20 ms gone the loop is level and would draw; the drag flag alone stops it.
    g_Dragging = 1;
    clock.Advance(20);
    RunFrame();
    EXPECT_EQ(g_updates, 1);
    EXPECT_EQ(g_draws, 0);
    g_Dragging = 0;
}

// Two releases less than 300 ms apart make a double click, which replaces the single click and
// sets the release stamp back to 0. At exactly 300 ms they are two single clicks.
TEST_F(FrameTest, DoubleClickRuleAt299And300Milliseconds) {
    ClickAt(10, 10);
    EXPECT_EQ(g_MouseClicked, 1);
    clock.Advance(299);
    Send(WM_LBUTTONUP, 0, MakeLParam(10, 10));
    EXPECT_EQ(g_MouseDoubleClicked, 1);
    EXPECT_EQ(g_MouseClicked, 0);
    EXPECT_EQ(g_LastLeftUpTime, 0u);

    // Drops the latches and the stamp of the first half, so the next release starts a new pair.
    ResetInputState();
    Send(WM_LBUTTONUP, 0, MakeLParam(10, 10));
    clock.Advance(300);
    Send(WM_LBUTTONUP, 0, MakeLParam(10, 10));
    EXPECT_EQ(g_MouseDoubleClicked, 0);
    EXPECT_EQ(g_MouseClicked, 1);
}

TEST_F(FrameTest, MoveAfterDoubleClickClearsIt) {
    // Pairing looks at releases only, so no button-down is sent.
    Send(WM_LBUTTONUP);
    clock.Advance(100);
    Send(WM_LBUTTONUP);
    ASSERT_EQ(g_MouseDoubleClicked, 1);
    Send(WM_MOUSEMOVE, 0, MakeLParam(5, 5));
    EXPECT_EQ(g_MouseDoubleClicked, 0);
    // The move also stamps the release time with the current clock.
    EXPECT_EQ(g_LastLeftUpTime, clock.now);
}

// The border belongs to the outside: with 10 to 20 given, only 11 to 19 count as inside.
TEST_F(FrameTest, MouseRectanglesAreStrict) {
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{10, 15, false}, {11, 15, true}, {20, 15, false}, {19, 15, true},
                 {15, 10, false}, {15, 20, false}, {15, 19, true}};
    for (const auto& c : cases) {
        Send(WM_MOUSEMOVE, 0, MakeLParam(c.x, c.y));
        EXPECT_EQ(IsMouseOver(10, 10, 20, 20), c.inside) << c.x << "," << c.y;
    }
}

// The gate opens 300 ms after the last accepted click. A refused click is used up but does not
// restart the wait: the refusal comes at 299 ms, and the click 1 ms later passes.
TEST_F(FrameTest, ClickGateSwallowsSecondClickWithin300Ms) {
    // single clicks far enough apart not to pair into a double click
    auto pendingClick = [] {
        g_MouseX = g_MouseY = 15;
        g_MouseClicked = 1;
    };
    clock.Advance(1000);
    pendingClick();
    EXPECT_TRUE(IsMouseClicked(10, 10, 20, 20));
    clock.Advance(299);
    pendingClick();
    EXPECT_FALSE(IsMouseClicked(10, 10, 20, 20));
    EXPECT_EQ(g_MouseClicked, 0);  // consumed all the same
    clock.Advance(1);
    pendingClick();
    EXPECT_TRUE(IsMouseClicked(10, 10, 20, 20));
}

// Holding and clicking share one gate. Refusals, whether for the button, the edge or the time,
// leave its stamp alone; otherwise the check right after the edge case, or the one at 300 ms,
// would fail.
TEST_F(FrameTest, AHeldButtonInsidePassesTheSharedGateEvery300Ms) {
    clock.Advance(1000);
    g_MouseX = g_MouseY = 15;
    g_MouseDown = 0;
    EXPECT_FALSE(IsMouseHeldIn(10, 10, 20, 20)) << "not held";
    g_MouseDown = 1;
    EXPECT_FALSE(IsMouseHeldIn(10, 10, 20, 15)) << "on the edge";
    EXPECT_TRUE(IsMouseHeldIn(10, 10, 20, 20));
    clock.Advance(299);
    EXPECT_FALSE(IsMouseHeldIn(10, 10, 20, 20));
    g_MouseClicked = 1;
    EXPECT_FALSE(IsMouseClicked(10, 10, 20, 20)) << "one gate for both";
    clock.Advance(1);
    EXPECT_TRUE(IsMouseHeldIn(10, 10, 20, 20));
    g_MouseDown = 0;
}

// A true answer restarts the interval, so asking again in the same millisecond gives false.
TEST_F(FrameTest, TheIntervalTimerElapsesAndRestamps) {
    RestartIntervalTimer();
    clock.Advance(99);
    EXPECT_FALSE(IntervalTimerElapsed(100));
    clock.Advance(1);
    EXPECT_TRUE(IntervalTimerElapsed(100));
    EXPECT_FALSE(IntervalTimerElapsed(100));
}

TEST_F(FrameTest, WaitingForAFrameSpinsUntilAStepIsDueAndSpendsIt) {
    // a clock that moves one millisecond each time it is read
    plat::SetClock([this] { return clock.now++; });
    SetFrameRate(50);
    const uint32_t start = clock.now;
    WaitForFrame();
    EXPECT_GE(clock.now - start, 20u);
    // The step waited for has been taken out, leaving less than one period and never a debt.
    EXPECT_LT(g_FrameAccumulator, g_FramePeriod);
    EXPECT_GE(g_FrameAccumulator, 0);
    // a step already gathered is spent without waiting
    g_FrameAccumulator = 45;
    const uint32_t before = clock.now;
    WaitForFrame();
    EXPECT_LE(clock.now - before, 2u);
    EXPECT_EQ(g_FrameAccumulator, 45 - 20 + static_cast<int>(clock.now - before));
    WaitTicks(0);
    const uint32_t ticks = clock.now;
    WaitTicks(5);
    // Five ticks last 10 ms, so a tick is 2 ms; the upper bound allows for the clock readings
    // themselves.
    EXPECT_GE(clock.now - ticks, 10u);
    EXPECT_LE(clock.now - ticks, 12u);
    // Back to a clock that moves only when told to.
    plat::SetClock([this] { return clock.now; });
}

// A miss neither uses up the click nor closes the gate, so the second rectangle can still take it
// in the same millisecond.
TEST_F(FrameTest, ClickOutsideIsLeftForOtherTests) {
    clock.Advance(1000);
    ClickAt(50, 50);
    EXPECT_FALSE(IsMouseClicked(10, 10, 20, 20));
    EXPECT_EQ(g_MouseClicked, 1);
    EXPECT_TRUE(IsMouseClicked(40, 40, 60, 60));
}

// Bit 30 of lParam tells that the key was already down, as in auto-repeat. The repeat ends the
// first-press latch while the held flag stays until the key-up.
TEST_F(FrameTest, AutoRepeatClearsFirstPressLatch) {
    Send(WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(g_KeyPressed[uint8_t{'A'}], 1);
    Send(WM_KEYDOWN, 'A', 1 << 30);
    EXPECT_EQ(g_KeyPressed[uint8_t{'A'}], 0);
    EXPECT_EQ(g_KeyHeld[uint8_t{'A'}], 1);
    Send(WM_KEYUP, 'A', 0);
    EXPECT_EQ(g_KeyHeld[uint8_t{'A'}], 0);
}

// A key let go in another window sends no key-up here, so it would count as held without end if
// losing the focus did not clear it. Coming back must not restore it either.
TEST_F(FrameTest, FocusChangeForgetsHeldKeys) {
    InstallGameHooks();
    Send(WM_KEYDOWN, VK_LEFT, 0);
    Send(WM_KEYDOWN, 'Z', 0);
    Send(WM_ACTIVATE, 0, 0);  // released elsewhere: no key-up ever comes
    EXPECT_EQ(g_KeyHeld[VK_LEFT], 0);
    EXPECT_EQ(g_KeyHeld[uint8_t{'Z'}], 0);
    Send(WM_ACTIVATE, 1, 0);
    EXPECT_EQ(g_KeyHeld[VK_LEFT], 0);
    ResetGameState();
}

// These messages are answered here, so the system's default handling of Alt, F4 and the screen
// saver does not follow. Alt leaves no press in the latches.
TEST_F(FrameTest, SystemKeysAreSwallowed) {
    EXPECT_EQ(WindowProc(nullptr, WM_SYSKEYDOWN, VK_F4, 0), 0);
    EXPECT_EQ(WindowProc(nullptr, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 1);
    EXPECT_EQ(WindowProc(nullptr, WM_SYSCOMMAND, SC_KEYMENU, 0), 0);
    Send(WM_KEYDOWN, VK_MENU, 0);
    EXPECT_EQ(g_KeyPressed[VK_MENU], 0);
}

int g_drawsAfterQuit;
void QuitInUpdate() { SetQuitFlag(true); }
void DrawAfterQuit() { ++g_drawsAfterQuit; }

TEST_F(FrameTest, QuitRequestEndsLoopAfterWholeFrame) {
    // A message left in the queue by an earlier test could end the loop before its first step.
    plat::ClearMessageQueue();
    g_drawsAfterQuit = 0;
    RegisterScreen(10, QuitInUpdate, DrawAfterQuit);
    SetFrameRate(50);
    // The clock does not move during RunMainLoop. Without a step already due the update would
    // never run, and the quit flag would never be set.
    clock.Advance(20);  // one step due
    ReleaseCounter releases;
    EXPECT_EQ(RunMainLoop(), 0);
    // The flag is set in the update, yet the draw of that same frame still runs, and no further
    // frame follows.
    EXPECT_EQ(g_drawsAfterQuit, 1);
    EXPECT_TRUE(releases.released());
}

TEST_F(FrameTest, ClosingTheWindowReleasesOnce) {
    plat::ClearMessageQueue();
    HWND hwnd = plat::CreateGameWindow("test", 800, 600, true, WindowProc);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(g_hWnd, hwnd);
    ReleaseCounter releases;
    // Posted before the loop starts; no step is due, so it is this message that brings the loop to
    // its end.
    plat::PostWindowMessage({WM_CLOSE, 0, 0});
    EXPECT_EQ(RunMainLoop(), 0);
    EXPECT_TRUE(releases.released());
    EXPECT_EQ(plat::GetGameWindow(), nullptr);
    plat::ShutdownVideoSystem();
}

}  // namespace

namespace {

// The pump handles the key but leaves the quit message in the queue with its exit code. If it took
// the quit, the main loop would never learn of it.
TEST_F(FrameTest, ThePumpHandlesWaitingMessagesAndLeavesAQuitForTheMainLoop) {
    plat::ClearMessageQueue();
    plat::PostWindowMessage(WinMsg{WM_KEYDOWN, VK_F4, 1});
    plat::PostQuitMessage(3);
    PumpMessages();
    EXPECT_TRUE(KeyPressed(VK_F4));
    ConsumeKeyPress(VK_F4);
    WinMsg msg;
    // The second argument removes the message, so the last peek can show that nothing else was
    // waiting.
    ASSERT_TRUE(plat::PeekWindowMessage(msg, true));
    EXPECT_EQ(msg.message, static_cast<uint32_t>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(plat::PeekWindowMessage(msg, true));
}

}  // namespace

namespace {

TEST(RegistryHelpers, LiveInTheSettingsFile) {
    TempGameDir dir;
    // Reloaded inside the empty folder, so values held from before cannot answer the first read.
    plat::ReloadSettings();
    char buf[8];
    // A missing value returns 0 and fills the buffer with the default; a found one returns 1.
    EXPECT_EQ(ReadRegistryString("HKLM", "SOFTWARE\\Kelvadora", "DefaultPath", "C:\\x", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "C:\\x");
    EXPECT_EQ(WriteRegistryString("HKLM", "SOFTWARE\\Kelvadora", "DefaultPath", "/opt/game/folder"), 1);
    EXPECT_EQ(ReadRegistryString("HKLM", "SOFTWARE\\Kelvadora", "DefaultPath", "", buf, sizeof buf), 1);
    // Eight bytes hold seven characters and the terminator.
    EXPECT_STREQ(buf, "/opt/ga");  // cut to the buffer
    plat::ReloadSettings();
}

TEST(FolderHelpers, CollectAndDeleteSkipDotNamesAndTheListHoldsAThousand) {
    TempGameDir dir;
    dir.Write("Tmp/a.txt", "1");
    dir.Write("Tmp/b.txt", "2");
    dir.Write("Tmp/.hidden", "3");
    dir.Write("Tmp/sub/c.txt", "4");
    // The list is shared and grows with each call, so counts are taken from its size now and not
    // from zero.
    const size_t before = CollectedFileNames().size();
    // The folder was written as Tmp and is found as tmp, so case does not matter. The dot name is
    // left out of the three.
    ASSERT_EQ(CollectFileNames(".\\tmp\\*"), 3);
    ASSERT_EQ(CollectedFileNames().size(), before + 3);
    EXPECT_NE(CollectedFileNames().back(), ".hidden");
    // Stops once a call can no longer add all three. With room for 1000 and an empty start, 333
    // calls give 999 names and the next adds one.
    while (CollectFileNames(".\\tmp\\*") == 3) {
    }
    EXPECT_EQ(CollectedFileNames().size(), static_cast<size_t>(kCollectedNamesMax));
    EXPECT_EQ(CollectFileNames(".\\tmp\\*"), 0);

    // Removes the subfolder along with its file, but a dot name stays, and with it the folder that
    // holds it.
    DeleteFolderTree(".\\Tmp\\*");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/Tmp/a.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/Tmp/sub"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/Tmp/.hidden"));
}

}  // namespace
