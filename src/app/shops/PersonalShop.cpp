#include "app/shops/PersonalShop.h"

#include <limits>
#include <vector>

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
#include "media/ArkArchive.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "online/items/PersonalShopMessages.h"
#include "platform/Clock.h"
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
#include "world/MapClass.h"

namespace {

constexpr int kMenuGateMs = 300;
constexpr int kCaptionWidth = 210, kCaptionLimit = 60;
constexpr int kStallSignWidth = 122;
constexpr int kPriceDigits = 11;

struct Rect {
    int left, top, right, bottom;
};
constexpr Rect kCaptionArea = {23, 76, 326, 122};
constexpr Rect kCaptionButton = {338, 83, 377, 116};
constexpr Rect kCollectButton = {436, 539, 475, 571};
constexpr Rect kPriceButtonRow = {316, 332, 488, 358};
constexpr int kPriceOkX = 316, kPriceCancelX = 407, kPriceButtonsY = 332;
constexpr int kBuyOkX = 316, kBuyCancelX = 407, kBuyButtonsY = 360;
constexpr int kButtonWidth = 81, kButtonHeight = 26;

// Market.spr frames.
enum MarketFrame : int {
    kSellerBackground = 0,
    kBuyerBackground = 1,
    kPriceMenuFrame = 2,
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

Sprite g_stallSheet;
bool g_stallSheetTried = false;

Sprite& Sheet() { return g_SingleModeSprite; }

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
void Box(const char* key, const char* utf8) { ShowMessageBox(Text(key, utf8)); }

PersonalShop& Shop() { return g_PersonalShop; }

bool Clicked(const Rect& r) { return IsMouseClicked(r.left, r.top, r.right, r.bottom); }

const Stall* StallAt(int stall) { return IsStallIndex(stall) ? &Shop().stalls[stall] : nullptr; }

bool OwnStallPreparing() {
    const Stall* own = StallAt(Shop().ownStall);
    return own && own->state == kStallPreparing;
}

bool MenuGateOpen() { return timeGetTime() - MenuChangeTime() > static_cast<uint32_t>(kMenuGateMs); }

int LocalLevel() {
    const User* me = FighterRow(g_localUserIndex);
    return me ? me->level : 0;
}

// The stall picture is not part of the market's data: it has a sheet of its
// own, read the first time the market is drawn. Without it the signs stand alone.
const Sprite* StallSheet() {
    if (!g_stallSheetTried) {
        g_stallSheetTried = true;
        std::vector<uint8_t> bytes;
        if (LoadMemberOrFile(kStallSheetPath, kStallSheetName, ".\\Data\\", kMarketArchive, bytes))
            g_stallSheet.LoadFromMemory(kStallSheetPath, kStallSheetName, bytes);
    }
    return g_stallSheet.GetFrame(0) && g_stallSheet.GetFrame(0)->HasPixels() ? &g_stallSheet : nullptr;
}

void DrawStallPicture(const Sprite& sheet, int sx, int sy, bool silhouette, uint16_t colour) {
    const int left = sx - sheet.GetWidth(0) / 2, top = sy - sheet.GetHeight(0);
    if (!silhouette) {
        sheet.Draw(left, top, 0, kFacingRight);
        return;
    }
    sheet.DrawSilhouette(left - 1, top, 0, kFacingRight, colour);
    sheet.DrawSilhouette(left, top + 1, 0, kFacingRight, colour);
    sheet.DrawSilhouette(left + 1, top, 0, kFacingRight, colour);
}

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

void EditCaption() {
    PersonalShop& shop = Shop();
    Stall* stall = IsStallIndex(shop.viewedStall) ? &shop.stalls[shop.viewedStall] : nullptr;
    if (!stall || shop.titleWait) return;
    if (!shop.titleEditing) {
        shop.savedCaption = stall->caption;
        ClearTextInput();
        stall->caption.clear();
        shop.titleEditing = true;
        return;
    }
    shop.titleEditing = false;
    const std::string typed = TypedText();
    if (typed.empty()) {
        stall->caption = shop.savedCaption;
        return;
    }
    const WordFilter* symbols = GetSymbolFilter();
    if (symbols && !symbols->IsAllowed(typed)) return;
    stall->caption = typed;
    shop.titleWait = true;
    SendStallCaption(shop.viewedStall, typed.c_str());
}

void HandleSlots() {
    PersonalShop& shop = Shop();
    for (int i = 0; i < kPersonalShopSlots; ++i) {
        const int x = ShopSlotX(i), y = ShopSlotY(i);
        if (shop.ownView && shop.sold[i] && IsMouseClicked(x, y, x + 217, y + 38)) {
            shop.ClearSlot(i);
            continue;
        }
        if (MenuDepth() != 0 || !IsMouseClicked(x + 178, y + 5, x + 217, y + 38)) continue;
        if (!shop.ownView) {
            shop.selectedSlot = i;
            OpenMenuIfClosed(kMenuStallBuy);
        } else if (OwnStallPreparing()) {
            SendStallRemove(shop.viewedStall, i);
            shop.ClearSlot(i);
        }
    }
}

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
            DrawItemTooltip(shop.slotItems[i], MouseX() + 300, my + 290 < 601 ? my : 310);
        } else if (!shop.slotCards[i].IsEmpty()) {
            DrawCardTooltip(shop.slotCards[i], true, 0, 0);
        }
        return;
    }
}

