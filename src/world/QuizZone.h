// The quiz show of zone 14 and the quiz rooms: the question typed out on the
// board at the top, the countdown to reach one of the five answer strips of
// the floor, the walls that close the strips, and the answer the client
// reports. The quiz message fills the state; the zone's step and draw, and the
// quiz room's step, run it.
#pragma once
#include <cstdint>

#include "media/Sprite.h"

inline constexpr int kQuizTextBytes = 512;
inline constexpr int kQuizChoiceCount = 5;
inline constexpr int kQuizChoiceBytes = 40;
inline constexpr int kQuizCountdownStart = 9;
inline constexpr uint32_t kQuizTypeStepMs = 80;  // two bytes of the question
inline constexpr uint32_t kQuizTickMs = 1400;    // one countdown second
inline constexpr uint32_t kQuizBigDigitsMs = 700;
inline constexpr int kQuizLeaveMenu = 40;

// The floor's attribute layer, loaded over the quiz map at each answer phase.
inline constexpr const char* kQuizMapPath = ".\\Data\\QuizMap.att";
// The board's pictures ("Quiz.spr", as the quiz rooms load it).
inline constexpr const char* kQuizSheetPath = ".\\Data\\Quiz.spr";
inline constexpr const char* kQuizSheetName = "Quiz.spr";
inline constexpr const char* kQuizSheetArchive = "Sprite0002.ark";

struct QuizState {
    uint8_t active = 0;         // a question has come in the quiz zone
    int32_t questionState = 0;  // -1 nothing yet, 0 started, 1 a question shown
    int8_t kind = 0;            // 0 plain, 1..9 the rule with that notice
    int8_t hiddenChoice = 0;    // the answer 0..4 a kind-5 question hides
    char questionText[kQuizTextBytes] = {};
    char shownText[kQuizTextBytes] = {};
    int32_t textLength = 0;
    int32_t typedLength = 0;
    char choices[kQuizChoiceCount][kQuizChoiceBytes] = {};
    int8_t countdown = 0;
    uint32_t tickTime = 0;
    uint8_t bigDigits = 0;
    uint32_t phaseTime = 0;
    uint8_t roomPhase = 0;  // 1 waiting, 2 question asked, 3 answer due, 4 end asked
    uint8_t lastAnswerCorrect = 0;
    uint8_t lastAnswerWrong = 0;
    uint8_t leaveAllowed = 0;  // Escape may ask to leave the quiz zone
    uint32_t lastTypeTime = 0;
    int32_t rightAnswers = 0;
    int32_t answerRun = 0;          // right answers in a row
    int32_t rewardTotals[2] = {};   // reward amounts won in the quiz zone
};
extern QuizState g_QuizState;
extern Sprite g_QuizSheet;

namespace QuizZone {
// Nothing asked yet (question state -1), texts, kind, flags and counters cleared.
void Reset();
// The answer phase: verdicts cleared, the countdown at 9 and the floor's
// attributes loaded into the field map, or the room map inside a room.
void Arm();
// Sends the strip under the local user (0 on none) while a quiz runs.
void ReportAnswer();
// Walls rise in the strip borders of the quiz map (slopes and blocks stay).
void OpenAnswerFloors();
void Update();
// The board; also types the question on, two bytes per 80 ms.
void Draw();
// The zone's content draw calls it too; it draws nothing.
void DrawHook();
// The strip 1..5 that x lies strictly inside, 0 for none.
int AnswerAt(int x);
// The question is shown to its last byte (the countdown may run).
bool TypedOut();
// The board's sheet, loaded when the quiz zone is entered.
void LoadSheet();
}  // namespace QuizZone

namespace RoomQuiz {
// At the start of every room match.
void Start();
// A quiz room's step: the countdown and the host's question pacing. The
// countdown's end starts phase 3, which reports the strip two seconds later
// and waits for the next question.
void Update();
// The quiz room's board over the match (limits by the room's variant).
void Draw(int variant);
// Notice 9: every other player is invisible.
bool OthersHidden();
}  // namespace RoomQuiz
