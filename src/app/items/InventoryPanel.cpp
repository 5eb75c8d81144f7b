/*
 * Runs the inventory panel in two passes: an update that turns mouse clicks into requests and
 * state changes, and a drawing pass that paints from the state left behind. Both use
 * PanelShowsEquipment and the layout value to decide which parts exist, so a hit area and its
 * picture have to be moved together. g_InventoryPanel carries the page, the stat tab and the held
 * object between the passes. Its single selection index means an item, card or character slot
 * depending on which held flag is set. A key press opens the panel as a menu or, when that menu is
 * on top, sets its slide state.
 */
#include "app/items/InventoryPanel.h"

#include <algorithm>

#include "app/items/EquipmentSlots.h"
#include "app/items/InventoryInput.h"
#include "app/items/InventorySlide.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "hud/UserDraw.h"
#include "items/Card.h"
#include "items/Cooldown.h"
#include "items/InventoryPanelState.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemScreen.h"
#include "items/ItemTables.h"
#include "items/ItemTooltip.h"
#include "items/ItemUseState.h"
#include "items/MixState.h"
#include "items/PersonalShopListing.h"
#include "items/TradeState.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "online/items/ItemScreenRequests.h"
#include "player/InventorySort.h"
#include "player/ItemTooltipDraw.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"

