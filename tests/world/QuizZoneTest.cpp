/*
 * Drives the quiz with a hand-moved clock and reads the results from g_QuizState, the map
 * attributes and the recorded requests. A question is set up with Ask and Arm; Draw then types its
 * text, and Update runs the countdown once the text is complete. When the countdown reaches zero,
 * walls rise between the answer strips. The room quiz adds a cycle of phases on top: it waits,
 * asks for a question, reports the strip under the player and waits again. The clock steps stop
 * one millisecond short of a limit and then reach it, so the order of Advance, Update and Draw
 * calls matters.
 */
#include <cstring>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "core/ZoneId.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "platform/Files.h"
#include "platform/WinTypes.h"
#include "support/SeamOverride.h"
#include "support/TempDir.h"
#include "media/Sprite.h"
#include "writers/Painter.h"
#include "world/QuizZone.h"
#include "world/Room.h"
#include "world/UserList.h"
#include "world/WorldSeams.h"
#include "writers/MapWriters.h"
#include "support/WorldResets.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Puts the local player in the quiz zone and outside any room, with roomNumber -1. Tests of the
// room quiz set the room number themselves, since it decides which map the quiz works on.
class QuizZoneTest : public WorldTest {
protected:
    void SetUp() override {
        // The base fixture goes first here and last in TearDown, so the quiz settings are laid
        // over a finished world and undone before it goes.
        WorldTest::SetUp();
        ResetRoomState();
        Local().zone = kQuizZone;
        Local().roomNumber = -1;
        SetGameServerLoggedIn(true);
    }
    void TearDown() override {
        SetGameServerLoggedIn(false);
        WorldTest::TearDown();
    }

    // A question as the quiz message leaves it: typing starts from nothing.
    static void Ask(const std::string& text) {
        QuizState& q = g_QuizState;
        q.active = 1;
        q.questionState = 1;
        std::strcpy(q.questionText, text.c_str());
        std::memset(q.shownText, 0, sizeof q.shownText);
        // The length counts bytes without the terminator. lastTypeTime is not touched here, so a
        // test that needs the exact moment of the first step must stamp it itself.
        q.textLength = static_cast<int32_t>(text.size());
        q.typedLength = 0;
    }

    // A floor: air (0) everywhere, in column c the codes of `column` from row 0.
    static void WriteFloor(const std::vector<int>& column, const std::vector<int>& columns) {
        // The attribute codes are written to layer 3, and Arm later loads the file built from
        // them. The width of 72 also serves the tests as a mark: a map whose max_x is 72 was
        // loaded from this file.
        MapGridImage grid;
        grid.maxX = 72;
        grid.maxY = 26;
        grid.Fill();
        // Fill comes first and air is laid over its result, so that cells outside the given
        // columns read back as 0.
        for (int32_t& code : grid.layers[3]) code = 0;
        for (const int c : columns)
            for (size_t r = 0; r < column.size(); ++r) grid.Cell(3, c, static_cast<int>(r)) = column[r];
        Bytes bytes;
        ASSERT_TRUE(BuildAttributeFile(grid, bytes));
        ASSERT_TRUE(plat::MakeDirectories("Data"));
        ASSERT_TRUE(plat::WriteFileAtomic("Data/QuizMap.att", bytes.data(), bytes.size()));
    }

    // Returns copies of the request bodies in the order sent. The first byte is the request
    // number: 98 reports an answer strip, 103 asks for the next question or the end.
    std::vector<Bytes> Sent() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : sent_.Requests()) out.push_back(r.body);
        return out;
    }

    SendRecorder sent_;
};

TEST_F(QuizZoneTest, TheStripsAreStrictlyBetweenTheirBounds) {
    // Both bounds of a strip lie outside it: 0 and 390 give no answer, while 1 and 389 give answer
    // 1. The gaps between strips, such as 805 to 855, also give 0, as do positions left of the
    // first strip and right of the last.
    const struct {
        int x, answer;
    } cases[] = {{-5, 0},  {0, 0},    {1, 1},    {389, 1},  {390, 0},  {415, 0},  {440, 0},  {441, 2},
                 {804, 2}, {805, 0},  {855, 0},  {856, 3},  {1315, 3}, {1316, 0}, {1370, 0}, {1371, 4},
                 {1731, 4}, {1732, 0}, {1785, 0}, {1786, 5}, {2149, 5}, {2150, 0}, {3000, 0}};
    for (const auto& c : cases) EXPECT_EQ(QuizZone::AnswerAt(c.x), c.answer) << c.x;
}

