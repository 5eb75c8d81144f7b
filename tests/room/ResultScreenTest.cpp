// The result screen through its entry point on a manual clock: the gains
// counting up, the reward box picked by a click or after five quiet seconds,
// the opening once the server's answer is in, the shown level catching up
// with the counted experience, the way back to the waiting room after seven
// seconds, and the option record's display without a pick.
#include <gtest/gtest.h>

#include <vector>

#include "app/rooms/RoomScreens.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/InputLatches.h"
#include "core/Options.h"
#include "enemies/Bot.h"
#include "items/Card.h"
#include "items/ItemPictures.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "net/Packet.h"
#include "support/SendRecorder.h"
#include "online/items/CardMessages.h"
#include "player/LevelTable.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "support/ManualClock.h"
#include "support/SeamOverride.h"
#include "support/TempDir.h"
#include "ui/PopupMenu.h"
#include "world/Room.h"
#include "world/WorldRows.h"
#include "zone/PracticeGame.h"

namespace {

constexpr int kLocal = 2, kOther = 5, kLeaver = 7;
constexpr int kLocalSeat = 0, kOtherSeat = 10, kLeaverSeat = 3;
constexpr int kRoom = 3;
constexpr uint32_t kStepMs = 20;
constexpr uint16_t kCardSelect = 56;

// A box's middle on the screen.
int BoxMiddleX(int box) { return 416 + 125 * box + 52; }
constexpr int kBoxMiddleY = 508;

template <class Base = ::testing::Test>
struct ResultFixture : Base {
    InGameFolder game;
    ManualClock clock;
    SeamOverrides seams;
    SendRecorder sent;
    uint32_t entered = 0;

    void SetUp() override {
        ASSERT_TRUE(game.ok());
        StartFightingGame(seams);
        InstallBattleRoom();
        if (LevelTable::Global().Count() == 0) LevelTable::Build(65);
        SetGameServerLoggedIn(true);
        g_localUserIndex = kLocal;
        EnterRoom(2);  // team brawl, category 3
        g_Room.ResetSlots();
        g_Room.players[kLocalSeat] = kLocal;
        g_Room.players[kOtherSeat] = kOther;
        g_Room.teams[kOtherSeat] = kTeamB;
        g_Room.wins[kLocalSeat] = 1;
        g_Room.ConfirmSlots();
        g_OwnSlot = kLocalSeat;
        for (int row : {kLocal, kOther}) {
            User& u = *FighterRow(row);
            u.present = 1;
            u.roomNumber = kRoom;
            u.level = 5;
            u.exp = GetExpForLevel(5);
            ResetMatchStats(row);
        }
    }
    void TearDown() override {
        SetGameServerLoggedIn(false);
        ResetGameState();
    }

