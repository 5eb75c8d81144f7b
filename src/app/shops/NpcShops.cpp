/*
 * Runs the item, clothes, fishing and magic shops and supplies the goods grid that the cash and
 * gold-bar shops build on. An opener picks a tab, builds the goods list, loads the shop's sheet
 * and starts the shop music. Each update then handles menus, inventory panel and leaving before
 * the shop's own goods input. A chosen entry is recorded in the inventory panel and the goods
 * list, where the purchase menu finds it. Drawing and input both take their positions from the
 * same cell functions and the shared first row, so a picture and its button stay together.
 */
#include "app/shops/NpcShops.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/items/InventoryPanel.h"
#include "app/items/ItemScreens.h"
#include "app/shops/ShopBuyMenu.h"
#include "items/CashItemPictures.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "items/InventoryPanelState.h"
#include "items/ItemInfo.h"
#include "items/ItemListStrip.h"
#include "items/ItemTables.h"
#include "items/ItemTooltip.h"
#include "items/ShopGoods.h"
#include "media/LabelLog.h"
#include "media/CSound.h"
#include "media/Draw16.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"
#include "world/MapInfo.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "items/ItemPictures.h"

namespace {

// The layout's close button and shop grid.
constexpr int kCloseLeft = 698, kCloseTop = 533, kCloseRight = 773, kCloseBottom = 569;
// Two columns, at x 15 and 252, with rows 113 apart. kGridLastX is the right column itself: a step
// beyond it starts the next row.
constexpr int kGridFirstX = 15, kGridFirstY = 110, kGridLastX = 252, kGridStepX = 237, kGridStepY = 113;
constexpr int kClothesFirstY = 211;
constexpr int kPrevX = 182, kNextX = 295, kScrollY = 562;
constexpr COLORREF kPriceColour = 0xF7D4A9;
constexpr int kBuyMenuLockMenu = 28;
constexpr int kItemShopZoneA = 527, kItemShopZoneB = 528;
// A buy click in the cash grid must come more than this long after the last accepted click.
constexpr uint32_t kCashClickGapMs = 299;

struct ShopSheet {
    const char* path;
    const char* member;
};
constexpr ShopSheet kItemShopSheet = {".\\Data\\ItemShop.spr", "ItemShop.spr"};
constexpr ShopSheet kItemShop2Sheet = {".\\Data\\ItemShop2.spr", "ItemShop2.spr"};
constexpr ShopSheet kClothesShopSheet = {".\\Data\\ClothsShop.spr", "ClothsShop.spr"};
constexpr ShopSheet kFishingShopSheet = {".\\Data\\FishingShop.spr", "FishingShop.spr"};
constexpr ShopSheet kMagicShopSheet = {".\\Data\\MagicShop.spr", "MagicShop.spr"};
constexpr const char* kShopArchive = "Sprite0010.ark";

Sprite& Sheet() { return g_SingleModeSprite; }

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

const ItemInfo* Definition(int32_t item) {
    const ItemInfoTable* table = GameItemTable();
    return table ? table->Find(item) : nullptr;
}

int LocalLevel() {
    const User* me = LocalUser();
    return me ? me->level : 0;
}

bool MenusClosed() { return MenuDepth() == 0; }

// The single-mode sheet is shared between screens, so the previous screen's pictures are released
// before this shop's are loaded.
void LoadShopSheet(const ShopSheet& s) {
    Sheet().Release();
    Sheet().Load(s.path, s.member, ".\\Data\\", kShopArchive);
}

// The tab goes first: BuildShopGoodsList takes no argument and has to find the chosen tab in
// g_ShopGoods.
void Prepare(int tab, const ShopSheet& sheet) {
    g_ShopGoods.tab = static_cast<uint8_t>(tab);
    BuildShopGoodsList();
    LoadShopSheet(sheet);
    PlayMusicTrack(kShopMusicTrack, -1);
}

// A change of tab within an open shop; sheet and music stay as Prepare left them.
void SelectTab(int tab) {
    g_ShopGoods.tab = static_cast<uint8_t>(tab);
    BuildShopGoodsList();
}

}  // namespace

