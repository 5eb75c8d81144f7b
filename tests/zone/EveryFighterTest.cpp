// Every fighter type on the sample practice map, headless, driven by one
// fixed script of keys against the training robot through the training
// screen's own step: no type crashes or stays stuck in an action.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/arcade/BotInstall.h"
#include "support/app/GameReset.h"
#include "app/arena/KnockOutReports.h"
#include "app/arcade/PracticeMap.h"
#include "app/arcade/TrainingScreen.h"
#include "core/CommandInput.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/InputLatches.h"
#include "core/Options.h"
#include "enemies/Bot.h"
#include "fight/ActionStates.h"
#include "fight/AttackInput.h"
#include "fight/CommonKeys.h"
#include "fight/FightSeams.h"
#include "fight/HitMessages.h"
#include "fight/MapContact.h"
#include "fight/Projectiles.h"
#include "fight/moves/MoveSets.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "player/CharacterAssetSet.h"
#include "player/FighterDispatch.h"
#include "player/User.h"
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
// At 20 ms a step, 50 steps make one second of game time.
constexpr int kStepMs = 20;
// Longer than any action of any type, the 250-tick reset included.
constexpr int kStuckSteps = 600;

// One line of the script: the keys held for some steps, then released for a while.
struct Press {
    // These are indices into the game's key bindings, looked up in Play(), so the scripts hold
    // whatever the bindings are.
    std::vector<int> keys;
    // Both count steps. With a rest of 0 no step runs between two lines, so a key named in both
    // stays down as far as the game can see: down for 8 steps runs straight into down with Z.
    int held, rest;
};
// Moves, commands of both modes (down 3, right 6, left 4) and the chords.
const std::vector<Press> kSequenceScript = {
    {{kKeyRight}, 30, 2},  {{kKeyLeft}, 10, 2},   {{kKeyZ}, 2, 40},      {{kKeyX}, 2, 40},
    {{kKeyRight, kKeyZ}, 2, 40}, {{kKeyDown}, 8, 0}, {{kKeyDown, kKeyZ}, 2, 40},
    {{kKeyDown}, 2, 1},    {{kKeyRight}, 2, 1},   {{kKeyZ}, 2, 60},      {{kKeyLeft}, 2, 1},
    {{kKeyDown}, 2, 1},    {{kKeyLeft}, 2, 1},    {{kKeyX}, 2, 60},      {{kKeyDown}, 2, 1},
    {{kKeyDown}, 2, 1},    {{kKeyZ}, 2, 60},      {{kKeyDown}, 2, 1},    {{kKeyLeft}, 2, 1},
    {{kKeyA}, 2, 60},      {{kKeyDown}, 2, 1},    {{kKeyDown}, 2, 1},    {{kKeyS}, 2, 60},
    {{kKeyC}, 2, 60},      {{kKeyV}, 2, 120},     {{kKeyUp}, 2, 4},      {{kKeyZ}, 2, 60},
    {{kKeyRight}, 2, 2},   {{kKeyRight}, 10, 0},  {{kKeyRight, kKeyX}, 2, 60},
};
// Both keys of a chord go down in the same step and stay for 6 steps, 120 ms; the 60 steps after
// it give the action 1.2 seconds to play out.
const std::vector<Press> kChordScript = {
    {{kKeyZ, kKeyX}, 6, 60}, {{kKeyX, kKeyC}, 6, 60}, {{kKeyZ, kKeyC}, 6, 60}, {{kKeyC, kKeyV}, 6, 60},
    {{kKeyX, kKeyV}, 6, 60}, {{kKeyA, kKeyS}, 6, 60}, {{kKeyS, kKeyD}, 6, 60}, {{kKeyA, kKeyD}, 6, 60},
    {{kKeyD, kKeyF}, 6, 60}, {{kKeyS, kKeyF}, 6, 60}, {{kKeyV}, 3, 120},
};

struct EveryFighter : PracticeMapFight<> {
    ManualClock clock;
    // Read while the fixture is being built, before the test switches schemes, so TearDown can
    // restore it.
    int savedScheme = g_KeyScheme;

