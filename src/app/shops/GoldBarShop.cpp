/*
 * Sells goods for gold bars on a screen of its own, with prices taken from the gold-bar list
 * instead of the item table. Open loads the sheet and picks tab 0, and FillGrid copies that tab's
 * group into the goods list shared with the other shops. HandleCashGoodsInput then turns a click
 * on a buy button into the panel's selection and opens the purchase menu. ProcessBuyMenu reads the
 * selection back, looks up its price in the current tab's group and sends the purchase, so tab,
 * goods list and selection have to agree.
 */
#include "app/shops/GoldBarShop.h"

#include <algorithm>
#include <string>

#include "app/items/InventoryPanel.h"
#include "app/shops/NpcShops.h"
#include "app/shops/ShopBuyMenu.h"
#include "items/CashItemPictures.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "items/InventoryPanelState.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemScreen.h"
#include "items/ItemTables.h"
#include "items/ItemTooltip.h"
#include "items/ShopGoods.h"
#include "items/ShopItemList.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "online/items/ItemScreenRequests.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"
#include "world/WorldRows.h"
#include "items/ItemPictures.h"

namespace {

// Tab t takes clicks from x 17 + 67t to 83 + 67t: tab 0 covers 17 to 83 and tab 1 starts at 84, so
// neighbours don't overlap. The pictures start 3 pixels further right than the click boxes.
constexpr int kTabLeft = 17, kTabDrawLeft = 20, kTabStep = 67, kTabTop = 73, kTabRight = 83, kTabBottom = 107;
// Indexed by tab number, as is the hover table below; both need one entry for each tab.
constexpr int kChosenFrames[kGoldBarTabs] = {209, 6, 46, 24, 9, 18, 21};
constexpr int kHoverFrames[kGoldBarTabs] = {208, 5, 45, 23, 8, 17, 20};
constexpr int kBackgroundFrame = 425, kBuyPanelFrame = 426;
constexpr int kPrevX = 182, kNextX = 295, kScrollY = 562;
constexpr COLORREF kPriceColour = 0xF7D4A9;  // (169, 212, 247)
constexpr COLORREF kYellow = 0x00FFFF;
constexpr uint32_t kButtonGateMs = 299;
constexpr int kLackBoxFrames = 60;
// Offsets and lengths are in bytes of the description, not in characters or lines.
constexpr int kScrollStep = 13, kDescriptionShown = 65, kDescriptionBytes = 259;
constexpr int kBuyLeft = 314, kBuyTop = 434, kBuyRight = 395, kBuyBottom = 460;
constexpr int kCancelLeft = 412, kCancelRight = 493;

// Kept from one offered item to the next. DrawBuyMenu clamps it for a shorter description without
// changing the stored value.
int32_t g_scroll = 0;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// The description arrows, drawn as game text (CP949).
const std::string& UpMark() {
    static const std::string mark = plat::Utf8ToCp949("△");
    return mark;
}
const std::string& DownMark() {
    static const std::string mark = plat::Utf8ToCp949("▽");
    return mark;
}

// Null when the item table is missing or doesn't know the item; callers skip such entries.
const ItemInfo* Definition(int32_t item) {
    const ItemInfoTable* table = GameItemTable();
    return table ? table->Find(item) : nullptr;
}

// Looked up again at each call from the current tab, so a change of tab takes effect at once. Null
// when the list is missing or has no group for the tab.
const GoldBarShopItemGroup* TabGroup() {
    const GoldBarShopList* list = GameData::Instance()->GetGoldBarShopList();
    return list ? list->FindGroup(g_ShopGoods.tab) : nullptr;
}

int LocalLevel() {
    const User* me = LocalUser();
    return me ? me->level : 0;
}

int32_t GoldBarsHeld() { return CountUserItem(g_localUserIndex, kGoldBarItem); }

bool MenusClosed() { return MenuDepth() == 0; }

int Digits(int32_t value) { return static_cast<int>(std::to_string(value).size()); }

// -1 stands for all characters, 0 to 11 give a character's name, and other values give an empty
// text.
std::string FighterText(int character) {
    if (character == -1) return Text("_TEXT_ALL_CHARACTER_USE__", "모든캐릭사용");
    if (character < 0 || character > 11) return std::string();
    return CharacterName(character);
}

void Leave() { LeaveShop(false); }

void DrawGoods(const GoldBarShopItemGroup& group) {
    const int level = LocalLevel();
    for (int n = 0; n < kShopGoodsPerPage; ++n) {
        const int32_t item = ShopGoodsAt(g_ShopFirstRow + n);
        const ItemInfo* info = Definition(item);
        if (!info) continue;
        const ItemBase& b = info->Base();
        const ShopCell c = ShopGridCell(n);
        const Sprite& pictures = b.cashUseItemView == 0 ? g_SingleModeSprite : g_CashItemPictures;
        // Pictures come from the sheet loaded by Open, unless the item's cashUseItemView is set;
        // then they come from the cash item pictures.
        pictures.DrawCentered(c.x + 54, c.y + 55, info->spriteIndex2, kFacingRight, true, true);
        if (level < b.requestLevel) TintBox(c.x + 17, c.y + 6, c.x + 92, c.y + 104, 40, 40, 40);
        DrawTextF(c.x + 104, c.y + 11, "%s", info->name);
        const int32_t price = group.GetPrice(item);
        // Right-aligned at x + 203 with 12 pixels a digit: 1500 has four digits and starts at x +
        // 155.
        DrawTextFontF(c.x + 203 - 12 * Digits(price), c.y + 57, kPriceColour, g_FontBold16A, "%d", price);
        const int left = c.x + 170, top = c.y + 80;
        int frame = 9;
        // Frame 9 is the button at rest, 10 under the mouse and 11 while the mouse is held down on
        // it.
        if (IsMouseOver(left, top, left + 59, top + 26)) frame = MouseDown() ? 11 : 10;
        PublicInterfaceSheet().Draw(left, top, frame, kFacingRight);
    }
}

void DrawEntryPanelUnderMouse() {
    for (int n = 0; n < kShopGoodsPerPage; ++n) {
        const int32_t item = ShopGoodsAt(g_ShopFirstRow + n);
        const ShopCell c = ShopGridCell(n);
        if (item < 0 || !IsMouseOver(c.x, c.y, c.x + 98, c.y + 115)) continue;
        DrawItemInfoPanel(item, MouseX(), MouseY(), n, 1);
        return;
    }
}

}  // namespace

