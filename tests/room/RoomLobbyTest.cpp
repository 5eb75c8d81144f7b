// The room lobby on the sample game folder: which rooms the list shows under
// its filters, quick join and random creation, the page limits, re-entry,
// the card clicks, the refusals of a join, and the wait for a room answer
// that gives up and brings the screen back.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "app/frame/GameDataInit.h"
#include "support/app/GameReset.h"
#include "app/rooms/RoomLobbyScreen.h"
#include "world/RoomRequests.h"
#include "app/rooms/RoomMenus.h"
#include "app/rooms/RoomScreens.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/InputLatches.h"
#include "fight/FighterMessages.h"
#include "hud/UserDraw.h"
#include "hud/UserPanels.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatLog.h"
#include "support/SendRecorder.h"
#include "player/User.h"
#include "player/UserOperations.h"
#include "support/ManualClock.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "world/Room.h"
#include "world/RoomLobby.h"
#include "world/UserList.h"
#include "world/RoomRequests.h"
#include "world/MapInfo.h"
#include "world/WorldInstall.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "support/WorldResets.h"

namespace {

// The local player's row. SetUp stores it in g_localUserIndex, and the panel test passes it to
// DrawResultEntry, so a test that needs a second user has to take another row, such as 7.
constexpr int kLocal = 3;
// These match the zone text parsed in SetUp: zone 5 has *FIELD_MOP_ZONE -1 and may join rooms,
// while zone 6 has 3 and is refused as a field.
constexpr int kVillage = 5, kField = 6;

// The tests drive the lobby through global state. Click and Press set an input latch and run one
// UpdateRoomLobby; the test then reads GAME_SUN, the open menu or message box, and the request
// bodies the recorder kept. Time stands still unless a test advances the manual clock, which makes
// the timeout checks exact to the millisecond. Because the globals outlive a test, both SetUp and
// TearDown reset them.
struct Lobby : ::testing::Test {
    InGameFolder game;
    ManualClock clock;
    MessageBoxRecorder systemBoxes;
    ZoneTable zones;
    SendRecorder sent;

    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs without the sample
        // folder.
        ASSERT_TRUE(game.ok());
        ResetGameState();
        OpenDisplayInMemory();
        // The rows have to exist before LocalUser() is dereferenced further down.
        SetUsers(MakeOwnedArray<User>(kUserCount));
        CreateRowsAndFilters();
        zones.ParseText("*ZONE_INFO\n{\n*INDEX 0\n}\n");
        zones.ParseText("*ZONE_INFO\n{\n*INDEX 5\n*FIELD_MOP_ZONE -1\n}\n");  // a village
        zones.ParseText("*ZONE_INFO\n{\n*INDEX 6\n*FIELD_MOP_ZONE 3\n}\n");   // a field
        // Only a pointer is lent; the fixture keeps the table. TearDown therefore lends nullptr
        // before the member is destroyed, or the global would be left pointing at a dead object.
        LendZoneTable(&zones);
        ResetRoomState();
        g_localUserIndex = kLocal;
        User& me = *LocalUser();
        me.accountId = "me";
        me.nickname = "me";
        me.level = 20;
        me.zone = kVillage;
        // -1 means no party. Any party would make the join requests below end in a refusal box.
        me.partyId = -1;
        me.present = 1;
        g_AppActive = 1;
        g_Minimized = 0;
        SetGameServerLoggedIn(true);
        // The state is set directly, without EnterRoomLobby, so a test that draws the lobby or
        // checks the entry itself calls that function first.
        GAME_SUN = kStateRoomLobby;
    }
    void TearDown() override {
        SetGameServerLoggedIn(false);
        // Press leaves its key latched if the lobby does not take it, and the latch array is
        // global, so a leftover key would act in the next test.
        for (uint8_t& k : g_KeyPressed) k = 0;
        g_MouseClicked = g_RightClicked = 0;
        LendZoneTable(nullptr);
        g_SingleModeSprite.Release();
        ResetRoomState();
        ResetGameState();
    }

    static User& Me() { return *LocalUser(); }
    // Expected texts go through the text table rather than being compared as literals, so they
    // have the form in which the table returns them.
    static std::string Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
    // Looks at the first line only. A closed box gives an empty string, so a match with a
    // non-empty text also proves that a box is open.
    static std::string Box() { return g_MessageBox.open ? std::string(g_MessageBox.lines[0]) : std::string(); }
    // Keeps just the body of each recorded request, so a test can compare all the traffic so far
    // with one list of byte vectors.
    std::vector<std::vector<uint8_t>> Requests() const {
        std::vector<std::vector<uint8_t>> out;
        for (const SentRequest& r : sent.Requests()) out.push_back(r.body);
        return out;
    }
    // Runs one update with the button latched and then clears both latches, so the same click
    // cannot act again in a later update. The clock step lets several clicks follow each other
    // within one test.
    void Click(int x, int y, bool right = false) {
        clock.Advance(400);  // past the click gate
        g_MouseX = x;
        g_MouseY = y;
        (right ? g_RightClicked : g_MouseClicked) = 1;
        UpdateRoomLobby();
        g_MouseClicked = g_RightClicked = 0;
    }
    // Unlike Click, this does not clear the latch afterwards: tests check that it is 0 to prove
    // that the lobby consumed the key itself.
    void Press(uint8_t vk) {
        g_KeyPressed[vk] = 1;
        UpdateRoomLobby();
    }
    // An open room of 2 of 6 players, level band 21..30, no items.
    static RoomListEntry& OpenRoom(int i, int category = 3) {
        // Only the fields named here are written. A playing flag, password or item flag from
        // earlier use of the entry stays, so loops that tweak a room reset the room state first.
        // The returned reference lets the caller change one property in the same statement.
        RoomListEntry& e = g_RoomList[i];
        e.inUse = 1;
        e.title = "room";
        e.playerCount = 2;
        e.playerLimit = 6;
        e.category = static_cast<int8_t>(category);
        e.minLevel = 21;
        e.maxLevel = 30;
        return e;
    }
};

