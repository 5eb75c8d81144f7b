// The whole-page drawing primitives, each beside a plain copy of
// one whole page measured in the same run: x_copy is a call's time over a page copy's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "PageCopyBench.h"
#include "media/Display.h"
#include "media/Draw16.h"

namespace {

using pagecopy::RunAgainstCopy;
using pagecopy::kPagePixels;

// Holds the in-memory display and its one 800 x 600 page for the length of a benchmark. Each
// benchmark builds it before RunAgainstCopy, so opening, creating and clearing stay out of the
// measured time, and the destructor releases the display before the next benchmark opens its own.
struct Pages {
    Pages() {
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        ClearPage(1, 0x8410);
    }
    ~Pages() { ReleaseDisplay(); }
};

void BM_PageCopy(benchmark::State& state) { pagecopy::MeasurePageCopy(state); }
BENCHMARK(BM_PageCopy);

void BM_FillBoxPage(benchmark::State& state) {
    Pages pages;
    RunAgainstCopy(state, [] { FillBox(0, 0, 799, 599, 0x1234); });
}
BENCHMARK(BM_FillBoxPage);

void BM_FillBoxClippedPage(benchmark::State& state) {
    Pages pages;
    // Each corner lies one step outside those of BM_FillBoxPage: -1 is off the page at the left
    // and top, while 800 and 600 are past the last column 799 and the last row 599.
    RunAgainstCopy(state, [] { FillBox(-1, -1, 800, 600, 0x1234); });
}
BENCHMARK(BM_FillBoxClippedPage);

void BM_TintBoxPage(benchmark::State& state) {
    Pages pages;
    RunAgainstCopy(state, [] { TintBox(0, 0, 800, 600, 90, 95, 100); });
}
BENCHMARK(BM_TintBoxPage);

void BM_AlphaBlendPage(benchmark::State& state) {
    Pages pages;
    RunAgainstCopy(state, [] {
        // One measured call is the whole page, 800 * 600 = 480,000 single-pixel calls, so the
        // ratio includes the cost of calling per pixel.
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) PutPixelAlpha(x, y, 0xF81F, 96);
    });
}
BENCHMARK(BM_AlphaBlendPage);

void BM_HalfBlendPage(benchmark::State& state) {
    Pages pages;
    RunAgainstCopy(state, [] { FillBoxHalfBlend(0, 0, 799, 599, 0xF81F); });
}
BENCHMARK(BM_HalfBlendPage);

void BM_ScaleBrightnessPage(benchmark::State& state) {
    Pages pages;
    RunAgainstCopy(state, [] { ScaleBrightness(100); });
}
BENCHMARK(BM_ScaleBrightnessPage);

}  // namespace
