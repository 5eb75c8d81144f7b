/*
 * Runs the lobby in two passes: UpdateRoomLobby turns clicks and keys into actions, and
 * DrawRoomLobby paints the screen, although it also handles the page arrows of the user list and
 * the tabs of the information panel. EnterRoomLobby and ReturnToRoomLobby share ShowLobby, which
 * resets menus and typed text and switches the game state. Drawing and clicking of the cards both
 * go through ListedRooms and CardAt, so a slot means the same room in both. A room is reached by a
 * card click, by the creation menu, whose settings are prepared in g_pGame, or by quick join,
 * which falls back to creation. Pages, tabs and filters live in g_RoomLobby and a few globals, so
 * they last between frames.
 */
#include "app/rooms/RoomLobbyScreen.h"

#include <algorithm>
#include <string>

#include "app/rooms/RoomMenus.h"
#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/ZoneId.h"
#include "hud/UserDraw.h"
#include "hud/UserPanels.h"
#include "media/CSound.h"
#include "media/ImageButton.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatCommand.h"
#include "messages/ChatLog.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/InputField.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/ScreenRect.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "world/GuildMarks.h"
#include "world/MapInfo.h"
#include "world/Room.h"
#include "world/RoomLobby.h"
#include "world/RoomRequests.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {
constexpr int kLobbyMusic = 0;
constexpr int kQuizRoomKind = 17, kGradedRoomKind = 8;
constexpr int kRandomRoomPlayers = 6;
// While this menu slot is open, HandleRoomListInput ignores the cards, just as it does for the two
// creation menus.
constexpr int kUserMenu = 8;
constexpr int kLeaveZoneA = 527, kLeaveZoneB = 528;
constexpr int kLeaveZoneChangeKind = 1;
constexpr COLORREF kRed = 0x000000FF, kYellow = 0x0000FFFF;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
bool NoMenuOpen() { return MenuDepth() == 0; }
// The window test comes first, so a key press is left untouched while the window takes no input.
bool TakeKey(uint8_t vk) { return WindowTakesInput() && TakeKeyPress(vk); }

// Corners are left, top, right, bottom, the order in which Clicked and Over pass them on. The tab
// index is shared with kGradeFilters.
constexpr ScreenRect kGradeTabs[5] = {
    {24, 9, 115, 39}, {121, 9, 212, 39}, {218, 9, 309, 39}, {315, 9, 406, 39}, {412, 9, 503, 39}};
// Parallel to kGradeTabs: a click on tab 1 stores 11 in gradeFilter, and the last tab stores
// kAllGrades. Reordering one array requires reordering the other.
constexpr int kGradeFilters[5] = {1, 11, 21, 31, kAllGrades};
// g_RoomLobby.userListTab holds the index here plus one: 1 is the users of the place, 2 the
// friends, 3 the guild members.
constexpr ScreenRect kUserTabs[3] = {{531, 10, 616, 40}, {618, 10, 703, 40}, {705, 10, 790, 40}};
constexpr ScreenRect kSearchField = {539, 323, 644, 343};
constexpr ScreenRect kLeaveButton = {621, 359, 790, 423};
constexpr ScreenRect kToggleButton = {19, 351, 95, 428};
constexpr ScreenRect kCreateButton = {98, 351, 174, 428};
constexpr ScreenRect kQuickJoinButton = {340, 351, 420, 428};
constexpr ScreenRect kPageBack = {196, 351, 262, 391};
constexpr ScreenRect kPageForward = {272, 351, 334, 391};
constexpr ScreenRect kOwnInfoTab = {538, 437, 661, 459};
constexpr ScreenRect kSelectedInfoTab = {663, 437, 783, 459};
constexpr ScreenRect kUserBack = {701, 323, 736, 342};
constexpr ScreenRect kUserForward = {747, 323, 782, 342};
constexpr int kCardWidth = 248, kCardHeight = 71;

bool Clicked(const ScreenRect& r) { return IsMouseClicked(r.left, r.top, r.right, r.bottom); }
bool Over(const ScreenRect& r) { return IsMouseOver(r.left, r.top, r.right, r.bottom); }

