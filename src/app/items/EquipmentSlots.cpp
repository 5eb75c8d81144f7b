/*
 * Decides whether character cards may be registered or removed and whether an item is tied up in a
 * trade, and draws the equipment cells of the inventory panel. The card rules judge the card at
 * g_InventoryPanel.selection, so the caller must set it first. When a game rule refuses, its
 * message box is already up and the caller only has to stop; a missing player or a selection out
 * of range is refused silently. No request is sent from here.
 */
#include "app/items/EquipmentSlots.h"

#include "app/items/PanelLayout.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "items/InventoryPanelState.h"
#include "items/ItemScreen.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemRequests.h"
#include "items/ItemTables.h"
#include "items/TradeState.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "platform/TextCodec.h"
#include "player/ItemQueries.h"
#include "player/ItemTooltipDraw.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/UiResources.h"
#include "world/WorldRows.h"

namespace {

// The first 20 character-card slots count when a removal would leave too few.
constexpr int kCountedCharacterSlots = 20;
constexpr int kShortBoxCountdown = 40;

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

// The two-line box of a fighter that still wears equipment.
void ShowRemoveEquipmentFirst() {
    // Opened with empty text first, then both lines are written straight into the box, each copy
    // bounded by kBoxLineSize.
    ShowMessageBox("");
    plat::CopyTextBounded(g_MessageBox.lines[0], kBoxLineSize,
                          Text("_TEXT_MSGBOX_REMOVE_ALL_EQUIP_BECAUSE_EXIST_EQUIP_ITEM1__",
                               "해당 캐릭터에 장착된 아이템이 있습니다."));
    plat::CopyTextBounded(g_MessageBox.lines[1], kBoxLineSize,
                          Text("_TEXT_MSGBOX_REMOVE_ALL_EQUIP_BECAUSE_EXIST_EQUIP_ITEM2__",
                               "장착된 아이템을 모두 해제하여 주십시요"));
}

bool IsRegistered(const User& me, int character) {
    for (const Card& c : me.characters)
        if (!c.IsEmpty() && c.GetCharacter() == character) return true;
    return false;
}

// The result is false in all cases, so a rule can refuse with a single return statement. It also
// drops a pending removal, and a countdown of 0 leaves the box's own countdown alone.
bool CharacterSlotRefused(const char* key, const char* defaultUtf8, int countdown = 0) {
    g_InventoryPanel.characterRemovePending = false;
    ShowMessageBox(Text(key, defaultUtf8));
    if (countdown) g_MessageBox.MessageBoxCountdown = countdown;
    return false;
}

constexpr int kEquipmentCellSize = 32;

}  // namespace

int LocalTradeSide() {
    const User* me = LocalUser();
    return me ? TradeSideOf(me->nickname.c_str()) : -1;
}

bool RefuseIfOfferedInTrade(int page, int slot) {
    const int side = LocalTradeSide();
    // A player outside the trade has side -1, and then nothing counts as offered.
    if (side < 0 || !IsOfferedByTradeSide(side, page, slot)) return false;
    ShowMessageBox(Text("_TEXT_MSGBOX_NO_EQUIP_BEING_TRADING_ITEM__", "거래중인 아이템은 착용이 안됩니다"));
    return true;
}

bool CanRegisterCharacterCard() {
    const User* me = LocalUser();
    const int selected = g_InventoryPanel.selection;
    // The selection is a card-box index here but a character slot in CanRemoveCharacterCard, hence
    // the different upper bounds.
    if (!me || selected < 0 || selected >= kCardSlotCount) return false;
    const int character = me->cards[selected].GetCharacter();
    // A fighter that is already registered brings no change of form, so the equipment check below
    // is not needed.
    if (IsRegistered(*me, character)) return true;
    int otherForm = character;
    // The two forms of a fighter are 12 apart: 3 pairs with 15, and 15 with 3. From 24 up the
    // number stays as it is; it was just found unregistered, so the next test lets the card
    // through.
    if (character >= 0 && character < 12) otherForm = character + 12;
    else if (character >= 12 && character < 24) otherForm = character - 12;
    if (!IsRegistered(*me, otherForm)) return true;
    const Item* set = me->GetEquipmentSet(character);
    // Only the body colour slot blocks the card here; CanRemoveCharacterCard looks at a whole
    // range of slots.
    if (!set || set[kEquipSlotBodyColour].IsEmpty()) return true;
    g_InventoryPanel.characterRemovePending = false;
    ShowRemoveEquipmentFirst();
    return false;
}

