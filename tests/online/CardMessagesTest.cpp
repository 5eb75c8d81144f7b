/*
 * Sends card messages (57) and reward picks (58) through Dispatch and checks the local user's
 * cards, fighter type and base stats, the message box, the reward state and what goes out to
 * server and peers. In 57 the second byte is a result that moves a card or shows a refusal; in 58
 * it is mostly the kind of the reward. Cards lie in two places: characters, the slots in use, and
 * cards, the box, and an equip message names one slot of each. The fixture starts with type 3 as
 * the current fighter in character slot 0 and type 5 in slot 1.
 */
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "items/InventoryPanelState.h"
#include "online/items/CardMessages.h"
#include "player/LevelTable.h"
#include "servers/Rewards.h"
#include "servers/Rooms.h"
#include "support/QuestProbe.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The five stats run up from hp, so that a mixed-up field shows: hp 200 gives 200, 201, 202, 203
// and 204.
void MakeCard(Card& c, int character, int grade, int hp) {
    c.Reset();
    c.SetKind(kCardNormal);
    c.SetCharacter(character);
    c.SetGrade(grade);
    c.SetHp(hp);
    c.SetMp(hp + 1);
    c.SetHandAttack(hp + 2);
    c.SetFootAttack(hp + 3);
    c.SetDefence(hp + 4);
}

// kind 0, grade 6, character 15, letter 'B', name "ab", values 1..5, extra 0, no options
const Bytes kCardRecord = {0, 6, 15, 'B', 2, 0, 'a', 'b', 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0, 0, 0};

// Takes the head by value and returns it, so calls can be nested to put bytes after a card record
// as well.
Bytes With(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

class CardTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        GAME_SUN = kStateMatch;
        User& me = Users()[0];
        me.characterType = 3;
        me.hp = 800;
        // The two bytes of each coordinate differ, so the peer message also proves the byte order:
        // x goes out as 2, 1 and y as 4, 3. HP 800 is 0x0320 and goes out as 0x20, 3, 0, 0.
        me.x = 0x0102;
        me.y = 0x0304;
        me.baseHp = 1, me.baseKi = 2, me.basePunch = 3, me.baseKick = 4, me.baseDefence = 5;
        MakeCard(me.characters[0], 3, 2, 100);  // the current base type
        MakeCard(me.characters[1], 5, 2, 300);
    }
    static User& Me() { return Users()[0]; }
    static std::vector<int> BaseStats() {
        const User& me = Me();
        return {me.baseHp, me.baseKi, me.basePunch, me.baseKick, me.baseDefence};
    }
};

// Equipping type 15 from box slot 4 over the base type 3 empties the box slot, makes 15 the
// current type with the card's grade and stats, and sends one request to the server and one
// message to the peer in row 12.
TEST_F(CardTest, AnUpgradedCardOverABaseOneSwitchesTheFighterAndTellsPeersAndServer) {
    MakeCard(Me().cards[4], 15, 6, 200);
    Dispatch({57, 1, 0, 4});
    EXPECT_EQ(Me().characterType, 15);
    EXPECT_EQ(Me().characters[0].GetCharacter(), 15);
    EXPECT_TRUE(Me().cards[4].IsEmpty());
    EXPECT_EQ(Me().cardGrade, 6);
    EXPECT_EQ(BaseStats(), (std::vector<int>{200, 201, 202, 203, 204}));
    EXPECT_EQ(RequestBodies(recorder_), (std::vector<Bytes>{{23, 1, 15}}));
    const std::vector<SentPeerMessage> sent = recorder_.PeerMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].userIndex, kOther);
    EXPECT_EQ(sent[0].opcode, 16);
    // target 12, seat 0, sender 0, x, y, type 15, HP 800, the base stats still before the card's
    EXPECT_EQ(sent[0].body, (Bytes{12, 0, 0, 0, 0, 2, 1, 4, 3, 15, 0x20, 3, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0}));
}