namespace {

constexpr int kCell = 40;
constexpr int kCellsPerPage = 30;
constexpr int kMenuBuy = 25, kMenuSell = 38, kMenuCharacterPick28 = 28, kMenuCharacterChoice = 84;
constexpr int kTabStep = 53;
// Caps the drawn number only: a fighter of level 70 is shown as 65, while the level checks on
// items use the real value.
constexpr int kLevelShownMax = 65;
constexpr COLORREF kCashColour = 0xF7D4A9, kMoneyColour = 0x2AA7FC;
constexpr int kMoneyRightX = 650;
constexpr int kTooltipX = 560, kTooltipY = 180;
// Interface frames over a cell: offered in the trade, the ridden mobile, chosen for a mix.
constexpr int kTradeOfferMark = 36, kRiddenMobileMark = 35, kMixSelectionMark = 37;

struct Rect {
    int left, top, right, bottom;
};
// The sort buttons: hover and click rectangles differ by a pixel between the layouts.
constexpr Rect kSortFieldItems{724, 24, 780, 48}, kSortFieldCards{724, 296, 780, 320};
constexpr Rect kSortScreenItems{725, 23, 781, 47}, kSortScreenCards{725, 294, 781, 318};

bool OnSkillWindow() { return GAME_SUN == kStateSkillPoints; }
bool Clicked(const Rect& r) { return IsMouseClicked(r.left, r.top, r.right, r.bottom); }
bool Over(const Rect& r) { return IsMouseOver(r.left, r.top, r.right, r.bottom); }

// Can be null, so the functions here test the result before they use it.
User* Me() { return FighterRow(g_localUserIndex); }

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// The left edge of the fighter picture and the equipment part.
int EquipmentX(int fieldBase) { return OnSkillWindow() ? 552 : fieldBase; }

// Null when no item table is there, which makes SlotHoldsItem treat the mobile slot as empty.
const ItemInfo* Definition(int32_t item) {
    const ItemInfoTable* table = GameItemTable();
    return table ? table->Find(item) : nullptr;
}

// The equipment slot holds something a click can take off; slot 8 is the ridden mobile.
bool SlotHoldsItem(const User& me, const Item* set, int slot) {
    // The mobile is looked up by its id on the user and not in the equipment set, so this test has
    // to come before the null check on the set.
    if (slot == 8) return me.GetMobileId() >= 0 && Definition(me.GetMobileId());
    return set && !set[slot].IsEmpty() && set[slot].GetDefinition();
}

// Sends one use request per filled slot from 1 to 12. Nothing is removed from the set here, so the
// loop can go on reading it while the requests go out.
void TakeOffEverything(User& me) {
    Item* set = me.GetEquipmentSet(me.characterType);
    const int base = me.GetBaseType();
    for (int slot = 1; slot <= 12; ++slot) {
        if (!set || set[slot].IsEmpty() || !set[slot].GetDefinition()) continue;
        // The selection names the slot being asked for and has to be set before the request; after
        // the loop it stays on the last slot that was sent.
        g_InventoryPanel.selection = slot;
        SendItemUse(slot, -1, -1, base);
    }
}

// Step 1 of the update: the fighter, the stat tabs and the equipment cells.
// False when a click on a cell met a held card: the panel's update ends there.
bool UpdateEquipmentPart(int fieldLayout) {
    User* me = Me();
    // Without a fighter there is nothing to click here, but true lets the rest of the panel's
    // update run.
    if (!me) return true;
    const int bx = EquipmentX(41);
    if (MouseDoubleClicked() && IsMouseOver(bx + 36, 59, bx + 176, 173)) {
        // Takes the double click out of the input state so that the slot handlers running later in
        // the same update do not act on it again.
        ConsumeMouseDoubleClick();
        TakeOffEverything(*me);
    }
    // The two tab areas leave a gap between them. With bx at 41 they span x 41 to 107 and 172 to
    // 251, and a click between them changes nothing.
    if (IsMouseClicked(bx, 176, bx + 66, 197)) g_InventoryPanel.equipTab = 1;
    if (IsMouseClicked(bx + 131, 176, bx + 210, 197)) g_InventoryPanel.equipTab = 0;
    const ItemGrid& grid = PanelEquipmentGrid(fieldLayout);
    const Item* set = me->GetEquipmentSet(me->characterType);
    for (int cell = 0; cell < kPanelEquipmentCells; ++cell) {
        // Cells are screen positions and slots are indexes into the equipment set, so the mapping
        // is needed before the set is read.
        const int slot = EquipmentSlotOfCell(cell);
        if (!SlotHoldsItem(*me, set, slot)) continue;
        int x = 0, y = 0;
        grid.Cell(cell, x, y);
        if (!IsMouseClicked(x, y, x + kCell - 1, y + kCell - 1)) continue;
        // Stops before any request is sent, so a click made while carrying a card does not also
        // take off the item under it.
        if (g_InventoryPanel.cardHeld) return false;
        if (slot == 8)
            GetOffLocalMobile();
        else
            SendItemUse(slot, -1, -1, me->GetBaseType());
    }
    return true;
}

// Any one of these four menus being open is enough to hold back the inventory, card and character
// slots; PanelInputsFor leaves the equipment cells, sort buttons and page tabs out of this test.
bool SlotInputBlocked() {
    return IsMenuOpen(kMenuBuy) || IsMenuOpen(kMenuSell) || IsMenuOpen(kMenuCharacterPick28) ||
           IsMenuOpen(kMenuCharacterChoice);
}

// Paints nothing unless the mouse is over the button, so its resting look has to come from the
// background sheet. The hover rectangle is passed separately because it can lie a pixel away from
// the drawing position.
void DrawSortButton(const Sprite& sheet, int x, int y, const Rect& hover) {
    if (!Over(hover)) return;
    sheet.Draw(x, y, MouseDown() ? 111 : 110, kFacingRight);
}

void DrawBackground(int fieldLayout, const User* me) {
    Sprite& world = WorldSheet();
    Sprite& interface = g_InterfaceSprite;
    // Without a user the level is shown as 0 and the fighter preview is left out, but the
    // background is still painted.
    const int level = me ? std::min<int>(me->level, kLevelShownMax) : 0;
    if (fieldLayout) {
        world.Draw(502, 1, 9, kFacingRight);
        world.Draw(-3, 2, 10, kFacingRight);
        if (me) UserDraw::DrawEquipPreview(g_localUserIndex, 148, 174, kFacingLeft);
        DrawTextColorF(77, 63, kWhite, "%d", level);
        DrawSortButton(interface, 725, 23, kSortFieldItems);
        DrawSortButton(interface, 725, 294, kSortFieldCards);
        return;
    }
    // Leaves before the sort buttons are drawn, in step with PanelInputsFor, which turns their
    // clicks off on the skill window.
    if (OnSkillWindow()) {
        // the skill window's own sheet brings its background
        if (me) UserDraw::DrawEquipPreview(g_localUserIndex, 645, 174, kFacingLeft);
        DrawTextColorF(575, 63, kWhite, "%d", level);
        return;
    }
    if (GAME_SUN == kStateZone)
        world.Draw(502, 1, 9, kFacingRight);
    else
        world.Draw(501, 0, 8, kFacingRight);
    DrawSortButton(interface, 725, 23, kSortScreenItems);
    DrawSortButton(interface, 725, 294, kSortScreenCards);
}

void DrawMoneyLines(int fieldLayout, const User* me) {
    if (!me) return;
    // The two layouts place the money lines two pixels apart, and the second line follows 14
    // pixels below the first in both.
    const int y0 = fieldLayout ? 537 : 535;
    DrawTextRightColorF(kMoneyRightX, y0, kCashColour, "%1%", me->cash < 0 ? 0 : me->cash);
    DrawTextRightColorF(kMoneyRightX, y0 + 14, kMoneyColour, "%1%", me->money);
}

// Draws the sheet of the chosen tab first and the numbers from PanelStatLines over it. Rows are 18
// pixels apart, so the left column runs from y 204 to 276 and the right one from 203 to 293.
void DrawStatBlock() {
    const User* me = Me();
    if (!me) return;
    const int bx = EquipmentX(51);
    const int tab = g_InventoryPanel.equipTab;
    Sprite& world = WorldSheet();
    if (tab == 1)
        world.Draw(bx, 177, 173, kFacingRight);
    else
        world.Draw(bx + 131, 177, 174, kFacingRight);
    const StatBlockLines lines = PanelStatLines(tab);
    for (int i = 0; i < 5; ++i) DrawTextColorF(bx + 80, 204 + 18 * i, kWhite, "%d", lines.left[i]);
    for (int i = 0; i < 6; ++i)
        if (lines.rightShown[i]) DrawTextColorF(bx + 165, 203 + 18 * i, kWhite, "%d", lines.right[i]);
}

// The help boxes open left of the mouse; in the field layout that is off the
// screen's left edge, so they move right until they are whole.
int OnScreenX(int mouseX, int leftOffset) { return std::max(mouseX, leftOffset + 1); }

// The hover area is the same rectangle that UpdateEquipmentPart tests for the double click, so the
// hint appears exactly where the double click works.
void DrawFighterHint(int bx) {
    if (!IsMouseOver(bx + 36, 59, bx + 176, 173)) return;
    const int mx = OnScreenX(MouseX(), 170), my = MouseY();
    TintBox(mx - 170, my - 50, mx - 20, my + 10, 40, 40, 40);
    DrawBox(mx - 170, my - 50, mx - 20, my + 10, MakeColor16(255, 255, 255));
    DrawTextWrapped(mx - 165, my - 40, 140,
                    Text("_TEXT_EQUIPCANCEL_ALL_EQUIPED_ITEM_IF_CHARACTER_DBCLICK__",
                         "캐릭터를 더블클릭하면 장착한 아이템이 모두 해제됩니다"),
                    0);
}

// The members-only tabs beyond the page count explain themselves under the mouse.
void DrawLockedPageHints(const User* me) {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    const int n = options ? (*options)[GameOptions::kInventoryPages] : 0;
    // A missing option table counts as 0 pages and, like any count outside 1 to 5, gives no hints.
    if (n < 1 || n > 5) return;
    const int pages = me ? me->inventoryPages : 0;
    for (int i = 0; i < kPanelTabs; ++i) {
        // Skips tabs below 5 - n and tabs the user already owns. With n at 2 and three owned
        // pages, indexes 0 to 2 are skipped and the hints start at index 3.
        if (i < 5 - n || i < pages) continue;
        if (!IsMouseOver(517 + kTabStep * i, 54, 568 + kTabStep * i, 81)) continue;
        const int left = 372 + kTabStep * i, right = 512 + kTabStep * i;
        TintBox(left, 54, right, 79, 20, 20, 20);
        DrawTextCenteredF(444 + kTabStep * i, 61, "%s", Text("_TEXT_VIP_INVEN__", "유료 인벤토리"));
        DrawBox(left, 54, right, 79, MakeColor16(255, 255, 255));
    }
}

// Returns null for a page or slot out of range, so a stale selection cannot index outside the
// inventory.
const Item* InventoryItem(const User& me, int page, int slot) {
    if (page < 0 || page >= kInventoryPages || slot < 0 || slot >= kInventoryPageSize) return nullptr;
    return &me.inventory[page][slot];
}

void DrawIcon(int x, int y, const Item& item) {
    DrawItemIcon(x, y, item.GetSpriteIndex(), item.GetUseType(), item.GetType(), item.GetIndex());
}

}  // namespace

