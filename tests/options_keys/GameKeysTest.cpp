/*
 * Checks the game object's key bindings, key tests, KI value, screen shake and zoom. The tests
 * write the shared input state directly, such as held keys, window flags and joystick values, and
 * then ask the game. Bindings are saved to and loaded from a temporary game folder, while shake
 * and zoom run on a clock that is moved by hand. Calls that leave the core, such as the maximum KI
 * or presenting a zoomed page, are replaced through seams for the length of a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/app/GameReset.h"
#include "support/ManualClock.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "app/frame/GameMain.h"
#include "core/Input.h"
#include "core/Hooks.h"
#include "core/InputLatches.h"
#include "core/Options.h"
#include "media/Display.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/GameRandom.h"
#include "platform/Joystick.h"
#include "support/FailingWrites.h"
#include "support/TempDir.h"
#include "core/CoreSeams.h"
#include "support/SeamOverride.h"

namespace {

// The folder is a member, so it exists before SetUp writes into it and is still there while
// TearDown resets the game.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        // Writing a placeholder gives the folder a Data directory, which the key file is saved
        // into.
        dir.Write("Data/.keep", "");
    }
    void TearDown() override { ResetGameState(); }
    // The pointer is followed anew on each call, so the fixture holds no reference to a game from
    // before a reset.
    Game& game() { return *g_pGame; }
    TempGameDir dir;
};

// --- KeyBoard.cfg

using KeyBindingFile = GameFixture;

TEST_F(KeyBindingFile, StoresTheConfigurableSlotsZToWThenAToF) {
    game().keys[kKeyX] = 'E';
    game().keys[kKeyW] = 'T';
    game().keys[kKeyF] = 'B';
    game().SaveKeyBindings();
    std::vector<uint8_t> data;
    ASSERT_TRUE(plat::ReadWholeFile("Data/KeyBoard.cfg", data));
    // One byte per slot, 19 in all: Z to W fill bytes 0 to 14, then A, S, D and F fill 15 to 18.
    // The changed X, W and F are therefore found at bytes 1, 14 and 18.
    const std::vector<uint8_t> expected = {'Z', 'E', 'C', 'V', 'Q', 'U', 'I', 'R', 'O', 'L',
                                           'K', 'M', 'P', 'G', 'T', 'A', 'S', 'D', 'B'};
    EXPECT_EQ(data, expected);
}

TEST_F(KeyBindingFile, MissingFileIsCreatedThenReadBackUnchanged) {
    // Changing a key first shows what the new file is made from: the bindings in use and not the
    // defaults.
    game().keys[kKeyZ] = 'Y';
    game().LoadKeyBindings();
    std::vector<uint8_t> data;
    // The path is written with backslashes and in lower case here, unlike in the save test, and
    // must still lead to the same file.
    ASSERT_TRUE(plat::ReadWholeFile(".\\data\\keyboard.cfg", data));
    ASSERT_EQ(data.size(), 19u);
    EXPECT_EQ(data[0], 'Y');

    // A second game starts from its own values, so the Y in its first slot can have come from
    // nowhere but the file.
    Game other;
    other.LoadKeyBindings();
    for (int s = 0; s < kKeySlotCount; ++s) EXPECT_EQ(other.keys[s], game().keys[s]) << s;
}

TEST_F(KeyBindingFile, ShortFileLeavesTheSlotsPastItsEnd) {
    // Two bytes reach the slots Z and X. The third, C, was set to N beforehand, which shows that a
    // slot past the end keeps its present key and is not put back to its default.
    dir.Write("Data/KeyBoard.cfg", std::string("HJ", 2));
    game().keys[kKeyC] = 'N';
    game().LoadKeyBindings();
    EXPECT_EQ(game().keys[kKeyZ], 'H');
    EXPECT_EQ(game().keys[kKeyX], 'J');
    EXPECT_EQ(game().keys[kKeyC], 'N');
    EXPECT_EQ(game().keys[kKeyA], 'A');
    // a file that exists is not rewritten by loading
    std::vector<uint8_t> data;
    ASSERT_TRUE(plat::ReadWholeFile("Data/KeyBoard.cfg", data));
    EXPECT_EQ(data.size(), 2u);
}

TEST_F(KeyBindingFile, AFailedWriteKeepsTheOldFileWhole) {
    dir.Write("Data/KeyBoard.cfg", "ZXCVQUIROLKMPGWASDF");
    game().keys[kKeyZ] = 'Y';
    {
        // The failure lasts for this block only, so the read below works normally and sees what
        // the save left on the disk.
        FailingWrites full;  // the disk takes nothing more
        game().SaveKeyBindings();
    }
    std::vector<uint8_t> data;
    ASSERT_TRUE(plat::ReadWholeFile("Data/KeyBoard.cfg", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "ZXCVQUIROLKMPGWASDF");
}

TEST_F(KeyBindingFile, StartUpReadDoesNotCreateTheFile) {
    // Reading reports the missing file with false and leaves it missing, whereas LoadKeyBindings
    // writes one.
    EXPECT_FALSE(game().ReadKeyBindings());
    EXPECT_FALSE(plat::FileExists("Data/KeyBoard.cfg"));
    for (int s = 0; s < kKeySlotCount; ++s) EXPECT_EQ(game().keys[s], kDefaultKeyBindings[s]);
}

TEST_F(KeyBindingFile, DefaultsPutTheWorldMapKeyInBindingEighteen) {
    // This index belongs to the array in memory. In the saved file the same binding is byte 14, so
    // the two orders must not be mixed up.
    EXPECT_EQ(game().keys[18], 'W');
    // 37 and 40 are the Windows virtual key codes of the left and down arrows.
    EXPECT_EQ(game().keys[kKeyLeft], 37);
    EXPECT_EQ(game().keys[kKeyDown], 40);
}

// --- key tests

using KeyTests = GameFixture;

TEST_F(KeyTests, GatedByTypingWindowAndOption) {
    // Typing blocks the normal tests but not the alternate up test. An inactive window blocks them
    // all when windowed and none in full screen, and a minimised one blocks them either way.
    struct Case {
        const char* what;
        bool typing, active, minimised, windowed;
        bool up, upAlt, left, action1;
    } cases[] = {
        {"plain", false, true, false, true, true, true, true, true},
        {"typing", true, true, false, true, false, true, false, false},
        {"windowed inactive", false, false, false, true, false, false, false, false},
        {"full screen inactive", false, false, false, false, true, true, true, true},
        {"full screen minimised", false, true, true, false, false, false, false, false},
        {"windowed minimised", false, true, true, true, false, false, false, false},
    };
    // The keys stay held through all cases, so a changed answer can come from the flags alone.
    g_KeyHeld[VK_UP] = g_KeyHeld[VK_LEFT] = g_KeyHeld[uint8_t{'Z'}] = 1;
    for (const Case& c : cases) {
        game().inputDisabled = c.typing;
        g_AppActive = c.active;
        g_Minimized = c.minimised;
        g_Windowed = c.windowed;
        EXPECT_EQ(game().IsUpHeld(), c.up) << c.what;
        EXPECT_EQ(game().IsUpHeldAlt(), c.upAlt) << c.what;
        EXPECT_EQ(game().IsLeftHeld(), c.left) << c.what;
        EXPECT_EQ(game().IsAction1Held(), c.action1) << c.what;
        // IsKeyDown looks at the window but not at typing. In the typing row left is false and the
        // alternate up is true, so Z must still read as down.
        EXPECT_EQ(game().IsKeyDown('Z'), c.left || (c.typing && c.upAlt)) << c.what;
    }
}

TEST_F(KeyTests, AlternateActionsNeedTheGameOption) {
    // The options are handed to the game data first and then fetched back, because the game reads
    // them from there.
    GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
    GameOptions& options = *GameData::Instance()->GetGameOptions();
    g_KeyHeld[uint8_t{'A'}] = g_KeyHeld[uint8_t{'S'}] = g_KeyHeld[uint8_t{'D'}] = g_KeyHeld[uint8_t{'F'}] = 1;
    options[GameOptions::kAltActionKeys] = 1;
    EXPECT_TRUE(game().IsAltAction1Held());
    EXPECT_TRUE(game().IsAltAction4Held());
    options[GameOptions::kAltActionKeys] = 0;
    EXPECT_FALSE(game().IsAltAction1Held());
    EXPECT_FALSE(game().IsAltAction2Held());
    EXPECT_FALSE(game().IsAltAction3Held());
    EXPECT_FALSE(game().IsAltAction4Held());
    // whatever they are bound to
    game().keys[kKeyA] = 'Z';
    // Z is now bound to both action 1 and alternate action 1. With the option off the same held
    // key must answer for the first and not for the second.
    g_KeyHeld[uint8_t{'Z'}] = 1;
    EXPECT_FALSE(game().IsAltAction1Held());
    EXPECT_TRUE(game().IsAction1Held());
    options[GameOptions::kAltActionKeys] = 1;
    // The game data is reached through a shared instance, so the options are taken out again; the
    // reference above must not be used from here on.
    GameData::Instance()->SetGameOptions(nullptr);
}

TEST_F(KeyTests, TestsFollowTheBindingNotTheLetter) {
    // X is held first and must do nothing, since action 2 now listens to E.
    game().keys[kKeyX] = 'E';
    g_KeyHeld[uint8_t{'X'}] = 1;
    EXPECT_FALSE(game().IsAction2Held());
    g_KeyHeld[uint8_t{'E'}] = 1;
    EXPECT_TRUE(game().IsAction2Held());
}

TEST_F(KeyTests, ControllerMergesWithTheKeyboard) {
    g_Joystick.ready = 1;
    // A button of -1 means none is pressed. The numbers do not follow the actions: button 3 is
    // action 1, 0 is action 2, 2 is action 3 and 1 is action 4.
    struct Case {
        int x, y;
        int button;
        bool left, right, up, down, a1, a2, a3, a4;
    } cases[] = {
        {-501, 0, -1, true, false, false, false, false, false, false, false},
        {-500, 0, -1, false, false, false, false, false, false, false, false},
        {500, 500, -1, false, false, false, false, false, false, false, false},
        {501, 501, -1, false, true, false, true, false, false, false, false},
        {0, -501, -1, false, false, true, false, false, false, false, false},
        {0, -500, -1, false, false, false, false, false, false, false, false},
        {0, 0, 3, false, false, false, false, true, false, false, false},
        {0, 0, 0, false, false, false, false, false, true, false, false},
        {0, 0, 2, false, false, false, false, false, false, true, false},
        {0, 0, 1, false, false, false, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        g_Joystick.x = c.x;
        g_Joystick.y = c.y;
        // At most one button is down in a case, and the others are cleared, so a press cannot
        // carry over from the row before.
        for (int i = 0; i < 8; ++i) g_Joystick.buttons[i] = i == c.button ? 128 : 0;
        EXPECT_EQ(game().IsLeftHeld(), c.left) << c.x << "," << c.y << " b" << c.button;
        EXPECT_EQ(game().IsRightHeld(), c.right) << c.x << "," << c.y;
        EXPECT_EQ(game().IsUpHeld(), c.up) << c.x << "," << c.y;
        EXPECT_EQ(game().IsDownHeld(), c.down) << c.x << "," << c.y;
        EXPECT_EQ(game().IsAction1Held(), c.a1) << c.button;
        EXPECT_EQ(game().IsAction2Held(), c.a2) << c.button;
        EXPECT_EQ(game().IsAction3Held(), c.a3) << c.button;
        EXPECT_EQ(game().IsAction4Held(), c.a4) << c.button;
    }
    // a controller that is not ready reads nothing
    g_Joystick.ready = 0;
    g_Joystick.x = -1000;
    g_Joystick.buttons[3] = 128;
    EXPECT_FALSE(game().IsLeftHeld());
    EXPECT_FALSE(game().IsAction1Held());
}

// The first question after a press gets true and a repeated one false, until the key has been up
// and is pressed again. IsKeyDown in between goes on reporting the held key.
TEST_F(KeyTests, WasKeyPressedReportsEachPressOnce) {
    EXPECT_FALSE(game().WasKeyPressed(VK_SHIFT));
    g_KeyHeld[VK_SHIFT] = 1;
    EXPECT_TRUE(game().WasKeyPressed(VK_SHIFT));
    EXPECT_FALSE(game().WasKeyPressed(VK_SHIFT));
    EXPECT_TRUE(game().IsKeyDown(VK_SHIFT));
    g_KeyHeld[VK_SHIFT] = 0;
    EXPECT_FALSE(game().WasKeyPressed(VK_SHIFT));
    g_KeyHeld[VK_SHIFT] = 1;
    EXPECT_TRUE(game().WasKeyPressed(VK_SHIFT));
}

TEST_F(KeyTests, UiIdleNeedsNoTypingNoSearchAndNoMenu) {
    EXPECT_TRUE(game().IsUiIdle());
    game().inputDisabled = 1;
    EXPECT_FALSE(game().IsUiIdle());
    game().inputDisabled = 0;
    game().userSearch = 1;
    EXPECT_FALSE(game().IsUiIdle());
    game().userSearch = 0;
    // The seam answers that the menus are not idle, which is enough by itself: typing and search
    // were both put back to 0.
    SeamOverride menuOpen(g_CoreSeams.MenusIdle, [] { return false; });
    EXPECT_FALSE(game().IsUiIdle());
}

// --- KI

TEST_F(GameFixture, SetKiClampsToTheLocalMaximumOnly) {
    SeamOverride maxKi(g_CoreSeams.LocalMaxKi, [] { return 300; });
    // There is an upper limit but no lower one: 301 is stored as 300, while -50 stays -50.
    struct Case {
        int value, stored;
    } cases[] = {{100, 100}, {299, 299}, {300, 300}, {301, 300}, {100000, 300}, {-50, -50}, {0, 0}};
    for (const auto& c : cases) {
        game().SetKi(c.value);
        EXPECT_EQ(game().GetKi(), c.stored) << c.value;
    }
    game().SetKi(250);
    // 250 + 80 would be 330 and is cut to 300. The next sum starts from that stored 300, so taking
    // off 400 gives -100 and not -70.
    game().AddKi(80);
    EXPECT_EQ(game().GetKi(), 300);
    game().AddKi(-400);
    EXPECT_EQ(game().GetKi(), -100);
}

TEST_F(GameFixture, ConstructionDefaults) {
    EXPECT_EQ(game().pickUpPressed, 1);
    EXPECT_EQ(game().hudVisible, 1);
    // 255 stands for no key, both for the picked action and for the key under edit.
    EXPECT_EQ(game().pickedAction, 255);
    EXPECT_EQ(game().keyUnderEdit, 255);
    EXPECT_EQ(game().GetKi(), 0);
    EXPECT_TRUE(game().roomTitle.empty());
    // Every field in the sum is first given a value other than 0, so one that the reset missed
    // would show.
    game().hitLock = game().downGuard = 1;
    game().hitLockCounter = game().comboSteps = game().downSteps = 9;
    game().ResetHoldCounters();
    EXPECT_EQ(game().hitLock + game().downGuard + game().hitLockCounter + game().comboSteps + game().downSteps, 0);
}

// --- shake and zoom

TEST_F(GameFixture, ShakeWithIntervalZeroDrawsEverySecondStep) {
    ManualClock clock;
    // Both generators start from the same seed and must stay in step: whatever the game draws, the
    // reference has to draw as well.
    GameSrand(7);
    GameRandom ref(7);
    // whether the last update drew offsets (four values of the generator)
    auto drew = [&ref] {
        // The probe takes the game's next value. If it equals the reference's next one, the update
        // drew nothing. Otherwise the reference has used up the first of the four values, skips
        // the other three, and its fifth must equal the probe. Either way both end at the same
        // position, so this has to be called once after each update.
        const int probe = GameRand();
        if (probe == ref.Next()) return false;
        for (int i = 0; i < 3; ++i) ref.Next();
        EXPECT_EQ(probe, ref.Next());
        return true;
    };
    game().StartScreenShake(10000, 20, 0);
    // the frame counter is shared by all shakes: run until a draw resets it
    for (int i = 0; i < 3; ++i) {
        game().UpdateScreenShake();
        if (drew()) break;
    }
    std::vector<bool> pattern;
    for (int step = 0; step < 6; ++step) {
        game().UpdateScreenShake();
        pattern.push_back(drew());
        EXPECT_LE(std::abs(game().shakeX), 20);
        EXPECT_LE(std::abs(game().shakeY), 20);
    }
    // The loop above stopped right after a draw, so the pattern starts with a step that draws
    // nothing.
    EXPECT_EQ(pattern, (std::vector<bool>{false, true, false, true, false, true}));
    // The duration is 10000: after 9999 the shake is still on, and the one further tick ends it at
    // exactly 10000.
    clock.Advance(9999);
    game().UpdateScreenShake();
    EXPECT_EQ(game().shakeOn, 1);
    clock.Advance(1);
    game().UpdateScreenShake();
    EXPECT_EQ(game().shakeOn, 0) << "ends once the duration is reached";
    game().StopScreenShake();
    EXPECT_EQ(game().shakeX, 0);
    EXPECT_EQ(game().shakeAmplitude, 0);
}

TEST_F(GameFixture, ZoomHoldsThenShrinksByThreeAndPresentsOnceAtZero) {
    ManualClock clock;
    // The replacement function captures nothing, so the list is static, and it is emptied first
    // because it outlives a run.
    static std::vector<int> presented;
    presented.clear();
    SeamOverride present(g_CoreSeams.PresentZoomed, [](int amount, int, int) { presented.push_back(amount); });
    game().StartZoom(400, 300, 7, 100);
    game().ApplyZoom();
    // No time has passed since the start, so the amount is held at 7. Once the hold of 100 is
    // reached, every update takes off 3.
    game().UpdateZoom();
    EXPECT_EQ(game().zoomAmount, 7) << "holds";
    clock.Advance(100);
    game().UpdateZoom();
    EXPECT_EQ(game().zoomAmount, 4);
    game().ApplyZoom();
    game().UpdateZoom();
    EXPECT_EQ(game().zoomAmount, 1);
    // 1 - 3 would be -2; the amount stops at 0 instead, and the zoom is switched off.
    game().UpdateZoom();
    EXPECT_EQ(game().zoomAmount, 0);
    EXPECT_EQ(game().zoomOn, 0);
    game().ApplyZoom();
    // Amount 1 was never applied and is missing from the list. The final 0 stands there once,
    // although an update reached zero and ApplyZoom was called after it.
    EXPECT_EQ(presented, (std::vector<int>{7, 4, 0}));
}

}  // namespace

namespace {

TEST_F(GameFixture, ZoomPresentsThroughTheDisplayByDefault) {
    ManualClock clock;
    OpenDisplayInMemory();
    CreatePage(1, 800, 600);
    SeamOverride present(g_CoreSeams.PresentZoomed, &PresentZoomAmount);  // as the program installs it
    // With a hold of 0 the first update already shrinks, so the amount goes 6, 3, 0.
    game().StartZoom(400, 300, 6, 0);
    game().ApplyZoom();
    EXPECT_EQ(g_ZoomAmount, 6);
    EXPECT_EQ(g_SourceRect, ZoomSourceRect(400, 300, 6, 800, 600));
    game().UpdateZoom();
    EXPECT_EQ(g_ZoomAmount, 3);
    // No ApplyZoom follows: the update that reaches zero has to bring back the whole page by
    // itself, or the picture would stay zoomed.
    game().UpdateZoom();
    EXPECT_EQ(g_ZoomAmount, 0);
    EXPECT_EQ(g_SourceRect, (PageRect{0, 0, 800, 600})) << "the last present shows the whole page";
    EXPECT_EQ(game().zoomOn, 0);
}

}  // namespace
