// A whole sparring fight on the sample practice map: the local Cro, driven by
// a scripted key pattern, against a Cro bot, through the training screen's
// own step, the fighter dispatch and the bot manager.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "app/arcade/BotInstall.h"
#include "support/app/GameReset.h"
#include "app/arena/KnockOutReports.h"
#include "app/arcade/PracticeMap.h"
#include "app/arcade/TrainingScreen.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/CommandInput.h"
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

namespace {

constexpr int kLocal = 2;
constexpr int kStepsPerSecond = 50;
constexpr int kCroCell = 0;

// Result of one fight. The default comparison covers every field, so two equal outcomes agree in
// the hash of all steps and not just in the ending.
struct Outcome {
    int steps = 0;
    bool localDown = false;
    bool botDown = false;
    int localHp = 0, botHp = 0;
    uint64_t trace = 0;  // both rows, hashed every step
    bool operator==(const Outcome&) const = default;
};

struct BotMatch : PracticeMapFight<> {

    // Plays one fight from a fresh game and returns its outcome. The seed is set before the
    // fighters are, so random draws made while placing them repeat as well.
    Outcome Play(uint32_t seed) {
        StartGame();
        ManualClock clock;
        GameSrand(seed);
        User& l = EnterSparringPlayer(kLocal, 0);
        SetupTrainingPartner(kCroCell);
        EXPECT_EQ(GetBotManager().Count(), 1);
        const User& b = *FighterRow(kFirstBotRow);
        EXPECT_EQ(b.characterType, kFighterCro);
        EXPECT_EQ(b.handAttack, 150);

        Outcome o;
        // The limit is 60 times 50, so 3000 steps; a fight that reaches it without a knock-out
        // returns with both sides standing.
        for (int step = 0; step < 60 * kStepsPerSecond; ++step) {
            SparringStep(step, l, b, clock, o.trace);
            o.steps = step + 1;
            // Hit points are copied after each step and before the phase is checked, so the
            // outcome includes the step that ended the fight.
            o.localHp = l.hp;
            o.botHp = b.hp;
            // either knock-out sends the screen back to the partner grid
            if (TrainingPhase != kTrainingPhaseFighting) break;
        }
        o.localDown = o.localHp <= 0;
        o.botDown = o.botHp <= 0;
        return o;
    }
};

TEST_F(BotMatch, ACroAgainstACroBotEndsWithAKnockOutAndReplaysAlike) {
    const Outcome first = Play(20261212);
    EXPECT_LT(first.steps, 60 * kStepsPerSecond);
    // The two must differ, so exactly one fighter is down; a double knock-out fails just as a draw
    // on time would.
    EXPECT_NE(first.localDown, first.botDown);
    EXPECT_EQ(TrainingPhase, kTrainingPhaseChoosing);
    // Runs in the same process on purpose: state left over from the first fight that StartGame
    // does not reset would show up as a different trace.
    const Outcome second = Play(20261212);
    EXPECT_EQ(first, second);
}

}  // namespace
