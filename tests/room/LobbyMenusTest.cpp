// The room lobby's popup menus over the zone fixture: room creation (the
// mode grid, the fields and their limits, the refusals), the member list, the
// room password, the invitation, the invitation picker's pages and the
// sliding inventory panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/items/InventorySlide.h"
#include "app/social/InvitePickerMenus.h"
#include "items/InventoryPanelState.h"
#include "support/ItemStateReset.h"
#include "ui/UiResources.h"
#include "app/rooms/RoomMenus.h"
#include "app/rooms/RoomSheets.h"
#include "app/kit/SystemMenus.h"
#include "arcade/ArcadeFixture.h"
#include "messages/SelectedUser.h"
#include "net/RequestType.h"
#include "platform/TextCodec.h"
#include "ui/MessageBox.h"
#include "ui/TextInput.h"
#include "world/Room.h"
#include "world/RoomLobby.h"

namespace {

std::string Cp949(const char* utf8) { return plat::Utf8ToCp949(utf8); }

class LobbyMenus : public ArcadeTest {
protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        GAME_SUN = kStateRoomLobby;
        // The create menu refuses a player whose party id is 3, so the tests start outside a party
        // with -1, and the refusal test sets its own id.
        me->partyId = -1;
    }
    void TearDown() override {
        g_LobbySheet.Release();
        ArcadeTest::TearDown();
    }

    // What the lobby's opener leaves before menu 1 opens.
    void OpenCreateMenu(int id = kMenuRoomCreate) {
        g_pGame->roomTitle.clear();
        g_pGame->roomPassword.clear();
        g_pGame->roomPlayerLimit = 6;
        g_pGame->roomKind = 8;
        g_pGame->roomSetting = 1;
        g_pGame->roomOption = 0;
        // The title has the focus and the typing buffer is empty, so the first text a test types
        // lands in the title and nothing is left over from an earlier menu.
        g_RoomCreateFocus = kFocusTitle;
        ClearTextInput();
        OpenMenu(id);
    }
    // Feeds the text one byte at a time, as the window would. The cast to uint8_t keeps a byte
    // above 0x7F from being sign-extended into a huge WM_CHAR value. The tests run a MenuStep
    // afterwards, before they look at the room's fields.
    static void Type(const std::string& text) {
        for (char c : text) HandleTextInputMessage(nullptr, WM_CHAR, static_cast<uint8_t>(c), 1);
    }
    // Joins the lines without a separator, so a comparison does not depend on where the box broke
    // its text.
    static std::string BoxText() {
        std::string all;
        for (const auto& line : g_MessageBox.lines) all += line;
        return all;
    }
    size_t RequestCount(RequestType type) const { return RequestsOfType(ToByte(type)).size(); }
    // Each frame of the lobby sheet one colour of its own.
    static void GiveLobbyFrames() {
        // 125 frames cover the highest number in kModes, 120. The colours run from 0x0840 in steps
        // of 3, so no two frames share one.
        for (int f = 0; f < 125; ++f) {
            const std::vector<uint16_t> pixels(size_t(94) * 34, static_cast<uint16_t>(0x0840 + f * 3));
            g_LobbySheet.SetFrame(f, 94, 34, pixels.data());
        }
    }
    // Reads the colour back from the sheet instead of computing it again, so the expected value is
    // what the frame really holds. The frame must have been set first, by GiveLobbyFrames.
    static uint16_t FrameColour(int f) { return g_LobbySheet.GetFrame(f)->pixels[0]; }
};

// ---- menu 1: the mode grid

struct ModeCase {
    // The button is its place in the grid, counted from 0 along rows of four; the kind is the
    // value a click stores in roomKind. In every row of the table the selected frame is the one
    // right after the hover frame.
    int button, kind, selectedFrame, hoverFrame;
};
// Kinds do not follow the button order, and neither do all the frames: the selected frame is 72 +
// 2 * button except for buttons 8 and 13, which use 111 and 120. A formula could not replace the
// table.
constexpr ModeCase kModes[] = {
    {0, 3, 72, 71},   {1, 2, 74, 73},   {2, 8, 76, 75},   {3, 9, 78, 77},   {4, 7, 80, 79},
    {5, 1, 82, 81},   {6, 10, 84, 83},  {7, 11, 86, 85},  {8, 18, 111, 110}, {9, 4, 90, 89},
    {10, 5, 92, 91},  {11, 12, 94, 93}, {12, 6, 96, 95},  {13, 21, 120, 119},
};

