/*
 * Connects the mixing screens to the inventory input and to the screen and menu registries. A drop
 * handler tests the mouse against its screen's boxes and, on a hit, hands the item or card on; its
 * result tells whether the drop landed there, not whether the item was accepted. Most items pass
 * through AddItemToMixScreen, which picks the add function by game state, while the conversion
 * stone and the cards go straight to their own functions. RegisterMixingScreens installs these
 * handlers along with the update, draw and menu functions.
 */
#include "app/mixing/MixingScreens.h"

#include "app/items/ScreenDrops.h"
#include "app/mixing/CardMix.h"
#include "app/mixing/ItemMix.h"
#include "app/mixing/MixingWindow.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "items/Card.h"
#include "items/Item.h"
#include "items/MixState.h"
#include "media/TextTable.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "world/WorldRows.h"

// Only the item mix receives position; the other cases drop it, so the cell number found by
// DropOnCells matters there alone. A state that is not listed ignores the item without a message.
// The card conversion is not listed because its stone goes through OfferConversionStone, which
// also needs the card.
void AddItemToMixScreen(int state, int32_t itemIndex, int page, int slot, int position) {
    switch (state) {
    case kStateNewSkillCardMix: SelectNewSkillItem(itemIndex, page, slot); break;
    case kStateItemMix: ItemMix::AddMixItem(itemIndex, page, slot, position); break;
    case kStateEnchant: ItemMix::AddEnchantItem(itemIndex, page, slot); break;
    case kStateUnbind: ItemMix::AddUnbindItem(itemIndex, page, slot); break;
    case kStateItemExchange:
    case kStateSkillItemExchange: ItemMix::AddExchangeItem(itemIndex, page, slot); break;
    default: break;
    }
}

