/*
 * Runs the trade between two players, with g_Trade as the state its functions share. Each update
 * handles take-back, accept, confirm and cancel for the local side, then the menus and the
 * inventory panel; money entry and chat read their input while the screen is drawn. Offers are
 * checked here and sent as requests, and DrawCells shows whatever goods g_Trade holds. Both sides
 * must accept before either can confirm, and after one confirmation the goods and the money are
 * closed to changes. Chat and money entry share one typed text, so moneyEntry decides which of
 * them reads it.
 */
#include "app/shops/TradeWindow.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/items/InventoryPanel.h"
#include "app/items/ScreenDrops.h"
#include "app/kit/ServiceNotReady.h"
#include "app/kit/YesNoMenus.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "hud/QuickSlots.h"
#include "items/Card.h"
#include "items/Item.h"
#include "items/ItemPictures.h"
#include "items/ItemScreen.h"
#include "items/InventoryPanelState.h"
#include "items/ItemTooltip.h"
#include "items/TradeState.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatCommand.h"
#include "messages/ChatLog.h"
#include "messages/ChatMessage.h"
#include "online/items/TradeMessages.h"
#include "platform/Clock.h"
#include "player/ItemTooltipDraw.h"
#include "player/User.h"
#include "ui/InputField.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "world/WorldRows.h"

// Indexed by trade side, in the member order of TradeSideLook. The last four numbers are the
// clickable accept area, which can differ from the drawn one: side 1 is drawn from x 374 down to y
// 350 but clicked from x 375 down to y 349.
const TradeSideLook kTradeSideLooks[2] = {
    {181, 33, 470, 187, 228, 66, 94, 248, 160, 244, 157, 331, 174, 374, 154, 433, 180, 374, 154, 433, 180},
    {181, 209, 471, 352, 228, 236, 264, 248, 328, 244, 326, 331, 343, 374, 323, 433, 350, 375, 323, 433, 349},
};