struct JewelRow {
    int firstGrade;
    int32_t jewels[4];
    const char* key;
};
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
    const PersonalShop& shop = Shop();
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return false;
    if (shop.slotItems[slot].IsEmpty()) {
        if (!HasFreeCardSlots(1)) {
            Box("_TEXT_MSGBOX_LACK_CARD_BOX__", "카드 함이 부족합니다");
            return false;
        }
        const char* key = nullptr;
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

bool OkOrEnter(int x, int y) {
    return IsMouseClicked(x, y, x + kButtonWidth, y + kButtonHeight) || TakeKeyPress(VK_RETURN);
}

void DrawMenuButtons(int y, int menuSlot) {
    g_ButtonSprite.Draw(kPriceOkX, y, 0, kFacingRight);
    g_ButtonSprite.Draw(kPriceCancelX, y, 3, kFacingRight);
    if (!MenuOnTop(menuSlot)) return;
    DrawButtonHover(kPriceOkX, y, kPriceOkX + kButtonWidth, y + kButtonHeight, 1, 2, g_ButtonSprite);
    DrawButtonHover(kPriceCancelX, y, kPriceCancelX + kButtonWidth, y + kButtonHeight, 4, 5, g_ButtonSprite);
}

Rect StallMenuRow(int r) { return {345, 260 + 23 * r, 455, 278 + 23 * r}; }

}  // namespace

bool ParseStallPrice(const std::string& text, int64_t& price) {
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) return false;
        value = value * 10 + digit;
    }
    price = value;
    return true;
}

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

void UpdateStalls() {
    PersonalShop& shop = Shop();
    const int vx = GetMapViewX(), vy = GetMapViewY();
    for (int i = 0; i < kPersonalShopStalls; ++i) {
        const Stall& s = shop.stalls[i];
        if (s.owner < 0 || s.owner >= kStallOwnerLimit) continue;
        // a stall still being prepared takes no clicks
        if (s.state != kStallOpen || MenuDepth() != 0) continue;
        const int sx = s.x - vx, sy = s.y - vy;
        if (!IsMouseClicked(sx - kStallHalfWidth, sy - kStallHeight, sx + kStallHalfWidth, sy)) continue;
        shop.ownView = false;
        if (s.owner == g_localUserIndex) {
            shop.ownView = true;
            OpenMenuIfClosed(kMenuOwnStall);
        } else {
            SendStallView(i);
        }
        return;
    }
}

void DrawStalls() {
    const PersonalShop& shop = Shop();
    const Sprite* sheet = StallSheet();
    const int vx = GetMapViewX(), vy = GetMapViewY();
    for (int i = 0; i < kPersonalShopStalls; ++i) {
        const Stall& s = shop.stalls[i];
        if (s.owner < 0 || s.owner >= kStallOwnerLimit) continue;
        const int sx = s.x - vx, sy = s.y - vy;
        if (sheet) {
            if (s.owner == g_localUserIndex) DrawStallPicture(*sheet, sx, sy, true, MakeColor16(255, 255, 0));
            if (MenuDepth() == 0 &&
                IsMouseOver(sx - kStallHalfWidth, sy - kStallHeight, sx + kStallHalfWidth, sy))
                DrawStallPicture(*sheet, sx, sy, true, MakeColor16(0, 255, 0));
            DrawStallPicture(*sheet, sx, sy, false, 0);
        }
        const char* sign = s.state == kStallPreparing
                               ? Text("_TEXT_READYING_OPEN_MYSHOP__", "상점오픈을 준비중입니다")
                               : s.caption.c_str();
        DrawTextWrapped(sx - 53, sy - 145, kStallSignWidth, sign, 0);
    }
}

