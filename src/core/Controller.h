// The game controller as the key tests see it: twelve yes/no tests, each false
// while no controller is ready.
#pragma once

// Opens the controller once at start-up (after the window exists) and installs
// the per-frame poll. The result is not looked at: without a controller the
// keyboard is the only input.
int InitJoystick();
// Runs before the step gate; reads the controller only while the window is active.
void PollJoystick();

bool IsPadLeft();   // x below -500
bool IsPadRight();  // x above 500
bool IsPadUp();     // y below -500
bool IsPadDown();   // y above 500
bool IsPadButton0();
bool IsPadButton1();
bool IsPadButton2();
bool IsPadButton3();
bool IsPadButton4();
bool IsPadButton5();
bool IsPadButton6();
bool IsPadButton7();
