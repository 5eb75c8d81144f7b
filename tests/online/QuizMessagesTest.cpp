// Game-server messages 51 (the quiz phases) and 106 (the verdicts), their
// bytes written by hand from the message table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "core/ZoneId.h"
#include "messages/ChatLog.h"
#include "online/place/RewardRequests.h"
#include "support/QuestProbe.h"
#include "support/TempDir.h"
#include "ui/UiState.h"
#include "world/QuizZone.h"
#include "world/Room.h"
#include "support/WorldResets.h"

namespace {

using Bytes = std::vector<uint8_t>;
// A row other than 0, so code that took the first user for the local one would fail these tests.
constexpr int16_t kLocal = 5;

struct QuizCalls {
    int lobbyReturns = 0;
};

// Sets up a local user standing in the quiz zone and in no room, with the quiz state, rooms and
// reward requests cleared. Tests that need a room change the zone, the room number and GAME_SUN
// themselves.
class QuizMessagesTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        g_localUserIndex = kLocal;
        SetGameServerLoggedIn(true);
        CreateUiState();
        ResetRoomState();
        LayoutChatLogs();
        g_QuizState = QuizState{};
        calls_ = QuizCalls{};
        Me().present = 1;
        Me().zone = kQuizZone;
        Me().roomNumber = -1;
        // A spot inside the zone's bounds, so a question does not move the user unless a test
        // places him elsewhere.
        Me().x = 100;
        Me().y = 600;
        RewardRequests().Clear();
        // Counts the return to the lobby instead of performing it. The lambda captures nothing,
        // which works because calls_ is static.
        seams_.Put(g_OnlineSeams.ReturnToRoomLobby, [] { ++calls_.lobbyReturns; });
    }
    void TearDown() override {
        g_QuizState = QuizState{};
        RewardRequests().Clear();
        ResetRoomState();
        DestroyUiState();
        DispatchTest::TearDown();
    }

    static User& Me() { return GameData::Instance()->GetUsers()[kLocal]; }

    // Appends a text as the wire has it: a 16-bit length, low byte first, then the bytes with no
    // terminator.
    static void Text(Bytes& m, const std::string& t) {
        m.push_back(static_cast<uint8_t>(t.size()));
        m.push_back(static_cast<uint8_t>(t.size() >> 8));
        m.insert(m.end(), t.begin(), t.end());
    }
    // 51 sub 2: i16 phase, the question, five answers, kind, blank position.
    static Bytes Question(uint8_t phase, const std::string& q, uint8_t kind, uint8_t blank) {
        // The phase is 16 bits wide, so the zero after it is its high byte.
        Bytes m = {51, 2, phase, 0};
        Text(m, q);
        for (const char* a : {"one", "two", "three", "four", "five"}) Text(m, a);
        m.push_back(kind);
        m.push_back(blank);
        return m;
    }
    std::vector<Bytes> Sent() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : recorder_.Requests()) out.push_back(r.body);
        return out;
    }
    // The field log's lines joined (a long line wraps), ending in the text.
    static bool FieldLogEndsWith(const char* utf8) {
        // Lines are joined without a separator, because a long sentence may be split over several
        // of them. The comparison is made on the tail, so earlier lines do not matter.
        const ChatLog& log = GetChatLog(ChatLogId::kField);
        std::string all;
        for (int i = 0; i < log.LineCount(); ++i) all += log.Line(i).text;
        const std::string want = K(utf8);
        return all.size() >= want.size() && all.compare(all.size() - want.size(), want.size(), want) == 0;
    }

    inline static QuizCalls calls_;
    TempGameDir dir_;  // the answer phase reads the floor from here (none: the map stays)
};

