/*
 * Runs the quiz on the client, for the quiz zone and for the quiz rooms, over the one shared
 * g_QuizState. Drawing the board types the question on, the finished text lets the countdown run,
 * and the countdown's end walls off the answer strips. In the rooms a phase counter then reports
 * the strip under the local user and paces the host's next question; the zone's own step only runs
 * the countdown, the fight flags and the leave key. Since typing happens in the draw functions, a
 * board that is not drawn holds the countdown back too.
 */
#include "world/QuizZone.h"

#include <cstring>

#include "core/Input.h"
#include "platform/WinTypes.h"
#include "media/ImageButton.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "world/RoomRequests.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"

QuizState g_QuizState;
Sprite g_QuizSheet;

namespace {

constexpr int kTickSound = 23, kTypeSound = 26;
constexpr uint32_t kAnswerDueMs = 2000;  // from the walls rising to the room's answer
constexpr int kFightingKind = 3;
constexpr int kKindCount = 9;
constexpr COLORREF kNoticeInk = 0x0000FFFF;  // yellow
constexpr COLORREF kQuestionInk = 0x0000FF00;  // green

struct Strip {
    int left, right;  // x strictly between
};
// Both bounds are outside the strip: the first takes x 1 to 389, and 390 to 440 belongs to no
// strip.
constexpr Strip kStrips[kQuizChoiceCount] = {{0, 390}, {440, 805}, {855, 1316}, {1370, 1732}, {1785, 2150}};

// The grid columns on both sides of the four gaps between the strips.
constexpr int kWallColumns[] = {11, 12, 15, 16, 26, 27, 30, 31, 40, 41, 45, 46, 54, 55, 59, 60};

struct Notice {
    const char* key;
    const char* utf8;
};
constexpr Notice kNotices[kKindCount] = {
    {"_TEXT_NOTICE_01__", "이번 문제를 맞추시면 아이템이 랜덤하게 지급됩니다."},
    {"_TEXT_NOTICE_02__", "이번 문제는 틀린답위에 서 있어야 됩니다."},
    {"_TEXT_NOTICE_03__", "이번 문제는 모든 유저가 전투모드가 됩니다."},
    {"_TEXT_NOTICE_04__", "이번 문제를 맞추면 획득경험치와 투보가 2배 지급됩니다."},
    {"_TEXT_NOTICE_05__", "이번 문제는 보기중 하나가 가려집니다."},
    {"_TEXT_NOTICE_06__", "이번 문제를 맞추면 오리엔탈 보석이 지급됩니다."},
    {"_TEXT_NOTICE_07__", "이번 문제를 맞추면 캐릭터카드가 랜덤하게 지급됩니다."},
    {"_TEXT_NOTICE_08__", "이번 문제를 맞추면 선물상자를 지급해드립니다."},
    {"_TEXT_NOTICE_09__", "다른 유저가 모두 투명인간이 됩니다."},
};

bool InRoom() {
    // Without a local user this is false, so QuizMap falls back to the field map.
    const User* me = LocalUser();
    return me && me->roomNumber != -1;
}

// The map the answer phase loaded the floor into.
MapClass& QuizMap() { return InRoom() ? g_RoomMap : g_FieldMap; }

// True at the tick that ends the countdown.
bool CountdownTick() {
    // TypeOn moves tickTime along while it types, so the first tick comes a full 1400 ms after the
    // typing step that completes the text. From 9 the countdown takes nine ticks, at least 12.6
    // seconds.
    QuizState& q = g_QuizState;
    if (!QuizZone::TypedOut() || q.countdown <= 0) return false;
    const uint32_t now = timeGetTime();
    // The digits are big for the first 700 ms of each tick and small for the rest.
    q.bigDigits = now - q.tickTime <= kQuizBigDigitsMs;
    if (now - q.tickTime < kQuizTickMs) return false;
    PlaySoundEffect(kTickSound, 0);
    q.tickTime = now;
    // At 0 the test at the top stops further ticks, so the walls rise and true is returned once
    // per countdown.
    if (--q.countdown != 0) return false;
    q.phaseTime = now;
    QuizZone::OpenAnswerFloors();
    return true;
}

void TypeOn() {
    QuizState& q = g_QuizState;
    // both bounds hold for any length the message stores (below 512)
    if (q.typedLength < 0 || q.typedLength + 1 >= kQuizTextBytes) return;
    // The copy runs on every call, before the time check; repeating it for the same position
    // changes nothing.
    if (q.typedLength < q.textLength) {
        q.shownText[q.typedLength] = q.questionText[q.typedLength];
        q.shownText[q.typedLength + 1] = q.questionText[q.typedLength + 1];
    }
    const uint32_t now = timeGetTime();
    if (now - q.lastTypeTime < kQuizTypeStepMs) return;
    // the countdown waits for the last character
    if (!QuizZone::TypedOut()) {
        q.tickTime = now;
        PlaySoundEffect(kTypeSound, 0);
    }
    q.lastTypeTime = now;
    q.typedLength += 2;
    // Stops on the last byte. With a length of 21 the position goes 0, 2, up to 20 and stays
    // there, where the copy above takes byte 20 and the one after it.
    if (q.typedLength > q.textLength - 1) q.typedLength = q.textLength - 1;
    // An empty question gives -1 above; 0 keeps the position a valid index, and TypedOut is then
    // true at once.
    if (q.typedLength < 0) q.typedLength = 0;
}

void DrawCountdown() {
    const QuizState& q = g_QuizState;
    if (q.countdown <= 0 || !QuizZone::TypedOut()) return;
    if (q.bigDigits) DrawDigits(367, 200, 106, 3, q.countdown, g_QuizSheet, 70);
    else DrawDigits(381, 219, 79, 13, q.countdown, g_QuizSheet, 70);
}

// Questions a quiz room asks: fewer in variants 1 and 2.
int QuestionLimit(int variant) { return variant == 1 || variant == 2 ? 10 : 15; }

// The zone writes the notice from x 380, the rooms centre it on x 300.
void DrawNotice(int kind, bool centred) {
    // Kind 0 is a plain question and has no notice; kinds 1 to 9 use banner frames 25 to 33.
    if (kind < 1 || kind > kKindCount) return;
    const int banner = kind + 24;
    g_QuizSheet.Draw(205 - g_QuizSheet.GetWidth(banner) / 2, 0, banner, kFacingRight);
    const Notice& n = kNotices[kind - 1];
    const char* text = TextTable::GetInstance()->GetText(n.key, n.utf8);
    if (centred) DrawTextCenteredColorF(300, 15, kNoticeInk, "%s", text);
    else DrawTextColorF(380, 15, kNoticeInk, "%s", text);
}

}  // namespace