    static void EnterRoom(int kind) {
        g_RoomNumber = kRoom;
        g_RoomList[kRoom].InitForKind(kind);
        g_RoomList[kRoom].playerCount = 2;
    }
    void Enter() {
        EnterResultScreen();
        entered = clock.now;
    }
    // One step of the frame: the state's update, then its drawing.
    void Step() {
        if (ScreenHandler update = GetUpdateHandler(GAME_SUN)) update();
        if (ScreenHandler draw = GetDrawHandler(GAME_SUN)) draw();
        g_MouseClicked = 0;
        clock.Advance(kStepMs);
    }
    // Steps while the screen shows, up to and including the step at `ms` after entering.
    void StepUntil(uint32_t ms) {
        while (GAME_SUN == kStateMatchResult && clock.now - entered <= ms) Step();
    }
    // One step exactly `ms` after entering.
    void StepAt(uint32_t ms) {
        clock.now = entered + ms;
        Step();
    }
    void Click(int x, int y) {
        clock.Advance(400);  // past the click gate
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
        Step();
    }
    int CardSelects() const {
        int n = 0;
        for (const SentRequest& r : sent.Requests()) {
            if (r.opcode != kCardSelect) continue;
            EXPECT_EQ(r.body, std::vector<uint8_t>{56});  // the type byte alone
            ++n;
        }
        return n;
    }
    static User& Row(int row) { return *FighterRow(row); }
    static void UseNoPickVariant(bool winnersOnly) {
        auto options = MakeOwned<GameOptions>();
        (*options)[44] = 1;
        (*options)[45] = winnersOnly ? 1 : 0;
        GameData::Instance()->SetGameOptions(std::move(options));
    }
};
using ResultScreen = ResultFixture<>;

TEST_F(ResultScreen, EveryConfirmedMembersGainCountsUpByTenAStep) {
    g_Room.players[kLeaverSeat] = kLeaver;  // joined after the match started: not confirmed
    Row(kLeaver).resultExp = 50;
    Row(kLocal).resultExp = 25;
    Row(kOther).resultExp = 40;
    Row(kLocal).resultExpShown = 99;  // left over: the screen starts from 0
    Enter();
    const std::vector<std::pair<int64_t, int64_t>> expected = {{10, 10}, {20, 20}, {30, 30}, {30, 40}, {30, 40}};
    for (const auto& [local, other] : expected) {
        Step();
        EXPECT_EQ(Row(kLocal).resultExpShown, local);
        EXPECT_EQ(Row(kOther).resultExpShown, other);
    }
    EXPECT_EQ(Row(kLeaver).resultExpShown, 0);
}

// The local timer runs from the last step that counted: with nothing to
// count the box is picked after five seconds and the screen left after seven.
struct Timing {
    int gain;
    uint32_t pickAt, leaveAt;  // ms after entering
};
struct ResultTimers : ResultFixture<::testing::TestWithParam<Timing>> {};

TEST_P(ResultTimers, TheBoxIsPickedFiveSecondsAndTheScreenLeftSevenSecondsAfterTheCountUp) {
    const Timing t = GetParam();
    Row(kLocal).resultExp = t.gain;
    Enter();
    StepUntil(t.pickAt - 2 * kStepMs);
    StepAt(t.pickAt - 1);
    EXPECT_EQ(CardSelects(), 0);
    EXPECT_EQ(g_Room.reward.picked, 0);
    StepAt(t.pickAt);
    EXPECT_EQ(CardSelects(), 1);
    EXPECT_EQ(g_Room.reward.picked, 1);
    EXPECT_LT(g_Room.reward.box, 3);
    StepUntil(t.leaveAt - 2 * kStepMs);
    StepAt(t.leaveAt - 1);
    EXPECT_EQ(GAME_SUN, kStateMatchResult);
    StepAt(t.leaveAt);
    EXPECT_EQ(GAME_SUN, kStateWaitingRoom);
    EXPECT_EQ(CardSelects(), 1);
}

// 1,000 takes 100 steps; the 99th (at 1,960 ms) is the last still below the gain.
INSTANTIATE_TEST_SUITE_P(Gains, ResultTimers, ::testing::Values(Timing{0, 5000, 7000}, Timing{1000, 6960, 8960}));

TEST_F(ResultScreen, OnlyTheFirstClickOnABoxPicks) {
    Enter();
    Click(416 + 105 + 10, kBoxMiddleY);  // between boxes 0 and 1
    EXPECT_EQ(CardSelects(), 0);
    Click(BoxMiddleX(1), kBoxMiddleY);
    EXPECT_EQ(CardSelects(), 1);
    EXPECT_EQ(g_Room.reward.picked, 1);
    EXPECT_EQ(g_Room.reward.box, 1);
    Click(BoxMiddleX(2), kBoxMiddleY);
    EXPECT_EQ(CardSelects(), 1);
    EXPECT_EQ(g_Room.reward.box, 1);
    StepUntil(6000);  // the automatic pick has nothing left to do
    EXPECT_EQ(CardSelects(), 1);
    EXPECT_EQ(g_Room.reward.box, 1);
}

TEST_F(ResultScreen, TheShownLevelRisesWhenTheCountedExperiencePassesTheNextThreshold) {
    User& me = Row(kLocal);
    me.exp = GetExpForLevel(6) - 30;
    me.level = 5;
    ResetMatchStats(kLocal);
    ASSERT_EQ(me.resultExpNext, GetExpForLevel(6));
    me.resultExp = 50;
    me.exp += 50;  // the total after the match
    Enter();
    for (int step = 1; step <= 3; ++step) Step();  // 30 counted: at the threshold, not past it
    EXPECT_EQ(me.level, 5);
    Step();
    EXPECT_EQ(me.level, 6);
    EXPECT_EQ(me.resultExpNext, GetExpForLevel(7));
    Step();
    EXPECT_EQ(me.level, 6);
}

TEST_F(ResultScreen, TheChosenBoxOpensOneStepEvery200MsOnceTheAnswerIsIn) {
    Enter();
    Click(BoxMiddleX(0), kBoxMiddleY);
    StepUntil(clock.now - entered + 1000);  // no answer yet: nothing moves
    EXPECT_EQ(g_Room.reward.openingStep, 0);
    const uint8_t item[] = {6, 0x34, 0x12};  // sub 6, value 0x1234
    PayloadReader in(item, sizeof item);
    HandleCardSelect(in);
    ASSERT_EQ(g_Room.reward.resultReceived, 1);
    ASSERT_EQ(g_Room.reward.openingStep, 7);
    const uint32_t answered = clock.now;
    const std::vector<std::pair<uint32_t, int>> expected = {{180, 7}, {200, 8}, {380, 8}, {400, 9}, {1000, 9}};
    for (const auto& [after, step] : expected) {
        while (clock.now - answered <= after) Step();
        EXPECT_EQ(g_Room.reward.openingStep, step) << after;
    }
}

struct Leaving {
    int kind;
    bool charactersRestored;
};
struct ResultLeaving : ResultFixture<::testing::TestWithParam<Leaving>> {};

TEST_P(ResultLeaving, EveryoneStandsAgainAndTheTagPairRoomGetsItsChosenCharactersBack) {
    const Leaving l = GetParam();
    EnterRoom(l.kind);
    g_Room.confirmedFirst[kLocalSeat] = 3;
    g_Room.confirmedSecond[kLocalSeat] = 4;
    g_Room.firstCharacters[kLocalSeat] = 4;  // switched during the match
    g_Room.secondCharacters[kLocalSeat] = 2;
    User& me = Row(kLocal);
    me.characterType = 4;
    me.actionState = 15;
    me.SetHp(1, kLocal);
    Row(kOther).actionState = 15;
    OpenMenu(kFirstMenuId);
    Enter();
    StepUntil(7000);
    ASSERT_EQ(GAME_SUN, kStateWaitingRoom);
    EXPECT_EQ(me.hp, me.GetMaxHp());
    EXPECT_EQ(me.actionState, 0);
    EXPECT_EQ(Row(kOther).actionState, 0);
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(g_Room.firstCharacters[kLocalSeat], l.charactersRestored ? 3 : 4);
    EXPECT_EQ(g_Room.secondCharacters[kLocalSeat], l.charactersRestored ? 4 : 2);
    EXPECT_EQ(me.characterType, l.charactersRestored ? 3 : 4);
}

// Kind 18 is the tag pair room (category 1), kind 2 a team brawl.
INSTANTIATE_TEST_SUITE_P(Kinds, ResultLeaving, ::testing::Values(Leaving{18, true}, Leaving{2, false}));

// Without a pick no click chooses a box, but the gains still count up, the
// automatic pick still goes after five quiet seconds and the screen still
// ends two seconds later.
TEST_F(ResultScreen, TheDisplayWithoutAPickTakesNoClick) {
    UseNoPickVariant(false);
    Row(kLocal).resultExp = 100;
    Enter();
    Click(BoxMiddleX(0), kBoxMiddleY);
    Click(BoxMiddleX(2), kBoxMiddleY);
    EXPECT_EQ(CardSelects(), 0);
    EXPECT_EQ(g_Room.reward.picked, 0);
    StepUntil(1000);
    EXPECT_EQ(Row(kLocal).resultExpShown, 100);
    StepUntil(5000);
    EXPECT_EQ(CardSelects(), 0);
    StepUntil(9000);
    EXPECT_EQ(CardSelects(), 1);
    EXPECT_EQ(GAME_SUN, kStateWaitingRoom);
}

// A won card is drawn large from the card box slot the answer named, in the
// box picked, clear of the winners' column; an empty slot leaves only the glow.
TEST_F(ResultScreen, AWonCardIsDrawnFromItsCardBoxSlot) {
    OpenDisplayInMemory();
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    constexpr uint16_t kPortrait = 0x1234;
    const std::vector<uint16_t> pixels(size_t(20) * 20, kPortrait);
    CardPictures().basePortraits[0].SetFrame(3, 20, 20, pixels.data());
    Card won;
    won.SetKind(kCardNormal);
    won.SetCharacter(3);
    Row(kLocal).cards[4] = won;
    Enter();
    RewardPickState& r = g_Room.reward;
    r.picked = r.resultReceived = 1;
    r.kind = 2;
    r.openingStep = 9;
    r.value = 4;
    r.box = 1;  // at x 541
    Step();
    EXPECT_EQ(ReadPixel(540, 440), kPortrait);
    EXPECT_NE(ReadPixel(255, 322), kPortrait);
    ClearPage(1, 0);
    r.value = 5;  // an empty slot
    Step();
    EXPECT_NE(ReadPixel(540, 440), kPortrait);
    ReleaseItemPictures();
}

}  // namespace