// Each case opens room 4, changes at most one property of it, sets the channel flag and the three
// filters, and asks IsRoomListed. Since the room is otherwise the same, a differing answer comes
// from that one property or filter.
TEST_F(Lobby, TheListKeepsTheRoomsItsFiltersAllow) {
    enum Tweak { kNone, kPlaying, kFull, kPractice, kQuiz, kItems, kUnused };
    struct Case {
        Tweak tweak;
        int quizFlag, toggle, itemFilter, grade;
        bool listed;
    } cases[] = {
        {kNone, 0, kListEveryRoom, 2, kAllGrades, true},
        {kUnused, 0, kListEveryRoom, 2, kAllGrades, false},
        // joinable only: playing, full and AI practice rooms go
        {kPlaying, 0, kListEveryRoom, 2, kAllGrades, true},
        {kPlaying, 0, kListJoinable, 2, kAllGrades, false},
        {kFull, 0, kListEveryRoom, 2, kAllGrades, true},
        {kFull, 0, kListJoinable, 2, kAllGrades, false},
        {kPractice, 0, kListEveryRoom, 2, kAllGrades, true},
        {kPractice, 0, kListJoinable, 2, kAllGrades, false},
        {kNone, 0, kListJoinable, 2, kAllGrades, true},
        // item use: 1 only with, 0 only without; no "any" among them
        {kItems, 0, kListEveryRoom, 1, kAllGrades, true},
        {kNone, 0, kListEveryRoom, 1, kAllGrades, false},
        {kItems, 0, kListEveryRoom, 0, kAllGrades, false},
        {kNone, 0, kListEveryRoom, 0, kAllGrades, true},
        // grade: the minimum level must equal the filter
        {kNone, 0, kListEveryRoom, 2, 21, true},
        {kNone, 0, kListEveryRoom, 2, 11, false},
        // quiz rooms only in the quiz channel, and only they
        {kQuiz, 0, kListEveryRoom, 2, kAllGrades, false},
        {kQuiz, 1, kListEveryRoom, 2, kAllGrades, true},
        {kNone, 1, kListEveryRoom, 2, kAllGrades, false},
    };
    for (const Case& c : cases) {
        // OpenRoom does not clear playing or itemUse, so without this reset the tweak of one case
        // would leak into the next.
        ResetRoomState();
        RoomListEntry& e = OpenRoom(4);
        switch (c.tweak) {
        case kPlaying: e.playing = 1; break;
        // Equal to the playerLimit of 6 that OpenRoom sets, which already counts as full.
        case kFull: e.playerCount = 6; break;
        case kPractice: e.category = kCategoryPractice; break;
        case kQuiz: e.category = kCategoryQuiz; break;
        case kItems: e.itemUse = 1; break;
        case kUnused: e.inUse = 0; break;
        default: break;
        }
        g_LobbyQuizFlag = static_cast<uint8_t>(c.quizFlag);
        g_RoomLobby.listToggle = static_cast<int8_t>(c.toggle);
        g_RoomLobby.itemUseFilter = static_cast<int8_t>(c.itemFilter);
        g_RoomLobby.gradeFilter = static_cast<int8_t>(c.grade);
        EXPECT_EQ(IsRoomListed(4), c.listed) << "tweak " << c.tweak << " quiz " << c.quizFlag << " toggle " << c.toggle
                                             << " items " << c.itemFilter << " grade " << c.grade;
    }
}

// Opening only the even entries makes the position in the list differ from the entry number. Page
// p starts at entry 8 * p and collects up to eight listed rooms from there on, however far it must
// read. Pages can therefore overlap: page 0 shows 0, 2, ... 14, and page 1 starts with 8 again.
TEST_F(Lobby, APageListsAtMostEightRoomsFromItsFirstEntry) {
    for (int i = 0; i < kRoomListSize; i += 2) OpenRoom(i);
    int rooms[kRoomCardsPerPage];
    g_RoomListPage = 0;
    // ListedRooms fills the array and returns how many it wrote. The count is asserted before
    // indexing, since the array is uninitialised beyond it.
    ASSERT_EQ(ListedRooms(rooms), 8);
    EXPECT_EQ(rooms[0], 0);
    EXPECT_EQ(rooms[7], 14);
    g_RoomListPage = 1;  // entries 8 onward
    ASSERT_EQ(ListedRooms(rooms), 8);
    EXPECT_EQ(rooms[0], 8);
    // 20 * 8 = 160. Of the two remaining entries only the even one was opened, so the count is 1.
    g_RoomListPage = 20;  // entries 160 and 161 remain
    ASSERT_EQ(ListedRooms(rooms), 1);
    EXPECT_EQ(rooms[0], 160);
}