// One button for both passes. Update tests it and draw paints it, and each lays it out again with
// the same numbers first.
ImageButton g_SearchButton;

// A text-table key with its UTF-8 Korean text, kept as a pair so that both reach Text together.
struct TitleText {
    const char* key;
    const char* utf8;
};
constexpr TitleText kNormalTitles[3] = {{"_TEXT_RANDOM_TITLE_NORMAL_01__", "즐거운 투보 한판 !!"},
                                        {"_TEXT_RANDOM_TITLE_NORMAL_02__", "콤보맛을 보여주마~~"},
                                        {"_TEXT_RANDOM_TITLE_NORMAL_03__", "진정한 고수들만 오세요"}};
constexpr TitleText kQuizTitles[3] = {{"_TEXT_RANDOM_TITLE_QUIZ_01__", "즐거운 퀴즈 한판 !!"},
                                      {"_TEXT_RANDOM_TITLE_QUIZ_02__", "퀴즈의 진수를 보여주마~~"},
                                      {"_TEXT_RANDOM_TITLE_QUIZ_03__", "진정한 퀴즈광만 오세요"}};

constexpr const char* kQuizTipsUtf8[kQuizTipCount] = {
    "퀴즈존에 오신걸 환영합니다.",
    "퀴즈는 총 15문제가 출제됩니다.",
    "퀴즈문제는 난이도에 따라 보상이 달라집니다.",
    "퀴즈문제를 잘 읽고 정확한 답이있는 발판에 서있으면 됩니다.",
    "미션 문제중 '이벤트 문제'를 맞추면 아이템이 랜덤하게 지급됩니다.",
    "미션 문제중 '오답 문제'는 틀린답 번호판위에 서 있어야 됩니다.",
    "미션 문제중 '전투 문제'는 모든 유저가 전투모드가 됩니다.",
    "미션 문제중 '대박 문제'는 경험치x2 투보x2로 지급됩니다.",
    "미션 문제중 '지우개 문제'는 하나의 보기가 가려집니다.",
    "미션 문제중 '보석 문제'를 맞추면 오리엔탈 보석이 지급됩니다.",
    "미션 문제중 '카드 문제'를 맞추면 캐릭터카드가 랜덤하게 지급됩니다.",
    "미션 문제중 '선물 문제'를 맞추면 선물상자가 지급됩니다.",
    "미션 문제중 '투명 문제'를 다른 유저가 모두 투명인간이 됩니다.",
    "20문제가 끝나면 결과창에서 획득경험치및 투보를 확인하세요.",
    "퀴즈문제를 모두 풀면 유니크보석을 선물로드립니다.",
    "배틀퀴즈모드는 대전을 하며 퀴즈를 푸는 모드입니다.",
    "서바이벌퀴즈모드는 틀리면 무조건 대기실로 강제로 나가게 됩니다.",
};

// Stores the chosen title and puts it in the typed line for the menu to edit.
void TakeRandomTitle(const TitleText (&titles)[3]) {
    // Scales a random value of 0 to 32767 to an index of 0 to 2: 20000 * 3 / 32768 gives 1. The
    // parameter type accepts arrays of exactly three titles, which keeps the factor 3 right.
    const TitleText& t = titles[GameRand() * 3 / 32768];
    g_pGame->roomTitle = Text(t.key, t.utf8);
    // While the title has the focus, the creation menu copies the typed line over roomTitle at
    // each draw. Without this call the random title would be replaced by an empty one on the first
    // frame.
    SetTypedText(g_pGame->roomTitle);
}

// Everything entering and returning share.
void ShowLobby() {
    // Menus and typed text left from the previous screen are dropped here, and the sheet is loaded
    // before the state changes, since DrawRoomLobby paints nearly everything from it.
    g_RoomLobby.place = kPlaceLobby;
    CloseAllMenus();
    ClearTextInput();
    LoadLobbySheet();
    g_RoomLobby.highlightedTab = 4;
    GAME_SUN = kStateRoomLobby;
}

