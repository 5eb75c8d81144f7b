// The map draw of a full screen beside a plain copy of one whole page,
// measured in the same run: x_copy is a draw's median time over a page copy's.
// Every visible cell has an opaque tile on layer 0, a see-through tile on
// layer 1 and one on layer 2 (kept, never drawn); about a dozen cells of the
// screen carry a marker (gates and exits are a few cells of a map). The camera
// sits off the cell grid, so the edge tiles are clipped.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "PageCopyBench.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "support/MapTiles.h"

namespace {

using pagecopy::RunAgainstCopy;

uint16_t Rgb565(int r, int g, int b) {
    const uint16_t p = static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    return p == kTileKeyColor ? uint16_t(p - 1) : p;
}

struct Scene {
    std::unique_ptr<MapClass> map = std::make_unique<MapClass>();
    Scene() {
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        CreatePage(2, 800, 600);
        FetchPagePointer(1);
        MapClass& m = *map;
        m.Reset();
        m.SetSize(100, 60);
        uint16_t px[kTilePixelCount];
        for (int t = 0; t < 8; ++t) {
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const bool clear = t >= 4 && ((x - 16) * (x - 16) + (y - 16) * (y - 16) > 100 + 20 * t);
                    px[y * 32 + x] = clear ? kTileKeyColor : Rgb565(40 * t + x, 100 + y * 3, 60 + (x ^ y));
                }
            m.SetTileImage(t, px);
        }
        for (int c = 0; c < kMapGridSize; ++c)
            for (int r = 0; r < kMapGridSize; ++r) {
                SetTileAt(m, 0, c, r, (c + r) % 4);
                SetTileAt(m, 1, c, r, 4 + (c * 3 + r) % 4);
                SetTileAt(m, 2, c, r, 4 + (c + r * 5) % 4);
                m.SetAttributeAt(c, r, c % 7 == 3 && r % 5 == 2 ? 102 + (c + r) % 5 : 1);
            }
        Sprite* world = FindInterfaceSheet(kWorldSheetPath);
        std::vector<uint16_t> glow(48 * 32);
        for (size_t i = 0; i < glow.size(); ++i) glow[i] = i % 5 ? Rgb565(200, 180, int(i % 256)) : kTileKeyColor;
        for (int f = 56; f <= 123; ++f) world->SetFrame(f, 48, 32, glow.data());
        Sprite::BuildMaxBlendTables();
        m.SetCamera(1000 + 7, 500 + 9);
    }
    ~Scene() {
        FindInterfaceSheet(kWorldSheetPath)->Release();
        ReleaseDisplay();
    }
};

// A full screen: the tiles of layers 0 and 1 and the markers.
void BM_MapDrawFullScreen(benchmark::State& state) {
    Scene scene;
    RunAgainstCopy(state, [&] { scene.map->Draw(); });
}
BENCHMARK(BM_MapDrawFullScreen);

void BM_MapDrawNoMarkers(benchmark::State& state) {
    Scene scene;
    for (int c = 0; c < kMapGridSize; ++c)
        for (int r = 0; r < kMapGridSize; ++r) scene.map->SetAttributeAt(c, r, 1);
    RunAgainstCopy(state, [&] { scene.map->Draw(); });
}
BENCHMARK(BM_MapDrawNoMarkers);

// The minimap window: 52 x 40 cells scaled to 4 x 4 pixels, then copied onto page 1.
void BM_MinimapDraw(benchmark::State& state) {
    Scene scene;
    scene.map->SetMinimapView(600, 400);
    RunAgainstCopy(state, [&] {
        scene.map->DrawMinimap();
        FetchPagePointer(1);
    });
}
BENCHMARK(BM_MinimapDraw);

}  // namespace
