// The sample scene of the game folder: it reads, compiles without a box, uses
// every command, and plays to its end drawing the backdrop and the figure.
// With TB_SHOT_DIR set it also leaves a screenshot of the scene there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "support/app/GameReset.h"
#include "app/kit/JpegPictures.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "support/ManualClock.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "ui/MessageBox.h"
#include "ui/UiState.h"
#include "world/SceneTimer.h"
#include "world/VisualScene.h"
#include "writers/SpriteWriter.h"

namespace {

TEST(SampleScene, PlaysEveryCommandToItsEnd) {
    ManualClock clock;
    clock.now = 100000;  // the screenshot waits 2 s from the clock's start
    MessageBoxRecorder boxes;
    InGameFolder folder;
    ASSERT_TRUE(folder.ok());
    ResetGameState();
    CreateUiState();
    OpenDisplayInMemory();
    CreatePage(1, g_ScreenWidth, g_ScreenHeight);
    FetchPagePointer(1);
    g_MessageBox = MessageBoxState{};
    GameData& data = *GameData::Instance();
    data.Held(GameData::kSceneScript) = OwnedHandle(MakeOwned<VisualScene>());
    data.Held(GameData::kSceneTimer) = OwnedHandle(MakeOwned<SceneTimer>());
    VisualScene& scene = *GameData::Instance()->GetSceneScript();

    PlayVisualScene(".\\Visual\\CrystalPrison.VSL", "CrystalPrison.VSL");
    ASSERT_EQ(scene.ObjectCount(), 2);
    EXPECT_EQ(scene.CompileScript(), 1);
    EXPECT_FALSE(g_MessageBox.open);
    std::set<int> opcodes;
    for (int pc = 0; pc < scene.CodeLength();) {
        const int op = scene.Code()[pc];
        opcodes.insert(op);
        static const int words[] = {2, 1, 5, 1, 5, 3, 3, 2, 2, 2, 2, 2, 2, 1, 2, 4, 3, 2, 2};
        ASSERT_TRUE(op >= 0 && op < kSceneOpCount);
        pc += words[op];
    }
    EXPECT_EQ(opcodes.size(), size_t(kSceneOpCount));

    GAME_SUN = kStateVisualScene;
    scene.Start();
    int frames = 0;
    bool shot = false;
    for (; scene.Running() && frames < 2000; ++frames) {
        clock.Advance(20);
        scene.Update();
        ClearPage(1, 0);
        scene.Draw();
        // the figure has walked and stands waiting
        if (!shot && scene.Waiting() && scene.Object(1)->x > 200) {
            shot = true;
            EXPECT_NE(ReadPixel(400, 200), 0);  // the backdrop
            if (const char* dir = std::getenv("TB_SHOT_DIR")) {
                setenv("XDG_DESKTOP_DIR", dir, 1);
                SaveScreenshot();
            }
        }
    }
    EXPECT_TRUE(shot);
    EXPECT_FALSE(scene.Running());
    EXPECT_EQ(GAME_SUN, kStateVisualScene);
    EXPECT_TRUE(boxes.calls.empty());
    data.Held(GameData::kSceneScript) = OwnedHandle();
    data.Held(GameData::kSceneTimer) = OwnedHandle();
    g_VisualSprite.Release();
    DestroyUiState();
}

}  // namespace