// Clears what belongs to the lobby, then asks for a zone. With no map information it stops after
// the clearing and requests no zone change.
void Leave() {
    ClearAllChatLogs();
    ConsumeKeyPress(VK_ESCAPE);
    g_pGame->userSearch = 0;
    // the field's music starts again on arrival
    g_CurrentMusicTrack = -1;
    if (!g_MapInfo) return;
    g_MapInfo->playingTrack = -1;
    // online the game server places the player: it is asked, and its answer
    // brings the field's users again
    const int zone = g_MapInfo->zone;
    // The player goes back to zone 527 or 528 if that is the current zone. From any other zone the
    // way out leads to kMainVillageZone.
    if (zone == kLeaveZoneA) ChangeZoneOrGo(kLeaveZoneA, 3, kLeaveZoneChangeKind);
    else if (zone == kLeaveZoneB) ChangeZoneOrGo(kLeaveZoneB, 4, kLeaveZoneChangeKind);
    else ChangeZoneOrGo(kMainVillageZone, 3, kLeaveZoneChangeKind);
}

// The same click opens and submits the search. The first call empties the typed line and shows the
// field; the next one hides it and looks up the typed name. An empty name just closes the field.
void ToggleNameSearch() {
    if (!g_pGame->userSearch) {
        g_pGame->inputDisabled = 0;
        ClearTextInput();
        g_pGame->userSearch = 1;
        return;
    }
    g_pGame->userSearch = 0;
    // The name is held in its own string, so it does not depend on the typed line, which is
    // cleared once the lookup has been made.
    const std::string name = TypedText();
    if (name.empty()) return;
    ReportUserLocation(name);
    ClearTextInput();
}

// --- the room cards
struct GradeLook {
    // A room gets this label only if both of its level limits equal these two. Limits of 11 and 20
    // match the third row of kGrades, while 11 and 65 match none and leave the card without a
    // label.
    int minLevel, maxLevel;
    const char* key;
    const char* utf8;
    COLORREF colour;
};
// Packs red into the lowest byte, as COLORREF expects: Rgb(255, 193, 3) gives 0x0003C1FF. This is
// also why kRed is 0x000000FF.
constexpr COLORREF Rgb(int r, int g, int b) { return static_cast<COLORREF>(r | g << 8 | b << 16); }
constexpr GradeLook kGrades[5] = {
    {0, 65, "_TEXT_FREE_ROOM__", "자유방", Rgb(255, 255, 255)},
    {1, 10, "_TEXT_PRACTICE_ROOM__", "초보방", Rgb(255, 193, 3)},
    {11, 20, "_TEXT_JOONG_SU_ROOM__", "중수방", Rgb(239, 0, 255)},
    {21, 30, "_TEXT_GOSU_ROOM__", "고수방", Rgb(0, 255, 12)},
    {31, 65, "_TEXT_GIZON_ROOM__", "지존방", Rgb(58, 179, 255)},
};

// Looks up a value in a short list of value and frame pairs. The first match wins, and -1 says
// that the value has no picture.
int Pick(int value, std::initializer_list<std::pair<int, int>> rows) {
    for (auto [v, frame] : rows)
        if (v == value) return frame;
    return -1;
}

// The card's mode picture in the lobby sheet, -1 none.
int ModePicture(const RoomListEntry& e) {
    // The field that chooses the picture depends on the category: 2, 6 and 9 go by variant, 3, 4,
    // 5 and 8 by extra, while 1 and 10 have one fixed picture. A room of category 3 with extra 4
    // gets frame 56.
    switch (e.category) {
    case 1: return 112;
    case 2: return Pick(e.variant, {{2, 58}, {3, 59}, {4, 60}});
    case 3: return Pick(e.extra, {{4, 56}, {5, 57}});
    case 4: return Pick(e.extra, {{4, 63}, {5, 62}});
    case 5: return Pick(e.extra, {{4, 61}, {5, 61}});
    case 6: return Pick(e.variant, {{0, 65}, {1, 66}, {2, 67}, {5, 64}});
    case 8: return Pick(e.extra, {{0, 54}, {1, 55}});
    case 9: return Pick(e.variant, {{0, 108}, {1, 115}, {2, 118}});
    case 10: return 121;
    default: return -1;
    }
}

