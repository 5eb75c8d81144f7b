/*
 * Runs the screen of one market stall, as its owner or as a buyer sees it. An update handles
 * leaving first, then the owner's caption and collect buttons, the slots, the menus and the
 * inventory panel; the draw paints from back to front. Everything works on the one object from
 * ThePersonalShop, where ownView picks the side and viewedStall the row. A buyer's click stores
 * selectedSlot and opens the buy menu, which tests the slot again before it sends a request. Goods
 * dropped from the inventory start the listing instead. InstallPersonalShop hooks all of this to
 * the screen state.
 */
#include "app/shops/PersonalShop.h"

#include "app/items/InventoryPanel.h"
#include "app/items/ScreenDrops.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "items/Card.h"
#include "items/InventoryPanelState.h"
#include "items/Item.h"
#include "items/ItemPictures.h"
#include "items/ItemScreen.h"
#include "items/ItemTooltip.h"
#include "items/PersonalShop.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "online/items/PersonalShopMessages.h"
#include "player/ItemQueries.h"
#include "player/ItemTooltipDraw.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/InputField.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"
#include "ui/WordFilter.h"

namespace {

constexpr int kCaptionWidth = 210, kCaptionLimit = 60;

// Screen corners in pixels; right and bottom are coordinates, not a width and height.
struct Rect {
    int left, top, right, bottom;
};
constexpr Rect kCaptionArea = {23, 76, 326, 122};
constexpr Rect kCaptionButton = {338, 83, 377, 116};
constexpr Rect kCollectButton = {436, 539, 475, 571};
constexpr int kBuyOkX = 316, kBuyCancelX = 407, kBuyButtonsY = 360;
constexpr int kButtonWidth = 81, kButtonHeight = 26;

// Market.spr frames.
enum MarketFrame : int {
    kSellerBackground = 0,
    kBuyerBackground = 1,
    kBuyMenuFrame = 3,
    kCaptionHover = 4,
    kCaptionPressed = 5,
    kCollectHover = 6,
    kCollectPressed = 7,
    kBuyButton = 8,
    kBuyHover = 9,
    kBuyPressed = 10,
    kRemoveButton = 11,
    kRemoveHover = 12,
    kRemovePressed = 13,
    kSoldShade = 14,
    kSoldMark = 15,
};

// The MarketFrame numbers fit only while this sprite holds Market.spr. The object is shared: the
// NPC purchase menu draws article pictures from it too.
Sprite& Sheet() { return g_SingleModeSprite; }

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
void Box(const char* key, const char* utf8) { ShowMessageBox(Text(key, utf8)); }

PersonalShop& Shop() { return ThePersonalShop(); }

bool Clicked(const Rect& r) { return IsMouseClicked(r.left, r.top, r.right, r.bottom); }

// Null for an index outside the market, so callers can pass a viewedStall of -1 and test just the
// pointer.
const Stall* StallAt(int stall) { return IsStallIndex(stall) ? &Shop().stalls[stall] : nullptr; }

// Both the seller's remove buttons and the opening of the stall on leaving depend on this. Once
// the stall is open, its goods can no longer be taken out through the slots.
bool OwnStallPreparing() {
    const Stall* own = StallAt(Shop().ownStall);
    return own && own->state == kStallPreparing;
}

// Gives 0 while the local player has no row, so goods with a required level above 0 are then
// tinted as out of reach.
int LocalLevel() {
    const User* me = FighterRow(g_localUserIndex);
    return me ? me->level : 0;
}

// The stall is marked open at once, without waiting for an answer, so leaving again does not send
// the request twice. viewedStall goes back to -1, which makes StallAt return null until another
// shop is viewed.
void LeaveShop() {
    CloseAllMenus();
    PersonalShop& shop = Shop();
    if (shop.ownView && IsStallIndex(shop.ownStall) && OwnStallPreparing()) {
        // leaving the seller view while preparing is what opens the stall
        shop.stalls[shop.ownStall].state = kStallOpen;
        SendStallOpen(shop.ownStall);
    }
    shop.viewedStall = -1;
    GAME_SUN = kStateZone;
}

// Works as a toggle: the first call starts the editing, the next one takes what was typed. Nothing
// happens without a viewed stall or while titleWait shows that an earlier caption is still under
// way.
void EditCaption() {
    PersonalShop& shop = Shop();
    Stall* stall = IsStallIndex(shop.viewedStall) ? &shop.stalls[shop.viewedStall] : nullptr;
    if (!stall || shop.titleWait) return;
    if (!shop.titleEditing) {
        // The old caption has to be saved before the clear below, as it is what an empty entry
        // brings back.
        shop.savedCaption = stall->caption;
        ClearTextInput();
        stall->caption.clear();
        shop.titleEditing = true;
        return;
    }
    shop.titleEditing = false;
    const std::string typed = TypedText();
    // Confirming with nothing typed counts as a cancel: the saved caption returns and no request
    // goes out.
    if (typed.empty()) {
        stall->caption = shop.savedCaption;
        return;
    }
    const WordFilter* symbols = GetSymbolFilter();
    if (symbols && !symbols->IsAllowed(typed)) return;
    stall->caption = typed;
    // The new caption shows immediately, and titleWait blocks further edits here and in
    // UpdatePersonalShop.
    shop.titleWait = true;
    SendStallCaption(shop.viewedStall, typed.c_str());
}

void HandleSlots() {
    PersonalShop& shop = Shop();
    for (int i = 0; i < kPersonalShopSlots; ++i) {
        const int x = ShopSlotX(i), y = ShopSlotY(i);
        // A click anywhere on a sold slot, 217 by 38 pixels, clears it for the owner, even with a
        // menu open. The continue keeps that click from also counting for the remove button, which
        // lies inside the same rectangle.
        if (shop.ownView && shop.sold[i] && IsMouseClicked(x, y, x + 217, y + 38)) {
            shop.ClearSlot(i);
            continue;
        }
        // Slot 5 has its corner at 253, 281, so its button spans 431 to 470 across and 286 to 319
        // down. An open menu blocks these buttons, since it may lie over them.
        if (MenuDepth() != 0 || !IsMouseClicked(x + 178, y + 5, x + 217, y + 38)) continue;
        if (!shop.ownView) {
            // The slot is not tested for goods here; ProcessStallBuyMenu closes the menu again
            // when it is empty. The slot must be stored before the menu opens, because the menu
            // reads it from the shop.
            shop.selectedSlot = i;
            OpenMenuIfClosed(kMenuStallBuy);
        } else if (OwnStallPreparing()) {
            SendStallRemove(shop.viewedStall, i);
            // The slot empties on this side right after the request is sent, so the goods vanish
            // without waiting for the reply.
            shop.ClearSlot(i);
        }
    }
}

// An item takes precedence over a card, and a slot with neither draws nothing. The count appears
// from 2 upwards. The red tint for a level too low applies to items alone.
void DrawGoods(int x, int y, const Item& item, const Card& card, int64_t price) {
    if (!item.IsEmpty()) {
        DrawItemIcon(x + 4, y + 2, item.GetSpriteIndex(), item.GetUseType(), item.GetType(), item.GetIndex());
        if (const char* name = item.GetName()) DrawTextF(x + 47, y + 5, "%s", name);
        DrawMoney(x + 135, y + 24, price, true);
        if (item.GetCount() > 1) DrawTextCenteredF(x + 24, y + 28, "%d", item.GetCount());
        if (LocalLevel() < item.GetRequiredLevel()) TintBox(x + 4, y + 2, x + 43, y + 41, 80, 20, 20);
    } else if (!card.IsEmpty()) {
        DrawTextF(x + 47, y + 5, "%s", card.GetName());
        DrawMoney(x + 135, y + 24, price, true);
        DrawCardIcon(x + 4, y + 2, card);
    }
}

void DrawSlots() {
    const PersonalShop& shop = Shop();
    for (int i = 0; i < kPersonalShopSlots; ++i) {
        const int x = ShopSlotX(i), y = ShopSlotY(i);
        DrawGoods(x, y, shop.slotItems[i], shop.slotCards[i], shop.slotPrices[i]);
        if (shop.SlotHoldsGoods(i)) {
            const int bx = x + 178, by = y + 5;
            if (!shop.ownView) {
                Sheet().Draw(bx, by, kBuyButton, kFacingRight);
                DrawButtonHover(bx, by, x + 217, y + 38, kBuyHover, kBuyPressed, Sheet());
            } else if (OwnStallPreparing()) {
                Sheet().Draw(bx, by, kRemoveButton, kFacingRight);
                DrawButtonHover(bx, by, x + 217, y + 38, kRemoveHover, kRemovePressed, Sheet());
            }
        }
        // A sold slot is drawn from the owner's own copies, under a shade and a mark. The price
        // still comes from slotPrices, so that value must last as long as sold[i] is set.
        if (shop.ownView && shop.sold[i]) {
            DrawGoods(x, y, shop.ownerItems[i], shop.ownerCards[i], shop.slotPrices[i]);
            Sheet().DrawAlpha(x, y, kSoldShade, kFacingRight, 150);
            Sheet().Draw(x, y + 3, kSoldMark, kFacingRight);
        }
    }
}

void DrawSlotTooltips() {
    const PersonalShop& shop = Shop();
    for (int i = 0; i < kPersonalShopSlots; ++i) {
        const int x = ShopSlotX(i), y = ShopSlotY(i);
        if (!IsMouseOver(x + 4, y + 2, x + 43, y + 41)) continue;
        if (!shop.slotItems[i].IsEmpty()) {
            const int my = MouseY();
            // Keeps a tooltip of 290 pixels on the 600 line screen: at mouse y 310 the sum is 600
            // and y stays, while from 311 on the tooltip is held at 310.
            DrawItemTooltip(shop.slotItems[i], MouseX() + 300, my + 290 < 601 ? my : 310);
        } else if (!shop.slotCards[i].IsEmpty()) {
            DrawCardTooltip(shop.slotCards[i], true, 0, 0);
        }
        // The icons do not overlap, so the search ends at the first one under the mouse, even when
        // its slot is empty.
        return;
    }
}

// One grade step: any one of the jewels satisfies it, and 0 fills an unused place. The key names
// the refusal message.
struct JewelRow {
    int firstGrade;
    int32_t jewels[4];
    const char* key;
};
// Must stay sorted from the highest grade down, because HasJewelForCardGrade stops at the first
// row the grade reaches.
constexpr JewelRow kJewelRows[] = {
    {8, {278, 1612, 5018, 0}, "_TEXT_MSGBOX_MUSTBE_HAVE_LEGENDJEWEL_USER__"},
    {7, {277, 1611, 5017, 0}, "_TEXT_MSGBOX_MUSTBE_HAVE_MYTHJEWEL_USER__"},
    {6, {276, 1610, 5016, 20207}, "_TEXT_MSGBOX_MUSTBE_HAVE_HEROJEWEL_USER__"},
    {5, {275, 1609, 5015, 20206}, "_TEXT_MSGBOX_MUSTBE_HAVE_EPICJEWEL_USER__"},
    {4, {274, 1608, 5014, 20205}, "_TEXT_MSGBOX_MUSTBE_HAVE_UNIQUEJEWEL_USER__"},
};

void CloseWithClearedInput() {
    ClearTextInput();
    CloseTopMenu();
}

// The buy menu's checks, in order; false with the refusal shown.
bool MayBuy(int slot) {
    // The slot indexes the arrays directly, so call this only after SlotHoldsGoods has accepted
    // it. An empty item then means that the goods are a card, which needs room among the cards and
    // a jewel instead of an inventory slot.
    const PersonalShop& shop = Shop();
    const User* me = FighterRow(g_localUserIndex);
    // Without a row for the local player there is no money to compare, so the purchase is refused
    // without a message.
    if (!me) return false;
    if (shop.slotItems[slot].IsEmpty()) {
        if (!HasFreeCardSlots(1)) {
            Box("_TEXT_MSGBOX_LACK_CARD_BOX__", "카드 함이 부족합니다");
            return false;
        }
        const char* key = nullptr;
        // On refusal the call fills key from the matching row, so key is not null when the box is
        // shown.
        if (!HasJewelForCardGrade(shop.slotCards[slot].GetGrade(), &key)) {
            Box(key, "");
            return false;
        }
    } else if (!HasFreeInventorySlot()) {
        Box("_TEXT_MSGBOX_LACK_INVENTORY_SPACE2__", "보관함 공간이 부족합니다");
        return false;
    }
    if (me->money < shop.slotPrices[slot]) {
        Box("_TEXT_MSGBOX_LACK_TUBO__", "투보가 부족합니다");
        return false;
    }
    return true;
}

}  // namespace

