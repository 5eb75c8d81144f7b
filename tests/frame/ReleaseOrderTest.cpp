#include <gtest/gtest.h>

#include "app/GameMain.h"
#include "app/GameReset.h"
#include "core/Game.h"
#include "core/Hooks.h"

namespace {

bool g_gameBeforeStep9, g_gameAtStep11;

// The game object goes at its own step of the release, between the ambient
// sounds and the ambient creatures, not after the display.
TEST(ReleaseOrder, TheGameObjectIsDeletedAtItsStep) {
    ResetGameState();
    InstallGameHooks();
    ASSERT_NE(g_pGame, nullptr);
    hooks::ReleaseAmbientSounds.Install([] { g_gameBeforeStep9 = g_pGame != nullptr; });
    hooks::ReleaseAmbientCreatures.Install([] { g_gameAtStep11 = g_pGame != nullptr; });
    ReleaseAll();
    EXPECT_TRUE(g_gameBeforeStep9);
    EXPECT_FALSE(g_gameAtStep11);
    EXPECT_EQ(g_pGame, nullptr);
    ResetGameState();
}

}  // namespace