namespace {

constexpr int kCell = 40;

// A missing key gives an empty text here, whereas MixText falls back to the key itself.
const char* Text(const char* key) { return TextTable::GetInstance()->GetText(key, ""); }
void Box(const char* key) { ShowMessageBox(Text(key)); }
// Turns a corner and a size into the two corners IsMouseOver wants: a 40-pixel cell at (227, 152)
// is tested as 227, 152 to 267, 192.
bool Over(int x, int y, int width, int height) { return IsMouseOver(x, y, x + width, y + height); }

// The inventory item at (page, slot) as the card conversion's stone, for the
// card in its slot 1.
void OfferConversionStone(int page, int slot) {
    const User* me = LocalUser();
    const Item* item = LocalItem(page, slot);
    if (!me || !item) return;
    // The card has to be placed before the stone, because its grade is an input of the stone
    // selection.
    const int card = MixCardSlot(1);
    // This check also guards the index into me->cards below; an empty or out-of-range slot ends
    // here with a message.
    if (card < 0 || card >= kCardSlotCount) {
        Box("_TEXT_CARD_CHANGE_UPCARD__");
        return;
    }
    // Only -1 (grade) and -2 (level) are reported to the player; any other result passes silently.
    const int result = SelectConversionStone(item->GetIndex(), page, slot, me->cards[card].GetGrade(),
                                             item->GetRequiredLevel());
    if (result == -1) Box("_TEXT_CARD_CHANGE_NOGRADE__");
    else if (result == -2) Box("_TEXT_MSGBOX_QUEST_BUY_LACK_LEVEL__");
}

int32_t ItemIndexAt(int page, int slot) {
    const Item* item = LocalItem(page, slot);
    // 0 covers both a position outside the inventory and a missing local user. The callers pass it
    // on unchecked, so the add functions can receive 0.
    return item ? item->GetIndex() : 0;
}

// Where each screen takes a dropped item: its cells, top-left corners.
bool DropOnCells(int page, int slot, const int (*cells)[2], int count, int size) {
    // The first cell under the mouse wins and its index becomes the position: in the item mix, a
    // drop at (230, 160) misses cell 0 and hits cell 1, so position is 1.
    for (int k = 0; k < count; ++k)
        if (Over(cells[k][0], cells[k][1], size, size)) {
            // The state is read at the moment of the drop, so this helper serves each screen that
            // has a cell table.
            AddItemToMixScreen(GAME_SUN, ItemIndexAt(page, slot), page, slot, k);
            return true;
        }
    return false;
}

bool DropItemOnStone(int page, int slot) {
    if (!IsMouseOver(230, 285, 271, 326)) return false;
    // The drop counts as taken even when the stone is refused with a message.
    OfferConversionStone(page, slot);
    return true;
}
bool DropItemOnNewSkill(int page, int slot) {
    if (!IsMouseOver(224, 275, 276, 327)) return false;
    AddItemToMixScreen(kStateNewSkillCardMix, ItemIndexAt(page, slot), page, slot, -1);
    return true;
}
bool DropItemOnItemMix(int page, int slot) {
    // The order of the rows is the position number AddMixItem receives, so moving a row changes
    // which box a drop fills.
    static const int kCells[5][2] = {{87, 265}, {227, 152}, {366, 265}, {141, 421}, {319, 421}};
    return DropOnCells(page, slot, kCells, 5, kCell);
}
bool DropItemOnEnchant(int page, int slot) {
    // All three cells act alike, since the enchant case of AddItemToMixScreen does not pass the
    // cell number on.
    static const int kCells[3][2] = {{225, 153}, {72, 380}, {225, 380}};
    return DropOnCells(page, slot, kCells, 3, 51);
}
bool DropItemOnUnbind(int page, int slot) {
    static const int kCells[2][2] = {{77, 298}, {231, 298}};
    return DropOnCells(page, slot, kCells, 2, 51);
}
bool DropItemOnExchange(int page, int slot) {
    if (!IsMouseOver(100, 275, 150, 325)) return false;
    // Registered for both exchange states; GAME_SUN tells them apart, though both lead to
    // AddExchangeItem.
    AddItemToMixScreen(GAME_SUN, ItemIndexAt(page, slot), page, slot, -1);
    return true;
}

// A double-clicked item goes to the screen's first free place.
bool GiveItem(int page, int slot) {
    // -1 names no cell and leaves the choice of place to the add function.
    AddItemToMixScreen(GAME_SUN, ItemIndexAt(page, slot), page, slot, -1);
    return true;
}
bool GiveStone(int page, int slot) {
    OfferConversionStone(page, slot);
    return true;
}

// The card screens' input boxes: slots 0..3 of the card mix, slot 1 of the
// conversion and of the new skill, the enchant's card.
bool DropCardOnCardMix(int cardSlot) {
    // Left, top, right, bottom of each box; the row number is the mix slot. The boxes do not
    // overlap, so the loop places at most one card although it does not stop at a hit.
    static const int kAreas[4][4] = {
        {197, 73, 305, 214}, {49, 233, 157, 374}, {344, 233, 452, 374}, {208, 373, 322, 520}};
    bool placed = false;
    for (int e = 0; e < 4; ++e)
        if (IsMouseOver(kAreas[e][0], kAreas[e][1], kAreas[e][2], kAreas[e][3])) {
            PlaceCardInMixSlot(e, cardSlot);
            placed = true;
        }
    return placed;
}
bool DropCardOnConversion(int cardSlot) {
    if (!IsMouseOver(49, 233, 157, 374)) return false;
    // Slot 1 is the one OfferConversionStone reads, so this drop supplies the card the stone is
    // checked against.
    PlaceCardInMixSlot(1, cardSlot);
    return true;
}
bool DropCardOnNewSkill(int cardSlot) {
    if (!IsMouseOver(46, 224, 160, 370)) return false;
    PlaceCardInMixSlot(1, cardSlot);
    return true;
}
bool DropCardOnEnchant(int cardSlot) {
    if (!IsMouseOver(47, 94, 159, 239)) return false;
    ItemMix::AddEnchantCard(cardSlot);
    return true;
}
bool GiveEnchantCard(int cardSlot) {
    ItemMix::AddEnchantCard(cardSlot);
    return true;
}

// Each screen names only the handlers it supports: the two card mix states take no items, and the
// item mix, unbind and exchange states take no cards.
void RegisterMixingDrops() {
    RegisterScreenDrops(kStateCardConversion,
                        {.itemDrop = &DropItemOnStone, .itemDoubleClick = &GiveStone, .cardDrop = &DropCardOnConversion});
    RegisterScreenDrops(kStateNewSkillCardMix,
                        {.itemDrop = &DropItemOnNewSkill, .itemDoubleClick = &GiveItem, .cardDrop = &DropCardOnNewSkill});
    RegisterScreenDrops(kStateItemMix, {.itemDrop = &DropItemOnItemMix, .itemDoubleClick = &GiveItem});
    RegisterScreenDrops(kStateEnchant, {.itemDrop = &DropItemOnEnchant,
                                        .itemDoubleClick = &GiveItem,
                                        .cardDrop = &DropCardOnEnchant,
                                        .cardDoubleClick = &GiveEnchantCard});
    RegisterScreenDrops(kStateUnbind, {.itemDrop = &DropItemOnUnbind, .itemDoubleClick = &GiveItem});
    RegisterScreenDrops(kStateItemExchange, {.itemDrop = &DropItemOnExchange, .itemDoubleClick = &GiveItem});
    RegisterScreenDrops(kStateSkillItemExchange, {.itemDrop = &DropItemOnExchange, .itemDoubleClick = &GiveItem});
    RegisterScreenDrops(kStateCardMix, {.cardDrop = &DropCardOnCardMix});
    RegisterScreenDrops(kStateJobChangeCardMix, {.cardDrop = &DropCardOnCardMix});
}

}  // namespace