// Grade 6 skips the rows for 8 and 7 and is decided by its own: one of 276, 1610, 5016 or 20207 is
// enough, while 277 from the row above does not count. Grade 9 falls under the row for 8. Grade 3
// reaches no row and passes. refusalKey may be null and is left untouched on success.
bool HasJewelForCardGrade(int grade, const char** refusalKey) {
    for (const JewelRow& row : kJewelRows) {
        if (grade < row.firstGrade) continue;
        for (int32_t jewel : row.jewels)
            if (jewel > 0 && CountUserItem(g_localUserIndex, jewel) > 0) return true;
        if (refusalKey) *refusalKey = row.key;
        return false;
    }
    return true;
}

void UpdatePersonalShop() {
    const ItemScreenLayout& l = g_ItemScreenLayout;
    const bool close = IsCloseButtonClicked(l.closeLeft, l.closeTop, l.closeRight, l.closeBottom);
    const bool escape = TakeKeyPress(VK_ESCAPE);
    // With a menu open neither the close button nor Escape leaves the shop; the frame goes on to
    // the menus.
    if ((close || escape) && MenuDepth() == 0) {
        LeaveShop();
        return;
    }
    PersonalShop& shop = Shop();
    if (shop.ownView) {
        // The caption text and its button do the same thing, so either one starts the edit and
        // either one confirms it.
        if (!shop.titleWait && (Clicked(kCaptionArea) || Clicked(kCaptionButton))) EditCaption();
        if (Clicked(kCollectButton)) SendStallCollect();
    }
    HandleSlots();
    ProcessMenuInput();
    UpdateInventoryPanel(kPanelItemScreenLayout);
}

