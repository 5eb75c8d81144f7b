/*
 * Handles and draws two delivery offers, a cash item bought on the web and a gift, on one common
 * panel layout. Both use the same input routine, which is given the function that sends the
 * acceptance, and both read what is offered from g_pUiState without changing it. OK sends and
 * closes at once without waiting for an answer, while cancel just closes. Neither works until the
 * guard time since g_ItemActionTime has passed.
 */
#include "app/items/DeliveredItemMenus.h"

#include <string>

#include "core/Input.h"
#include "core/InputLatches.h"
#include "items/Card.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "net/SessionRequests.h"
#include "online/items/ItemUseResults.h"
#include "platform/Clock.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"

namespace {

constexpr int kPanelFrame = 48, kPanelX = 247, kPanelY = 128;
constexpr int kOkLeft = 314, kCancelLeft = 412, kButtonTop = 434, kButtonWidth = 81, kButtonHeight = 26;
// Each is the plain picture of its button, and the two frames after it are the hover and held
// pictures: 21, 22, 23 for OK and 3, 4, 5 for cancel.
constexpr int kOkFrame = 21, kCancelFrame = 3;
constexpr int kNameX = 431, kNameY = 153, kAllUsersX = 452, kAllUsersY = 182;
constexpr int kDescriptionX = 380, kDescriptionY = 272, kDescriptionWidth = 125;
constexpr int kHighestNamedGrade = 8;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// Null means either that there is no item table or that the index is unknown, so callers need just
// one test.
const ItemInfo* Definition(int itemIndex) {
    const ItemInfoTable* items = GameItemTable();
    return items ? items->Find(itemIndex) : nullptr;
}

// With g_ItemActionTime at 1000, a time of 1299 gives 299 and is refused, while 1300 gives 300 and
// passes.
bool Settled() { return timeGetTime() - g_ItemActionTime >= kDeliveredMenuGuardMs; }

// OK (the click or the Enter edge, which is taken either way) sends and
// closes once the menu has settled; cancel only closes.
void ProcessOffer(int slot, void (*accept)()) {
    if (!MenuOnTop(slot)) return;
    const bool ok = IsMouseClicked(kOkLeft, kButtonTop, kOkLeft + kButtonWidth, kButtonTop + kButtonHeight);
    const bool enter = g_KeyPressed[VK_RETURN] != 0;
    if (ok || enter) {
        // Cleared before the guard test, so an Enter that comes too early is lost instead of
        // accepting the offer once the guard time is over.
        g_KeyPressed[VK_RETURN] = 0;
        if (!Settled()) return;
        // Called while the menu is still open. The menu closes afterwards even if the accept
        // function found no UI state and sent nothing.
        accept();
        CloseTopMenu();
        return;
    }
    if (IsMouseClicked(kCancelLeft, kButtonTop, kCancelLeft + kButtonWidth, kButtonTop + kButtonHeight) && Settled())
        CloseTopMenu();
}

void DrawButtons(int slot) {
    g_ButtonSprite.Draw(kOkLeft, kButtonTop, kOkFrame, kFacingRight);
    g_ButtonSprite.Draw(kCancelLeft, kButtonTop, kCancelFrame, kFacingRight);
    // Under another menu the buttons keep their plain pictures and do not react to the mouse.
    if (!MenuOnTop(slot)) return;
    DrawButtonHover(kOkLeft, kButtonTop, kOkLeft + kButtonWidth, kButtonTop + kButtonHeight, kOkFrame + 1,
                    kOkFrame + 2, g_ButtonSprite);
    DrawButtonHover(kCancelLeft, kButtonTop, kCancelLeft + kButtonWidth, kButtonTop + kButtonHeight,
                    kCancelFrame + 1, kCancelFrame + 2, g_ButtonSprite);
}

void DrawAllUsersNote() { DrawTextF(kAllUsersX, kAllUsersY, "%s", Text("_TEXT_ALL_CHAR_USE_CAN__", "모든캐릭사용")); }

void DrawNameAndNote(const ItemInfo& info) {
    DrawTextF(kNameX, kNameY, "%s", info.name);
    // A character of -1 ties the item to no single fighter.
    if (info.Base().character == -1) DrawAllUsersNote();
}

void AcceptWebItem() {
    if (g_pUiState) SendWebCashItemAccept(static_cast<uint32_t>(g_pUiState->webPurchaseId));
}

// The kind goes out sign-extended, then the value the offer came with.
void AcceptGift() {
    if (!g_pUiState) return;
    SendGiftAccept(static_cast<uint32_t>(static_cast<int32_t>(g_pUiState->cardMenuKind)),
                   static_cast<uint32_t>(g_pUiState->cardMenuValue));
}

}  // namespace