TEST_F(LobbyMenus, EachModeButtonChoosesItsKindAndShowsItsFrames) {
    GiveLobbyFrames();
    OpenCreateMenu();
    const uint16_t blank = 0x0001;
    for (const ModeCase& m : kModes) {
        SCOPED_TRACE(m.button);
        // Cells are 100 pixels apart across and 40 down. Button 13 is column 1, row 3: x = 307, y
        // = 396. Adding 47 and 17 gives the middle of a 94 x 34 frame.
        const int x = 207 + 100 * (m.button % 4), y = 276 + 40 * (m.button / 4);
        Click(x + 47, y + 17);
        ProcessMenuInput();
        EXPECT_EQ(g_pGame->roomKind, m.kind);
        // chosen and under the mouse: the selected frame lies over the hover frame
        ClearPage(1, blank);
        DrawMenus();
        EXPECT_EQ(ReadPixel(x + 5, y + 5), FrameColour(m.selectedFrame));
        // the mouse elsewhere in the panel: the kind stays, its frame still shows
        Move(160, 520);
        ClearPage(1, blank);
        DrawMenus();
        EXPECT_EQ(g_pGame->roomKind, m.kind);
        EXPECT_EQ(ReadPixel(x + 5, y + 5), FrameColour(m.selectedFrame));
        // another kind chosen: only the hover frame, and the other buttons stay bare
        g_pGame->roomKind = 0;
        Move(x + 47, y + 17);
        ClearPage(1, blank);
        DrawMenus();
        EXPECT_EQ(ReadPixel(x + 5, y + 5), FrameColour(m.hoverFrame));
        // The remainder wraps round, so the last button has a neighbour to check too. The probe at
        // +90, +30 is near the far corner of that neighbour, still inside its 94 x 34 frame, and
        // must show the page's blank colour.
        const int other = (m.button + 1) % kRoomModeButtons;
        EXPECT_EQ(ReadPixel(207 + 100 * (other % 4) + 90, 276 + 40 * (other / 4) + 30), blank);
        ASSERT_NE(RoomModeDescriptionUnderMouse(), nullptr);
        EXPECT_EQ(*RoomModeDescriptionUnderMouse(), RoomModeNotice(m.button));
    }
}

TEST_F(LobbyMenus, ButtonThirteenDescribesTheFourteenthNoticeAndTheFifteenthNeverShows) {
    const std::string fourteenth =
        TextTable::GetInstance()->GetText("_TEXT_ROOM_MODE_NOTICE_14__", "두개의 캐릭터로 번갈아 가면서 싸우는 모드");
    const std::string fifteenth = TextTable::GetInstance()->GetText("_TEXT_ROOM_MODE_NOTICE_15__", "인공지능 NPC와 싸워 이겨라");
    // RoomModeNotice counts from 0 while the text keys count from 1, so index 14 gives the text of
    // key 15. Past that the result is an empty string.
    EXPECT_EQ(RoomModeNotice(14), fifteenth);
    EXPECT_TRUE(RoomModeNotice(15).empty());
    Move(207 + 100 + 47, 276 + 3 * 40 + 17);
    ASSERT_NE(RoomModeDescriptionUnderMouse(), nullptr);
    EXPECT_EQ(*RoomModeDescriptionUnderMouse(), fourteenth);
    // Sweeps the whole 800 x 600 page. A step of 3 is far smaller than a 94 x 34 button, so no
    // button can slip between two probes. A null result means the mouse is over nothing that has a
    // description.
    for (int x = 0; x < 800; x += 3)
        for (int y = 0; y < 600; y += 3) {
            Move(x, y);
            const std::string* shown = RoomModeDescriptionUnderMouse();
            if (shown) {
                ASSERT_NE(*shown, fifteenth) << x << "," << y;
            }
        }
}

