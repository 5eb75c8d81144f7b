/*
 * Plays the training screen: choosing a partner on the grid, fighting it, and leaving.
 * TrainingPhase switches between grid and fight, while the local player's tutorialStage decides
 * which exits work and what a knock-out leads to. UpdateTrainingScreen handles the clicks on the
 * grid and the leave button, Enter and the end of a fight; DrawTrainingScreen handles Escape and
 * the key scheme switch, so a test must call the one that reads its input. The last test covers
 * the panels' hot keys, which depend on the screen's state.
 */
#include <filesystem>

#include "app/arcade/BotInstall.h"
#include "app/arcade/FrontEnd.h"
#include "app/arcade/PracticeMap.h"
#include "app/arcade/TrainingScreen.h"
#include "app/kit/ScreenKeys.h"
#include "ui/PopupMenu.h"
#include "arcade/ArcadeFixture.h"
#include "core/Options.h"
#include "enemies/Bot.h"
#include "net/RequestType.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"
#include "world/RoomRequests.h"
#include "world/SocialRequests.h"
#include "core/CoreSeams.h"
#include "support/SeamOverride.h"

namespace {

// The partner the screen set up: the fighter type of the one bot on the
// partner's row, nothing without a bot.
std::vector<int> Partners() {
    const BotManager& bots = GetBotManager();
    const Bot* partner = bots.FindByRow(kFirstBotRow);
    // More than one bot also gives an empty list, so a partner left standing beside the new one
    // fails the checks too.
    if (bots.Count() != 1 || !partner) return {};
    return {partner->GetCharacterType()};
}

// Begins at the grid with an old bot on the partner's row and a foreign fighter type, so the tests
// show that choosing replaces the one and leaving resets the other.
class Training : public ArcadeTest {
protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        // a partner still standing from the fight before
        SetupSingleBot(0, kFirstBotRow, 1, kTrainingPartnerX, kTrainingPartnerY, 0);
        GAME_SUN = kStateTraining;
        TrainingPhase = kTrainingPhaseChoosing;
        TrainingFighterType = 4;
        me->characterType = 25;  // whatever the fight left
    }
    // A cell is 71 by 68 pixels, so 35 and 34 reach its middle.
    static void CentreOf(int cell, int& x, int& y) {
        const ScreenRect r = TrainingCellRect(cell);
        x = r.left + 35;
        y = r.top + 34;
    }
    // Sets action, reaction and HP together, the same three fields the robot's defeat is staged
    // with below.
    void KnockOutLocal() {
        me->actionState = 15;
        me->hitReaction = 4;
        me->hp = 0;
    }
    std::vector<std::vector<uint8_t>> StageReports() const { return RequestsOfType(ToByte(RequestType::kTutorialProgress)); }
};

// Cells repeat every 73 pixels across and 70 down. The fifth starts at 224 + 4 * 73 = 516, and the
// sixth wraps to x 224, y 138. The robot's cell is in the third column of the third row, at y 68 +
// 2 * 70 = 208.
TEST_F(Training, GridCellsLayFiveARowFromTheTopLeft) {
    const ScreenRect first = TrainingCellRect(0), fifth = TrainingCellRect(4), sixth = TrainingCellRect(5),
                     robot = TrainingCellRect(kTrainingRobotCell);
    EXPECT_EQ(first.left, 224);
    EXPECT_EQ(first.top, 68);
    EXPECT_EQ(first.right, 295);
    EXPECT_EQ(first.bottom, 136);
    EXPECT_EQ(fifth.left, 516);
    EXPECT_EQ(sixth.left, 224);
    EXPECT_EQ(sixth.top, 138);
    EXPECT_EQ(robot.left, 224 + 2 * 73);
    EXPECT_EQ(robot.top, 208);
}

TEST_F(Training, AClickOnACellTakesItsPartnerAndEveryClickIsUsedUp) {
    // Indexed by cell, with -1 for a cell that offers nobody. Cell 4 is such a gap, so cells 5 and
    // 6 give types 4 and 5.
    const int expected[kTrainingCellCount] = {0, 1, 2, 3, -1, 4, 5, -1, -1, -1, -1, -1, 25};
    for (int cell = 0; cell < kTrainingCellCount; ++cell) {
        SCOPED_TRACE(cell);
        // Removes the bot of the setup or of the round before; otherwise an empty cell would seem
        // to have chosen it.
        GetBotManager().Clear();
        TrainingPhase = kTrainingPhaseChoosing;
        int x, y;
        CentreOf(cell, x, y);
        Click(x, y);
        UpdateTrainingScreen();
        // Holds for the empty cells as well, so the click cannot act again in a later step.
        EXPECT_EQ(g_MouseClicked, 0);
        if (expected[cell] < 0) {
            EXPECT_TRUE(Partners().empty());
            EXPECT_EQ(TrainingPhase, kTrainingPhaseChoosing);
        } else {
            EXPECT_EQ(Partners(), std::vector<int>{expected[cell]});
            EXPECT_EQ(TrainingPhase, kTrainingPhaseFighting);
        }
    }
}