TEST_F(QuizZoneTest, TheAnswerCheckSendsTheStripUnderThePlayerOnlyWhileAQuizRuns) {
    Local().x = 1000;
    QuizZone::ReportAnswer();
    EXPECT_TRUE(Sent().empty());
    g_QuizState.active = 1;
    QuizZone::ReportAnswer();
    Local().x = 440;  // between strips 1 and 2
    QuizZone::ReportAnswer();
    // The call made before the quiz was active left nothing. x 1000 lies within 856 to 1315 and
    // reports strip 3, and standing between strips still sends a report, with 0.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{98, 3}, {98, 0}}));
}

TEST_F(QuizZoneTest, TheQuestionGrowsByTwoBytesEvery80Ms) {
    Ask("ABCDEFGHIJ");  // 10 bytes
    // Stamping the start makes the 80 ms count from this moment, so that 79 ms adds nothing and
    // the 80th millisecond adds a pair.
    g_QuizState.lastTypeTime = clock_.now;
    QuizZone::Draw();
    EXPECT_STREQ(g_QuizState.shownText, "AB");  // the first pair shows at once
    EXPECT_EQ(g_QuizState.typedLength, 0);
    clock_.Advance(79);
    QuizZone::Draw();
    EXPECT_EQ(g_QuizState.typedLength, 0);
    std::vector<std::string> shown;
    for (int step = 0; step < 6; ++step) {
        // The first step needs 1 ms because 79 have already passed.
        clock_.Advance(step == 0 ? 1 : 80);
        QuizZone::Draw();
        // Five steps type out ten bytes. The sixth finds nothing left to type and leaves tickTime
        // at the fifth step, 80 ms ago, which is the moment the countdown is measured from.
        EXPECT_EQ(g_QuizState.tickTime, step < 5 ? clock_.now : clock_.now - 80) << step;  // restamped while typing
        // The second Draw falls at the same clock time, so no further pair is due, and the text is
        // read after it.
        QuizZone::Draw();
        shown.push_back(g_QuizState.shownText);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"ABCD", "ABCDEF", "ABCDEFGH", "ABCDEFGHIJ", "ABCDEFGHIJ", "ABCDEFGHIJ"}));
    // held at the last byte: typed out after n / 2 steps
    EXPECT_EQ(g_QuizState.typedLength, 9);
    EXPECT_TRUE(QuizZone::TypedOut());
}

TEST_F(QuizZoneTest, AnOddQuestionEndsOnItsLastByte) {
    Ask("ABCDE");
    // Five bytes have their last index at 4, which two steps of two reach exactly. The two extra
    // steps check that the length stays there and does not run past the end.
    for (int step = 0; step < 4; ++step) {
        clock_.Advance(80);
        QuizZone::Draw();
    }
    EXPECT_EQ(g_QuizState.typedLength, 4);
    QuizZone::Draw();
    EXPECT_STREQ(g_QuizState.shownText, "ABCDE");
}