// ---- menu 60: the quiz modes

TEST_F(LobbyMenus, TheQuizMenuOffersItsThreeKinds) {
    OpenCreateMenu(kMenuQuizRoomCreate);
    const struct {
        int x, y, kind;
    } cases[] = {{207, 276, 17}, {407, 276, 19}, {207, 356, 20}};
    for (const auto& c : cases) {
        // The quiz cells are 200 pixels apart across and 80 down, twice the pitch of the mode grid
        // in menu 1, so the click offsets grow to 97 and 37.
        Click(c.x + 97, c.y + 37);
        MenuStep();
        EXPECT_EQ(g_pGame->roomKind, c.kind);
    }
    Click(407 + 97, 356 + 37);  // the fourth cell of the grid holds no mode
    MenuStep();
    // 20 is the kind the last click of the loop chose; the empty cell must leave it alone instead
    // of clearing it.
    EXPECT_EQ(g_pGame->roomKind, 20);
}

// ---- the fields

TEST_F(LobbyMenus, TheTitleTakesTwentyBytesThePasswordSixAndTabStartsTheOtherFieldEmpty) {
    for (int id : {kMenuRoomCreate, kMenuQuizRoomCreate}) {
        SCOPED_TRACE(id);
        OpenCreateMenu(id);
        MenuStep();
        // 26 letters are typed and 20 stay, ending at t. The password below gets ten digits and
        // keeps six. The surplus is dropped, and what was already typed is not pushed out.
        Type("abcdefghijklmnopqrstuvwxyz");
        MenuStep();
        EXPECT_EQ(g_pGame->roomTitle, "abcdefghijklmnopqrst");
        Press(VK_TAB);
        MenuStep();
        EXPECT_EQ(g_RoomCreateFocus, kFocusPassword);
        EXPECT_STREQ(TypedText(), "");
        MenuStep();
        Type("1234567890");
        MenuStep();
        EXPECT_EQ(g_pGame->roomPassword, "123456");
        EXPECT_EQ(g_pGame->roomTitle, "abcdefghijklmnopqrst");
        // Going back to the title starts it empty again, although it held twenty letters, while
        // the password just left keeps its six digits. Tab discards the field it enters, not the
        // one it leaves.
        Press(VK_TAB);
        MenuStep();
        MenuStep();
        EXPECT_EQ(g_RoomCreateFocus, kFocusTitle);
        EXPECT_EQ(g_pGame->roomTitle, "");
        EXPECT_EQ(g_pGame->roomPassword, "123456");
        CloseAllMenus();
    }
}

TEST_F(LobbyMenus, ClickingAFieldEmptiesIt) {
    OpenCreateMenu();
    g_pGame->roomPassword = "secret";
    // This text belongs to the title, which has the focus. The click on the password must empty
    // the typing buffer as well as roomPassword, or the title's letters would turn up in the
    // password.
    SetTypedText("title");
    Click(560, 197);
    ProcessMenuInput();
    EXPECT_EQ(g_RoomCreateFocus, kFocusPassword);
    EXPECT_EQ(g_pGame->roomPassword, "");
    EXPECT_STREQ(TypedText(), "");
    // Set directly, without typing, so the last check shows that the click clears the stored title
    // itself and not just the typing buffer.
    g_pGame->roomTitle = "old";
    Click(300, 197);
    ProcessMenuInput();
    EXPECT_EQ(g_RoomCreateFocus, kFocusTitle);
    EXPECT_EQ(g_pGame->roomTitle, "");
}

// roomSetting starts at 1 and roomOption at 0, so the two boxes are tested from opposite sides.
// The third click brings roomSetting back to 1, which shows a toggle and not a one-way switch.
TEST_F(LobbyMenus, TheCheckBoxesToggleTheirFlags) {
    OpenCreateMenu();
    Click(290, 225);
    ProcessMenuInput();
    EXPECT_EQ(g_pGame->roomSetting, 0);
    Click(540, 225);
    ProcessMenuInput();
    EXPECT_EQ(g_pGame->roomOption, 1);
    Click(290, 225);
    ProcessMenuInput();
    EXPECT_EQ(g_pGame->roomSetting, 1);
}