TEST_F(Training, EnterAlwaysPicksTheRobotWhateverTheMouseIsOver) {
    int x, y;
    // Cell 1 would give partner 1 if clicked, so a result of the robot proves that Enter ignores
    // the pointer.
    CentreOf(1, x, y);
    Move(x, y);
    Press(VK_RETURN);
    UpdateTrainingScreen();
    EXPECT_EQ(Partners(), std::vector<int>{kFighterRobot});
    EXPECT_EQ(g_KeyPressed[VK_RETURN], 0);
    EXPECT_EQ(TrainingPhase, kTrainingPhaseFighting);
}

TEST_F(Training, StageTwoGoesStraightToTheRobotWithThePrompt) {
    // No click or key is given: stage 2 alone starts the fight on the first step.
    me->tutorialStage = 2;
    UpdateTrainingScreen();
    EXPECT_EQ(Partners(), std::vector<int>{kFighterRobot});
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_EQ(TrainingPhase, kTrainingPhaseFighting);
}

TEST_F(Training, BeatingTheRobotAtStageTwoEndsTheTutorialWithTheCompletionBox) {
    me->tutorialStage = 2;
    TrainingPhase = kTrainingPhaseFighting;
    User& robot = *FighterRow(kFirstBotRow);  // lying at 0 HP: no bot stands
    robot.actionState = kActHurt;
    robot.hitReaction = kReactLying;
    robot.hp = 0;
    UpdateTrainingScreen();
    EXPECT_EQ(me->tutorialStage, 1);
    EXPECT_EQ(TrainingPhase, kTrainingPhaseChoosing);
    EXPECT_EQ(g_ArcadeModeCleared[0], 1);
    EXPECT_EQ(GetBotManager().Count(), 0);
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 50000);
    EXPECT_EQ(g_MessageBox.mode, kMessageBoxGoToZone322);
    EXPECT_STRNE(g_MessageBox.lines[0], "");
    // One report only, with the new stage 1 as two bytes, low byte first.
    EXPECT_EQ(StageReports(), (std::vector<std::vector<uint8_t>>{{ToByte(RequestType::kTutorialProgress), 1, 0}}));
}

// A loss at stage 3 drops the tutorial to stage 1 and reports it, while the loss at stage 2 in the
// next test keeps the stage and reports nothing.
TEST_F(Training, KnockedOutAtStageThreeReturnsToTheGridAtStageOneWithoutAMessage) {
    me->tutorialStage = 3;
    TrainingPhase = kTrainingPhaseFighting;
    KnockOutLocal();
    UpdateTrainingScreen();
    EXPECT_EQ(TrainingPhase, kTrainingPhaseChoosing);
    EXPECT_EQ(me->tutorialStage, 1);
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(StageReports().size(), 1u);
}

TEST_F(Training, KnockedOutAtStageTwoMeetsTheRobotAgainAtOnce) {
    me->tutorialStage = 2;
    TrainingPhase = kTrainingPhaseFighting;
    KnockOutLocal();
    UpdateTrainingScreen();
    EXPECT_EQ(me->tutorialStage, 2);
    EXPECT_EQ(TrainingPhase, kTrainingPhaseChoosing);
    EXPECT_TRUE(StageReports().empty());
    // The first step only returned to the grid; it takes this second one, still at stage 2, to
    // bring the robot back.
    UpdateTrainingScreen();
    EXPECT_EQ(Partners(), std::vector<int>{kFighterRobot});
}

