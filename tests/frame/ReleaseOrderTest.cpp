#include <gtest/gtest.h>

#include <string>

#include "app/frame/GameMain.h"
#include "app/frame/ShutDown.h"
#include "app/frame/StartUp.h"
#include "app/rooms/RoomSheets.h"
#include "core/Game.h"
#include "core/Input.h"
#include "effects/LightOverlay.h"
#include "enemies/MissileDraw.h"
#include "player/FishingDraw.h"
#include "hud/HudSprites.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "player/PetSheets.h"
#include "support/ManualClock.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "support/app/GameReset.h"

namespace {

// The game object goes at its own step of the release, after the maps and
// the enemies and before the network and the display: watched while the
// steps run one by one, at the dungeon's world map and the game server's
// socket.
TEST(ReleaseOrder, TheGameObjectIsDeletedAtItsStep) {
    ResetGameState();
    InstallGameHooks();
    ASSERT_NE(g_pGame, nullptr);
    bool gameAtDungeonMap = false, gameAtSocket = true;
    for (const ReleaseStep& step : ReleaseSteps()) {
        if (std::string(step.what) == "dungeon world map") gameAtDungeonMap = g_pGame != nullptr;
        if (std::string(step.what) == "game-server socket") gameAtSocket = g_pGame != nullptr;
        step.release();
    }
    EXPECT_TRUE(gameAtDungeonMap);
    EXPECT_FALSE(gameAtSocket);
    EXPECT_EQ(g_pGame, nullptr);
    ResetGameState();
}

// The start-up makes the light overlay with the world objects; the release
// lets go of it and of every sheet the start-up and the screens loaded.
TEST(ReleaseOrder, ShutDownReleasesWhatTheStartUpAndTheScreensLoaded) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    MessageBoxRecorder boxes;
    ResetGameState();
    InstallGameHooks();
    ReleaseLightOverlay();
    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    CreatePage(2, 800, 600);
    {
        // the interval timer starts with the world objects, and page 2 keys on cyan
        ManualClock clock;
        CreateWorldObjects();
        EXPECT_FALSE(IntervalTimerElapsed(1));
        clock.Advance(1);
        EXPECT_TRUE(IntervalTimerElapsed(1));
    }
    ASSERT_NE(GetPage(2), nullptr);
    EXPECT_TRUE(GetPage(2)->colorKeyed);
    EXPECT_EQ(GetPage(2)->colorKey, MakeColor16(0, 255, 255));
    EXPECT_EQ(g_LightBuffer.size(), 800u * 600u);
    EXPECT_FALSE(g_DistanceTable.empty());
    LoadHudSprites();
    LoadEnemyMissileSheets();
    LoadRoomSheet();
    EXPECT_TRUE(boxes.calls.empty());
    struct Sheet {
        const char* what;
        int (*frames)();
    } const sheets[] = {
        {"HUD", [] { return Hud().gradeA.FrameCount(); }},
        {"fishing", [] { return FishingGameSheet() ? FishingGameSheet()->FrameCount() : 0; }},
        {"pets", [] { return PetSheet(0) ? PetSheet(0)->FrameCount() : 0; }},
        {"enemy missiles", [] { return EnemyMissileSheet(0)->FrameCount(); }},
        {"room", [] { return g_RoomMarkSprite.FrameCount(); }},
    };
    for (const Sheet& sheet : sheets) ASSERT_GT(sheet.frames(), 0) << sheet.what;
    ReleaseAll();
    for (const Sheet& sheet : sheets) EXPECT_EQ(sheet.frames(), 0) << sheet.what;
    EXPECT_TRUE(g_LightBuffer.empty());
    ResetGameState();
}

}  // namespace
