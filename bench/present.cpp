// Presenting the drawing page through each renderer the machine has, in a
// window of the picture's size and full screen (scaled, with bars), beside a
// plain copy of one whole page measured in the same run. x_copy is the median
// present of a changing page over the median page copy; us_frame the median
// present itself. The unchanged case presents the same page again and again,
// as an idle screen does. BM_PresentFrame goes through the game's own present
// (the drawing page as the frame loop shows it).
// On a virtual display (Xvfb) the frames go to it. Headless, SDL's dummy driver
// would show nothing, so the game does not present there at all: the benchmarks
// take SDL's offscreen driver instead, which runs the same renderers, uploads and
// presents into a window nobody sees.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PageCopyBench.h"
#include "core/GameState.h"
#include "media/Display.h"
#include "media/Present.h"
#include "media/Draw16.h"
#include "platform/Video.h"
#include "platform/Window.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 800, kH = 600;
constexpr int kFrames = 500;

// The video driver the benchmarks present through, chosen before SDL starts.
std::string PresentingDriver() {
    static const std::string driver = [] {
        const char* set = std::getenv("SDL_VIDEODRIVER");
        const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        if ((set && std::strcmp(set, "dummy") == 0) || (!set && !display)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const char* now = std::getenv("SDL_VIDEODRIVER");
        return std::string(now ? now : "default");
    }();
    return driver;
}

// Pages that differ everywhere from one to the next: a gradient scrolling by a
// few pixels a frame.
std::vector<std::vector<uint16_t>> ChangingPages() {
    std::vector<std::vector<uint16_t>> pages(4, std::vector<uint16_t>(kW * kH));
    for (int f = 0; f < 4; ++f)
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int r = (x + 3 * f) * 31 / kW, g = (y + 5 * f) * 63 / kH, b = ((x ^ y) + f) & 31;
                pages[f][static_cast<size_t>(y) * kW + x] = static_cast<uint16_t>(r << 11 | g << 5 | b);
            }
    return pages;
}

void Present(benchmark::State& state, plat::RendererChoice choice, bool windowed, bool changing) {
    const std::string driver = PresentingDriver();
    if (!plat::InitVideoSystem()) {
        state.SkipWithError("no video");
        return;
    }
    HWND w = plat::CreateGameWindow("present", kW, kH, windowed, nullptr);
    if (!w) {
        state.SkipWithError("no window");
        return;
    }
    plat::ShowGameWindow(w);
    if (plat::CreateVideoOutput(kW, kH, true, choice) != plat::VideoResult::Ok) {
        plat::DestroyGameWindow(w);
        state.SkipWithError("no output");
        return;
    }
    if (choice == plat::RendererChoice::Accelerated && !plat::VideoIsAccelerated()) {
        plat::DestroyVideoOutput();
        plat::DestroyGameWindow(w);
        state.SkipWithError("no accelerated renderer on this machine");
        return;
    }
    const std::vector<std::vector<uint16_t>> pages = ChangingPages();
    std::vector<double> times;
    times.reserve(kFrames);
    for (auto _ : state) {
        times.clear();
        for (int i = 0; i < kFrames; ++i) {
            const std::vector<uint16_t>& page = pages[changing ? i % pages.size() : 0];
            WinMsg m;
            while (plat::PeekWindowMessage(m, true)) {
            }
            auto t0 = Clock::now();
            plat::PresentPixels(page.data(), kW * 2, kW, kH, nullptr);
            times.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
        }
    }
    int l, t, r, b;
    plat::GetClientScreenRect(l, t, r, b);
    state.SetLabel(driver + " " + plat::VideoRendererName() + " " + std::to_string(r - l) + "x" + std::to_string(b - t));
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    const double frame = times[times.size() / 2];
    state.counters["us_frame"] = frame / 1000.0;
    state.counters["x_copy"] = frame / pagecopy::PageCopyNs();
    plat::DestroyVideoOutput();
    plat::DestroyGameWindow(w);
    plat::ClearMessageQueue();
}

// The game's present of page 1, a pixel changed each frame so that every frame
// is uploaded and shown (an equal frame is only compared).
void BM_PresentFrame(benchmark::State& state) {
    const std::string driver = PresentingDriver();
    if (InitDisplay(nullptr, nullptr, 0, 5, 16, "bench", 1) != 0) {
        ReleaseDisplay();
        plat::DestroyGameWindow(g_hWnd);
        state.SkipWithError("no display");
        return;
    }
    CreatePage(1, kW, kH);
    FetchPagePointer(1);
    FillBox(0, 0, kW - 1, kH - 1, 0x1234);
    uint16_t mark = 0;
    pagecopy::RunAgainstCopy(state, [&] {
        g_DrawPixels[0] = ++mark;
        PresentFrame();
    });
    state.SetLabel(driver + " " + plat::VideoRendererName());
    ReleaseDisplay();
    plat::DestroyGameWindow(g_hWnd);
    plat::ClearMessageQueue();
}
BENCHMARK(BM_PresentFrame);

using plat::RendererChoice;
void BM_PresentAcceleratedWindow(benchmark::State& s) { Present(s, RendererChoice::Accelerated, true, true); }
void BM_PresentAcceleratedFullScreen(benchmark::State& s) { Present(s, RendererChoice::Accelerated, false, true); }
void BM_PresentSoftwareWindow(benchmark::State& s) { Present(s, RendererChoice::Software, true, true); }
void BM_PresentSoftwareFullScreen(benchmark::State& s) { Present(s, RendererChoice::Software, false, true); }
void BM_PresentAutoFullScreen(benchmark::State& s) { Present(s, RendererChoice::Auto, false, true); }
void BM_PresentAutoFullScreenUnchanged(benchmark::State& s) { Present(s, RendererChoice::Auto, false, false); }
BENCHMARK(BM_PresentAcceleratedWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentAcceleratedFullScreen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentSoftwareWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentSoftwareFullScreen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentAutoFullScreen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentAutoFullScreenUnchanged)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