void UpdatePersonalShop() {
    const ItemScreenLayout& l = g_ItemScreenLayout;
    const bool close = IsCloseButtonClicked(l.closeLeft, l.closeTop, l.closeRight, l.closeBottom);
    const bool escape = TakeKeyPress(VK_ESCAPE);
    if ((close || escape) && MenuDepth() == 0) {
        LeaveShop();
        return;
    }
    PersonalShop& shop = Shop();
    if (shop.ownView) {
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
            Sheet().Draw(b.left, b.top, kCollectHover, kFacingRight);
            DrawButtonHover(b.left, b.top, b.right, b.bottom, kCollectHover, kCollectPressed, Sheet());
        }
        DrawTextF(50, 558, "%s", shop.expiryText);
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
    DrawSlotTooltips();
    DrawMenus();
}

void BeginPersonalShopRegister(int slot, int cardFlag, int pageOrCardSlot, int itemSlot) {
    PersonalShop& shop = Shop();
    if (!IsShopSlot(slot)) return;
    if (shop.SlotHoldsGoods(slot)) {
        Box("_TEXT_ALREADY_ADDITEM__", "이미 아이템이 등록되어 있습니다");
        return;
    }
    const Stall* own = StallAt(shop.ownStall);
    if (own && own->state == kStallOpen) {
        Box("_TEXT_NOCHANGE_MYSHOP__", "한번상점을 개설하면 수정이불가능합니다. 다시 개설해 주십시오");
        return;
    }
    const Stall* viewed = StallAt(shop.viewedStall);
    if (!viewed || viewed->owner != g_localUserIndex) return;
    shop.selectedSlot = slot;
    shop.selectedKind = cardFlag ? 1 : 0;
    shop.selectedPage = cardFlag ? -1 : pageOrCardSlot;
    shop.selectedItemSlot = cardFlag ? -1 : itemSlot;
    shop.selectedCardSlot = cardFlag ? pageOrCardSlot : -1;
    ClearTextInput();
    shop.titleEditing = false;
    OpenMenuIfClosed(kMenuStallPrice);
}

void ProcessStallPriceMenu(int menuSlot) {
    if (!MenuOnTop(menuSlot) || g_MessageBox.open) return;
    const Rect& row = kPriceButtonRow;
    if (MouseDown() && !IsMouseOver(row.left, row.top, row.right, row.bottom)) {
        CloseTopMenu();
        return;
    }
    if (OkOrEnter(kPriceOkX, kPriceButtonsY)) {
        if (!MenuGateOpen()) return;
        PersonalShop& shop = Shop();
        int64_t price = 0;
        if (ParseStallPrice(TypedText(), price) && IsShopSlot(shop.selectedSlot)) {
            const bool card = shop.selectedKind == 1;
            shop.slotPrices[shop.selectedSlot] = price;
            SendStallRegister(shop.viewedStall, shop.selectedSlot, shop.selectedKind,
                              card ? shop.selectedCardSlot : shop.selectedPage, shop.selectedItemSlot, price);
        }
        CloseWithClearedInput();
        return;
    }
    if (IsMouseClicked(kPriceCancelX, kPriceButtonsY, kPriceCancelX + kButtonWidth, kPriceButtonsY + kButtonHeight) &&
        timeGetTime() - MenuChangeTime() >= 301)
        CloseTopMenu();
}

void DrawStallPriceMenu(int menuSlot) {
    Sheet().Draw(CenterOnScreenX(240), CenterOnScreenY(142), kPriceMenuFrame, kFacingRight);
    if (!MenuOnTop(menuSlot)) return;
    DrawInputField(369, 279, kPriceDigits, 0xFFFFFF);
    DrawMenuButtons(kPriceButtonsY, menuSlot);
}

