// One step of a crowded place's projectiles beside a plain copy of one whole
// page, measured in the same run: 1,000 live projectiles of twenty owners,
// of the kinds drawn from the six named sheets, each moved, animated and drawn
// on screen. Expired ones are replaced so the count stays at 1,000; x_copy is
// a step's median time over a page copy's.
#include <benchmark/benchmark.h>

#include <vector>

#include "PageCopyBench.h"
#include "fight/AsciiMap.h"
#include "fight/Projectiles.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "player/CharacterAssetSet.h"
#include "player/User.h"
#include "ui/UiResources.h"
#include "writers/SpriteWriter.h"

namespace {

using pagecopy::RunAgainstCopy;

constexpr int kLive = 1000;
constexpr int kOwners = 20;
constexpr int kKinds[] = {0, 1, 3, 5, 16, 21};
constexpr int kTypes[] = {0, 5, 11, 15, 14};
const char* const kSheets[] = {".\\Data\\0\\CroJang.spr", ".\\Data\\5\\HikaruJang.spr", ".\\Data\\11\\RaizinJang.spr",
                               ".\\Data\\3\\KangHyukJang.spr", ".\\Data\\2\\Caribbeanjang.spr"};

struct Scene {
    int spawned = 0;
    Scene() {
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        CreatePage(2, 800, 600);
        FetchPagePointer(1);
        BuildAsciiMap({"..........................."});
        CreateUserRows();
        std::vector<uint16_t> ball(40 * 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ball[size_t(y * 40 + x)] = (x - 20) * (x - 20) + (y - 20) * (y - 20) < 300 ? uint16_t(0xF800 + x) : 0x07FF;
        for (const char* path : kSheets)
            for (int f = 0; f < 4; ++f) FindInterfaceSheet(path)->SetFrame(f, 40, 40, ball.data());
        AniRecord a;
        a.lastFrame = 3;
        for (int f = 0; f < 4; ++f) a.slots.push_back(AniSlot{f, 20, 20, 20, 1});
        const std::vector<uint8_t> ani = BuildAniFile("Jang.ani", 21, std::vector<AniRecord>(8, a));
        for (int type : kTypes) g_CharacterAssetSets[type].jang.LoadFromMemory("Jang.ani", "Jang.ani", 21, ani);
        GetProjectileManager().Clear();
        TopUp();
    }
    ~Scene() {
        GetProjectileManager().Clear();
        for (int type : kTypes) g_CharacterAssetSets[type].jang.Clear();
        for (const char* path : kSheets) FindInterfaceSheet(path)->Release();
        ReleaseDisplay();
    }
    void TopUp() {
        ProjectileManager& m = GetProjectileManager();
        while (m.Count() < kLive) {
            const int n = spawned++;
            m.Spawn(n % kOwners, kKinds[n % 6], 40 + (n * 37) % 720, 80 + (n * 53) % 440, 1 + n % 2, 100, 0);
        }
    }
};

void BM_ProjectilesStep(benchmark::State& state) {
    Scene scene;
    RunAgainstCopy(state, [&] {
        GetProjectileManager().Update();
        GetProjectileManager().Draw();
        scene.TopUp();
    });
}
BENCHMARK(BM_ProjectilesStep);

}  // namespace