namespace {

// Both gaps count from g_Trade.lastChangeTime, and a press inside its gap is dropped, not delayed.
// At 150 ms after a change a take-back goes through while an accept is still ignored.
constexpr uint32_t kTakeBackGapMs = 100;
constexpr uint32_t kAcceptGapMs = 200;
constexpr int kCellWidth = 40, kCellHeight = 53;
// The buttons' lit and pressed faces, on the screen's own sheet: the shared
// button sheet's frames at these places are OK's and CANCEL's faces.
constexpr int kAcceptHover = 1, kAcceptPressed = 2, kConfirmHover = 3, kConfirmPressed = 4;
// the largest amount the ten-character money field shows
constexpr int64_t kMoneyFieldMax = 9'999'999'999;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
void Box(const char* key, const char* utf8) { ShowMessageBox(Text(key, utf8)); }

// The unsigned subtraction stays right when the millisecond clock wraps: a change at 0xFFFFFFF0
// read at 0x10 gives 32.
uint32_t SinceChange() { return timeGetTime() - g_Trade.lastChangeTime; }

// Handles a right click on one of the side's filled cells, at most one per call. Only the record
// of where the goods came from is reset here; the item or card that DrawCells shows is left alone.
void TakeBack(int s) {
    TradeSide& side = g_Trade.sides[s];
    const int y = kTradeSideLooks[s].cellY;
    for (int cell = 0; cell < kTradeCells; ++cell) {
        const int x = TradeCellX(cell);
        if (!side.CellFilled(cell) || !IsMouseRightClicked(x, y, x + kCellWidth, y + kCellHeight)) continue;
        // After either confirmation the goods are fixed, so the attempt is reported to the server
        // and the cell keeps its contents.
        if (AnyTradeSideConfirmed()) {
            SendTradeCommand(kTradeChangeAfterConfirm);
            return;
        }
        if (SinceChange() < kTakeBackGapMs) return;
        // the picture stays until the server empties the cell
        side.itemPages[cell] = side.itemSlots[cell] = side.cardSlots[cell] = -1;
        SendTradeSlotRemove(cell, s);
        return;
    }
}

// Marks the local side accepted before the server answers, which also stops a second click from
// sending the step again.
void Accept(int s) {
    const TradeSideLook& l = kTradeSideLooks[s];
    if (!IsMouseClicked(l.acceptHitLeft, l.acceptHitTop, l.acceptHitRight, l.acceptHitBottom)) return;
    // Typed text blocks accepting, whether it is an unsent chat line or an amount still in the
    // money field.
    if (TypedText()[0] != '\0') {
        Box("_TEXT_MSGBOX_PRESS_ACCEPT_AFTER_CHAT_MESSAGE_DELETE__", "채팅창에 글씨를 지우신후 승인을 누르세요");
        return;
    }
    // The wait after the last change keeps a click from accepting goods or money that changed a
    // moment earlier.
    if (SinceChange() < kAcceptGapMs || g_Trade.sides[s].accepted) return;
    g_Trade.sides[s].accepted = true;
    SendTradeStep(kTradeAccept, s);
}

// The confirm button is shared by both sides, but a click confirms only side s. It counts once
// both sides have accepted, no menu is open and this side has not confirmed yet.
void Confirm(int s) {
    TradeSide& side = g_Trade.sides[s];
    if (!g_Trade.sides[0].accepted || !g_Trade.sides[1].accepted || MenuDepth() != 0 || side.confirmed) return;
    if (!IsMouseClicked(kTradeConfirmLeft, kTradeConfirmTop, kTradeConfirmRight, kTradeConfirmBottom)) return;
    side.confirmed = true;
    SendTradeStep(kTradeConfirm, s);
    ClearTextInput();
}

// Three things cancel the trade: the close button, Escape, or the partner no longer being found in
// the local player's zone.
void CancelWhenAsked(int s) {
    const ItemScreenLayout& l = g_ItemScreenLayout;
    const bool closed = IsCloseButtonClicked(l.closeLeft, l.closeTop, l.closeRight, l.closeBottom);
    // Both inputs are read before the cancelSent test, so Escape is also taken while a cancel is
    // waiting, ahead of ProcessMenuInput later in the same update.
    const bool escape = TakeKeyPress(VK_ESCAPE);
    if (g_Trade.cancelSent) {
        // one cancel awaits its answer; a server that never answers does not keep the player here
        if (timeGetTime() - g_Trade.cancelSentTime >= kTradeCancelWaitMs) LeaveTradeScreen();
        return;
    }
    // With two sides, 1 - s is the partner: 0 gives 1 and 1 gives 0.
    if (!closed && !escape && IsPlayerInMyZone(g_Trade.sideNames[1 - s])) return;
    CancelTrade();
}

// Without a local user this is 0, so RunMoneyEntry cuts any amount to 0.
int64_t LocalMoney() {
    const User* me = LocalUser();
    return me ? me->money : 0;
}

// Sends the offer while the player types, not on Enter. Each call parses the whole field and sends
// when the amount differs from lastSentMoney; Enter or a click on the chat line only ends the
// entry.
void RunMoneyEntry(int s) {
    const TradeSideLook& l = kTradeSideLooks[s];
    if (IsMouseClicked(l.moneyLeft, l.moneyTop, l.moneyRight, l.moneyBottom)) {
        // A half-written chat line would otherwise be parsed as the amount.
        ClearTextInput();
        g_Trade.moneyEntry = true;
    }
    if (AnyTradeSideConfirmed()) g_Trade.moneyEntry = false;
    if (!g_Trade.moneyEntry) return;
    int64_t amount = 0;
    // Text with a non-digit sends nothing and resets the remembered amount, so a nonzero number
    // typed afterwards is sent even if it equals the previous one.
    if (!ParseTradeMoney(TypedText(), amount)) {
        g_Trade.lastSentMoney = 0;
    } else if (amount != g_Trade.lastSentMoney) {
        // A new amount counts as a change: it restarts the wait that Accept checks, and the next
        // line takes back this side's acceptance, so the player must accept the new sum. Emptying
        // the field after an offer of 500 parses as 0 and is sent as an offer of 0.
        g_Trade.lastChangeTime = timeGetTime();
        g_Trade.lastSentMoney = amount;
        g_Trade.sides[s].accepted = false;
        const int64_t money = LocalMoney();
        // The offer is limited to the money held and to the field's largest amount, and the field
        // is rewritten to match. Holding 500 and typing 900 puts 500 in the field and in the
        // message.
        if (amount >= money || amount > kMoneyFieldMax) {
            amount = std::min({amount, money, kMoneyFieldMax});
            SetTypedText(std::to_string(amount));
        }
        SendTradeMoneyOffer(amount, s);
    }
    if (TakeKeyPress(VK_RETURN) || IsMouseClicked(12, 558, 489, 586)) {
        g_Trade.moneyEntry = false;
        // RunTradeChat runs later in the same draw, so digits left here would show up in the chat
        // line.
        ClearTextInput();
    }
}

void RunTradeChat() {
    // Money entry and the split menu keep the chat line from being drawn and from taking Enter
    // while they are up.
    if (g_Trade.moneyEntry || IsMenuOpen(kSplitMenu)) return;
    DrawInputField(kTradeChatX, kTradeChatY, kTradeChatWidth, kWhite);
    if (TakeKeyPress(VK_RETURN)) SubmitChatLine(kChatTrade, false);
}

// Confirmed takes precedence over accepted: a confirmed side is tinted red, a merely accepted one
// green, and both get the green frame.
void DrawSidePanel(int s) {
    const TradeSide& side = g_Trade.sides[s];
    const TradeSideLook& l = kTradeSideLooks[s];
    if (!side.accepted && !side.confirmed) return;
    if (side.confirmed)
        TintBox(l.panelLeft, l.panelTop, l.panelRight, l.panelBottom, 100, 20, 20);
    else
        TintBox(l.panelLeft, l.panelTop, l.panelRight, l.panelBottom, 20, 100, 20);
    DrawBox(l.panelLeft, l.panelTop, l.panelRight, l.panelBottom, MakeColor16(0, 255, 0));
}

// Draws both sides' goods alike, without regard to who the local player is. An item is looked at
// first, so a card shows only in a cell without one.
void DrawCells(int s) {
    const TradeSide& side = g_Trade.sides[s];
    const int y = kTradeSideLooks[s].cellY;
    for (int cell = 0; cell < kTradeCells; ++cell) {
        const int x = TradeCellX(cell);
        const Item& item = side.items[cell];
        const Card& card = side.cards[cell];
        const bool over = IsMouseOver(x, y, x + kCellWidth - 1, y + kCellHeight - 1);
        if (!item.IsEmpty()) {
            DrawItemIcon(x, y, item.GetSpriteIndex(), item.GetUseType(), item.GetType(), item.GetIndex());
            // A single item shows no number; the count appears from 2 up.
            if (item.GetCount() > 1) DrawTextCenteredF(x + 20, y + 30, "%d", item.GetCount());
            if (over) DrawItemTooltip(item, MouseX(), MouseY());
        } else if (!card.IsEmpty()) {
            DrawCardIcon(x, y, card);
            if (over) DrawCardTooltip(card, true, 0, 0);
        }
    }
}

// 29: another player's trade request; unanswered it closes itself
constexpr uint32_t kRequestMenuMs = 10000;

// Its clock runs only while it is on top: below another menu a close would
// take that one.
void ProcessTradeRequestMenu(int slot) {
    // Both ReadYesNo and CloseTopMenu would act for the menu above if this one were not on top.
    if (!MenuOnTop(slot)) return;
    const YesNo answer = ReadYesNo();
    if (answer == YesNo::Yes) {
        ClearTextInput();
        CloseTopMenu();
        SendTradeAgree(g_Trade.requesterName);
        return;
    }
    if (answer == YesNo::No) {
        CloseTopMenu();
        return;
    }
    // Running out of time closes the menu just as No does: neither sends a message from here.
    if (timeGetTime() - MenuChangeTime() >= kRequestMenuMs) CloseTopMenu();
}

void DrawTradeRequestMenu(int slot) {
    DrawYesNoPanel();
    // the requester's name is an argument, never the format
    DrawTextCenteredF(400, 275, "%s",
                      FormatText(Text("_TEXT_USER_REQUEST_TRADE__", "%1%님이 거래를 신청했습니다"),
                                 std::string(g_Trade.requesterName)));
    if (MenuOnTop(slot)) DrawYesNoButtons();
}

}  // namespace