// ---- OK, Enter and cancel

TEST_F(LobbyMenus, EnterWithAnEmptyTitleAsksForOneAndKeepsTheMenu) {
    OpenCreateMenu();
    Press(VK_RETURN);
    ProcessMenuInput();
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_EQ(BoxText(), Cp949("방 제목을 입력해 주세요"));
    EXPECT_TRUE(IsMenuOpen(kMenuRoomCreate));
    EXPECT_EQ(RequestCount(RequestType::kRoomCreate), 0u);
    // The menu uses up the key press. If it stayed set, the same Enter could be read again by
    // whatever looks at the key next, such as the message box that has just opened.
    EXPECT_EQ(g_KeyPressed[VK_RETURN], 0);
}

TEST_F(LobbyMenus, APartyIsRefusedBeforeTheTitleIsLookedAt) {
    OpenCreateMenu();
    me->partyId = 3;
    MenuStep();
    Click(316 + 40, 469 + 15);
    ProcessMenuInput();
    EXPECT_TRUE(g_MessageBox.open);
    // The title is empty here as well, so both refusals apply. Seeing the party's text shows that
    // its check comes first.
    EXPECT_EQ(BoxText(), Cp949("파티중일땐 방을 개설할 수 없습니다"));
    EXPECT_TRUE(IsMenuOpen(kMenuRoomCreate));
    EXPECT_EQ(RequestCount(RequestType::kRoomCreate), 0u);
}

TEST_F(LobbyMenus, OkSendsTheSettingsAndCloses) {
    OpenCreateMenu();
    g_pGame->roomOption = 1;
    MenuStep();
    Type("Fun");
    MenuStep();
    Press(VK_TAB);
    MenuStep();
    MenuStep();
    Type("pw");
    MenuStep();
    Click(316 + 40, 469 + 15);
    ProcessMenuInput();
    EXPECT_FALSE(IsMenuOpen(kMenuRoomCreate));
    EXPECT_STREQ(TypedText(), "");
    const auto creates = RequestsOfType(ToByte(RequestType::kRoomCreate));
    ASSERT_EQ(creates.size(), 1u);
    // setting byte, kind, second flag, title, password (16-bit lengths), first flag
    const std::vector<uint8_t> expected = {2, 6, 8, 1, 3, 0, 'F', 'u', 'n', 2, 0, 'p', 'w', 1};
    // The bytes in order: request type 2, player limit 6, kind 8, roomOption 1, title length 3 as
    // two bytes with the low one first, the title, length 2 in the same form, the password, and
    // roomSetting 1. The limit, the kind and roomSetting come from OpenCreateMenu.
    EXPECT_EQ(creates[0], expected);
}

TEST_F(LobbyMenus, NoKindSendsNothingButClosesAndCancelClosesToo) {
    OpenCreateMenu();
    // The title is filled in both places, the stored field and the typing buffer, so the
    // empty-title refusal cannot stop the menu before it reaches the kind.
    g_pGame->roomTitle = "t";
    SetTypedText("t");
    g_pGame->roomKind = 0xFF;  // -1
    Press(VK_RETURN);
    ProcessMenuInput();
    EXPECT_FALSE(IsMenuOpen(kMenuRoomCreate));
    EXPECT_EQ(RequestCount(RequestType::kRoomCreate), 0u);

    OpenCreateMenu();
    MenuStep();
    SetTypedText("half typed");
    Click(402 + 40, 469 + 15);
    ProcessMenuInput();
    EXPECT_FALSE(IsMenuOpen(kMenuRoomCreate));
    EXPECT_STREQ(TypedText(), "");
    EXPECT_EQ(RequestCount(RequestType::kRoomCreate), 0u);
}

// ---- menu 2: the members of a listed room