// Returns to the field and puts the zone's own music back. Escape is used up first, so the press
// that left the shop isn't seen again by the field. The state changes before the zone lookup: if
// the zone, its project name or its track can't be found, the player is still back in the field
// and only the music is left alone.
void LeaveShop(bool forceMusic) {
    ConsumeKeyPress(VK_ESCAPE);
    CloseAllMenus();
    GAME_SUN = kStateZone;
    const ZoneRecord* record = g_MapInfo ? FindZone(g_MapInfo->zone) : nullptr;
    if (!record || record->PROJECT.empty()) return;
    // A temporary map, loaded just to learn the zone's track number; the live map is touched only
    // in its playingTrack below. Reaching this point proves g_MapInfo is set, since without it
    // record would be null.
    MapInfo info;
    const std::string path = ".\\data\\" + record->PROJECT;
    info.LoadInfo(path.c_str(), record->PROJECT.c_str(), ".\\Data\\", "TubData.ark");
    if (info.musicTrack < 0) return;
    // Both remembered tracks are set to -1, which can't equal the track asked for next, as
    // negative tracks have already returned.
    g_CurrentMusicTrack = -1;
    g_MapInfo->playingTrack = -1;
    if (forceMusic)
        ForceMusicTrack(info.musicTrack);
    else
        PlayMusicTrack(info.musicTrack, 0);
}