// The cases build on each other and must keep their order: the third puts type 17 into slot 1 and
// makes it current, and only then is the fourth an upgraded card over an upgraded one. That one
// still takes the stats but sends no second request.
TEST_F(CardTest, CardsOfTheSameKindOnlyMoveAndTheCurrentTypeTakesTheStats) {
    struct Case {
        int slot;          // character slot: 0 holds type 3 (current), 1 type 5
        int boxType;
        int characterType; // afterwards
        std::vector<int> stats;
    };
    for (const Case& c : {Case{0, 3, 3, {400, 401, 402, 403, 404}},   // a base over the current base
                          Case{1, 5, 3, {1, 2, 3, 4, 5}},             // another type: the stats stay
                          Case{1, 17, 17, {400, 401, 402, 403, 404}}, // upgraded over a base type that is not current
                          Case{1, 17, 17, {400, 401, 402, 403, 404}}}) {  // upgraded over upgraded
        SCOPED_TRACE(c.slot * 100 + c.boxType);
        // Back to 1 to 5 each time, so that stats left alone can be told from stats taken from the
        // card.
        Me().baseHp = 1, Me().baseKi = 2, Me().basePunch = 3, Me().baseKick = 4, Me().baseDefence = 5;
        MakeCard(Me().cards[7], c.boxType, 4, 400);
        Dispatch({57, 1, static_cast<uint8_t>(c.slot), 7});
        EXPECT_EQ(Me().characterType, c.characterType);
        EXPECT_EQ(Me().characters[c.slot].GetCharacter(), c.boxType);
        EXPECT_EQ(BaseStats(), c.stats);
    }
    // only the first upgrade over a base switched
    EXPECT_EQ(RequestBodies(recorder_), (std::vector<Bytes>{{23, 1, 17}}));
}

TEST_F(CardTest, TheOtherResultsMoveCardsAndTheRefusalsShowTheirBoxes) {
    // Results 3 and 0 both empty the box slot; only 0 says so in a message box, so 3 has to be
    // tried while the box is still closed.
    MakeCard(Me().cards[2], 3, 1, 10);
    Dispatch({57, 3, 2});
    EXPECT_TRUE(Me().cards[2].IsEmpty());
    EXPECT_FALSE(g_MessageBox.open);
    MakeCard(Me().cards[2], 3, 1, 10);
    Dispatch({57, 0, 2});
    EXPECT_TRUE(Me().cards[2].IsEmpty());
    EXPECT_EQ(BoxText(), K("카드를 버렸습니다"));
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 50);

    Dispatch(With({57, 12, 29, 0}, kCardRecord));
    EXPECT_EQ(Me().cards[29].GetCharacter(), 15);
    EXPECT_EQ(Me().cards[29].GetName(), "ab");
    // The record goes into box slot 5, and the two bytes after it name the character slot that is
    // emptied, here 1.
    Dispatch(With(With({57, 6, 5, 0}, kCardRecord), {1, 0}));  // into box 5, off character slot 1
    EXPECT_EQ(Me().cards[5].GetGrade(), 6);
    EXPECT_TRUE(Me().characters[1].IsEmpty());
    // Result 13 carries a two-byte row and a grade, and works for another user's row too.
    Dispatch({57, 13, kOther, 0, 7});
    EXPECT_EQ(Users()[kOther].cardGrade, 7);

    struct Refusal {
        uint8_t result;
        const char* text;
        int count;
    };
    for (const Refusal r : {Refusal{2, "빈 슬롯이 없습니다", 50}, Refusal{8, "현재 선택되어진 캐릭터는 해제할수 없습니다", 40},
                            Refusal{11, "유니크카드(별5개) 미만은 장착할수 없습니다", 140}}) {
        // Cleared so that text and countdown must come from this refusal and not from the one
        // before.
        g_MessageBox = MessageBoxState{};
        Dispatch({57, r.result});
        EXPECT_EQ(BoxText(), K(r.text));
        EXPECT_EQ(g_MessageBox.MessageBoxCountdown, r.count);
    }
}

