/*
 * Holds the behaviour of five room menus: two for creation, the member list, the password question
 * and the invitation. RegisterRoomMenus hands the menu system a process and a draw function for
 * each, and must run before they are opened. In the creation menus the draw step copies the typed
 * line into g_pGame, and the process step checks those settings and sends them through
 * SendRoomCreateFromGame. The menus share the OK and cancel buttons, one typed line and the global
 * key states, so each has to place the buttons before testing them and clear what it has used.
 */
#include "app/rooms/RoomMenus.h"

#include <algorithm>
#include <array>

#include "app/rooms/RoomSheets.h"
#include "core/Game.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/SelectedUser.h"
#include "player/User.h"
#include "ui/InputField.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "world/MapInfo.h"
#include "world/RoomLobby.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"

// Names the field that receives the typed line. Whoever changes it must also set or clear the
// typed text, because DrawCreateFields copies that text into the focused field on the next draw.
uint8_t g_RoomCreateFocus = kFocusTitle;

namespace {

constexpr int kModeButtonWidth = 94, kModeButtonHeight = 34;
constexpr int kQuizButtonWidth = 194, kQuizButtonHeight = 74;
constexpr int kCreatePanelX = 148, kCreatePanelY = 93;
constexpr int kCreatePanelFrame = 70, kQuizCreatePanelFrame = 109;
constexpr int kCreateOkX = 316, kCreateCancelX = 402, kCreateButtonsY = 469;
constexpr int kCheckMarkFrame = 1;
// The small question panel that menus 12 and 5 share, and their buttons.
constexpr int kQuestionPanelX = 243, kQuestionPanelY = 182, kQuestionPanelFrame = 2;
constexpr int kQuestionOkX = 364, kQuestionCancelX = 452, kQuestionButtonsY = 385;
constexpr int kMembersPanelX = 247, kMembersPanelY = 170, kMembersPanelFrame = 98;
constexpr int kMembersCloseX = 361, kMembersCloseY = 392;
constexpr int kMemberRowsTop = 191, kMemberRowStep = 18, kMemberRowHeight = 16;
constexpr int kMemberColumnRows = 10;
constexpr int kEmptyPasswordBoxSteps = 20;
constexpr int kNoticeWidth = 200;

struct ModeNoticeText {
    const char* key;
    const char* utf8;
};
// One entry fewer than there are notices: the last notice has no text and is kept empty by
// RegisterRoomMenus.
constexpr ModeNoticeText kModeNoticeTexts[kRoomModeNotices - 1] = {
    {"_TEXT_ROOM_MODE_NOTICE_01__", "팀에서 한명씩 나와서 1:1로 싸우는 대전모드"},
    {"_TEXT_ROOM_MODE_NOTICE_02__", "팀을 이뤄 무차별 난투를 벌이는 게임모드"},
    {"_TEXT_ROOM_MODE_NOTICE_03__", "일대 다의 막강고수만의 게임모드"},
    {"_TEXT_ROOM_MODE_NOTICE_04__", "양쪽 팀수에 관계없이 무차별 난투하는 모드"},
    {"_TEXT_ROOM_MODE_NOTICE_05__", "길드대 길드의 자존심을건 대 혈투"},
    {"_TEXT_ROOM_MODE_NOTICE_06__", "4분동안 KO많이 시킨팀이 이기는 게임방식"},
    {"_TEXT_ROOM_MODE_NOTICE_07__", "보스로 지정된 상대팀을 KO 시키면 이기는 게임방식"},
    {"_TEXT_ROOM_MODE_NOTICE_08__", "3분이 종료될때 보석을 가지고 있는 팀이 이기는 게임방식"},
    {"_TEXT_ROOM_MODE_NOTICE_09__", "3분동안 몬스터를 많이 KO 시킨팀이 이기는 게임방식"},
    {"_TEXT_ROOM_MODE_NOTICE_10__", "축구공을 상대방 골대에 넣어 득점하는 게임모드"},
    {"_TEXT_ROOM_MODE_NOTICE_11__", "배구공을 상대 코트에 공을 떨어뜨려 득점하는 게임모드"},
    {"_TEXT_ROOM_MODE_NOTICE_12__", "목적지까지 가장 먼저 도달하는 팀이 이기는 게임방식"},
    {"_TEXT_ROOM_MODE_NOTICE_13__", "상대방진영의 문지기를 파괴하여 상대진영의 보석을 차지하면 승리하는 게임모드"},
    {"_TEXT_ROOM_MODE_NOTICE_14__", "두개의 캐릭터로 번갈아 가면서 싸우는 모드"},
    {"_TEXT_ROOM_MODE_NOTICE_15__", "인공지능 NPC와 싸워 이겨라"},
};
// Copies, so that they outlive a reloaded text table.
std::array<std::string, kRoomModeNotices> g_ModeNotices;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
// True when the menu is the topmost one and no message box is open. Most menus here act only then,
// so a click or Return meant for the box does not also work the menu beneath it.
bool Free(int slot) { return MenuOnTop(slot) && !g_MessageBox.open; }

// Stars replace only what the player typed or is composing; whatever InputFieldText adds after it
// is drawn as it is. If the text were abc followed by a caret, the line would show three stars and
// the caret.
void DrawMaskedInputField(int x, int y, int limit) {
    static CaretBlink blink;
    const std::string shown = InputFieldText(blink, limit);
    const size_t typed = std::string_view(TypedText()).size() + std::string_view(CompositionText()).size();
    // The min guards against a shown text that is shorter than the typed one, for which substr
    // would throw on a start position past the end.
    const std::string line = Masked(std::string_view(shown).substr(0, typed)) + shown.substr(std::min(typed, shown.size()));
    DrawTextOutlined(x, y, line.c_str(), kWhite, 0);
}

// Four buttons to a row, in steps of 100 by 40. Button 5 stands at x = 307 and y = 316. With a
// size of 94 by 34, gaps of 6 remain and no two buttons overlap.
int ModeButtonX(int n) { return 207 + 100 * (n % 4); }
int ModeButtonY(int n) { return 276 + 40 * (n / 4); }

// OK and Return count alike. The key state is cleared so that one press cannot also confirm the
// message box or menu that follows. The caller must have placed the OK button first, since other
// menus move the same button.
bool ConfirmPressed() {
    if (DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite) || g_KeyPressed[VK_RETURN]) {
        g_KeyPressed[VK_RETURN] = 0;
        return true;
    }
    return false;
}

}  // namespace