TEST_F(QuizZoneTest, TheCountdownRunsNineTicksOf1400MsOnceTheQuestionIsTypedOut) {
    // An empty floor is enough here, but the file must exist before Arm loads the map.
    WriteFloor({}, {});
    Ask("ABCDEFGHIJKLMNOPQRST");  // 20 bytes: ten steps
    QuizZone::Arm();
    EXPECT_EQ(g_QuizState.countdown, 9);
    // typing holds the countdown
    int steps = 0;
    while (!QuizZone::TypedOut()) {
        clock_.Advance(80);
        // Update runs before Draw, so the Draw that completes the text is the last call of the
        // loop and no countdown time has passed when the checks below begin.
        QuizZone::Update();
        QuizZone::Draw();
        EXPECT_EQ(g_QuizState.countdown, 9);
        ++steps;
    }
    EXPECT_EQ(steps, 10);
    const uint32_t typedOut = clock_.now;
    EXPECT_EQ(g_QuizState.tickTime, typedOut);
    // Within one tick the big digits show up to and including 700 ms and are off at 701. The steps
    // 700 + 1 + 698 add up to 1399, where the count is still 9, and one more millisecond makes it
    // 8.
    clock_.Advance(700);
    QuizZone::Update();
    EXPECT_EQ(g_QuizState.bigDigits, 1);
    clock_.Advance(1);
    QuizZone::Update();
    EXPECT_EQ(g_QuizState.bigDigits, 0);
    clock_.Advance(698);
    QuizZone::Update();
    EXPECT_EQ(g_QuizState.countdown, 9);
    clock_.Advance(1);
    QuizZone::Update();
    EXPECT_EQ(g_QuizState.countdown, 8);
    while (g_QuizState.countdown > 0) {
        clock_.Advance(100);
        QuizZone::Update();
    }
    // Nine ticks of 1400 ms make 12600. Polling every 100 ms hits that moment exactly because 1400
    // is a multiple of 100.
    EXPECT_EQ(clock_.now - typedOut, 12600u);
    EXPECT_EQ(g_QuizState.phaseTime, clock_.now);
    // Zero is the end of the countdown: more time neither takes it below zero nor starts it again.
    clock_.Advance(5000);
    QuizZone::Update();
    EXPECT_EQ(g_QuizState.countdown, 0);
}

TEST_F(QuizZoneTest, AtZeroWallsRiseInTheStripBordersButSlopesAndBlocksStay) {
    // rows 0..5 of each wall column: air, floor, block, slopes, a spring
    WriteFloor({0, 1, 2, 15, 16, 10}, {11, 12, 15, 16, 26, 27, 30, 31, 40, 41, 45, 46, 54, 55, 59, 60, 13, 20});
    g_FieldMap.Reset();
    // Without an active question OpenAnswerFloors changes nothing, so the flag has to be set
    // before the call.
    g_QuizState.active = 1;
    QuizZone::Arm();
    EXPECT_EQ(g_FieldMap.max_x, 72);
    QuizZone::OpenAnswerFloors();
    for (const int c : {11, 12, 15, 16, 26, 27, 30, 31, 40, 41, 45, 46, 54, 55, 59, 60}) {
        SCOPED_TRACE(c);
        std::vector<int> column;
        for (int r = 0; r < 6; ++r) column.push_back(g_FieldMap.AttributeAt(c, r));
        // Air, floor and the spring (0, 1 and 10) turn into wall code 3, while the block and the
        // slopes (2, 15 and 16) keep their codes. Further down the wall ends at row 22, for a
        // max_y of 26, and row 23 stays air.
        EXPECT_EQ(column, (std::vector<int>{3, 3, 2, 15, 16, 3}));
        EXPECT_EQ(g_FieldMap.AttributeAt(c, 22), 3);  // max_y - 4
        EXPECT_EQ(g_FieldMap.AttributeAt(c, 23), 0);
    }
    EXPECT_EQ(g_FieldMap.AttributeAt(13, 0), 0);
    EXPECT_EQ(g_FieldMap.AttributeAt(20, 1), 1);
    // the next answer phase takes the walls away again
    QuizZone::Arm();
    EXPECT_EQ(g_FieldMap.AttributeAt(11, 0), 0);
}

TEST_F(QuizZoneTest, InsideARoomTheFloorIsTheRoomMapsAndNothingClosesBeforeAQuestion) {
    WriteFloor({0}, {11});
    g_FieldMap.Reset();
    g_RoomMap.Reset();
    // The room number alone moves the quiz to the other map: Arm loads the floor into g_RoomMap
    // and leaves g_FieldMap as it was reset.
    Local().roomNumber = 4;
    QuizZone::Arm();
    EXPECT_EQ(g_RoomMap.max_x, 72);
    EXPECT_NE(g_FieldMap.max_x, 72);
    QuizZone::OpenAnswerFloors();  // no question yet
    EXPECT_EQ(g_RoomMap.AttributeAt(11, 0), 0);
    g_QuizState.active = 1;
    QuizZone::OpenAnswerFloors();
    EXPECT_EQ(g_RoomMap.AttributeAt(11, 0), 3);
}