namespace GoldBarShop {

int32_t& DescriptionScroll() { return g_scroll; }

// The tab is set before FillGrid, which reads it to find the group. The state changes last, once
// sheet and grid are in place.
void Open() {
    g_SingleModeSprite.Release();
    g_SingleModeSprite.Load(".\\Data\\CashShop.spr", "CashShop.spr", ".\\Data\\", "Sprite0009.ark");
    CloseAllMenus();
    g_ShopGoods.tab = 0;
    FillGrid();
    GAME_SUN = kStateGoldBarShop;
}

// Starts the tab from its first page and drops the panel's selection and whatever it held, so
// nothing picked up under the previous tab carries over. The old goods are cleared before the
// group is looked up; a missing group therefore leaves an empty grid, not the last tab's goods.
void FillGrid() {
    g_ShopFirstRow = 0;
    g_ShopRowsPerPage = kShopGoodsPerPage;
    g_ShopLastPage = 0;
    g_InventoryPanel.selection = -2;
    g_InventoryPanel.itemHeld = false;
    g_InventoryPanel.cardHeld = false;
    g_InventoryPanel.characterCardHeld = false;
    g_InventoryPanel.heldItemLock = false;
    g_ShopGoods.Clear();
    const GoldBarShopItemGroup* group = TabGroup();
    if (!group) return;
    int count = 0, onPage = 0;
    for (int position = 0; position < kShopGoodsCount; ++position) {
        const int32_t item = group->GetItemAt(position);
        if (item == -1 || !Definition(item)) continue;
        // Goods are packed without gaps: skipped positions don't advance count, so the list can be
        // shorter than the group.
        g_ShopGoods.goods[count++] = item;
        // The last page is counted from 0 and rises when an entry starts a new page. With 8
        // entries a page, 8 goods leave it at 0, the 9th makes it 1 and the 17th makes it 2.
        if (++onPage > kShopGoodsPerPage) {
            ++g_ShopLastPage;
            onPage = 1;
        }
    }
}

void Update() {
    ProcessMenuInput();
    HandleCashGoodsInput();
    UpdateInventoryPanel(kPanelItemScreenLayout);
    // An open menu blocks leaving and changing tabs. The calls above still run, and
    // HandleCashGoodsInput checks for open menus itself.
    if (!MenusClosed()) return;
    if (IsCloseButtonClicked(698, 533, 773, 569) || KeyPressed(VK_ESCAPE)) {
        Leave();
        return;
    }
    bool clicked = false;
    for (int t = 0; t < kGoldBarTabs; ++t)
        if (IsMouseClicked(kTabLeft + kTabStep * t, kTabTop, kTabRight + kTabStep * t, kTabBottom)) {
            g_ShopGoods.tab = static_cast<uint8_t>(t);
            clicked = true;
        }
    if (clicked) FillGrid();
}

void Draw() {
    g_SingleModeSprite.Draw(0, 0, kBackgroundFrame, kFacingRight);
    const int tab = g_ShopGoods.tab;
    // The bound keeps a tab number set by another shop from reading past the frame table.
    if (tab < kGoldBarTabs) g_SingleModeSprite.Draw(kTabDrawLeft + kTabStep * tab, kTabTop, kChosenFrames[tab], kFacingRight);
    if (MenusClosed())
        for (int t = 0; t < kGoldBarTabs; ++t)
            DrawButtonHover(kTabDrawLeft + kTabStep * t, kTabTop, kTabRight + kTabStep * t, kTabBottom, kHoverFrames[t],
                            kHoverFrames[t], g_SingleModeSprite);
    DrawCloseButton(698, 533, 773, 569);
    const GoldBarShopItemGroup* group = TabGroup();
    if (!group) return;
    DrawGoods(*group);
    DrawInventoryPanel(kPanelItemScreenLayout);
    DrawScrollButtons(kPrevX, kScrollY, kNextX, kScrollY);
    // Drawn after the goods and the inventory panel so that it lies over them; the menus come
    // later still and cover it.
    DrawEntryPanelUnderMouse();
    DrawTextFontF(17, 561, kYellow, g_FontBold16A, "%s : %d", Text("_TEXT_MY_GOLDUP__", "나의 금괴"), GoldBarsHeld());
    DrawMenus();
}

void ProcessBuyMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    const GoldBarShopItemGroup* group = TabGroup();
    // The offered item isn't passed to the menu; it is the panel's selection, set by
    // HandleCashGoodsInput when the buy button was clicked.
    const int32_t item = g_InventoryPanel.selection;
    const ItemInfo* info = Definition(item);
    if (!group || !info) return;
    // Input within 299 ms of the last menu change is ignored; at 300 ms the buttons answer. This
    // keeps a quick second click from buying or cancelling at once.
    const bool gateOpen = timeGetTime() - MenuChangeTime() > kButtonGateMs;
    if (IsMouseClicked(kBuyLeft, kBuyTop, kBuyRight, kBuyBottom) || TakeKeyPress(VK_RETURN)) {
        if (!gateOpen) return;
        // Closed before the funds are checked, so the menu is gone whether the purchase is sent or
        // the shortage message appears. Holding exactly the price is enough.
        CloseTopMenu();
        if (GoldBarsHeld() < group->GetPrice(item)) {
            ShowMessageBox(Text("_TEXT_MSGBOX_LACK_GOLD__", "금괴가 부족합니다"));
            g_MessageBox.MessageBoxCountdown = kLackBoxFrames;
        } else if (item >= 0) {
            SendShopBuy(item, g_ShopGoods.tab);
        }
        return;
    }
    if (IsMouseClicked(kCancelLeft, kBuyTop, kCancelRight, kBuyBottom)) {
        if (gateOpen) CloseTopMenu();
        return;
    }
    if (IsMouseClicked(513, 315, 527, 328)) g_scroll = std::max(0, g_scroll - kScrollStep);
    if (IsMouseClicked(513, 389, 527, 402)) {
        // The last offset leaves 65 bytes to show. For 100 bytes it is 35, so clicks give 13, 26,
        // then 35. Under 65 bytes it is negative, and the outer max brings the offset back to 0.
        const int last = static_cast<int>(info->description.size()) - kDescriptionShown;
        g_scroll = std::max(0, std::min(g_scroll + kScrollStep, last));
    }
}

