/*
 * Supplies the shared Yes/No question, with its panel, buttons and answer reading, and five menus
 * built on it. ReadYesNo places the two buttons and tests them, while DrawYesNoButtons draws them
 * wherever they were last placed, so input has to run before drawing. AnsweredYes adds the on-top
 * test and closes the menu on No. After a Yes, a handler may send a request or hand over to
 * another menu, working from selections kept in globals.
 */
#include "app/kit/YesNoMenus.h"

#include "app/items/ItemUse.h"  // the menu ids 62 and 63

#include <boost/format.hpp>

#include "core/Game.h"
#include "core/GameData.h"
#include "items/InventoryPanelState.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "enemies/Bot.h"
#include "items/ItemRequests.h"
#include "items/ItemUseState.h"
#include "online/items/ItemScreenRequests.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/BuffLookup.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/UserList.h"
#include "world/WorldMapScreen.h"
#include "world/WorldRows.h"

namespace {
int32_t g_BoughtItemIndex = 0;
}  // namespace


namespace {
constexpr int kPaidSortPrice = 100;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void Line(int y, const char* key, const char* utf8) { DrawTextCenteredF(400, y, "%s", Text(key, utf8)); }


// ---- 64
void ProcessUseBoughtItemMenu(int slot) {
    if (!AnsweredYes(slot)) return;
    ClearTextInput();
    const User* local = LocalUser();
    const int tab = g_SelectedInventoryTab, pos = g_SelectedInventorySlot;
    // The index stays -1 unless there is a local user and both selection values lie inside the
    // inventory: with tab equal to kInventoryPages, no cell is read.
    g_BoughtItemIndex = -1;
    if (local && tab >= 0 && tab < kInventoryPages && pos >= 0 && pos < kInventoryPageSize)
        g_BoughtItemIndex = local->inventory[tab][pos].GetIndex();
    // the menus 62 and 63 act on the selected-item pair and the pending index
    g_SelectedItemPage = static_cast<int16_t>(tab);
    g_SelectedItemSlot = static_cast<int16_t>(pos);
    g_PendingItemIndex = g_BoughtItemIndex;
    // These three indexes go to the name input; every other value, -1 included, goes to the use
    // question. All menus are closed before the next is opened, or it would be closed with them.
    if (g_BoughtItemIndex == 304 || g_BoughtItemIndex == 1012 || g_BoughtItemIndex == 20198) {
        ClearTextInput();
        CloseAllMenus();
        OpenMenuIfClosed(kMenuNicknameInput);
    } else {
        CloseAllMenus();
        OpenMenuIfClosed(kMenuUseConfirm);
    }
}
void DrawUseBoughtItemMenu(int slot) {
    DrawYesNoPanel();
    Line(275, "_TEXT_USE_YESNO_BUY_ITEM__", "구매하신 아이템을 사용하시겠습니까?");
    if (MenuOnTop(slot)) DrawYesNoButtons();
}

// ---- 71: acts while open, on top or not
void ProcessBuffRemoveMenu(int) {
    const YesNo answer = ReadYesNo();
    if (answer == YesNo::Yes) {
        const BuffLookup* buffs = GameData::Instance()->GetBuffLookup();
        // A missing lookup or a negative cancelIndex means nothing is sent, yet Yes still closes
        // the question.
        if (buffs && buffs->cancelIndex >= 0) SendBuffRemove(buffs->cancelIndex);
        ClearTextInput();
        CloseTopMenu();
    } else if (answer == YesNo::No) {
        CloseTopMenu();
    }
    if (timeGetTime() - MenuChangeTime() >= kBuffRemoveMenuMs) CloseTopMenu();
}
void DrawBuffRemoveMenu(int slot) {
    DrawYesNoPanel();
    Line(275, "_TEXT_BUFF_REMOVE_YESNO__", "버프를 해제하시겠습니까?");
    if (MenuOnTop(slot)) DrawYesNoButtons();
}

// ---- 84
void ProcessEquipBindMenu(int slot) {
    if (!AnsweredYes(slot)) return;
    // The item to equip is taken from the inventory panel's pending fields; without a local user
    // nothing is sent and the question still closes.
    if (const User* local = LocalUser())
        SendItemUse(g_InventoryPanel.pendingEquipType, g_InventoryPanel.pendingEquipPage,
                    g_InventoryPanel.pendingEquipSlot, local->characterType);
    ClearTextInput();
    CloseTopMenu();
}
void DrawEquipBindMenu(int slot) {
    DrawYesNoPanel();
    Line(250, "_TEXT_EQUIP_QUESTION_0__", "아이템을 한번 장착한 후에는");
    Line(265, "_TEXT_EQUIP_QUESTION_1__", "앞으로 해당 캐릭터만 사용이 가능합니다");
    Line(280, "_TEXT_EQUIP_QUESTION_2__", "아이템을 장착하시겠습니까?");
    if (MenuOnTop(slot)) DrawYesNoButtons();
}

// ---- 90
void ProcessInventorySortMenu(int slot) {
    if (!AnsweredYes(slot)) return;
    // The tab is the one selected when the player answers, not one kept from the opening; without
    // a Game the mode falls back to 0.
    SendInventorySort(g_pGame ? g_pGame->sortMode : 0, g_SelectedInventoryTab);
    ClearTextInput();
    CloseTopMenu();
}
void DrawInventorySortMenu(int slot) {
    DrawYesNoPanel();
    Line(265, "_TEXT_INVENTORYSORTING_QUESTION_0__", "보관함을 정렬합니다.");
    if (MenuOnTop(slot)) DrawYesNoButtons();
}

// ---- 99: nothing opens it; no request
void ProcessPaidSortMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    const YesNo answer = ReadYesNo();
    if (answer != YesNo::None) {
        ClearTextInput();
        CloseTopMenu();
        // Yes and No end alike, and returning here keeps the countdown test below from closing a
        // second menu.
        return;
    }
    // Unanswered, the question stays open only while the revive countdown has seconds left.
    if (!g_pUiState || g_pUiState->reviveCountdownSeconds <= 0) {
        ClearTextInput();
        CloseTopMenu();
    }
}
void DrawPaidSortMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    DrawYesNoPanel();
    const std::string cost =
        (boost::format(Text("_TEXT_EXHAUST_TUFO__", "%1% 투보가 소진됩니다.")) % kPaidSortPrice).str();
    DrawTextCenteredF(400, 260, "%s", cost);
    Line(275, "_TEXT_MSG_NO_VIP_USER_INVENTORYSORT__", "정리 하시겠습니까?");
    DrawYesNoButtons();
}
}  // namespace

