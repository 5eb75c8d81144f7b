// Sparring fights on the sample practice map between a local fighter and a
// bot of the same type, for Goliat, Ryol, Kyle, Raizin and Sarb in both
// forms: the local fighter's keys go through its move set's input and both
// rows through its update, under the training screen's own step.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/arcade/BotInstall.h"
#include "support/app/GameReset.h"
#include "app/arena/KnockOutReports.h"
#include "app/arcade/PracticeMap.h"
#include "app/arcade/TrainingScreen.h"
#include "core/CommandInput.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/InputLatches.h"
#include "enemies/Bot.h"
#include "fight/CommonKeys.h"
#include "fight/HitMessages.h"
#include "fight/MapContact.h"
#include "fight/Projectiles.h"
#include "fight/moves/MoveSets.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "platform/GameRandom.h"
#include "player/CharacterAssetSet.h"
#include "player/FighterDispatch.h"
#include "player/User.h"
#include "player/UserHash.h"
#include "player/UserMovement.h"
#include "player/UserOperations.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"
#include "ui/UiResources.h"
#include "world/UserList.h"
#include "world/WorldInstall.h"
#include "world/WorldRows.h"
#include "world/Zone.h"
#include "world/ZoneTable.h"
#include "zone/PracticeGame.h"
#include "app/arcade/BotInstall.h"

namespace {

constexpr int kLocal = 2;
constexpr int kStepsPerSecond = 50;
constexpr int kSteps = 120 * kStepsPerSecond;

struct Outcome {
    int steps = 0;
    int localHp = 0, botHp = 0;
    bool sawAction = false;  // either row ran a move of its set
    uint64_t trace = 0;
    bool operator==(const Outcome&) const = default;
};

struct BotMatchTypes : PracticeMapFight<::testing::TestWithParam<std::pair<int, bool>>> {
    // the option record's preset leaves some of these types switched off
    void StartGame() { PracticeMapFight::StartGame(true); }

    Outcome Play(int type, bool beast, uint32_t seed) {
        StartGame();
        ManualClock clock;
        GameSrand(seed);
        User& l = EnterSparringPlayer(kLocal, type);
        // these types have no cell on the partner grid: the bot is set up directly
        l.ResetAction();
        SetupSingleBot(0, kFirstBotRow, type, kTrainingPartnerX, kTrainingPartnerY, 0);
        TrainingPhase = kTrainingPhaseFighting;
        EXPECT_EQ(GetBotManager().Count(), 1);
        User& b = *FighterRow(kFirstBotRow);
        EXPECT_EQ(b.characterType, type);
        l.beastForm = b.beastForm = beast ? 1 : 0;

        Outcome o;
        for (int step = 0; step < kSteps; ++step) {
            SparringStep(step, l, b, clock, o.trace);
            o.steps = step + 1;
            o.localHp = l.hp;
            o.botHp = b.hp;
            o.sawAction = o.sawAction || l.actionState == kActAction || b.actionState == kActAction;
            EXPECT_LE(l.actionState, 19);
            EXPECT_LE(b.actionState, 19);
            if (TrainingPhase != kTrainingPhaseFighting) break;
        }
        return o;
    }
};

TEST_P(BotMatchTypes, TheFightRunsOnBothRowsMoveSetsAndReplaysAlike) {
    const auto [type, beast] = GetParam();
    const Outcome first = Play(type, beast, 20261212);
    EXPECT_TRUE(first.sawAction);
    // the moves hit: one side is knocked out within two minutes
    EXPECT_LT(first.steps, kSteps);
    EXPECT_NE(first.localHp <= 0, first.botHp <= 0);
    EXPECT_EQ(TrainingPhase, kTrainingPhaseChoosing);
    const Outcome second = Play(type, beast, 20261212);
    EXPECT_EQ(first, second);
}

INSTANTIATE_TEST_SUITE_P(Types, BotMatchTypes,
                         ::testing::Values(std::pair{6, false}, std::pair{7, false}, std::pair{9, false},
                                           std::pair{10, false}, std::pair{10, true}, std::pair{11, false}),
                         [](const auto& info) {
                             return "Type" + std::to_string(info.param.first) + (info.param.second ? "Beast" : "");
                         });

}  // namespace
