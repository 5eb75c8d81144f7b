/*
 * Handles input and drawing for the system menu and the questions it leads to, along with the
 * character creation and deletion questions. Each input handler here acts only while its menu is
 * on top. ReadQuestion closes a question on No, so a handler carries on only with Yes, and then
 * changes shared state such as the quit countdown, the game state, the local user or the party.
 * Where one menu replaces another, the first is closed before the next is opened, because
 * CloseTopMenu acts on whatever is on top.
 */
#include "app/kit/SystemMenus.h"

#include "items/BankState.h"
#include "online/social/Notices.h"
#include "world/Room.h"
#include "app/kit/YesNoMenus.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "net/SessionRequests.h"
#include "online/road/CharacterCreateScreen.h"
#include "online/road/ServerScreenActions.h"
#include "platform/Clock.h"
#include "ui/InputField.h"
#include "ui/TextInput.h"
#include "media/Draw16.h"
#include "player/LevelTable.h"
#include "player/User.h"
#include "player/UserUpkeep.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/RoomRequests.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"
#include "world/Zone.h"
#include "world/ZoneTable.h"


namespace {
constexpr int kPanelX = 247, kPanelY = 176, kPanelFrame = 4;
constexpr int kCloseX = 359, kCloseY = 385, kCloseFrame = 48;
constexpr int kRowLeft = 277, kRowRight = 522;
constexpr int kArrivalSpawnCounter = 200;
// top and bottom bound the clickable strip between kRowLeft and kRowRight; the highlight has its
// own y because it does not line up with top in every row.
struct Row {
    int top, bottom, highlightY, frame;
};
constexpr Row kRows[3] = {{229, 256, 228, 5}, {266, 293, 266, 6}, {302, 329, 304, 7}};

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
void Line(int x, int y, const char* key, const char* utf8) { DrawTextCenteredF(x, y, "%s", Text(key, utf8)); }
bool Free(int slot) { return MenuOnTop(slot) && !g_MessageBox.open; }
bool RowClicked(int row) {
    if (!IsMouseOver(kRowLeft, kRows[row].top, kRowRight, kRows[row].bottom) || !g_MouseClicked) return false;
    // The click is used up here so that no later test in the same pass sees it again.
    g_MouseClicked = 0;
    return true;
}
// False also when there is no UI state, so callers test g_pUiState as well before LeaveWithNotice
// dereferences it.
bool QuitCountdownRunning() { return g_pUiState && g_pUiState->quitCountdownActive; }

// ---- 17
void ProcessSystemMenu(int slot) {
    if (!Free(slot)) return;
    if (RowClicked(0)) {
        // The option sheet opens over this menu, which stays beneath it; the other two rows close
        // this menu first.
        OpenMenuIfClosed(kMenuOptions);
        return;
    }
    if (RowClicked(1)) {
        if (!IsMenuOpen(kMenuChannelChange)) {
            CloseTopMenu();
            OpenMenu(kMenuChannelChange);
        }
        return;
    }
    if (RowClicked(2)) {
        CloseTopMenu();
        OpenMenu(kMenuGameExit);
        return;
    }
    if (DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite) || g_KeyPressed[VK_RETURN]) {
        g_KeyPressed[VK_RETURN] = 0;
        CloseTopMenu();
    }
}
void DrawSystemMenu(int slot) {
    WorldSheet().Draw(kPanelX, kPanelY, kPanelFrame, kFacingRight);
    if (!Free(slot)) return;
    DialogOkButton().Init(kCloseX, kCloseY, kCloseFrame, kCloseFrame + 1, kCloseFrame + 2, 0, 0);
    DialogOkButton().Process(kMouseClick, g_ButtonSprite);
    for (const Row& r : kRows)
        if (IsMouseOver(kRowLeft, r.top, kRowRight, r.bottom)) WorldSheet().Draw(kRowLeft, r.highlightY, r.frame, kFacingRight);
}