// The click at (229, 370) pages back and the one at (300, 370) pages forward. Each end is tested
// with a click that must change nothing, and page 20 also with a step back, which shows that the
// stop at the end does not block the other direction.
TEST_F(Lobby, PagesStayWithinZeroAndTwenty) {
    Click(229, 370);  // back at page 0
    EXPECT_EQ(g_RoomListPage, 0);
    Click(300, 370);
    EXPECT_EQ(g_RoomListPage, 1);
    g_RoomListPage = 20;
    Click(300, 370);
    EXPECT_EQ(g_RoomListPage, 20);
    Click(229, 370);
    EXPECT_EQ(g_RoomListPage, 19);
}

// The button at (50, 380) does not simply swap two values: from kListEveryRoom, which is 2, it
// goes to kListJoinable, and from anything else back to 2. A stray value such as 7 is thus mended
// by one click.
TEST_F(Lobby, TheListToggleFlipsBetweenEveryRoomAndJoinableRooms) {
    EXPECT_EQ(g_RoomLobby.listToggle, kListEveryRoom);
    Click(50, 380);
    EXPECT_EQ(g_RoomLobby.listToggle, kListJoinable);
    Click(50, 380);
    EXPECT_EQ(g_RoomLobby.listToggle, kListEveryRoom);
    g_RoomLobby.listToggle = 7;  // anything but 2 becomes 2
    Click(50, 380);
    EXPECT_EQ(g_RoomLobby.listToggle, kListEveryRoom);
}

// The filter and the highlighted tab are separate fields. A tab click sets both, here tab 0 with
// filter 1 and tab 3 with filter 31, but entering or returning to the lobby moves only the
// highlight to 4. The list then still obeys filter 31, and the page and the list toggle survive as
// well.
TEST_F(Lobby, ReEnteringHighlightsTheLastTabAndKeepsTheFilter) {
    Click(60, 20);  // the first grade tab
    EXPECT_EQ(g_RoomLobby.gradeFilter, 1);
    EXPECT_EQ(g_RoomLobby.highlightedTab, 0);
    Click(350, 20);
    EXPECT_EQ(g_RoomLobby.gradeFilter, 31);
    EXPECT_EQ(g_RoomLobby.highlightedTab, 3);
    g_RoomListPage = 5;
    g_RoomLobby.listToggle = kListJoinable;
    // The lobby state is left first, so that finding kStateRoomLobby afterwards proves that the
    // entry set it.
    GAME_SUN = kStateZone;
    EnterRoomLobby();
    EXPECT_EQ(GAME_SUN, kStateRoomLobby);
    EXPECT_EQ(g_RoomLobby.highlightedTab, 4);
    EXPECT_EQ(g_RoomLobby.gradeFilter, 31);
    EXPECT_EQ(g_RoomListPage, 5);
    EXPECT_EQ(g_RoomLobby.listToggle, kListJoinable);
    EXPECT_GT(g_SingleModeSprite.FrameCount(), 121);  // the lobby's sheet is the screen sheet
    // The entry above already left the highlight at 4; changing it to 2 shows that
    // ReturnToRoomLobby sets it again on its own.
    g_RoomLobby.highlightedTab = 2;
    GAME_SUN = kStateWaitingRoom;
    ReturnToRoomLobby();
    EXPECT_EQ(GAME_SUN, kStateRoomLobby);
    EXPECT_EQ(g_RoomLobby.highlightedTab, 4);
    EXPECT_EQ(g_RoomLobby.gradeFilter, 31);
}

// The refusal comes before any change of state: a player with a disguise id of 12 stays in
// kStateZone and gets a box with the reason.
TEST_F(Lobby, ADisguisedPlayerCannotEnter) {
    Me().monsterChange.SetId(12);
    GAME_SUN = kStateZone;
    EnterRoomLobby();
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(Box(), Text("_TEXT_MSGBOX_CAN_NOT_ENTER_WHEN_BEING_DISGUISED__", "변신중일땐 입장하실수 없습니다"));
}