// The flag ends at 0 before subs 10 and 98 arrive with a 3 in their payload, so storing that byte
// by mistake would show.
TEST_F(QuizMessagesTest, Sub99StoresTheLeavePermissionAndOtherSubsAbove9ChangeNothing) {
    Dispatch({51, 99, 1});
    EXPECT_EQ(g_QuizState.leaveAllowed, 1);
    Dispatch({51, 99, 0});
    EXPECT_EQ(g_QuizState.leaveAllowed, 0);
    Dispatch({51, 10, 3, 0});
    Dispatch({51, 98, 3, 0});
    EXPECT_EQ(g_QuizState.leaveAllowed, 0);
}

TEST_F(QuizMessagesTest, AQuestionInTheQuizZoneIsShownFromNothingAndStartsTheAnswerPhase) {
    // One past the limit on both axes. The user is put back at (2011, 543), while 2140 and 733
    // below are still inside.
    Me().x = 2141;
    Me().y = 734;
    // Leftovers of an earlier question. A new one must clear the shown text, the typed length and
    // the last verdict, or the text would not be typed out from its start.
    std::strcpy(g_QuizState.shownText, "old");
    g_QuizState.typedLength = 30;
    g_QuizState.lastAnswerCorrect = 1;
    Dispatch(Question(2, "Q?", 4, 9));  // the blank position matters only in kind 5
    // A reference, so the checks after the second question read the new state and not a copy.
    const QuizState& q = g_QuizState;
    EXPECT_EQ(q.active, 1);
    EXPECT_EQ(q.questionState, 1);
    EXPECT_STREQ(q.questionText, "Q?");
    EXPECT_EQ(q.textLength, 2);
    EXPECT_EQ(q.typedLength, 0);
    EXPECT_STREQ(q.shownText, "");
    EXPECT_STREQ(q.choices[0], "one");
    EXPECT_STREQ(q.choices[4], "five");
    EXPECT_EQ(q.kind, 4);
    // The countdown does not come from the blank position, which also happens to be 9 here: the
    // room test sends 0 there and still gets 9.
    EXPECT_EQ(q.countdown, 9);
    EXPECT_EQ(q.lastAnswerCorrect, 0);
    EXPECT_EQ(Me().x, 2011);
    EXPECT_EQ(Me().y, 543);
    EXPECT_TRUE(FieldLogEndsWith("써니 : 문제를 보시고 정답판으로 이동해 주세요"));

    // the bounds themselves stay
    Me().x = 2140;
    Me().y = 733;
    // Phase 1 announces the quiz and leaves questionState at 0, where phase 2 above set it to 1.
    Dispatch(Question(1, "R", 0, 0));
    EXPECT_EQ(Me().x, 2140);
    EXPECT_EQ(Me().y, 733);
    EXPECT_EQ(q.questionState, 0);
    EXPECT_TRUE(FieldLogEndsWith("써니 : 지금부터 문제가 출제됩니다."));
}

TEST_F(QuizMessagesTest, Kind5BlanksItsAnswerAndABlankOutsideTheFiveDropsTheMessage) {
    // Kind 5 hides the answer at the given position, counted from 0: position 2 empties "three"
    // and leaves its neighbours.
    Dispatch(Question(2, "Q", 5, 2));
    EXPECT_EQ(g_QuizState.hiddenChoice, 2);
    EXPECT_STREQ(g_QuizState.choices[2], "");
    EXPECT_STREQ(g_QuizState.choices[1], "two");
    EXPECT_STREQ(g_QuizState.choices[3], "four");
    // Positions run from 0 to 4, so 5 is refused, and the question sent with it is not stored
    // either.
    Dispatch(Question(2, "Other", 5, 5));
    EXPECT_STREQ(g_QuizState.questionText, "Q");
    // a message cut short changes nothing either
    Bytes cut = Question(2, "Cut", 1, 0);
    // Cuts off the blank position. Kind 1 has no use for it, but the message must still be
    // complete before anything is stored.
    cut.pop_back();
    Dispatch(cut);
    EXPECT_STREQ(g_QuizState.questionText, "Q");
    EXPECT_EQ(g_QuizState.kind, 5);
    EXPECT_EQ(g_QuizState.hiddenChoice, 2);
}