namespace QuizZone {

void Reset() {
    QuizState& q = g_QuizState;
    q.questionState = -1;
    q.kind = 0;
    std::memset(q.questionText, 0, sizeof q.questionText);
    std::memset(q.shownText, 0, sizeof q.shownText);
    std::memset(q.choices, 0, sizeof q.choices);
    q.lastAnswerCorrect = 0;
    // While this is 0, the zone's Update, ReportAnswer and OpenAnswerFloors return without doing
    // anything.
    q.active = 0;
    q.rightAnswers = q.answerRun = 0;
    q.rewardTotals[0] = q.rewardTotals[1] = 0;
}

void Arm() {
    QuizState& q = g_QuizState;
    q.lastAnswerCorrect = 0;
    q.lastAnswerWrong = 0;
    q.tickTime = timeGetTime();
    q.countdown = kQuizCountdownStart;
    // OpenAnswerFloors only adds walls, so loading the attributes afresh is what takes away those
    // of the question before.
    QuizMap().LoadAttributes(kQuizMapPath);
}

// For example 500 gives 2, while 400, in the gap between the first two strips, gives 0.
int AnswerAt(int x) {
    for (int i = 0; i < kQuizChoiceCount; ++i)
        if (x > kStrips[i].left && x < kStrips[i].right) return i + 1;
    return 0;
}

void ReportAnswer() {
    if (!g_QuizState.active) return;
    const User* me = LocalUser();
    SendQuizAnswer(me ? AnswerAt(me->x) : 0);
}

void OpenAnswerFloors() {
    if (!g_QuizState.active) return;
    MapClass& map = QuizMap();
    // Only cells that are neither slope nor block turn into wall. The rows end at max_y - 4, so a
    // max_y of 30 walls rows 0 to 26 and leaves the ones below alone.
    for (const int column : kWallColumns)
        for (int row = 0; row <= map.max_y - 4; ++row) {
            const int code = map.AttributeAt(column, row);
            if (code != kAttrSlopeRight && code != kAttrSlopeLeft && code != kAttrBlock)
                map.SetAttributeAt(column, row, kAttrWall);
        }
}

bool TypedOut() { return g_QuizState.typedLength >= g_QuizState.textLength - 1; }

void Update() {
    if (!g_QuizState.active) return;
    CountdownTick();
    const User* me = LocalUser();
    // Set on every step, so the fight flags go on with a kind 3 question and off again once
    // another kind replaces it.
    if (UserList* list = me ? ZoneUserList(me->zone) : nullptr) list->SetFightFlags(g_QuizState.kind == kFightingKind);
    // TakeKeyPress is called first, whether or not leaving is allowed.
    if (TakeKeyPress(VK_ESCAPE) && g_QuizState.leaveAllowed) OpenMenuIfClosed(kQuizLeaveMenu);
}

void Draw() {
    const QuizState& q = g_QuizState;
    g_QuizSheet.DrawAlpha(138, 38, 2, kFacingRight, 125);
    if (q.questionState == -1 || q.questionState == 0) {
        g_QuizSheet.Draw(145, 29, 0, kFacingRight);
        g_QuizSheet.Draw(314, 69, 23, kFacingRight);
    }
    if (!q.active) return;
    if (q.lastAnswerCorrect) g_QuizSheet.Draw(91, 6, 1, kFacingRight);
    else g_QuizSheet.Draw(145, 29, 0, kFacingRight);
    DrawNotice(q.kind, false);
    DrawCountdown();
    DrawTextWrappedColor(300, 53, 386, q.shownText, kQuestionInk);
    if (TypedOut())
        for (int i = 0; i < kQuizChoiceCount; ++i)
            if (q.choices[i][0]) DrawTextF(300, 110 + 15 * i, "%d. %s", i + 1, q.choices[i]);
    // Runs last, so the bytes it adds are seen on the next draw.
    TypeOn();
}

void DrawHook() {}

void LoadSheet() {
    g_QuizSheet.Release();
    g_QuizSheet.Load(kQuizSheetPath, kQuizSheetName, ".\\Data\\", kQuizSheetArchive);
}

}  // namespace QuizZone