struct CardPlace {
    int x, y;
};
// Fills two columns row by row. Slot 3 lands at x = 13 + 252 = 265 and y = 54 + 73 = 127. The
// steps exceed the card size of 248 by 71, so neighbouring click areas do not overlap.
CardPlace CardAt(int k) { return {13 + 252 * (k % 2), 54 + 73 * (k / 2)}; }

// Takes the room's index in g_RoomList, not its slot on the page. The order of the draws matters:
// the hover frame lies over the card's background and under the marks and texts.
void DrawCard(int entry, int x, int y) {
    const RoomListEntry& e = g_RoomList[entry];
    const bool quiz = e.category == kCategoryQuiz;
    const bool full = e.playerCount >= e.playerLimit;
    g_LobbySheet.Draw(x, y, quiz ? 101 : 52, kFacingRight);
    if (IsMouseOver(x, y, x + kCardWidth, y + kCardHeight)) g_LobbySheet.Draw(x, y, 53, kFacingRight);
    if (e.itemUse) g_LobbySheet.Draw(x, y - 5, 69, kFacingRight);
    // The password mark is left out once the game is running, because a click on such a card is
    // answered with the playing message before the password is considered.
    if (!e.password.empty() && !e.playing) g_LobbySheet.Draw(x + 175, y + 16, 68, kFacingRight);
    // Indices start at 0 but players see numbers from 1, so entry 4 is shown as 005.
    DrawTextCenteredF(x + 28, y + 17, "%03d", entry + 1);
    // Playing takes precedence over full, and full over waiting. HandleRoomListInput tests in the
    // same order, so the message after a click agrees with the word on the card.
    if (e.playing)
        DrawTextCenteredColorF(x + 215, y + 42, kRed, "%s", Text("_TEXT_DURING_GAME__", "게임중"));
    else if (full)
        DrawTextCenteredColorF(x + 215, y + 42, kYellow, "%s", Text("_TEXT_FULLED__", "가득참"));
    else
        DrawTextCenteredColorF(x + 215, y + 42, kWhite, "%s", Text("_TEXT_RESTING__", "대기중"));
    const int picture = ModePicture(e);
    if (picture >= 0) g_LobbySheet.Draw(x + 55, y + 38, picture, kFacingRight);
    // Limits that fit no row leave the place empty. The break ends the search at the first fitting
    // row.
    for (const GradeLook& g : kGrades)
        if (g.minLevel == e.minLevel && g.maxLevel == e.maxLevel) {
            DrawTextCenteredColorF(x + 27, y + 40, g.colour, "%s", Text(g.key, g.utf8));
            break;
        }
    if (e.category == kCategoryGuild) {
        // An id of 0 or less draws no mark, so a guild room with only one guild shows that mark
        // beside the VS.
        if (e.guildIds[0] > 0) DrawGuildMarkIfAny(x + 75, y + 15, e.guildIds[0]);
        if (e.guildIds[1] > 0) DrawGuildMarkIfAny(x + 147, y + 15, e.guildIds[1]);
        DrawTextF(x + 111, y + 17, "VS");
    } else {
        // the room's title is the players' text: drawn as it is
        DrawTextF(x + 57, y + 18, "%s", e.title);
    }
    DrawTextCenteredF(x + 216, y + 17, "%d/%d", static_cast<int>(e.playerCount), static_cast<int>(e.playerLimit));
}

// --- the user list and the information panel
int32_t& UserPage() { return g_RoomLobby.userListTab == 3 ? g_RoomLobby.userPageB : g_LobbyPlacePage; }

