// Counts the releases the program runs, through a slot of the release order
// that nothing fills yet (the network's release).
#pragma once
#include "app/frame/AppSeams.h"
#include "support/SeamOverride.h"

class ReleaseCounter {
public:
    ReleaseCounter() { Count() = 0; }
    int count() const { return Count(); }

private:
    static int& Count() {
        static int n = 0;
        return n;
    }
    SeamOverride<void()> counting_{g_AppSeams.ReleaseNetwork, [] { ++Count(); }};
};
