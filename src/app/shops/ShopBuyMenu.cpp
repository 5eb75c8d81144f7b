/*
 * Shows the article in g_InventoryPanel.selection with its picture, price and description, and
 * sends the purchase. Both handlers look the article up afresh on each call, so choosing a variant
 * simply rewrites the selection, and the texts and the purchase follow. g_ShopGoods supplies the
 * variants of the chosen entry and keeps the scroll position of the description. A screen can
 * claim the menu for itself through RegisterOwnBuyMenu; both handlers then hand over to it while
 * its state is up.
 */
#include "app/shops/ShopBuyMenu.h"

#include <algorithm>
#include <map>
#include <string>

#include "items/CashItemPictures.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "items/InventoryPanelState.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "items/ShopGoods.h"
#include "media/Draw16.h"
#include "online/items/ItemScreenRequests.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"
#include "world/WorldRows.h"



namespace {

constexpr uint32_t kButtonGateMs = 299;
constexpr int kScrollStep = 13;
constexpr int kDescriptionShown = 65;  // bytes that stay in view at the end of a description
constexpr int kRowLeft = 267, kRowRight = 364, kFirstRowY = 285, kRowStep = 24;
constexpr int kBuyLeft = 314, kBuyTop = 434, kBuyRight = 395, kBuyBottom = 460;
constexpr int kCancelLeft = 412, kCancelRight = 493;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// Marks drawn as game text, which is CP949.
const std::string& Mark(const char* utf8) {
    // Keyed by the pointer, not the text, so pass string literals: a reused buffer would get the
    // mark of its first content. References into the map stay valid as it grows.
    static std::map<const char*, std::string> marks;
    auto it = marks.find(utf8);
    if (it == marks.end()) it = marks.emplace(utf8, plat::Utf8ToCp949(utf8)).first;
    return it->second;
}

// Null both when there is no item table and when the item is not in it.
const ItemInfo* Definition(int32_t item) {
    const ItemInfoTable* table = GameItemTable();
    return table ? table->Find(item) : nullptr;
}

// Turns an entry outside the goods arrays into -1, so callers need to test just the sign before
// they index.
int SelectedEntry() {
    const int e = g_ShopGoods.selectedEntry;
    return e >= 0 && e < kShopGoodsCount ? e : -1;
}

// The variant rows of the selected entry: the article has a period group and
// the entry a variant list.
bool ShowsVariantRows(const ItemInfo& info) {
    const int e = SelectedEntry();
    return info.Base().usePeriodGroup >= 0 && e >= 0 && g_ShopGoods.hasVariants[e];
}

// Opens 300 ms after the last menu change. A Buy or Cancel press before that is used up without
// effect, so a quick double click on a shop entry does not buy at once.
bool ButtonGateOpen() { return timeGetTime() - MenuChangeTime() > kButtonGateMs; }

void CloseBuyMenu() {
    CloseTopMenu();
    g_ShopGoods.descriptionScroll = 0;
}

// Closes the menu in every case: after the request, after the refusal for lack of card room, and
// for a negative selection, which sends nothing. The card room is asked for only when the article
// lies in the card pack range.
void Buy() {
    const int32_t item = g_InventoryPanel.selection;
    if (item >= 0) {
        if (item >= kCardPackFirst && item <= kCardPackLast && !HasFreeCardSlots(1))
            ShowMessageBox(Text("_TEXT_MSGBOX_LACK_CARD_BOX__", "카드 함이 부족합니다"));
        else
            SendShopBuy(item);
    }
    CloseBuyMenu();
}

const char* UnitText(int unit) {
    switch (unit) {
    case kUnitBottles: return Text("_TEXT_BOTTLE__", "병");
    case kUnitMonths: return Text("_TEXT_MONTHS__", "개월");
    case kUnitPieces: return Text("_TEXT_PIECE__", "개");
    default: return Text("_TEXT_DAY__", "일");
    }
}

std::string FighterText(int character) {
    if (character == -1) return Text("_TEXT_ALL_CHARACTER_USE__", "모든캐릭사용");
    return CharacterName(character);
}

bool IsCash(const ItemInfo& info) { return info.Base().cashPrice > 0; }

// Ordinary goods in the item shop use their second picture if they have one, and cash goods in the
// cash shop use it from one of two sheets. All other cases, such as a cash article in another
// shop, fall to the common sheet, and draw nothing while that is not loaded.
void DrawPicture(const ItemInfo& info) {
    constexpr int cx = 320, cy = 205;
    const bool cash = IsCash(info);
    if (GAME_SUN == kStateItemShop && !cash && info.spriteIndex2 >= 0) {
        g_SingleModeSprite.DrawCentered(cx, cy, info.spriteIndex2, kFacingRight, true, true);
        return;
    }
    if (GAME_SUN == kStateCashShop && cash) {
        const Sprite& sheet = info.Base().cashUseItemView == 0 ? g_SingleModeSprite : g_CashItemPictures;
        sheet.DrawCentered(cx, cy, info.spriteIndex2, kFacingRight, true, true);
        return;
    }
    if (const Sprite* pictures = LoadedItemPictureSheet())
        pictures->DrawCentered(cx, cy, info.spriteIndex, kFacingRight, true, true);
}

// Call this only when ShowsVariantRows is true, as the entry then indexes the arrays without a
// test. The chosen amount stands in the head above the list; row 2 starts at 285 + 2 * 24 = 333.
void DrawVariantSelector() {
    const int e = SelectedEntry();
    const int chosen = g_ShopGoods.selectedVariant;
    const int unit = g_ShopGoods.unit[e];
    if (chosen >= 0 && chosen < kShopVariantSlots) {
        FillBox(kRowLeft, 259, kRowRight, 282, MakeColor16(0, 0, 0));
        const int amount = g_ShopGoods.variantAmounts[e][chosen];
        if (amount != -1) DrawTextF(274, 265, "%s %d %s", Mark("▼"), amount, UnitText(unit));
    }
    for (int j = 0; j < g_ShopGoods.VariantCount(e); ++j) {
        const int y = kFirstRowY + kRowStep * j;
        TintBox(kRowLeft, y, kRowRight, y + 24, 30, 30, 30);
        // a variant listed without an amount shows an empty row
        if (const int amount = g_ShopGoods.variantAmounts[e][j]; amount != -1)
            DrawTextF(274, y + 6, "%d %s", amount, UnitText(unit));
        if (j == chosen) DrawBox(kRowLeft, y, kRowRight, y + 23, MakeColor16(255, 255, 255));
    }
}

void DrawOrdinaryTexts(const ItemInfo& info, const User* me) {
    const ItemBase& b = info.Base();
    DrawTextF(412, 158, "%s", info.name);
    DrawTextF(436, 185, "%s", FighterText(b.character));
    DrawTextF(464, 206, "Lv. %d", b.requestLevel);
    DrawTextF(412, 226, "%d", b.price);
    DrawTextF(380, 269, "%d", b.price);
    if (me) DrawTextF(380, 292, "%d", me->money);
    // The stored position may come from a longer description, so it is clamped before it moves the
    // pointer. At the full size it points at the closing null and draws an empty text.
    const int scroll = std::clamp<int>(g_ShopGoods.descriptionScroll, 0, static_cast<int>(info.description.size()));
    DrawTextWrapped(377, 317, 125, info.description.c_str() + scroll, 6);
    DrawTextF(513, 314, "%s", Mark("△"));
    DrawTextF(513, 388, "%s", Mark("▽"));
}

void DrawCashTexts(const ItemInfo& info, const User* me) {
    const ItemBase& b = info.Base();
    DrawTextF(431, 153, "%s", info.name);
    DrawTextF(452, 182, "%s", FighterText(b.character));
    DrawTextF(437, 202, "Lv. %d", b.requestLevel);
    DrawTextF(437, 223, "%d", b.cashPrice);
    const int32_t balance = me ? me->cash : 0;
    DrawTextF(437, 244, "%d", balance);
    // The balance left after the purchase, worked out in 64 bits so that it cannot overflow. It
    // may be negative: 500 in hand and a price of 800 show -300.
    DrawTextColorF(440, 266, 0x0000FFFF, "%d", static_cast<int64_t>(balance) - b.cashPrice);
    DrawTextWrapped(380, 289, 125, info.description.c_str(), 0);
    // An article can cost ordinary money on top of its cash price; this line then names that part.
    if (b.price > 0)
        DrawTextWrapped(380, 364, 125, FormatText(Text("_TEXT_TUBO_A__", "투보 + %1%"), b.price).c_str(), 0);
}

}  // namespace