namespace RoomQuiz {

// This works because the invisibility rule is the last kind, 9; adding a tenth kind would move the
// test.
bool OthersHidden() { return g_QuizState.kind == kKindCount; }

void Draw(int variant) {
    const QuizState& q = g_QuizState;
    const int limit = QuestionLimit(variant);
    const int question = q.questionState;
    g_QuizSheet.DrawAlpha(138, 38, 2, kFacingRight, 125);
    if (question <= 0) g_QuizSheet.Draw(272, 59, 24, kFacingRight);
    if (!q.lastAnswerCorrect) {
        g_QuizSheet.Draw(145, 29, 0, kFacingRight);
        if (question >= 1 && question <= limit && q.lastAnswerWrong) g_QuizSheet.Draw(103, 29, 36, kFacingRight);
    } else if (question < limit) {
        g_QuizSheet.Draw(91, 6, 1, kFacingRight);
    }
    DrawNotice(q.kind, true);
    DrawCountdown();
    DrawTextF(270, 53, "%d", question);
    DrawTextWrappedColor(300, 53, 386, q.shownText, kQuestionInk);
    if (QuizZone::TypedOut())
        for (int i = 0; i < kQuizChoiceCount; ++i)
            if (q.choices[i][0]) DrawTextF(300, 90 + 15 * i, "%d. %s", i + 1, q.choices[i]);
    // Phase 1 comes back only after the last answer was reported, so the final result waits for
    // it.
    if (question >= limit && q.roomPhase == 1) {
        const bool allRight = q.rightAnswers >= limit;
        // Frames 34 and 35 are for variant 0, 37 and 38 for the other variants; the first of each
        // pair is for all answers right.
        const int frame = (allRight ? 34 : 35) + (variant == 0 ? 0 : 3);
        if (allRight) g_QuizSheet.Draw(91, 6, frame, kFacingRight);
        else g_QuizSheet.Draw(145, 29, frame, kFacingRight);
    }
    TypeOn();
}

void Start() {
    QuizState& q = g_QuizState;
    q.kind = 0;
    q.roomPhase = 1;
    q.phaseTime = timeGetTime();
    g_WorldSeams.ClearBattleChatLog();
    // Question state 0 makes Update wait 10 seconds, not 5, before the first question.
    q.questionState = 0;
}

void Update() {
    QuizState& q = g_QuizState;
    // the walls of an asked question have risen: its answer is due
    if (CountdownTick() && q.roomPhase == 2) q.roomPhase = 3;
    if (q.roomPhase == 3) {
        // phaseTime was set when the walls rose. Restarting it here also begins the wait for the
        // next question.
        if (q.countdown == 0 && timeGetTime() - q.phaseTime >= kAnswerDueMs) {
            q.phaseTime = timeGetTime();
            q.roomPhase = 1;
            QuizZone::ReportAnswer();
        }
        return;
    }
    if (q.roomPhase != 1) return;
    const int difficulty = CurrentRoomEntry().variant;
    const int limit = QuestionLimit(difficulty);
    uint32_t wait = q.questionState == 0 ? 10000 : 5000;
    // After the last question, the 15th in variant 0 or the 10th in variants 1 and 2, the wait is
    // 10 seconds again.
    if ((difficulty == 0 && q.questionState > 14) || (limit == 10 && q.questionState > 9)) wait = 10000;
    const uint32_t now = timeGetTime();
    // The old question leaves the board half a second into the wait.
    if (now - q.phaseTime >= 500 && q.shownText[0]) std::memset(q.shownText, 0, sizeof q.shownText);
    if (now - q.phaseTime < wait) return;
    q.phaseTime = now;
    q.roomPhase = 2;
    // Every client enters phase 2, but only the host asks for the next step, so the room gets one
    // request.
    if (!IsLocalHost()) return;
    if (q.questionState < limit) {
        SendQuizStep(1);
    } else {
        // No branch of Update acts on phase 4, so the host asks for the end once.
        q.roomPhase = 4;
        SendQuizStep(2);
    }
}

}  // namespace RoomQuiz
