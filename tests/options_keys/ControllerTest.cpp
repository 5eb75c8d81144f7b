/*
 * Checks the controller from the device up to the pad tests. Most cases write the axes and buttons
 * of the shared g_Joystick by hand and ask the IsPad functions; one attaches a virtual device and
 * lets polling fill them. The ready flag decides whether those values count at all, and polling
 * also needs the window to be active.
 */
#include <gtest/gtest.h>

#include "core/Controller.h"
#include "core/Hooks.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "platform/Joystick.h"

namespace {

class Controller : public ::testing::Test {
protected:
    // The joystick is global, so its device, axes, buttons and the active flag are all put back;
    // otherwise a stick left at -1000 could reach the next test.
    void TearDown() override {
        g_Joystick.Release();
        plat::DetachVirtualJoystick();
        g_Joystick.x = g_Joystick.y = 0;
        for (int32_t& b : g_Joystick.buttons) b = 0;
        g_AppActive = 0;
    }
};

TEST_F(Controller, WithoutADeviceCreateSucceedsAndEveryTestIsFalse) {
    EXPECT_EQ(InitJoystick(), 1);
    EXPECT_EQ(g_Joystick.ready, 0);
    // Full deflection and pressed buttons are written on purpose: with ready at 0 they must still
    // read as nothing.
    g_Joystick.x = -1000;
    g_Joystick.y = 1000;
    for (int32_t& b : g_Joystick.buttons) b = 128;
    bool (*tests[])() = {IsPadLeft,    IsPadRight,   IsPadUp,      IsPadDown,    IsPadButton0, IsPadButton1,
                         IsPadButton2, IsPadButton3, IsPadButton4, IsPadButton5, IsPadButton6, IsPadButton7};
    for (auto t : tests) EXPECT_FALSE(t());
}

// A value of 500 is still at rest and 501 is a direction. Positive y means down, so -1000, 1000
// reads as left and down together.
TEST_F(Controller, ThresholdsAreExclusive) {
    g_Joystick.ready = 1;
    struct Case {
        int x, y;
        bool left, right, up, down;
    } cases[] = {
        {-500, -500, false, false, false, false}, {500, 500, false, false, false, false},
        {-501, -501, true, false, true, false},   {501, 501, false, true, false, true},
        {-1000, 1000, true, false, false, true},  {0, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        g_Joystick.x = c.x;
        g_Joystick.y = c.y;
        EXPECT_EQ(IsPadLeft(), c.left) << c.x;
        EXPECT_EQ(IsPadRight(), c.right) << c.x;
        EXPECT_EQ(IsPadUp(), c.up) << c.y;
        EXPECT_EQ(IsPadDown(), c.down) << c.y;
    }
    g_Joystick.ready = 0;
}

// The values fit (raw - 3276) * 1000 / 29491 with the fraction cut off: 3600 gives 324000 / 29491,
// which is 10, and 16384 gives 444. Negative input mirrors this and stops at -1000.
TEST(JoystickAxis, ScaledWithATenthDeadZone) {
    struct Case {
        int raw, scaled;
    } cases[] = {{0, 0},        {3276, 0},   {-3276, 0},      {3600, 10},     {32767, 1000},
                 {-32768, -1000}, {16384, 444}, {-16384, -444},
                 {19660, 555}};
    for (const Case& c : cases) EXPECT_EQ(plat::ScaleJoystickAxis(c.raw), c.scaled) << c.raw;
}

TEST_F(Controller, VirtualDeviceIsOpenedAndPolledWhileActive) {
    if (!plat::AttachVirtualJoystick()) GTEST_SKIP() << "no virtual joystick support";
    ASSERT_EQ(InitJoystick(), 1);
    ASSERT_EQ(g_Joystick.ready, 1);
    // Axis 0 is x and axis 1 is y, as the polled values show further down.
    plat::SetVirtualJoystickAxis(0, -32768);
    plat::SetVirtualJoystickAxis(1, 32767);
    plat::SetVirtualJoystickButton(3, true);

    g_AppActive = 0;
    PollJoystick();
    EXPECT_FALSE(IsPadLeft()) << "not read while the window is inactive";

    g_AppActive = 1;
    PollJoystick();
    EXPECT_EQ(g_Joystick.x, -1000);
    EXPECT_EQ(g_Joystick.y, 1000);
    EXPECT_EQ(g_Joystick.buttons[3], 128);
    EXPECT_EQ(g_Joystick.buttons[0], 0);
    EXPECT_TRUE(IsPadLeft());
    EXPECT_TRUE(IsPadDown());
    EXPECT_TRUE(IsPadButton3());

    // an unplugged controller reads as released
    plat::DetachVirtualJoystick();
    // The window is still active, so this poll does read the device and has to clear the left and
    // button 3 values of the poll before.
    PollJoystick();
    EXPECT_FALSE(IsPadLeft());
    EXPECT_FALSE(IsPadButton3());
}

}  // namespace
