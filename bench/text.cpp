// Text on the drawing page against a plain copy of one whole page.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "media/Display.h"
#include "media/TextDraw.h"
#include "platform/TextCodec.h"

namespace {

// Text is drawn through the global page pointer, which the constructor aims at this object's own
// pixels, so a Page must outlive every draw made after it.
struct Page {
    std::vector<uint16_t> pixels = std::vector<uint16_t>(800 * 600, 0x1234);
    Page() {
        g_DrawPixels = pixels.data();
        // The pitch is in bytes: 800 pixels of 2 bytes each.
        g_PagePitch = 1600;
        // Fonts are made only if none exist yet, so later benchmarks in the same process reuse
        // them.
        if (!g_Font16) CreateUiFonts();
    }
};

// 40 characters, Korean and Latin mixed
const std::string& MixedLine() {
    // Converted once, on the first call, so later calls cost no conversion.
    static const std::string s = plat::Utf8ToCp949("레벨 12 전사 Warrior 공격력 345 방어력 +20 HP 회복 9");
    return s;
}

void BM_WarmLine(benchmark::State& state) {
    Page page;
    const std::string& line = MixedLine();
    // Drawn once before timing, so the first timed pass does not pay for filling the text cache.
    DrawTextOutlined(20, 100, line.c_str(), 0xFFFFFF, 0);
    for (auto _ : state) {
        DrawTextOutlined(20, 100, line.c_str(), 0xFFFFFF, 0);
        benchmark::ClobberMemory();
    }
    state.counters["chars"] = 40;
}
BENCHMARK(BM_WarmLine);

void BM_WarmFormattedLine(benchmark::State& state) {
    Page page;
    const std::string& line = MixedLine();
    for (auto _ : state) {
        DrawTextF(20, 100, "%s", line);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WarmFormattedLine);

void BM_WrappedPanel(benchmark::State& state) {
    Page page;
    std::string text;
    for (int i = 0; i < 20; ++i) text += MixedLine() + "|";
    // Drops the last separator, leaving 20 copies of the line with 19 bars between them.
    text.pop_back();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DrawTextWrapped(20, 20, 360, text.c_str(), 0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WrappedPanel);

void BM_ColdLine(benchmark::State& state) {
    Page page;
    const std::string& line = MixedLine();
    for (auto _ : state) {
        // Cleared inside the loop, since the first draw would otherwise warm the cache for the
        // rest; the time therefore includes the clearing.
        ClearTextCache();
        DrawTextOutlined(20, 100, line.c_str(), 0xFFFFFF, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ColdLine);

}  // namespace
