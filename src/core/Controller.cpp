/*
 * Answers pad direction and button queries from the state held in g_Joystick. InitJoystick creates
 * the device and PollJoystick refreshes it, while the queries themselves never poll. Each query is
 * false unless ready is 1.
 */
#include "core/Controller.h"

#include "core/Input.h"
#include "platform/Joystick.h"

namespace {
constexpr int kPadThreshold = 500;

bool Button(int i) { return g_Joystick.ready == 1 && g_Joystick.buttons[i] != 0; }
}  // namespace

int InitJoystick() {
    return g_Joystick.Create();
}

void PollJoystick() {
    // While the application is inactive, queries answer from what g_Joystick already holds.
    if (AppActive()) g_Joystick.Poll();
}

// The comparison is strict: -500 is still neutral, -501 is left.
bool IsPadLeft() { return g_Joystick.ready == 1 && g_Joystick.x < -kPadThreshold; }
bool IsPadRight() { return g_Joystick.ready == 1 && g_Joystick.x > kPadThreshold; }
bool IsPadUp() { return g_Joystick.ready == 1 && g_Joystick.y < -kPadThreshold; }
bool IsPadDown() { return g_Joystick.ready == 1 && g_Joystick.y > kPadThreshold; }
bool IsPadButton0() { return Button(0); }
bool IsPadButton1() { return Button(1); }
bool IsPadButton2() { return Button(2); }
bool IsPadButton3() { return Button(3); }
bool IsPadButton4() { return Button(4); }
bool IsPadButton5() { return Button(5); }
bool IsPadButton6() { return Button(6); }
bool IsPadButton7() { return Button(7); }
