// The revive offer (59) with its countdown and the use question (62): which
// answer sends which request, byte for byte, and when they keep still.
#include "app/items/ItemUse.h"
#include "app/zone/RevivalMenus.h"
#include "app/kit/YesNoMenus.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissionState.h"
#include "items/ItemMenuFixture.h"
#include "player/ItemQueries.h"
#include "world/Mission.h"
#include "support/WorldResets.h"

namespace {

// Item 600 has a cash price but is not a revival item, so the boss rule can be tried with a cash
// item it must let through. Zone 700 exists only through the definition given in the constructor.
constexpr int kCashItem = 600, kBossMissionZone = 700;
// OK and cancel of menu 59 at (364, 385) and (452, 385); the answers of menu 62 in (314, 434)..(395, 460)
// and (412, 434)..(493, 460).
constexpr int kOkX = 380, kCancelX = 470, kButtonY = 395;
constexpr int kUseX = 350, kNotX = 450, kAnswerY = 445;

// Only 193 lacks a cash price, and that decides the request its use sends: 36 for 193, 102 for the
// other three.
std::string Definitions() {
    return ItemRecord(193, "*TYPE 5\n") + ItemRecord(32, "*TYPE 5\n*CASH_PRICE 10\n") +
           ItemRecord(20019, "*TYPE 5\n*CASH_PRICE 10\n") + ItemRecord(kCashItem, "*TYPE 5\n*CASH_PRICE 10\n");
}

// Request 85: u8 kind 0, u16 x 640, u16 y 480.
const Body kGetUp = {85, 0, 0x80, 2, 0xE0, 1};

class RevivalMenusTest : public ItemMenuFixture {
protected:
    RevivalMenusTest() : ItemMenuFixture(Definitions()) {
        zones.ParseText(Zone(kBossMissionZone, "*MISSIONZONE 1\n*MISSION_TYPE 1\n"));
    }
    // The position must agree with kGetUp, whose numbers go low byte first: 640 is 0x0280, sent as
    // 0x80, 2, and 480 is 0x01E0, sent as 0xE0, 1.
    void SetUp() override {
        ItemMenuFixture::SetUp();
        RegisterRevivalMenus();
        ResetMissionState();
        ResetMissionDevices();
        me->x = 640;
        me->y = 480;
    }
    // The enemy slots are released here because a failed ASSERT leaves a test body early. The
    // mission globals are reset once more so that no later test starts with an ended or cleared
    // mission.
    void TearDown() override {
        ReleaseEnemySlots();
        ResetMissionState();
        ResetMissionDevices();
        ItemMenuFixture::TearDown();
    }