bool CanRemoveCharacterCard() {
    const User* me = LocalUser();
    const int selected = g_InventoryPanel.selection;
    if (!me || selected < 0 || selected >= kCharacterRecordCount) return false;
    if (GAME_SUN == kStateCardMix || GAME_SUN == kStateJobChangeCardMix)
        return CharacterSlotRefused("_TEXT_MSGBOX_NO_CANCEL_BEING_MIX__", "");
    if (GAME_SUN == kStateTrade) return CharacterSlotRefused("_TEXT_MSGBOX_NO_CANCEL_BEING_TRADING__", "");
    int registered = 0;
    for (int i = 0; i < kCountedCharacterSlots; ++i)
        if (!me->characters[i].IsEmpty()) ++registered;
    // Refusing at one registered card keeps the player from ending up without a fighter.
    if (registered <= 1)
        return CharacterSlotRefused("_TEXT_MSGBOX_NO_CANCEL_LESSTHAN_1CARD__",
                                    "장착된 캐릭터가 한개 이하일때는 해제할수 없습니다", kShortBoxCountdown);
    const int character = me->characters[selected].GetCharacter();
    if (character == me->characterType)
        return CharacterSlotRefused("_TEXT_MSGBOX_NO_CANCEL_CURRENT_SELECTED_CHARACTER__",
                                    "현재 선택되어진 캐릭터는 해제할수 없습니다", kShortBoxCountdown);
    if (const Item* set = me->GetEquipmentSet(character)) {
        // Slot 0 is left out of the check; the first filled slot from 1 on refuses the removal.
        for (int slot = 1; slot < kEquipmentSlotCount; ++slot) {
            if (set[slot].IsEmpty()) continue;
            g_InventoryPanel.characterRemovePending = false;
            ShowRemoveEquipmentFirst();
            return false;
        }
    }
    return true;
}

void DrawEquipmentSlots(int fieldLayout) {
    const User* me = LocalUser();
    if (!me) return;
    // Can be null, in which case the cells stay empty but the ridden mobile is still drawn.
    const Item* set = me->GetEquipmentSet(me->characterType);
    const ItemInfoTable* table = GameItemTable();
    const Item* hovered = nullptr;
    int hoveredCell = -1;
    for (int cell = 0; cell < kPanelEquipmentCells; ++cell) {
        int x, y;
        PanelEquipmentGrid(fieldLayout).Cell(cell, x, y);
        const int slot = EquipmentSlotOfCell(cell);
        const Item* item = set ? &set[slot] : nullptr;
        // The mobile's cell shows what the player is riding, looked up by mobile id, and not what
        // the equipment set holds in that slot.
        if (slot == kEquipKindMobile) {
            const ItemInfo* ridden = table && me->GetMobileId() >= 0 ? table->Find(me->GetMobileId()) : nullptr;
            if (ridden) ItemPictureSheet().DrawCentered(x + 20, y + 20, ridden->spriteIndex, kFacingRight, true, true);
        } else if (item && item->GetDefinition()) {
            DrawItemIcon(x, y, item->GetSpriteIndex(), item->GetUseType(), item->GetType(), item->GetIndex());
        }
        if (item && !item->IsEmpty() && IsMouseOver(x, y, x + kEquipmentCellSize, y + kEquipmentCellSize)) {
            // Only remembered here and drawn after the loop, so that icons of later cells do not
            // cover the tooltip.
            hovered = item;
            hoveredCell = cell;
        }
    }
    if (hovered) {
        // Cells from 10 on place the tooltip closer to the cursor: with the mouse at y 200 it
        // starts at 260 instead of 360.
        const int below = hoveredCell >= 10 ? 60 : 160;
        DrawItemTooltip(*hovered, MouseX() + 50, MouseY() + below);
    }
    const InventoryPanelState& panel = g_InventoryPanel;
    if (!panel.itemHeld) return;
    const Item* held = LocalInventoryItemAt(panel.page, panel.selection);
    // An empty position gives kind 0, which the range test below turns away along with kinds that
    // have no cell.
    const int kind = held ? held->GetEquipType() : 0;
    if (kind < 1 || kind > 12) return;
    for (int cell = 0; cell < kPanelEquipmentCells; ++cell) {
        if (EquipmentSlotOfCell(cell) != kind) continue;
        int x, y;
        PanelEquipmentGrid(fieldLayout).Cell(cell, x, y);
        // No break follows, so if several cells take this kind each gets the pulsing frame.
        g_PulseColors[0].DrawBox(x, y, x + 38, y + 38, 1, 20, true, false, true);
    }
}
