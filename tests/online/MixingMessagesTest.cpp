/*
 * Feeds message bodies that begin with 77 to the game dispatcher and checks what they do to user
 * 0's money, cards and inventory, to the shared g_MixWindow and g_ItemMix, to the screen state
 * GAME_SUN and to the message box. The second byte is the sub kind; it picks the field layout, and
 * for several sub kinds the current screen or enchant target then picks the outcome. That state is
 * global, so the fixture puts it back before a test, and table-driven tests that need a clean
 * start call Fresh() per case. Tests without that call carry money and selections from one message
 * to the next. The last test goes the other way and checks the bytes, beginning with 74, that
 * SendCardMix builds from the same selections.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "items/ItemFixture.h"
#include "items/MixState.h"
#include "messages/ChatLog.h"
#include "online/items/MixingMessages.h"
#include "support/ItemStateReset.h"
#include "support/QuestProbe.h"
#include "support/WireFields.h"
#include "ui/PopupMenu.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian fields as the layouts give them.
Bytes M(std::initializer_list<uint8_t> head, const Bytes& tail = {}) {
    // Joins the kind bytes and the encoded fields into one body: M({77, 9}, WireFields().U8(3))
    // gives 77, 9, 3. Without a tail the body is just the head, which is how the refusals are
    // sent.
    Bytes m(head);
    m.insert(m.end(), tail.begin(), tail.end());
    return m;
}

constexpr int kSword = 9000, kSword2 = 9001, kSword3 = 9002, kStone = 8211, kSure = 5189, kPowder = 8193,
              kBead = 8207, kToken = 8523;

// Each item index that a test binds or sends needs a record here. The swords share the same two
// type lines; the other records have no extra lines.
const std::string kItems = ItemRecord(kSword, "*TYPE 7\n*EQUIP_TYPE 1\n") + ItemRecord(kSword2, "*TYPE 7\n*EQUIP_TYPE 1\n") +
                           ItemRecord(kSword3, "*TYPE 7\n*EQUIP_TYPE 1\n") + ItemRecord(kStone) + ItemRecord(kSure) +
                           ItemRecord(kPowder) + ItemRecord(kBead) + ItemRecord(kToken);

class MixingMessages : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        tables_ = std::make_unique<LentTables>(kItems);
        ResetMixState();
        CloseAllMenus();
        SetGameServerLoggedIn(true);
        LayoutChatLogs();
        // The counter stands in for the inventory panel's reset, so a test can check how often an
        // answer asked for it.
        seams_.Put(g_OnlineSeams.ResetInventoryPanel, [] { ++panelResets_; });
        Fresh();
    }
    // Each case of a table starts here.
    static void Fresh() {
        ResetMixState();
        CloseAllMenus();
        g_MessageBox = MessageBoxState{};
        GAME_SUN = kStateZone;
        panelResets_ = 0;
        // The fees in the tests are taken from this sum, so a fee of 3000 must leave 97000.
        Me().money = 100000;
        for (Card& c : Me().cards) c.Reset();
        // Cards 0 to 5 are filled and the later places stay empty, so a card found at 7, 9, 11 or
        // 12 came from the answer. Grade 5 and character 2 differ from the grade 6 or character 7
        // that the tests look for in a new card.
        for (int i = 0; i < 6; ++i) {
            Me().cards[i].SetKind(i == 3 ? kCardLucky : kCardNormal);
            Me().cards[i].SetGrade(5);
            Me().cards[i].SetCharacter(2);
        }
        for (auto& page : Me().inventory)
            for (Item& item : page) item.Reset();
    }
    void TearDown() override {
        CloseAllMenus();
        ClearAllChatLogs();
        ResetMixState();
        tables_.reset();
        SetQuitFlag(false);  // the mixing sheet is not in the test's folder
        DispatchTest::TearDown();
    }
    static User& Me() { return GameData::Instance()->GetUsers()[0]; }
    static void Put(int page, int slot, int index) {
        // The place is cleared before the new index is bound, so nothing of an earlier item stays
        // in it.
        Me().inventory[page][slot].Reset();
        Me().inventory[page][slot].Bind(index);
    }
    // The card mix with cards 0, 1, 2 and the lucky card 3 in place, a request out.
    static void MixInPlace() {
        OpenCardMix();
        for (int i = 0; i < 4; ++i) g_MixWindow.cardSlot[i] = static_cast<int16_t>(i);
        g_MixWindow.busy = 1;
    }
    std::vector<Bytes> Requests() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : recorder_.Requests()) out.push_back(r.body);
        return out;
    }

    std::unique_ptr<LentTables> tables_;
    // Static, so the lambda in SetUp can count without capturing the fixture. It therefore
    // outlives a single test, and Fresh() has to zero it.
    inline static int panelResets_ = 0;
};

TEST_F(MixingMessages, ACardMixResultUsesUpTheCardsPaysAndShowsTheNewCardInTheResultSlot) {
    struct Case {
        const char* name;
        uint8_t sub;
        uint32_t failed;
        int state;
        const char* box;
    };
    // Sub kinds 1 and 7 share one layout and differ in the screen they lead to. A failure word of
    // 1 changes only the text: the cards still go, the fee is still paid and a card still arrives.
    const Case cases[] = {
        {"mixed", 1, 0, kStateCardMix, "카드조합을 성공하셨습니다."},
        {"mix failed", 1, 1, kStateCardMix, "카드조합을 실패하셨습니다."},
        {"job change", 7, 0, kStateJobChangeCardMix, "카드조합을 성공하셨습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // A new probe for each case, so the events compared below belong to that case.
        QuestProbe quests(recorder_);
        MixInPlace();
        // The fields are the failure word, the card place, the new card and the fee. Place 7 gets
        // the card of grade 6, and 100000 - 3000 leaves 97000.
        Dispatch(M({77, c.sub}, WireFields().U32(c.failed).U16(7).Card(0, 6, 4).U32(3000)));
        EXPECT_EQ(Me().money, 97000);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Me().cards[i].IsEmpty()) << i;
        EXPECT_EQ(Me().cards[7].GetGrade(), 6);
        EXPECT_EQ(GAME_SUN, c.state);
        // Slots 0 to 3 hold the materials and slot 4 the result, so the new card's place 7 appears
        // in slot 4 while slot 0 goes back to -1.
        EXPECT_EQ(g_MixWindow.cardSlot[4], 7);
        EXPECT_EQ(g_MixWindow.cardSlot[0], -1);
        EXPECT_EQ(g_MixWindow.resultState, kMixAnimating);
        EXPECT_EQ(g_MixWindow.animFrame, kMixAnimOpenFrame);
        EXPECT_EQ(g_MixWindow.busy, 0);
        EXPECT_EQ(BoxText(), K(c.box));
        EXPECT_EQ(quests.Events(), std::vector<int>{28});
        EXPECT_EQ(panelResets_, 1);
    }
}

// These failures work in two steps. The message takes the fee, ends the wait and copies the
// selection to savedSlots, but the cards stay in the box until SettleMixFailure empties the lost
// ones.
TEST_F(MixingMessages, AFailedMixWithALuckyOrInsuranceCardKeepsTheSelectionUntilItIsSettled) {
    struct Case {
        const char* name;
        Bytes message;
        int8_t resultState;
        std::vector<int> gone;  // cards emptied once settled
    };
    // Sub kind 5 sends the fee and the lost slot, where 0xFFFF means none; sub kind 6 sends just
    // the fee. The card in slot 3 is used up in each case. Slot i holds card i here, so a lost
    // slot of 1 empties card 1.
    const Case cases[] = {
        {"lucky", M({77, 5}, WireFields().U32(500).U16(1)), kMixLuckyFailure, {1, 3}},
        {"lucky, none lost", M({77, 5}, WireFields().U32(500).U16(0xFFFF)), kMixLuckyFailure, {3}},
        {"insurance", M({77, 6}, WireFields().U32(500)), kMixInsuranceFailure, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        QuestProbe quests(recorder_);
        MixInPlace();
        // Starts on another screen, so the return to kStateCardMix below is a visible change.
        GAME_SUN = kStateJobChangeCardMix;
        Dispatch(c.message);
        EXPECT_EQ(Me().money, 99500);
        EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 5000);
        EXPECT_EQ(BoxText(), K("카드조합을 실패하셨습니다."));
        EXPECT_EQ(GAME_SUN, kStateCardMix);
        EXPECT_EQ(g_MixWindow.resultState, c.resultState);
        EXPECT_EQ(g_MixWindow.busy, 0);
        EXPECT_EQ((std::vector<int16_t>(g_MixWindow.savedSlots, g_MixWindow.savedSlots + 4)),
                  (std::vector<int16_t>{0, 1, 2, 3}));
        // Slot 3 alone stays on show until the failure is settled; the other three material slots
        // are already cleared.
        EXPECT_EQ((std::vector<int16_t>(g_MixWindow.cardSlot, g_MixWindow.cardSlot + 4)),
                  (std::vector<int16_t>{-1, -1, -1, 3}));
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(Me().cards[i].IsEmpty()) << "before settling " << i;
        SettleMixFailure(Me().cards);
        for (int i = 0; i < 4; ++i) {
            const bool gone = std::find(c.gone.begin(), c.gone.end(), i) != c.gone.end();
            EXPECT_EQ(Me().cards[i].IsEmpty(), gone) << i;
        }
        EXPECT_EQ(g_MixWindow.cardSlot[3], -1);
        EXPECT_EQ(g_MixWindow.resultState, kMixIdle);
    }
}

TEST_F(MixingMessages, PlacesOutsideTheCardBoxOrInventoryDropTheAnswerBeforeAnythingChanges) {
    // The first place past the end is 30 for a card or an inventory slot and 5 for an inventory
    // page. Sub kind 5 refuses 5 although the card box has such a place, so its bound is narrower
    // than the box's. The last message has a valid place and card but no fee, and card 7 must
    // still stay empty: the fields have to be read in full before anything is applied.
    const Bytes bad[] = {
        M({77, 1}, WireFields().U32(0).U16(30).Card(0, 6, 4).U32(3000)),
        M({77, 8}, WireFields().U16(255).Card(0, 6, 4).U32(3000)),
        M({77, 10}, WireFields().U16(30).Card(0, 6, 4)),
        M({77, 5}, WireFields().U32(500).U16(5)),
        M({77, 12}, WireFields().U32(0).U16(5).U16(0).Item(kSword).U32(10)),
        M({77, 12}, WireFields().U32(0).U16(0).U16(30).Item(kSword).U32(10)),
        M({77, 15}, WireFields().U16(0).U16(30).Item(kSword)),
        M({77, 16}, WireFields().U16(5).U16(1).Item(kSword)),
        M({77, 4}, WireFields().U16(kUserCount).U8(1).U16(5)),
        M({77, 1}, WireFields().U32(0).U16(7).Card(0, 6, 4)),  // cut short before the fee
    };
    // Set up once for the whole list, without Fresh() in between, so a change made by any one of
    // the messages would still show in the checks below.
    MixInPlace();
    for (const Bytes& m : bad) Dispatch(m);
    EXPECT_EQ(GetGameDispatchCounts().undecodable, std::size(bad));
    EXPECT_EQ(Me().money, 100000);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Me().cards[i].IsEmpty());
    EXPECT_TRUE(Me().cards[7].IsEmpty());
    EXPECT_EQ(g_MixWindow.resultState, kMixIdle);
    // A dropped message does not count as an answer, so the request is still waiting.
    EXPECT_EQ(g_MixWindow.busy, 1);
    // a negative place ends the message quietly
    Dispatch(M({77, 1}, WireFields().U32(0).U16(0xFFFF)));
    // The page comes before the slot, and 0xFFFF reads as -1. The message ends there, so the
    // missing item and fee do not count as a decoding error.
    Dispatch(M({77, 12}, WireFields().U32(0).U16(0xFFFF).U16(3)));
    EXPECT_EQ(GetGameDispatchCounts().undecodable, std::size(bad));
    EXPECT_EQ(Me().money, 100000);
}

// These messages have no fields after the sub kind. The text, the next screen and whether the
// selection survives depend on GAME_SUN and, for enchanting, on targetKind.
TEST_F(MixingMessages, RefusalsResetTheScreenThatIsUp) {
    struct Case {
        const char* name;
        uint8_t sub;
        int state;
        int8_t target;
        std::string box;
        int stateAfter;
        bool selectionKept;
    };
    const Case cases[] = {
        {"space, item mix", 0, kStateItemMix, 0, K("보유공간이 부족합니다"), kStateItemMix, false},
        {"space, unbind", 0, kStateUnbind, 0, K("보유공간이 부족합니다"), kStateCardMix, true},
        {"cannot, item mix", 2, kStateItemMix, 0, K("조합할수 없는 조건입니다"), kStateItemMix, false},
        {"cannot, card enchant with a bead", 2, kStateEnchant, kMixTargetCard,
         K("던전 공격력이 최상급입니다. 더 이상 인챈트 할수 없습니다"), kStateEnchant, false},
        {"cannot, item enchant", 2, kStateEnchant, kMixTargetItem, "", kStateEnchant, false},
        {"cannot, unbind", 2, kStateUnbind, 0, K("귀속해제할수 없는 조건입니다"), kStateUnbind, false},
        {"cannot, exchange", 2, kStateItemExchange, 0, K("교환할수 없는 아이템입니다."), kStateItemExchange, false},
        {"cannot, skill exchange", 2, kStateSkillItemExchange, 0, K("조합할수 없는 조건입니다"), kStateCardMix, true},
        {"cannot, conversion", 2, kStateCardConversion, 0, K("조합할수 없는 조건입니다"), kStateCardMix, true},
        {"money, enchant", 3, kStateEnchant, kMixTargetItem, K("투보가 부족합니다"), kStateCardMix, false},
        {"money, item mix", 3, kStateItemMix, 0, K("투보가 부족합니다"), kStateItemMix, false},
        {"money, card mix", 3, kStateCardMix, 0, K("투보가 부족합니다"), kStateCardMix, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Mix slot 2 points at this bead, which the card enchant row needs for its text. Slot 0
        // points at an empty place and just shows whether the selection was kept.
        Put(1, 4, kBead);
        g_ItemMix.Select(2, 1, 4);
        g_ItemMix.Select(0, 1, 5);
        g_ItemMix.targetKind = c.target;
        g_MixWindow.busy = 1;
        GAME_SUN = c.state;
        Dispatch(M({77, c.sub}));
        EXPECT_EQ(BoxText(), c.box);
        EXPECT_EQ(GAME_SUN, c.stateAfter);
        EXPECT_EQ(g_ItemMix.Selected(0), c.selectionKept);
        // The item enchant row expects no text, so there is no countdown to check for it.
        if (!c.box.empty()) {
            EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 50);
        }
        EXPECT_EQ(Me().money, 100000);
    }
}

TEST_F(MixingMessages, AnItemMixUsesUpTheItemsButLeavesTheStone) {
    ItemMix::Open();
    const int items[] = {kSword, kSword2, kSword3, kStone, kSure};
    // Mix slot i points at page 0, place i, so the same index serves for both in the checks below.
    for (int i = 0; i < 5; ++i) {
        Put(0, i, items[i]);
        g_ItemMix.Select(i, 0, i);
    }
    g_MixWindow.busy = 1;
    // The fields are the failure word, page 2, slot 9, the new item and the fee; 100000 - 10000
    // leaves 90000.
    Dispatch(M({77, 12}, WireFields().U32(0).U16(2).U16(9).Item(kSword).U32(10000)));
    EXPECT_EQ(Me().money, 90000);
    for (int i : {0, 1, 2, 4}) EXPECT_TRUE(Me().inventory[0][i].IsEmpty()) << i;
    EXPECT_EQ(Me().inventory[0][3].GetIndex(), kStone);
    EXPECT_EQ(Me().inventory[2][9].GetIndex(), kSword);
    EXPECT_EQ(g_ItemMix.beforeItem.GetIndex(), kSword);
    EXPECT_EQ(g_ItemMix.resultPage, 2);
    EXPECT_EQ(g_ItemMix.resultSlot, 9);
    // The stone stays in the inventory but loses its place in the mix, so it has to be selected
    // again for another one.
    EXPECT_FALSE(g_ItemMix.Selected(3));
    EXPECT_EQ(GAME_SUN, kStateItemMix);
    EXPECT_EQ(g_MixWindow.resultState, kMixAnimating);
    EXPECT_EQ(BoxText(), K("아이템조합을 성공하셨습니다."));
}

TEST_F(MixingMessages, EnchantAnswersFollowTheTarget) {
    // a card target: the card is replaced and stays busy
    ItemMix::OpenEnchant();
    g_MixWindow.cardSlot[0] = 2;
    g_ItemMix.targetKind = kMixTargetCard;
    g_ItemMix.Select(2, 0, 0);
    g_MixWindow.busy = 1;
    // An arbitrary frame: the card answer must move it to kMixAnimOpenFrame, while the item answer
    // further down must leave its own 20 alone.
    g_MixWindow.animFrame = 20;
    // With a card target, sub kind 14 reads a card place, a card and the fee. The new card goes to
    // place 9 and the old one at place 2 is emptied.
    Dispatch(M({77, 14}, WireFields().U32(0).U16(9).Card(0, 6, 2).U32(700)));
    EXPECT_EQ(Me().money, 99300);
    EXPECT_TRUE(Me().cards[2].IsEmpty());
    EXPECT_EQ(Me().cards[9].GetGrade(), 6);
    EXPECT_EQ(g_MixWindow.cardSlot[1], 9);
    EXPECT_FALSE(g_ItemMix.Selected(2));
    EXPECT_EQ(g_MixWindow.animFrame, kMixAnimOpenFrame);
    EXPECT_EQ(g_MixWindow.busy, 1);
    EXPECT_EQ(BoxText(), K("인챈트를 성공하셨습니다."));

    // an item target: busy ends, the powder goes
    ItemMix::OpenEnchant();
    g_ItemMix.targetKind = kMixTargetItem;
    g_ItemMix.Select(0, 1, 1);
    g_ItemMix.Select(1, 1, 2);
    g_MixWindow.busy = 1;
    g_MixWindow.animFrame = 20;
    // With an item target the same sub kind reads a page, a slot and an item instead. The failure
    // word is 1, yet the item is stored and the fee is taken: 99300 - 300 leaves 99000.
    Dispatch(M({77, 14}, WireFields().U32(1).U16(1).U16(1).Item(kSword).U32(300)));
    EXPECT_EQ(Me().money, 99000);
    EXPECT_EQ(Me().inventory[1][1].GetIndex(), kSword);
    EXPECT_FALSE(g_ItemMix.Selected(1));
    EXPECT_TRUE(g_ItemMix.Selected(0));
    EXPECT_EQ(g_ItemMix.resultSlot, 1);
    EXPECT_EQ(g_MixWindow.busy, 0);
    EXPECT_EQ(g_MixWindow.animFrame, 20);
    EXPECT_EQ(BoxText(), K("인챈트를 실패하셨습니다."));

    // no target: nothing is read
    g_ItemMix.targetKind = kMixTargetNone;
    // Clears the previous text, so a closed box afterwards proves that this message opened none.
    g_MessageBox = MessageBoxState{};
    Dispatch(M({77, 14}));
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);

    // 13: the materials stay, the previous card shows as the result
    g_ItemMix.targetKind = kMixTargetCard;
    g_MixWindow.cardSlot[0] = 4;
    Dispatch(M({77, 13}, WireFields().U8(1)));
    EXPECT_EQ(g_MixWindow.cardSlot[1], 4);
    EXPECT_EQ(g_MixWindow.resultState, kMixAnimating);
    EXPECT_EQ(BoxText(), K("인챈트를 실패하셨습니다."));
    // 0xFE is -2 as a signed byte. Unlike the plain failure above, it ends the enchant: the card
    // slot, the item selection and the target are all cleared.
    Dispatch(M({77, 13}, WireFields().U8(0xFE)));
    EXPECT_EQ(g_MixWindow.cardSlot[0], -1);
    EXPECT_FALSE(g_ItemMix.Selected(0));
    EXPECT_EQ(g_ItemMix.targetKind, kMixTargetNone);
    EXPECT_EQ(BoxText(), K("더 이상 인챈트 할수 없습니다."));
}

TEST_F(MixingMessages, UnbindAndExchangeStoreTheItemAndEndTheWait) {
    ItemMix::OpenUnbind();
    g_ItemMix.Select(0, 0, 0);
    g_ItemMix.Select(1, 0, 1);
    g_MixWindow.busy = 1;
    // Page, slot and item only: this answer carries neither a failure word nor a fee.
    Dispatch(M({77, 15}, WireFields().U16(0).U16(0).Item(kSword2)));
    EXPECT_EQ(Me().inventory[0][0].GetIndex(), kSword2);
    EXPECT_FALSE(g_ItemMix.Selected(0));
    EXPECT_FALSE(g_ItemMix.Selected(1));
    EXPECT_EQ(g_MixWindow.busy, 0);
    EXPECT_EQ(BoxText(), K("귀속해제를 하였습니다."));

    // Both screens get the same message, and GAME_SUN alone decides the text. The first round's
    // item is still in place in the second, so there the text and the ended wait are the telling
    // checks.
    for (int state : {kStateItemExchange, kStateSkillItemExchange}) {
        ItemMix::OpenExchange(state);
        g_ItemMix.Select(0, 3, 3);
        g_MixWindow.busy = 1;
        Dispatch(M({77, 16}, WireFields().U16(3).U16(3).Item(kSword3)));
        EXPECT_EQ(Me().inventory[3][3].GetIndex(), kSword3);
        EXPECT_EQ(g_ItemMix.resultPage, 3);
        EXPECT_EQ(g_MixWindow.busy, 0);
        EXPECT_EQ(BoxText(), state == kStateItemExchange ? K("아이템을 교환하였습니다.")
                                                          : K("아이템에 스킬5 능력치가 부여되었습니다."));
    }
}

TEST_F(MixingMessages, ConversionAndNewSkillAnswers) {
    QuestProbe quests(recorder_);
    OpenCardConversion();
    // On this screen slot 1 holds the card to convert and slot 2 shows the result.
    g_MixWindow.cardSlot[1] = 5;
    g_MixWindow.busy = 1;
    Dispatch(M({77, 8}, WireFields().U16(11).Card(0, 5, 7).U32(2000)));
    EXPECT_TRUE(Me().cards[5].IsEmpty());
    EXPECT_EQ(Me().cards[11].GetCharacter(), 7);
    EXPECT_EQ(g_MixWindow.cardSlot[2], 11);
    EXPECT_EQ(g_MixWindow.cardSlot[1], -1);
    EXPECT_EQ(Me().money, 98000);
    EXPECT_EQ(GAME_SUN, kStateCardConversion);
    EXPECT_EQ(quests.Events(), std::vector<int>{29});

    OpenNewSkillCardMix();
    g_MixWindow.cardSlot[1] = 4;
    // Sub kind 10 has no fee field, so the money stays at the 98000 left by the conversion.
    Dispatch(M({77, 10}, WireFields().U16(12).Card(0, 5, 2)));
    EXPECT_TRUE(Me().cards[4].IsEmpty());
    EXPECT_EQ(g_MixWindow.cardSlot[2], 12);
    EXPECT_EQ(GAME_SUN, kStateNewSkillCardMix);
    EXPECT_EQ(Me().money, 98000);
    EXPECT_EQ(BoxText(), K("카드에 신스킬조합을 성공하셨습니다."));

    // The code is a signed byte: 0xFF is -1 and 0xFE is -2, each with its own text. For any other
    // value, such as 3, sub kind 9 has a general text and sub kind 11 shows none.
    const std::pair<Bytes, std::string> refusals[] = {
        {M({77, 9}, WireFields().U8(0xFF)), K("캐릭터가 동일하여 변환이 불가능합니다")},
        {M({77, 9}, WireFields().U8(0xFE)), K("일반 캐릭터 카드만 변환이 가능합니다")},
        {M({77, 9}, WireFields().U8(3)), K("카드와 등급이 맞지 않아 변환할수 없습니다.")},
        {M({77, 11}, WireFields().U8(0xFF)), K("해당 캐릭터카드에 스킬조합이 불가능한 스킬 아이템입니다.")},
        {M({77, 11}, WireFields().U8(0xFE)), K("스페셜카드 이하만 조합가능한 신스킬아이템입니다.")},
        {M({77, 11}, WireFields().U8(3)), ""},
    };
    for (const auto& [message, box] : refusals) {
        // Without this, the text of the row before would still be there when the last row expects
        // an empty one.
        g_MessageBox = MessageBoxState{};
        Dispatch(message);
        EXPECT_EQ(BoxText(), box);
    }
}

TEST_F(MixingMessages, GreatSuccessesOfOthersGoToTheFieldLogInTheGradesColour) {
    GameData::Instance()->GetUsers()[12].nickname = "%1%%s";  // a name is never a format
    // The fields are the user, 1 for a card or 2 for an item, and the grade. Card grade 8 and item
    // grade 7 are announced, each in its own colour.
    Dispatch(M({77, 4}, WireFields().U16(12).U8(1).U16(8)));
    Dispatch(M({77, 4}, WireFields().U16(12).U8(2).U16(7)));
    Dispatch(M({77, 4}, WireFields().U16(12).U8(2).U16(6)));  // not announced
    const ChatLog& log = GetChatLog(ChatLogId::kField);
    // lines wrapped to the log's width
    std::string legend, epic;
    // Pieces of a wrapped line share its colour, so joining by colour rebuilds each announcement.
    // An extra line would either lengthen one of the two texts or fail on its colour.
    for (int i = 0; i < log.LineCount(); ++i) {
        EXPECT_EQ(log.Line(i).sender, 12);
        if (log.Line(i).colour == 0x0000FFu) legend += log.Line(i).text;
        else if (log.Line(i).colour == 0xDF75AFu) epic += log.Line(i).text;
        else ADD_FAILURE() << "colour " << log.Line(i).colour;
    }
    // Wrapping can change the spaces at a line break, so both sides are compared without them.
    auto squeeze = [](std::string s) {
        std::erase(s, ' ');
        return s;
    };
    EXPECT_EQ(squeeze(legend), squeeze(K("%1%%s님이 캐릭터카드 레전드조합에 성공하였습니다.")));
    EXPECT_EQ(squeeze(epic), squeeze(K("%1%%s님이 에픽아이템 조합에 성공하였습니다.")));
}

TEST_F(MixingMessages, TheRequestCarriesTheValuesItsSubKindNames) {
    // Each value is different, so a byte in a request shows which slot it came from: card slot 1
    // gives 11, and item slot 1 gives page 1, place 21.
    for (int i = 0; i < 5; ++i) {
        g_MixWindow.cardSlot[i] = static_cast<int16_t>(10 + i);
        g_ItemMix.Select(i, i, 20 + i);
    }
    g_MixWindow.stonePage = 4;
    g_MixWindow.stoneSlot = 29;
    // An unselected slot must still be sent, with -1 for page and place; these are the four 0xFF
    // bytes that end request 5.
    g_ItemMix.Unselect(4);
    for (int kind = 1; kind <= 9; ++kind) SendCardMix(static_cast<MixRequest>(kind));
    // Requests 1 and 2 carry card slots 0 to 3; 3 and 4 carry card slot 1 and the stone's page and
    // slot; 5 carries the five item slots; 6 carries card slot 0 and item slot 2; 7 and 8 carry
    // item slots 0 and 1; 9 carries item slot 0.
    const std::vector<Bytes> expected = {
        {74, 1, 10, 0, 11, 0, 12, 0, 13, 0},
        {74, 2, 10, 0, 11, 0, 12, 0, 13, 0},
        {74, 3, 11, 0, 4, 0, 29, 0},
        {74, 4, 11, 0, 4, 0, 29, 0},
        {74, 5, 0, 0, 20, 0, 1, 0, 21, 0, 2, 0, 22, 0, 3, 0, 23, 0, 0xFF, 0xFF, 0xFF, 0xFF},
        {74, 6, 10, 0, 2, 0, 22, 0},
        {74, 7, 0, 0, 20, 0, 1, 0, 21, 0},
        {74, 8, 0, 0, 20, 0, 1, 0, 21, 0},
        {74, 9, 0, 0, 20, 0},
    };
    EXPECT_EQ(Requests(), expected);
    // Done after the bodies are compared, since from here on the send has to report failure.
    SetGameServerLoggedIn(false);
    recorder_.SetGameServerConnected(false);
    EXPECT_FALSE(SendCardMix(MixRequest::kCardMix));
}

}  // namespace
