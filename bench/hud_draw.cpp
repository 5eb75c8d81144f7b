// Fifty fighters of a zone drawn on one page, each with its body and effect
// layer, its name tag and its HP gauge, beside a plain copy of one whole page
// measured in the same run: x_copy is a frame's median time over a page copy's.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "PageCopyBench.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Options.h"
#include "hud/UserDraw.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "player/User.h"
#include "ui/UiResources.h"
#include "writers/SpriteWriter.h"

namespace {

// Builds one in-memory scene of synthetic sprites, animations and user rows, then hands its draw
// call to the page-copy timer. The scene's constructor points global sheets and the game pointer
// at its own members, the draw goes through those globals, and the destructor unhooks them. Setup
// therefore has to finish before the first draw, and the scene has to outlive the last one.
constexpr int kFighters = 50;

uint16_t Rgb565(int r, int g, int b) { return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); }

// A figure of w x h with a see-through surround, like a fighter frame.
std::vector<uint16_t> Figure(int w, int h, int shade) {
    std::vector<uint16_t> px(size_t(w) * h, kSpriteKeyColor);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = x - w / 2;
            // The figure's half-width alternates down the rows: for w = 70, twelve rows reach 24
            // pixels either side of the centre, the next four only 17. Rows 0 to 4 stay in the key
            // colour.
            if (dx * dx * 4 < (w / 2) * (w / 2) * (1 + (y % 16 < 12)) && y > 4) px[size_t(y) * w + x] = Rgb565(shade, 90 + y, 60 + x);
        }
    return px;
}

struct Scene {
    Sprite body, effect;
    Game game;
    // Read before the constructor body replaces the global, so the destructor can put the earlier
    // pointer back.
    Game* savedGame = g_pGame;

    Scene() {
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        CreateUiFonts();
        Sprite::BuildMaxBlendTables();
        for (int f = 0; f < 8; ++f) {
            const std::vector<uint16_t> px = Figure(70, 96, 40 + 20 * f);
            body.SetFrame(f, 70, 96, px.data());
            const std::vector<uint16_t> fx = Figure(40, 30, 200);
            effect.SetFrame(f, 40, 30, fx.data());
        }
        Sprite& bar = *FindInterfaceSheet(".\\Data\\Bar.spr");
        const std::vector<uint16_t> frame(61 * 4, Rgb565(90, 90, 90)), fill(59 * 2, Rgb565(0, 220, 60));
        bar.SetFrame(5, 61, 4, frame.data());
        for (int b = 0; b < 3; ++b) bar.SetFrame(b, 59, 2, fill.data());
        g_FighterSheets[0].body = &body;
        g_FighterSheets[0].effect = &effect;
        g_pGame = &game;
        GAME_SUN = kStateZone;
        g_ShowEffects = 1;
        CreateUserRows();
        AniRecord motion;
        motion.lastFrame = 7;
        // Eight slots, 0 to 7, to agree with lastFrame = 7 and the eight frames set in each sheet.
        for (int f = 0; f < 8; ++f) motion.slots.push_back(AniSlot{f, 35, 35, 92, 3});
        // Twenty copies of the same motion, so that row % 20 below is an index the file holds.
        const std::vector<uint8_t> ani = BuildAniFile("Body.ani", 8, std::vector<AniRecord>(20, motion));
        for (int row = 0; row < kFighters; ++row) {
            User& u = *UserRowForBench(row);
            u.present = 1;
            u.visible = 1;
            u.zone = 0;
            u.characterType = 0;
            u.mobileId = -1;
            // Runs from 200 for row 0 to 1425 for row 49, so the rows differ in HP.
            u.hp = 200 + row * 25;
            u.bodyWidth = 20;
            u.bodyHeight = 90;
            u.facing = static_cast<uint8_t>(1 + row % 2);
            u.nickname = "Fighter" + std::to_string(row);
            u.bodyAni.LoadFromMemory("Body.ani", "Body.ani", 8, ani);
            u.effectAni.LoadFromMemory("Body.ani", "Body.ani", 8, ani);
            u.bodyAni.Play(row % 20, false);
        }
    }
    ~Scene() {
        // The sheet entry points at members of this object, so it is cleared before they are
        // destroyed.
        g_FighterSheets[0] = {};
        g_pGame = savedGame;
        DeleteUiFonts();
        ReleaseDisplay();
    }
    static User* UserRowForBench(int row) { return &GameData::Instance()->GetUsers()[row]; }

    void DrawAll() {
        for (int row = 0; row < kFighters; ++row) {
            User& u = *UserRowForBench(row);
            u.bodyAni.Play(u.bodyAni.CurrentAnimation(), true);
            // Ten fighters to a line: row 23 lands at x 285, y 360, and the last, row 49, at 735,
            // 580, still within the 800 x 600 page.
            UserDraw::Draw(row, 60 + (row % 10) * 75, 140 + (row / 10) * 110, 0, -1, 0);
        }
    }
};

void BM_DrawFiftyFighters(benchmark::State& state) {
    Scene scene;
    pagecopy::RunAgainstCopy(state, [&] { scene.DrawAll(); });
}
BENCHMARK(BM_DrawFiftyFighters);

}  // namespace