TEST_F(QuizMessagesTest, OutsideTheQuizZoneNothingIsStored) {
    // The user is in the village and in no room, so neither the zone nor a room match accepts the
    // question.
    Me().zone = kMainVillageZone;
    Dispatch(Question(2, "Q", 5, 2));
    EXPECT_EQ(g_QuizState.active, 0);
    EXPECT_STREQ(g_QuizState.questionText, "");
    EXPECT_EQ(g_QuizState.countdown, 0);
    EXPECT_TRUE(Sent().empty());
}

// In a room the quiz needs three things together: a quiz kind, the user's room and GAME_SUN at the
// match state. The end of the test takes away the match state and then the kind, and the question
// is ignored both times.
TEST_F(QuizMessagesTest, AQuizRoomMatchShowsTheQuestionReportsItsStripAndStaysInTheRoom) {
    // kinds 17, 19 and 20 are the quiz rooms (arena category 9)
    for (const uint8_t kind : {17, 19, 20}) {
        SCOPED_TRACE(::testing::Message() << "kind " << int{kind});
        g_QuizState = QuizState{};
        // The recorder is not cleared between the kinds, so the comparison below starts at the
        // requests of this round.
        const size_t before = Sent().size();
        GetChatLog(ChatLogId::kRoomMatch).Clear();
        Me().zone = kMainVillageZone;
        // At x 200 the user stands on strip 1, which gives {98, 1}. The zone test below stands at
        // 900 and reports strip 3.
        Me().x = 200;
        g_RoomNumber = 3;
        g_RoomList[3].InitForKind(kind);
        Me().roomNumber = 3;
        GAME_SUN = kStateMatch;
        Dispatch(Question(2, "Q?", 0, 0));
        EXPECT_EQ(g_QuizState.active, 1);
        EXPECT_EQ(g_QuizState.questionState, 1);
        EXPECT_STREQ(g_QuizState.questionText, "Q?");
        EXPECT_STREQ(g_QuizState.choices[2], "three");
        EXPECT_EQ(g_QuizState.countdown, 9);
        Dispatch({51, 3, 3, 0});
        Dispatch({51, 4, 4, 0});
        Dispatch({51, 5, 5, 0});
        // the strip goes out; no move to the village follows the room's quiz
        const std::vector<Bytes> sent = Sent();
        EXPECT_EQ(std::vector<Bytes>(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()),
                  (std::vector<Bytes>{{98, 1}}));
        // Two lines from the whole round in the room's own log, and no result panel, unlike the
        // end of a quiz in the zone.
        EXPECT_EQ(GetChatLog(ChatLogId::kRoomMatch).LineCount(), 2);
        EXPECT_EQ(g_pUiState->infoPanelAShown, 0);
        // a room counts its questions, so that its pacing ends the quiz at the limit
        Dispatch(Question(2, "Q2?", 0, 0));
        // The state was 1 after the first question, so the second raises it instead of setting it
        // to 1 again.
        EXPECT_EQ(g_QuizState.questionState, 2);
    }
    // the waiting room of a quiz room, or a match of another room, shows nothing
    g_QuizState = QuizState{};
    GAME_SUN = kStateWaitingRoom;
    Dispatch(Question(2, "W", 0, 0));
    EXPECT_EQ(g_QuizState.active, 0);
    GAME_SUN = kStateMatch;
    g_RoomList[3].InitForKind(8);
    Dispatch(Question(2, "W", 0, 0));
    EXPECT_EQ(g_QuizState.active, 0);
}

