#include <gtest/gtest.h>

#include "app/frame/AppSeams.h"
#include "app/frame/GameMain.h"
#include "app/frame/ShutDown.h"
#include "app/frame/GameReset.h"
#include "core/Game.h"
#include "support/SeamOverride.h"

namespace {

bool g_gameAtStep4, g_gameAtStep15;

// The game object goes at its own step of the release, after the maps and
// the enemies and before the network and the display, watched through two
// steps that nothing fills yet (the dungeon's world map, the game server's
// socket).
TEST(ReleaseOrder, TheGameObjectIsDeletedAtItsStep) {
    ResetGameState();
    InstallGameHooks();
    ASSERT_NE(g_pGame, nullptr);
    {
        SeamOverride before(g_AppSeams.ReleaseDungeonWorldMap, [] { g_gameAtStep4 = g_pGame != nullptr; });
        SeamOverride after(g_AppSeams.ReleaseGameServerSocket, [] { g_gameAtStep15 = g_pGame != nullptr; });
        ReleaseAll();
    }
    EXPECT_TRUE(g_gameAtStep4);
    EXPECT_FALSE(g_gameAtStep15);
    EXPECT_EQ(g_pGame, nullptr);
    ResetGameState();
}

}  // namespace