void DrawPersonalShop() {
    const PersonalShop& shop = Shop();
    Sheet().Draw(0, 0, shop.ownView ? kSellerBackground : kBuyerBackground, kFacingRight);
    if (shop.ownView) {
        DrawTextF(314, 558, "%d", shop.earnings);
        DrawButtonHover(kCollectButton.left, kCollectButton.top, kCollectButton.right, kCollectButton.bottom,
                        kCollectHover, kCollectPressed, Sheet());
        const Rect& b = kCaptionButton;
        if (!shop.titleEditing) {
            DrawButtonHover(b.left, b.top, b.right, b.bottom, kCaptionHover, kCaptionPressed, Sheet());
        } else {
            // During an edit the caption button borrows the collect button's frames, which have
            // the same width of 39 pixels, to look held down.
            Sheet().Draw(b.left, b.top, kCollectHover, kFacingRight);
            DrawButtonHover(b.left, b.top, b.right, b.bottom, kCollectHover, kCollectPressed, Sheet());
        }
        DrawTextF(50, 558, "%s", shop.expiryText);
        // The input field and the caption below share the corner 28, 80. They do not overprint,
        // because EditCaption empties the caption when editing starts.
        if (shop.titleEditing) DrawInputFieldWrapped(28, 80, kCaptionLimit, kCaptionWidth);
    }
    if (const Stall* stall = StallAt(shop.viewedStall)) {
        DrawTextFontF(28, 34, 0xFFFFFF, g_FontBold16A, "%s 's Personal Shop", stall->ownerName);
        if (!stall->caption.empty()) DrawTextWrapped(28, 80, kCaptionWidth, stall->caption.c_str(), 0);
    }
    const ItemScreenLayout& l = g_ItemScreenLayout;
    PublicInterfaceSheet().Draw(l.closeLeft, l.closeTop, 3, kFacingRight);
    DrawButtonHover(l.closeLeft, l.closeTop, l.closeRight, l.closeBottom, 4, 5, PublicInterfaceSheet());
    DrawSlots();
    DrawInventoryPanel(kPanelItemScreenLayout);
    // Tooltips come after the inventory panel, which they may overlap, and the menus come last to
    // cover both.
    DrawSlotTooltips();
    DrawMenus();
}