// ---- the question family
YesNo ReadQuestion(int slot) {
    if (!MenuOnTop(slot)) return YesNo::None;
    const YesNo answer = ReadYesNo();
    // No is still returned after closing, so that the timed deletion question can tell it from no
    // answer.
    if (answer == YesNo::No) CloseTopMenu();
    return answer;
}
void DrawQuestionButtons(int slot) {
    if (MenuOnTop(slot)) DrawYesNoButtons();
}

// The leave routine, then the exit notice to the game server.
void LeaveWithNotice(int mode) {
    g_pUiState->StartQuitCountdown(mode);
    SendExitNotice();
}

// 7
void ProcessGameExitMenu(int slot) {
    // The box is tested first because ReadQuestion uses up Enter and button clicks; while a box is
    // open, the question must not take them.
    if (g_MessageBox.open || ReadQuestion(slot) != YesNo::Yes) return;
    if (!IsLocalUserStandingStill(true)) {
        CloseTopMenu();
        return;
    }
    if (!QuitCountdownRunning() && g_pUiState) LeaveWithNotice(kQuitCountdownQuit);
    CloseAllMenus();
}
void DrawGameExitMenu(int slot) {
    DrawYesNoPanel();
    Line(390, 275, "_TEXT_GAME_EXIT_YES_OR_NO__", "게임을 종료하시겠습니까?");
    // With a box open the input handler skips ReadYesNo, which places the buttons, so they are not
    // drawn either.
    if (!g_MessageBox.open) DrawQuestionButtons(slot);
}

// 18
void ProcessChannelChangeMenu(int slot) {
    if (ReadQuestion(slot) != YesNo::Yes) return;
    const bool still = IsLocalUserStandingStill(true);
    CloseAllMenus();
    if (!still) return;
    // the next bank visit asks for the contents again
    g_BankStore.requested = 0;
    if (!QuitCountdownRunning() && g_pUiState) LeaveWithNotice(kQuitCountdownLeaveGameServer);
}
void DrawChannelChangeMenu(int slot) {
    DrawYesNoPanel();
    Line(400, 275, "_TEXT_CHANNEL_CHANGE_YES_OR_NO__", "채널 변경하시겠습니까?");
    DrawQuestionButtons(slot);
}

// 15
bool InQuizRoom() { return RoomArenaCategory() == kQuizRoomCategory; }

// The fade state and the loading are set going even without a local user; only the penalty needs
// one. A quiz room skips the leave count and the experience cost.
void LeaveMatch() {
    g_WorldSeams.EnterRoomLobby();
    GAME_SUN = kStateFade;
    StartSingleModeLoading();
    User* local = LocalUser();
    if (!local) return;
    if (!InQuizRoom()) {
        ++local->leaveCount;
        local->AddExp(-kLeaveMatchExpCost);
    }
    // never below the start of the level
    const int64_t floor = GetExpForLevel(local->level);
    // If the level starts at 12000 and the user holds 12300, the cost of 500 gives 11800, which is
    // raised back to 12000, so 300 is lost.
    if (local->GetExp() < floor) local->SetExp(floor);
}

void ProcessLeavePlaceMenu(int slot) {
    if (ReadQuestion(slot) != YesNo::Yes) return;
    // The state is read before the menu closes and decides which way out is taken; in any state
    // other than these two, Yes just closes the question.
    const int state = GAME_SUN;
    CloseTopMenu();
    if (state == kStateMatch) LeaveMatch();
    else if (state == kStateZone) StartSingleModeLoading();
}
void DrawLeavePlaceMenu(int slot) {
    DrawYesNoPanel();
    // The text follows the same quiz test as LeaveMatch, so the warning agrees with whether
    // experience is charged.
    if (GAME_SUN == kStateMatch) {
        if (InQuizRoom()) {
            Line(400, 275, "_TEXT_MODE_QUIZ_01__", "퀴즈모드에선 경험치가 깎이지 않습니다.");
            Line(400, 290, "_TEXT_MODE_QUIZ_02__", "그동안 누적된 경험치와 투보는 획득할수 없습니다.");
            Line(400, 305, "_TEXT_MODE_QUIZ_03__", "그래도 나가시겠습니까?");
        } else {
            Line(400, 275, "_TEXT_DECREASE_500_EXP_IF_LEAVE_GAMING__", "게임경기중 나가시면 경험치 500점이 차감됩니다");
        }
    } else if (GAME_SUN == kStateZone) {
        Line(400, 280, "_TEXT_EXIT_YES_OR_NO_IN_DUNGEON__", "던전에서 나가시겠습니까?");
    }
    DrawQuestionButtons(slot);
}