// Character slot 26, box slot 30 and row 411 are too high: such messages are counted as
// undecodable and change nothing. Box slot 29, used in the test above, is still accepted. A
// negative slot or row ends the message without being counted, so seven messages give a count of
// six.
TEST_F(CardTest, SlotsOutsideTheirRangesAreDroppedAndNegativeOnesEndQuietly) {
    MakeCard(Me().cards[4], 15, 6, 200);
    for (const Bytes& m : {Bytes{57, 1, 26, 4}, Bytes{57, 1, 0, 30}, Bytes{57, 0, 30}, Bytes{57, 3, 0x80},
                           With({57, 12, 30, 0}, kCardRecord), With(With({57, 6, 0, 0}, kCardRecord), {26, 0}),
                           Bytes{57, 13, 0x9B, 0x01, 1}}) {
        Dispatch(m);
        EXPECT_FALSE(Me().cards[4].IsEmpty());
    }
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 6u);  // 0x80 is negative: it ends the message
    EXPECT_EQ(Me().characterType, 3);
    EXPECT_FALSE(Me().characters[0].IsEmpty());
    EXPECT_TRUE(recorder_.Requests().empty());
    // 0xFF is slot -1 and 0xFF, 0xFF is row -1; the count stays at 6.
    Dispatch({57, 1, 0xFF, 4});
    Dispatch({57, 13, 0xFF, 0xFF, 1});
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 6u);
    EXPECT_FALSE(Me().cards[4].IsEmpty());
}

TEST_F(CardTest, ARewardPickSetsItsKindAndValueAndStampsTheOpening) {
    struct Case {
        Bytes message;
        int kind;
        int value;
    };
    // 0x10, 0x27 is 0x2710 = 10,000, in eight bytes. Money and experience picks send this new
    // total first and then the two-byte amount that the opened box shows, 9 or 8.
    const Bytes total = {0x10, 0x27, 0, 0, 0, 0, 0, 0};  // 10,000
    for (const Case& c : {Case{With(With({58, 0}, total), {9, 0}), 0, 9}, Case{With(With({58, 1}, total), {8, 0}), 1, 8},
                          Case{With({58, 2, 1, 3, 0}, kCardRecord), 2, 3}, Case{{58, 3}, 3, 0},
                          Case{{58, 4, 1, 44, 0}, 4, 44}, Case{{58, 5, 55, 0}, 5, 55}, Case{{58, 6, 66, 0}, 6, 66}}) {
        // With the state zeroed and the clock moved on, every value checked below has to come from
        // this one message.
        g_Room.reward = RewardPickState{};
        clock_.Advance(10);
        Dispatch(c.message);
        EXPECT_EQ(g_Room.reward.resultReceived, 1) << c.kind;
        EXPECT_EQ(g_Room.reward.kind, c.kind);
        EXPECT_EQ(g_Room.reward.value, c.value);
        EXPECT_EQ(g_Room.reward.openingStep, kRewardOpeningStep);
        EXPECT_EQ(g_Room.reward.lastStepTime, clock_.now);
    }
    EXPECT_EQ(Me().money, 10000);
    EXPECT_EQ(Me().exp, 10000);
    // The experience pick also brings the level into line with the new total.
    EXPECT_EQ(Me().level, GetLevelForExp(10000));
    EXPECT_EQ(Me().cards[3].GetCharacter(), 15);
}

// What the local servers' --reward-kind puts into the result screen's box
// opens as that kind, with its value.
TEST_F(CardTest, TheLocalServersRewardOfEachKindOpensItsBox) {
    // Only some fields are set; the checks at the end read back grade 3 and character 2 from box
    // slot 4.
    wire::CardRecord card;
    card.kind = 0;
    card.grade = 3;
    card.character = 2;
    card.name = "ab";
    struct Case {
        wire::Bytes message;
        int kind, value;
    };
    // The money and experience builders take the total first and the gain second: 5100 becomes the
    // user's money while the box shows 100. The card builder takes the box slot first, and that
    // slot is the value shown.
    const Case cases[] = {{wire::RewardMoney(5100, 100), 0, 100},      {wire::RewardExperience(20100, 100), 1, 100},
                          {wire::RewardCard(4, card), 2, 4},           {wire::RewardNone(), 3, 0},
                          {wire::RewardItem(4, 3001), 4, 3001},        {wire::RewardItem(5, 193), 5, 193},
                          {wire::RewardItem(6, 4101), 6, 4101}};
    for (const Case& c : cases) {
        g_Room.reward = RewardPickState{};
        Dispatch(c.message);
        EXPECT_EQ(g_Room.reward.resultReceived, 1) << c.kind;
        EXPECT_EQ(g_Room.reward.kind, c.kind);
        EXPECT_EQ(g_Room.reward.value, c.value) << c.kind;
    }
    EXPECT_EQ(Me().money, 5100);
    EXPECT_EQ(Me().exp, 20100);
    EXPECT_EQ(Me().cards[4].GetGrade(), 3);
    EXPECT_EQ(Me().cards[4].GetCharacter(), 2);
}