namespace {

// The common start of a shop's update; false when the shop was left.
bool UpdateShopFrame(bool leaveOnlyWithoutMenus, bool forceMusic) {
    ProcessMenuInput();
    UpdateInventoryPanel(kPanelItemScreenLayout);
    // The item shop passes true, so its close button and Escape wait until no menu is open. The
    // other three can be left from over a menu, which LeaveShop then closes.
    if (leaveOnlyWithoutMenus && !MenusClosed()) return true;
    if (IsMouseClicked(kCloseLeft, kCloseTop, kCloseRight, kCloseBottom) || KeyPressed(VK_ESCAPE)) {
        LeaveShop(forceMusic);
        return false;
    }
    return true;
}

struct Rect {
    int left, top, right, bottom;
};
// The button's box lies 170 right of and 80 below the cell's corner and is 59 by 26 pixels.
// Drawing, hover and clicks all use it, so moving it here moves all three.
Rect BuyButton(ShopCell c) { return {c.x + 170, c.y + 80, c.x + 229, c.y + 106}; }
bool Over(const Rect& r) { return IsMouseOver(r.left, r.top, r.right, r.bottom); }
bool Clicked(const Rect& r) { return IsMouseClicked(r.left, r.top, r.right, r.bottom); }
// The double click is used up only when it falls inside the box; one elsewhere is left for other
// handlers.
bool DoubleClickedIn(int left, int top, int right, int bottom) {
    if (!MouseDoubleClicked() || !IsMouseOver(left, top, right, bottom)) return false;
    ConsumeMouseDoubleClick();
    return true;
}

// The entries shown from the first one; the goods input of the fishing and
// clothes shops: a double click on the entry or its buy button.
void PickEntries(int shown, ShopCell (*cell)(int)) {
    for (int n = 0; n < shown; ++n) {
        // A position counts from the start of the goods list, n from the top of the page: with
        // first row 8, the third entry shown is position 10.
        const int position = g_ShopFirstRow + n;
        if (ShopGoodsAt(position) < 0 || !MenusClosed()) continue;
        const ShopCell c = cell(n);
        if (DoubleClickedIn(c.x, c.y, c.x + 98, c.y + 110) || Clicked(BuyButton(c))) {
            OfferShopEntry(position);
            return;
        }
    }
}

// The page buttons under the lists of the clothes and fishing shops.
void PageButtons(int step, bool canGoOn) {
    if (!MenusClosed()) return;
    if (IsMouseClicked(130, 555, 166, 575)) {
        g_ShopFirstRow = static_cast<int16_t>(std::max(0, g_ShopFirstRow - step));
        return;
    }
    if (canGoOn && IsMouseClicked(335, 555, 371, 575)) g_ShopFirstRow = static_cast<int16_t>(g_ShopFirstRow + step);
}

void DrawBuyButton(ShopCell c) {
    const Rect r = BuyButton(c);
    const Sprite& sheet = PublicInterfaceSheet();
    int frame = 9;
    if (Over(r)) frame = MouseDown() ? 11 : 10;
    sheet.Draw(r.left, r.top, frame, kFacingRight);
}

// Counts the characters a price takes up, a minus sign included: 1500 gives 4 and -45 gives 3. The
// 64-bit copy is needed because the lowest int32 value has no positive counterpart in 32 bits.
int Digits(int32_t value) {
    int n = value < 0 ? 2 : 1;
    for (int64_t v = value < 0 ? -int64_t{value} : value; v >= 10; v /= 10) ++n;
    return n;
}

// Keeps the right end at x + 203 for any length of price: 1500 starts at x + 155 with 12 pixels a
// digit and at x + 163 with 10.
void DrawPrice(ShopCell c, int32_t price, int perDigit, int dy) {
    DrawTextFontF(c.x + 203 - perDigit * Digits(price), c.y + dy, kPriceColour, g_FontBold10, "%d", price);
}

void DrawItemPicture(const ItemInfo& info, int cx, int cy) {
    if (const Sprite* pictures = LoadedItemPictureSheet())
        pictures->DrawCentered(cx, cy, info.spriteIndex, kFacingRight, true, true);
}

void DrawCloseButton() {
    PublicInterfaceSheet().Draw(kCloseLeft, kCloseTop, 3, kFacingRight);
    DrawButtonHover(kCloseLeft, kCloseTop, kCloseRight, kCloseBottom, 4, 5, PublicInterfaceSheet());
}

void DrawTab(int x, int y, int frame) { Sheet().Draw(x, y, frame, kFacingRight); }

// The tabs of a shop: its hover frames while no menu is open, then the frame
// of the chosen tab.
struct TabLook {
    int tab, x, y, hoverFrame, chosenFrame, right, bottom;
    int hitLeft = 0;  // where the box starts when not at the picture's x
    // The clothes shop's tab 7 needs this: its picture stands at 101 but its box starts at 100. A
    // hitLeft of 0 means that the box starts at the picture.
    int Left() const { return hitLeft ? hitLeft : x; }
};
void DrawTabs(const TabLook* tabs, int count, bool hoverWithMenus) {
    for (int i = 0; i < count; ++i) {
        const TabLook& t = tabs[i];
        if ((hoverWithMenus || MenusClosed()) && IsMouseOver(t.Left(), t.y, t.right, t.bottom))
            DrawTab(t.x, t.y, t.hoverFrame);
        // Drawn after the hover frame at the same place, so the chosen tab keeps its look under
        // the mouse.
        if (g_ShopGoods.tab == t.tab) DrawTab(t.x, t.y, t.chosenFrame);
    }
}

// Listed in screen order, which isn't the order of the tab numbers: the second tab from the left
// is 2 and the third is 1.
constexpr TabLook kItemShopTabs[] = {{18, 16, 74, 17, 18, 93, 108},   {2, 95, 74, 2, 3, 172, 108},
                                     {1, 174, 74, 5, 6, 251, 108},    {4, 253, 74, 8, 9, 330, 108},
                                     {3, 332, 74, 11, 12, 409, 108},  {5, 411, 74, 14, 15, 488, 108}};
constexpr TabLook kClothesTabs[] = {
    {6, 21, 170, 2, 3, 97, 203}, {7, 101, 170, 5, 6, 176, 208, 100}, {8, 179, 170, 8, 9, 255, 208}};
constexpr TabLook kMagicTabs[] = {{15, 19, 74, 51, 52, 96, 108}, {16, 98, 74, 53, 54, 175, 108}};

// The information box of a shown entry under the mouse.
void DrawHintBox(int n, const ItemInfo& info) {
    // One offset for each of the four rows, two entries to a row: n = 5 is row 2, so the box
    // starts 170 above the mouse. The top row's box opens below the mouse and the others start
    // above it. n must stay below 8.
    static constexpr int kRise[4] = {100, -70, -170, -270};
    const int x = MouseX() + 50, y = MouseY() + kRise[n / 2];
    TintBox(x, y, x + 205, y + 300, 30, 30, 30);
    DrawBox(x - 1, y - 1, x + 206, y + 301, MakeColor16(255, 255, 255));
    const label_log::Panel box({x - 1, y - 1, x + 207, y + 302});
    const ItemBase& b = info.Base();
    if (b.equipType >= 1)
        DrawTextColorF(x + 5, y + 5, kGreen, "%s [ Lv.%d ]", info.name, b.requestLevel);
    else
        DrawTextColorF(x + 5, y + 5, kGreen, "%s", info.name);
    DrawTextWrapped(x + 5, y + 19, 200, info.description.c_str(), 0);
    DrawTextColorF(x + 5, y + 135, 0x000000FF, "%s", Text("_TEXT_USE_METHOD__", "사용방법"));
    DrawTextWrapped(x + 5, y + 149, 200, info.useDescription.c_str(), 0);
    // Goods without a cash price show what they resell for, a tenth of the price rounded down:
    // 1500 gives 150 and 95 gives 9. For cash goods the price field is shown in full as a bonus.
    // With no price there is no line at all.
    if (b.cashPrice <= 0 && b.price > 0) {
        DrawTextColorF(x + 5, y + 280, 0x0000FFFF, "%s", Text("_TEXT_RESELL_PRICE__", "되팔기가격 : "));
        DrawTextColorF(x + 85, y + 280, 0x0000FFFF, "%d", b.price / 10);
    } else if (b.cashPrice > 0 && b.price > 0) {
        DrawTextColorF(x + 5, y + 280, 0x0000FFFF, "%s", Text("_TEXT_BONUS_TUBO__", "보너스투보 : "));
        DrawTextColorF(x + 85, y + 280, 0x0000FFFF, "%d", b.price);
    }
}

void DrawLevelLine(ShopCell c, int level) {
    DrawTextCenteredF(c.x + 49, c.y + 89, "%s %d", Text("_TEXT_EQUIP_LEVEL2__", "착용레벨"), level);
}

// The badge kinds of the cash goods: the fixed sets they belong to.
void DrawCashMarks(ShopCell c, int32_t item) {
    // Sets 0 and 1 share one corner, so an item in both shows the second badge over the first.
    if (IsShopSetItem(0, item)) Sheet().Draw(c.x, c.y, 40, kFacingRight);
    if (IsShopSetItem(1, item)) Sheet().Draw(c.x, c.y, 41, kFacingRight);
    if (IsShopSetItem(4, item)) Sheet().Draw(c.x + 108, c.y + 84, 39, kFacingRight);
    auto any = [item](std::initializer_list<int32_t> items) {
        for (int32_t i : items)
            if (i == item) return true;
        return false;
    };
    // At most one of these markers is drawn, the first that matches. The badge below is tested
    // separately: 5117 gets marker 50 and frame 56, while 5143 gets frame 56 alone.
    int marker = -1;
    if (item == 279) marker = 48;
    else if (any({280, 5127, 5128, 8326, 20175, 20176, 20178})) marker = 49;
    else if (any({281, 5117, 5118, 8327, 20174})) marker = 50;
    else if (any({294, 5003, 5005, 5010, 5012, 5023, 5025, 5027, 5029, 5031, 5033, 5035, 5037, 5039, 5041}))
        marker = 51;
    else if (item == 5001) marker = 52;
    else if (item == 5002) marker = 53;
    else if (item == 5004) marker = 54;
    if (marker >= 0) Sheet().Draw(c.x + 100, c.y + 28, marker, kFacingRight);
    if (any({5117, 5118, 5127, 5128, 5143, 8326, 8327, 20175, 20176, 20177, 20178}))
        Sheet().Draw(c.x + 103, c.y + 76, 56, kFacingRight);
}

// The information panel of the entry under the mouse, over the given grid.
void DrawEntryPanelUnderMouse(int shown, ShopCell (*cell)(int), int flag) {
    for (int n = 0; n < shown; ++n) {
        const int32_t item = ShopGoodsAt(g_ShopFirstRow + n);
        const ShopCell c = cell(n);
        if (item < 0 || !IsMouseOver(c.x, c.y, c.x + 98, c.y + 115)) continue;
        DrawItemInfoPanel(item, MouseX(), MouseY(), n, flag);
        return;
    }
}

}  // namespace