// The buttons are placed on every call because other dialogs move the same two. Yes is tested
// before No, and Enter counts as Yes; its latch is cleared so that one press cannot also answer a
// menu that opens next.
YesNo ReadYesNo() {
    DialogOkButton().Init(kYesButtonX, kYesNoButtonY, 0, 1, 2, 0, 0);
    DialogCancelButton().Init(kNoButtonX, kYesNoButtonY, 3, 4, 5, 0, 0);
    if (DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite)) return YesNo::Yes;
    if (g_KeyPressed[VK_RETURN]) {
        g_KeyPressed[VK_RETURN] = 0;
        return YesNo::Yes;
    }
    if (DialogCancelButton().CheckClick(kMouseClick, g_ButtonSprite)) return YesNo::No;
    return YesNo::None;
}

// False covers both No, on which the menu is closed here, and no answer yet; on Yes the caller
// must close the menu itself.
bool AnsweredYes(int slot) {
    if (!MenuOnTop(slot)) return false;
    const YesNo answer = ReadYesNo();
    if (answer == YesNo::No) CloseTopMenu();
    return answer == YesNo::Yes;
}

void DrawYesNoPanel() { g_InterfaceSprite.Draw(kYesNoPanelX, kYesNoPanelY, kYesNoPanelFrame, kFacingRight); }

void DrawYesNoButtons() {
    DialogOkButton().Process(kMouseClick, g_ButtonSprite);
    DialogCancelButton().Process(kMouseClick, g_ButtonSprite);
}

void RegisterYesNoMenus() {
    RegisterMenu(kMenuUseBoughtItem, &ProcessUseBoughtItemMenu, &DrawUseBoughtItemMenu);
    RegisterMenu(kMenuBuffRemove, &ProcessBuffRemoveMenu, &DrawBuffRemoveMenu);
    RegisterMenu(kMenuEquipBind, &ProcessEquipBindMenu, &DrawEquipBindMenu);
    RegisterMenu(kMenuInventorySort, &ProcessInventorySortMenu, &DrawInventorySortMenu);
    RegisterMenu(kMenuPaidSort, &ProcessPaidSortMenu, &DrawPaidSortMenu);
}
