/*
 * Runs two yes-or-no questions as pairs of process and draw functions registered under their menu
 * ids. The revive offer ends in a potion request or a get-up request; the use question ends in an
 * item request, a refusal box or nothing. Answers count just for the menu on top of the stack,
 * while the revive countdown also runs underneath another menu. Both questions find their item
 * through global page and slot pairs and look it up again when it is needed, because the inventory
 * can change while a question is open.
 */
#include "app/zone/RevivalMenus.h"

#include "app/items/ItemUse.h"
#include "app/shops/ShopBuyMenu.h"
#include "app/zone/ZoneOverlays.h"
#include "items/CashItemPictures.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissionState.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"
#include "items/ItemUseState.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/Mission.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "items/ItemPictures.h"

namespace {

constexpr int kPanelFrame = 2, kPanelX = 243, kPanelY = 182;  // of the interface sheet
constexpr int kOkX = 364, kCancelX = 452, kButtonY = 385;
constexpr int kCashPanelFrame = 48, kCashPanelX = 247, kCashPanelY = 128;
constexpr int kUseLeft = 314, kUseRight = 395, kNotLeft = 412, kNotRight = 493, kAnswerTop = 434, kAnswerBottom = 460;
constexpr int kBossMission = 1;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// Folds four failures into one null: no item, an empty slot, an unloaded table and an index the
// table does not know. Callers therefore need a single check.
const ItemInfo* Definition(const Item* item) {
    const ItemInfoTable* items = GameItemTable();
    return item && !item->IsEmpty() && items ? items->Find(item->GetIndex()) : nullptr;
}

// OK is the click or the Enter edge; the edge is taken either way.
bool OkOrEnter(bool clicked) {
    const bool enter = g_KeyPressed[VK_RETURN] != 0;
    if (!clicked && !enter) return false;
    // Left set, the press would still be there for the next reader of g_KeyPressed in the same
    // step.
    g_KeyPressed[VK_RETURN] = 0;
    return true;
}

// ---- 59

// OK: the potion the knock-out's search found, unless the fighter is up
// again or the mission is over by now.
void ReviveWithThePotion() {
    const User* local = LocalUser();
    if (!local || local->hp > 0 || g_MissionCleared) return;
    // the wipe-out watch starts over: the party is not down while a potion works
    g_MissionEnded = 0;
    g_MissionEndTime = timeGetTime();
    const int page = g_FoundItemPage, slot = g_FoundItemSlot;
    // A negative page or slot stands for no place in the inventory, so the revival ends here
    // without a request.
    if (page < 0 || slot < 0) return;
    const ItemInfo* info = Definition(LocalInventoryItemAt(page, slot));
    if (!info) return;
    // A price below 1 takes the plain request; a priced item takes the same remembering request as
    // ConfirmUse.
    if (info->Base().cashPrice < 1) RequestUseItem(page, slot);
    else RequestUseItemAndRemember(page, slot);
}

// ---- 62

// The selected-item pair: the inventory's double click and the item use both
// leave the waiting cash item there.
const Item* WaitingItem() { return LocalInventoryItemAt(g_SelectedItemPage, g_SelectedItemSlot); }

// Without a local user or a zone row the answer is false, so an unknown zone never causes a
// refusal.
bool InBossMissionWithoutBoss() {
    const User* local = LocalUser();
    const ZoneBase* zone = local ? FindZoneBase(local->zone) : nullptr;
    return zone && zone->MISSION_TYPE == kBossMission && !AnyKingAlive();
}

// Three outcomes, each closing the question. A revival item such as 193 in a boss mission with no
// king alive gets the box and no request; other items at a valid place are requested; a negative
// place just closes.
void ConfirmUse() {
    const int page = g_SelectedItemPage, slot = g_SelectedItemSlot;
    if (page >= 0 && slot >= 0) {
        const Item* item = LocalInventoryItemAt(page, slot);
        if (item && IsRevivalItem(item->GetIndex()) && InBossMissionWithoutBoss()) {
            CloseTopMenu();
            ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_USE__", "사용할 수 없습니다"));
            g_MessageBox.MessageBoxCountdown = kCannotUseBoxCountdown;
            return;
        }
        RequestUseItemAndRemember(page, slot);
    }
    CloseTopMenu();
}

}  // namespace

// An index that is not in this list passes ConfirmUse without the boss check, so a new revival
// item has to be added here to be refused.
bool IsRevivalItem(int itemIndex) {
    switch (itemIndex) {
    case 32: case 193: case 194: case 20019: case 20023: case 20025: case 20194: return true;
    default: return false;
    }
}