TEST_F(LobbyMenus, MembersFillRowsWithoutGapsAndAClickOpensTheUserMenuAlone) {
    const struct {
        int entry, row;
        const char* name;
    } members[] = {{1, 5, "five"}, {3, 7, "seven"}, {12, 9, "nine"}};
    for (const auto& m : members) {
        // An entry of the popup list holds a user row number, and the name and ids come from that
        // row. The entry's index picks the column: entry 1 opens the left one and entry 12 the
        // right one.
        g_RoomMemberPopup[m.entry] = static_cast<int16_t>(m.row);
        User& u = *UserRow(m.row);
        u.present = 1;
        u.accountId = std::string("id-") + m.name;
        u.nickname = m.name;
        u.level = 12;
    }
    g_RoomMemberPopup[2] = 30000;  // names no row: takes no row either
    const struct {
        int x, y, row;
    } clicks[] = {
        {300, 191 + 8, 5},       // left column, first row: entry 1
        {300, 191 + 18 + 8, 7},  // second row: entry 3; entry 2 between leaves no gap
        {450, 191 + 8, 9},       // right column, first row: entry 12
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.row);
        // A second menu lies underneath on purpose: the click must close both, leaving the user
        // menu alone at depth 1.
        OpenMenu(kMenuOptions);
        OpenMenu(kMenuRoomMembers);
        Click(c.x, c.y);
        ProcessMenuInput();
        EXPECT_FALSE(IsMenuOpen(kMenuOptions));
        EXPECT_FALSE(IsMenuOpen(kMenuRoomMembers));
        EXPECT_EQ(MenuDepth(), 1);
        EXPECT_EQ(MenuIdAt(1), kMenuUserAction);
        EXPECT_EQ(g_SelectedUser.g_TargetUserIndex, c.row);
        EXPECT_EQ(g_SelectedUser.g_TargetNickname, UserRow(c.row)->nickname);
        EXPECT_EQ(g_SelectedUser.g_TargetAccountId, UserRow(c.row)->accountId);
        CloseAllMenus();
    }
    // below the last filled row of the left column nothing answers
    OpenMenu(kMenuRoomMembers);
    // y = 235 is the third line of the left column. Two valid entries fill the first two lines,
    // and the entry of 30000 takes none, so the click hits nothing and the list stays open.
    Click(300, 191 + 36 + 8);
    ProcessMenuInput();
    EXPECT_TRUE(IsMenuOpen(kMenuRoomMembers));
    EXPECT_FALSE(IsMenuOpen(kMenuUserAction));
}

TEST_F(LobbyMenus, AnUnansweredMemberListHasOnlyItsCloseButton) {
    OpenMenu(kMenuRoomMembers);
    Click(300, 199);
    MenuStep();
    EXPECT_TRUE(IsMenuOpen(kMenuRoomMembers));
    Click(361 + 40, 392 + 15);
    ProcessMenuInput();
    EXPECT_FALSE(IsMenuOpen(kMenuRoomMembers));
}

// ---- menu 12: the password of a locked room