// Gives one star per character, not per byte. A byte of 0x80 or above takes the next one with it,
// so two Latin letters and one Korean character, four bytes in all, become three stars.
std::string Masked(std::string_view text) {
    std::string stars;
    for (size_t i = 0; i < text.size();) {
        // a lead byte without its trail byte ends the text
        const size_t len = static_cast<unsigned char>(text[i]) >= 0x80 ? 2 : 1;
        if (i + len > text.size()) break;
        stars.push_back('*');
        i += len;
    }
    return stars;
}

namespace {

// ---- 1 and 60: room creation

void LayOutCreateButtons() {
    // Called by both the process and the draw step, because the two dialog buttons are shared and
    // another menu may have left them elsewhere.
    DialogOkButton().Init(kCreateOkX, kCreateButtonsY, 0, 1, 2, 0, 0);
    DialogCancelButton().Init(kCreateCancelX, kCreateButtonsY, 3, 4, 5, 0, 0);
}

// The title and password fields, OK and cancel: what both creation menus share.
// True when the menu is done with this step.
bool ProcessCreateCommon() {
    // True also covers a refused confirmation, where the menu stays open beneath a message box.
    // The caller must then do nothing more in this step.
    Game& g = *g_pGame;
    // A click on a field starts it afresh: the stored text and the typed line are both emptied, so
    // the old content is not carried into the field that gains the focus.
    if (IsMouseClicked(286, 187, 454, 208)) {
        g_RoomCreateFocus = kFocusTitle;
        g.roomTitle.clear();
        ClearTextInput();
    }
    if (IsMouseClicked(537, 187, 599, 208)) {
        g_RoomCreateFocus = kFocusPassword;
        g.roomPassword.clear();
        ClearTextInput();
    }
    LayOutCreateButtons();
    if (ConfirmPressed()) {
        const User* local = LocalUser();
        // A party id of 0 or more means the player is in a party. This test comes before the title
        // test, so a party member sees only the party message.
        if (local && local->partyId >= 0) {
            ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_CREATE_ON_PARTY__", "파티중일땐 방을 개설할 수 없습니다"));
            return true;
        }
        if (g.roomTitle.empty()) {
            ShowMessageBox(Text("_TEXT_MSGBOX_INPUT_ROOM_NAME__", "방 제목을 입력해 주세요"));
            return true;
        }
        // Sent first, while g_pGame still holds the settings. Clearing the typed line afterwards
        // does not touch them, and closing the menu ends the copying done by its draw step.
        SendRoomCreateFromGame();
        ClearTextInput();
        CloseTopMenu();
        return true;
    }
    if (DialogCancelButton().CheckClick(kMouseClick, g_ButtonSprite)) {
        PlaySoundEffect(0);
        ClearTextInput();
        CloseTopMenu();
        return true;
    }
    return false;
}

void ProcessRoomCreateMenu(int slot) {
    if (!Free(slot) || !g_pGame) return;
    Game& g = *g_pGame;
    // The two boxes are read before the common part, so a change is already stored when the same
    // step confirms the room.
    if (IsMouseClicked(285, 218, 304, 237)) g.roomSetting = g.roomSetting ? 0 : 1;
    if (IsMouseClicked(537, 218, 556, 237)) g.roomOption = g.roomOption ? 0 : 1;
    if (ProcessCreateCommon()) return;
    // Reached only if the menu neither closed nor raised a message. The kind comes from the table,
    // so the position of a button is independent of the value that is sent.
    for (int n = 0; n < kRoomModeButtons; ++n)
        if (IsMouseClicked(ModeButtonX(n), ModeButtonY(n), ModeButtonX(n) + kModeButtonWidth,
                           ModeButtonY(n) + kModeButtonHeight))
            g.roomKind = static_cast<uint8_t>(kRoomModeButtonTable[n].kind);
}

void ProcessQuizRoomCreateMenu(int slot) {
    if (!Free(slot) || !g_pGame) return;
    // The quiz menu has no option boxes; its setting and option remain as
    // CreateRoomWithRandomTitle chose them.
    if (ProcessCreateCommon()) return;
    for (const QuizModeButton& b : kQuizModeButtonTable)
        if (IsMouseClicked(b.x, b.y, b.x + kQuizButtonWidth, b.y + kQuizButtonHeight))
            g_pGame->roomKind = static_cast<uint8_t>(b.kind);
}

// The focused field takes the typed text; Tab moves to the other, empty.
void DrawCreateFields(int titleX, int titleY, int passwordX, int passwordY) {
    Game& g = *g_pGame;
    if (g_RoomCreateFocus == kFocusTitle) {
        DrawInputField(titleX, titleY, kRoomTitleLimit, kWhite);
        // Stored on every draw, so g_pGame is current when OK is pressed and needs no separate
        // step to accept the text.
        g.roomTitle = TypedText();
        if (g_KeyPressed[VK_TAB]) {
            g_KeyPressed[VK_TAB] = 0;
            // Both fields share one typed line. If it were kept, the title would be stored as the
            // password on the next draw. It also means that the field reached by Tab loses its
            // earlier content.
            ClearTextInput();
            g_RoomCreateFocus = kFocusPassword;
        }
    } else if (g_RoomCreateFocus == kFocusPassword) {
        DrawMaskedInputField(passwordX, passwordY, kRoomPasswordLimit);
        g.roomPassword = TypedText();
        if (g_KeyPressed[VK_TAB]) {
            g_KeyPressed[VK_TAB] = 0;
            ClearTextInput();
            g_RoomCreateFocus = kFocusTitle;
        }
    }
}

// The hover picture is the frame just before the selected one. The selected frame is drawn second
// and covers it. A button that is neither draws nothing here, which leaves the panel's own picture
// visible.
void DrawModeButton(int x, int y, int w, int h, int kind, int selectedFrame) {
    if (IsMouseOver(x, y, x + w, y + h)) g_LobbySheet.Draw(x, y, selectedFrame - 1, kFacingRight);
    if (g_pGame->roomKind == kind) g_LobbySheet.Draw(x, y, selectedFrame, kFacingRight);
}

void DrawCreateButtons() {
    DialogOkButton().Process(kMouseClick, g_ButtonSprite);
    DialogCancelButton().Process(kMouseClick, g_ButtonSprite);
}

// Opens to the left of the mouse so the pointer does not cover it. With the mouse at 400, 300 the
// tinted area runs from 145 to 350 across and 300 to 380 down, with the border one pixel outside.
void DrawModeDescription(const std::string& notice) {
    const int mx = MouseX(), my = MouseY();
    TintBox(mx - 255, my, mx - 50, my + 80, 30, 30, 30);
    DrawBox(mx - 256, my - 1, mx - 49, my + 81, MakeColor16(255, 255, 255));
    DrawTextOutlined(mx - 250, my + 5, Text("_TEXT_MODE_EXPLAIN__", "[모드설명]"), kGreen, kBlack);
    DrawTextWrapped(mx - 250, my + 19, kNoticeWidth, notice.c_str(), 0);
}

void DrawRoomCreateMenu(int slot) {
    if (!g_pGame) return;
    const Game& g = *g_pGame;
    g_LobbySheet.Draw(kCreatePanelX, kCreatePanelY, kCreatePanelFrame, kFacingRight);
    // The stored texts are drawn even when the menu is not on top, so the fields do not look empty
    // beneath a message box. The live input field is added only further down.
    DrawTextOutlined(290, 193, g.roomTitle.c_str(), kWhite, 0);
    DrawTextOutlined(540, 193, Masked(g.roomPassword).c_str(), kWhite, 0);
    // The mark stands for a setting of 0, not 1, so a new room of a player below level 10 starts
    // with it shown. The second box works the other way round.
    if (g.roomSetting == 0) g_InterfaceSprite.Draw(285, 212, kCheckMarkFrame, kFacingRight);
    if (g.roomOption == 1) g_InterfaceSprite.Draw(537, 212, kCheckMarkFrame, kFacingRight);
    if (!Free(slot)) return;
    LayOutCreateButtons();
    DrawCreateFields(290, 193, 540, 193);
    for (int n = 0; n < kRoomModeButtons; ++n)
        DrawModeButton(ModeButtonX(n), ModeButtonY(n), kModeButtonWidth, kModeButtonHeight,
                       kRoomModeButtonTable[n].kind, kRoomModeButtonTable[n].selectedFrame);
    DrawCreateButtons();
    // Drawn last, because the description may lie over the mode buttons and the OK and cancel
    // buttons.
    if (const std::string* notice = RoomModeDescriptionUnderMouse()) DrawModeDescription(*notice);
}

void DrawQuizRoomCreateMenu(int slot) {
    if (!g_pGame) return;
    const Game& g = *g_pGame;
    g_LobbySheet.Draw(kCreatePanelX, kCreatePanelY, kQuizCreatePanelFrame, kFacingRight);
    DrawTextOutlined(292, 190, g.roomTitle.c_str(), kWhite, 0);
    DrawTextOutlined(542, 190, Masked(g.roomPassword).c_str(), kWhite, 0);
    if (!Free(slot)) return;
    LayOutCreateButtons();
    DrawCreateFields(292, 190, 542, 190);
    for (const QuizModeButton& b : kQuizModeButtonTable)
        DrawModeButton(b.x, b.y, kQuizButtonWidth, kQuizButtonHeight, b.kind, b.selectedFrame);
    DrawCreateButtons();
}

// ---- 2: the members of a listed room

// The member's row, null for an empty entry (or one naming no row).
const User* Member(int entry) {
    // The value -1 is filtered out before the lookup. Callers pass an entry of 0 to 19, ten for
    // each column.
    const int row = g_RoomMemberPopup[entry];
    return row == -1 ? nullptr : UserRow(row);
}

// Walks one column's filled entries with their row rectangles; empty
// entries take no row.
template <class F>
void ForEachMemberRow(F&& f) {
    // Entries 0 to 9 fill the left column and 10 to 19 the right one. Since empty entries are
    // skipped, entries 0 and 2 with 1 empty stand at y 191 and 209. The callback returns false to
    // end the whole walk, not just its column.
    for (int column = 0; column < 2; ++column) {
        const int left = column == 0 ? 265 : 406;
        int y = kMemberRowsTop;
        for (int i = 0; i < kMemberColumnRows; ++i) {
            const int entry = column * kMemberColumnRows + i;
            const User* u = Member(entry);
            if (!u) continue;
            if (!f(entry, *u, column, left, y)) return;
            y += kMemberRowStep;
        }
    }
}

// Chooses a member to act on. It walks the rows through the same helper as the draw step, so the
// clickable rectangles match the names on screen.
void ProcessRoomMemberListMenu(int slot) {
    if (!Free(slot)) return;
    DialogOkButton().Init(kMembersCloseX, kMembersCloseY, 0, 1, 2, 0, 0);
    if (DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite)) {
        CloseTopMenu();
        return;
    }
    ForEachMemberRow([](int entry, const User& u, int, int left, int y) {
        if (!IsMouseOver(left, y, left + 128, y + kMemberRowHeight) || !g_MouseClicked) return true;
        // The click is used up here, so that it does not also press something in the action menu
        // that opens at the same moment.
        g_MouseClicked = 0;
        // Has to come before OpenMenu, which would otherwise have its new menu closed again.
        CloseAllMenus();
        g_SelectedUser.g_TargetUserIndex = g_RoomMemberPopup[entry];
        // Both names are cut to one less than kSelectedNameSize, the longest text that fits a
        // buffer of that size together with its terminator.
        g_SelectedUser.g_TargetAccountId = u.accountId.substr(0, kSelectedNameSize - 1);
        g_SelectedUser.g_TargetNickname = u.nickname.substr(0, kSelectedNameSize - 1);
        OpenMenu(kMenuUserAction);
        // Ends the walk, since the member list has just been closed and one click chooses one
        // member.
        return false;
    });
}