// Returns what the page draw reports, which DrawRoomLobby uses to decide whether the list may turn
// further. Tabs 1 and 2 share g_LobbyPlacePage, while the guild tab keeps a page of its own. Any
// other tab value shows the users of the place.
bool DrawUserListPage() {
    switch (g_RoomLobby.userListTab) {
    case 2: return UserPanels::DrawFriendPage(g_FriendList, 555, 81, g_LobbyPlacePage);
    case 3: return UserPanels::DrawPage(g_GuildMembers, 555, 81, g_RoomLobby.userPageB);
    default: return UserPanels::DrawPage(g_PlaceUsers, 555, 81, g_LobbyPlacePage);
    }
}

// Message 71's record of another user: the lobby previews it in mode 2.
void DrawInfoCard(const UserInfoCard& card, int x, int y) {
    DrawTextF(x - 70, y, "Lv.%d", static_cast<int>(card.level));
    DrawTextF(x - 70, y + 20, "%s", card.nickname);
    DrawTextF(x - 70, y + 40, "%d%s / %d%s", card.wins, Text("_TEXT_WIN__", "승"), card.losses, Text("_TEXT_LOSE__", "패"));
}

// Reads its two tabs while drawing, so a click already changes the panel in the same frame. The
// tabs set only modes 1 and 0; mode 2 is set elsewhere and is left by clicking either tab.
void DrawInfoPanel() {
    if (Clicked(kOwnInfoTab)) g_LobbyPreviewMode = 1;
    if (Clicked(kSelectedInfoTab)) g_LobbyPreviewMode = 0;
    switch (g_LobbyPreviewMode) {
    case 0:
        // A negative index means that no user is selected, and the panel then stays empty.
        if (g_SelectedUserIndex >= 0) UserDraw::DrawResultEntry(g_SelectedUserIndex, 618, 461);
        break;
    case 1:
        UserDraw::DrawResultEntry(g_localUserIndex, 618, 461);
        break;
    case 2:
        DrawInfoCard(g_OtherUserCard, 618, 461);
        break;
    default: break;
    }
}

void DrawQuizTip() {
    const uint32_t now = timeGetTime();
    // The unsigned difference stays right when the millisecond clock wraps. From 0xFFFFFF00 to
    // 0x00000100 it is 512, so the tip is kept. However long the pause was, the index moves by one
    // tip only.
    if (now - g_RoomLobby.quizTipTime >= kQuizTipMs) {
        g_RoomLobby.quizTipTime = now;
        // The remainder leads from the last tip, 16, back to 0.
        g_RoomLobby.quizTipIndex = (g_RoomLobby.quizTipIndex + 1) % kQuizTipCount;
    }
    DrawTextColorF(24, 14, kWhite, "%s", QuizTip(g_RoomLobby.quizTipIndex));
}
}  // namespace

const char* QuizTip(int index) {
    // Each tip is converted on its first use and then kept, so the returned pointer stays valid
    // and drawing every frame does not convert again. An index outside the range is read as 0.
    static std::string tips[kQuizTipCount];
    if (index < 0 || index >= kQuizTipCount) index = 0;
    if (tips[index].empty()) tips[index] = plat::Utf8ToCp949(kQuizTipsUtf8[index]);
    return tips[index].c_str();
}

// The disguise test comes before any change, so a refused player stays in the field with its state
// intact. If there is no local user, nothing is refused.
void EnterRoomLobby() {
    const User* local = LocalUser();
    if (local && local->monsterChange.IsActive()) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_ENTER_WHEN_BEING_DISGUISED__", "변신중일땐 입장하실수 없습니다"));
        return;
    }
    StopLocalFishing();
    ShowLobby();
    PlayMusicTrack(kLobbyMusic, 0);
    GetChatLog(ChatLogId::kLobby).Clear();
}

// Used when the lobby is shown again. Unlike EnterRoomLobby it makes no disguise test, does not
// stop fishing and does not start the lobby music.
void ReturnToRoomLobby() {
    ShowLobby();
    GetChatLog(ChatLogId::kLobby).Clear();
}

