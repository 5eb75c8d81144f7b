/*
 * Drives the local player's side of a quiz from the server's messages. HandleQuizPhase shows a
 * question and steps through the phases, arming QuizZone and having it report the answer;
 * HandleQuizAnswerResult then applies the verdict. Both work on g_QuizState, which ShowQuestion
 * fills and the verdicts update. The same phases serve the quiz zone and a quiz-room match, so
 * inRoom picks the chat line and holds back the moves to the village. A zone verdict is ignored
 * until a question has set the active flag.
 */
#include "online/rooms/QuizMessages.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/GameState.h"
#include "core/ZoneId.h"
#include "items/Quest.h"
#include "items/QuestRequests.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "online/OnlineSeams.h"
#include "online/place/RewardRequests.h"
#include "online/place/UserRecordWire.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/QuizZone.h"
#include "world/Room.h"
#include "world/RoomRequests.h"

namespace {

constexpr uint8_t kSubLeaveFlag = 99, kSubQuestion = 2, kFirstOtherSub = 10;
constexpr int kHiddenKind = 5;
constexpr int kRightSound = 20, kWrongSound = 21;
constexpr int kQuestAnswered = 2, kQuestZoneAnswered = 30, kQuestTwoInARow = 74, kQuestThreeInARow = 75;
constexpr int kTwoInARowQuest = 740, kThreeInARowQuest = 750;
constexpr int kSurvivalVariant = 2;
// the quiz zone and the quiz rooms speak on their own chat lines
constexpr int kZoneChatType = kChatSystem, kRoomChatType = kChatSpecial6;
// kept inside the answer floor
constexpr int16_t kLowestY = 733, kPutBackY = 543, kRightmostX = 2140, kPutBackX = 2011;

void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void ZoneLine(const char* key, const char* utf8) { AddChatMessage(-1, Text(key, utf8), kZoneChatType, kChatTargetField); }
void RoomLine(const std::string& text) { AddChatMessage(-1, text, kRoomChatType, kChatTargetRoomMatch); }

bool InQuizRoomMatch() {
    return GAME_SUN == kStateMatch && g_RoomNumber >= 0 && RoomArenaCategory() == kCategoryQuiz;
}

void BackToVillage() { RequestZoneChange(kMainVillageZone, 1, 1); }

// The local nickname, the right answers and the reward totals, for 5 seconds.
void ShowResultCard() {
    if (!g_pUiState) return;
    const QuizState& q = g_QuizState;
    g_pUiState->infoPanelANumbers[0] = q.rightAnswers;
    g_pUiState->infoPanelANumbers[1] = q.rewardTotals[0];
    g_pUiState->infoPanelANumbers[2] = q.rewardTotals[1];
    g_pUiState->ShowInfoPanel(0);
}

struct Question {
    std::string text;
    std::string choices[kQuizChoiceCount];
    uint8_t kind = 0;
    // An index into choices, checked in ReadQuestion for kind 5 alone; with another kind it may be
    // out of range and must not be used.
    uint8_t hidden = 0;
};

// Read whole before anything changes, so a short message changes nothing.
Question ReadQuestion(PayloadReader& in) {
    Question q;
    GetStdString(in, q.text);
    for (std::string& c : q.choices) GetStdString(in, c);
    q.kind = GetU8(in);
    q.hidden = GetU8(in);
    if (q.kind == kHiddenKind) Check(q.hidden < kQuizChoiceCount);
    return q;
}

// Expects a question from ReadQuestion, whose check of hidden guards the choice index used at the
// end.
void ShowQuestion(User& me, const Question& in, bool inRoom) {
    QuizState& q = g_QuizState;
    q.active = 1;
    // a room counts its questions, so that its pacing asks for the end after the last
    q.questionState = inRoom ? std::max(q.questionState, 0) + 1 : 1;
    // A fighter standing beyond the floor's edge is put back well inside it: y 740 becomes 543 and
    // x 2200 becomes 2011, while y 733 and x 2140 stay.
    if (me.y > kLowestY) me.y = kPutBackY;
    if (me.x > kRightmostX) me.x = kPutBackX;
    plat::CopyTextBounded(q.questionText, sizeof q.questionText, in.text);
    for (int i = 0; i < kQuizChoiceCount; ++i) plat::CopyTextBounded(q.choices[i], kQuizChoiceBytes, in.choices[i]);
    q.kind = static_cast<int8_t>(in.kind);
    q.hiddenChoice = static_cast<int8_t>(in.hidden);
    std::memset(q.shownText, 0, sizeof q.shownText);
    // Measured on the bounded copy, so a text cut to fit the buffer gives the length that was
    // kept, not the length that was sent.
    q.textLength = static_cast<int32_t>(std::strlen(q.questionText));
    q.typedLength = 0;
    // Has to follow the copying of the choices, which would otherwise write the hidden text back.
    if (q.kind == kHiddenKind) q.choices[q.hiddenChoice][0] = '\0';
}

// Both quests share one run of right answers, and the tracked quest decides which length counts.
// With quest 740 tracked the second right answer fires event 74 and the run starts again at 0;
// with 750 it takes three. With neither tracked the run just goes on growing.
void CountRun() {
    QuizState& q = g_QuizState;
    const int tracked = g_QuestTracker.TrackedIndex();
    if (q.answerRun >= 2 && tracked == kTwoInARowQuest) {
        q.answerRun = 0;
        OnQuestEvent(kQuestTwoInARow);
    }
    if (q.answerRun >= 3 && tracked == kThreeInARowQuest) {
        q.answerRun = 0;
        OnQuestEvent(kQuestThreeInARow);
    }
}

void ZoneRight() {
    QuizState& q = g_QuizState;
    if (!q.active) return;
    OnQuestEvent(kQuestAnswered);
    OnQuestEvent(kQuestZoneAnswered);
    ++q.rightAnswers;
    ++q.answerRun;
    // CountRun may set answerRun back to 0, so the new answer has to be added before it.
    CountRun();
    PlaySoundEffect(kRightSound, 0);
    ZoneLine("_TEXT_MSG_SAY_SUNNY_01__", "써니 : 정답입니다");
    q.lastAnswerCorrect = 1;
    RequestReward(0, 0);
}

void ZoneWrong() {
    QuizState& q = g_QuizState;
    if (!q.active) return;
    ShowResultCard();
    q.lastAnswerCorrect = 0;
    // A wrong answer ends the run towards the two- and three-in-a-row quests.
    q.answerRun = 0;
    PlaySoundEffect(kWrongSound, 0);
    ZoneLine("_TEXT_MSG_SAY_SUNNY_02__", "써니 : 오답입니다");
    ZoneLine("_TEXT_MSG_SAY_SUNNY_03__", "써니 : 퀴즈존에서 나갑니다");
    BackToVillage();
}

void RoomRight(int16_t row) {
    QuizState& q = g_QuizState;
    OnQuestEvent(kQuestAnswered);
    q.lastAnswerWrong = 0;
    // The row comes from the message, so it is tested before it indexes the user table; one
    // outside the place's rows is dropped quietly instead of throwing.
    if (row < 0 || row >= kPlaceUserCount) return;
    User& u = GameData::Instance()->GetUsers()[row];
    ++u.resultCount1;
    // The verdict may name another player of the room. That player's count goes up, but the sound,
    // the chat lines and rightAnswers belong to the local user.
    if (row != g_localUserIndex) return;
    ++q.rightAnswers;
    PlaySoundEffect(kRightSound, 0);
    RoomLine(Text("_TEXT_MSG_SAY_SUNNY_01__", "써니 : 정답입니다"));
    q.lastAnswerCorrect = 1;
    RoomLine(FormatText(Text("_TEXT_MATCH_A_QUESTION__", "%1%문제를 맞추셨습니다"), u.resultCount1));
}

void RoomWrong() {
    QuizState& q = g_QuizState;
    q.lastAnswerWrong = 1;
    q.lastAnswerCorrect = 0;
    RoomLine(Text("_TEXT_MSG_SAY_SUNNY_02__", "써니 : 오답입니다"));
    PlaySoundEffect(kWrongSound, 0);
    if (g_RoomNumber < 0 || g_RoomNumber >= kRoomListSize) return;
    const RoomListEntry& e = g_RoomList[g_RoomNumber];
    // Outside the survival variant the player stays in the match and waits for the next question.
    if (e.category != kCategoryQuiz || e.variant != kSurvivalVariant) return;
    // the survival quiz ends at the first wrong answer
    ShowResultCard();
    g_OnlineSeams.ReturnToRoomLobby();
    // Written after ReturnToRoomLobby, so that the fade is the state in force when the loading
    // starts.
    GAME_SUN = kStateFade;
    StartSingleModeLoading();
}

}  // namespace