void InstallMixingWindow() {
    RegisterMixingScreens();
}

void RegisterMixingScreens() {
    // The drop handlers are registered here as well, so this one call sets up the screens, their
    // menus and their inventory input.
    RegisterMixingDrops();
    RegisterScreen(kStateCardMix, &UpdateCardMix, &DrawCardMix);
    RegisterScreen(kStateJobChangeCardMix, &UpdateJobChangeCardMix, &DrawJobChangeCardMix);
    RegisterScreen(kStateCardConversion, &UpdateCardConversion, &DrawCardConversion);
    RegisterScreen(kStateNewSkillCardMix, &UpdateNewSkillCardMix, &DrawNewSkillCardMix);
    RegisterScreen(kStateItemMix, &ItemMix::Update, &ItemMix::Draw);
    RegisterScreen(kStateEnchant, &ItemMix::UpdateEnchant, &ItemMix::DrawEnchant);
    RegisterScreen(kStateUnbind, &ItemMix::UpdateUnbind, &ItemMix::DrawUnbind);
    // Both exchange states run the same update and draw functions; any difference between them has
    // to come from the game state.
    RegisterScreen(kStateItemExchange, &ItemMix::UpdateExchange, &ItemMix::DrawExchange);
    RegisterScreen(kStateSkillItemExchange, &ItemMix::UpdateExchange, &ItemMix::DrawExchange);
    RegisterMenu(kMenuCardMixFee, &ProcessCardMixFeeMenu, &DrawCardMixFeeMenu);
    RegisterMenu(kMenuJobChangeFee, &ProcessJobChangeFeeMenu, &DrawJobChangeFeeMenu);
    RegisterMenu(kMenuCardConversionFee, &ProcessCardConversionFeeMenu, &DrawCardConversionFeeMenu);
    RegisterMenu(kMenuNewSkillMix, &ProcessNewSkillMixMenu, &DrawNewSkillMixMenu);
    RegisterMenu(kMenuItemMixFee, &ItemMix::ProcessFeeMenu, &ItemMix::DrawFeeMenu);
    RegisterMenu(kMenuItemEnchantFee, &ItemMix::ProcessEnchantFeeMenu, &ItemMix::DrawEnchantFeeMenu);
    RegisterMenu(kMenuUnbind, &ItemMix::ProcessUnbindMenu, &ItemMix::DrawUnbindMenu);
    RegisterMenu(kMenuItemExchange, &ItemMix::ProcessExchangeMenu, &ItemMix::DrawExchangeMenu);
}