// The skill window shows the equipment part whatever layout value is passed in.
bool PanelShowsEquipment(int fieldLayout) { return fieldLayout == kPanelFieldLayout || OnSkillWindow(); }

// Collects the numbers for one tab: tab 1 gives powers, defence and maxima, any other value gives
// the ten stat totals. Without a user all values are zero and the right-hand lines are marked
// hidden.
StatBlockLines PanelStatLines(int equipTab) {
    StatBlockLines l{};
    const User* me = Me();
    if (!me) return l;
    const bool upgraded = me->IsUpgradedType(-1, 1);
    for (bool& shown : l.rightShown) shown = true;
    // The fifth right-hand line is hidden on both tabs unless the fighter is an upgraded type; its
    // value is still filled in.
    l.rightShown[4] = upgraded;
    if (equipTab == 1) {
        l.left[0] = me->GetPunchPower(0, 1);
        l.left[1] = me->GetKickPower(1);
        l.left[2] = me->GetTotalDefence();
        l.left[3] = me->GetMaxHp();
        l.left[4] = me->GetMaxKi();
        l.right[0] = me->GetSkill1Power(1);
        l.right[1] = me->GetSkill2Power(1);
        l.right[2] = me->GetSkill3Power(1);
        l.right[3] = me->GetSkill4Power(1);
        l.right[4] = me->GetSkill5Power(1);
        l.right[5] = me->GetPunchPower(1, 1);
    } else {
        for (int k = 0; k < 5; ++k) l.left[k] = me->GetStatTotal(k);
        for (int k = 0; k < 5; ++k) l.right[k] = me->GetStatTotal(5 + k);
        const int v = me->GetStatTotal(0);
        // One and a half times the first stat total in whole numbers: 7 gives 7 + 3 = 10.
        l.right[5] = v + v / 2;
    }
    return l;
}