void DrawBuyMenu(int slot) {
    const GoldBarShopItemGroup* group = TabGroup();
    const int32_t item = g_InventoryPanel.selection;
    const ItemInfo* info = Definition(item);
    if (!group || !info) return;
    const ItemBase& b = info->Base();
    g_SingleModeSprite.Draw(247, 128, kBuyPanelFrame, kFacingRight);
    if (const Sprite* pictures = LoadedItemPictureSheet())
        pictures->DrawCentered(320, 205, info->spriteIndex, kFacingRight, true, true);
    DrawTextF(412, 158, "%s", info->name);
    DrawTextF(436, 185, "%s", FighterText(b.character));
    DrawTextF(464, 206, "Lv. %d", b.requestLevel);
    const int32_t price = group->GetPrice(item);
    DrawTextF(412, 226, "%d", price);
    DrawTextF(380, 269, "%d", price);
    DrawTextF(380, 292, "%d", GoldBarsHeld());
    const std::string description = info->description.substr(0, kDescriptionBytes);
    const int last = std::max(0, static_cast<int>(info->description.size()) - kDescriptionShown);
    // Two limits apply: the scroll range of the full description and the end of the copy, cut to
    // 259 bytes. For 400 bytes the range ends at 335, but the offset stops at 259, the copy's
    // terminator, so the pointer below never passes the copied text.
    const int offset = std::clamp(g_scroll, 0, std::min(last, static_cast<int>(description.size())));
    DrawTextWrapped(377, 317, 125, description.c_str() + offset, 6);
    DrawTextF(513, 314, "%s", UpMark());
    DrawTextF(513, 388, "%s", DownMark());
    g_ButtonSprite.Draw(kBuyLeft, kBuyTop, 36, kFacingRight);
    g_ButtonSprite.Draw(kCancelLeft, kBuyTop, 3, kFacingRight);
    (void)slot;
    DrawButtonHover(kBuyLeft, kBuyTop, kBuyRight, kBuyBottom, 37, 38, g_ButtonSprite);
    DrawButtonHover(kCancelLeft, kBuyTop, kCancelRight, kBuyBottom, 4, 5, g_ButtonSprite);
}

void Install() {
    RegisterScreen(kStateGoldBarShop, &Update, &Draw);
    // HandleCashGoodsInput opens the common purchase menu without knowing which shop it serves;
    // this registration puts the gold-bar handlers behind it in this state.
    RegisterOwnBuyMenu(kStateGoldBarShop, &ProcessBuyMenu, &DrawBuyMenu);
}

}  // namespace GoldBarShop