TEST_F(QuizZoneTest, AKind3QuestionMarksEveryUserOfTheZoneFightableAndTheNextClearsThem) {
    UserList& list = *ZoneUserList(kQuizZone);
    list.AddUser("me", "Me", 0);
    list.AddUser("b", "B", 7);
    // Being on the zone list does not set a row's present flag, so both users are marked by hand.
    GameData::Instance()->GetUsers()[7].present = 1;
    GameData::Instance()->GetUsers()[0].present = 1;
    QuizZone::Update();  // nothing before a question
    EXPECT_EQ(GameData::Instance()->GetUsers()[7].hostile, 0);
    g_QuizState.active = 1;
    g_QuizState.kind = 3;
    QuizZone::Update();
    EXPECT_EQ(GameData::Instance()->GetUsers()[7].hostile, 1);
    EXPECT_EQ(g_FightEnabled, 1);
    // Any flag set by kind 3 has to go when a question of another kind runs, both on the users'
    // rows and in g_FightEnabled.
    g_QuizState.kind = 4;
    QuizZone::Update();
    EXPECT_EQ(GameData::Instance()->GetUsers()[7].hostile, 0);
    EXPECT_EQ(g_FightEnabled, 0);
}

TEST_F(QuizZoneTest, EscapeAsksToLeaveOnlyWithThePermissionAndIsConsumedEitherWay) {
    g_QuizState.active = 1;
    g_KeyPressed[VK_ESCAPE] = 1;
    QuizZone::Update();
    // The key is cleared even when leaving is refused. Otherwise the press would still be waiting
    // and would open the menu as soon as permission came.
    EXPECT_EQ(g_KeyPressed[VK_ESCAPE], 0);
    EXPECT_FALSE(IsMenuOpen(kQuizLeaveMenu));
    g_QuizState.leaveAllowed = 1;
    g_KeyPressed[VK_ESCAPE] = 1;
    QuizZone::Update();
    EXPECT_TRUE(IsMenuOpen(kQuizLeaveMenu));
}

TEST_F(QuizZoneTest, TheBoardDrawsWithoutAQuestionAndWithEveryKind) {
    g_QuizSheet.Release();
    // Gives the sheet 34 small frames with non-zero pixels, so that the board can draw without the
    // real picture file.
    for (int f = 0; f < 34; ++f) {
        std::vector<uint16_t> pixels(20 * 10, static_cast<uint16_t>(f + 1));
        g_QuizSheet.SetFrame(f, 20, 10, pixels.data());
    }
    QuizZone::Reset();
    QuizZone::Draw();
    Ask("QUESTION");
    std::strcpy(g_QuizState.choices[1], "two");
    g_QuizState.countdown = 5;
    // There is nothing to compare here; the test passes if every Draw returns. The range reaches
    // one below zero and up to 11 to cover kinds with no board of their own, and kind & 1 switches
    // the answer mark and the big digits in turn.
    for (int kind = -1; kind <= 11; ++kind) {
        g_QuizState.kind = static_cast<int8_t>(kind);
        g_QuizState.lastAnswerCorrect = kind & 1;
        g_QuizState.bigDigits = kind & 1;
        QuizZone::Draw();
    }
    g_QuizSheet.Release();
}

TEST_F(QuizZoneTest, TheRoomBoardDrawsEveryPhaseOfEachVariantAndNotice9HidesTheOthers) {
    g_QuizSheet.Release();
    for (int f = 0; f < 39; ++f) {
        std::vector<uint16_t> pixels(20 * 10, static_cast<uint16_t>(f + 1));
        g_QuizSheet.SetFrame(f, 20, 10, pixels.data());
    }
    QuizZone::Reset();
    for (int variant : {0, 1, 2}) {
        // Covers the state before a question, the first ones and the numbers 10 and 15, at which
        // the room kinds tested further down come to their end. The two answer flags are kept
        // opposite, so both marks get drawn.
        for (int question : {-1, 0, 1, 10, 15}) {
            g_QuizState.questionState = question;
            g_QuizState.roomPhase = 1;
            g_QuizState.rightAnswers = question;
            g_QuizState.lastAnswerCorrect = question & 1;
            g_QuizState.lastAnswerWrong = !(question & 1);
            g_QuizState.kind = static_cast<int8_t>(question % 10);
            RoomQuiz::Draw(variant);
        }
    }
    g_QuizState.kind = 9;
    EXPECT_TRUE(RoomQuiz::OthersHidden());
    g_QuizState.kind = 8;
    EXPECT_FALSE(RoomQuiz::OthersHidden());
    g_QuizSheet.Release();
}