// Compares the name with every user row and needs the zone to match as well. It is also false when
// the local user or the rows are not available, which CancelWhenAsked treats like a partner who
// has left.
bool IsPlayerInMyZone(const char* nickname) {
    const User* me = LocalUser();
    User* rows = GameData::Instance()->GetUsers();
    if (!me || !rows || !nickname) return false;
    for (int row = 0; row < kPlaceUserCount; ++row)
        if (rows[row].nickname == nickname && rows[row].zone == me->zone) return true;
    return false;
}

// Checks an inventory item and asks the server to put it in the cell; the cell itself is not
// filled here. Bad indices and a filled cell are ignored silently, while an untradable or already
// offered item gets a message.
void OfferItemInTrade(int cell, int page, int slot) {
    const int s = LocalTradeSide();
    const User* me = LocalUser();
    // These bounds must hold before inventory[page][slot] is read below.
    if (s < 0 || !me || !IsTradeCell(cell) || page < 0 || page >= kInventoryPages || slot < 0 ||
        slot >= kInventoryPageSize)
        return;
    if (AnyTradeSideConfirmed()) {
        SendTradeCommand(kTradeChangeAfterConfirm);
        return;
    }
    if (g_Trade.sides[s].CellFilled(cell)) return;
    // Set before the remaining checks, so even a refused item restarts the waits of Accept and
    // TakeBack.
    g_Trade.lastChangeTime = timeGetTime();
    if (!me->inventory[page][slot].IsTradable()) {
        Box("_TEXT_MSGBOX_ITEM_CAN_NOT_TRADE__", "거래할수 없는 아이템입니다");
        return;
    }
    if (IsOfferedByTradeSide(s, page, slot)) {
        Box("_TEXT_MSGBOX_CAN_NOT_EQUAL_ITEM_DUPLICATE_UPWARD__", "똑같은 아이템을 중복해서 올릴수 없습니다");
        return;
    }
    // The quick slot bar must not keep pointing at an item that is being offered.
    g_QuickSlotBar.RemoveUsedItem(page, slot, 0);
    SendTradeItemOffer(cell, page, slot, s);
}