namespace {
// The screen whose own purchase menu takes menu 25 while it is up.
struct OwnBuyMenu {
    // -1 means that no screen has claimed the menu.
    int state = -1;
    void (*process)(int slot) = nullptr;
    void (*draw)(int slot) = nullptr;
};
OwnBuyMenu g_ownBuyMenu;
bool OwnBuyMenuUp() { return g_ownBuyMenu.state >= 0 && GAME_SUN == g_ownBuyMenu.state; }
}  // namespace

// There is one place for a claim, so a later call replaces an earlier one. Both functions are
// called without a null test and must be given.
void RegisterOwnBuyMenu(int state, void (*process)(int slot), void (*draw)(int slot)) {
    g_ownBuyMenu = {state, process, draw};
}

void ProcessShopBuyMenu(int slot) {
    if (OwnBuyMenuUp()) return g_ownBuyMenu.process(slot);
    if (!MenuOnTop(slot)) return;
    const ItemInfo* info = Definition(g_InventoryPanel.selection);
    if (!info) return;
    if (ShowsVariantRows(*info)) {
        const int e = SelectedEntry();
        for (int j = 0; j < g_ShopGoods.VariantCount(e); ++j) {
            const int y = kFirstRowY + kRowStep * j;
            if (!IsMouseClicked(kRowLeft, y, kRowRight, y + 23)) continue;
            g_ShopGoods.selectedVariant = j;
            // The info above still belongs to the former article, so the pass ends here and the
            // next one looks up the variant. Its rows keep showing only if the variant's own
            // definition has a period group too.
            g_InventoryPanel.selection = g_ShopGoods.variantItems[e][j];
            return;
        }
    }
    const bool buy = IsMouseClicked(kBuyLeft, kBuyTop, kBuyRight, kBuyBottom) || TakeKeyPress(VK_RETURN);
    if (buy) {
        if (ButtonGateOpen()) Buy();
        return;
    }
    if (IsMouseClicked(kCancelLeft, kBuyTop, kCancelRight, kBuyBottom)) {
        if (ButtonGateOpen()) CloseBuyMenu();
        return;
    }
    int32_t& scroll = g_ShopGoods.descriptionScroll;
    if (IsMouseClicked(513, 315, 527, 328)) scroll = std::max(0, scroll - kScrollStep);
    if (IsMouseClicked(513, 389, 527, 402)) {
        // a description shorter than the view does not scroll at all
        const int last = std::max(0, static_cast<int>(info->description.size()) - kDescriptionShown);
        scroll = std::min(scroll + kScrollStep, last);
    }
}