// The key and the button must prepare the same settings. The level decides two of them: level 1
// gets the practice kind and levels from 2 up kind 8, while the free-room flag is 0 up to level 9
// and 1 at level 10, the level at which quick join also starts to accept free rooms.
TEST_F(Lobby, F2AndTheCreateButtonOpenTheCreationMenuWithARandomTitleAlike) {
    const std::string titles[] = {Text("_TEXT_RANDOM_TITLE_NORMAL_01__", "즐거운 투보 한판 !!"),
                                  Text("_TEXT_RANDOM_TITLE_NORMAL_02__", "콤보맛을 보여주마~~"),
                                  Text("_TEXT_RANDOM_TITLE_NORMAL_03__", "진정한 고수들만 오세요")};
    struct Case {
        int level;
        bool byKey;
        int kind, freeRoom;
    } cases[] = {{1, true, kPracticeRoomKind, 0}, {1, false, kPracticeRoomKind, 0}, {2, true, 8, 0},
                 {2, false, 8, 0},                {9, true, 8, 0},                  {10, false, 8, 1}};
    for (const Case& c : cases) {
        // The menu opened by the previous case would otherwise satisfy the IsMenuOpen check
        // without any work by this one.
        CloseAllMenus();
        Me().level = static_cast<int8_t>(c.level);
        // Leftovers from an earlier creation are planted in the password, the arcade flag and the
        // focus, so the checks below prove that opening the menu overwrites them.
        g_pGame->roomPassword = "old";
        g_pGame->arcadeEntry = 1;
        g_RoomCreateFocus = kFocusPassword;
        if (c.byKey) Press(VK_F2);
        else Click(130, 380);
        const std::string how = std::string(c.byKey ? "F2" : "button") + " level " + std::to_string(c.level);
        EXPECT_TRUE(IsMenuOpen(kMenuRoomCreate)) << how;
        EXPECT_EQ(g_pGame->roomKind, c.kind) << how;
        EXPECT_EQ(g_pGame->roomSetting, c.freeRoom) << how;  // the free-room flag
        EXPECT_EQ(g_pGame->roomPlayerLimit, 6) << how;       // the setting byte
        EXPECT_EQ(g_RoomCreateFocus, kFocusTitle) << how;
        EXPECT_EQ(g_pGame->roomOption, 0) << how;
        EXPECT_EQ(g_pGame->arcadeEntry, 0) << how;
        EXPECT_TRUE(g_pGame->roomPassword.empty()) << how;
        // The title is drawn at random, so only its membership in the set can be checked. The next
        // check ties the text field to the very title that was drawn.
        EXPECT_NE(std::find(std::begin(titles), std::end(titles), g_pGame->roomTitle), std::end(titles)) << how;
        EXPECT_EQ(std::string(TypedText()), g_pGame->roomTitle) << how;
        EXPECT_EQ(g_KeyPressed[VK_F2], 0) << how;
    }
    // Opening the menu only prepares the settings; nothing goes to the server at this point.
    EXPECT_TRUE(Requests().empty());
}

// In an ordinary channel a level between 2 and 9 leads to kind 8 with flag 0, as the test above
// shows. The quiz flag overrides this: level 3 gets kind 17, setting 1, the quiz titles and the
// separate menu.
TEST_F(Lobby, TheQuizChannelPreparesAQuizRoomInItsOwnMenu) {
    g_LobbyQuizFlag = 1;
    Me().level = 3;
    Press(VK_F2);
    EXPECT_TRUE(IsMenuOpen(kMenuQuizRoomCreate));
    EXPECT_FALSE(IsMenuOpen(kMenuRoomCreate));
    EXPECT_EQ(g_pGame->roomKind, 17);
    EXPECT_EQ(g_pGame->roomSetting, 1);
    const std::string quiz[] = {Text("_TEXT_RANDOM_TITLE_QUIZ_01__", "즐거운 퀴즈 한판 !!"),
                                Text("_TEXT_RANDOM_TITLE_QUIZ_02__", "퀴즈의 진수를 보여주마~~"),
                                Text("_TEXT_RANDOM_TITLE_QUIZ_03__", "진정한 퀴즈광만 오세요")};
    EXPECT_NE(std::find(std::begin(quiz), std::end(quiz), g_pGame->roomTitle), std::end(quiz));
}

// A candidate is unlocked, not full and not playing, and its category fits the channel: quiz rooms
// in the quiz channel, other rooms outside it, practice rooms in neither. The level band is not
// compared with the player's level, so a 21..30 room suits level 5. Only the free band 0..65 has a
// condition, level 10 or higher.
TEST_F(Lobby, QuickJoinCandidatesByLevelChannelAndRoomState) {
    enum Tweak { kGraded, kFree, kLocked, kFull, kPlaying, kQuiz, kPractice };
    struct Case {
        Tweak tweak;
        int level;
        bool quizChannel, candidate;
    } cases[] = {
        {kGraded, 5, false, true},   {kFree, 5, false, false},     {kFree, 9, false, false},
        {kFree, 10, false, true},    {kGraded, 10, false, true},   {kLocked, 20, false, false},
        {kFull, 20, false, false},   {kPlaying, 20, false, false}, {kQuiz, 20, false, false},
        {kPractice, 20, false, false}, {kQuiz, 20, true, true},    {kGraded, 20, true, false},
        {kPractice, 20, true, false},
    };
    for (const Case& c : cases) {
        // With just one room in the list, the collected count has to be 1 or 0, in step with the
        // single-room check.
        ResetRoomState();
        RoomListEntry& e = OpenRoom(9);
        switch (c.tweak) {
        case kFree: e.minLevel = 0, e.maxLevel = 65; break;
        case kLocked: e.password = "1234"; break;
        case kFull: e.playerCount = e.playerLimit; break;
        case kPlaying: e.playing = 1; break;
        case kQuiz: e.category = kCategoryQuiz; break;
        case kPractice: e.category = kCategoryPractice; break;
        default: break;
        }
        EXPECT_EQ(IsQuickJoinCandidate(9, c.level, c.quizChannel), c.candidate)
            << "tweak " << c.tweak << " level " << c.level << " quiz " << c.quizChannel;
        EXPECT_EQ(CollectQuickJoinCandidates(c.level, c.quizChannel), c.candidate ? 1 : 0);
    }
}