// The sample's wrong-answer mark, where the room board draws it, lies on the
// board and clear of the end picture drawn with it after the last question.
TEST(QuizSample, TheRoomsWrongMarkLandsOnTheBoardClearOfTheEndPicture) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    Sprite sheet;
    ASSERT_TRUE(sheet.LoadIfPresent(kQuizSheetPath, kQuizSheetName, ".\\Data\\", kQuizSheetArchive));
    const SpriteFrame* mark = sheet.GetFrame(36);
    ASSERT_TRUE(mark && mark->HasPixels());
    // The offsets repeat the places where the room board draws: the board at 138, 38, the end
    // picture at 145, 29 and the mark at 103, 29. If the board's layout moves, these numbers must
    // move with it.
    const int boardRight = 138 + sheet.GetWidth(2), boardBottom = 38 + sheet.GetHeight(2);
    const int endRight = 145 + sheet.GetWidth(35), endBottom = 29 + sheet.GetHeight(35);
    int drawn = 0;
    for (int y = 0; y < mark->height; ++y)
        for (int x = 0; x < mark->width; ++x) {
            // Clear pixels are skipped because they do not show. The mark starts 35 pixels left of
            // the board, so its first 35 columns have to be clear: a solid pixel at x 34 would
            // land on 137 and fail.
            if (mark->pixels[static_cast<size_t>(y) * mark->width + x] == paint::kClear) continue;
            const int sx = 103 + x, sy = 29 + y;
            ++drawn;
            ASSERT_TRUE(sx >= 138 && sx < boardRight && sy >= 38 && sy < boardBottom) << sx << ", " << sy;
            ASSERT_FALSE(sx >= 145 && sx < endRight && sy >= 29 && sy < endBottom) << sx << ", " << sy;
        }
    // Without this a mark made of clear pixels would pass, as the loop would have checked nothing.
    EXPECT_GT(drawn, 100);
}

TEST_F(QuizZoneTest, TheRoomHostAsksForTheNextQuestionAfterTheWaitAndForTheEndAtTheLimit) {
    // Static, so the lambda can count without a capture, and set to zero by hand because it keeps
    // its value if the test is run again in the same process.
    static int cleared;
    cleared = 0;
    SeamOverride clear(g_WorldSeams.ClearBattleChatLog, [] { ++cleared; });
    g_RoomNumber = 3;
    g_RoomList[3].InitForKind(17);  // quiz, variant 0
    std::strcpy(g_QuizState.shownText, "old");
    g_QuizState.kind = 9;
    RoomQuiz::Start();
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(g_QuizState.kind, 0);
    EXPECT_EQ(g_QuizState.questionState, 0);
    EXPECT_EQ(g_QuizState.roomPhase, 1);
    // The old text goes 500 ms after the start. The waits then add up as 500 + 9499 + 1 = 10000 ms
    // before the first request.
    clock_.Advance(499);
    RoomQuiz::Update();
    EXPECT_STREQ(g_QuizState.shownText, "old");
    clock_.Advance(1);
    RoomQuiz::Update();
    EXPECT_STREQ(g_QuizState.shownText, "");
    clock_.Advance(9499);  // the first question waits 10 s
    RoomQuiz::Update();
    EXPECT_TRUE(Sent().empty());
    clock_.Advance(1);
    RoomQuiz::Update();
    EXPECT_EQ(g_QuizState.roomPhase, 2);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{103, 1}}));

    // Below the limit the host waits 5 s, sends step 1 and goes to phase 2. At the limit it waits
    // 10 s, sends step 2 and goes to phase 4. The limit is 15 questions for kind 17 and 10 for
    // kinds 19 and 20.
    const struct {
        int kind, questions;
        uint32_t wait;
        uint8_t step, phase;
    } cases[] = {{17, 1, 5000, 1, 2},  {17, 14, 5000, 1, 2}, {17, 15, 10000, 2, 4},
                 {19, 9, 5000, 1, 2},  {19, 10, 10000, 2, 4}, {20, 10, 10000, 2, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " after " << c.questions);
        g_RoomList[3].InitForKind(c.kind);
        g_QuizState.roomPhase = 1;
        g_QuizState.questionState = c.questions;
        g_QuizState.phaseTime = clock_.now;
        const size_t before = Sent().size();
        clock_.Advance(c.wait - 1);
        RoomQuiz::Update();
        EXPECT_EQ(Sent().size(), before);
        clock_.Advance(1);
        RoomQuiz::Update();
        EXPECT_EQ(g_QuizState.roomPhase, c.phase);
        ASSERT_EQ(Sent().size(), before + 1);
        EXPECT_EQ(Sent().back(), (Bytes{103, c.step}));
    }

    // another member waits the same but asks nothing
    g_OwnSlot = 2;
    // The last case left kind 20 at its tenth question, so the long wait applies. This member goes
    // to phase 2 after it, where the host went to phase 4.
    g_QuizState.roomPhase = 1;
    g_QuizState.phaseTime = clock_.now;
    const size_t before = Sent().size();
    clock_.Advance(10000);
    RoomQuiz::Update();
    EXPECT_EQ(g_QuizState.roomPhase, 2);
    EXPECT_EQ(Sent().size(), before);
}