void ProcessRevivalPotionMenu(int slot) {
    // Ticked before the test for the top menu, so covering the offer with another menu does not
    // stop the clock.
    if (g_pUiState) g_pUiState->TickRevivalCountdown();
    if (!MenuOnTop(slot)) return;
    DialogOkButton().Init(kOkX, kButtonY, 0, 1, 2, 0, 0);
    DialogCancelButton().Init(kCancelX, kButtonY, 3, 4, 5, 0, 0);
    if (OkOrEnter(DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite))) {
        ClearTextInput();
        // Closed before the request, so it is this question that leaves the stack whatever the
        // item use does to the menus.
        CloseTopMenu();
        ReviveWithThePotion();
        return;
    }
    // OK is tested above this, so a click in the very step the count reaches 0 still revives.
    // Without a UI state there is no clock, and the offer counts as timed out instead of staying
    // open.
    const bool timedOut = !g_pUiState || g_pUiState->reviveCountdownSeconds <= 0;
    if (DialogCancelButton().CheckClick(kMouseClick, g_ButtonSprite) || timedOut) {
        SendGetUp(0);
        CloseTopMenu();
    }
}

void DrawRevivalPotionMenu(int slot) {
    g_InterfaceSprite.Draw(kPanelX, kPanelY, kPanelFrame, kFacingRight);
    DrawTextCenteredF(400, 260, "%s", Text("_TEXT_HAVE_LIFE_POTION__", "생명의 물약을 보유하고 계십니다."));
    DrawTextCenteredF(400, 275, "%s", Text("_TEXT_REVIVAL_YES_NO__", "부활하시겠습니까?"));
    DrawTextCenteredF(400, 290, "%s",
                      FormatText(Text("_TEXT_REVIVAL_TIME_A__", "부활 타임 : %1%"),
                                 g_pUiState ? g_pUiState->reviveCountdownSeconds : 0));
    // The texts stay visible under another menu, but the buttons are left out. Their places come
    // from the Init calls in ProcessRevivalPotionMenu.
    if (!MenuOnTop(slot)) return;
    DialogOkButton().Process(kMouseClick, g_ButtonSprite);
    DialogCancelButton().Process(kMouseClick, g_ButtonSprite);
}

void ProcessItemUseConfirmMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    // The unsigned difference stays right when the clock wraps. With a menu change at 1000, time
    // 1299 is too early and 1300 is accepted.
    const bool settled = timeGetTime() - MenuChangeTime() >= kUseConfirmGuardMs;
    // OkOrEnter comes before the settled test on purpose: an Enter pressed too early is still
    // consumed and cannot answer once the 300 ms are over.
    if (OkOrEnter(IsMouseClicked(kUseLeft, kAnswerTop, kUseRight, kAnswerBottom)) && settled) {
        ConfirmUse();
        return;
    }
    if (settled && IsMouseClicked(kNotLeft, kAnswerTop, kNotRight, kAnswerBottom)) {
        CloseTopMenu();
        return;
    }
    // used up, moved or replaced while the question was up
    const Item* item = WaitingItem();
    // The place alone does not identify the item. Without comparing the index, a different item
    // moved to the same slot would inherit the question.
    if (!item || item->IsEmpty() || item->GetIndex() != g_PendingItemIndex) CloseTopMenu();
}

void DrawItemUseConfirmMenu(int slot) {
    const Item* item = WaitingItem();
    const ItemInfo* info = Definition(item);
    // Once the waiting item is gone nothing is drawn, not even the buttons.
    if (!info) return;
    const ItemBase& b = info->Base();
    if (b.cashPrice > 0) {
        g_InterfaceSprite.Draw(kCashPanelX, kCashPanelY, kCashPanelFrame, kFacingRight);
        // A view value of 0 takes spriteIndex from the ordinary picture sheet, skipped while that
        // sheet is not loaded; other values take spriteIndex2 from the cash picture sheet. The two
        // indexes belong to different sheets and cannot be swapped.
        if (b.cashUseItemView == 0) {
            if (const Sprite* pictures = LoadedItemPictureSheet())
                pictures->DrawCentered(316, 201, info->spriteIndex, kFacingRight, true, true);
        } else {
            g_CashItemPictures.DrawCentered(316, 201, info->spriteIndex2, kFacingRight, true, true);
        }
        DrawTextF(431, 153, "%s", info->name);
        if (b.character == -1) DrawTextF(452, 182, "%s", Text("_TEXT_ALL_CHARACTER_USE__", "모든캐릭사용"));
        DrawTextWrapped(380, 272, 125, info->description.c_str(), 0);
    }
    // Frames 0 and 3 are the resting buttons, drawn for unpriced items too; the hover pictures go
    // over them while this menu is on top.
    g_ButtonSprite.Draw(kUseLeft, kAnswerTop, 0, kFacingRight);
    g_ButtonSprite.Draw(kNotLeft, kAnswerTop, 3, kFacingRight);
    if (!MenuOnTop(slot)) return;
    DrawButtonHover(kUseLeft, kAnswerTop, kUseRight, kAnswerBottom, 1, 2, g_ButtonSprite);
    DrawButtonHover(kNotLeft, kAnswerTop, kNotRight, kAnswerBottom, 4, 5, g_ButtonSprite);
}

void RegisterRevivalMenus() {
    RegisterMenu(kMenuRevive, &ProcessRevivalPotionMenu, &DrawRevivalPotionMenu);
    RegisterMenu(kMenuUseConfirm, &ProcessItemUseConfirmMenu, &DrawItemUseConfirmMenu);
}