// Phase 3 reports where the user stands, but not before a question has made the quiz active.
// Leaving sends request 106 and fills the result panel.
TEST_F(QuizMessagesTest, Phase3ReportsTheStripAndPhases4And5LeaveForTheVillage) {
    Dispatch({51, 3, 3, 0});  // no question yet: nothing to report
    EXPECT_TRUE(Sent().empty());
    Dispatch(Question(2, "Q", 0, 0));
    Me().x = 900;
    Dispatch({51, 3, 3, 0});
    EXPECT_TRUE(FieldLogEndsWith("써니 : 정답 체크중 !!!"));
    Dispatch({51, 4, 4, 0});
    EXPECT_TRUE(FieldLogEndsWith("써니 : 다음 경기는 5초 뒤에 열립니다"));
    // Values set by hand so that the panel's three numbers can be told apart: right answers first,
    // then the two reward totals in order.
    g_QuizState.rightAnswers = 4;
    g_QuizState.rewardTotals[0] = 300;
    g_QuizState.rewardTotals[1] = 20;
    GAME_SUN = kStateZone;
    Dispatch({51, 5, 5, 0});
    // request 98 with strip 3; request 106 kind 1, zone 0 (u32), twice
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{98, 3}, {106, 1, 0, 0, 0, 0}, {106, 1, 0, 0, 0, 0}}));
    EXPECT_EQ(g_pUiState->infoPanelAShown, 1);
    EXPECT_EQ(g_pUiState->infoPanelANumbers[0], 4);
    EXPECT_EQ(g_pUiState->infoPanelANumbers[1], 300);
    EXPECT_EQ(g_pUiState->infoPanelANumbers[2], 20);
}

// The quiz is still inactive after SetUp, so a right and a wrong verdict are both ignored: no
// event, no reward request, no result panel.
TEST_F(QuizMessagesTest, AVerdictInTheZoneBeforeAnyQuestionChangesNothing) {
    QuestProbe quests(recorder_);
    Dispatch({106, 1});
    Dispatch({106, 0});
    EXPECT_EQ(g_QuizState.rightAnswers, 0);
    EXPECT_TRUE(quests.Events().empty());
    EXPECT_EQ(RewardRequests().Count(), 0u);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(g_pUiState->infoPanelAShown, 0);
}

// A right answer raises events 2 and 30 and adds one to the run. Quest 740 completes a run at two
// answers with event 74, quest 750 at three with event 75, and the run then restarts at 0. Four
// answers under 750 thus give 75 after the third and leave a run of 1.
TEST_F(QuizMessagesTest, RightAnswersInARowCountTheQuestsRuns) {
    const struct {
        int tracked, answers;
        std::vector<int> events;
        int run;
    } cases[] = {
        {-1, 3, {2, 30, 2, 30, 2, 30}, 3},
        {740, 1, {2, 30}, 1},
        {740, 2, {2, 30, 2, 30, 74}, 0},
        {740, 4, {2, 30, 2, 30, 74, 2, 30, 2, 30, 74}, 0},
        {750, 2, {2, 30, 2, 30}, 2},
        {750, 3, {2, 30, 2, 30, 2, 30, 75}, 0},
        {750, 4, {2, 30, 2, 30, 2, 30, 75, 2, 30}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "quest " << c.tracked << ", " << c.answers << " right");
        g_QuizState = QuizState{};
        // Without this the fresh state would be inactive and the verdicts would be dropped.
        g_QuizState.active = 1;
        calls_ = QuizCalls{};
        RewardRequests().Clear();
        // A negative entry selects the probe's own quest, with which no run is completed and the
        // count keeps growing.
        QuestProbe quests(recorder_, c.tracked < 0 ? QuestProbe::kProbeQuest : c.tracked);
        for (int i = 0; i < c.answers; ++i) Dispatch({106, 1});
        EXPECT_EQ(quests.Events(), c.events);
        EXPECT_EQ(g_QuizState.answerRun, c.run);
        EXPECT_EQ(g_QuizState.rightAnswers, c.answers);
        EXPECT_EQ(g_QuizState.lastAnswerCorrect, 1);
        // One reward request is queued per right answer, whether or not it ended a run.
        EXPECT_EQ(RewardRequests().Count(), static_cast<size_t>(c.answers));
    }
    EXPECT_TRUE(FieldLogEndsWith("써니 : 정답입니다"));
}