void DrawRoomMemberListMenu(int slot) {
    if (!Free(slot)) return;
    g_LobbySheet.Draw(kMembersPanelX, kMembersPanelY, kMembersPanelFrame, kFacingRight);
    DialogOkButton().Process(kMouseClick, g_ButtonSprite);
    ForEachMemberRow([](int, const User& u, int column, int left, int y) {
        DrawTextCenteredF(column == 0 ? 284 : 425, y, "Lv.%d", u.level);
        const int nameX = column == 0 ? 344 : 484;
        // The name is centred around nameX by its own width, so it starts further left the longer
        // it is.
        DrawTextOutlined(CenteredTextX(nameX, u.nickname), y + 2, u.nickname.c_str(), kWhite, 0);
        if (IsMouseOver(left, y, left + 128, y + kMemberRowHeight))
            DrawBox(left, y, left + 128, y + kMemberRowHeight, MakeColor16(255, 255, 255));
        return true;
    });
}

// ---- 12 and 5: the question panel

void LayOutQuestionButtons() {
    // Places the shared dialog buttons for the question panel. As with the creation menus, this is
    // repeated before each test and each draw.
    DialogOkButton().Init(kQuestionOkX, kQuestionButtonsY, 0, 1, 2, 0, 0);
    DialogCancelButton().Init(kQuestionCancelX, kQuestionButtonsY, 3, 4, 5, 0, 0);
}
void DrawQuestionPanel() {
    g_InterfaceSprite.Draw(kQuestionPanelX, kQuestionPanelY, kQuestionPanelFrame, kFacingRight);
}
void DrawQuestionButtons() {
    DialogOkButton().Process(kMouseClick, g_ButtonSprite);
    DialogCancelButton().Process(kMouseClick, g_ButtonSprite);
}
void Line(int y, const char* key, const char* utf8) { DrawTextCenteredF(400, y, "%s", Text(key, utf8)); }