TEST_F(LobbyMenus, ThePasswordMustMatchExactly) {
    g_RoomList[4].InitForKind(8);
    g_RoomList[4].password = "Abc";
    // The near misses cover a different letter case, a trailing space and a prefix: the comparison
    // neither folds case nor trims, and the lengths must agree.
    const struct {
        const char* typed;
        bool enters;
        const char* box;
    } cases[] = {
        {"abc", false, "패스워드가 틀립니다"},
        {"Abc ", false, "패스워드가 틀립니다"},
        {"Ab", false, "패스워드가 틀립니다"},
        {"Abc", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        sent.reset();  // the new recorder must not take the old one's place as its previous sink
        sent = std::make_unique<SendRecorder>();
        g_MessageBox = MessageBoxState{};
        GAME_SUN = kStateRoomLobby;
        g_SelectedRoom = 4;
        OpenMenu(kMenuRoomPassword);
        SetTypedText(c.typed);
        Press(VK_RETURN);
        ProcessMenuInput();
        // The menu closes and the typed text goes whether the password was right or wrong. An
        // empty one is treated differently: the next test shows that the menu stays open for it.
        EXPECT_FALSE(IsMenuOpen(kMenuRoomPassword));
        EXPECT_STREQ(TypedText(), "");
        const auto joins = RequestsOfType(ToByte(RequestType::kRoomJoin));
        if (c.enters) {
            ASSERT_EQ(joins.size(), 1u);
            // The request type is followed by the room number, 4, the same index that
            // g_SelectedRoom and g_RoomList use.
            EXPECT_EQ(joins[0], (std::vector<uint8_t>{ToByte(RequestType::kRoomJoin), 4, 0, 0}));
            EXPECT_FALSE(g_MessageBox.open);
        } else {
            EXPECT_TRUE(joins.empty());
            EXPECT_EQ(BoxText(), Cp949(c.box));
        }
    }
}

TEST_F(LobbyMenus, AnEmptyPasswordAsksBrieflyAndKeepsTheMenu) {
    g_RoomList[4].password = "Abc";
    g_SelectedRoom = 4;
    OpenMenu(kMenuRoomPassword);
    Press(VK_RETURN);
    ProcessMenuInput();
    EXPECT_TRUE(IsMenuOpen(kMenuRoomPassword));
    EXPECT_EQ(BoxText(), Cp949("패스워드를 입력해 주세요"));
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 20);
    EXPECT_EQ(RequestCount(RequestType::kRoomJoin), 0u);
}

// ---- menu 5: the invitation

TEST_F(LobbyMenus, TheInvitationCountsRoomsFromOne) {
    g_InviterName = "Kim";
    g_InvitedRoom = 4;
    g_RoomList[4].category = kCategoryFixedGames;
    // The room is stored as index 4 and shown as 5, so the line adds one. The room's category
    // decides between the plain wording and the quiz wording.
    EXPECT_EQ(RoomInviteLine(), Cp949("Kim님이 5번방에서 초청했습니다"));
    g_RoomList[4].category = kCategoryQuiz;
    EXPECT_EQ(RoomInviteLine(), Cp949("Kim님이 5번퀴즈방에서 초청했습니다"));
    g_InviterName = "%1%%2%";  // a name is never read as a format
    g_RoomList[4].category = kCategoryFixedGames;
    EXPECT_EQ(RoomInviteLine(), Cp949("%1%%2%님이 5번방에서 초청했습니다"));
}

TEST_F(LobbyMenus, AcceptingIsIgnoredWhileTheNoGameFlagIsSet) {
    g_RoomList[4].InitForKind(8);
    g_InviterName = "Kim";
    g_InvitedRoom = 4;
    g_LobbyQuizFlag = 1;
    ASSERT_NE(g_MapInfo, nullptr);
    g_MapInfo->zone = 0;
    // 77 and the quiz flag of 1 are marks: accepting sets both to 0, so finding them unchanged
    // shows that neither Enter nor the click on OK got part of the way through.
    g_MapInfo->requestZone = 77;
    g_NoGame = 1;
    OpenMenu(kMenuRoomInvite);
    Press(VK_RETURN);
    MenuStep();
    Click(364 + 40, 385 + 15);
    MenuStep();
    EXPECT_TRUE(IsMenuOpen(kMenuRoomInvite));
    EXPECT_EQ(RequestCount(RequestType::kRoomJoin), 0u);
    EXPECT_EQ(g_LobbyQuizFlag, 1);
    EXPECT_EQ(g_MapInfo->requestZone, 77);

    // With the flag down, the same open menu accepts: it closes, clears both marks and sends one
    // join for room 4.
    g_NoGame = 0;
    Press(VK_RETURN);
    ProcessMenuInput();
    EXPECT_FALSE(IsMenuOpen(kMenuRoomInvite));
    EXPECT_EQ(g_LobbyQuizFlag, 0);
    EXPECT_EQ(g_MapInfo->requestZone, 0);
    const auto joins = RequestsOfType(ToByte(RequestType::kRoomJoin));
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0], (std::vector<uint8_t>{ToByte(RequestType::kRoomJoin), 4, 0, 0}));
}

