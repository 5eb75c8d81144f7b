// The quiz zone on the zone screen: its step and board run in zone 14 only, a
// kind-3 question opens the fighting, a kind-9 question hides the chat of the
// others.
#include "ZoneScreenFixture.h"
#include "app/arena/KnockOutReports.h"
#include "online/social/Notices.h"
#include "app/zone/ZoneContent.h"
#include "core/ZoneId.h"
#include "media/Draw16.h"
#include "messages/ChatLog.h"
#include "world/QuizZone.h"

namespace {

// Puts a quiz state and a zone in place, runs the zone's step, the chat handler or the overlay,
// and checks what the quiz changes there. g_QuizState is global and is emptied before and after
// each test, so no question reaches the next one.
class QuizZoneScreenTest : public ZoneScreenTest {
protected:
    void SetUp() override {
        ZoneScreenTest::SetUp();
        LayoutChatLogs();
        g_QuizState = QuizState{};
    }
    void TearDown() override {
        g_QuizState = QuizState{};
        ZoneScreenTest::TearDown();
    }
};

TEST_F(QuizZoneScreenTest, AKind3QuestionLetsThePlayersOfZone14FightAndNowhereElse) {
    const struct {
        int zone, kind;
        // The first row alone has all three conditions for a fight: zone 14, kind 3 and an active
        // question. Each later row breaks one of them.
        uint8_t active, fighting;
    } cases[] = {{kQuizZone, 3, 1, 1}, {kQuizZone, 4, 1, 0}, {kQuizZone, 3, 0, 0}, {kMainVillageZone, 3, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zone " << c.zone << ", kind " << c.kind);
        Enter(c.zone);
        // Cleared after entering the zone, so a 1 below can come only from UpdateZoneContent.
        g_ZoneEventActive = 0;
        g_FightEnabled = 0;
        g_QuizState.active = c.active;
        g_QuizState.kind = static_cast<int8_t>(c.kind);
        UpdateZoneContent();
        EXPECT_EQ(g_ZoneEventActive, c.fighting);
        EXPECT_EQ(g_FightEnabled, c.fighting);
    }
}

TEST_F(QuizZoneScreenTest, AKind9QuestionDropsTheOthersChatInTheQuizZone) {
    User* other = UserRow(7);
    other->present = 1;
    // The sender stays in the quiz zone in all four cases; what varies is the player's own zone
    // and the kind.
    other->zone = kQuizZone;
    ChatLineMessage line;
    line.senderIndex = 7;
    line.accountId = "bob";
    line.senderName = "Bob";
    line.text = "hi";
    for (const int kind : {9, 8}) {
        for (const int zone : {kQuizZone, kMainVillageZone}) {
            SCOPED_TRACE(::testing::Message() << "zone " << zone << ", kind " << kind);
            ClearAllChatLogs();
            Enter(zone);
            g_QuizState.kind = static_cast<int8_t>(kind);
            HandleChat(line);
            EXPECT_EQ(GetChatLog(ChatLogId::kField).LineCount(), kind == 9 && zone == kQuizZone ? 0 : 1);
        }
    }
}

TEST_F(QuizZoneScreenTest, TheBoardIsDrawnOverTheZone14ScreenOnly) {
    std::vector<uint16_t> board(40 * 20, 0xF800);  // red
    g_QuizSheet.SetFrame(2, 40, 20, board.data());
    // One clearing serves both draws: the village draw must leave the pixel at 0, so a colour
    // there afterwards comes from the draw in zone 14.
    ClearPage(1, 0);
    Enter(kMainVillageZone);
    DrawZoneOverlay();
    EXPECT_EQ(ReadPixel(150, 45), 0);
    Enter(kQuizZone);
    DrawZoneOverlay();
    EXPECT_NE(ReadPixel(150, 45), 0);
    g_QuizSheet.Release();
}

}  // namespace
