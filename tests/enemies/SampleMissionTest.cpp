// The sample game's arcade dungeon as a mission, on its own zone and enemy
// tables: each stage is set up on entry, cleared once its enemies are gone,
// and its board leads on to the next stage, and after the last back to the
// arcade menu.
#include <memory>
#include <vector>

#include "EnemyFixture.h"
#include "core/Game.h"
#include "core/InputLatches.h"
#include "enemies/EnemiesSeams.h"
#include "enemies/EnemyInstall.h"
#include "enemies/MissionInstall.h"
#include "enemies/MissionResult.h"
#include "enemies/MissionState.h"
#include "enemies/SlowMotion.h"
#include "enemies/WorldSeamsInstall.h"
#include "support/MissionReset.h"
#include "ui/UiOverlays.h"
#include "ui/UiState.h"
#include "world/Mission.h"
#include "world/Zone.h"
#include "support/SeamOverride.h"

namespace {

std::vector<int> g_marked;

class SampleMissionTest : public EnemyTest {
protected:
    SeamOverrides seams;
    void SetUp() override {
        EnemyTest::SetUp();
        game_ = std::make_unique<Game>();
        g_pGame = game_.get();
        CreateUiState();
        InstallEnemies();
        InstallMissionDevices();
        InstallWorldSeamsFromEnemies();
        ResetMissionRun();
        g_marked.clear();
        seams.Put(g_EnemiesSeams.MarkArcadeModeCleared, [](int mode) { g_marked.push_back(mode); });
    }
    void TearDown() override {
        ClearHooks();
        ResetMissionRun();
        g_MissionRunning = 0;
        DestroyUiState();
        g_pGame = nullptr;
        EnemyTest::TearDown();
    }
    void ClickNextZone() {
        clock_.Advance(1000);
        g_MouseX = CenterOnScreenX(kPanelWidth) + 100;
        g_MouseY = 270;
        g_MouseClicked = 1;
    }
    std::unique_ptr<Game> game_;
};

TEST_F(SampleMissionTest, TheFourStagesPlayInTurnAndTheLastLeadsBackToTheArcadeMenu) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    ASSERT_TRUE(SampleTablesLent());
    int zone = 429;
    for (int stage = 1; stage <= 4; ++stage) {
        SCOPED_TRACE(zone);
        GAME_SUN = kStateZone;
        Row(0).zone = static_cast<int16_t>(zone);
        SetupZone(zone);
        ASSERT_EQ(g_MissionRunning, 1);
        EXPECT_EQ(g_MissionBoardOn, 0);
        CheckMissionCleared();
        EXPECT_EQ(g_MissionEnded, 0);  // its enemies are there
        for (Enemy* e : g_Enemies) e->hp = 0;
        CheckMissionCleared();
        ASSERT_EQ(g_MissionBoardOn, 1);
        EXPECT_EQ(g_MissionFailed, 0);
        EXPECT_EQ(g_SlowMotion->stagedOn, 1);
        EXPECT_EQ(g_marked.size(), static_cast<size_t>(stage));
        // the 10-second board, then the panel
        clock_.Advance(kBoardPhaseMs);
        g_MissionResultBoard->Update();
        g_MissionResultBoard->Update();
        ClickNextZone();
        g_MissionResultBoard->Update();
        if (stage < 4) {
            ASSERT_EQ(g_pUiState->fadeAction, kFadeActionChangeZone);
            EXPECT_EQ(g_pUiState->fadeTargetZone, zone + 1);
            zone = g_pUiState->fadeTargetZone;
            g_pUiState->fadeAction = kFadeActionNone;
        } else {
            EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
        }
    }
    EXPECT_EQ(g_marked.back(), kArcadeDungeonMode);
}

}  // namespace
