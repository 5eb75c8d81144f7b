/*
 * Holds what the mixing screens share: bounds-checked access to the local player's cards and
 * items, leaving the window, the result animation, hints and the confirm menus. The lookups return
 * pointers into the player's own data, or null. The screens and menus meet in g_MixWindow:
 * ProcessMixMenu marks it busy and sends the request, and AnimateMixResult advances the frame kept
 * there.
 */
#include "app/mixing/MixingWindow.h"

#include "app/items/InventoryPanel.h"
#include "app/kit/YesNoMenus.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "items/Card.h"
#include "items/Item.h"
#include "items/ItemPictures.h"
#include "items/ItemScreen.h"
#include "items/MixState.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "world/WorldRows.h"

bool MixRect::Over() const { return IsMouseOver(left, top, right, bottom); }
bool MixRect::Clicked() const { return IsMouseClicked(left, top, right, bottom); }

Card* LocalCard(int cardIndex) {
    User* me = LocalUser();
    if (!me || cardIndex < 0 || cardIndex >= kCardSlotCount) return nullptr;
    return &me->cards[cardIndex];
}

Card* MixSlotCard(int slot) {
    if (slot < 0 || slot >= kMixSlotCount) return nullptr;
    // A card index outside the player's cards, such as a negative one, becomes null in LocalCard.
    return LocalCard(g_MixWindow.cardSlot[slot]);
}

Item* LocalItem(int page, int slot) {
    User* me = LocalUser();
    if (!me || page < 0 || page >= kInventoryPages || slot < 0 || slot >= kInventoryPageSize) return nullptr;
    // A non-null result only says that the position is valid, not that the cell holds an item.
    return &me->inventory[page][slot];
}

Item* SelectedMixItem(int selection) {
    if (!g_ItemMix.Selected(selection)) return nullptr;
    return LocalItem(g_ItemMix.page[selection], g_ItemMix.slot[selection]);
}

int64_t LocalMoney() {
    const User* me = LocalUser();
    return me ? me->money : 0;
}

const char* MixText(const char* key) { return TextTable::GetInstance()->GetText(key, key); }

void RefuseMix(const char* key) { ShowMessageBox(MixText(key)); }

void UpdateMixMenusAndPanel() {
    ProcessMenuInput();
    UpdateInventoryPanel(kPanelItemScreenLayout);
}

bool LeaveMixingWindowIfAsked(bool cardScreen) {
    const ItemScreenLayout& l = g_ItemScreenLayout;
    if (!IsCloseButtonClicked(l.closeLeft, l.closeTop, l.closeRight, l.closeBottom) && !KeyPressed(VK_ESCAPE))
        return false;
    // Uses up the key press so that the same Escape is not acted on again after the state changes.
    ConsumeKeyPress(VK_ESCAPE);
    CloseAllMenus();
    if (cardScreen)
        if (User* me = LocalUser()) SettleMixFailure(me->cards);
    GAME_SUN = kStateZone;
    return true;
}

bool AnimateMixResult(MixAnimTimer& timer, int x, int y) {
    // Draws before stepping, so the frame reached in this call is first seen in the next one.
    g_SingleModeSprite.DrawLighten(x, y, g_MixWindow.animFrame);
    const uint32_t now = timeGetTime();
    if (!timer.started) {
        timer.started = true;
        // The first call only starts the clock. Nothing here clears started or animFrame, so a
        // replay depends on the caller resetting them.
        timer.stamp = now;
    } else if (now - timer.stamp >= kMixAnimStepMs) {
        // The stamp moves to now, so a long stall advances one frame, not several. The unsigned
        // difference also survives the wrap of timeGetTime.
        timer.stamp = now;
        ++g_MixWindow.animFrame;
    }
    return g_MixWindow.animFrame > kMixAnimLastFrame;
}

void DrawMixHint(const MixRect& box, const char* key) {
    if (!box.Over()) return;
    const int x = MouseX(), y = MouseY();
    TintBox(x + 50, y, x + 250, y + 80, 30, 30, 30);
    DrawBox(x + 50, y, x + 250, y + 80, MakeColor16(255, 255, 255));
    DrawTextWrapped(x + 55, y + 5, kMixHintWidth, MixText(key), 0);
}

void DrawItemAt(const Item& item, int x, int y) {
    DrawItemIcon(x, y, item.GetSpriteIndex(), item.GetUseType(), item.GetType(), item.GetIndex());
}

void ProcessMixMenu(const MixMenu& menu, int slot) {
    if (!AnsweredYes(slot)) return;
    // With keepOpenWhenNotReady the menu stays up, so the player can answer again.
    if (!menu.ready()) {
        if (!menu.keepOpenWhenNotReady) CloseTopMenu();
        return;
    }
    const int64_t fee = menu.fee ? menu.fee() : 0;
    // A fee equal to the money passes: 500 against 500 goes on, against 499 it is refused.
    if (LocalMoney() < fee) {
        ShowMessageBox(TextTable::GetInstance()->GetText("_TEXT_MSGBOX_LACK_TUBO__", "투보가 부족합니다"));
    } else if (g_MixWindow.busy == 0) {
        g_MixWindow.resultState = kMixIdle;
        if (menu.startsAnimation) g_MixWindow.animFrame = 0;
        // Set before sending, so a second confirmation skips the request and only closes the menu.
        g_MixWindow.busy = 1;
        if (menu.keepBefore) menu.keepBefore();
        SendCardMix(menu.kind());
    }
    CloseTopMenu();
}

void DrawMixMenuPanel() { DrawYesNoPanel(); }

void DrawMixMenuButtons(int slot) {
    if (MenuOnTop(slot)) DrawYesNoButtons();
}

void DrawMixFeeLine(int y, const char* key, int64_t fee) {
    // The text goes through "%s" so that a percent sign in it is not read as a format.
    DrawTextCenteredF(400, y, "%s", FormatText(MixText(key), fee));
}

void DrawMixLine(int y, const char* key) { DrawTextCenteredF(400, y, "%s", MixText(key)); }