// Room 2 is free and so barred for level 5, which leaves room 7 as the only candidate and makes
// the outcome certain even though several rooms are open.
TEST_F(Lobby, QuickJoinSendsTheJoinOfACandidate) {
    OpenRoom(2).minLevel = 0;  // a free room: not for level 5
    g_RoomList[2].maxLevel = 65;
    OpenRoom(7);
    Me().level = 5;
    Press(VK_F3);
    EXPECT_EQ(g_KeyPressed[VK_F3], 0);
    // The body is 3, the room number in two bytes with the low one first, and the second argument
    // of RequestEnterRoom, here 0.
    EXPECT_EQ(Requests(), (std::vector<std::vector<uint8_t>>{{3, 7, 0, 0}}));
    // kStateFade is the state in which an answer is awaited, and the saved state is the screen
    // that a timeout brings back.
    EXPECT_EQ(GAME_SUN, kStateFade);
    EXPECT_EQ(g_SavedGameState, kStateRoomLobby);
}

// The only room is playing, so no candidate is left. The fallback merely opens the prepared menu,
// which is why no request is sent and the state stays in the lobby instead of going to the wait.
TEST_F(Lobby, QuickJoinWithoutACandidateOpensTheCreationMenuInstead) {
    OpenRoom(2).playing = 1;
    Me().level = 20;
    Click(380, 380);
    EXPECT_TRUE(IsMenuOpen(kMenuRoomCreate));
    EXPECT_EQ(g_pGame->roomKind, 8);
    EXPECT_FALSE(g_pGame->roomTitle.empty());
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(GAME_SUN, kStateRoomLobby);
}

// Level 1 skips the search: room 7 is open, yet a creation request goes out instead of a join,
// without any menu in between.
TEST_F(Lobby, QuickJoinAtLevelOneCreatesTheSingleModeRoomAtOnce) {
    OpenRoom(7);
    Me().level = 1;
    g_pGame->roomPlayerLimit = 6;
    Press(VK_F3);
    const std::string title = Text("_TEXT_MSGBOX_SINGLEMODE__", "싱글모드입니다");
    // limit, kind, mode option; the title and the password as u16 length and bytes; the setting byte
    std::vector<uint8_t> want = {2, 6, kPracticeRoomKind, 0, static_cast<uint8_t>(title.size()), 0};
    // The length before these bytes is written as one byte and a zero high byte, so the expected
    // body is right for titles of up to 255 bytes.
    want.insert(want.end(), title.begin(), title.end());
    // An empty password consists of its two zero length bytes only; the third zero is the setting
    // byte.
    want.insert(want.end(), {0, 0, 0});
    EXPECT_EQ(Requests(), (std::vector<std::vector<uint8_t>>{want}));
    EXPECT_EQ(GAME_SUN, kStateFade);
    EXPECT_EQ(g_SavedGameState, kStateRoomLobby);
}

// Each refused case breaks exactly one condition, so the box text shows which check fired. A
// refusal must leave no trace: no request, no change of state and no emptied slots.
TEST_F(Lobby, JoiningIsRefusedForPracticeRoomsPartiesAndFields) {
    struct Case {
        int category, party, zone;
        const char *key, *utf8;
    } cases[] = {
        {kCategoryPractice, -1, kVillage, "_TEXT_MSGBOX_CAN_NOT_ENTER_ROOM__", "입장할수 없습니다"},
        {3, 4, kVillage, "_TEXT_MSGBOX_CAN_NOT_ENTER_WHEN_BEING_PARTY2__", "파티중일땐 입장하실수 없습니다"},
        {3, -1, kField, "_TEXT_MSGBOX_CAN_NOT_ENTER_ROOM_FROM_FIELD__", "필드에선 입장하실수 없습니다"},
    };
    for (const Case& c : cases) {
        // Closes the previous box, so its text cannot pass for the answer to this case.
        g_MessageBox = MessageBoxState{};
        OpenRoom(11, c.category);
        Me().partyId = c.party;
        Me().zone = c.zone;
        // A marker for the slots: an accepted join empties them to -1, as the second loop shows,
        // so 42 survives only if the refusal came first.
        g_Room.players[0] = 42;
        RequestEnterRoom(11, 0);
        EXPECT_EQ(Box(), Text(c.key, c.utf8)) << c.key;
        EXPECT_EQ(GAME_SUN, kStateRoomLobby) << c.key;
        EXPECT_EQ(g_Room.players[0], 42) << c.key;  // the slots stay
    }
    EXPECT_TRUE(Requests().empty());
    // a village and zone 0 may join
    for (int zone : {kVillage, 0}) {
        // The first accepted join leaves kStateFade behind; without going back, the check after
        // the second one would prove nothing.
        GAME_SUN = kStateRoomLobby;
        Me().partyId = -1;
        Me().zone = zone;
        RequestEnterRoom(11, 1);
        EXPECT_EQ(GAME_SUN, kStateFade);
        EXPECT_EQ(g_Room.players[0], -1);
    }
    EXPECT_EQ(Requests(), (std::vector<std::vector<uint8_t>>{{3, 11, 0, 1}, {3, 11, 0, 1}}));
}