namespace {

// The quiz ranks by right answers, yet the winners (as the match's end set
// them) and the others keep their own columns; other rooms go in seat order.
TEST_F(ResultScreen, TheQuizRanksItsWinnersAndItsOthersEachInTheirOwnColumn) {
    constexpr int kThird = 9, kThirdSeat = 1;
    g_Room.players[kThirdSeat] = kThird;
    g_Room.wins[kThirdSeat] = 1;
    g_Room.ConfirmSlots();
    Row(kThird).present = 1;
    Row(kThird).roomNumber = kRoom;
    Row(kLocal).resultCount1 = 2;
    Row(kOther).resultCount1 = 5;
    Row(kThird).resultCount1 = 4;
    const auto places = [] {
        std::vector<std::vector<int>> out;
        for (const ResultRowPlace& p : ResultRowPlaces(g_Room)) out.push_back({p.seat, p.x, p.y});
        return out;
    };
    const std::vector<std::vector<int>> bySeat{{kLocalSeat, 18, 87}, {kThirdSeat, 18, 121}, {kOtherSeat, 407, 87}};
    EXPECT_EQ(places(), bySeat) << "a team room";
    EnterRoom(17);  // the quiz room
    // in the order of right answers: 5 (the loser, on the right), then 4 and 2 among the winners
    const std::vector<std::vector<int>> ranked{{kOtherSeat, 407, 87}, {kThirdSeat, 18, 87}, {kLocalSeat, 18, 121}};
    EXPECT_EQ(places(), ranked);
}

}  // namespace