const std::string& SelectedRoomPassword() {
    // Static, so the returned reference stays valid after the call when no listed room is
    // selected.
    static const std::string none;
    return g_SelectedRoom >= 0 && g_SelectedRoom < kRoomListSize ? g_RoomList[g_SelectedRoom].password : none;
}

// An empty entry keeps the menu open for another try. Any other confirmation closes it, whether
// the password fitted or not, and after a mismatch the player starts again from the card.
void ProcessRoomPasswordMenu(int slot) {
    if (!Free(slot)) return;
    LayOutQuestionButtons();
    if (ConfirmPressed()) {
        PlaySoundEffect(0);
        // Copied into its own string, so the comparison does not depend on the shared typed line
        // being left alone.
        const std::string typed = TypedText();
        if (typed.empty()) {
            ClearTextInput();
            ShowMessageBox(Text("_TEXT_MSGBOX_INPUT_PASSWORD__", "패스워드를 입력해 주세요"));
            g_MessageBox.MessageBoxCountdown = kEmptyPasswordBoxSteps;
            return;
        }
        // a room without a valid selection matches no typed password
        if (typed == SelectedRoomPassword())
            RequestEnterRoom(g_SelectedRoom, 0);
        else
            ShowMessageBox(Text("_TEXT_MSGBOX_MISTAKEN_PASSWORD__", "패스워드가 틀립니다"));
        ClearTextInput();
        CloseTopMenu();
        return;
    }
    if (DialogCancelButton().CheckClick(kMouseClick, g_ButtonSprite)) CloseTopMenu();
}