    void TearDown() override {
        g_KeyScheme = savedScheme;
        PracticeMapFight::TearDown();
    }

    // Start-up with every type enabled before the asset sets load.
    void StartGame() {
        PracticeMapFight::StartGame(true);
        if (GameOptions* o = GameData::Instance()->GetGameOptions()) o->bytes[GameOptions::kAltActionKeys] = 1;
    }

    void Enter(int type) {
        User& l = *LocalUser();
        l.accountId = "me";
        l.zone = 0;
        l.present = 1;
        l.beastForm = 0;
        l.premiumGrade = 1;  // the new skills without their items
        l.handAttack = 10;
        l.footAttack = 10;
        SetUserCharacterType(kLocal, type, 0);
        ZoneUserList(0)->AddUser("me", "me", kLocal);
        // Latches and the command buffer are shared, so the end of one type's script could
        // otherwise run into the first command of the next type.
        ResetCommonKeyLatches();
        CommandInput::Reset();
        StartPracticeMap();
        SetupTrainingPartner(kTrainingRobotCell);
    }

    // One record covers a single type over both scripts and the wait after them.
    struct Run {
        int longestAction = 0;  // steps in a row in state 14
        int action = 0;
        int actionsStarted = 0;
    };
    void Step(Run& run) {
        const User& l = *LocalUser();
        // Sampled before the update so that only the step entering the action state counts as a
        // start. An action that follows another with no step in between adds no start and
        // lengthens the same run.
        const bool before = l.actionState == kActAction;
        // A fight that has ended, for instance by a knock-out, is set up again at once, so the
        // rest of the script still has an opponent.
        if (TrainingPhase != kTrainingPhaseFighting) SetupTrainingPartner(kTrainingRobotCell);
        UpdateTrainingScreen();
        clock.Advance(kStepMs);
        const bool in = l.actionState == kActAction;
        run.actionsStarted += in && !before;

        run.action = in ? run.action + 1 : 0;
        run.longestAction = std::max(run.longestAction, run.action);
    }
    void Play(const std::vector<Press>& script, Run& run) {
        const Game& g = *g_pGame;
        for (const Press& p : script) {
            for (int i = 0; i < p.held; ++i) {
                // The whole table is cleared before the line's keys are set, so nothing from an
                // earlier line stays held.
                for (uint8_t& held : g_KeyHeld) held = 0;
                for (int key : p.keys) g_KeyHeld[g.keys[key]] = 1;
                g_AnyKeyDown = 1;
                Step(run);
            }
            // The release happens even when the rest is 0, but the game sees it only if a step
            // follows.
            for (uint8_t& held : g_KeyHeld) held = 0;
            g_AnyKeyDown = 0;
            for (int i = 0; i < p.rest; ++i) Step(run);
        }
    }
};

TEST_F(EveryFighter, EachTypePlaysTheScriptAndComesBackToItsStand) {
    StartGame();
    g_localUserIndex = kLocal;
    g_AppActive = 1;
    g_Minimized = 0;
    // All types play in one running game, so what a type leaves behind has to be reset by Enter().
    for (int type = 0; type < kFighterTypeCount; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        Enter(type);
        ASSERT_EQ(LocalUser()->characterType, type);
        Run run;
        // The key scheme changes between the scripts: 0 for the sequences, 1 for the chords.
        g_KeyScheme = 0;
        Play(kSequenceScript, run);
        g_KeyScheme = 1;
        Play(kChordScript, run);
        // Leaves up to 600 steps, 12 seconds, to return to the stand. The steps go into the same
        // record, so a type stuck in its action throughout reaches 600 and also fails the check
        // that asks for less.
        for (int i = 0; i < kStuckSteps && LocalUser()->actionState != kActStand; ++i) Step(run);
        const User& l = *LocalUser();
        EXPECT_EQ(l.actionState, kActStand);
        EXPECT_LT(run.longestAction, kStuckSteps);
        if (type != kFighterRobot) { EXPECT_GT(run.actionsStarted, 8); }  // the robot has no keys
        EXPECT_GE(l.y, 33);
        EXPECT_GE(l.x, 32);
    }
}

}  // namespace