void HandleQuizPhase(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    // Tested ahead of the range test below, which would drop 99 along with the other values from
    // 10 up.
    if (sub == kSubLeaveFlag) {
        g_QuizState.leaveAllowed = GetU8(in);
        return;
    }
    if (sub >= kFirstOtherSub) return;
    const int16_t phase = GetI16(in);
    User* me = LocalPlaceRow();
    // the quiz rooms exist to show the same questions as the quiz zone
    const bool inRoom = me && InQuizRoomMatch();
    if (!me || (me->zone != kQuizZone && !inRoom)) return;
    // A question message carries a phase as well and goes on to the switch: sub 2 with phase 2
    // shows the question and then arms the zone. The question is read only for a user who is in
    // the quiz.
    if (sub == kSubQuestion) {
        const Question question = ReadQuestion(in);
        ShowQuestion(*me, question, inRoom);
    }
    const auto say = [inRoom](const char* key, const char* utf8) {
        if (inRoom) RoomLine(Text(key, utf8));
        else ZoneLine(key, utf8);
    };
    switch (phase) {
    case 1:
        g_QuizState.questionState = 0;
        say("_TEXT_QUIZZONE_QUESTION_START__", "써니 : 지금부터 문제가 출제됩니다.");
        break;
    case 2:
        QuizZone::Arm();
        say("_TEXT_QUIZZONE_CORRECT_ANSWER_PLACE__", "써니 : 문제를 보시고 정답판으로 이동해 주세요");
        break;
    case 3:
        say("_TEXT_QUIZZONE_CORRECT_ANSWER_CHECKING__", "써니 : 정답 체크중 !!!");
        QuizZone::ReportAnswer();
        break;
    case 4:
        // a room's match ends with its own end message, not a move to the village
        if (inRoom) break;
        ZoneLine("_TEXT_QUIZZONE_NEXT_GAME_OPEN_TIME__", "써니 : 다음 경기는 5초 뒤에 열립니다");
        BackToVillage();
        break;
    case 5:
        // As in phase 4, a room waits for its own end message, so neither the card nor the move
        // happens here.
        if (inRoom) break;
        ShowResultCard();
        BackToVillage();
        break;
    default:
        break;
    }
}

void HandleQuizAnswerResult(PayloadReader& in) {
    switch (GetU8(in)) {
    case 0: ZoneWrong(); break;
    case 1: ZoneRight(); break;
    case 2: RoomRight(GetI16(in)); break;
    case 3: RoomWrong(); break;
    default: break;
    }
}