// Fills g_pGame with fresh settings and opens the menu that fits the channel. Nothing is sent
// until the player confirms there. The typed line has to be cleared before TakeRandomTitle, which
// puts the title into it.
void CreateRoomWithRandomTitle() {
    if (!g_pGame) return;
    g_pGame->roomTitle.clear();
    g_pGame->roomPassword.clear();
    ClearTextInput();
    // the setting byte (the player limit on the wire), the title field to edit, the second option
    g_pGame->roomPlayerLimit = kRandomRoomPlayers;
    g_RoomCreateFocus = kFocusTitle;
    g_pGame->roomOption = 0;
    // the first option flag (the free room) is the grade byte of the request
    if (g_LobbyQuizFlag) {
        g_pGame->roomKind = kQuizRoomKind;
        g_pGame->roomSetting = 1;
        TakeRandomTitle(kQuizTitles);
        OpenMenuIfClosed(kMenuQuizRoomCreate);
        return;
    }
    const User* local = LocalUser();
    const int level = local ? local->level : 0;
    // Level 1 and below, or no local user, starts with the practice kind. At level 5 the kind is 8
    // with setting 0; from level 10 on the setting becomes 1. The player can still change both in
    // the menu.
    g_pGame->roomKind = level <= 1 ? kPracticeRoomKind : kGradedRoomKind;
    g_pGame->roomSetting = level >= 10 ? 1 : 0;
    TakeRandomTitle(kNormalTitles);
    OpenMenuIfClosed(kMenuRoomCreate);
}

void QuickJoinRoom() {
    if (!g_pGame) return;
    const User* local = LocalUser();
    const int level = local ? local->level : 0;
    // Beginners skip the search and the menu: a practice room with a fixed title is requested at
    // once.
    if (level <= 1) {
        g_pGame->roomTitle = Text("_TEXT_MSGBOX_SINGLEMODE__", "싱글모드입니다");
        g_pGame->roomKind = kPracticeRoomKind;
        SendRoomCreateFromGame();
        ClearTextInput();
        return;
    }
    const int count = CollectQuickJoinCandidates(level, g_LobbyQuizFlag != 0);
    if (count == 0) {
        CreateRoomWithRandomTitle();
        return;
    }
    // Picks one of the collected candidates evenly. With 5 rooms and a random value of 20000 the
    // index is 100000 / 32768 = 3. A count of 0 has returned above, so the index always names a
    // collected room.
    RequestEnterRoom(g_RoomLobby.candidates[GameRand() * count / 32768], 0);
}

void UpdateRoomLobby() {
    // The tabs of both lists react even while a menu is open; the buttons below need all menus
    // closed.
    for (int t = 0; t < 5; ++t)
        if (Clicked(kGradeTabs[t])) {
            g_RoomLobby.gradeFilter = static_cast<int8_t>(kGradeFilters[t]);
            g_RoomLobby.highlightedTab = static_cast<int8_t>(t);
        }
    for (int t = 0; t < 3; ++t)
        if (Clicked(kUserTabs[t])) g_RoomLobby.userListTab = static_cast<int8_t>(t + 1);
    if (NoMenuOpen() && g_pGame) {
        // These numbers must equal those in DrawRoomLobby, or the clickable place would move away
        // from the drawn button.
        g_SearchButton.Init(648, 322, 39, 40, 41, 0, 0);
        if (g_SearchButton.CheckClick(kMouseClick, g_ButtonSprite) || Clicked(kSearchField)) ToggleNameSearch();
        if (Clicked(kLeaveButton) || TakeKey(VK_ESCAPE)) {
            Leave();
            // Nothing more is handled in this step, so the click that left the lobby cannot reach
            // a card or a menu as well.
            return;
        }
        if (Clicked(kToggleButton))
            g_RoomLobby.listToggle = g_RoomLobby.listToggle == kListEveryRoom ? kListJoinable : kListEveryRoom;
        if (Clicked(kCreateButton) || TakeKey(VK_F2)) {
            ConsumeKeyPress(VK_F2);
            g_pGame->arcadeEntry = 0;
            CreateRoomWithRandomTitle();
        }
        if (Clicked(kQuickJoinButton) || TakeKey(VK_F3)) {
            ConsumeKeyPress(VK_F3);
            QuickJoinRoom();
        }
        // The page is held between 0 and kRoomListPageMax, so further clicks at either end have no
        // effect.
        if (Clicked(kPageBack)) g_RoomListPage = static_cast<int16_t>(std::max(0, g_RoomListPage - 1));
        if (Clicked(kPageForward)) g_RoomListPage = static_cast<int16_t>(std::min(kRoomListPageMax, g_RoomListPage + 1));
    }
    // Runs after the buttons, so a creation menu opened in this same step already keeps the click
    // away from the cards.
    HandleRoomListInput();
    ProcessMenuInput();
}

