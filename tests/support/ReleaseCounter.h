// Counts the releases the program runs, through the last slot of the release
// order (nothing fills it in these tests).
#pragma once
#include "core/Hooks.h"

class ReleaseCounter {
public:
    ReleaseCounter() {
        Count() = 0;
        hooks::ReleaseLightOverlay.Install([] { ++Count(); });
    }
    ~ReleaseCounter() { hooks::ReleaseLightOverlay.Clear(); }
    int count() const { return Count(); }

private:
    static int& Count() {
        static int n = 0;
        return n;
    }
};