void DrawRoomPasswordMenu(int slot) {
    DrawQuestionPanel();
    Line(275, "_TEXT_MSGBOX_INPUT_PASSWORD__", "패스워드를 입력해 주세요");
    // The panel and its question stay visible beneath a message box; the input field and the
    // buttons return once the box is closed.
    if (!Free(slot)) return;
    LayOutQuestionButtons();
    DrawMaskedInputField(369, 310, kRoomEntryPasswordLimit);
    DrawQuestionButtons();
}

bool InvitedToQuizRoom() {
    // The range is tested before the index is used. An invitation without a valid room counts as
    // one to an ordinary room.
    return g_InvitedRoom >= 0 && g_InvitedRoom < kRoomListSize && g_RoomList[g_InvitedRoom].category == kCategoryQuiz;
}

void ProcessRoomInviteMenu(int slot) {
    // Asks only for the topmost place, not for a closed message box as Free does, so an invitation
    // can be answered while a box is open.
    if (!MenuOnTop(slot)) return;
    LayOutQuestionButtons();
    // g_NoGame is tested first, so while it blocks entering, ConfirmPressed is not called and the
    // Return key is not used up.
    if (g_NoGame == 0 && ConfirmPressed()) {
        CloseTopMenu();
        g_LobbyQuizFlag = 0;
        if (g_MapInfo) g_MapInfo->requestZone = g_MapInfo->zone;
        RequestEnterRoom(g_InvitedRoom, 0);
        return;
    }
    // dropped without an answer
    if (DialogCancelButton().CheckClick(kMouseClick, g_ButtonSprite)) CloseTopMenu();
}