void ProcessStallBuyMenu(int menuSlot) {
    // An open message box holds the menu still, so Enter meant for the box cannot also buy.
    if (!MenuOnTop(menuSlot) || g_MessageBox.open) return;
    PersonalShop& shop = Shop();
    const int s = shop.selectedSlot;
    // Tested on each pass before any click, since the goods can go while the menu is open. MayBuy
    // relies on this test.
    if (!shop.SlotHoldsGoods(s)) {
        // sold meanwhile, or never there
        CloseWithClearedInput();
        return;
    }
    if (StallMenuOkOrEnter(kBuyOkX, kBuyButtonsY)) {
        if (!MayBuy(s)) {
            CloseWithClearedInput();
            return;
        }
        const Stall* viewed = StallAt(shop.viewedStall);
        // The owner goes along with the stall and slot numbers, so the request says whose goods
        // were on view. The menu closes without waiting for the result.
        if (viewed) SendStallBuy(shop.viewedStall, s, viewed->owner);
        CloseWithClearedInput();
        return;
    }
    if (IsMouseClicked(kBuyCancelX, kBuyButtonsY, kBuyCancelX + kButtonWidth, kBuyButtonsY + kButtonHeight))
        CloseTopMenu();
}

void DrawStallBuyMenu(int menuSlot) {
    const PersonalShop& shop = Shop();
    Sheet().Draw(CenterOnScreenX(240), CenterOnScreenY(196), kBuyMenuFrame, kFacingRight);
    const User* me = FighterRow(g_localUserIndex);
    DrawTextF(361, 313, "%d", me ? me->money : 0);
    const int s = shop.selectedSlot;
    // Drawing can come before ProcessStallBuyMenu has dropped a bad slot, so the index is checked
    // here before it reaches the arrays.
    if (IsShopSlot(s)) {
        DrawTextF(361, 291, "%d", shop.slotPrices[s]);
        const Item& item = shop.slotItems[s];
        if (!item.IsEmpty()) {
            DrawItemIcon(313, 243, item.GetSpriteIndex(), item.GetUseType(), item.GetType(), item.GetIndex());
            if (const char* name = item.GetName()) DrawTextF(368, 253, "%s", name);
        } else if (!shop.slotCards[s].IsEmpty()) {
            DrawCardIcon(313, 243, shop.slotCards[s]);
        }
    }
    DrawStallMenuButtons(kBuyButtonsY, menuSlot);
}