// Only pages the user owns react to a click. Tab 1 answers from x 573 to 619, slightly inside the
// frame that DrawInventoryPage puts around it.
void HandleInventoryPageTabs() {
    if (OnSkillWindow()) return;
    const User* me = Me();
    const int pages = me ? std::min<int>(me->inventoryPages, kPanelTabs) : 0;
    for (int i = 0; i < pages; ++i)
        if (IsMouseClicked(520 + kTabStep * i, 57, 566 + kTabStep * i, 78)) g_InventoryPanel.page = static_cast<int16_t>(i);
}

// Decides which parts may react. On the skill window that leaves the equipment and, while no
// blocking menu is open, the character slots; in the field layout outside it, every part is on
// when no such menu is open.
PanelInputs PanelInputsFor(int fieldLayout) {
    const bool skill = OnSkillWindow();
    // the buy, sell and character choice menus keep the slots still
    const bool slotsFree = !SlotInputBlocked();
    PanelInputs in{};
    in.equipment = PanelShowsEquipment(fieldLayout);
    in.sortButtons = !skill;
    in.inventorySlots = slotsFree && !skill;
    in.characterSlots = slotsFree && in.equipment;
    in.pageTabs = !skill;
    return in;
}

void UpdateInventoryPanel(int fieldLayout) {
    // Taken once before any click is handled, so a menu opened by an earlier part does not switch
    // off the later parts until the next update.
    const PanelInputs in = PanelInputsFor(fieldLayout);
    if (in.equipment && !UpdateEquipmentPart(fieldLayout)) return;
    if (in.sortButtons) {
        // The skill window never reaches this point because its sort buttons are off, so equipment
        // being shown here can only mean the field layout.
        const bool field = in.equipment;
        if (Clicked(field ? kSortFieldItems : kSortScreenItems)) RequestInventorySort(1);
        if (Clicked(field ? kSortFieldCards : kSortScreenCards)) RequestInventorySort(2);
    }
    if (in.inventorySlots) {
        HandleInventorySlotInput(g_InventoryPanel.page);
        HandleCardSlotInput(fieldLayout);
    }
    if (in.characterSlots) HandleCharacterSlotInput(fieldLayout);
    // Runs last, so the slot handler above has worked with the page that was on screen when the
    // click came.
    if (in.pageTabs) HandleInventoryPageTabs();
}

