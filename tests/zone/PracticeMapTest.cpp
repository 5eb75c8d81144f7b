/*
 * Checks the start of the practice map from the sample game folder, the loading of the effect
 * templates and the quest panel's fold button on the training screen. The fixture prepares a local
 * player in zone 0 with an in-memory display and the field and fight services. StartPracticeMap
 * then replaces that state, and the tests read the result from globals such as the player row, the
 * map, the sprites and the managers. The fold button test goes on from there and drives the
 * training screen's step with mouse clicks under a manual clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/frame/GameDataInit.h"
#include "support/app/GameReset.h"
#include "app/arena/KnockOutReports.h"
#include "app/arcade/PracticeMap.h"
#include "app/frame/seams/FightSeamsInstall.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "effects/AfterEffectList.h"
#include "effects/ParticleSystem.h"
#include "fight/Projectiles.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "player/User.h"
#include "support/TempDir.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "world/WorldInstall.h"
#include "world/WorldRows.h"
#include "world/Zone.h"
#include "app/rooms/RoomSheets.h"
#include "app/arcade/BotInstall.h"
#include "app/arcade/TrainingScreen.h"
#include "enemies/Bot.h"
#include "support/QuestProbe.h"
#include "support/SeamOverride.h"
#include "ui/PopupMenu.h"
#include "core/InputLatches.h"
#include "items/QuestWindow.h"
#include "support/ManualClock.h"

namespace {

constexpr int kLocal = 2;

struct Practice : ::testing::Test {
    InGameFolder game;
    void SetUp() override {
        ASSERT_TRUE(game.ok());
        ResetGameState();
        OpenDisplayInMemory();
        CreateRowsAndFilters();
        g_localUserIndex = kLocal;
        // Position, hp, visibility and type are given values that the practice start has to change
        // or record, so a step it left out would show in the checks.
        User& l = *LocalUser();
        l.accountId = "me";
        l.characterType = 3;
        l.x = 700;
        l.y = 300;
        l.zone = 0;
        l.hp = 5;
        l.visible = 0;
        ZoneUserList(0)->AddUser("other", "other", 9);
        ZoneUserList(0)->AddUser("me", "me", kLocal);
        g_FightEnabled = 1;
        InstallFieldServices();
        InstallFightSeams();
        g_RoomReturnX = g_RoomReturnY = 0;
    }
    SeamOverrides seams;
    void TearDown() override {
        ClearHooks();
        // The practice start loads these global sprites, so they are released here and do not
        // carry over into the next test.
        g_SingleModeSprite.Release();
        ZoneBackground.Release();
        g_BackgroundSprite.Release();
        ResetGameState();
    }
};

TEST_F(Practice, TheArcadeChoiceEntersTheTrainingScreenOnThePracticeMap) {
    // A projectile, a bot and an open menu are put in place first; the zero counts checked later
    // would prove nothing without them.
    GetProjectileManager().Spawn(9, 43, 100, 100, 1, 5, 4);
    ASSERT_EQ(GetProjectileManager().Count(), 1);
    SetupSingleBot(0, kFirstBotRow, 1, kTrainingPartnerX, kTrainingPartnerY, 0);
    OpenMenu(17);
    StartPracticeMap();
    EXPECT_EQ(GAME_SUN, kStateTraining);
    EXPECT_EQ(TrainingPhase, kTrainingPhaseChoosing);
    EXPECT_EQ(TrainingFighterType, 3);
    // the map, the screen sheet, the zone background and the full-screen background
    EXPECT_TRUE(RecentMapProblems().empty());
    // The sample map's width limit tells that the practice map itself was loaded.
    EXPECT_LT(g_FieldMap.max_x, 500);
    EXPECT_GE(g_SingleModeSprite.FrameCount(), 24);
    EXPECT_EQ(ZoneBackground.GetWidth(0), 800);
    EXPECT_EQ(g_BackgroundSprite.FrameCount(), 2);
    // the return point is where the player stood before the practice start;
    // no bot, menu or projectile is left
    EXPECT_EQ(g_RoomReturnX, 700);
    EXPECT_EQ(g_RoomReturnY, 300);
    EXPECT_EQ(GetBotManager().Count(), 0);
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(GetProjectileManager().Count(), 0);
    const User& l = *LocalUser();
    EXPECT_EQ(l.hp, l.GetMaxHp());
    EXPECT_EQ(l.x, kPracticeStartX);
    EXPECT_EQ(l.y, kPracticeStartY);
    EXPECT_EQ(l.visible, 1);
    EXPECT_EQ(l.actionState, kActStand);
    // The row's type is replaced for the practice, while TrainingFighterType above keeps the 3 the
    // player came with.
    EXPECT_EQ(l.characterType, kFighterKangHyuk);
    EXPECT_EQ(g_MapInfo->zone, kMainVillageZone);
    EXPECT_EQ(g_FightEnabled, 0);
    EXPECT_EQ(g_pGame->GetKi(), kPracticeStartKi);
    // Only the local player leaves the zone's user list; the other row entered by the fixture must
    // remain.
    EXPECT_FALSE(ZoneUserList(0)->ContainsIndex(kLocal));
    EXPECT_TRUE(ZoneUserList(0)->ContainsIndex(9));
}

TEST_F(Practice, TheEffectTemplatesOfTheGameFolderLoad) {
    ParticleSystem& ps = ParticleSystem::Instance();
    AfterEffectList& ae = AfterEffectList::Instance();
    ps.LoadTemplates();
    ae.LoadTemplates();
    // Every template slot must have at least one animation, and the index is printed to tell which
    // slot failed.
    for (int i = 0; i < kParticleTemplateCount; ++i) EXPECT_GT(ps.Template(i).AnimationCount(), 0) << i;
    for (int i = 0; i < kAfterEffectTemplateCount; ++i) EXPECT_GT(ae.Template(i).AnimationCount(), 0) << i;
}

// The training screen runs the quest panel's fold button first in its step:
// only while a quest is tracked, and only where the button stands for the
// panel's state.
TEST_F(Practice, TheQuestPanelsFoldButtonFoldsOnlyWhileAQuestIsTracked) {
    ManualClock clock;
    StartPracticeMap();
    // The quest probe is created at the first row that needs a tracked quest and lives until the
    // test ends, so the row without a quest has to come first.
    std::optional<QuestProbe> tracked;
    ASSERT_EQ(GAME_SUN, kStateTraining);
    // The button stands at x 615 while the panel is unfolded and at 785 while it is folded.
    // Starting unfolded, the tracked clicks at 785, 615, 615 and 785 leave the panel unfolded,
    // folded, folded and unfolded, so a click where the button no longer stands changes nothing.
    const struct {
        bool tracked;
        int x, y;
        uint8_t unfoldedAfter;
    } clicks[] = {
        {false, 615, 250, 1},  // no quest: no button
        {true, 785, 250, 1},   // where the folded panel's button would be
        {true, 615, 250, 0},   // folds
        {true, 615, 250, 0},   // its button has moved
        {true, 785, 250, 1},   // unfolds
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << c.tracked << " " << c.x);
        if (c.tracked && !tracked) tracked.emplace();
        clock.Advance(400);  // past the click gate
        g_MouseX = c.x;
        g_MouseY = c.y;
        // The click is set again for each row, so every step gets one of its own whatever became
        // of the last.
        g_MouseClicked = 1;
        UpdateTrainingScreen();
        EXPECT_EQ(g_QuestWindow.panelUnfolded, c.unfoldedAfter);
    }
}

}  // namespace