TEST_F(LobbyMenus, CancellingDropsTheInvitationEvenWithTheNoGameFlag) {
    g_InvitedRoom = 4;
    g_NoGame = 1;
    OpenMenu(kMenuRoomInvite);
    MenuStep();
    Click(452 + 40, 385 + 15);
    ProcessMenuInput();
    EXPECT_FALSE(IsMenuOpen(kMenuRoomInvite));
    EXPECT_EQ(RequestCount(RequestType::kRoomJoin), 0u);
}

// ---- menu 4: the invitation picker

class InvitePicker : public LobbyMenus {
protected:
    void SetUp() override {
        LobbyMenus::SetUp();
        // This has to follow the base SetUp, which sets the lobby state. The picker is tested from
        // the zone.
        GAME_SUN = kStateZone;
    }
    // Fills user rows from 10 upwards and lists the same users, so every entry carries the number
    // of a row that is present. With a count of 15 these are rows 10 to 24, named u0 to u14.
    static void ListUsers(UserList& list, int count) {
        list.Clear();
        for (int i = 0; i < count; ++i) {
            const int row = 10 + i;
            User& u = *UserRow(row);
            u.present = 1;
            u.accountId = "u" + std::to_string(i);
            u.nickname = u.accountId;
            list.AddUser(u.accountId.c_str(), u.nickname.c_str(), row);
        }
    }
    void NextPage() {
        Click(417 + 17, 443 + 12);
        MenuStep();
    }
};

TEST_F(InvitePicker, TheNextButtonStopsAtTheLastPageWithEntries) {
    // 15 users fill page 0 and part of page 1. A second press of Next reaches page 2, finds it
    // empty and steps back. Previous on page 0 stays at 0.
    ListUsers(g_PlaceUsers, 15);
    OpenMenu(kMenuInvitePicker);
    MenuStep();
    EXPECT_EQ(g_UserPanelPage, 0);
    NextPage();
    EXPECT_EQ(g_UserPanelPage, 1);
    NextPage();  // page 2 is empty: back to 1 in the same step
    EXPECT_EQ(g_UserPanelPage, 1);
    Click(348 + 17, 443 + 12);
    MenuStep();
    EXPECT_EQ(g_UserPanelPage, 0);
    Click(348 + 17, 443 + 12);
    MenuStep();
    EXPECT_EQ(g_UserPanelPage, 0);
}

TEST_F(InvitePicker, TabsAndPagesOutliveTheMenu) {
    ListUsers(g_WaitingUsers, 15);
    OpenMenu(kMenuInvitePicker);
    Click(442 + 30, 104 + 15);  // tab 3
    MenuStep();
    EXPECT_EQ(g_UserPanelTab, kTabAnnouncedUsers);
    NextPage();
    // The third tab keeps its page in a variable of its own, apart from g_UserPanelPage. That is
    // why it is still 1 at the end, after tab 1 has gone back to page 0.
    EXPECT_EQ(g_UserPanelTab3Page, 1);
    Click(361 + 40, 502 + 13);  // close
    MenuStep();
    EXPECT_FALSE(IsMenuOpen(kMenuInvitePicker));
    OpenMenu(kMenuInvitePicker);
    MenuStep();
    EXPECT_EQ(g_UserPanelTab, kTabAnnouncedUsers);
    EXPECT_EQ(g_UserPanelTab3Page, 1);
    // the friends' sub-view goes off with a click on tab 1, which starts at page 0
    Click(363 + 30, 104 + 15);
    MenuStep();
    EXPECT_EQ(g_UserPanelTab, kTabFriends);
    Click(403 + 40, 146 + 12);
    MenuStep();
    EXPECT_EQ(g_UserPanelFriendSubView, 1);
    // Set by hand to a page other than 0, so the reset by the click on tab 1 can be seen.
    g_UserPanelPage = 2;
    Click(284 + 30, 104 + 15);
    ProcessMenuInput();
    EXPECT_EQ(g_UserPanelFriendSubView, 0);
    EXPECT_EQ(g_UserPanelTab, kTabPlaceUsers);
    EXPECT_EQ(g_UserPanelPage, 0);
    EXPECT_EQ(g_UserPanelTab3Page, 1);
}