// A card is listed with item -1, so goods=2:-1:500 is a card in slot 2 at a price of 500. Stalls
// without an owner are left out.
std::string PersonalShopProbeText() {
    const PersonalShop& shop = Shop();
    std::string stalls, goods, sold;
    for (int i = 0; i < kPersonalShopStalls; ++i)
        if (shop.stalls[i].owner >= 0)
            stalls += (stalls.empty() ? "" : ",") + std::to_string(i) + ":" + std::to_string(shop.stalls[i].owner) +
                      ":" + std::to_string(shop.stalls[i].state);
    for (int i = 0; i < kPersonalShopSlots; ++i) {
        if (shop.SlotHoldsGoods(i))
            goods += (goods.empty() ? "" : ",") + std::to_string(i) + ":" +
                     std::to_string(shop.slotItems[i].IsEmpty() ? -1 : shop.slotItems[i].GetIndex()) + ":" +
                     std::to_string(shop.slotPrices[i]);
        if (shop.sold[i]) sold += (sold.empty() ? "" : ",") + std::to_string(i);
    }
    // An empty list becomes "-", so every key in the text is followed by a value.
    const auto orNone = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
    return " stalls=" + orNone(stalls) + " shop=" + std::to_string(shop.viewedStall) + "," +
           std::to_string(shop.ownStall) + "," + std::to_string(shop.ownView ? 1 : 0) + " goods=" + orNone(goods) +
           " sold=" + orNone(sold) + " earnings=" + std::to_string(shop.earnings);
}

namespace {

// The shop's cell under the mouse where the inventory drops: 14 cells in two
// columns, row by row; -1 none.
int DropCellUnderMouse() {
    // Cell 5 starts at 253, 281, the same corner as slot 5 of ShopSlotX and ShopSlotY; change both
    // together. The width of 176 stops short of the slot's button at 178, and the height of 44
    // leaves 6 pixels between rows that accept no drop.
    for (int cell = 0; cell < kPersonalShopSlots; ++cell) {
        const int x = cell % 2 == 0 ? 23 : 253;
        const int y = 181 + 50 * (cell / 2);
        if (IsMouseOver(x, y, x + 176, y + 44)) return cell;
    }
    return -1;
}

// The second argument of BeginRegister tells the kinds apart: 0 for an item, found by page and
// slot, and 1 for a card, found by its card slot alone. Off the cells nothing starts and the
// result is false.
bool DropItemOnShop(int page, int slot) {
    const int cell = DropCellUnderMouse();
    if (cell < 0) return false;
    Shop().BeginRegister(cell, 0, page, slot);
    return true;
}

bool DropCardOnShop(int cardSlot) {
    const int cell = DropCellUnderMouse();
    if (cell < 0) return false;
    Shop().BeginRegister(cell, 1, cardSlot, -1);
    return true;
}

}  // namespace

void InstallPersonalShop() {
    RegisterScreen(kStatePersonalShop, &UpdatePersonalShop, &DrawPersonalShop);
    RegisterScreenDrops(kStatePersonalShop, {.itemDrop = &DropItemOnShop, .cardDrop = &DropCardOnShop});
    // The price and own-stall menus are methods of the shop, so small lambdas adapt them to plain
    // functions and fetch the shop at each call.
    RegisterMenu(
        kMenuStallPrice, [](int slot) { Shop().ProcessPriceMenu(slot); }, [](int slot) { Shop().DrawPriceMenu(slot); });
    RegisterMenu(kMenuStallBuy, &ProcessStallBuyMenu, &DrawStallBuyMenu);
    RegisterMenu(
        kMenuOwnStall, [](int slot) { Shop().ProcessStallMenu(slot); }, [](int slot) { Shop().DrawStallMenu(slot); });
}