// Walks the grid from the first cell, wrapping after the right column. Entry 3 goes from (15, 110)
// to (252, 110), wraps to (15, 223) and ends at (252, 223).
ShopCell ShopGridCell(int n) {
    int x = kGridFirstX, y = kGridFirstY;
    for (int i = 0; i < n; ++i) {
        x += kGridStepX;
        if (x > kGridLastX) {
            x = kGridFirstX;
            y += kGridStepY;
        }
    }
    return {x, y};
}

// The same columns and row step, moved down by 101 to clear the tab row: entry 0 is at (15, 211).
ShopCell ClothesGridCell(int n) {
    ShopCell c = ShopGridCell(n);
    c.y += kClothesFirstY - kGridFirstY;
    return c;
}

// Records an entry as the one on offer and opens the purchase menu. An empty position, an unknown
// item or too low a level ends it without a message and leaves the earlier selection as it was.
void OfferShopEntry(int position) {
    const int32_t item = ShopGoodsAt(position);
    const ItemInfo* info = Definition(item);
    if (!info || LocalLevel() < info->Base().requestLevel) return;
    g_InventoryPanel.selection = item;
    g_ShopGoods.selectedEntry = position;
    g_ShopGoods.selectedVariant = 0;
    // The menu stays shut while a message box is up, though the new selection has already been
    // recorded.
    if (!IsMenuOpen(kShopBuyMenu) && !g_MessageBox.open) OpenMenuIfClosed(kShopBuyMenu);
}