// ---- menu 20: the sliding inventory panel

// The field layout of the panel shows itself by its stat block: the first
// stat tab, which a click at (61, 186) picks, draws frame 173 of the world
// sheet at (51, 177).
constexpr uint16_t kStatFrameInk = 0x4321;
constexpr int kStatTabX = 41 + 20, kStatTabY = 186;

class InventorySlide : public LobbyMenus {
protected:
    void SetUp() override {
        LobbyMenus::SetUp();
        GAME_SUN = kStateZone;
        ResetInventoryPanelState();
        const std::vector<uint16_t> ink(size_t(20) * 20, kStatFrameInk);
        WorldSheet().SetFrame(173, 20, 20, ink.data());
        // Puts the slide back to its start before the menu opens, so every test begins with the
        // panel out, whatever the previous one left.
        ResetInventorySlide();
        OpenMenu(kMenuInventorySlide);
    }
    void TearDown() override {
        WorldSheet().Release();
        ResetInventoryPanelState();
        LobbyMenus::TearDown();
    }
    // One menu step with a click on the stat tab; whether the panel took it and drew.
    bool PanelRan() {
        Click(kStatTabX, kStatTabY);
        // The tab is set to 0 and the page cleared first, so a tab of 1 and the frame's colour can
        // both come from this step alone. The pixel read is one in from the frame's corner at (51,
        // 177).
        g_InventoryPanel.equipTab = 0;
        ClearPage(1, 0);
        MenuStep();
        return g_InventoryPanel.equipTab == 1 && ReadPixel(52, 178) == WorldSheet().GetFrame(173)->pixels[0];
    }
};

TEST_F(InventorySlide, ThePanelTakesInputOnlyOnceBothHalvesAreIn) {
    // The slide in takes three steps, and during them a click on the panel does nothing. The
    // fourth step is the first that takes input and draws the stat block.
    for (int step = 1; step <= 3; ++step) {
        EXPECT_FALSE(PanelRan()) << step;
        EXPECT_FALSE(InventorySlideIn()) << step;
    }
    EXPECT_TRUE(PanelRan());
    EXPECT_EQ(g_InventorySlideRight, kSlideRightIn);
    EXPECT_EQ(g_InventorySlideLeft, kSlideLeftIn);
    // the panel's close button slides it out, then the menu closes
    Click(700, 540);
    MenuStep();
    EXPECT_EQ(g_InventorySlideState, 2);
    // PanelRan keeps clicking the stat tab while the panel slides out: input is refused from the
    // first step on, and within four steps the menu is closed.
    for (int step = 0; step < 4; ++step) EXPECT_FALSE(PanelRan());
    EXPECT_FALSE(IsMenuOpen(kMenuInventorySlide));
}

TEST_F(InventorySlide, EscapeDuringTheSlideInReversesIt) {
    EXPECT_FALSE(PanelRan());
    const int right = g_InventorySlideRight;
    // The right half comes in from the right, so its x gets smaller on the way in. Below
    // kSlideRightOut means the slide has begun, and there is something to reverse.
    EXPECT_LT(right, kSlideRightOut);
    Press(VK_ESCAPE);
    ProcessMenuInput();  // Escape only turns it round this step
    EXPECT_EQ(g_InventorySlideState, 2);
    EXPECT_EQ(g_InventorySlideRight, right);
    EXPECT_TRUE(IsMenuOpen(kMenuInventorySlide));
    DrawMenus();
    EXPECT_FALSE(PanelRan());
    // One step in is undone by the draw above and one more step: both halves are back at their
    // outer positions and the menu closes by itself, without the panel ever having taken a click.
    EXPECT_EQ(g_InventorySlideRight, kSlideRightOut);
    EXPECT_EQ(g_InventorySlideLeft, kSlideLeftOut);
    EXPECT_FALSE(IsMenuOpen(kMenuInventorySlide));
}

}  // namespace