// 19: its buttons are laid out by the input handler (ReadYesNo)
void ProcessCharacterCreateConfirmMenu(int slot) {
    if (ReadQuestion(slot) != YesNo::Yes) return;
    g_CharacterCreateScreen.SendCreate();
    CloseTopMenu();
}
void DrawCharacterCreateConfirmMenu(int slot) {
    DrawYesNoPanel();
    Line(400, 270, "_TEXT_CHAR_CREATE_01__", "캐릭터를 한번 생성하시면");
    Line(400, 285, "_TEXT_CHAR_CREATE_02__", "마을에서 캐릭터 카드를 구할때까지");
    Line(400, 300, "_TEXT_CHAR_CREATE_03__", "다른캐릭터를 이용할수 없습니다");
    Line(400, 315, "_TEXT_CHAR_CREATE_04__", "정말로 해당 캐릭터를 생성하시겠습니까?");
    DrawQuestionButtons(slot);
}

// 56: the player types the deletion word
void LayOutDeleteButtons() {
    // Both the input and the drawing step call this, so clicks are tested where the buttons are
    // drawn, whatever another dialog did to the shared buttons in between.
    DialogOkButton().Init(kDeleteOkX, kDeleteButtonsY, -1, kOkButtonFrame + 1, kOkButtonFrame + 2, 0, 0);
    DialogCancelButton().Init(kDeleteCancelX, kDeleteButtonsY, kOkButtonFrame + 3, kOkButtonFrame + 4,
                              kOkButtonFrame + 5, 0, 0);
}
void ProcessCharacterDeleteMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    LayOutDeleteButtons();
    if (DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite)) {
        // The typed word must equal the table's text exactly. A mismatch leaves this menu open for
        // another try; a match moves on to the confirm question, which clears the typed text on
        // Yes.
        if (std::string(TypedText()) != Text("_TEXT_NOW_DELETE__", "바로삭제")) {
            ShowMessageBox(Text("_TEXT_MSGBOX_INPUT_NOW_DELETE__", "'바로삭제'를 입력해주세요"));
            return;
        }
        CloseTopMenu();
        OpenMenu(kMenuCharacterDeleteConfirm);
        return;
    }
    if (DialogCancelButton().CheckClick(kMouseClick, g_ButtonSprite)) CloseTopMenu();
}
void DrawCharacterDeleteMenu(int) {
    g_InterfaceSprite.Draw(kDeletePanelX, kDeletePanelY, kMessageBoxPanelFrame, kFacingRight);
    Line(400, kDeletePanelY + 50, "_TEXT_MSGBOX_INPUT_NOW_DELETE__", "'바로삭제'를 입력해주세요");
    // the plain field's black text needs a light ground on the dark panel
    FillBox(kDeleteFieldX - 4, kDeleteFieldY - 4, kDeleteFieldX + 120, kDeleteFieldY + 20, MakeColor16(230, 230, 230));
    DrawInputFieldPlain(kDeleteFieldX, kDeleteFieldY, kDeleteFieldLimit);
    LayOutDeleteButtons();
    // drawn only: the input step took the clicks
    DialogOkButton().Process(0, g_ButtonSprite);
    DialogCancelButton().Process(0, g_ButtonSprite);
}