// Without a connection the request must not start a wait, since no answer could end it. The state
// is then changed to the waiting room, so a wait that had been started by mistake would show
// itself by pulling the screen back to the lobby.
TEST_F(Lobby, OfflineAJoinDoesNotWait) {
    sent.SetGameServerConnected(false);
    OpenRoom(11);
    RequestEnterRoom(11, 0);
    EXPECT_EQ(GAME_SUN, kStateRoomLobby);
    clock.Advance(kRoomAnswerTimeoutMs);
    GAME_SUN = kStateWaitingRoom;  // whatever came next is left alone
    UpdateRoomReplyWait();
    EXPECT_EQ(GAME_SUN, kStateWaitingRoom);
}

TEST_F(Lobby, AnUnansweredRoomRequestGivesUpAndRestoresTheScreenItCameFrom) {
    OpenRoom(11);
    struct Case {
        const char* name;
        // The lambdas capture nothing and so convert to plain function pointers.
        void (*request)();
    } cases[] = {
        {"join", [] { RequestEnterRoom(11, 0); }},
        {"create", [] {
             RoomCreateSettings s;
             s.kind = 8;
             s.title = "t";
             SendRoomCreate(s);
         }},
    };
    for (const Case& c : cases) {
        GAME_SUN = kStateRoomLobby;
        c.request();
        ASSERT_EQ(GAME_SUN, kStateFade) << c.name;
        EXPECT_EQ(g_SavedGameState, kStateRoomLobby) << c.name;
        // Checks both sides of the limit: one millisecond short of it the wait goes on, and the
        // next millisecond restores the saved state.
        clock.Advance(kRoomAnswerTimeoutMs - 1);
        UpdateRoomReplyWait();
        EXPECT_EQ(GAME_SUN, kStateFade) << c.name;
        clock.Advance(1);
        UpdateRoomReplyWait();
        EXPECT_EQ(GAME_SUN, kStateRoomLobby) << c.name;
    }
}

// The wait ends at the first update that finds the state no longer kStateFade, so that update has
// to run before the clock passes the limit. A wait still active would take the later fade for its
// own and bring the lobby back.
TEST_F(Lobby, AnAnsweredRequestEndsTheWait) {
    OpenRoom(11);
    RequestEnterRoom(11, 0);
    GAME_SUN = kStateWaitingRoom;  // the answer came
    UpdateRoomReplyWait();
    clock.Advance(kRoomAnswerTimeoutMs);
    GAME_SUN = kStateFade;  // a later fade is none of the wait's business
    UpdateRoomReplyWait();
    EXPECT_EQ(GAME_SUN, kStateFade);
}

// Cards stand two to a row, at x 13 and 265, with rows 73 pixels apart (54, 127). Rooms 0 to 3 are
// all listed, so card and room numbers agree, and each click lands on a card with a different
// answer: join, password menu, playing, full.
TEST_F(Lobby, CardClicksJoinAskForThePasswordOrShowWhyNot) {
    OpenRoom(0);                        // card 0 at (13, 54)
    OpenRoom(1).password = "pw";        // card 1 at (265, 54)
    OpenRoom(2).playing = 1;            // card 2 at (13, 127)
    OpenRoom(3).playerCount = 6;        // card 3 at (265, 127)
    Click(100, 80);
    EXPECT_EQ(Requests(), (std::vector<std::vector<uint8_t>>{{3, 0, 0, 0}}));
    // The accepted join has put the game into its wait. Both the state and the wait are undone, so
    // that the next click meets the lobby as before.
    GAME_SUN = kStateRoomLobby;
    CancelRoomAnswerWait();
    Click(300, 80);
    EXPECT_TRUE(IsMenuOpen(kMenuRoomPassword));
    EXPECT_EQ(g_SelectedRoom, 1);
    CloseAllMenus();
    Click(100, 150);
    EXPECT_EQ(Box(), Text("_TEXT_MSGBOX_PLAYING_GAMEROOM__", "플레이중입니다"));
    g_MessageBox = MessageBoxState{};
    Click(300, 150);
    EXPECT_EQ(Box(), Text("_TEXT_MSGBOX_ROOM_FULL__", "방 인원이 꽉 찼습니다"));
    g_MessageBox = MessageBoxState{};
    // a right click asks for the members even of a playing room
    g_RoomMemberPopup[0] = 9;
    Click(100, 150, true);
    EXPECT_TRUE(IsMenuOpen(kMenuRoomMembers));
    EXPECT_EQ(g_SelectedRoom, 2);
    // The old popup entry 9 is wiped when the request goes out, so members of another room cannot
    // show until the answer comes.
    EXPECT_EQ(g_RoomMemberPopup[0], -1);
    EXPECT_EQ(Requests().back(), (std::vector<uint8_t>{15, 2, 0}));
}

