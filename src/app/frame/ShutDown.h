// Shut-down: everything the start-up made, released in order, and the
// desktop settings the game changed put back.
#pragma once

void ShowLauncherWindows(int show);
// Releases every object and device of the start-up, in order.
void ReleaseAll();
void SaveAccessibilityKeys();
void RestoreAccessibilityKeys();