// 57: an unanswered question closes itself, timed only while it is on top
void ProcessCharacterDeleteConfirmMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    const YesNo answer = ReadQuestion(slot);
    if (answer == YesNo::Yes) {
        // The request goes through a hook that may be unset; the question then closes with nothing
        // sent.
        if (const auto& send = GetServerScreenActions().SendCharacterDelete) send();
        ClearTextInput();
        CloseTopMenu();
    }
    // Only an unanswered question is timed out: after Yes or No this menu is already closed, and
    // another CloseTopMenu would take the menu beneath. With a change time of 5000, the question
    // closes once the clock reaches 15000.
    if (answer == YesNo::None && timeGetTime() - MenuChangeTime() >= kDeleteQuestionMs) CloseTopMenu();
}
void DrawCharacterDeleteConfirmMenu(int slot) {
    DrawYesNoPanel();
    Line(400, 275, "_TEXT_REAL_DELETE_YESNO__", "정말 삭제 하시겠습니까?");
    DrawQuestionButtons(slot);
}

// 48: nothing opens it
void ProcessLeaveToExitMenu(int slot) {
    if (ReadQuestion(slot) != YesNo::Yes) return;
    CloseTopMenu();
    User* local = LocalUser();
    const ZoneBase* base = local ? FindZoneBase(local->zone) : nullptr;
    // Without a base record there is no exit to go to, so this test comes before anything about
    // the user is changed.
    if (GAME_SUN != kStateZone || !base) return;
    local->SetHp(local->GetMaxHp(), g_localUserIndex);
    // arrives settled: the spawn counting has nothing left to wait for
    local->visible = 1;
    local->respawnCounter = kArrivalSpawnCounter;
    g_PartyList.Clear();
    SendPartyLeave(1, 1);
    local->partyId = -1;
    local->partyRole = 0;
    g_PartyList.Clear();
    // The zone change comes last, after the healing and the party reset, and uses the exit zone
    // and start point recorded for the zone being left.
    if (g_MapInfo) g_MapInfo->ChangeZone(base->EXIT_ZONE, base->EXIT_START_POINT);
}
void DrawLeaveToExitMenu(int slot) {
    DrawYesNoPanel();
    if (g_pUiState) {
        DrawTextCenteredF(400, 275, "%s", g_pUiState->menu48Texts[0]);
        DrawTextCenteredF(400, 290, "%s", g_pUiState->menu48Texts[1]);
    }
    DrawQuestionButtons(slot);
}
}  // namespace

void RegisterSystemMenus() {
    RegisterMenu(kMenuSystem, &ProcessSystemMenu, &DrawSystemMenu);
    RegisterMenu(kMenuGameExit, &ProcessGameExitMenu, &DrawGameExitMenu);
    RegisterMenu(kMenuChannelChange, &ProcessChannelChangeMenu, &DrawChannelChangeMenu);
    RegisterMenu(kMenuLeavePlace, &ProcessLeavePlaceMenu, &DrawLeavePlaceMenu);
    RegisterMenu(kMenuCharacterCreateConfirm, &ProcessCharacterCreateConfirmMenu, &DrawCharacterCreateConfirmMenu);
    RegisterMenu(kMenuLeaveToExit, &ProcessLeaveToExitMenu, &DrawLeaveToExitMenu);
    RegisterMenu(kMenuCharacterDelete, &ProcessCharacterDeleteMenu, &DrawCharacterDeleteMenu);
    RegisterMenu(kMenuCharacterDeleteConfirm, &ProcessCharacterDeleteConfirmMenu, &DrawCharacterDeleteConfirmMenu);
    // This menu's handlers belong to CharacterCreateScreen; only the registration is done here.
    RegisterMenu(kNickNameMenu, &CharacterCreateScreen::HandleNickNameInput, &CharacterCreateScreen::DrawNickNameInput);
}