// ---- opening

void OpenItemShop(int secondSheet) {
    // Menus, typed text and the panel's state from the previous screen are cleared before the shop
    // is prepared. Nothing here assigns GAME_SUN; the opener only readies what the screen will
    // show.
    CloseAllMenus();
    ClearTextInput();
    ResetInventoryPanel();
    Prepare(kShopTabSetSix, secondSheet ? kItemShop2Sheet : kItemShopSheet);
}

void OpenClothesShop() {
    ResetInventoryPanel();
    Prepare(6, kClothesShopSheet);
}

void OpenFishingShop() { Prepare(14, kFishingShopSheet); }

void OpenMagicShop() { Prepare(15, kMagicShopSheet); }

// ---- updates

void UpdateItemShop() {
    // After the shop has been left, the goods input must not run: it could still offer an entry
    // and open the purchase menu over the field.
    if (UpdateShopFrame(true, false)) HandleShopGoodsInput();
}
void UpdateClothesShop() {
    if (UpdateShopFrame(false, false)) HandleClothesGoodsInput();
}
void UpdateFishingShop() {
    if (UpdateShopFrame(false, true)) HandleFishingGoodsInput();
}
void UpdateMagicShop() {
    if (UpdateShopFrame(false, false)) HandleMagicGoodsInput();
}

void HandleShopGoodsInput() {
    if (MenusClosed())
        for (const TabLook& t : kItemShopTabs)
            if (IsMouseClicked(t.x, t.y, t.right, t.bottom)) {
                SelectTab(t.tab);
                break;
            }
    for (int n = 0; n < kShopGoodsPerPage; ++n) {
        const int position = g_ShopFirstRow + n;
        if (ShopGoodsAt(position) < 0) continue;
        const Rect buy = BuyButton(ShopGridCell(n));
        if (!Over(buy)) continue;
        // With either menu open or an item held, the pointer resting on a buy button ends the
        // whole handler, the scroll buttons below included.
        if (IsMenuOpen(kBuyMenuLockMenu) || IsMenuOpen(kShopBuyMenu) || g_InventoryPanel.heldItemLock) return;
        if (Clicked(buy)) OfferShopEntry(position);
    }
    ProcessScrollButtons(kPrevX, kScrollY, kNextX, kScrollY);
}

void HandleClothesGoodsInput() {
    for (const TabLook& t : kClothesTabs) {
        // the third tab answers even over a menu
        if (t.tab != 8 && !MenusClosed()) continue;
        if (IsMouseClicked(t.Left(), t.y, t.right, t.bottom)) {
            SelectTab(t.tab);
            break;
        }
    }
    PickEntries(kClothesGoodsShown, &ClothesGridCell);
    // forward while entries lie beyond the page shown (the list's page count
    // counts pages of 8 and would leave the last ones out of reach)
    PageButtons(kClothesGoodsShown, ShopGoodsAt(g_ShopFirstRow + kClothesGoodsShown) >= 0);
}

void HandleFishingGoodsInput() {
    if (MenusClosed() && IsMouseClicked(21, 170, 97, 203)) SelectTab(14);
    PickEntries(kShopGoodsPerPage, &ShopGridCell);
    // Both sides count pages from 0. With 8 entries a page and a last page of 1, row 0 may go on,
    // but row 8 is page 1 already and stops.
    PageButtons(kShopGoodsPerPage, g_ShopFirstRow / kShopGoodsPerPage < g_ShopLastPage);
}

