// A one-at-a-time room (one fighter a team) drawn on the sample game folder:
// who is drawn and marked, the tag taken while the match is drawn, and the
// panel's bars, icons, countdown and notice.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/InputLatches.h"
#include "fight/FightSeams.h"
#include "fight/TeamModes.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "messages/ChatLog.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "player/FighterDispatch.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "support/ManualClock.h"
#include "support/SeamOverride.h"
#include "support/TempDir.h"
#include "ui/UiResources.h"
#include "ui/UiSeams.h"
#include "ui/UiState.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "world/WorldRows.h"
#include "zone/PracticeGame.h"

namespace {

constexpr int kLocal = 2, kMate = 5, kRival = 6;
constexpr int kOneAtATimeKind = 3, kAllAtOnceKind = 2;  // both category 3

std::vector<int> g_drawnRows;
int g_markers = 0;

// Seats 0 (local) and 1 for 'A', 10 for 'B'; 0 and 10 fight.
struct TeamModeRoom : ::testing::Test {
    InGameFolder game;
    ManualClock clock;
    SeamOverrides seams;
    SendRecorder sent;

    void SetUp() override {
        ASSERT_TRUE(game.ok());
        StartFightingGame(seams);
        InstallBattleRoom();
        CreateUiState();  // the player marker
        SetGameServerLoggedIn(true);
        g_localUserIndex = kLocal;
        g_RoomNumber = 3;
        g_RoomList[3].InitForKind(kOneAtATimeKind);
        g_RoomList[3].playerCount = 3;
        Room& r = g_Room;
        r.ResetSlots();
        const std::pair<int, int> seats[] = {{0, kLocal}, {1, kMate}, {10, kRival}};
        // Counts the seats already listed for each side, so that a seat takes the next place in
        // its side's fight order: seats 0 and 1 become fightOrders[0][0] and [0][1], seat 10
        // becomes fightOrders[1][0], and the other places keep kNoFightOrder.
        int count[2] = {};
        for (auto& order : r.fightOrders)
            for (uint8_t& e : order) e = kNoFightOrder;
        for (const auto& [seat, row] : seats) {
            // Seats and user rows are different numbers: the local player is row 2 in seat 0.
            // SetActiveFighter, onField and g_OwnSlot go by seat, FighterRow and g_localUserIndex
            // by row.
            r.players[seat] = static_cast<int16_t>(row);
            r.teams[seat] = seat < kRoomTeamSeats ? kTeamA : kTeamB;
            r.fightOrders[seat < kRoomTeamSeats ? 0 : 1][count[seat < kRoomTeamSeats ? 0 : 1]++] =
                static_cast<uint8_t>(seat);
            r.onField[seat] = 0;
            User& u = *FighterRow(row);
            u.present = 1;
            u.characterType = 0;
            u.hp = 1000;
            u.visible = 1;
            u.x = 400;
            u.y = 300;
            u.actionState = kActStand;
        }
        r.ConfirmSlots();
        r.SetActiveFighter(0, 0);
        r.SetActiveFighter(1, 10);
        for (int team = 0; team < 2; ++team) {
            r.enteringSeat[team] = r.leavingSeat[team] = kNoFightOrder;
            r.enteringFlag[team] = r.leavingFlag[team] = 0;
        }
        r.entryHeight = kEntryHeight;
        r.tagSeconds = 60;
        // Both times start at the manual clock's now, so the wait for a tag and the countdown run
        // from the set-up until a test moves the clock.
        r.lastTagTick = r.matchStartTime = clock.now;
        g_OwnSlot = 0;
        g_MatchInPlay = 1;
        GAME_SUN = kStateMatch;
        g_RoomMap.SetSize(40, 30);
        CreatePage(1, 800, 600);
        g_drawnRows.clear();
        g_markers = 0;
        // DrawMatch asks this seam once for each fighter it draws, which turns the drawing into a
        // list of rows in drawing order. The lambda has no captures, so the list lives at
        // namespace scope.
        seams.Put(g_FightSeams.BoobyTrapTypeOn, [](int row) {
            g_drawnRows.push_back(row);
            return -1;
        });
        seams.Put(g_UiSeams.LocalMobileAniIndex, [] {
            ++g_markers;
            return -1;
        });
        ClearAllChatLogs();
    }
    void TearDown() override {
        g_KeyPressed[VK_SPACE] = 0;
        ClearAllChatLogs();
        SetGameServerLoggedIn(false);
        g_RoomMarkSprite.Release();
        g_GameSheet.Release();
        ResetGameState();
    }
    // The match step's part of these modes, then the drawing.
    void Frame() {
        // The update comes first because it refreshes what the drawing reads, such as the count of
        // living team mates.
        UpdateTeamMode(g_Room);
        FetchPagePointer(1);
        DrawMatch(g_Room);
    }
    static void SolidFrame(Sprite& sheet, int frame, int width, int height, uint16_t colour) {
        const std::vector<uint16_t> pixels(size_t(width) * height, colour);
        sheet.SetFrame(frame, width, height, pixels.data());
    }
};

TEST_F(TeamModeRoom, OnlyTheFieldIsDrawnAndOnlyTheLocalFighterMarked) {
    struct Case {
        const char* name;
        int kind;
        int currentA;
        std::vector<int> onField;
        std::vector<int> drawn;  // in drawing order: the local player last
        int markers;
    };
    // currentA is the seat that fights for team A, and onField lists seats still to be seen
    // besides it. In the third case seat 1 fights while seat 0 is leaving, so the local player is
    // drawn without a marker; in the last one the kind lets everybody fight, so he is marked
    // although seat 1 is the current one.
    const Case cases[] = {
        {"the local player fights", kOneAtATimeKind, 0, {}, {kRival, kLocal}, 1},
        {"the local player on the bench", kOneAtATimeKind, 1, {}, {kMate, kRival}, 0},
        {"the local player runs off after a tag", kOneAtATimeKind, 1, {0}, {kMate, kRival, kLocal}, 0},
        {"a team mate runs off", kOneAtATimeKind, 0, {1}, {kMate, kRival, kLocal}, 1},
        {"everybody at once", kAllAtOnceKind, 1, {}, {kMate, kRival, kLocal}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_RoomList[3].InitForKind(c.kind);
        g_RoomList[3].playerCount = 3;
        g_Room.SetActiveFighter(0, c.currentA);
        for (uint8_t& f : g_Room.onField) f = 0;
        for (int seat : c.onField) g_Room.onField[seat] = 1;
        g_drawnRows.clear();
        g_markers = 0;
        FetchPagePointer(1);
        // Drawn without UpdateTeamMode, so the fighter and the onField marks set above reach the
        // drawing unchanged.
        DrawMatch(g_Room);
        EXPECT_EQ(g_drawnRows, c.drawn);
        EXPECT_EQ(g_markers, c.markers);
    }
}

TEST_F(TeamModeRoom, SpaceWaitsFiveSecondsWithALineInTheBattleLogThenAsksForTheTag) {
    const ChatLog& battle = GetChatLog(ChatLogId::kRoomMatch);
    FighterRow(kRival)->x = 100;  // left of the local player
    // The latch is set once and not touched again by the test: the refused first frame leaves it
    // set, and that is what makes the second frame ask.
    g_KeyPressed[VK_SPACE] = 1;
    Frame();
    ASSERT_EQ(battle.LineCount(), 1);
    EXPECT_EQ(battle.Line(0).text,
              TextTable::GetInstance()->GetText("_TEXT_MSG_CAN_TAG_AFTER_5SECOND__", "5초 뒤에 태그가 가능합니다."));
    EXPECT_TRUE(sent.Requests().empty());
    // Exactly 5000 ms after lastTagTick is already enough.
    clock.Advance(5000);
    Frame();  // Space is still held
    const auto requests = sent.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, (std::vector<uint8_t>{84, 0, 0, 1, 0, 1, 0x90, 0x01}));
    // The frame that asks adds no line of its own, and it uses up the Space latch, so this one
    // press gives one request.
    EXPECT_EQ(battle.LineCount(), 1);
    EXPECT_EQ(g_KeyPressed[VK_SPACE], 0);
}

TEST_F(TeamModeRoom, ThePanelDrawsBothBigBarsFromTheirOuterEnds) {
    constexpr uint16_t kBarA = 0x07E0, kBarB = 0xF800, kPanel = 0x0010;
    SolidFrame(g_GameSheet, 2, 4, 4, kPanel);
    SolidFrame(g_GameSheet, 4, 207, 4, kBarA);
    SolidFrame(g_GameSheet, 5, 207, 4, kBarB);
    const int maxHp = FighterRow(kLocal)->GetMaxHp();
    FighterRow(kLocal)->hp = maxHp / 2;   // 49 %: 101 pixels
    FighterRow(kRival)->hp = maxHp / 4;   // 24 %: 49 pixels
    // The HP is cut to a whole percentage first and then scaled to the 207 pixels and cut again:
    // 49 * 207 / 100 = 101 and 24 * 207 / 100 = 49. Scaling the HP directly would give about 103
    // and 51, so the order of the divisions matters.
    const int a = (maxHp / 2) * 100 / maxHp * 207 / 100, b = (maxHp / 4) * 100 / maxHp * 207 / 100;
    FetchPagePointer(1);
    ClearPage(1, 0);
    DrawTeamModeHud(g_Room);
    EXPECT_EQ(ReadPixel(2, 1), kPanel);
    // Team A's bar keeps its left end at x = 72 and, with 101 pixels, ends at 172. Team B's keeps
    // its right end at 735 and, with 49 pixels, starts at 687, so its left part from 529 on stays
    // empty.
    EXPECT_EQ(ReadPixel(72, 25), kBarA);
    EXPECT_EQ(ReadPixel(72 + a - 1, 25), kBarA);
    EXPECT_NE(ReadPixel(72 + a + 2, 25), kBarA);
    EXPECT_EQ(ReadPixel(529 + 206, 25), kBarB);
    EXPECT_EQ(ReadPixel(529 + 207 - b, 25), kBarB);
    EXPECT_NE(ReadPixel(529 + 207 - b - 1, 25), kBarB);
    EXPECT_NE(ReadPixel(529, 25), kBarB);
}

TEST_F(TeamModeRoom, IconsComeFromFrameSixtyOnAndTheTrainingRobotHasFrameZero) {
    struct Case {
        int type;
        int frame;
    };
    // Type 24 is the last one here that follows 60 + type. For type 25 the sum would be 85, the
    // frame of the fighter change notice, so it needs a frame outside the row.
    for (const Case c : {Case{0, 60}, Case{3, 63}, Case{24, 84}, Case{25, 0}}) {
        SCOPED_TRACE(c.type);
        for (int f : {0, 60, 63, 84}) SolidFrame(g_RoomMarkSprite, f, 4, 4, static_cast<uint16_t>(0x1000 + f));
        FighterRow(kLocal)->characterType = static_cast<int8_t>(c.type);
        FetchPagePointer(1);
        ClearPage(1, 0);
        DrawTeamModeHud(g_Room);
        EXPECT_EQ(ReadPixel(7 + 1, 5 + 1), 0x1000 + c.frame);  // team A's fighter
        EXPECT_EQ(ReadPixel(725 + 1, 5 + 1), 0x1000 + 60);    // team B's, type 0
    }
}

TEST_F(TeamModeRoom, TheCountdownShowsWhileItRunsAndTheTeamCanTag) {
    constexpr uint16_t kSeparator = 0x0123;
    SolidFrame(g_RoomMarkSprite, 57, 4, 4, kSeparator);
    // Digit d is frame 47 + d, just before the separator in 57, so 62 seconds draws frame 48 for
    // the minute and frame 49 for the 2.
    for (int d = 0; d < 10; ++d) SolidFrame(g_RoomMarkSprite, 47 + d, 4, 4, static_cast<uint16_t>(0x2000 + d));
    struct Case {
        const char* name;
        int seconds;
        int mateHp;
        bool shown;
    };
    const Case cases[] = {{"a minute and two seconds", 62, 1000, true},
                          {"run out", 0, 1000, false},
                          {"no living team mate", 62, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Room.tagSeconds = c.seconds;
        // Seat 1 is the only one team A could tag in, so with its HP at 0 the countdown hides
        // although time is left.
        FighterRow(kMate)->hp = c.mateHp;
        g_Room.lastTagTick = clock.now;
        UpdateTeamMode(g_Room);  // the alive counts
        FetchPagePointer(1);
        ClearPage(1, 0);
        DrawTeamModeHud(g_Room);
        EXPECT_EQ(ReadPixel(397, 53) == kSeparator, c.shown);
        if (c.shown) {
            EXPECT_EQ(ReadPixel(373, 43), 0x2001);  // 1 minute
            EXPECT_EQ(ReadPixel(406, 43), 0x2002);  // 2 seconds
        }
    }
}

// Held Tab lays the teams' boards over the top of the match: in the rooms of
// categories 1, 2 and 6, and over the quiz board too; the practice room has none.
TEST_F(TeamModeRoom, HeldTabShowsTheTeamsBoardsAlsoInTheQuiz) {
    constexpr uint16_t kBoard = 0xFFFF;
    SolidFrame(g_RoomMarkSprite, 58, 8, 8, kBoard);
    SolidFrame(g_RoomMarkSprite, 59, 8, 8, kBoard);
    struct Case {
        const char* name;
        int kind;
        bool tab;
        bool shown;
    };
    const Case cases[] = {{"quiz", 17, true, true},
                          {"quiz without Tab", 17, false, false},
                          {"fixed-map modes", 12, true, true},
                          {"two characters", 18, true, true},
                          {"practice room", kPracticeRoomKind, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_RoomList[3].InitForKind(c.kind);
        g_RoomList[3].playerCount = 3;
        g_KeyHeld[VK_TAB] = c.tab ? 1 : 0;
        FetchPagePointer(1);
        ClearPage(1, 0);
        DrawMatch(g_Room);
        EXPECT_EQ(ReadPixel(17, 3) != 0, c.shown);
        EXPECT_EQ(ReadPixel(462, 3) != 0, c.shown);
    }
    // TearDown names only the Space key, so Tab is let go here. EXPECT failures do not end a test,
    // so this line is reached even after one.
    g_KeyHeld[VK_TAB] = 0;
}

// The combo popup counts the hits the local player lands and goes three
// seconds after the last.
TEST_F(TeamModeRoom, TheComboPopupCountsTheLocalHitsForThreeSeconds) {
    constexpr uint16_t kLabel = 0x0C0C;
    Sprite& numbers = InterfaceNumberSheet();
    SolidFrame(numbers, 10, 4, 4, kLabel);
    for (int d = 0; d < 10; ++d) SolidFrame(numbers, d, 4, 4, static_cast<uint16_t>(0x1000 + d));
    g_LocalCombo = ComboCounter{};
    CountLocalComboHit(kRival);  // not the local player's hit
    CountLocalComboHit(kLocal);
    CountLocalComboHit(kLocal);
    // At 3000 ms after the last hit the popup still shows, at 3001 it is gone. The rival's hit
    // above does not count, so the digit is 2, drawn from frame 2 in colour 0x1002.
    for (const uint32_t after : {0u, 3000u, 3001u}) {
        SCOPED_TRACE(after);
        clock.now = g_LocalCombo.lastHitTime + after;
        FetchPagePointer(1);
        ClearPage(1, 0);
        DrawMatch(g_Room);
        const bool shown = after <= 3000;
        EXPECT_EQ(ReadPixel(25, 180) == kLabel, shown);
        EXPECT_EQ(ReadPixel(150, 180) == 0x1002, shown) << "the count, 2";
    }
    // The counter and the number sheet are shared state that TearDown does not name, so the test
    // puts them back itself.
    g_LocalCombo = ComboCounter{};
    numbers.Release();
}

TEST_F(TeamModeRoom, TheFighterChangeNoticeShowsForOneAndAHalfSeconds) {
    constexpr uint16_t kNotice = 0x0ABC;
    SolidFrame(g_RoomMarkSprite, 85, 4, 4, kNotice);
    // Stamps tagNoticeTime, from which the times below are measured. Unlike the combo popup, the
    // notice is already gone at the limit itself: shown at 1499 ms, not at 1500.
    g_Room.StartTurnBanner();
    for (const uint32_t at : {0u, 1499u, 1500u}) {
        SCOPED_TRACE(at);
        clock.now = g_Room.tagNoticeTime + at;
        FetchPagePointer(1);
        ClearPage(1, 0);
        DrawTeamModeHud(g_Room);
        EXPECT_EQ(ReadPixel(306, 223) == kNotice, at < 1500);
    }
}

}  // namespace
