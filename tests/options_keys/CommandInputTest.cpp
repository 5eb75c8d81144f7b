/*
 * Checks the recorder that turns presses of the arrow keys or the controller into move codes. Key
 * messages go through the window procedure and set the held keys; a call of Update is one step
 * that adds new directions to a ring of fifteen entries, and Match looks for a known sequence at
 * the end of it. The recorder is static and so outlives a test, which is why the game state is
 * reset before and after each one, and the recorder itself between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/app/GameReset.h"
#include "core/CommandInput.h"
#include "core/Game.h"
#include "app/frame/GameMain.h"
#include "core/Input.h"
#include "core/Hooks.h"
#include "core/InputLatches.h"
#include "app/frame/WindowProc.h"
#include "platform/Joystick.h"
#include "core/CoreSeams.h"
#include "support/SeamOverride.h"

namespace {

// One recorder step per call; a letter presses its arrow key for that step
// (d down, l left, r right, u up), '.' releases every arrow.
class Recorder : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
    }
    void TearDown() override { ResetGameState(); }
    static uint8_t Key(char c) {
        switch (c) {
        case 'd': return VK_DOWN;
        case 'l': return VK_LEFT;
        case 'r': return VK_RIGHT;
        default: return VK_UP;
        }
    }
    // Each press is followed by a release step: "dr" is down, release, right, release.
    void Press(const std::string& keys) {
        // The release needs its own step. Without it the two presses of "dd" would look like one
        // held key and be recorded once.
        for (char c : keys) {
            WindowProc(nullptr, WM_KEYDOWN, Key(c), 0);
            CommandInput::Update();
            WindowProc(nullptr, WM_KEYUP, Key(c), 0);
            CommandInput::Update();
        }
    }
};

TEST_F(Recorder, SequencesGiveTheirMoveCodes) {
    // Down is stored as 2, left as 4 and right as 6. For "rdl" no three-press sequence fits, so
    // the last two entries, 2 and 4, decide and give 44.
    struct Case {
        const char* presses;
        int code;
    } cases[] = {
        {"drdl", 774}, {"dldr", 776}, {"ldl", 444}, {"rdr", 666}, {"lrl", 445}, {"rlr", 665},
        {"dd", 777},   {"ll", 4},     {"rr", 6},    {"dl", 44},   {"dr", 66},   {"d", 0},
        {"", 0},       {"ud", 0},     {"lr", 0},    {"uu", 0},
        // the longer rows are tested first; the latest presses decide
        {"dll", 4},    {"rdl", 44},   {"ldl", 444}, {"drdrdl", 774},
    };
    for (const Case& c : cases) {
        CommandInput::Reset();
        Press(c.presses);
        EXPECT_EQ(CommandInput::Match(), c.code) << c.presses;
    }
}

TEST_F(Recorder, AHeldDirectionIsRecordedOnce) {
    WindowProc(nullptr, WM_KEYDOWN, VK_LEFT, 0);
    // Six steps with the key down add one entry. The release before the next press is what lets
    // left count a second time and make the pair with code 4.
    for (int i = 0; i < 6; ++i) CommandInput::Update();
    EXPECT_EQ(CommandInput::count, 1);
    EXPECT_EQ(CommandInput::Match(), 0);
    WindowProc(nullptr, WM_KEYUP, VK_LEFT, 0);
    CommandInput::Update();
    Press("l");
    EXPECT_EQ(CommandInput::count, 2);
    EXPECT_EQ(CommandInput::Match(), 4);
}

TEST_F(Recorder, EightQuietStepsAfterAKeyClearTheHistory) {
    Press("d");  // key at step 1, release at step 2
    for (int i = 0; i < 7; ++i) CommandInput::Update();  // steps 3..9
    Press("r");  // step 10: the new key counts before the time-out
    EXPECT_EQ(CommandInput::Match(), 66);

    CommandInput::Reset();
    Press("d");
    for (int i = 0; i < 8; ++i) CommandInput::Update();  // step 10 is more than 8 after the key
    EXPECT_EQ(CommandInput::count, 0);
    EXPECT_EQ(CommandInput::tick, 0);
    // With the down press forgotten, right stands alone and gives no code, where the first half of
    // the test got 66.
    Press("r");
    EXPECT_EQ(CommandInput::Match(), 0);
}

TEST_F(Recorder, ControllerDirectionsAloneNeverTimeOut) {
    g_Joystick.ready = 1;
    auto padStep = [](int x, int y) {
        g_Joystick.x = x;
        g_Joystick.y = y;
        CommandInput::Update();
    };
    // A y of 1000 counts as down and an x of -1000 as left. The twenty quiet steps between them
    // would have cleared a history made with the keyboard, yet the pair still gives 44.
    padStep(0, 1000);
    for (int i = 0; i < 20; ++i) padStep(0, 0);
    padStep(-1000, 0);
    EXPECT_EQ(CommandInput::Match(), 44);
}

TEST_F(Recorder, TheFifteenEntryRecordWrapsToItsStart) {
    Press("lrlrlrlrlrlrlr");  // fourteen presses
    // The fifteenth press goes into index 14, the last slot. It is held rather than released,
    // because the very next step sets the count back to 0.
    WindowProc(nullptr, WM_KEYDOWN, VK_LEFT, 0);
    CommandInput::Update();
    EXPECT_EQ(CommandInput::count, 15);
    EXPECT_EQ(CommandInput::Match(), 445);
    WindowProc(nullptr, WM_KEYUP, VK_LEFT, 0);
    CommandInput::Update();
    EXPECT_EQ(CommandInput::count, 0) << "the next step restarts the count";
    // The old entries are still in the array, but Match goes by the count, so nothing is found.
    EXPECT_EQ(CommandInput::Match(), 0);
    Press("d");
    EXPECT_EQ(CommandInput::Match(), 0) << "one entry is not enough";
    Press("d");
    EXPECT_EQ(CommandInput::Match(), 777);
    EXPECT_EQ(CommandInput::history[0], 2);
    EXPECT_EQ(CommandInput::history[1], 2);
    EXPECT_EQ(CommandInput::history[2], 4) << "older entries stay until overwritten";
}

TEST_F(Recorder, TwoDirectionsInTheLastFreeSlotStayInsideTheRecord) {
    Press("lrlrlrlrlrlrlr");  // fourteen presses
    ASSERT_EQ(CommandInput::count, 14);
    WindowProc(nullptr, WM_KEYDOWN, VK_RIGHT, 0);
    WindowProc(nullptr, WM_KEYDOWN, VK_DOWN, 0);
    // Both directions arrive in one step with one slot free: right takes index 14, the count
    // wraps, and down goes to index 0. The count ends at 1 instead of 16.
    CommandInput::Update();
    EXPECT_EQ(CommandInput::history[14], 6);
    EXPECT_EQ(CommandInput::history[0], 2);
    EXPECT_EQ(CommandInput::count, 1);
}

TEST_F(Recorder, ADirectionOrZoneOneEndsFishing) {
    // Static locals can be used by the two lambdas without a capture. They keep their values
    // between runs, so both are assigned again below.
    static int stops;
    static int zone;
    stops = 0;
    zone = 5;
    SeamOverride stop(g_CoreSeams.StandUpFromFishing, [] { ++stops; });
    SeamOverride zoneOf(g_CoreSeams.LocalZoneId, [] { return zone; });
    CommandInput::Update();
    EXPECT_EQ(stops, 0);
    WindowProc(nullptr, WM_KEYDOWN, VK_UP, 0);
    CommandInput::Update();
    EXPECT_EQ(stops, 1);
    WindowProc(nullptr, WM_KEYUP, VK_UP, 0);
    // No arrow is held in this step, so the second stop can come from the zone alone.
    zone = 1;
    CommandInput::Update();
    EXPECT_EQ(stops, 2);
}

}  // namespace
