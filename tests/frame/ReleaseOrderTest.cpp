#include <gtest/gtest.h>

#include <string>

#include "app/frame/GameMain.h"
#include "app/frame/ShutDown.h"
#include "support/app/GameReset.h"
#include "core/Game.h"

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

}  // namespace