void ProcessStallBuyMenu(int menuSlot) {
    if (!MenuOnTop(menuSlot) || g_MessageBox.open) return;
    PersonalShop& shop = Shop();
    const int s = shop.selectedSlot;
    if (!shop.SlotHoldsGoods(s)) {
        // sold meanwhile, or never there
        CloseWithClearedInput();
        return;
    }
    if (OkOrEnter(kBuyOkX, kBuyButtonsY)) {
        if (!MayBuy(s)) {
            CloseWithClearedInput();
            return;
        }
        const Stall* viewed = StallAt(shop.viewedStall);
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
    DrawMenuButtons(kBuyButtonsY, menuSlot);
}

void ProcessOwnStallMenu(int menuSlot) {
    if (!MenuOnTop(menuSlot) || g_MessageBox.open) return;
    PersonalShop& shop = Shop();
    for (int r = 0; r < 3; ++r) {
        const Rect row = StallMenuRow(r);
        if (!Clicked(row)) continue;
        switch (r) {
        case 0:
            shop.viewedStall = shop.ownStall;
            shop.titleEditing = shop.titleWait = false;
            CloseTopMenu();
            shop.ResetListedSources();
            // the view request clears the shown goods and waits for the answer
            SendStallView(shop.viewedStall);
            break;
        case 1:
            shop.viewedStall = shop.ownStall;
            shop.ClearSlots(true);
            shop.ResetListedSources();
            CloseTopMenu();
            SendStallClose(shop.ownStall);
            break;
        default:
            shop.viewedStall = -1;
            CloseTopMenu();
            break;
        }
        return;
    }
}

void DrawOwnStallMenu(int menuSlot) {
    TintBox(337, 246, 462, 341, 30, 30, 30);
    Sprite& world = WorldSheet();
    world.Draw(337, 244, 49, kFacingRight);
    for (int y : {264, 284, 304}) world.Draw(337, y, 50, kFacingRight);
    world.Draw(337, 324, 51, kFacingRight);
    static const char* const kRows[3][2] = {
        {"_TEXT_MYSHOP_IN__", "상점보기"}, {"_TEXT_MYSHOP_CLOSE__", "상점닫기"}, {"_TEXT_MYSHOP_OK__", "닫기"}};
    for (int r = 0; r < 3; ++r) {
        const char* text = Text(kRows[r][0], kRows[r][1]);
        DrawTextCenteredF(400, 264 + 23 * r, "%s", text);
        const Rect row = StallMenuRow(r);
        if (!MenuOnTop(menuSlot) || !IsMouseOver(row.left, row.top, row.right, row.bottom)) continue;
        FillBox(row.left, row.top, row.right, row.bottom, MakeColor16(0, 114, 255));
        DrawTextCenteredF(400, 264 + 23 * r, "%s", text);
        DrawBox(row.left, row.top, row.right, row.bottom, MakeColor16(0, 0, 0));
    }
}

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
    const auto orNone = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
    return " stalls=" + orNone(stalls) + " shop=" + std::to_string(shop.viewedStall) + "," +
           std::to_string(shop.ownStall) + "," + std::to_string(shop.ownView ? 1 : 0) + " goods=" + orNone(goods) +
           " sold=" + orNone(sold) + " earnings=" + std::to_string(shop.earnings);
}

namespace {

// The shop's cell under the mouse where the inventory drops: 14 cells in two
// columns, row by row; -1 none.
int DropCellUnderMouse() {
    for (int cell = 0; cell < kPersonalShopSlots; ++cell) {
        const int x = cell % 2 == 0 ? 23 : 253;
        const int y = 181 + 50 * (cell / 2);
        if (IsMouseOver(x, y, x + 176, y + 44)) return cell;
    }
    return -1;
}

bool DropItemOnShop(int page, int slot) {
    const int cell = DropCellUnderMouse();
    if (cell < 0) return false;
    BeginPersonalShopRegister(cell, 0, page, slot);
    return true;
}

bool DropCardOnShop(int cardSlot) {
    const int cell = DropCellUnderMouse();
    if (cell < 0) return false;
    BeginPersonalShopRegister(cell, 1, cardSlot, -1);
    return true;
}

}  // namespace

void InstallPersonalShop() {
    RegisterScreen(kStatePersonalShop, &UpdatePersonalShop, &DrawPersonalShop);
    RegisterScreenDrops(kStatePersonalShop, {.itemDrop = &DropItemOnShop, .cardDrop = &DropCardOnShop});
    RegisterMenu(kMenuStallPrice, &ProcessStallPriceMenu, &DrawStallPriceMenu);
    RegisterMenu(kMenuStallBuy, &ProcessStallBuyMenu, &DrawStallBuyMenu);
    RegisterMenu(kMenuOwnStall, &ProcessOwnStallMenu, &DrawOwnStallMenu);
}