// The countdown's end starts the answer phase: two seconds after the walls
// rise the strip goes out and the pacing waits for the next question.
TEST_F(QuizZoneTest, ARoomQuestionsCountdownEndReportsTheStripAndTheHostAsksForTheNext) {
    WriteFloor({}, {});
    g_RoomNumber = 3;
    g_RoomList[3].InitForKind(17);
    Local().roomNumber = 3;
    Local().x = 1000;  // strip 3
    RoomQuiz::Start();
    // Start leaves the phase at 1. It is set to 2 by hand, as if the request had gone out, because
    // the countdown's end is to lead from there to phase 3.
    g_QuizState.roomPhase = 2;  // the host asked
    Ask("ABCD");
    QuizZone::Arm();
    while (g_QuizState.countdown > 0) {
        clock_.Advance(100);
        RoomQuiz::Update();
        RoomQuiz::Draw(0);
        EXPECT_EQ(g_QuizState.roomPhase, g_QuizState.countdown > 0 ? 2 : 3);
    }
    const uint32_t walls = clock_.now;
    clock_.Advance(1999);
    RoomQuiz::Update();
    EXPECT_EQ(g_QuizState.roomPhase, 3);
    EXPECT_TRUE(Sent().empty());
    // Two seconds after the walls the strip is reported and the phase returns to 1, which starts
    // the next wait. Ask set questionState to 1, below the limit of 15, so that wait is 5 s and
    // the request goes out 7000 ms after the walls.
    clock_.Advance(1);
    RoomQuiz::Update();
    EXPECT_EQ(g_QuizState.roomPhase, 1);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{98, 3}}));
    clock_.Advance(5000);
    RoomQuiz::Update();
    EXPECT_EQ(Sent().back(), (Bytes{103, 1})) << "the next question, 5 s after the answer";
    EXPECT_EQ(clock_.now - walls, 7000u);

    // once the end is asked a countdown's end starts nothing
    g_QuizState.roomPhase = 4;
    Ask("AB");
    QuizZone::Arm();
    const size_t sent = Sent().size();
    // 200 steps of 100 ms are 20 s, well over the 12.6 s countdown and the short typing, so a
    // report or a request would have had time to go out.
    for (int step = 0; step < 200; ++step) {
        clock_.Advance(100);
        RoomQuiz::Draw(0);
        RoomQuiz::Update();
    }
    EXPECT_EQ(g_QuizState.countdown, 0);
    EXPECT_EQ(g_QuizState.roomPhase, 4);
    EXPECT_EQ(Sent().size(), sent);
}

}  // namespace