void ProcessWebCashItemMenu(int slot) { ProcessOffer(slot, &AcceptWebItem); }

// An item the table does not define draws nothing; OK still works.
void DrawWebCashItemMenu(int slot) {
    // Without UI state the search uses -1 and goes the same way as for an unknown item.
    const ItemInfo* info = Definition(g_pUiState ? g_pUiState->webPurchaseId : -1);
    if (!info) return;
    // A defined item without a cash price gets the two buttons but no panel, picture or text.
    if (info->Base().cashPrice > 0) {
        g_InterfaceSprite.Draw(kPanelX, kPanelY, kPanelFrame, kFacingRight);
        DrawTextF(374, 205, "%s", Text("_TEXT_BUY_CASH_ITEM_IN_WEB__", "웹에서 구입한 캐쉬아이템이"));
        DrawTextF(374, 220, "%s", Text("_TEXT_IT_IS__", "있습니다."));
        DrawTextF(374, 235, "%s", Text("_TEXT_RECIEVE_YESNO__", "지급 받으시겠습니까?"));
        if (const Sprite* pictures = LoadedItemPictureSheet()) {
            const int w = pictures->GetWidth(info->spriteIndex), h = pictures->GetHeight(info->spriteIndex);
            // Centres the picture on 316, 201 whatever its size: one of 40 by 30 is drawn from
            // 296, 186.
            pictures->Draw(316 - w / 2, 201 - h / 2, info->spriteIndex, kFacingRight);
        }
        DrawNameAndNote(*info);
        DrawTextWrapped(kDescriptionX, kDescriptionY, kDescriptionWidth, info->description.c_str(), 0);
    }
    DrawButtons(slot);
}

void ProcessGiftMenu(int slot) { ProcessOffer(slot, &AcceptGift); }

void DrawGiftMenu(int slot) {
    g_InterfaceSprite.Draw(kPanelX, kPanelY, kPanelFrame, kFacingRight);
    if (g_pUiState) {
        const UiState& ui = *g_pUiState;
        // The kind decides how cardMenuId is read: for 0 it is an item index, for other values a
        // card grade.
        if (ui.cardMenuKind == 0) {
            if (const ItemInfo* info = Definition(ui.cardMenuId)) {
                if (const Sprite* pictures = LoadedItemPictureSheet())
                    pictures->Draw(300, 185, info->spriteIndex, kFacingRight);
                DrawNameAndNote(*info);
                // The text comes with the offer here, whereas the web item menu shows the
                // description from the item table.
                DrawTextWrapped(kDescriptionX, kDescriptionY, kDescriptionWidth, ui.cardMenuText.c_str(), 0);
            }
        } else {
            // a grade without a name of its own shows the card without one
            const bool named = ui.cardMenuId >= 0 && ui.cardMenuId <= kHighestNamedGrade;
            // The range test keeps CardGradeName from being called with a grade outside 0 to 8.
            const std::string grade = named ? CardGradeName(ui.cardMenuId) : std::string();
            DrawTextCenteredF(316, 181, "%s", grade);
            DrawTextCenteredF(316, 201, "%s", Text("_TEXT_CARD__", "카드"));
            DrawTextF(kNameX, kNameY, "%s Card", grade);
            DrawAllUsersNote();
            DrawTextWrapped(kDescriptionX, kDescriptionY, kDescriptionWidth, ui.cardMenuText.c_str(), 0);
        }
    }
    DrawButtons(slot);
}

void RegisterDeliveredItemMenus() {
    RegisterMenu(kMenuWebCashItem, &ProcessWebCashItemMenu, &DrawWebCashItemMenu);
    RegisterMenu(kMenuGift, &ProcessGiftMenu, &DrawGiftMenu);
}
