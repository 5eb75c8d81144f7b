// Shut-down: everything the start-up made, released in order, and the
// desktop settings the game changed put back.
#pragma once
#include <span>

void ShowLauncherWindows(int show);

// One step of the release: what it lets go of.
struct ReleaseStep {
    const char* what;
    void (*release)();
};
// The steps in their order.
std::span<const ReleaseStep> ReleaseSteps();
// Releases every object and device of the start-up, in order.
void ReleaseAll();
void SaveAccessibilityKeys();
void RestoreAccessibilityKeys();