TEST_F(Training, TheLeaveButtonWorksOnlyAtStageOne) {
    // Stage 1 comes last because it really leaves, and the checks after the loop look at what
    // leaving did.
    for (int stage : {2, 3, 1}) {
        SCOPED_TRACE(stage);
        me->tutorialStage = static_cast<int16_t>(stage);
        TrainingPhase = kTrainingPhaseFighting;  // no grid prompt in the way
        GAME_SUN = kStateTraining;
        Click(770, 580);
        UpdateTrainingScreen();
        EXPECT_EQ(GAME_SUN, stage == 1 ? kStateArcadeMenu : kStateTraining);
    }
    // The setup had put type 25 here, so leaving must have given the player's own fighter back and
    // listed the player in the zone again.
    EXPECT_EQ(me->characterType, kFighterChris);
    EXPECT_TRUE(ZoneUserList(me->zone)->ContainsName("me"));
}

TEST_F(Training, EscapeLeavesOnlyAtStageOne) {
    for (int phase : {kTrainingPhaseChoosing, kTrainingPhaseFighting}) {
        SCOPED_TRACE(phase);
        me->tutorialStage = 3;
        GAME_SUN = kStateTraining;
        TrainingPhase = phase;
        Press(VK_ESCAPE);
        DrawTrainingScreen();
        EXPECT_EQ(GAME_SUN, kStateTraining);
        // The refused press is cleared by hand, so that the exit at stage 1 comes from a fresh
        // one.
        g_KeyPressed[VK_ESCAPE] = 0;
        me->tutorialStage = 1;
        Press(VK_ESCAPE);
        DrawTrainingScreen();
        EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
    }
}

TEST_F(Training, F9SwitchesTheKeySchemeAndSavesButAClickOnlySwitches) {
    namespace fs = std::filesystem;
    fs::create_directories("data");
    TrainingPhase = kTrainingPhaseFighting;
    g_KeyScheme = 0;
    // The click must come before F9: once the file is written, its absence could no longer be
    // checked. The scheme goes from 0 to 1 by click and back to 0 by key.
    Click(710, 580);
    DrawTrainingScreen();
    EXPECT_EQ(g_KeyScheme, 1);
    EXPECT_FALSE(fs::exists("data/Option.cfg"));
    // 0x78 is the Windows virtual key code of F9.
    Press(0x78);
    DrawTrainingScreen();
    EXPECT_EQ(g_KeyScheme, 0);
    EXPECT_TRUE(fs::exists("data/Option.cfg"));
}

// The leave button works only at stage 1, so a way out that kept stage 2 would leave the player
// stuck on the practice screen later. The test therefore goes through both in turn.
TEST_F(Training, EveryWayOutOfTheTutorialLeavesStageOneSoThePracticeScreenCanBeLeft) {
    me->tutorialStage = 2;
    me->zone = kUnplacedZone;
    GAME_SUN = kStateZone;
    OpenMenu(83);
    Press(VK_RETURN);
    MenuStep();
    EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
    EXPECT_EQ(me->tutorialStage, 1);
    GAME_SUN = kStateTraining;
    TrainingPhase = kTrainingPhaseChoosing;
    Click(770, 580);
    UpdateTrainingScreen();
    EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
}

}  // namespace

namespace {

// The screens run the panels' hot keys registered for their state: the field
// inventory on the training screen; on the zone screen the inventory, the
// party list and the quest window, in that order.
TEST_F(Training, TheScreensRunThePanelsKeysRegisteredForTheirState) {
    SeamOverride idle(g_CoreSeams.MenusIdle, &MenusIdle);  // as the program installs it
    // The key is looked up in the player's bindings, so the test holds for whatever key is bound
    // to the inventory.
    const uint8_t inventory = g_pGame->keys[kKeyI];
    Press(inventory);
    UpdateTrainingScreen();
    EXPECT_TRUE(IsMenuOpen(kMenuInventorySlide));
    EXPECT_EQ(g_KeyPressed[inventory], 0);
    CloseAllMenus();

    // the inventory takes the first key of a step and shuts the party list out of it
    const uint8_t party = g_pGame->keys[kKeyP];
    Press(inventory);
    Press(party);
    RunScreenKeys(kStateZone);
    EXPECT_TRUE(IsMenuOpen(kMenuInventorySlide));
    EXPECT_FALSE(IsMenuOpen(kMenuPartyList));
    // The inventory has to be shut before the party key is tried alone, since it keeps the party
    // list from opening.
    CloseAllMenus();
    Press(party);
    RunScreenKeys(kStateZone);
    EXPECT_TRUE(IsMenuOpen(kMenuPartyList));
    // the training screen has no party key
    CloseAllMenus();
    Press(party);
    RunScreenKeys(kStateTraining);
    EXPECT_FALSE(IsMenuOpen(kMenuPartyList));
}

}  // namespace