void DrawInventoryPage(int page) {
    const User* me = Me();
    if (!me || page < 0 || page >= kInventoryPages) return;
    // A valid page without a tab of its own still shows its items but gets no highlight.
    if (page < kPanelTabs)
        g_PulseColors[0].DrawBox(517 + kTabStep * page, 54, 568 + kTabStep * page, 81, 1, 20, false, false, true);
    const ItemGrid& grid = g_ItemScreenLayout.inventory;
    CooldownManager* cooldowns = GameCooldowns();
    // Remembered during the loop and drawn after it, so that icons of later cells do not cover the
    // tooltip.
    const Item* tooltip = nullptr;
    for (int s = 0; s < kCellsPerPage; ++s) {
        const Item& item = me->inventory[page][s];
        if (item.IsEmpty()) continue;
        int x = 0, y = 0;
        grid.Cell(s, x, y);
        if (!tooltip && IsMouseOver(x, y, x + kCell, y + kCell)) tooltip = &item;
        // Comes after the tooltip test: the cell a held item came from looks empty but still
        // explains the item under the mouse. The page is compared too, as the same slot number
        // exists on other pages.
        if (g_InventoryPanel.itemHeld && g_InventoryPanel.selection == s && g_InventoryPanel.page == page) continue;
        DrawIcon(x, y, item);
        if (item.GetCount() > 1) DrawTextCenteredF(x + 20, y + 26, "%d", item.GetCount());
        if (g_PersonalShopListing.IsRegistered(false, page, s)) {
            TintBox(x, y, x + kCell - 1, y + kCell - 1, 20, 20, 80);
            // An item listed in the personal shop gets only the blue shade; level tint, cooldown
            // and corner marks are skipped.
            continue;
        }
        if (me->level < item.GetRequiredLevel()) TintBox(x, y, x + kCell - 1, y + kCell - 1, 80, 20, 20);
        const int percent = cooldowns ? cooldowns->GetItemPercent(item.GetIndex()) : 0;
        // The shade hangs from the top edge and shrinks as the percentage falls: at 50 it is 39 *
        // 50 / 100 = 19 pixels high.
        if (percent > 0) TintBox(x, y, x + kCell - 1, y + (kCell - 1) * percent / 100, 30, 30, 30);
        if (GAME_SUN == kStateTrade && IsOfferedByTradeSide(LocalTradeSide(), page, s))
            g_InterfaceSprite.Draw(x + 29, y + 28, kTradeOfferMark, kFacingRight);
        if (me->GetMobileId() >= 0 && g_MobileItemPage == page && g_MobileItemSlot == s)
            g_InterfaceSprite.Draw(x + 29, y + 28, kRiddenMobileMark, kFacingRight);
        if (GameStateIn({kStateItemMix, kStateEnchant, kStateUnbind, kStateItemExchange, kStateSkillItemExchange}) &&
            IsItemMixSelection(page, s))
            g_InterfaceSprite.Draw(x + 26, y + 28, kMixSelectionMark, kFacingRight);
    }
    if (tooltip) DrawItemTooltip(*tooltip, kTooltipX, kTooltipY);
}

