// The light overlay of the dark screens over a whole page, beside a plain copy
// of one page measured in the same run: x_copy is a call's time over a page
// copy's. A frame multiplies the page, resets the whole buffer and raises 16
// lights of strength 400.
#include <benchmark/benchmark.h>

#include "PageCopyBench.h"
#include "effects/LightOverlay.h"
#include "media/Display.h"

namespace {

using pagecopy::RunAgainstCopy;

struct DarkPage {
    DarkPage() {
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        ClearPage(1, 0xBDF7);
        CreateLightOverlay();
    }
    ~DarkPage() {
        ReleaseLightOverlay();
        ReleaseDisplay();
    }
};

void Lights() {
    for (int i = 0; i < 16; ++i) AddLightCircle(50 + (i % 4) * 230, 60 + (i / 4) * 160, kMaxLightStrength);
}

// The dark screen's frame: multiply, reset, 16 lights.
void BM_LightOverlayFrame16(benchmark::State& state) {
    DarkPage page;
    RunAgainstCopy(state, [] {
        ApplyLightMap();
        ResetLightSquare(400, 300, 800);
        Lights();
    });
}
BENCHMARK(BM_LightOverlayFrame16);

// The multiply alone.
void BM_ApplyLightMap(benchmark::State& state) {
    DarkPage page;
    ResetLightSquare(400, 300, 800);
    Lights();
    RunAgainstCopy(state, [] { ApplyLightMap(); });
}
BENCHMARK(BM_ApplyLightMap);

}  // namespace
