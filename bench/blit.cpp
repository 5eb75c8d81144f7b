// The colour-keyed sprite draw, plain and mirrored, beside SDL's own keyed
// blit of the same 16-bit pixels onto the same page, measured in the same run.
// x_sdl is our median draw time over SDL_BlitSurface with a colour key;
// x_sdl_rle the same over SDL's run-length-encoded keyed blit. SDL cannot
// mirror, so the mirrored draws are set against its plain blit.
#include <benchmark/benchmark.h>


#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "BatchTiming.h"
#include "media/Display.h"
#include "support/ReferenceBlit.h"
#include "media/Sprite.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint16_t kKey = 0x07FF;

uint16_t Rgb565(int r, int g, int b) {
    uint16_t p = static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    return p == kKey ? uint16_t(kKey - 1) : p;
}

struct Image {
    int w, h;
    std::vector<uint16_t> px;
};

// A standing fighter in a 96 x 96 frame: head, torso, arms and legs over the
// key colour, shaded so that runs differ from row to row (about a third opaque).
Image Fighter() {
    Image im{96, 96, std::vector<uint16_t>(96 * 96, kKey)};
    auto fill = [&](int x0, int y0, int x1, int y1, int r, int g, int b) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) im.px[size_t(y) * 96 + x] = Rgb565(r + x, g + y, b + (x ^ y) % 16);
    };
    for (int y = 6; y < 32; ++y)
        for (int x = 34; x < 62; ++x)
            if ((x - 48) * (x - 48) + (y - 19) * (y - 19) <= 13 * 13) im.px[size_t(y) * 96 + x] = Rgb565(240, 200, 160 + y);
    fill(34, 32, 62, 66, 40, 60, 180);   // torso
    fill(16, 36, 34, 44, 200, 160, 120); // arms
    fill(62, 38, 84, 46, 200, 160, 120);
    fill(80, 30, 90, 40, 120, 120, 120); // a fist raised
    fill(36, 66, 46, 94, 30, 30, 90);    // legs, apart
    fill(51, 66, 61, 90, 30, 30, 90);
    fill(60, 88, 70, 94, 60, 40, 20);    // a foot forward
    return im;
}

// A 32 x 32 map piece: opaque, with the corners cut.
Image Tile() {
    Image im{32, 32, std::vector<uint16_t>(32 * 32)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool corner = std::min(x, 31 - x) + std::min(y, 31 - y) < 3;
            im.px[size_t(y) * 32 + x] = corner ? kKey : Rgb565(90 + x * 3, 140 + y * 2, 60 + (x * y) % 40);
        }
    return im;
}

// An 800 x 600 backdrop, opaque everywhere.
Image Background() {
    Image im{800, 600, std::vector<uint16_t>(800 * 600)};
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) im.px[size_t(y) * 800 + x] = Rgb565(x * 255 / 800, y * 255 / 600, 128);
    return im;
}

struct Point {
    int x, y;
};

struct Case {
    Image image;
    std::vector<Point> at;  // where each draw of one round goes
};

Case MakeCase(int which) {
    Case c;
    if (which == 0) {
        c.image = Fighter();
        for (int i = 0; i < 8; ++i) c.at.push_back({40 + i * 90, 150 + (i % 3) * 120});
    } else if (which == 1) {
        c.image = Tile();
        for (int i = 0; i < 25; ++i) c.at.push_back({i * 32, 320});
    } else {
        c.image = Background();
        c.at.push_back({0, 0});
    }
    return c;
}

// One benchmark: each iteration times a round of our draws and the same round
// through SDL's keyed blit (plain and run-length), so every side sees the same
// machine; the reported time is ours.
void BlitAgainstSdl(benchmark::State& state, int which, int facing) {
    OpenDisplayInMemory(5);
    g_Rgb565 = 1;
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    ClearPage(1, 0x4208);

    Case c = MakeCase(which);
    Sprite sheet;
    sheet.SetFrame(0, c.image.w, c.image.h, c.image.px.data());
    // SDL sees the very pixels the sheet holds, and the very page we draw on.
    uint16_t* framePixels = sheet.GetFrame(0)->pixels.get();
    ReferenceBlit keyed(g_DrawPixels, 800, 600, g_PagePitch, framePixels, c.image.w, c.image.h, kKey, false);
    ReferenceBlit rle(g_DrawPixels, 800, 600, g_PagePitch, framePixels, c.image.w, c.image.h, kKey, true);
    if (!keyed.Error().empty() || !rle.Error().empty()) {
        state.SkipWithError((keyed.Error() + rle.Error()).c_str());
        return;
    }

    auto sdlRound = [&](ReferenceBlit& src) {
        for (const Point& p : c.at) src.Blit(p.x, p.y);
    };
    auto ourRound = [&] {
        for (const Point& p : c.at) sheet.Draw(p.x, p.y, 0, facing);
    };
    // the run-length surface is encoded on its first blit; keep that out
    sdlRound(rle);
    sdlRound(keyed);

    std::vector<double> ours, sdl, sdlRle;
    auto time = [](auto&& f) {
        auto t0 = Clock::now();
        f();
        benchmark::ClobberMemory();
        return std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    };
    for (auto _ : state) {
        double t = time(ourRound);
        ours.push_back(t);
        sdl.push_back(time([&] { sdlRound(keyed); }));
        sdlRle.push_back(time([&] { sdlRound(rle); }));
        state.SetIterationTime(t * 1e-9);
    }
    double o = Median(ours), k = Median(sdl), r = Median(sdlRle);
    state.counters["x_sdl"] = o / k;
    state.counters["x_sdl_rle"] = o / r;
    state.counters["draws"] = double(c.at.size());

    ReleaseDisplay();
}

void BM_DrawFighter(benchmark::State& s) { BlitAgainstSdl(s, 0, 1); }
void BM_DrawFighterMirrored(benchmark::State& s) { BlitAgainstSdl(s, 0, 2); }
void BM_DrawTiles(benchmark::State& s) { BlitAgainstSdl(s, 1, 1); }
void BM_DrawTilesMirrored(benchmark::State& s) { BlitAgainstSdl(s, 1, 2); }
void BM_DrawBackground(benchmark::State& s) { BlitAgainstSdl(s, 2, 1); }
void BM_DrawBackgroundMirrored(benchmark::State& s) { BlitAgainstSdl(s, 2, 2); }
BENCHMARK(BM_DrawFighter)->UseManualTime();
BENCHMARK(BM_DrawFighterMirrored)->UseManualTime();
BENCHMARK(BM_DrawTiles)->UseManualTime();
BENCHMARK(BM_DrawTilesMirrored)->UseManualTime();
BENCHMARK(BM_DrawBackground)->UseManualTime();
BENCHMARK(BM_DrawBackgroundMirrored)->UseManualTime();

}  // namespace