// The same click on the same kind of room joins in the test above, so the silence here is due to
// the open menu and then to g_NoGame. The menu is closed before the second click to keep the two
// causes apart.
TEST_F(Lobby, NoCardClickJoinsUnderTheCreationMenuOrWhileNoGameIsSet) {
    OpenRoom(0);
    OpenMenu(kMenuRoomCreate);
    Click(100, 80);
    CloseAllMenus();
    g_NoGame = 1;
    Click(100, 80);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(GAME_SUN, kStateRoomLobby);
}

TEST_F(Lobby, TheInfoPanelShowsTheLocalPlayerFirstAndTheChoiceSwitchesIt) {
    EnterRoomLobby();
    EXPECT_EQ(g_LobbyPreviewMode, 1);
    // The choice between the two panels is handled while drawing, not in UpdateRoomLobby, so Click
    // cannot be used here.
    auto clickDrawn = [&](int x, int y) {
        clock.Advance(400);
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
        DrawRoomLobby();
        g_MouseClicked = 0;
    };
    clickDrawn(700, 448);
    EXPECT_EQ(g_LobbyPreviewMode, 0);
    clickDrawn(600, 448);
    EXPECT_EQ(g_LobbyPreviewMode, 1);
}

// Modes 0 and 1 draw the user's block of the lobby board, exactly as the user
// drawing does it; mode 2 the record that message 71 brought.
TEST_F(Lobby, TheInfoPanelDrawsTheUsersBlockOrTheReceivedRecord) {
    ASSERT_TRUE(CreateUiFonts());
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    EnterRoomLobby();
    // Row 7 and the local row get different names, levels and results, so drawing the wrong user
    // changes the pixels.
    User& other = *FighterRow(7);
    other.present = 1;
    other.nickname = "other";
    other.level = 33;
    other.wins = 4;
    other.losses = 2;
    other.ranking = 12;
    Me().wins = 9;
    Me().ranking = -1;
    g_SelectedUserIndex = 7;
    // Keeps the pointer in a corner, outside the compared area and the same for every drawing.
    g_MouseX = g_MouseY = 0;
    // Copies the part of the screen that holds the panel, x 520 to 799 and y 440 to 599, for
    // comparison pixel by pixel.
    auto panel = [] {
        std::vector<uint16_t> out;
        for (int y = 440; y < 600; ++y)
            for (int x = 520; x < 800; ++x) out.push_back(ReadPixel(x, y));
        return out;
    };
    struct Case {
        int mode;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {0, [] { UserDraw::DrawResultEntry(7, 618, 461); }},
        {1, [] { UserDraw::DrawResultEntry(kLocal, 618, 461); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        g_LobbyPreviewMode = 3;  // a mode that draws no panel
        ClearPage(1, 0);
        DrawRoomLobby();
        // The lobby without a panel is the baseline. The user's block drawn on top of it gives the
        // expected picture, and the check that the two differ proves that the block falls inside
        // the compared area.
        const std::vector<uint16_t> empty = panel();
        c.draw();
        const std::vector<uint16_t> expected = panel();
        EXPECT_NE(expected, empty);
        g_LobbyPreviewMode = static_cast<uint8_t>(c.mode);
        DrawRoomLobby();
        EXPECT_EQ(panel(), expected);
    }
    // the received record shows, and another record shows otherwise
    g_LobbyPreviewMode = 3;
    ClearPage(1, 0);
    DrawRoomLobby();
    const std::vector<uint16_t> empty = panel();
    g_OtherUserCard = UserInfoCard{"acct", "Nick", 12, 3, 40};
    g_LobbyPreviewMode = 2;
    DrawRoomLobby();
    const std::vector<uint16_t> card = panel();
    EXPECT_NE(card, empty);
    // Only the nickname changes and the page is cleared, so different pixels prove that the panel
    // shows the record's content and not a fixed picture.
    g_OtherUserCard.nickname = "Other";
    ClearPage(1, 0);
    DrawRoomLobby();
    EXPECT_NE(panel(), card);
    g_OtherUserCard = UserInfoCard{};
    DeleteUiFonts();
}

// Offline the player is back in the field at once; online the game server,
// asked for the field, places it (and its answer brings the field's users).
TEST_F(Lobby, LeavingGoesBackToTheFieldItsZoneNames) {
    // Two zones with numbers above 255 are added, so that the zone in the request needs both of
    // its bytes.
    zones.ParseText("*ZONE_INFO\n{\n*INDEX 527\n}\n");
    zones.ParseText("*ZONE_INFO\n{\n*INDEX 528\n}\n");
    ResetWorldState();
    // Zone 5 leads to zone 0 at start point 3; 527 and 528 lead back to themselves at start points
    // 3 and 4.
    struct Case {
        int from, to, startPoint;
        bool byEscape;
    } cases[] = {{kVillage, 0, 3, true}, {527, 527, 3, false}, {528, 528, 4, true}};
    for (const bool online : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(online ? "online from " : "offline from ") + std::to_string(c.from));
            SetGameServerLoggedIn(online);
            EnterRoomLobby();
            // Gives each start point its own x, so 300 can only be point 3 and 400 point 4; the x
            // of 1 set below matches none of them.
            for (int p = 0; p < 5; ++p) g_MapInfo->startX[p] = 100 * p;
            g_MapInfo->zone = c.from;
            g_MapInfo->playingTrack = 7;
            Me().zone = static_cast<int16_t>(c.from);
            Me().x = 1;
            g_pGame->userSearch = 1;
            GetChatLog(ChatLogId::kLobby).AddLine("hi", -1, 0, 0);
            // The recorder keeps the requests of earlier cases, so only the growth since here can
            // be checked.
            const size_t asked = Requests().size();
            if (c.byEscape) Press(VK_ESCAPE);
            else Click(700, 390);
            if (online) {
                // Online the player is not moved yet; the start point is kept in targetStartPoint
                // while the answer is awaited.
                EXPECT_EQ(Me().zone, c.from);
                EXPECT_EQ(GAME_SUN, kStateFade) << "the answer is awaited";
                ASSERT_EQ(Requests().size(), asked + 1);
                // The zone goes low byte first: 527 is 2 * 256 + 15 and becomes 15, 2.
                EXPECT_EQ(Requests().back(), (std::vector<uint8_t>{106, 1, static_cast<uint8_t>(c.to & 0xFF),
                                                                   static_cast<uint8_t>(c.to >> 8), 0, 0}));
                EXPECT_EQ(g_MapInfo->targetStartPoint, c.startPoint);
            } else {
                EXPECT_EQ(Me().zone, c.to);
                EXPECT_EQ(Me().x, 100 * c.startPoint);
            }
            // The track, the user search, the chat and the key are cleaned up on leaving in both
            // modes, without waiting for the server's answer.
            EXPECT_EQ(g_MapInfo->playingTrack, -1);
            EXPECT_EQ(g_pGame->userSearch, 0);
            EXPECT_EQ(GetChatLog(ChatLogId::kLobby).LineCount(), 0);
            EXPECT_EQ(g_KeyPressed[VK_ESCAPE], 0);
        }
}

TEST_F(Lobby, TheSampleHoldsEveryFrameTheLobbyAndItsMenusDraw) {
    Sprite lobby, buttons, arrows;
    lobby.Load(".\\Data\\GameLobby.spr", "GameLobby.spr", ".\\Data\\", "Sprite0011.ark");
    buttons.Load(".\\Data\\Button.spr", "Button.spr", ".\\data\\", "Sprite0006.ark");
    arrows.Load(".\\Data\\PublicInterface.spr", "PublicInterface.spr", ".\\data\\", "Sprite0006.ark");
    EXPECT_TRUE(systemBoxes.calls.empty());
    // Asserted before any GetFrame, as the indices below go up to 120 and their results are
    // dereferenced at once.
    ASSERT_EQ(lobby.FrameCount(), 122);
    // the screen, a card, the creation and member panels at their full sizes
    EXPECT_EQ(lobby.GetFrame(0)->width, 800);
    EXPECT_EQ(lobby.GetFrame(0)->height, 600);
    EXPECT_EQ(lobby.GetFrame(52)->width, 248);
    EXPECT_EQ(lobby.GetFrame(101)->height, 71);
    for (int f : {72, 111, 120}) EXPECT_EQ(lobby.GetFrame(f)->width, 94) << f;
    for (int f : {100, 114, 117}) EXPECT_EQ(lobby.GetFrame(f)->width, 194) << f;
    ASSERT_GE(buttons.FrameCount(), 42);
    for (int f = 39; f <= 41; ++f) EXPECT_GT(buttons.GetFrame(f)->width, 24) << f;  // the search button, not a filler
    ASSERT_GE(arrows.FrameCount(), 3);
}

// Tips turn while drawing. Index 16 is the last one: the first drawing, with no time passed, keeps
// it, and after a full kQuizTipMs the next one wraps to 0.
TEST_F(Lobby, QuizTipsTurnEveryFiveSecondsAndWrap) {
    EnterRoomLobby();
    g_LobbyQuizFlag = 1;
    // Set after the entry, so nothing the entry does to the tip can disturb the starting point.
    g_RoomLobby.quizTipIndex = 16;
    g_RoomLobby.quizTipTime = clock.now;
    DrawRoomLobby();
    EXPECT_EQ(g_RoomLobby.quizTipIndex, 16);
    clock.Advance(kQuizTipMs);
    DrawRoomLobby();
    EXPECT_EQ(g_RoomLobby.quizTipIndex, 0);
    EXPECT_STRNE(QuizTip(0), QuizTip(16));
}

}  // namespace