void DrawRoomLobby() {
    const bool quiz = g_LobbyQuizFlag != 0;
    g_LobbySheet.Draw(0, 0, 0, kFacingRight);
    if (!quiz) {
        for (int t = 0; t < 5; ++t) {
            const ScreenRect& r = kGradeTabs[t];
            // Each tab owns three consecutive frames: normal, hover and selected. Tab 2 uses 7, 8
            // and 9. The selected one is drawn after the loop and so covers the hover picture.
            g_LobbySheet.Draw(r.left, r.top, 1 + 3 * t, kFacingRight);
            DrawButtonHover(r.left, r.top, r.left + 76, r.top + 33, 2 + 3 * t, 2 + 3 * t, g_LobbySheet);
        }
        const int tab = g_RoomLobby.highlightedTab;
        if (tab >= 0 && tab < 5) g_LobbySheet.Draw(kGradeTabs[tab].left, kGradeTabs[tab].top, 3 + 3 * tab, kFacingRight);
    } else {
        DrawQuizTip();
    }
    for (int t = 0; t < 3; ++t) g_LobbySheet.Draw(kUserTabs[t].left, kUserTabs[t].top, 16 + 3 * t, kFacingRight);
    DrawInfoPanel();
    // A reference, so that the arrows change the page variable of the tab being shown.
    int32_t& page = UserPage();
    const bool filled = DrawUserListPage();
    // The list is drawn before the arrows are read, because only the draw tells whether the page
    // was filled. An unfilled page above 0 steps back by one each frame until a filled page or
    // page 0 is reached, for instance after the list has shrunk.
    if (Clicked(kUserBack)) page = std::max(0, page - 1);
    else if (Clicked(kUserForward) && filled) ++page;
    else if (!filled && page > 0) --page;
    DrawRoomList();
    GetChatLog(ChatLogId::kLobby).Draw(true);
    for (int t = 0; t < 3; ++t) {
        const ScreenRect& r = kUserTabs[t];
        DrawButtonHover(r.left, r.top, r.right, r.bottom, 17 + 3 * t, 17 + 3 * t, g_LobbySheet);
    }
    // A tab value outside 1 to 3 marks the nearest tab, which keeps the index into kUserTabs
    // valid.
    const int userTab = std::clamp<int>(g_RoomLobby.userListTab, 1, 3) - 1;
    g_LobbySheet.Draw(kUserTabs[userTab].left, kUserTabs[userTab].top, 18 + 3 * userTab, kFacingRight);
    g_LobbySheet.Draw(kLeaveButton.left, kLeaveButton.top, 25, kFacingRight);
    if (Over(kLeaveButton)) {
        g_LobbySheet.Draw(kLeaveButton.left, kLeaveButton.top, 26, kFacingRight);
        if (MouseDown()) g_LobbySheet.Draw(624, 361, 27, kFacingRight);
    }
    g_LobbySheet.Draw(kToggleButton.left, kToggleButton.top, 40, kFacingRight);
    g_LobbySheet.Draw(kCreateButton.left, kCreateButton.top, 43, kFacingRight);
    g_LobbySheet.Draw(kQuickJoinButton.left, kQuickJoinButton.top, 46, kFacingRight);
    g_LobbySheet.Draw(kPageBack.left, kPageBack.top, 28, kFacingRight);
    g_LobbySheet.Draw(kPageForward.left, kPageForward.top, 31, kFacingRight);
    g_SearchButton.Init(648, 322, 39, 40, 41, 0, 0);
    g_SearchButton.Process(kMouseClick, g_ButtonSprite);
    Sprite& arrows = PublicInterfaceSheet();
    for (int a = 0; a < 2; ++a) {
        const ScreenRect& r = a == 0 ? kUserBack : kUserForward;
        const int facing = a == 0 ? kFacingLeft : kFacingRight;
        int frame = 0;
        if (Over(r)) frame = MouseDown() ? 2 : 1;
        arrows.Draw(r.left, r.top, frame, facing);
    }
    // With a menu open the lower buttons show no hover picture, in keeping with UpdateRoomLobby,
    // which ignores them then.
    if (NoMenuOpen()) {
        if (g_pGame && g_pGame->userSearch) DrawInputField(542, 327, 20, kWhite);
        const ScreenRect* buttons[5] = {&kToggleButton, &kCreateButton, &kQuickJoinButton, &kPageBack, &kPageForward};
        // Parallel to the array above. Each value follows the button's normal frame: the toggle
        // button is drawn with 40 and reacts with 41 and 42.
        const int hover[5] = {41, 44, 47, 29, 32};
        for (int b = 0; b < 5; ++b)
            DrawButtonHover(buttons[b]->left, buttons[b]->top, buttons[b]->right, buttons[b]->bottom, hover[b],
                            hover[b] + 1, g_LobbySheet);
    }
    // Drawn last, so that open menus lie over the whole lobby.
    DrawMenus();
}