void DrawCardBox(int /*fieldLayout*/) {
    const User* me = Me();
    if (!me) return;
    const ItemGrid& grid = g_ItemScreenLayout.cardBox;
    const Card* tooltip = nullptr;
    for (int s = 0; s < kCardSlotCount; ++s) {
        const Card& card = me->cards[s];
        if (card.IsEmpty()) continue;
        // Unlike on the item page, this comes before the tooltip test, so the cell of a held card
        // shows neither icon nor tooltip.
        if (g_InventoryPanel.cardHeld && g_InventoryPanel.selection == s) continue;
        int x = 0, y = 0;
        grid.Cell(s, x, y);
        DrawCardIcon(x, y, card);
        if (g_PersonalShopListing.IsRegistered(true, 0, s)) {
            TintBox(x, y, x + kCell - 1, y + kCell - 1, 20, 20, 80);
        } else {
            if (GameStateIn({kStateCardMix, kStateJobChangeCardMix, kStateCardConversion, kStateNewSkillCardMix,
                             kStateEnchant, kStateCharacterCardSlot}) &&
                IsMixCardSelection(s))
                g_InterfaceSprite.Draw(x + 26, y + 28, kMixSelectionMark, kFacingRight);
            if (GAME_SUN == kStateTrade && IsCardOfferedByTradeSide(LocalTradeSide(), s))
                g_InterfaceSprite.Draw(x + 29, y + 28, kTradeOfferMark, kFacingRight);
        }
        if (!tooltip && IsMouseOver(x, y, x + kCell, y + kCell)) tooltip = &card;
    }
    if (tooltip) DrawCardTooltip(*tooltip, true, 0, 0);
}

void DrawCharacterSlots(int fieldLayout) {
    const User* me = Me();
    if (!me) return;
    const ItemGrid& grid = PanelCharacterGrid(fieldLayout);
    const int current = me->GetCurrentCharacterIndex();
    for (int i = 0; i < kPanelCharacterSlots; ++i) {
        // Skips the slot number as well, so the place a held card came from is left blank.
        if (g_InventoryPanel.characterCardHeld && g_InventoryPanel.selection == i) continue;
        int x = 0, y = 0;
        grid.Cell(i, x, y);
        DrawTextCenteredF(x + 18, y + 16, "%d", i + 1);
        const Card& card = me->characters[i];
        if (card.IsEmpty()) continue;
        DrawCardIcon(x, y, card);
        if (i == current) g_PulseColors[1].DrawBox(x, y, x + 38, y + 38, 1, 10, true, true, true);
    }
    // The index may lie outside the records, so it is checked before the large card is drawn. This
    // does not depend on the held flag: the current card stays on show even while it is being
    // dragged.
    if (current >= 0 && current < kCharacterRecordCount && !me->characters[current].IsEmpty()) {
        if (fieldLayout)
            DrawCardLarge(28, 376, me->characters[current]);
        else
            DrawCardLarge(529, 380, me->characters[current]);
    }
}

// A separate pass that runs after the slots and the equipment are drawn, so its box lies on top of
// them. It stops at the first slot under the mouse: a filled one shows its card, an empty one the
// help text.
void DrawCharacterSlotTooltips(int fieldLayout) {
    const User* me = Me();
    if (!me) return;
    const ItemGrid& grid = PanelCharacterGrid(fieldLayout);
    for (int i = 0; i < kPanelCharacterSlots; ++i) {
        int x = 0, y = 0;
        grid.Cell(i, x, y);
        if (!IsMouseOver(x, y, x + kCell, y + kCell)) continue;
        const Card& card = me->characters[i];
        if (!card.IsEmpty()) {
            DrawCardTooltip(card, true, 0, 0);
            return;
        }
        const int mx = OnScreenX(MouseX(), 256), my = MouseY();
        TintBox(mx - 255, my, mx - 50, my + 140, 30, 30, 30);
        DrawBox(mx - 256, my - 1, mx - 49, my + 141, MakeColor16(255, 255, 255));
        DrawTextOutlined(mx - 250, my + 5, Text("_TEXT_CHARACTER_SLOT__", "캐릭터 슬롯"), kGreen, kBlack);
        DrawTextWrapped(mx - 250, my + 19, 200, Text("_TEXT_CHARACTER_NOTICE_01__",
                                                 "캐릭터 카드를 슬롯에 등록하면 그 캐릭터로 바꿔 플레이할 수 있습니다."), 0);
        DrawTextOutlined(mx - 250, my + 75, Text("_TEXT_USE_METHOD__", "사용방법"), TextRgb(255, 0, 0), kBlack);
        DrawTextWrapped(mx - 250, my + 89, 200, Text("_TEXT_CHARACTER_CARD_DBCLICK__",
                                                 "카드함의 캐릭터 카드를 더블클릭하면 빈 슬롯에 등록됩니다."), 0);
        return;
    }
}