void DrawRoomInviteMenu(int slot) {
    DrawQuestionPanel();
    DrawTextCenteredF(400, 260, "%s", RoomInviteLine());
    Line(275, "_TEXT_MSG_ENTER_ROOM__", "입장하시겠습니까?");
    if (!InvitedToQuizRoom())
        Line(290, "_TEXT_MSG_CAN_GAIN_CHAR_CARD_AFTER_GAME__", "캐릭터카드는 게임후 얻을수 있습니다");
    if (!MenuOnTop(slot)) return;
    LayOutQuestionButtons();
    DrawQuestionButtons();
}

}  // namespace

// Gives the index of the mode button, not the room kind; that follows from kRoomModeButtonTable.
// As the buttons do not overlap, the first hit is the only one, and -1 means none.
int RoomModeButtonUnderMouse() {
    for (int n = 0; n < kRoomModeButtons; ++n)
        if (IsMouseOver(ModeButtonX(n), ModeButtonY(n), ModeButtonX(n) + kModeButtonWidth,
                        ModeButtonY(n) + kModeButtonHeight))
            return n;
    return -1;
}

const std::string& RoomModeNotice(int index) {
    // Static for the sake of the returned reference. An index outside the range gives this empty
    // text, just as the last notice is empty.
    static const std::string none;
    return index >= 0 && index < kRoomModeNotices ? g_ModeNotices[static_cast<size_t>(index)] : none;
}