// The take-off's answers (result 6) and refusals (7 to 10) let the panel send
// the next one at once; other results leave the wait alone.
TEST_F(CardTest, TheTakeOffsAnswersEndThePanelsWait) {
    struct Case {
        Bytes message;
        bool ends;
    };
    const Case cases[] = {
        {With(With({57, 6, 5, 0}, kCardRecord), {1, 0}), true},
        {{57, 7}, true}, {{57, 8}, true}, {{57, 9}, true}, {{57, 10}, true},
        {{57, 2}, false}, {{57, 11}, false},
    };
    for (const Case& c : cases) {
        // Raised before each message, so a flag found down was lowered by that message.
        g_InventoryPanel.characterRemovePending = true;
        Dispatch(c.message);
        EXPECT_EQ(g_InventoryPanel.characterRemovePending, !c.ends) << int(c.message[1]);
    }
    // The panel state is global; the last case leaves the flag up, and later tests should not find
    // it so.
    g_InventoryPanel.characterRemovePending = false;
}

// A picked card counts quest events 76, 77 and 78; any pick in a practice
// room (arena category 10) counts event 4.
TEST_F(CardTest, PicksRaiseTheirQuestEvents) {
    QuestProbe probe(recorder_);
    Dispatch(With({58, 2, 1, 3, 0}, kCardRecord));
    // The probe's list keeps growing: the second check still holds the first three events, and the
    // empty pick of kind 3 adds only event 4. The card pick before it came outside a practice room
    // and so raised no 4.
    EXPECT_EQ(probe.Events(), (std::vector<int>{76, 77, 78}));
    Entry().category = kCategoryPractice;
    Dispatch({58, 3});
    EXPECT_EQ(probe.Events(), (std::vector<int>{76, 77, 78, 4}));
}

TEST_F(CardTest, AFailedCardPickShowsTheBoxSetsNoKindButStampsTheTime) {
    g_RoomNumber = -1;  // outside a room the opening step stays
    clock_.now = 4242;
    // The 0 after the kind marks the pick as failed, where a card that came has 1, a slot and a
    // record.
    Dispatch({58, 2, 0});
    EXPECT_EQ(BoxText(), K("보유공간이 부족합니다"));
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 50);
    EXPECT_EQ(g_Room.reward.resultReceived, 0);
    // Kind 0 is also what a money pick sets, so it is resultReceived staying 0 that shows nothing
    // was won.
    EXPECT_EQ(g_Room.reward.kind, 0);
    EXPECT_EQ(g_Room.reward.openingStep, 0);
    EXPECT_EQ(g_Room.reward.lastStepTime, 4242u);
}

TEST_F(CardTest, BoughtCardsGoToTheBoxAndBadBoxSlotsDropThePick) {
    Dispatch(With({58, 7, 0, 0}, kCardRecord));
    EXPECT_EQ(Me().cards[0].GetCharacter(), 15);
    // The text is spread over two lines of the box, joined here for one comparison.
    EXPECT_EQ(std::string(g_MessageBox.lines[0]) + g_MessageBox.lines[1],
              K("선택하신 카드를 구입하였습니다.") + K("카드슬롯을 확인하세요"));
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, kCardBoxCount);
    g_Room.reward = RewardPickState{};
    // Box slot 30 is too high and 0xFF, 0xFF is -1. Here the negative slot is counted as
    // undecodable too, unlike in message 57, and both messages are dropped before the time is
    // stamped.
    for (const Bytes& m : {With({58, 2, 1, 30, 0}, kCardRecord), With({58, 8, 0xFF, 0xFF}, kCardRecord)}) Dispatch(m);
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 2u);
    EXPECT_EQ(g_Room.reward.lastStepTime, 0u);
    EXPECT_EQ(g_Room.reward.resultReceived, 0);
}

}  // namespace
