/*
 * Plays the card and item mixing screens through their global state, much as a player would. A
 * test opens a screen, fills its slots or boxes, sets a click and calls that screen's update, then
 * looks for either a message box or a fee menu. Enter on the menu leads to a request, whose
 * recorded bytes are compared. The slots, input flags, menus and message box are shared globals,
 * so the fixture resets them around each test, and a stepped clock stands in for real time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/mixing/CardMix.h"
#include "app/mixing/ItemMix.h"
#include "app/mixing/MixingScreens.h"
#include "app/mixing/MixingWindow.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "items/InventoryPanelState.h"
#include "items/MixState.h"
#include "items/PlayFixture.h"
#include "support/ItemStateReset.h"
#include "support/QuestProbe.h"
#include "support/SeamOverride.h"
#include "ui/UiOverlays.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Equipment above 8989 of grades 3, 7 and 10 (the mixable kind), a battle and
// a dungeon item of grade 7, and the materials.
constexpr int kGrade3 = 9003, kGrade7 = 9007, kGrade7b = 9008, kGrade10 = 9010, kLevel20 = 9020, kOldSword = 5000,
              kPotion = 300, kDungeonItem = 9107, kBattleItem = 9207;

// Builds the item text the whole fixture runs on. kOldSword and kDungeonItem get the same fields
// as kGrade7, so where a screen treats them differently, the index alone makes the difference.
std::string Definitions() {
    std::string t;
    auto equip = [&](int index, int grade, const std::string& more = "") {
        t += ItemRecord(index, "*TYPE " + std::to_string(grade) + "\n*EQUIP_TYPE 1\n*USE_TYPE 2\n" + more);
    };
    equip(kGrade3, 3);
    equip(kGrade7, 7);
    equip(kGrade7b, 7);
    equip(kGrade10, 10);
    equip(kLevel20, 7, "*REQUEST_LEVEL 20\n");
    equip(kOldSword, 7);
    equip(kDungeonItem, 7);
    // USE_TYPE 1 is what sets the battle item apart from the other equipment, which has 2; the use
    // type checks below rest on it.
    t += ItemRecord(kBattleItem, "*TYPE 7\n*EQUIP_TYPE 1\n*USE_TYPE 1\n");
    t += ItemRecord(kPotion);
    // Materials need no fields, because the screens tell them apart by index. An index used as a
    // material in a new test has to be added here to have a record.
    for (int i : {8209, 8210, 8211, 5189, 5190, 8193, 8199, 8207, 8218, 8523, 8526, 8529, 11000, 11012, 8011})
        t += ItemRecord(i);
    return t;
}

// Holds the shared set-up and the small helpers that stand in for mouse, keyboard and inventory.
// Tests write straight to the mixing globals, so whatever they touch must be covered by the resets
// here.
class MixingWindowTest : public PlayFixture {
protected:
    MixingWindowTest() : PlayFixture(Definitions()) {}
    // The base set-up comes first, since the last lines write to the player. Clearing the message
    // list lets tests compare its count with exact numbers.
    void SetUp() override {
        PlayFixture::SetUp();
        ResetMixState();
        ResetPopupMenus();
        ResetUiOverlays();
        RegisterMixingScreens();
        GetSystemMessageList().Clear();
        me->money = 100000;
        me->level = 10;
    }
    // Globals outlive the test object, so a key, menu or half-finished mix left behind would leak
    // into the next test. The base is torn down last, after everything built on it.
    void TearDown() override {
        ResetInventoryPanelState();  // the panel's input ran with the screens
        g_ItemActionTime = 0;
        SetClickDelay(0);  // the menus and drops of these tests set it
        GetSystemMessageList().Clear();
        ResetMixState();
        ResetPopupMenus();
        ResetUiOverlays();
        ResetInputState();
        SetQuitFlag(false);  // the mixing sheet is not in the test's folder
        PlayFixture::TearDown();
    }

    // Moves the clock on a full second before each click, so that two clicks never fall at the
    // same moment. It only sets the flag and position: nothing happens until an update function
    // runs.
    void ClickAt(int x, int y) {
        clock.Advance(1000);
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
    }
    void NoClick() { g_MouseClicked = 0; }
    // Enter over the menu on top.
    void PressOk() {
        // The flag is set again on each call, so a test can press twice without depending on
        // whether the first press was used up.
        g_KeyPressed[VK_RETURN] = 1;
        ProcessMenuInput();
    }
    // Resets the card before filling it, so nothing of an earlier case's card remains.
    Card& SetCard(int index, int kind, int grade, int character) {
        Card& c = me->cards[index];
        c.Reset();
        c.SetKind(kind);
        c.SetGrade(grade);
        c.SetCharacter(character);
        return c;
    }
    // Fills from slot 0 and leaves slots beyond the list as they were; with four values the result
    // slot 4 is untouched. -1 means empty.
    static void Slots(std::initializer_list<int> slots) {
        int i = 0;
        for (int s : slots) g_MixWindow.cardSlot[i++] = static_cast<int16_t>(s);
    }
    // Every line of the box, joined (long keys wrap).
    static std::string Shown() {
        std::string all;
        // A closed box gives an empty string, which is how the case tables spell "no complaint".
        if (g_MessageBox.open)
            for (const auto& line : g_MessageBox.lines) all += line;
        return all;
    }
    // Comparing the whole list checks the number and order of requests as well as their bytes.
    std::vector<Bytes> Bodies() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : Requests()) out.push_back(r.body);
        return out;
    }

};

// ---- the card screens

TEST_F(MixingWindowTest, CardMixButtonRunsItsChecksInOrder) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, int>> cards;  // kind, grade, character of cards 0..3
        std::initializer_list<int> slots;
        std::string box;
        bool menu;
    };
    // The support card in slot 3 is judged by kind: a lucky card of grade 6 is refused with grade
    // 5 materials, while a sure-success card of grade 9 passes. Upgraded characters go all or
    // none, so 13 with 1 and 1 is refused but 13, 14 and 15 pass.
    const Case cases[] = {
        {"two cards", {{0, 5, 1}, {0, 5, 1}}, {0, 1, -1, -1}, "_TEXT_MSGBOX_ENABLE_IF_PUT_MORETHAN_CARD_3SHEET__", false},
        {"grade 11", {{0, 11, 1}, {0, 11, 1}, {0, 11, 1}}, {0, 1, 2, -1}, "_TEXT_NO_MIXCARD__", false},
        {"grades differ", {{0, 5, 1}, {0, 5, 1}, {0, 6, 1}}, {0, 1, 2, -1}, "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_GRADE_CARD__",
         false},
        {"lucky card of another grade", {{0, 5, 1}, {0, 5, 1}, {0, 5, 1}, {2, 6, 0}}, {0, 1, 2, 3},
         "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_GRADE_CARD__", false},
        {"sure-success card of any grade", {{0, 5, 1}, {0, 5, 1}, {0, 5, 1}, {4, 9, 0}}, {0, 1, 2, 3}, "", true},
        {"some upgraded", {{0, 5, 13}, {0, 5, 1}, {0, 5, 1}}, {0, 1, 2, -1}, "_TEXT_NO_MIXCARD__", false},
        {"all upgraded", {{0, 5, 13}, {0, 5, 14}, {0, 5, 15}}, {0, 1, 2, -1}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a freshly opened screen. The menu opened by the sure-success row
        // must be gone again, because the row after it expects none.
        OpenCardMix();
        g_MessageBox = MessageBoxState{};
        // Recorder and probe are made anew for each row, so the events compared below belong to
        // this click alone.
        SendRecorder sent;
        QuestProbe quests(sent);
        for (size_t i = 0; i < c.cards.size(); ++i)
            SetCard(static_cast<int>(i), std::get<0>(c.cards[i]), std::get<1>(c.cards[i]), std::get<2>(c.cards[i]));
        // Cards of an earlier row may still lie in the inventory; they do no harm, as each row's
        // slots name only cards it has set itself.
        Slots(c.slots);
        // The point must lie on the screen's button, and its height differs between screens: 580
        // here, 550 for job change, 470 for unbinding.
        ClickAt(250, 580);
        UpdateCardMix();
        EXPECT_EQ(Shown(), c.box);
        EXPECT_EQ(IsMenuOpen(kMenuCardMixFee), c.menu);
        // Event 81 is raised once when the menu opens and not at all when a check refuses the
        // click.
        EXPECT_EQ(quests.Events(), c.menu ? std::vector<int>{81} : std::vector<int>{});
        if (c.box == "_TEXT_MSGBOX_ENABLE_IF_PUT_MORETHAN_CARD_3SHEET__") {
            EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 50);
        }
    }
}

TEST_F(MixingWindowTest, JobChangeButtonRunsItsChecksInOrder) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, int>> cards;
        std::string box;
    };
    // Stricter than card mixing: a kind 4 card must match the grade here, and three cards of
    // character 13 are refused although upgraded cards may be mixed. Each row is fit except for
    // the one thing it names.
    const Case cases[] = {
        {"any kind in slot 3 must match", {{0, 5, 1}, {0, 5, 1}, {0, 5, 1}, {4, 6, 0}},
         "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_GRADE_CARD__"},
        {"below unique", {{0, 3, 1}, {0, 3, 1}, {0, 3, 1}}, "_TEXT_CARD_UPGRADE__"},
        {"upgraded", {{0, 5, 13}, {0, 5, 13}, {0, 5, 13}}, "_TEXT_NO_UPGRADECARD__"},
        {"not a base character", {{0, 5, 24}, {0, 5, 24}, {0, 5, 24}}, "_TEXT_NO_CHARACTERCARD__"},
        {"characters differ", {{0, 5, 1}, {0, 5, 2}, {0, 5, 1}}, "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_CHARACTER_CARD__"},
        {"fit", {{0, 5, 1}, {0, 5, 1}, {0, 5, 1}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenJobChangeCardMix();
        g_MessageBox = MessageBoxState{};
        for (Card& card : me->cards) card.Reset();
        for (size_t i = 0; i < c.cards.size(); ++i)
            SetCard(static_cast<int>(i), std::get<0>(c.cards[i]), std::get<1>(c.cards[i]), std::get<2>(c.cards[i]));
        // Slot 3 is filled only for the row that has a fourth card.
        Slots({0, 1, 2, c.cards.size() > 3 ? 3 : -1});
        ClickAt(250, 550);
        UpdateJobChangeCardMix();
        EXPECT_EQ(Shown(), c.box);
        EXPECT_EQ(IsMenuOpen(kMenuJobChangeFee), c.box.empty());
    }
}

TEST_F(MixingWindowTest, PlacingCardsInTheSlots) {
    // Cards 0 and 1 are plain materials, 2 is a support card, 3 an upgraded character and 4 a
    // named card; the refusals below depend on these roles.
    SetCard(0, kCardNormal, 5, 1);
    SetCard(1, kCardNormal, 5, 1);
    SetCard(2, kCardLucky, 5, 0);
    SetCard(3, kCardNormal, 5, 13);
    SetCard(4, kCardNamed, 5, 1);
    OpenCardMix();
    // A made-up result, there only so that its clearing can be seen.
    g_MixWindow.cardSlot[4] = 9;
    EXPECT_TRUE(PlaceCardInMixSlot(0, 0));
    EXPECT_EQ(g_MixWindow.cardSlot[0], 0);
    EXPECT_EQ(g_MixWindow.cardSlot[4], -1);  // a new material empties the result
    EXPECT_FALSE(PlaceCardInMixSlot(1, 0));  // one card, one slot
    // The answer is true although slot 1 stays empty, so true does not mean that the card was
    // placed.
    EXPECT_TRUE(PlaceCardInMixSlot(1, 2));   // a support card is no material
    EXPECT_EQ(g_MixWindow.cardSlot[1], -1);
    EXPECT_TRUE(PlaceCardInMixSlot(3, 1));   // nor a material a support card
    EXPECT_EQ(g_MixWindow.cardSlot[3], -1);
    EXPECT_TRUE(PlaceCardInMixSlot(3, 2));
    EXPECT_EQ(g_MixWindow.cardSlot[3], 2);
    EXPECT_FALSE(PlaceCardInMixSlot(0, 30));

    // Job change turns away an upgraded or low-grade card when it is placed, with a box, before
    // its button is ever clicked.
    OpenJobChangeCardMix();
    EXPECT_FALSE(PlaceCardInMixSlot(0, 3));
    EXPECT_EQ(Shown(), "_TEXT_UPGRADE_CAN_CHARACTER__");
    SetCard(5, kCardNormal, 3, 1);
    EXPECT_FALSE(PlaceCardInMixSlot(0, 5));
    EXPECT_EQ(Shown(), "_TEXT_LOW_LEVELCARD_NOCHANGE__");

    OpenCardConversion();
    g_MixWindow.cardSlot[2] = 9;
    // The same card is refused in slot 0 and taken in slot 1, the character's place on this
    // screen. Slot 2 holds the result here, not slot 4.
    EXPECT_FALSE(PlaceCardInMixSlot(0, 0));
    EXPECT_FALSE(PlaceCardInMixSlot(1, 4));
    EXPECT_EQ(Shown(), "_TEXT_NOCHANGE_CARD__");
    EXPECT_TRUE(PlaceCardInMixSlot(1, 0));
    EXPECT_EQ(g_MixWindow.cardSlot[1], 0);
    EXPECT_EQ(g_MixWindow.cardSlot[2], -1);  // the character card empties the result
}

TEST_F(MixingWindowTest, ConversionStoneAndNewSkillItem) {
    OpenCardConversion();
    // The arguments after the stone are its page and slot, then the card's grade and level. -1
    // refuses and leaves the selection alone, while -2 warns about the level but still selects, so
    // callers must not treat every negative answer as a refusal.
    EXPECT_EQ(SelectConversionStone(11000, 1, 2, 5, 0), -1);  // a stone of grade 4
    EXPECT_EQ(g_MixWindow.stonePage, -1);
    EXPECT_EQ(SelectConversionStone(11012, 1, 2, 5, 30), -2);  // fits, level too high: chosen
    EXPECT_EQ(g_MixWindow.stonePage, 1);
    EXPECT_EQ(g_MixWindow.stoneSlot, 2);
    // A new stone replaces the selected one, moving the page from 1 to 3.
    EXPECT_EQ(SelectConversionStone(5024, 3, 4, 11, 10), 0);
    EXPECT_EQ(g_MixWindow.stonePage, 3);
    OpenNewSkillCardMix();
    EXPECT_FALSE(SelectNewSkillItem(kPotion, 0, 0));
    EXPECT_TRUE(SelectNewSkillItem(8011, 0, 5));
    EXPECT_EQ(g_MixWindow.stoneSlot, 5);
}

TEST_F(MixingWindowTest, OkSendsOneRequestAndOnlyWhenTheMoneyReaches) {
    for (int i = 0; i < 3; ++i) SetCard(i, kCardNormal, 5, 1);
    OpenCardMix();
    Slots({0, 1, 2, -1});
    // The fee is asked for rather than written out, so the test holds the boundary itself: one
    // less is refused, the exact sum is enough.
    const int64_t fee = GetCardMixFee(&me->cards[0], &me->cards[1], &me->cards[2]);
    me->money = fee - 1;
    OpenMenu(kMenuCardMixFee);
    PressOk();
    // The box holds its text in code page 949, so the UTF-8 literal has to be converted before
    // comparing.
    EXPECT_EQ(Shown(), plat::Utf8ToCp949("투보가 부족합니다"));
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(IsMenuOpen(kMenuCardMixFee));

    me->money = fee;
    // Any frame but 0 would do; it shows that sending the request rewinds the animation.
    g_MixWindow.animFrame = 20;
    // The second OK meets a window that is already busy and must send nothing, which is why one
    // body is expected below.
    for (int n = 0; n < 2; ++n) {
        OpenMenu(kMenuCardMixFee);
        PressOk();
        EXPECT_FALSE(IsMenuOpen(kMenuCardMixFee));
    }
    // After the first two bytes come the four slots as 16-bit numbers, low byte first: 0, 1, 2,
    // and the empty slot's -1 as 0xFF 0xFF.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{74, 1, 0, 0, 1, 0, 2, 0, 0xFF, 0xFF}}));
    EXPECT_EQ(g_MixWindow.busy, 1);
    EXPECT_EQ(g_MixWindow.animFrame, 0);
    EXPECT_EQ(me->money, fee);  // the answer pays
}

TEST_F(MixingWindowTest, ConversionMenuStaysOpenWithoutItsInputs) {
    SetCard(1, kCardNormal, 5, 1);
    OpenCardConversion();
    OpenMenu(kMenuCardConversionFee);
    // Unlike the card mix menu, which closes even when the money falls short, this one stays up.
    // The character card is asked for first, and the stone only once slot 1 is filled.
    PressOk();
    EXPECT_EQ(Shown(), "_TEXT_CARD_CHANGE_UPCARD__");
    EXPECT_TRUE(IsMenuOpen(kMenuCardConversionFee));
    g_MixWindow.cardSlot[1] = 1;
    PressOk();
    EXPECT_EQ(Shown(), "_TEXT_CHANGESTONE_UP__");
    EXPECT_TRUE(IsMenuOpen(kMenuCardConversionFee));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(MixingWindowTest, LeavingDuringALuckyFailureDestroysWhatItsEndWould) {
    for (int i = 0; i < 3; ++i) SetCard(i, kCardNormal, 5, 1);
    SetCard(3, kCardLucky, 5, 0);
    OpenCardMix();
    // The material slots are already empty, so the cards to destroy can only be found through
    // savedSlots. With i stored at i, lostSlot 2 leads to card 2; it goes together with the lucky
    // card 3, and cards 0 and 1 survive.
    Slots({-1, -1, -1, 3});
    for (int i = 0; i < 4; ++i) g_MixWindow.savedSlots[i] = static_cast<int16_t>(i);
    g_MixWindow.savedSlots[4] = -1;
    g_MixWindow.lostSlot = 2;
    g_MixWindow.resultState = kMixLuckyFailure;
    g_KeyPressed[VK_ESCAPE] = 1;
    UpdateCardMix();
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_FALSE(me->cards[0].IsEmpty());
    EXPECT_FALSE(me->cards[1].IsEmpty());
    EXPECT_TRUE(me->cards[2].IsEmpty());
    EXPECT_TRUE(me->cards[3].IsEmpty());
    EXPECT_EQ(g_MixWindow.resultState, kMixIdle);
}

TEST_F(MixingWindowTest, TheResultAnimationStepsEvery50MsAndEndsPastItsLastFrame) {
    OpenCardMix();
    g_MixWindow.resultState = kMixAnimating;
    g_MixWindow.animFrame = 20;
    ShowCardMixResult();  // starts the screen's timer, or stamps it anew
    // Set only after the call above, which may itself have moved the frame on.
    g_MixWindow.animFrame = 27;
    // 49 ms is one short of a step, so frame 27 stays; the next millisecond completes the 50 and
    // gives 28.
    clock.Advance(49);
    ShowCardMixResult();
    EXPECT_EQ(g_MixWindow.animFrame, 27);
    clock.Advance(1);
    ShowCardMixResult();
    EXPECT_EQ(g_MixWindow.animFrame, 28);
    EXPECT_EQ(g_MixWindow.resultState, kMixAnimating);
    // Frame 28 is the last, so one more step ends the animation instead of showing 29.
    clock.Advance(50);
    ShowCardMixResult();
    EXPECT_EQ(g_MixWindow.resultState, kMixIdle);
    // started past its end: over on the first frame drawn
    g_MixWindow.resultState = kMixAnimating;
    g_MixWindow.animFrame = 30;
    ShowCardMixResult();
    EXPECT_EQ(g_MixWindow.resultState, kMixIdle);
}

// ---- the item screens

TEST_F(MixingWindowTest, ItemMixInputsGoToTheirBoxes) {
    // Boxes 0 to 2 take equipment, 3 the stone and 4 the 100% item. The last argument of
    // AddMixItem is the box aimed at, with -1 leaving the choice to the screen.
    ItemMix::Open();
    Put(0, 0, kGrade7);
    ItemMix::AddMixItem(8211, 0, 9, -1);
    EXPECT_EQ(g_ItemMix.slot[3], 9);
    ItemMix::AddMixItem(8210, 0, 8, 4);  // a stone replaces the stone, whatever the box
    EXPECT_EQ(g_ItemMix.slot[3], 8);
    ItemMix::AddMixItem(5189, 0, 7, -1);
    EXPECT_EQ(g_ItemMix.slot[4], 7);
    ItemMix::AddMixItem(kGrade7, 0, 1, 2);
    EXPECT_EQ(g_ItemMix.slot[2], 1);
    ItemMix::AddMixItem(kGrade7, 0, 2, -1);
    EXPECT_EQ(g_ItemMix.slot[0], 2);
    // Equipment does not replace equipment, and it is not moved to box 1 either, though that is
    // free.
    ItemMix::AddMixItem(kGrade7, 0, 3, 2);  // taken
    EXPECT_EQ(g_ItemMix.slot[2], 1);
    ItemMix::AddMixItem(kOldSword, 0, 4, -1);  // old equipment: silently refused
    EXPECT_EQ(g_ItemMix.slot[1], -1);
    EXPECT_EQ(GetSystemMessageList().Count(), 0u);
    // Box 1 is still free, so the refusal is due to the item. This one is reported, unlike the old
    // sword's.
    ItemMix::AddMixItem(kPotion, 0, 4, -1);
    EXPECT_EQ(g_ItemMix.slot[1], -1);
    EXPECT_EQ(GetSystemMessageList().Count(), 1u);
}

TEST_F(MixingWindowTest, ItemMixButtonRunsItsChecksInOrder) {
    struct Case {
        const char* name;
        std::vector<int> items;  // selections 0..4, 0 for none
        std::string box;
    };
    // The first check to fail names the box. kGrade7b differs from kGrade7 only by index, which
    // shows that the three items need not be the same. 5190 is refused on grade 7 but passes on
    // grade 3, where any 100% item will do.
    const Case cases[] = {
        {"two items", {kGrade7, kGrade7, 0, 8211, 0}, "_TEXT_ITEM_UPITEM__"},
        {"no stone", {kGrade7, kGrade7, kGrade7, 0, 0}, "_TEXT_MIXSTONE_UPMIXSTONE__"},
        {"use types", {kGrade7, kBattleItem, kGrade7, 8211, 0}, "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_USETYPE_ITEM__"},
        {"levels", {kGrade7, kLevel20, kGrade7, 8211, 0}, "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_LEVEL_ITEM__"},
        {"legend", {kGrade10, kGrade10, kGrade10, 8211, 0}, "_TEXT_MSGBOX_NO_ITEM_MIX_LEGEND__"},
        {"grades", {kGrade7, kGrade3, kGrade7, 8211, 0}, "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_GRADE_ITEM__"},
        {"stone", {kGrade7, kGrade7b, kGrade7, 8210, 0}, "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_MIXSTONE__"},
        {"100% of another grade", {kGrade7, kGrade7b, kGrade7, 8211, 5190},
         "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_100PERITEM__"},
        {"any 100% on grade 3", {kGrade3, kGrade3, kGrade3, 8210, 5190}, ""},
        {"fit", {kGrade7, kGrade7b, kGrade7, 8211, 5189}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening must empty the boxes: the "no stone" row follows one that filled box 3.
        ItemMix::Open();
        g_MessageBox = MessageBoxState{};
        for (int i = 0; i < 5; ++i) {
            if (!c.items[i]) continue;
            Put(1, i, c.items[i]);
            // Selects the box directly, so the button's own checks are tested without those of
            // AddMixItem.
            g_ItemMix.Select(i, 1, i);
        }
        ClickAt(250, 550);
        ItemMix::Update();
        EXPECT_EQ(Shown(), c.box);
        EXPECT_EQ(IsMenuOpen(kMenuItemMixFee), c.box.empty());
    }
}

TEST_F(MixingWindowTest, EnchantTakesACardOrAnItemButNotBoth) {
    SetCard(0, kCardNormal, 7, 1);
    Put(0, 0, kDungeonItem);
    Put(0, 1, 8193);
    me->money = 10000000;
    ItemMix::OpenEnchant();
    // Whichever input comes first settles the target kind, even a powder with no item beside it;
    // from then on cards and their beads are turned away.
    ItemMix::AddEnchantItem(8193, 0, 1);  // a powder: an item target
    EXPECT_EQ(g_ItemMix.targetKind, kMixTargetItem);
    ItemMix::AddEnchantCard(0);
    EXPECT_EQ(g_MixWindow.cardSlot[0], -1);
    ItemMix::AddEnchantItem(8207, 0, 2);  // a bead is for cards
    EXPECT_FALSE(g_ItemMix.Selected(2));
    ItemMix::AddEnchantItem(kDungeonItem, 0, 0);
    EXPECT_EQ(g_ItemMix.slot[0], 0);
    // a powder needs a battle item
    ClickAt(250, 550);
    ItemMix::UpdateEnchant();
    EXPECT_EQ(Shown(), "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_MAGICPOWDER2__");
    // emptying both item boxes returns to neither
    ClickAt(80, 390);
    ItemMix::UpdateEnchant();
    ClickAt(230, 390);
    ItemMix::UpdateEnchant();
    EXPECT_EQ(g_ItemMix.targetKind, kMixTargetNone);
    ItemMix::AddEnchantCard(0);
    EXPECT_EQ(g_MixWindow.cardSlot[0], 0);
    EXPECT_EQ(g_ItemMix.targetKind, kMixTargetCard);
    ItemMix::AddEnchantItem(8193, 0, 1);
    EXPECT_FALSE(g_ItemMix.Selected(1));
    ItemMix::AddEnchantItem(8218, 0, 3);  // a book of grade 7
    EXPECT_EQ(g_ItemMix.slot[2], 3);
    // Selecting went by the index passed in; the book itself has to be in the inventory before the
    // button looks there.
    Put(0, 3, 8218);
    g_MessageBox = MessageBoxState{};
    ClickAt(250, 550);
    ItemMix::UpdateEnchant();
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(IsMenuOpen(kMenuItemEnchantFee));
    PressOk();
    // The body ends with the book's slot 3, low byte first.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{74, 6, 0, 0, 0, 0, 3, 0}}));
    // The card as it was before enchanting is kept when the request goes out.
    EXPECT_EQ(g_ItemMix.beforeCard.GetGrade(), 7);
    // while busy the button does nothing
    ClickAt(250, 550);
    ItemMix::UpdateEnchant();
    EXPECT_FALSE(IsMenuOpen(kMenuItemEnchantFee));
}

TEST_F(MixingWindowTest, UnbindAndExchangeRefusals) {
    ItemMix::OpenUnbind();
    // This pair breaks two rules at once, a battle item and a token that does not fit grade 7, so
    // the box shown tells which check runs first.
    Put(0, 0, kBattleItem);
    Put(0, 1, 8529);  // a token of grades 0..2
    ItemMix::AddUnbindItem(kBattleItem, 0, 0);
    ItemMix::AddUnbindItem(8529, 0, 1);
    ClickAt(250, 470);
    ItemMix::UpdateUnbind();
    EXPECT_EQ(Shown(), "_TEXT_MSGBOX_BATTLE_ITEM_NO_REMOVE__");  // before the token's fit
    // The selection still points at the same two slots, so replacing their contents is enough: the
    // button reads the inventory at the time of the click.
    Put(0, 0, kGrade10);
    Put(0, 1, 8526);
    ClickAt(250, 470);
    ItemMix::UpdateUnbind();
    EXPECT_TRUE(IsMenuOpen(kMenuUnbind));
    PressOk();
    // The item's page and slot, 0 and 0, come before the token's, 0 and 1.
    EXPECT_EQ(Bodies(), (std::vector<Bytes>{{74, 8, 0, 0, 0, 0, 0, 0, 1, 0}}));
    EXPECT_EQ(g_ItemMix.beforeItem.GetIndex(), kGrade10);

    GetSystemMessageList().Clear();
    ItemMix::OpenExchange(kStateSkillItemExchange);
    EXPECT_EQ(GAME_SUN, kStateSkillItemExchange);
    ItemMix::AddExchangeItem(kPotion, 0, 5);
    EXPECT_FALSE(g_ItemMix.Selected(0));
    Item& item = Put(2, 2, kGrade7);
    // The added option is the only thing done to this item before the exchange is refused.
    item.AddOption(16, 3);
    ItemMix::AddExchangeItem(kGrade7, 2, 2);
    ClickAt(250, 430);
    ItemMix::UpdateExchange();
    EXPECT_FALSE(IsMenuOpen(kMenuItemExchange));
    // Counts all messages since the list was cleared above, so a missing or an extra one fails.
    EXPECT_EQ(GetSystemMessageList().Count(), 2u);
}

}  // namespace