// The card counterpart of OfferItemInTrade. The kind is tested before the confirmation state, so a
// card of the wrong kind gets its message and nothing is sent.
void PutCardIntoTrade(int cell, int cardSlot) {
    const int s = LocalTradeSide();
    const User* me = LocalUser();
    if (s < 0 || !me || !IsTradeCell(cell) || cardSlot < 0 || cardSlot >= kCardSlotCount) return;
    if (!me->cards[cardSlot].IsMixableKind()) {
        Box("_TEXT_MSGBOX_CAN_TRADE_ONLY_CHARACTER_CARD__", "캐릭터카드만 교환할수 있습니다");
        return;
    }
    if (AnyTradeSideConfirmed()) {
        SendTradeCommand(kTradeChangeAfterConfirm);
        return;
    }
    if (g_Trade.sides[s].CellFilled(cell)) return;
    g_Trade.lastChangeTime = timeGetTime();
    if (IsCardOfferedByTradeSide(s, cardSlot)) {
        Box("_TEXT_MSGBOX_CAN_NOT_EQUAL_ITEM_DUPLICATE_UPWARD__", "똑같은 아이템을 중복해서 올릴수 없습니다");
        return;
    }
    SendTradeCardOffer(cell, cardSlot, s);
}

// Any sign, space or separator makes the text invalid, and then amount keeps its old value.
bool ParseTradeMoney(const std::string& text, int64_t& amount) {
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // past the field's largest amount the value only has to stay above it
        if (value <= kMoneyFieldMax) value = value * 10 + (c - '0');
    }
    amount = value;
    return true;
}

// Only items are listed under goods, not cards. Item 70 in cell 2 of side 0 reads "0:2:70", and
// flags "1000" means that side 0 alone has accepted.
std::string TradeProbeText() {
    const TradeSide* sides = g_Trade.sides;
    std::string flags;
    for (bool f : {sides[0].accepted, sides[1].accepted, sides[0].confirmed, sides[1].confirmed})
        flags += f ? '1' : '0';
    std::string goods;
    for (int s = 0; s < kTradeSides; ++s)
        for (int cell = 0; cell < kTradeCells; ++cell)
            if (!sides[s].items[cell].IsEmpty())
                goods += (goods.empty() ? "" : ",") + std::to_string(s) + ":" + std::to_string(cell) + ":" +
                         std::to_string(sides[s].items[cell].GetIndex());
    return " side=" + std::to_string(LocalTradeSide()) + " offers=" + std::to_string(sides[0].money) + "," +
           std::to_string(sides[1].money) + " goods=" + (goods.empty() ? "-" : goods) + " flags=" + flags;
}

// Without a local side nothing runs, menu input included. The trade's own clicks and keys are read
// before the menus and the inventory panel get theirs.
void UpdateTradeScreen() {
    const int s = LocalTradeSide();
    if (s < 0) return;
    TakeBack(s);
    Accept(s);
    Confirm(s);
    CancelWhenAsked(s);
    ProcessMenuInput();
    UpdateInventoryPanel(0);
}