void HandleMagicGoodsInput() {
    if (MenusClosed())
        for (const TabLook& t : kMagicTabs)
            if (IsMouseClicked(t.x, t.y, t.right, t.bottom)) {
                SelectTab(t.tab);
                break;
            }
    for (int n = 0; n < kShopGoodsPerPage; ++n) {
        const int position = g_ShopFirstRow + n;
        // Tested again for each entry, because OfferShopEntry may open a menu during the loop; the
        // entries after it must then not answer.
        if (ShopGoodsAt(position) < 0 || !MenusClosed()) continue;
        if (Clicked(BuyButton(ShopGridCell(n)))) OfferShopEntry(position);
    }
    ProcessScrollButtons(kPrevX, kScrollY, kNextX, kScrollY);
}

// The goods input of the cash shop, also used by the gold-bar shop. Unlike OfferShopEntry it asks
// for a gap between clicks and handles goods sold in several variants.
void HandleCashGoodsInput() {
    for (int n = 0; n < kShopGoodsPerPage; ++n) {
        const int position = g_ShopFirstRow + n;
        const int32_t item = ShopGoodsAt(position);
        if (item < 0 || !MenusClosed()) continue;
        // Read before Clicked, so that the click being tested is measured against the one before
        // it and not against itself.
        const uint32_t lastClick = LastClickAcceptTime();
        if (!Clicked(BuyButton(ShopGridCell(n)))) continue;
        const ItemInfo* info = Definition(item);
        if (!info || timeGetTime() - lastClick <= kCashClickGapMs || LocalLevel() < info->Base().requestLevel) continue;
        g_InventoryPanel.selection = item;
        g_ShopGoods.selectedEntry = position;
        g_ShopGoods.selectedVariant = 0;
        // Goods with variants start on the last one: with three, variant 2 is chosen and its item
        // replaces the entry's own as the selection. The level check above has used the entry's
        // own item.
        if (const int count = g_ShopGoods.VariantCount(position); count > 0) {
            g_ShopGoods.selectedVariant = count - 1;
            g_InventoryPanel.selection = g_ShopGoods.variantItems[position][count - 1];
        }
        if (!IsMenuOpen(kShopBuyMenu) && !g_MessageBox.open) OpenMenuIfClosed(kShopBuyMenu);
    }
    ProcessScrollButtons(kPrevX, kScrollY, kNextX, kScrollY);
}

// ---- drawing

void DrawShopGoods() {
    const int level = LocalLevel();
    for (int n = 0; n < kShopGoodsPerPage; ++n) {
        const ItemInfo* info = Definition(ShopGoodsAt(g_ShopFirstRow + n));
        if (!info) continue;
        const ItemBase& b = info->Base();
        const ShopCell c = ShopGridCell(n);
        const bool cash = b.cashPrice > 0;
        // The shop's own sheet serves goods without a cash price that have a spriteIndex2, except
        // items 1014 to 1016. The rest are drawn from the common item pictures by spriteIndex, a
        // different index.
        const bool ownPicture = !cash && info->spriteIndex2 >= 0 && (b.index < 1014 || b.index > 1016);
        if (ownPicture)
            Sheet().DrawCentered(c.x + 49, c.y + 55, info->spriteIndex2, kFacingRight, true, true);
        else
            DrawItemPicture(*info, c.x + 49, c.y + 55);
        if (level < b.requestLevel) TintBox(c.x, c.y, c.x + 99, c.y + 111, 40, 40, 40);
        DrawTextF(c.x + 104, c.y + 11, "%s", info->name);
        // The level line and the amount share one row under the picture, so at most one is drawn.
        // Equip types 7 and 8 above level 1 show their level; other goods show the amount when
        // more than one is sold at once.
        if ((b.equipType == 7 || b.equipType == 8) && b.requestLevel > 1)
            DrawLevelLine(c, b.requestLevel);
        else if ((cash || info->spriteIndex2 < 0) && b.sellCount > 1)
            DrawTextCenteredF(c.x + 49, c.y + 89, "%s : %d", Text("_TEXT_OBJECT_AMOUNT__", "수량"), b.sellCount);
        DrawPrice(c, b.price, 12, 57);
        DrawBuyButton(c);
    }
}