void DrawShopBuyMenu(int slot) {
    if (OwnBuyMenuUp()) return g_ownBuyMenu.draw(slot);
    const ItemInfo* info = Definition(g_InventoryPanel.selection);
    if (!info) return;
    const bool cash = IsCash(*info);
    // Ordinary goods have one frame; cash goods have one for the cash shop and another for all
    // other screens.
    const int frame = !cash ? 11 : GAME_SUN == kStateCashShop ? 25 : 12;
    WorldSheet().Draw(247, 128, frame, kFacingRight);
    DrawPicture(*info);
    if (cash && ShowsVariantRows(*info)) DrawVariantSelector();
    const User* me = LocalUser();
    if (cash)
        DrawCashTexts(*info, me);
    else
        DrawOrdinaryTexts(*info, me);
    g_ButtonSprite.Draw(kBuyLeft, kBuyTop, 36, kFacingRight);
    g_ButtonSprite.Draw(kCancelLeft, kBuyTop, 3, kFacingRight);
    // Under another menu the buttons stay visible but do not react to the mouse, in step with
    // ProcessShopBuyMenu, which ignores clicks then.
    if (!MenuOnTop(slot)) return;
    DrawButtonHover(kBuyLeft, kBuyTop, kBuyRight, kBuyBottom, 37, 38, g_ButtonSprite);
    DrawButtonHover(kCancelLeft, kBuyTop, kCancelRight, kBuyBottom, 4, 5, g_ButtonSprite);
}

// One registration serves all screens, since the handlers themselves pass the call on to a screen
// that has its own menu.
void RegisterShopBuyMenu() { RegisterMenu(kShopBuyMenu, &ProcessShopBuyMenu, &DrawShopBuyMenu); }
