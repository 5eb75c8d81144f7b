// One step of 2,000 live enemy missiles, effects and floating numbers: the
// list's update and all six draw passes, beside a plain copy of one page.
// Missiles that end (boomerangs, played-out sparks) are replaced after each
// step, so the list stays full. The clock stands still: nothing times out.
#include <benchmark/benchmark.h>

#include <vector>

#include "PageCopyBench.h"
#include "core/GameState.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/MissileDraw.h"
#include "enemies/MissileManager.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "writers/SpriteWriter.h"
#include "writers/game/EnemyTableWriter.h"

namespace {

using pagecopy::RunAgainstCopy;

constexpr int kLive = 2000;
// looping flyers, boomerangs, a bouncer, a roller
constexpr int kKinds[] = {5, 90, 68, 26};

// Fills the sheet with count copies of one picture in which every seventh pixel is the key colour,
// so the draws meet short opaque runs. A 24 x 24 frame has 576 pixels, of which 83 are keyed.
void SolidFrames(Sprite& sheet, int count, int w, int h, uint16_t colour) {
    std::vector<uint16_t> px(size_t(w * h));
    for (size_t i = 0; i < px.size(); ++i) px[i] = i % 7 ? colour : kSpriteKeyColor;
    for (int f = 0; f < count; ++f) sheet.SetFrame(f, w, h, px.data());
}

struct Scene {
    EnemyMissileManager manager;
    EnemyMissileTable table;
    int serial = 0;

    Scene() {
        plat::SetClock([] { return 5000u; });
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        GAME_SUN = kStateZone;
        g_FieldMap.SetSize(100, 60);
        // Both values are written over the whole grid, so no attribute of an earlier map is left:
        // rows 20 and below get 1, the rows above get 0.
        for (int c = 0; c < kMapGridSize; ++c)
            for (int r = 0; r < kMapGridSize; ++r) g_FieldMap.SetAttributeAt(c, r, r >= 20 ? 1 : 0);
        g_FieldMap.origin_x = 400;
        g_FieldMap.origin_y = 100;

        AniRecord motion;
        motion.lastFrame = 5;
        for (int f = 0; f < 6; ++f) motion.slots.push_back(AniSlot{f, 12, 12, 12, 2});
        const std::vector<uint8_t> ani = BuildAniFile("B.ani", 21, std::vector<AniRecord>(7, motion));
        // The templates, the sheets and the lent table must all be ready before TopUp spawns the
        // first missiles at the end of this constructor.
        for (int t : {0, kHitSparkTemplate, kEffectTemplate, kLavaTemplate})
            manager.Template(t).LoadFromMemory("B.ani", "B.ani", 21, ani);
        SolidFrames(*EnemyMissileSheet(1), 6, 24, 24, 0x7BEF);
        SolidFrames(*EnemyMissileSheet(kLavaSheetIndex), 6, 32, 48, 0xF800);
        SolidFrames(EnemyEffectSheet(), 6, 64, 64, 0x001F);
        SolidFrames(*FindInterfaceSheet(".\\data\\Number.spr"), 44, 16, 20, 0xFFE0);
        SolidFrames(*FindInterfaceSheet(".\\Data\\pak.spr"), 6, 48, 48, 0x07E0);

        std::vector<EnemyMissileRecord> records;
        for (int kind : kKinds) {
            EnemyMissileRecord r;
            r.base.INDEX = kind;
            r.base.SPRITE_INDEX = 1;
            r.base.BOSS_ACC_X = 3;
            r.base.BOSS_ACC_Y = kind == 68 ? 2.0f : 0.0f;
            records.push_back(r);
        }
        std::string text;
        EnemyMissileTableText(records, text);
        table.ParseText(text);
        LendMissileTable(&table);
        GameSrand(7);
        TopUp();
    }
    ~Scene() {
        // The table is a member and is destroyed after this body, so the global pointer to it is
        // withdrawn first. The sheets are held outside the scene and are released by hand.
        LendMissileTable(nullptr);
        ReleaseEnemyMissileSheets();
        FindInterfaceSheet(".\\data\\Number.spr")->Release();
        FindInterfaceSheet(".\\Data\\pak.spr")->Release();
        ReleaseDisplay();
        plat::SetClock(nullptr);
    }

    // Half table missiles, the rest effects, sparks, lava and numbers.
    void TopUp() {
        // The loop ends only when the count reaches 2,000, so it relies on the spawn calls adding
        // to the list. The serial number runs on between calls, so replacements continue the same
        // pattern.
        while (manager.Count() < size_t(kLive)) {
            const int n = serial++;
            // Spreads the spawns over x from 400 to 1199 and y from 150 to 599. For n = 30, x is
            // 400 + 1110 % 800 = 710 and y is 150 + 1590 % 450 = 390.
            const int x = 400 + n * 37 % 800, y = 150 + n * 53 % 450;
            switch (n % 8) {
            case 0: case 1: case 2: case 3:
                // The kind changes once per group of eight: n from 0 to 7 takes kind 5, n from 8
                // to 15 takes kind 90, and all four have had their turn after 32.
                manager.SpawnEnemyMissile(x, y, 1 + n % 2, kKinds[n / 8 % 4], 10, 0, -1, 0);
                break;
            case 4: manager.SpawnEffect(x, y, 136 + n % 4, n % 4); break;
            case 5: manager.SpawnHitSpark(x, y, 132 + n % 3, n % 3); break;
            case 6: manager.SpawnLava(x, y); break;
            default: manager.SpawnFloatingNumber(x, y, n % 5000, kMissileEnemyNumber, 900); break;
            }
        }
    }

    // The list is refilled between the update and the drawing, so the six passes always work on a
    // full list. A new missile is therefore drawn once before its first update.
    void Step() {
        manager.UpdateAll();
        TopUp();
        manager.DrawPass1();
        manager.DrawPass2();
        manager.DrawPass3();
        manager.DrawPass4();
        manager.DrawAll();
        manager.DrawPass5();
    }
};

void BM_EnemyMissileStep2000(benchmark::State& state) {
    // Building the scene, with its first 2,000 spawns, is not measured, but the refilling inside
    // Step is.
    Scene scene;
    RunAgainstCopy(state, [&] { scene.Step(); });
}
BENCHMARK(BM_EnemyMissileStep2000);

}  // namespace