// The panel shows the two answers already counted, so the wrong one neither adds to nor clears the
// total. One request 106 goes out for the move to the village.
TEST_F(QuizMessagesTest, AWrongAnswerInTheZoneShowsTheCardEndsTheRunAndLeaves) {
    g_QuizState.active = 1;
    g_QuizState.answerRun = 1;
    g_QuizState.lastAnswerCorrect = 1;
    g_QuizState.rightAnswers = 2;
    GAME_SUN = kStateZone;
    Dispatch({106, 0});
    EXPECT_EQ(g_QuizState.answerRun, 0);
    EXPECT_EQ(g_QuizState.lastAnswerCorrect, 0);
    EXPECT_EQ(g_pUiState->infoPanelAShown, 1);
    EXPECT_EQ(g_pUiState->infoPanelANumbers[0], 2);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{106, 1, 0, 0, 0, 0}}));
    EXPECT_TRUE(FieldLogEndsWith("써니 : 퀴즈존에서 나갑니다"));
}

// Sub 2 carries the user's row as 16 bits. The score goes to that row, while the answer total, the
// last verdict and the chat lines change when the row is the local user's.
TEST_F(QuizMessagesTest, ARightAnswerInARoomScoresItsUserAndOnlyTheLocalOneHearsIt) {
    QuestProbe quests(recorder_);
    GameData::Instance()->GetUsers()[12].resultCount1 = 3;
    g_QuizState.lastAnswerWrong = 1;
    Dispatch({106, 2, 12, 0});
    EXPECT_EQ(GameData::Instance()->GetUsers()[12].resultCount1, 4);
    EXPECT_EQ(g_QuizState.lastAnswerWrong, 0);
    EXPECT_EQ(g_QuizState.rightAnswers, 0);
    EXPECT_EQ(GetChatLog(ChatLogId::kRoomMatch).LineCount(), 0);
    Dispatch({106, 2, kLocal, 0});
    EXPECT_EQ(Me().resultCount1, 1);
    EXPECT_EQ(g_QuizState.rightAnswers, 1);
    EXPECT_EQ(g_QuizState.lastAnswerCorrect, 1);
    const ChatLog& log = GetChatLog(ChatLogId::kRoomMatch);
    ASSERT_EQ(log.LineCount(), 2);
    // The number in front is the user's new count of right answers, here 1.
    EXPECT_EQ(log.Line(1).text, "1" + K("문제를 맞추셨습니다"));
    // rows past the players, and negative ones, score nobody
    Dispatch({106, 2, 0x90, 0x01});  // 400
    // Both bytes 0xFF make -1 as a signed row, which must be refused before it is used as an
    // index.
    Dispatch({106, 2, 0xFF, 0xFF});
    EXPECT_EQ(GameData::Instance()->GetUsers()[400].resultCount1, 0);
    // One event 2 for each of the four messages, even for the other user and the two refused rows.
    // Event 30, raised by right answers in the zone, does not appear.
    EXPECT_EQ(quests.Events(), (std::vector<int>{2, 2, 2, 2}));
}

// Sub 3 is a wrong answer in a room. It sets the wrong mark and clears the right one in the three
// kinds, but kind 20 alone returns to the lobby and leaves GAME_SUN at the arcade menu.
TEST_F(QuizMessagesTest, AWrongAnswerEndsOnlyTheSurvivalQuizRoom) {
    g_RoomNumber = 6;
    const struct {
        int kind;
        int returns;
    } cases[] = {{17, 0}, {19, 0}, {20, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        g_RoomList[6].InitForKind(c.kind);
        calls_.lobbyReturns = 0;
        g_QuizState.lastAnswerCorrect = 1;
        // Set again for each kind, since a return to the lobby changes the state.
        GAME_SUN = kStateMatch;
        Dispatch({106, 3});
        EXPECT_EQ(g_QuizState.lastAnswerWrong, 1);
        EXPECT_EQ(g_QuizState.lastAnswerCorrect, 0);
        EXPECT_EQ(calls_.lobbyReturns, c.returns);
        EXPECT_EQ(GAME_SUN, c.returns ? kStateArcadeMenu : kStateMatch);
    }
}

}  // namespace