// The slot k decides the place, while entries[k] names the room in g_RoomList. The two differ as
// soon as a filter or a later page is active.
void DrawRoomList() {
    int entries[kRoomCardsPerPage];
    const int count = ListedRooms(entries);
    for (int k = 0; k < count; ++k) {
        const CardPlace p = CardAt(k);
        DrawCard(entries[k], p.x, p.y);
    }
}

void HandleRoomListInput() {
    if (IsMenuOpen(kMenuRoomCreate) || IsMenuOpen(kMenuQuizRoomCreate) || IsMenuOpen(kUserMenu)) return;
    int entries[kRoomCardsPerPage];
    const int count = ListedRooms(entries);
    for (int k = 0; k < count; ++k) {
        const int i = entries[k];
        const RoomListEntry& e = g_RoomList[i];
        const CardPlace p = CardAt(k);
        // g_NoGame blocks only the left click, which leads into a room. The member list on the
        // right button stays available.
        if (g_NoGame == 0 && IsMouseClicked(p.x, p.y, p.x + kCardWidth, p.y + kCardHeight)) {
            if (e.playing) {
                ShowMessageBox(Text("_TEXT_MSGBOX_PLAYING_GAMEROOM__", "플레이중입니다"));
            } else if (e.playerCount >= e.playerLimit) {
                ShowMessageBox(Text("_TEXT_MSGBOX_ROOM_FULL__", "방 인원이 꽉 찼습니다"));
            } else if (!e.password.empty()) {
                // The password menu reads g_SelectedRoom both to compare the typed text and to
                // send the request, so it must be set before the menu opens.
                g_SelectedRoom = static_cast<int16_t>(i);
                ClearTextInput();
                GAME_SUN = kStateRoomLobby;
                OpenMenu(kMenuRoomPassword);
            } else {
                RequestEnterRoom(i, 0);
            }
            return;
        }
        if (IsMouseRightClicked(p.x, p.y, p.x + kCardWidth, p.y + kCardHeight)) {
            g_SelectedRoom = static_cast<int16_t>(i);
            // -1 marks an empty entry for the member menu. Without this, the menu would open with
            // the members of the room asked about before.
            std::fill(std::begin(g_RoomMemberPopup), std::end(g_RoomMemberPopup), int16_t{-1});
            SendRoomDetailRequest(i);
            OpenMenu(kMenuRoomMembers);
            return;
        }
    }
}