    // Knocked out with the potions put, as the knock-out handling opens the offer.
    void KnockOut() {
        me->hp = 0;
        // This call does more than check: the search also remembers where the potion lies, and OK
        // later uses that place. So a test must put the potion before it calls KnockOut. A failure
        // here leaves only this helper, and the test body goes on.
        ASSERT_TRUE(HasLifePotion());
        g_pUiState->StartReviveCountdown();
        OpenMenu(kMenuRevive);
    }
    // The cash item waiting for its question at (page, slot), as the inventory or the item use leaves it.
    void AskToUse(int page, int slot, int item) {
        // The question keeps comparing the item in the selected slot with g_PendingItemIndex, so
        // the slot and the three globals must agree before the menu opens.
        Put(page, slot, item);
        g_SelectedItemPage = static_cast<int16_t>(page);
        g_SelectedItemSlot = static_cast<int16_t>(slot);
        g_PendingItemIndex = item;
        OpenMenu(kMenuUseConfirm);
    }
};

// ---- 59

TEST_F(RevivalMenusTest, TheCountdownDropsOneASecondHoweverOftenItIsStepped) {
    Put(0, 3, 193);
    KnockOut();
    // 150 steps of 20 ms make 3 seconds, so the countdown goes from 20 to 17. A countdown that
    // dropped by one a step would long have reached 0.
    for (int ms = 0; ms < 3000; ms += 20) {
        clock.Advance(20);
        Step();
    }
    EXPECT_EQ(g_pUiState->reviveCountdownSeconds, 17);
    EXPECT_TRUE(IsMenuOpen(kMenuRevive));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(RevivalMenusTest, TheCountdownRunsUnderAnotherMenuAndGetsUpOnceOnTop) {
    Put(0, 3, 193);
    KnockOut();
    OpenMenu(kCoverMenu);
    // 25 seconds are more than the 20 of the countdown, so this also shows that it stops at 0
    // instead of going negative.
    for (int s = 0; s < 25; ++s) {
        clock.Advance(1000);
        Step();
    }
    EXPECT_EQ(g_pUiState->reviveCountdownSeconds, 0);
    EXPECT_TRUE(IsMenuOpen(kMenuRevive));
    EXPECT_TRUE(Requests().empty());
    // The point lies inside the OK button, whose corner is at (364, 385), so panel ink here means
    // that the button is not drawn.
    EXPECT_EQ(At(370, 390), kPanelInk + 2);  // its panel, no buttons

    CloseTopMenu();
    Step();
    EXPECT_FALSE(IsMenuOpen(kMenuRevive));
    EXPECT_EQ(Bodies(), std::vector<Body>{kGetUp});
}

TEST_F(RevivalMenusTest, OkUsesTheFoundPotionByItsKindAndRestartsTheWipeOutWatch) {
    // After the message number, and the sub number of message 36, come page and slot in two bytes
    // each, low byte first: 1, 0, 4, 0 is page 1, slot 4.
    struct Case {
        std::vector<std::pair<int, int>> held;  // slot, item on page 1
        Body sent;
    } cases[] = {
        {{{4, 193}}, {36, 1, 1, 0, 4, 0}},          // no cash price: message 36 sub 1
        {{{4, 20019}}, {102, 1, 0, 4, 0}},          // cash potion: message 102
        {{{2, 32}, {9, 193}}, {36, 1, 1, 0, 9, 0}}, // 193 is looked for before 32
    };
    for (const Case& c : cases) {
        ResetPopupMenus();
        RecordAnew();
        // Without emptying the page, the 20019 put in slot 4 by the second case would still be
        // held in the third, which fills only slots 2 and 9.
        for (int s = 0; s < kInventoryPageSize; ++s) me->inventory[1][s].Reset();
        for (auto [slot, item] : c.held) Put(1, slot, item);
        KnockOut();
        // Values that differ from the expected ones, so that the checks below can tell a restarted
        // watch from an untouched one.
        g_MissionEnded = 1;
        g_MissionEndTime = 5;
        clock.Advance(400);
        ClickAt(kOkX, kButtonY);
        EXPECT_FALSE(IsMenuOpen(kMenuRevive));
        EXPECT_EQ(Bodies(), std::vector<Body>{c.sent});
        EXPECT_EQ(g_MissionEnded, 0);
        EXPECT_EQ(g_MissionEndTime, clock.now);
    }
}

TEST_F(RevivalMenusTest, OkOnlyClosesWhenThereIsNothingToRevive) {
    struct Case {
        const char* name;
        void (*arrange)(User& me);
    } cases[] = {
        {"alive again", [](User& u) { u.hp = 5; }},
        {"mission already cleared", [](User&) { g_MissionCleared = 1; }},
        {"no potion remembered", [](User&) { g_FoundItemPage = -1; }},
        {"potion gone from its slot", [](User& u) { u.inventory[0][3].Reset(); }},
    };
    // Each case spoils one condition after a complete knock-out. Put and KnockOut restore the
    // potion, the zero hp and the remembered place for the next round, while the cleared flag has
    // to be taken back by hand.
    for (const Case& c : cases) {
        ResetPopupMenus();
        g_MissionCleared = 0;
        Put(0, 3, 193);
        KnockOut();
        c.arrange(*me);
        PressEnter();
        EXPECT_FALSE(IsMenuOpen(kMenuRevive)) << c.name;
        // The key press is used up even though no request goes out, so it cannot reach another
        // menu.
        EXPECT_EQ(g_KeyPressed[VK_RETURN], 0) << c.name;
        EXPECT_TRUE(Requests().empty()) << c.name;
    }
    g_MissionCleared = 0;
}

TEST_F(RevivalMenusTest, CancelGetsUpWithoutThePotion) {
    Put(0, 3, 193);
    KnockOut();
    clock.Advance(400);
    ClickAt(kCancelX, kButtonY);
    EXPECT_FALSE(IsMenuOpen(kMenuRevive));
    // Refusing sends the same request as a countdown that has run out, although the potion is
    // still held.
    EXPECT_EQ(Bodies(), std::vector<Body>{kGetUp});
}

// ---- 62

TEST_F(RevivalMenusTest, TheUseQuestionIgnoresItsAnswersForItsFirst300Ms) {
    AskToUse(3, 11, kCashItem);
    clock.Advance(299);
    PressEnter();
    // An early press is swallowed, not kept, so it cannot answer the question once the delay is
    // over.
    EXPECT_EQ(g_KeyPressed[VK_RETURN], 0);
    ClickAt(kNotX, kAnswerY);
    EXPECT_TRUE(IsMenuOpen(kMenuUseConfirm));
    EXPECT_TRUE(Requests().empty());

    // This brings the 299 ms to 300, the first moment at which an answer counts.
    clock.Advance(1);
    PressEnter();
    EXPECT_FALSE(IsMenuOpen(kMenuUseConfirm));
    EXPECT_EQ(Bodies(), std::vector<Body>({{102, 3, 0, 11, 0}}));
}

TEST_F(RevivalMenusTest, TheUseQuestionsYesUsesAndNoOnlyCloses) {
    for (bool yes : {true, false}) {
        // Drops the request of the Yes round, or the No round would find it and fail.
        RecordAnew();
        AskToUse(3, 11, kCashItem);
        clock.Advance(400);
        ClickAt(yes ? kUseX : kNotX, kAnswerY);
        EXPECT_FALSE(IsMenuOpen(kMenuUseConfirm));
        EXPECT_EQ(Bodies(), yes ? std::vector<Body>({{102, 3, 0, 11, 0}}) : std::vector<Body>{});
    }
}

TEST_F(RevivalMenusTest, TheUseQuestionClosesByItselfWhenTheItemLeavesItsSlot) {
    AskToUse(3, 11, kCashItem);
    Step();
    EXPECT_TRUE(IsMenuOpen(kMenuUseConfirm));
    // Another item in the slot closes the question just as an empty slot does further down; it is
    // not enough that the slot holds something.
    Put(3, 11, 193);
    Step();
    EXPECT_FALSE(IsMenuOpen(kMenuUseConfirm));
    AskToUse(3, 11, kCashItem);
    me->inventory[3][11].Reset();
    Step();
    EXPECT_FALSE(IsMenuOpen(kMenuUseConfirm));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(RevivalMenusTest, ARevivalItemIsRefusedInABossMissionOnceItsBossIsDown) {
    // The slots must exist before g_Enemies[4] is used below.
    CreateEnemySlots();
    // A refusal needs all three at once: the boss mission zone, a revival item and a king without
    // hp. The first case has them all, and each of the others changes just one.
    struct Case {
        int zone;
        int item;
        bool kingAlive;
        bool refused;
    } cases[] = {
        {kBossMissionZone, 32, false, true},
        {kBossMissionZone, 32, true, false},
        {kBossMissionZone, kCashItem, false, false},
        {kMissionZone, 32, false, false},
    };
    for (const Case& c : cases) {
        ResetPopupMenus();
        RecordAnew();
        // The refused case leaves the box open, which would fail the next case's check that no box
        // came up.
        g_MessageBox.open = false;
        me->zone = c.zone;
        g_Enemies[4]->SetKing(true);
        g_Enemies[4]->hp = c.kingAlive ? 100 : 0;
        AskToUse(1, 2, c.item);
        clock.Advance(400);
        PressEnter();
        EXPECT_FALSE(IsMenuOpen(kMenuUseConfirm));
        if (c.refused) {
            EXPECT_EQ(BoxText(), "_TEXT_MSGBOX_CAN_NOT_USE__");
            EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 30);
            EXPECT_TRUE(Requests().empty());
        } else {
            EXPECT_FALSE(g_MessageBox.open);
            EXPECT_EQ(Bodies(), std::vector<Body>({{102, 1, 0, 2, 0}})) << c.zone << " " << c.item;
        }
    }
}

TEST_F(RevivalMenusTest, TheUseQuestionShowsTheCashPanelOnlyForACashItemAndItsButtonsOnlyOnTop) {
    AskToUse(3, 11, kCashItem);
    Step();
    EXPECT_EQ(At(250, 131), kPanelInk + 48);
    EXPECT_EQ(At(320, 440), kButtonInk + 0);
    EXPECT_EQ(At(420, 440), kButtonInk + 3);
    Put(3, 11, 193);  // no cash price: only the answers
    // The pending index has to follow the new item in the slot, or the question would close by
    // itself on the next step.
    g_PendingItemIndex = 193;
    Step();
    EXPECT_EQ(At(250, 131), kBlank);
    EXPECT_EQ(At(320, 440), kButtonInk + 0);
}

TEST_F(RevivalMenusTest, YesToUsingABoughtItemAsksTheUseQuestionForThatItem) {
    RegisterYesNoMenus();
    Put(2, 5, kCashItem);
    // Tab 2 and slot 5 have to come back as page 2 and slot 5 in the final request.
    g_SelectedInventoryTab = 2;
    g_SelectedInventorySlot = 5;
    OpenMenu(kUseBoughtItemMenu);
    clock.Advance(400);
    ClickAt(kOkX, kButtonY);  // Yes of menu 64
    ASSERT_TRUE(IsMenuOpen(kMenuUseConfirm));
    Step();
    EXPECT_TRUE(IsMenuOpen(kMenuUseConfirm));  // it waits for the bought item, not another
    // The use question has only just opened and counts its own 300 ms, so the wait before the
    // first click does not help it.
    clock.Advance(400);
    PressEnter();
    EXPECT_EQ(Bodies(), std::vector<Body>({{102, 2, 0, 5, 0}}));
}

TEST(RevivalItems, TheRevivalItemsOfTheBossMissionRule) {
    for (int item : {32, 193, 194, 20019, 20023, 20025, 20194}) EXPECT_TRUE(IsRevivalItem(item)) << item;
    // Most of these are neighbours of revival items. 20024 lies between 20023 and 20025, which
    // both count, so the rule is a list of single numbers and not a range.
    for (int item : {31, 195, 20195, 20024, 600}) EXPECT_FALSE(IsRevivalItem(item)) << item;
}

}  // namespace