// A grid of goods with picture, darkening below the level, name, level line,
// price and buy button; the shops differ in grid, name row and price place.
void DrawGoodsGrid(int shown, ShopCell (*cell)(int), int nameDy, int priceA, int priceB) {
    const int level = LocalLevel();
    for (int n = 0; n < shown; ++n) {
        const ItemInfo* info = Definition(ShopGoodsAt(g_ShopFirstRow + n));
        if (!info) continue;
        const ItemBase& b = info->Base();
        const ShopCell c = cell(n);
        DrawItemPicture(*info, c.x + 49, c.y + 55);
        if (level < b.requestLevel) TintBox(c.x, c.y, c.x + 98, c.y + 110, 40, 40, 40);
        DrawTextF(c.x + 104, c.y + nameDy, "%s", info->name);
        DrawLevelLine(c, b.requestLevel);
        DrawPrice(c, b.price, priceA, priceB);
        DrawBuyButton(c);
    }
}

void DrawClothesGoods() { DrawGoodsGrid(kClothesGoodsShown, ClothesGridCell, 14, 10, 61); }

void DrawFishingGoods() { DrawGoodsGrid(kShopGoodsPerPage, ShopGridCell, 11, 12, 57); }

// Kept apart from DrawGoodsGrid because the pictures come from the shop's own sheet by
// spriteIndex2 and no level line is drawn.
void DrawMagicGoods() {
    const int level = LocalLevel();
    for (int n = 0; n < kShopGoodsPerPage; ++n) {
        const ItemInfo* info = Definition(ShopGoodsAt(g_ShopFirstRow + n));
        if (!info) continue;
        const ItemBase& b = info->Base();
        const ShopCell c = ShopGridCell(n);
        Sheet().DrawCentered(c.x + 49, c.y + 55, info->spriteIndex2, kFacingRight, true, true);
        if (level < b.requestLevel) TintBox(c.x, c.y, c.x + 98, c.y + 110, 40, 40, 40);
        DrawTextF(c.x + 104, c.y + 14, "%s", info->name);
        DrawPrice(c, b.price, 10, 61);
        DrawBuyButton(c);
    }
}

void DrawShopGoodsHint() {
    if (IsMenuOpen(kBuyMenuLockMenu)) return;
    for (int n = 0; n < kShopGoodsPerPage; ++n) {
        const ItemInfo* info = Definition(ShopGoodsAt(g_ShopFirstRow + n));
        const ShopCell c = ShopGridCell(n);
        if (info && IsMouseOver(c.x, c.y, c.x + 98, c.y + 115)) DrawHintBox(n, *info);
    }
}

// Draws the inventory panel and scroll buttons along with the goods, so the cash shop's screen
// doesn't draw them itself. The entry's information panel comes last, to lie over all of these.
void DrawCashGoods() {
    const int level = LocalLevel();
    for (int n = 0; n < kShopGoodsPerPage; ++n) {
        const int32_t item = ShopGoodsAt(g_ShopFirstRow + n);
        const ItemInfo* info = Definition(item);
        if (!info) continue;
        const ItemBase& b = info->Base();
        const ShopCell c = ShopGridCell(n);
        // Goods with cashUseItemView set take their picture from the cash item sheet, the others
        // from the screen's own; spriteIndex2 is the index in both.
        const Sprite& pictures = b.cashUseItemView != 0 ? g_CashItemPictures : Sheet();
        pictures.DrawCentered(c.x + 54, c.y + 55, info->spriteIndex2, kFacingRight, true, true);
        if (level < b.requestLevel) TintBox(c.x + 17, c.y + 6, c.x + 92, c.y + 104, 40, 40, 40);
        DrawTextF(c.x + 104, c.y + 11, "%s", info->name);
        DrawPrice(c, b.cashPrice, 12, 57);
        DrawCashMarks(c, item);
        DrawBuyButton(c);
    }
    DrawInventoryPanel(kPanelItemScreenLayout);
    DrawScrollButtons(kPrevX, kScrollY, kNextX, kScrollY);
    DrawEntryPanelUnderMouse(kShopGoodsPerPage, &ShopGridCell, 1);
}