// Paints from back to front and also runs the money entry and the chat, so their typing is handled
// only when the screen is drawn.
void DrawTradeScreen() {
    const int s = LocalTradeSide();
    g_SingleModeSprite.Draw(0, 0, 0, kFacingRight);
    for (int side = 0; side < kTradeSides; ++side) DrawSidePanel(side);
    for (int side = 0; side < kTradeSides; ++side) {
        const TradeSideLook& l = kTradeSideLooks[side];
        DrawTextPlain(l.nameX, l.nameY, g_Trade.sideNames[side], kWhite);
    }
    // The money entry comes before RunTradeChat because it decides in this draw whether the chat
    // may use the typed text.
    if (s >= 0) {
        RunMoneyEntry(s);
        const TradeSideLook& l = kTradeSideLooks[s];
        if (g_Trade.moneyEntry)
            DrawInputField(l.moneyX, l.moneyY, kTradeMoneyWidth, MoneyColor(g_Trade.sides[s].money));
    }
    for (int side = 0; side < kTradeSides; ++side)
        DrawMoney(kTradeSideLooks[side].moneyX, kTradeSideLooks[side].moneyY, g_Trade.sides[side].money, false);
    RunTradeChat();
    DrawInventoryPanel(0);
    // Drawn after the inventory panel, so the tooltips of the trade cells lie on top of it.
    for (int side = 0; side < kTradeSides; ++side) DrawCells(side);
    const ItemScreenLayout& layout = g_ItemScreenLayout;
    DrawCloseButton(layout.closeLeft, layout.closeTop, layout.closeRight, layout.closeBottom);
    // The buttons belong to a participant, so they are left out without a local side. This only
    // draws them; Accept and Confirm test the clicks.
    if (s >= 0) {
        const TradeSideLook& l = kTradeSideLooks[s];
        DrawButtonHover(l.acceptLeft, l.acceptTop, l.acceptRight, l.acceptBottom, kAcceptHover, kAcceptPressed,
                        g_SingleModeSprite);
        DrawButtonHover(kTradeConfirmLeft, kTradeConfirmTop, kTradeConfirmRight, kTradeConfirmBottom, kConfirmHover,
                        kConfirmPressed, g_SingleModeSprite);
    }
    GetChatLog(ChatLogId::kTrade).Draw(false);
    // Last, so that an open menu covers the whole window.
    DrawMenus();
}

namespace {

// The local side's cell k (0..4) under the mouse where the inventory drops, -1 none.
int DropCellUnderMouse(int side) {
    // The drop area starts one pixel below the cellY values 94 and 264 in kTradeSideLooks, so the
    // two must move together. Any side but 0 gets the lower row, which is why the callers rule out
    // -1 first.
    const int top = side == 0 ? 95 : 265;
    for (int k = 0; k < kTradeCells; ++k)
        if (IsMouseOver(TradeCellX(k), top, TradeCellX(k) + 39, top + 51)) return k;
    return -1;
}

// An item let go on a cell of the local side is offered; the equipment cells
// under the trade cells still answer, so the drop goes on.
bool DropItemOnTrade(int page, int slot) {
    const int side = LocalTradeSide();
    const int cell = side >= 0 ? DropCellUnderMouse(side) : -1;
    if (cell >= 0) OfferItemInTrade(cell, page, slot);
    return false;
}

// Returning true ends the drop here, even when the card is refused; false leaves it to others when
// it missed the cells or the slot is invalid.
bool DropCardOnTrade(int cardSlot) {
    const int side = LocalTradeSide();
    const int cell = side >= 0 ? DropCellUnderMouse(side) : -1;
    const User* me = LocalUser();
    if (cell < 0 || !me || cardSlot < 0 || cardSlot >= kCardSlotCount) return false;
    // the kind is refused offline too; the rest needs the server
    if (me->cards[cardSlot].IsMixableKind() && !ServerReachable()) return true;
    // A card of the wrong kind also gets this far, because PutCardIntoTrade shows the refusal.
    PutCardIntoTrade(cell, cardSlot);
    return true;
}

}  // namespace

// The screen, its drop handlers and the request menu are registered together; the drop handlers do
// nothing while the player has no trade side.
void InstallTradeWindow() {
    RegisterScreen(kStateTrade, &UpdateTradeScreen, &DrawTradeScreen);
    RegisterScreenDrops(kStateTrade, {.itemDrop = &DropItemOnTrade, .cardDrop = &DropCardOnTrade});
    RegisterMenu(kTradeRequestMenu, &ProcessTradeRequestMenu, &DrawTradeRequestMenu);
}