void DrawDraggedObject() {
    const User* me = Me();
    if (!me) return;
    // One selection serves all three kinds of held object, so each branch checks it against the
    // size of its own array.
    const int mx = MouseX(), my = MouseY(), s = g_InventoryPanel.selection;
    if (g_InventoryPanel.itemHeld) {
        if (const Item* item = InventoryItem(*me, g_InventoryPanel.page, s)) DrawIcon(mx - 20, my - 20, *item);
    }
    if (g_InventoryPanel.characterCardHeld && s >= 0 && s < kCharacterRecordCount)
        DrawCardIcon(mx - 20, my - 25, me->characters[s]);
    if (g_InventoryPanel.cardHeld && s >= 0 && s < kCardSlotCount) DrawCardIcon(mx - 20, my - 25, me->cards[s]);
}

// The order is the stacking order: background first, then cells and tooltips of the equipment
// side, then the inventory page, and the dragged object above the icons it passes over.
void DrawInventoryPanel(int fieldLayout) {
    const User* me = Me();
    const bool skill = OnSkillWindow();
    const bool equipment = PanelShowsEquipment(fieldLayout);
    DrawBackground(fieldLayout, me);
    DrawMoneyLines(fieldLayout, me);
    if (equipment) DrawStatBlock();
    const ItemScreenLayout& layout = g_ItemScreenLayout;
    if (IsMenuOpen(kMenuInventorySlide)) {
        const Sprite& sheet = PublicInterfaceSheet();
        sheet.Draw(layout.closeLeft, layout.closeTop, 3, kFacingRight);
        DrawButtonHover(layout.closeLeft, layout.closeTop, layout.closeRight, layout.closeBottom, 4, 5, sheet);
    }
    if (equipment) DrawCharacterSlots(fieldLayout);
    if (!skill) DrawCardBox(fieldLayout);
    if (equipment) {
        DrawEquipmentSlots(fieldLayout);
        DrawFighterHint(EquipmentX(41));
        DrawCharacterSlotTooltips(fieldLayout);
    }
    if (!skill) DrawInventoryPage(g_InventoryPanel.page);
    DrawDraggedObject();
    if (!skill) DrawLockedPageHints(me);
    DrawCloseButton(layout.closeLeft, layout.closeTop, layout.closeRight, layout.closeBottom);
}

void HandleInventoryKey() {
    // The game pointer is tested first because the key binding is read through it; the press is
    // taken only after that test.
    if (!g_pGame || !TakeKeyPress(g_pGame->keys[kKeyI])) return;
    ToggleInventoryPanel();
}

void ToggleInventoryPanel() {
    if (!g_pGame) return;
    if (IsMenuOpen(kMenuInventorySlide)) {
        // Acts only while the panel is the topmost menu. With another menu above it the key does
        // nothing, and the menu itself is not closed here, only its slide state changes.
        if (MenuIdAt(MenuDepth()) == kMenuInventorySlide) g_InventorySlideState = 2;
        return;
    }
    if (!g_pGame->IsUiIdle() || !MenusIdle()) return;
    // The slide and the held card flags are reset before the menu opens, so the panel does not
    // start with a card on the mouse from an earlier use.
    ResetInventorySlide();
    g_InventoryPanel.cardHeld = g_InventoryPanel.characterCardHeld = false;
    OpenMenu(kMenuInventorySlide);
}