void DrawItemShop() {
    Sheet().Draw(0, 0, 0, kFacingRight);
    const User* me = LocalUser();
    // Without a local user the zone is -1, which matches neither special zone, so the plain
    // background stays.
    const int zone = me ? me->zone : -1;
    if (zone == kItemShopZoneA) Sheet().Draw(0, 0, 30, kFacingRight);
    if (zone == kItemShopZoneB) Sheet().Draw(0, 0, 31, kFacingRight);
    // The count must match the table, as DrawTabs gets a bare pointer. Later calls cover earlier
    // ones, so the hint lies over goods and panel, and the menus over everything.
    DrawTabs(kItemShopTabs, 6, false);
    DrawShopGoods();
    DrawScrollButtons(kPrevX, kScrollY, kNextX, kScrollY);
    DrawInventoryPanel(kPanelItemScreenLayout);
    DrawShopGoodsHint();
    DrawMenus();
}

void DrawClothesShop() {
    Sheet().Draw(0, 0, 0, kFacingRight);
    // Frame and x of each resting tab picture. The fourth, at 258, has no entry in kClothesTabs,
    // so it neither lights up nor takes clicks.
    for (auto [frame, x] : {std::pair{1, 21}, {4, 101}, {7, 179}, {10, 258}}) Sheet().Draw(x, 170, frame, kFacingRight);
    DrawCloseButton();
    DrawTabs(kClothesTabs, 3, true);
    DrawClothesGoods();
    DrawInventoryPanel(kPanelItemScreenLayout);
    DrawScrollButtons(kPrevX, kScrollY, kNextX, kScrollY);
    // the panel's own grid of the entry rectangles
    int x = 15, y = kClothesFirstY;
    for (int n = 0; n < kClothesGoodsShown; ++n) {
        const int32_t item = ShopGoodsAt(g_ShopFirstRow + n);
        if (item >= 0 && IsMouseOver(x, y, x + 98, y + 115)) {
            DrawItemInfoPanel(item, MouseX(), MouseY(), n, 0);
            break;
        }
        x += 243;
        if (x > 264) {
            x = 21;
            y += 114;
        }
    }
    DrawMenus();
}

void DrawFishingShop() {
    Sheet().Draw(0, 0, 0, kFacingRight);
    DrawItemListIcons(317, 26, 0);
    DrawCloseButton();
    DrawFishingGoods();
    DrawInventoryPanel(kPanelItemScreenLayout);
    DrawScrollButtons(kPrevX, kScrollY, kNextX, kScrollY);
    DrawShopGoodsHint();
    // Takes the same position and last argument as DrawItemListIcons above, so the tooltips match
    // the icons; change both calls together. It runs late so that the tooltips lie over goods and
    // panel.
    ShowItemListTooltips(317, 26, 0);
    DrawMenus();
}

void DrawMagicShop() {
    Sheet().Draw(0, 0, 0, kFacingRight);
    const User* me = LocalUser();
    const int zone = me ? me->zone : -1;
    if (zone == kItemShopZoneA) Sheet().Draw(0, 0, 49, kFacingRight);
    if (zone == kItemShopZoneB) Sheet().Draw(0, 0, 50, kFacingRight);
    // The last argument is 8 here and 0 in the fishing shop, and ShowItemListTooltips below has to
    // be given the same value.
    DrawItemListIcons(317, 26, 8);
    DrawCloseButton();
    DrawTabs(kMagicTabs, 2, true);
    DrawMagicGoods();
    DrawInventoryPanel(kPanelItemScreenLayout);
    DrawScrollButtons(kPrevX, kScrollY, kNextX, kScrollY);
    DrawShopGoodsHint();
    ShowItemListTooltips(317, 26, 8);
    DrawMenus();
}

void InstallNpcShops() {
    RegisterScreen(kStateItemShop, &UpdateItemShop, &DrawItemShop);
    RegisterScreen(kStateClothesShop, &UpdateClothesShop, &DrawClothesShop);
    RegisterScreen(kStateFishingShop, &UpdateFishingShop, &DrawFishingShop);
    RegisterScreen(kStateMagicShop, &UpdateMagicShop, &DrawMagicShop);
    // Needed by all four screens: OfferShopEntry opens this menu for whichever shop is showing.
    RegisterShopBuyMenu();
}