const std::string* RoomModeDescriptionUnderMouse() {
    const int n = RoomModeButtonUnderMouse();
    // Null means that no button is under the mouse. Otherwise the pointer leads into
    // g_ModeNotices, which needs at least as many entries as there are mode buttons.
    return n < 0 ? nullptr : &g_ModeNotices[static_cast<size_t>(n)];
}

std::string RoomInviteLine() {
    const char* format =
        InvitedToQuizRoom()
            ? Text("_TEXT_USER_INVITE_AT_QUIZ_ROOM_NUMBER__", "%1%님이 %2%번퀴즈방에서 초청했습니다")
            : Text("_TEXT_USER_INVITE_AT_ROOM_NUMBER__", "%1%님이 %2%번방에서 초청했습니다");
    // The index is raised by one to match the number on the lobby card: room index 4 is announced
    // as room 5.
    return FormatText(format, g_InviterName, g_InvitedRoom + 1);
}

// Copies the settings as they stand and checks none of them. The party and title tests are made in
// ProcessCreateCommon, while quick join calls this directly for beginners. Note the change of
// names: roomSetting is sent as gradeFlag and roomOption as modeOption.
void SendRoomCreateFromGame() {
    if (!g_pGame) return;
    RoomCreateSettings room;
    room.playerLimit = g_pGame->roomPlayerLimit;
    room.kind = g_pGame->roomKind;
    room.modeOption = g_pGame->roomOption;
    room.title = g_pGame->roomTitle;
    room.password = g_pGame->roomPassword;
    room.gradeFlag = g_pGame->roomSetting;
    SendRoomCreate(room);
}

void RegisterRoomMenus() {
    // The texts are read once at this point, so the text table must already be loaded. A table
    // changed later shows in the notices only after this function has run again.
    for (int i = 0; i < kRoomModeNotices - 1; ++i)
        g_ModeNotices[static_cast<size_t>(i)] = Text(kModeNoticeTexts[i].key, kModeNoticeTexts[i].utf8);
    g_ModeNotices[kRoomModeNotices - 1].clear();
    RegisterMenu(kMenuRoomCreate, &ProcessRoomCreateMenu, &DrawRoomCreateMenu);
    RegisterMenu(kMenuQuizRoomCreate, &ProcessQuizRoomCreateMenu, &DrawQuizRoomCreateMenu);
    RegisterMenu(kMenuRoomMembers, &ProcessRoomMemberListMenu, &DrawRoomMemberListMenu);
    RegisterMenu(kMenuRoomPassword, &ProcessRoomPasswordMenu, &DrawRoomPasswordMenu);
    RegisterMenu(kMenuRoomInvite, &ProcessRoomInviteMenu, &DrawRoomInviteMenu);
}

