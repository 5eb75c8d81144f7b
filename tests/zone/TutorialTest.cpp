/*
 * Drives the tutorial course and the ground items by writing global state directly, stepping the
 * real code and reading that state back. The course tests place the course at a lesson and
 * substep, run Update and Draw a counted number of times, and check gate, prompt, transition and
 * target count at the exact step they change. The item tests build a small map with a floor, drop
 * records on it and count the pick-up requests sent. Both fixtures share the local fighter, the
 * game state and the dropped-item list, so what a test changes there must be set up or undone
 * around it.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "ZoneScreenFixture.h"
#include "app/zone/DroppedItems.h"
#include "app/zone/Tutorial.h"
#include "app/zone/ZoneScreen.h"
#include "app/zone/TutorialCourse.h"
#include "net/RequestType.h"
#include "ui/UiResources.h"
#include "media/Draw16.h"
#include "app/zone/ZoneContent.h"
#include "app/kit/YesNoMenus.h"
#include "app/frame/seams/EnemiesSeamsInstall.h"
#include "app/frame/seams/FightSeamsInstall.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "enemies/Bot.h"
#include "enemies/EnemiesSeams.h"
#include "enemies/EnemyDrops.h"
#include "enemies/EnemySlots.h"
#include "fight/ActionStates.h"
#include "fight/CommonKeys.h"
#include "fight/FightSeams.h"
#include "fight/KeyChords.h"
#include "core/InputLatches.h"
#include "ui/MessageBox.h"
#include "world/MapClass.h"

namespace {

// Fixture for the course itself. It puts the fighter at x 100, facing right, so a test that needs
// a position check to pass moves me->x itself.
struct TutorialTest : ZoneScreenTest {
    void SetUp() override {
        // The base set-up runs first because the lines below write through me and put the real
        // fight and enemies seams in place for the handlers under test.
        ZoneScreenTest::SetUp();
        InstallFightSeams();
        InstallEnemiesSeams();
        Enter(15);
        me->x = 100;
        me->y = 639;
        me->facing = kFacingRight;
        g_AppActive = 1;
        g_Minimized = 0;
        g_KeyScheme = 1;
    }
    void TearDown() override {
        // The held keys are globals and would carry into the next test; the bots are cleared
        // before the base fixture is torn down.
        for (uint8_t& held : g_KeyHeld) held = 0;
        GetBotManager().Clear();
        ZoneScreenTest::TearDown();
    }
    TutorialState& S() { return Tutorial::State(); }
    // Jumps straight to a substep without running the ones before it. The chapter is derived from
    // the step so the two agree, and a running transition is dropped. Gate, targetCount, taskDone
    // and messageCounter stay as they were, so a test that depends on them sets them or compares
    // with an earlier reading.
    void At(int step, int substep) {
        S().step = step;
        S().substep = substep;
        S().chapter = Tutorial::ChapterOf(step);
        S().transition = TutorialTransition{};
    }
    // Steps of the course, each drawn once as the zone screen does.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            Tutorial::Update();
            // Drawing is part of the timing: the success picture is counted in drawn frames, so
            // steps without Draw would not bring it to its end.
            Tutorial::Draw();
        }
    }
    // Holds exactly the given slots, as all others are released first. The slots go through the
    // game's own key table, so the tests do not depend on which physical keys are bound.
    void Hold(std::initializer_list<KeySlot> slots) {
        for (uint8_t& held : g_KeyHeld) held = 0;
        for (KeySlot s : slots) g_KeyHeld[g_pGame->keys[s]] = 1;
    }
    // A press is stored apart from the held keys, so Hold neither sets nor clears it.
    void PressEnter() { g_KeyPressed[VK_RETURN] = 1; }
    // The local fighter's attack box over the whole screen in front of it.
    void ArmAttack(int actionId) {
        me->bodyCollision.SetBox(0, CollisionBox{0, -20, -100, 80, 0, 1});
        me->motion = 0;
        me->bodyAni.Reset();
        me->actionState = kActAction;
        // The action id decides whether a hit counts: lesson 1 refuses 1 and takes 0, lesson 2
        // takes 3.
        me->actionId = static_cast<uint8_t>(actionId);
    }
};

// ---- the player

// The fighter choice leaves the player out of the spawn protection: through
// the lessons its body is drawn plainly, never with the protection's blink.
TEST_F(TutorialTest, TheChosenFighterIsDrawnWithoutTheProtectionBlink) {
    PrepareLocalFighter(0);
    At(kLessonWalk, 0);
    const BodyProbe body(0, *me);
    int tinted = 0;
    // A blink tints some frames and leaves others plain, so a single sample could miss it; thirty
    // steps are sampled and none may be tinted.
    for (int step = 0; step < 30; ++step) {
        Tutorial::Update();
        tinted += body.DrawTinted() ? 1 : 0;
    }
    EXPECT_EQ(tinted, 0);
}

// ---- the gate

struct GateCase {
    // The value written to the tutorial's gate; -1 closes it.
    int gate;
    std::initializer_list<KeySlot> keys;
    int state;  // the action state after one step of the handlers
};

TEST_F(TutorialTest, TheGateDecidesWhichMoveTheKeyHandlersAllow) {
    // The rows sit on both sides of a change. Jumping is refused at 3, allowed at 4 and refused
    // again at 7, and walking is open at 0 but shut at 10, so a higher gate does not simply keep
    // the earlier moves.
    const GateCase cases[] = {
        {-1, {kKeyRight}, kActStand}, {0, {kKeyRight}, kActWalkRight}, {10, {kKeyRight}, kActStand},
        {3, {kKeyUp}, kActStand},     {4, {kKeyUp}, kActJump},         {7, {kKeyUp}, kActStand},
        {2, {kKeyC}, kActStand},      {3, {kKeyC}, kActGuard},         {9, {kKeyDown}, kActStand},
        {10, {kKeyDown}, kActCrouch},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.gate);
        // The latches and the action left by the previous row would otherwise decide the next one.
        ResetCommonKeyLatches();
        me->ResetAction();
        me->actionState = kActStand;
        S().gate = c.gate;
        // The fight code reads the gate through this seam, so it must report the very value just
        // set.
        EXPECT_EQ(g_FightSeams.TutorialStep(), c.gate);
        Hold(c.keys);
        HandleCommonFighterInput(me->characterType);
        EXPECT_EQ(me->actionState, c.state);
    }
}

TEST_F(TutorialTest, AWalkingPlayerStopsAtOnceWhenAMessageWaits) {
    At(0, 3);
    // The gate is opened first, so that the -1 below is proved to come from the step and not from
    // the starting state.
    S().gate = 0;
    me->actionState = kActWalkRight;
    Run(1);
    EXPECT_EQ(S().gate, -1);
    EXPECT_TRUE(S().prompt);
    EXPECT_EQ(me->actionState, kActStand);
    PressEnter();
    Run(1);
    EXPECT_FALSE(S().prompt);
    EXPECT_EQ(S().messageCounter, 1);
    EXPECT_TRUE(S().transition.active);
}

// ---- transitions

TEST_F(TutorialTest, ATransitionCompletesInTheStepItsCountReachesTheDelay) {
    At(0, 0);
    // The delay here is 60 steps: after 59 the transition is still active, and the 60th both ends
    // it and moves the substep.
    Run(59);
    EXPECT_EQ(S().substep, 0);
    EXPECT_TRUE(S().transition.active);
    Run(1);
    EXPECT_EQ(S().substep, 1);
    EXPECT_FALSE(S().transition.active);
}

TEST_F(TutorialTest, ASuccessWaitsForItsPictureThenCountsTheDelay) {
    At(0, 6);
    // Far enough right to meet this substep's position check at once. From this step to the change
    // of substep takes 101 steps: 60 with the picture, 1 that clears the flag and 40 of delay.
    me->x = 520;
    Run(1);
    ASSERT_TRUE(S().transition.success);
    Run(59);
    EXPECT_TRUE(S().transition.success);  // 60 drawn frames of the picture
    Run(1);  // the step that sees the picture ended only clears the flag
    EXPECT_FALSE(S().transition.success);
    Run(39);
    EXPECT_EQ(S().substep, 6);
    Run(1);
    EXPECT_EQ(S().substep, 7);
}

TEST_F(TutorialTest, TheGuideWalksOnAndThePlayerFollowsIntoTheNextChapter) {
    At(0, 10);
    PressEnter();
    Run(1);
    ASSERT_TRUE(S().transition.guideWalk);
    Run(20);  // 5 px a step up to above 99
    EXPECT_EQ(S().guideState, 2);
    EXPECT_EQ(S().cameraMode, 1);
    EXPECT_EQ(S().gate, 0);
    // Overshoots the edge at 800. The step puts the player back to 800 plus the body width and
    // moves the camera from mode 1 to 2; the lesson changes later, once the following steps have
    // run.
    me->x = 830;  // walked past the next chapter's edge
    Run(1);
    EXPECT_EQ(me->x, 800 + me->bodyWidth);
    EXPECT_EQ(S().cameraMode, 2);
    Run(60);
    EXPECT_EQ(S().step, 1);
    EXPECT_EQ(S().substep, 0);
    EXPECT_EQ(S().guideState, 1);
    EXPECT_EQ(S().chapter, 1);
}

// ---- targets

TEST_F(TutorialTest, TargetsCountTwoPerSuccessAndTheirWallsHold) {
    At(1, 3);
    // Beyond the first wall, so one step must bring the fighter back to 1045 less the body width.
    me->x = 1100;
    Run(1);
    EXPECT_EQ(me->x, 1045 - me->bodyWidth);
    ArmAttack(1);  // the kick is the wrong key here
    Run(1);
    EXPECT_EQ(S().targetCount, 0);
    ArmAttack(0);
    Run(1);
    EXPECT_EQ(S().targetCount, 2);
    // Run steps the tutorial alone, so the test takes the fighter out of the attack itself before
    // the long wait.
    me->actionState = kActStand;
    // Long enough for the picture's 60 drawn frames, the step that clears the flag and the delay
    // behind them.
    Run(101);
    ASSERT_EQ(S().substep, 4);
    PressEnter();
    Run(1);
    ASSERT_EQ(S().step, 2);
    PressEnter();
    Run(40);
    ASSERT_EQ(S().substep, 1);
    me->x = 1300;
    Run(1);
    EXPECT_EQ(me->x, 1205 - me->bodyWidth);
    ArmAttack(3);
    Run(1);
    // The count runs on across lessons: 2 from the first target plus 2 from this one.
    EXPECT_EQ(S().targetCount, 4);
    EXPECT_TRUE(S().transition.nextStep);
}

// ---- robots

TEST_F(TutorialTest, RobotHitsCountOnlyInTheStepTheyHappen) {
    At(12, 0);
    g_EnemiesSeams.TutorialRobotHit(8);  // skill 1 in the lesson of skill 2
    EXPECT_FALSE(S().taskDone);
    g_EnemiesSeams.TutorialRobotHit(10);
    EXPECT_TRUE(S().taskDone);
    Run(1);  // the flag is cleared as the step starts
    EXPECT_FALSE(S().taskDone);
    // The hit was reported before the step, so it was wiped before the check could see it and no
    // transition began.
    EXPECT_FALSE(S().transition.active);

    struct Hit {
        int step;
        int kind;
        bool counts;
    };
    // Kinds 2 and 18 count in lesson 11, 15 in lesson 14 and 17 in lesson 15; the two refused rows
    // pair a valid kind with a lesson it does not belong to.
    for (const Hit& h : {Hit{11, 2, true}, Hit{11, 18, true}, Hit{11, 15, false}, Hit{14, 15, true},
                         Hit{15, 17, true}, Hit{13, 17, false}}) {
        At(h.step, 0);
        // At leaves this flag alone and no step runs here to clear it, so a counted row would leak
        // into the next.
        S().taskDone = false;
        Tutorial::OnBotHitByProjectile(h.kind);
        EXPECT_EQ(S().taskDone, h.counts) << h.step << " " << h.kind;
    }
}

TEST_F(TutorialTest, TheSkillFiveLessonKeepsTheKiFull) {
    At(15, 1);
    // Starts from empty, so a full ki after one step can come from nothing but the lesson's
    // refill.
    g_pGame->SetKi(0);
    Run(1);
    EXPECT_GE(g_pGame->GetKi(), me->GetMaxKi());
    EXPECT_EQ(S().gate, 15);
}

// ---- the end

TEST_F(TutorialTest, TheLastStepFinishesAHundredStepsAfterTheFinalMessage) {
    At(17, 0);
    g_DroppedItems.AddRecord(1, 193, 300, 300, 0, 0);
    me->SetHp(1, 0);
    // One step short of the end: the 101st step leaves the zone, restores full health and empties
    // the ground list.
    Run(100);
    EXPECT_EQ(GAME_SUN, kStateZone);
    Run(1);
    EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
    EXPECT_EQ(me->tutorialStage, 1);
    EXPECT_EQ(me->hp, me->GetMaxHp());
    EXPECT_EQ(g_DroppedItems.Count(), 0);
}

// The zone draws the robot hint over the final bout while the robot is
// introduced and while the fight runs, and nowhere else.
TEST_F(TutorialTest, TheRobotHintPanelIsDrawnOnlyWhileTheHintIsShown) {
    Sprite& sheet = *FindInterfaceSheet(".\\Data\\Tutorial.spr");
    const uint16_t panel = MakeColor16(0, 0, 248), words = MakeColor16(248, 248, 0);
    std::vector<uint16_t> p(40 * 20, panel), w(20 * 10, words);
    // Solid colours in two different sizes let one pixel tell the panel and another the words.
    sheet.SetFrame(13, 40, 20, p.data());
    sheet.SetFrame(14, 20, 10, w.data());
    const uint16_t ground = MakeColor16(0, 248, 0);
    struct Case {
        int substep;
        bool transition, shown;
    } cases[] = {{2, false, false}, {3, false, true}, {4, false, true}, {4, true, false}, {5, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.substep);
        At(kLessonFinalBout, c.substep);
        S().transition.active = c.transition;
        // Repainted for each case, or a panel drawn earlier would still be there when the hint is
        // hidden.
        ClearPage(1, ground);
        DrawZoneContent();
        EXPECT_EQ(Tutorial::IsBotHintShown(), c.shown);
        // the panel is see-through: neither the ground nor the panel's own colour
        const uint16_t under = ReadPixel(12, 12);
        EXPECT_EQ(under != ground, c.shown);
        EXPECT_NE(under, panel);
        EXPECT_EQ(ReadPixel(36, 44) == words, c.shown);
    }
    // The sheet is looked up, not owned by the test, so its frames are emptied again for later
    // users.
    sheet.SetFrame(13, 0, 0, nullptr);
    sheet.SetFrame(14, 0, 0, nullptr);
}

// In the zone screen's order the menus take their input first: Enter answers
// the skip question and the message underneath keeps waiting; under a menu
// that takes no Enter (the quick menu) the message is confirmed.
TEST_F(TutorialTest, EnterAnswersTheSkipQuestionFirstAndOtherwiseTheMessage) {
    RegisterTutorialSkipMenu();
    for (const int menu : {int(kMenuQuick), int(kMenuTutorialSkip)}) {
        SCOPED_TRACE(menu);
        // The skip pass ends in the arcade menu and the quick menu stays open, so each pass
        // restores the zone and closes the menus.
        GAME_SUN = kStateZone;
        CloseAllMenus();
        At(0, 3);
        Run(1);
        ASSERT_TRUE(S().prompt);  // the walk lesson's first message waits for Enter
        // Read before the press because At does not reset the counter.
        const int messages = S().messageCounter;
        OpenMenu(menu);
        PressEnter();
        UpdateZoneScreen();
        // Enter is used up in both cases; what differs is who took it. The skip menu closes and
        // ends the course, while the quick menu stays open and the message counter rises by one.
        EXPECT_FALSE(KeyPressed(VK_RETURN));
        const bool skip = menu == kMenuTutorialSkip;
        EXPECT_EQ(S().messageCounter, messages + (skip ? 0 : 1));
        EXPECT_EQ(GAME_SUN, skip ? kStateArcadeMenu : kStateZone);
        EXPECT_EQ(IsMenuOpen(menu), !skip);
    }
}

// Past x 6270 at the course's end the gate hint blinks over the player, as
// on a gate; short of it, nothing.
TEST_F(TutorialTest, TheCourseEndShowsTheGateHint) {
    for (const int x : {6200, 6300}) {
        At(kLessonEnd, 1);
        me->x = x;
        // Zeroed so that one draw shows the difference: the blink counter goes to 1 past 6270 and
        // stays 0 short of it.
        g_Zone.gateBlink = 0;
        DrawZoneScreen();
        EXPECT_EQ(g_Zone.gateBlink, x > 6270 ? 1 : 0) << x;
    }
}

TEST_F(TutorialTest, TheSkipMenuEndsThroughFinish) {
    At(5, 2);
    AddBot(0, 400, kFighterRobot, 5620, 640, 0);
    // Called in mid-lesson with a robot present, to show that leaving early also removes the bots
    // and returns the fighter to standing.
    Tutorial::Finish();
    EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
    EXPECT_EQ(me->tutorialStage, 1);
    EXPECT_EQ(GetBotManager().Count(), 0);
    EXPECT_EQ(me->actionState, kActStand);
}

// ---- dropped items

struct DroppedItemsTest : ZoneScreenTest {
    // Item 500 has a stack limit of 99, so a held one can take more. The tables live as long as
    // the fixture.
    LentTables items{ItemRecord(193) + ItemRecord(349) + ItemRecord(500, "*MAX_ITEM_COUNT 99\n") + ItemRecord(501)};

    void SetUp() override {
        ZoneScreenTest::SetUp();
        MapClass& map = CurrentMap();
        map.SetSize(60, 30);
        // The attribute grid is two cells larger than the map each way, and map cell 0 is at index
        // 2. With 32-pixel cells, row 22 therefore has its top at (22 - 2) * 32 = 640, just below
        // the player's y of 639.
        for (int c = 0; c < 62; ++c)
            for (int r = 0; r < 32; ++r) map.SetAttributeAt(c, r, r == 22 ? kAttrFloor : kAttrEmpty);
        me->x = 310;
        me->y = 639;
        me->inventoryPages = 1;
        g_pGame->pickUpPressed = 1;
        g_pUiState->pickUpHint = 0;
        g_DroppedItems.Clear();
        if (!EnemySlot(0)) CreateEnemySlots();  // the request names enemy slot 0
    }
    void TearDown() override {
        g_DroppedItems.Clear();
        ZoneScreenTest::TearDown();
    }
    // The default y of 606 is the resting height, 640 - 34, so such an item does not fall. The
    // returned reference points into the list and must not be used after a Clear.
    UserListEntry& Drop(int item, int x = 300, int y = 606) {
        g_DroppedItems.AddRecord(7, item, x, y, 0, 0);
        return g_DroppedItems.Entries().back();
    }
    // Fills the one page that SetUp grants, so no free slot is left.
    void FillInventory() {
        for (int s = 0; s < kInventoryPageSize; ++s) Put(s, 193);
    }
};

TEST_F(DroppedItemsTest, AFallingItemLandsOnTheCellTop) {
    ASSERT_TRUE(g_DroppedItems.AddRecord(3, 193, 300, 550, 1, 6));
    ASSERT_EQ(g_DroppedItems.Count(), 1);
    UserListEntry& e = g_DroppedItems.Entries()[0];
    EXPECT_EQ(e.y, 550);
    // A speedX of 0 marks a landed item; the cap of 200 keeps the test from hanging if it never
    // lands.
    for (int i = 0; i < 200 && e.speedX != 0; ++i) UpdateDroppedItems(g_DroppedItems);
    EXPECT_EQ(e.speedX, 0);
    EXPECT_EQ(e.y, 640 - 34);
    EXPECT_TRUE(g_DroppedItems.RemoveByIndex(3));
}

TEST_F(DroppedItemsTest, WallsPushAnItemOutOneCellAStep) {
    MapClass& map = CurrentMap();
    // Index 14 is map column 12, x 384 to 415, and the loop stops above the floor row. The item at
    // 360 goes one cell left to 328, and the one at 430 one cell right to 462.
    for (int r = 0; r < 22; ++r) map.SetAttributeAt(12 + 2, r, kAttrWall);
    UserListEntry& right = Drop(193, 360);  // the wall is on its right
    UpdateDroppedItems(g_DroppedItems);
    EXPECT_EQ(right.x, 328);
    g_DroppedItems.Clear();
    UserListEntry& left = Drop(193, 430);  // on its left
    UpdateDroppedItems(g_DroppedItems);
    EXPECT_EQ(left.x, 462);
}

TEST_F(DroppedItemsTest, ThePickUpNeedsACrouch) {
    Drop(193);
    UpdateDroppedItems(g_DroppedItems);
    EXPECT_EQ(g_pUiState->pickUpHint, 1);
    EXPECT_TRUE(RequestsOfType(ToByte(RequestType::kItemPickUp)).empty());
    // A standing player gets the hint but keeps the press, so the crouch below can still use it.
    EXPECT_EQ(g_pGame->pickUpPressed, 1);
    me->actionState = kActCrouch;
    UpdateDroppedItems(g_DroppedItems);
    EXPECT_EQ(RequestsOfType(ToByte(RequestType::kItemPickUp)).size(), 1u);
    EXPECT_EQ(g_pGame->pickUpPressed, 0);
}

// The tutorial's course asks for one ground item: the request goes out once
// until the flag is cleared again (the course's start), and only there.
TEST_F(DroppedItemsTest, TheTutorialZoneAsksForOneItemUntilItsFlagIsCleared) {
    InstallEnemiesSeams();
    Tutorial::Reset();
    me->actionState = kActCrouch;
    const auto pickUps = [this] { return RequestsOfType(ToByte(RequestType::kItemPickUp)).size(); };
    // Each try renews the press, which a sent request uses up, and leaves exactly one item on the
    // ground. The request count is a running total, hence 1, 1, 2, 3.
    const auto tryPickUp = [this] {
        g_DroppedItems.Clear();
        g_pGame->pickUpPressed = 1;
        Drop(193);
        UpdateDroppedItems(g_DroppedItems);
    };
    const int field = me->zone;
    me->zone = kTutorialZone;
    tryPickUp();
    EXPECT_EQ(pickUps(), 1u);
    EXPECT_TRUE(Tutorial::IsPickUpSent());
    tryPickUp();
    EXPECT_EQ(pickUps(), 1u) << "the flag holds the second one back";
    Tutorial::SetPickUpSent(false);
    tryPickUp();
    EXPECT_EQ(pickUps(), 2u);
    me->zone = field;
    tryPickUp();
    EXPECT_EQ(pickUps(), 3u) << "elsewhere the flag plays no part";
    Tutorial::Reset();
}

TEST_F(DroppedItemsTest, AFullInventoryRefusesAllButTheAlwaysItemAndAHeldStack) {
    struct Case {
        int item;
        bool sent;
    };
    FillInventory();
    // Slot 0 now holds a stackable item, so the page is still full but 500 has somewhere to go.
    // 349 passes without any room, and 501 is refused.
    Put(0, 500);
    me->actionState = kActCrouch;
    for (const Case& c : {Case{501, false}, Case{349, true}, Case{500, true}}) {
        SCOPED_TRACE(c.item);
        g_DroppedItems.Clear();
        const size_t messages = GetSystemMessageList().Count();
        const size_t requests = RequestsOfType(ToByte(RequestType::kItemPickUp)).size();
        g_pGame->pickUpPressed = 1;
        // Zeroed so that the 10 set by a refusal shows. Messages and requests pile up over the
        // cases and are compared with their earlier counts.
        g_MessageBox.g_MessageBoxDelay = 0;
        Drop(c.item);
        UpdateDroppedItems(g_DroppedItems);
        EXPECT_EQ(g_MessageBox.g_MessageBoxDelay, c.sent ? 0 : 10);
        EXPECT_EQ(RequestsOfType(ToByte(RequestType::kItemPickUp)).size(), requests + (c.sent ? 1 : 0));
        EXPECT_EQ(GetSystemMessageList().Count(), messages + (c.sent ? 0 : 1));
        // The press is used up by a refusal too, so one press gives one message.
        EXPECT_EQ(g_pGame->pickUpPressed, 0);
    }
}

}  // namespace
