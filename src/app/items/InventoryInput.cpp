/*
 * Turns mouse input on the item grid, the card box and the character slots into use, equip, move,
 * sell, destroy, mix and fighter-switch actions. Each public handler looks for the filled slot
 * under the cursor: a click picks its content up, and a later click drops it. The held flags,
 * selection and page in g_InventoryPanel carry the pick-up over to that drop, and since all three
 * handlers share one selection, NothingHeld must keep a second pick-up out. On item and card drops
 * and double clicks a handler of the current screen is asked before the general rules. Most
 * actions end in a server request or in a menu that finishes the job.
 */
#include "app/items/InventoryInput.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/items/EquipmentSlots.h"
#include "app/items/InventoryPanel.h"
#include "app/items/ScreenDrops.h"
#include "app/items/ItemUse.h"
#include "app/kit/ServiceNotReady.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "hud/QuickSlots.h"
#include "items/BankState.h"
#include "items/Card.h"
#include "items/InventoryPanelState.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemRequests.h"
#include "items/ItemScreen.h"
#include "items/ItemUseState.h"
#include "items/ItemUseTables.h"
#include "items/MixState.h"
#include "items/PersonalShopListing.h"
#include "items/TradeState.h"
#include "media/TextTable.h"
#include "net/Send.h"
#include "online/items/ItemScreenRequests.h"
#include "online/items/TradeMessages.h"
#include "platform/Clock.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserUpkeep.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiState.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

constexpr int kCell = 40;
constexpr int kMixSlots = 5;
constexpr int kVillageZone = 1;
constexpr int kActionStateMobileOn = 14;
// The life potions used only while knocked out.
constexpr int32_t kLifePotions[] = {193, 20019, 20025};
// Cash items that ask for a nickname (menu 63).
constexpr int32_t kNicknameItems[] = {304, 1012, 20198};
// Cash items whose confirmation opens only while knocked out.
constexpr int32_t kKnockedOutCashItems[] = {32, 20023, 20194};
constexpr int kMenuNickname = 63;

// Time of the last card removal that was really sent; it is read only while characterRemovePending
// is set.
uint32_t g_removeSentAt = 0;

InventoryPanelState& Panel() { return g_InventoryPanel; }

const char* Text(const char* key, const char* defaultUtf8 = "") {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}
void Box(const char* key, const char* defaultUtf8 = "") { ShowMessageBox(Text(key, defaultUtf8)); }

bool AnyMenuOpen(std::initializer_list<int> ids) {
    return std::any_of(ids.begin(), ids.end(), [](int id) { return IsMenuOpen(id); });
}
template <size_t N>
bool Contains(const int32_t (&list)[N], int32_t value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

bool Over(int x, int y, int width, int height) { return IsMouseOver(x, y, x + width, y + height); }
bool Trading() { return GAME_SUN == kStateTrade; }

// The three panel flags block a pick-up in either case; bankCard only chooses which of the two
// bank drags is tested with them.
bool NothingHeld(bool bankCard) {
    const InventoryPanelState& p = Panel();
    return !p.itemHeld && !p.cardHeld && !p.characterCardHeld && !(bankCard ? g_BankStore.cardDrag : g_BankStore.itemDrag);
}
bool ListedItem(int page, int slot) { return g_PersonalShopListing.IsRegistered(false, page, slot); }
bool ListedCard(int cardSlot) { return g_PersonalShopListing.IsRegistered(true, 0, cardSlot); }
// The slot recorded for the mobile can be neither picked up nor used as a move target.
bool RiddenMobileSlot(int page, int slot) { return page == g_MobileItemPage && slot == g_MobileItemSlot; }
bool StandingStill() { return IsLocalUserStandingStill(true); }

// The equip request with its quick-slot record; false when nothing left.
bool Equip(int kind, int page, int slot, int fighter, bool record) {
    if (!ServerReachable()) return false;
    if (!SendItemUse(kind, page, slot, fighter)) return false;
    // Recorded only after the request went out, so a failed send leaves the quick slots unchanged.
    if (record) g_QuickSlotBar.SetSlot(page, slot, kind, 0);
    return true;
}

void OpenCharacterChoice(int kind, int page, int slot) {
    InventoryPanelState& p = Panel();
    // The menu is opened by its id alone, so kind and position are left in the panel state before
    // it opens.
    p.pendingEquipType = static_cast<int16_t>(kind);
    p.pendingEquipPage = static_cast<int16_t>(page);
    p.pendingEquipSlot = static_cast<int16_t>(slot);
    if (ServerReachable()) OpenMenu(kMenuCharacterChoice);
}

void SellRule(const ItemInfo& info) {
    // An item with a use period of one hour or more is refused even when its definition allows
    // selling.
    if (info.Base().enableSell && info.Base().usePeriodHour < 1) {
        if (AnyMenuOpen({kMenuSellItem, kMenuShopBuy})) return;
        if (ServerReachable()) OpenMenu(kMenuSellItem);
        return;
    }
    Box("_TEXT_MSGBOX_CAN_NOT_SALE_ITEM__");
}

// Pet, mobile and back item: worn or taken off without a fighter.
void EquipSharedSlot(User& me, int kind, int page, int slot) {
    const Item* set = me.GetEquipmentSet(me.characterType);
    switch (kind) {
        case kEquipSlotPet:
            if (me.GetPetItemId() < 0) {
                if (!RefuseIfOfferedInTrade(page, slot)) Equip(kind, page, slot, 0, true);
            } else {
                Equip(kind, -1, -1, 0, true);
            }
            return;
        case kEquipKindMobile:
            // Tested before the standing-still rule, so a player can get off while moving but can
            // get on only at rest.
            if (me.GetMobileId() >= 0) {
                GetOffLocalMobile();
                return;
            }
            if (!StandingStill() || RefuseIfOfferedInTrade(page, slot)) return;
            // what the other players last saw, not the state of this step
            if (me.previousActionState == kActionStateMobileOn) return;
            Equip(kind, page, slot, 0, true);
            return;
        case kEquipSlotBack:
            // No equipment set counts as nothing worn.
            if (!set || set[kEquipSlotBack].IsEmpty()) {
                if (!RefuseIfOfferedInTrade(page, slot)) Equip(kind, page, slot, 0, true);
            } else {
                Equip(kind, -1, -1, 0, true);
            }
            return;
        default:
            return;
    }
}

// A fighter's own slots 1..11 (but 7 and 8).
void EquipFighterSlot(User& me, const Item& item, int kind, int page, int slot) {
    if (!StandingStill()) return;
    const int fighter = item.GetCharacter();
    // A fighter of -1 means the item is not bound to one, so the player has to choose who wears
    // it.
    if (fighter == -1) {
        if (RefuseIfOfferedInTrade(page, slot)) return;
        OpenCharacterChoice(kind, page, slot);
        return;
    }
    Panel().pendingEquipType = static_cast<int16_t>(kind);
    Panel().pendingEquipPage = static_cast<int16_t>(page);
    Panel().pendingEquipSlot = static_cast<int16_t>(slot);
    const bool upgradedCount = kind != kEquipSlotColourA && kind != kEquipSlotColourB && kind != kEquipSlotBodyColour;
    if (!me.HasCharacter(fighter, upgradedCount)) {
        Box("_TEXT_MSGBOX_NO_EXIST_ANY_CHARACTER__", "해당 캐릭터가 없습니다");
        return;
    }
    if (RefuseIfOfferedInTrade(page, slot)) return;
    const Item* set = me.GetEquipmentSet(fighter);
    // the inventory copy of what is worn takes the worn one off
    if (set && !set[kind].IsEmpty() && set[kind].GetIndex() == item.GetIndex()) {
        Equip(kind, -1, -1, fighter, false);
        return;
    }
    // A different worn piece is not taken off first; one request names the new item and the
    // fighter.
    Equip(kind, page, slot, fighter, false);
}

// The level rule comes first and holds for consumables too. After it the item goes one of three
// ways: equipment, ordinary consumable, or cash item, which may need a menu before it is used.
void UseOrEquip(User& me, int page, int slot) {
    const Item& item = me.inventory[page][slot];
    const ItemInfo* info = item.GetDefinition();
    if (!info) return;
    if (me.level < item.GetRequiredLevel()) {
        Box("_TEXT_MSGBOX_NO_EQUIP_BECAUSE_LOW_LEVEL__", "레벨이 부족하여 착용이 안됩니다");
        return;
    }
    const int kind = info->Base().equipType;
    if (info->Base().type == 6 || kind != 0) {
        if (Trading()) {
            Box("_TEXT_MSGBOX_CAN_NOT_EQUIP_BEING_TRADING__");
            return;
        }
        // These kinds must be tested before the range below, which would otherwise send those up
        // to 11 down the path of a fighter's own equipment.
        if (kind == kEquipSlotPet || kind == kEquipKindMobile || kind == kEquipSlotBack)
            EquipSharedSlot(me, kind, page, slot);
        else if (kind >= 1 && kind <= 11)
            EquipFighterSlot(me, item, kind, page, slot);
        return;
    }
    if (Trading()) return;
    const int32_t index = item.GetIndex();
    if (info->Base().cashPrice < 1) {
        // A life potion does nothing while the player still has hp, and no message is shown; other
        // ordinary items are used at once.
        if (!Contains(kLifePotions, index) || me.hp < 1) UseInventoryItem(page, slot);
        return;
    }
    // The menus below open by id only, so the chosen item and its position are stored in globals
    // beforehand.
    g_PendingItemIndex = index;
    g_SelectedItemPage = static_cast<int16_t>(page);
    g_SelectedItemSlot = static_cast<int16_t>(slot);
    if (Contains(kNicknameItems, index)) {
        ClearTextInput();
        OpenMenu(kMenuNickname);
    } else if (IsDirectUseCashItem(index)) {
        UseInventoryItem(page, slot);
    } else if (!Contains(kKnockedOutCashItems, index) || me.hp < 1) {
        OpenMenu(kMenuUseConfirm);
    }
}

void DoubleClickItem(User& me, int page, int slot) {
    InventoryPanelState& p = Panel();
    // The first click of the pair has already picked the item up, so the hold is undone before
    // anything else.
    p.itemHeld = p.heldItemLock = false;
    SetClickDelay(10);
    if (GAME_SUN == kStateCashShop) {
        Box("_TEXT_MSGBOX_CAN_NOT_USE_CASHITEM_IN_SHOP__");
        return;
    }
    if (GameStateIn({kStatePersonalShop, kStateBank})) return;
    if (AnyMenuOpen({kMenuShopBuy, kMenuSellItem, kMenuCharacterChoice}) || ListedItem(page, slot)) return;
    // Set before the screen handler and the menus below run, because they may work on the selected
    // position.
    p.selection = slot;
    p.page = static_cast<int16_t>(page);
    // A second double click on an item already chosen for the mix takes it out again, and the
    // screen handler is not asked.
    if (GameStateIn({kStateItemMix, kStateItemExchange, kStateSkillItemExchange}) &&
        IsItemMixSelection(page, slot)) {
        ClearItemMixSelection(page, slot);
        return;
    }
    const Item& item = me.inventory[page][slot];
    const ItemInfo* info = item.GetDefinition();
    if (!info) return;
    // A handler that returns true has dealt with the item. Without one, or when it returns false,
    // the shop and use rules below apply.
    if (const auto give = GetScreenDrops(GAME_SUN).itemDoubleClick; give && give(page, slot)) return;
    switch (GAME_SUN) {
        case kStateItemShop:
        case kStateClothesShop:
        case kStateFishingShop:
        case kStateMagicShop:
            SellRule(*info);
            return;
        default:
            UseOrEquip(me, page, slot);
    }
}

void RightClickItem(const User& me, int page, int slot) {
    InventoryPanelState& p = Panel();
    if (AnyMenuOpen({kMenuShopBuy, kMenuSellItem}) || ListedItem(page, slot)) return;
    p.selection = slot;
    p.page = static_cast<int16_t>(page);
    const Item& item = me.inventory[page][slot];
    const ItemInfo* info = item.GetDefinition();
    if (!info) return;
    if (Trading()) {
        Box("_TEXT_MSGBOX_NO_DESTROY_WHEN_BEING_TRADING__");
        return;
    }
    if (!info->Base().enableDrop) {
        Box("_TEXT_MSGBOX_NO_DISCARD_ITEM__");
        return;
    }
    if (IsMenuOpen(kMenuDestroyItem) || !ServerReachable()) return;
    // Stored before the menu opens; the position itself is already in selection and page.
    if (g_pUiState) g_pUiState->itemToDestroy = item.GetIndex();
    OpenMenu(kMenuDestroyItem);
}

// ---- dropping a held item

void MoveRule(User& me, int page, int held, int target) {
    if (Trading()) {
        Box("_TEXT_MSGBOX_CAN_NOT_MOVE_ON_TRADE__", "거래중에는 이동할 수 없습니다");
        return;
    }
    if (RiddenMobileSlot(page, target) || target == held) return;
    Panel().dropSlot = static_cast<int16_t>(target);
    // A target already chosen for a mix, enchant or unbind must keep its item, because that choice
    // is remembered by position.
    if (GameStateIn({kStateItemMix, kStateEnchant, kStateUnbind}) && IsItemMixSelection(page, target)) return;
    if (ListedItem(page, target)) return;
    Item& from = me.inventory[page][held];
    Item& to = me.inventory[page][target];
    const int count = from.GetCount();
    if (count <= 1) {
        // a single piece shows in its new place at once
        if (ServerReachable() && SendItemDivide(page, held, target, 1)) std::swap(from, to);
        return;
    }
    if (!to.IsEmpty()) {
        // The local items are not touched here, unlike the single piece above.
        if (ServerReachable()) SendItemDivide(page, held, target, count);
        return;
    }
    if (IsMenuOpen(kMenuItemDivide) || !ServerReachable()) return;
    ClearTextInput();
    // The amount starts at the whole stack: dropping 12 pieces opens the menu with 12 already
    // typed.
    SetTypedText(std::to_string(count));
    OpenMenu(kMenuItemDivide);
}

void PageRule(const User& me, int page, int held, int tab) {
    if (Trading()) {
        Box("_TEXT_MSGBOX_CAN_NOT_MOVE_ON_TRADE__", "거래중에는 이동할 수 없습니다");
        return;
    }
    // Tabs count from 0, so tab 2 needs at least three inventory pages. Dropping on the tab
    // already shown does nothing.
    if (tab == Panel().page || me.inventoryPages < tab + 1) return;
    if (ServerReachable()) SendItemMove(page, held, tab, me.inventory[page][held].GetCount());
}

// True when the bar refused the item.
bool QuickSlotRule(const ItemInfo& info, int page, int held) {
    g_QuickSlotBar.suppressNextClick = 1;
    const int kind = info.Base().equipType;
    // Equip types 1 to 7 are refused; type 0 and types from 8 up may go on the bar.
    if (kind >= 1 && kind <= 7) {
        Box("_TEXT_MSGBOX_ITEM_CAN_NOT_EQUIP__");
        return true;
    }
    for (int k = 0; k < kQuickSlotCount; ++k) {
        // The squares are 38 pixels wide and 41 apart: for k = 2 the test covers x 317 to 355.
        if (!IsMouseOver(235 + 41 * k, 545, 273 + 41 * k, 583)) continue;
        // A position is stored, not the item, so the entry refers to whatever lies at that page
        // and slot.
        g_QuickSlotBar.tabs[k] = static_cast<uint8_t>(page);
        g_QuickSlotBar.slots[k] = static_cast<int16_t>(held);
        g_QuickSlotBar.Save();
    }
    return false;
}

// The equipment cells at the field-layout positions; cells 11 and 12 take nothing.
constexpr int kEquipDropKinds[13] = {9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 12, 0, 0};

// True means the drop landed on a cell, even when nothing was equipped; false means that no cell
// was under the cursor.
bool EquipmentDropRule(User& me, const Item& item, int page, int held) {
    int x = 11, y = 59;
    for (int cell = 0; cell < 13; ++cell) {
        // Tested before x and y move on, so the result belongs to the current cell. The walk goes
        // left, right, then 42 down: cell 0 is at 11, 59, cell 1 at 248, 59 and cell 5 at 248,
        // 143.
        const bool over = Over(x, y, 39, 39);
        const int cellKind = kEquipDropKinds[cell];
        x += 237;
        if (x > 248) {
            x = 11;
            y += 42;
        }
        if (!over) continue;
        if (Trading()) {
            Box("_TEXT_MSGBOX_CAN_NOT_EQUIP_BEING_TRADING__");
            return true;
        }
        const int kind = item.GetEquipType();
        // A cell of another kind swallows the drop without a message.
        if (cellKind == 0 || kind != cellKind) return true;
        const bool lowLevel = me.level < item.GetRequiredLevel();
        if (kind == kEquipSlotPet || kind == kEquipKindMobile || kind == kEquipSlotBack) {
            // A pet may be called while walking; the mobile and the back item need the player at
            // rest.
            if (kind != kEquipSlotPet && !StandingStill()) return true;
            if (lowLevel) {
                Box("_TEXT_MSGBOX_NO_EQUIP_BECAUSE_LOW_LEVEL__", "레벨이 부족하여 착용이 안됩니다");
                return true;
            }
            // A drop only puts things on. Unlike the double click, it does not take off what is
            // worn and leaves no quick-slot record.
            if (!RefuseIfOfferedInTrade(page, held)) Equip(kind, page, held, 0, false);
            return true;
        }
        // Silent here, whereas the shared kinds above show the level box.
        if (lowLevel) return true;
        const int fighter = item.GetCharacter();
        if (fighter == -1) {
            if (!RefuseIfOfferedInTrade(page, held)) OpenCharacterChoice(kind, page, held);
        } else if (me.HasCharacter(fighter, true)) {
            if (!RefuseIfOfferedInTrade(page, held)) Equip(kind, page, held, fighter, false);
        } else {
            Box("_TEXT_MSGBOX_NO_EXIST_ANY_CHARACTER__", "해당 캐릭터가 없습니다");
        }
        return true;
    }
    return false;
}

void DropHeldItem(User& me, int page) {
    InventoryPanelState& p = Panel();
    // The click that picked the item up was consumed by the slot scan, so one click cannot both
    // lift and drop.
    if (!MouseClicked() || !p.itemHeld || p.selection == -1) return;
    ConsumeMouseClick();
    g_BankStore.itemDrag = 0;
    // A click during the delay is used up, but the item stays held and the next click can still
    // drop it.
    if (!IsClickDelayOver()) return;
    SetClickDelay(5);
    p.itemHeld = false;
    p.page = static_cast<int16_t>(page);
    const int held = p.selection;
    if (!IsInventoryPosition(page, held)) return;
    const Item& item = me.inventory[page][held];
    const ItemInfo* info = item.GetDefinition();
    if (!info) return;
    const int state = GAME_SUN;

    // Asked before any position test, so a handler that returns true overrides the grid, tabs,
    // shop, bar and equipment cells below.
    if (const auto drop = GetScreenDrops(state).itemDrop; drop && drop(page, held)) return;
    const int target = GridCellUnderMouse(g_ItemScreenLayout.inventory, kInventoryPageSize);
    if (target >= 0) {
        MoveRule(me, page, held, target);
        return;
    }
    const int tabs = std::min<int>(me.inventoryPages, kInventoryPages);
    for (int tab = 0; tab < tabs; ++tab)
        if (IsMouseOver(520 + 53 * tab, 57, 566 + 53 * tab, 78)) PageRule(me, page, held, tab);
    // The range test depends on the shop states being numbered in a row; a state placed between
    // the two ends would also count as a shop.
    if (state >= kStateItemShop && state <= kStateMagicShop && IsMouseOver(16, 112, 485, 546)) SellRule(*info);
    // A refused item stops here. An accepted one still reaches the equipment test below, which
    // does nothing unless a cell is under the cursor.
    if (IsMouseOver(kQuickBarLeft, kQuickBarTop, 565, kQuickBarBottom) && QuickSlotRule(*info, page, held)) return;
    EquipmentDropRule(me, item, page, held);
}

// ---- cards

// The checks of putting a card of the box into the character slots (menu 21).
void EquipCharacterCard(const Card& card) {
    if (card.GetGrade() < 0) {
        Box("_TEXT_MSGBOX_CAN_NOT_EQUIP_UNDER_THAN_UNIQUE_CARD_STAR5__");
        return;
    }
    if (!card.IsMixableKind()) {
        Box("_TEXT_MSGBOX_CAN_EQUIP_ONLY_CHARACTER_CARD__");
        return;
    }
    if (!CanRegisterCharacterCard() || IsMenuOpen(kMenuEquipCharacterCard)) return;
    if (ServerReachable()) OpenMenu(kMenuEquipCharacterCard);
}

void CardMixDoubleClick(const User& me, const Card& card, int cardSlot) {
    // The job change accepts only characters 0 to 11 that are not yet upgraded, with a card grade
    // of at least 4; the ordinary card mix skips these tests.
    if (GAME_SUN == kStateJobChangeCardMix) {
        const int character = card.GetCharacter();
        if (character < 0 || character > 11) {
            Box("_TEXT_UPGRADE_CAN_CHARACTER__");
            return;
        }
        if (me.IsUpgradedType(character, 1)) {
            Box("_TEXT_MSG_NORMALCARD_NOCHANGEJOB__");
            return;
        }
        if (card.GetGrade() < 4) {
            Box("_TEXT_LOW_LEVELCARD_NOCHANGE__");
            return;
        }
    }
    if (IsMixCardSelection(cardSlot)) return;
    // Emptied even when no place below is free, so a refused card also clears slot 4.
    SetMixCardSlot(4, -1);
    const int32_t kind = card.GetKind();
    // These three kinds fill slots 0 to 2 in order: with slot 0 taken, the card goes to slot 1.
    // When all three are taken nothing is replaced. Other kinds can go only to slot 3.
    if (kind == kCardNormal || kind == kCardNamed || kind == kCardJobChange) {
        for (int e = 0; e < 3; ++e)
            if (MixCardSlot(e) < 0) {
                SetMixCardSlot(e, cardSlot);
                return;
            }
        return;
    }
    if (MixCardSlot(3) < 0) SetMixCardSlot(3, cardSlot);
}

void DoubleClickCard(const User& me, int cardSlot) {
    InventoryPanelState& p = Panel();
    // Lets go of the card that the first click of the pair picked up.
    p.cardHeld = false;
    SetClickDelay(20);
    if (GameStateIn({kStateItemShop, kStateClothesShop, kStateCashShop}) && MenuDepth() > 0) return;
    if (GameStateIn({kStatePersonalShop, kStateBank, kStateCharacterCardSlot})) return;
    // Must come before the screen handler and EquipCharacterCard, whose rules read the selection.
    p.selection = cardSlot;
    if (const auto give = GetScreenDrops(GAME_SUN).cardDoubleClick; give && give(cardSlot)) return;
    const Card& card = me.cards[cardSlot];
    switch (GAME_SUN) {
        case kStateCardConversion:
            if (card.GetKind() != kCardNormal) {
                Box("_TEXT_NOCHANGE_CARD__");
                return;
            }
            [[fallthrough]];
        case kStateNewSkillCardMix:
            // A filled slot 1 is kept, so a second card does not replace the first. Slot 2 is
            // emptied whenever a new card goes in.
            if (MixCardSlot(1) < 0) {
                SetMixCardSlot(1, cardSlot);
                SetMixCardSlot(2, -1);
            }
            return;
        case kStateCardMix:
        case kStateJobChangeCardMix:
            CardMixDoubleClick(me, card, cardSlot);
            return;
        default:
            EquipCharacterCard(card);
    }
}

void RightClickCard(int cardSlot) {
    if (GameStateIn({kStateItemShop, kStateClothesShop, kStateCashShop}) && MenuDepth() > 0) return;
    // Remembered before the discard menu opens, since that is opened by its id alone.
    Panel().selection = cardSlot;
    if (Trading()) {
        Box("_TEXT_MSGBOX_NO_DESTROY_WHEN_BEING_TRADING__");
        return;
    }
    if (IsMenuOpen(kMenuDiscardCard) || !ServerReachable()) return;
    OpenMenu(kMenuDiscardCard);
}

void CardMoveRule(User& me, int held, int target) {
    if (target == held || ListedCard(target)) return;
    if (Trading()) {
        Box("_TEXT_MSGBOX_CAN_NOT_MOVE_ON_TRADE__", "거래중에는 이동할 수 없습니다");
        return;
    }
    Panel().dropSlot = static_cast<int16_t>(target);
    // The mix slots hold card-box indices. Moving a card would leave them pointing at the wrong
    // card, so all five are emptied before the swap.
    if (GameStateIn({kStateCardMix, kStateJobChangeCardMix}))
        for (int e = 0; e < kMixSlots; ++e) SetMixCardSlot(e, -1);
    // The two cards change places locally as soon as the request has left; a failed send leaves
    // both where they are.
    if (ServerReachable() && SendCardDivide(held, target)) std::swap(me.cards[held], me.cards[target]);
}

void DropHeldCard(User& me, int fieldLayout) {
    InventoryPanelState& p = Panel();
    if (!MouseClicked() || !p.cardHeld) return;
    ConsumeMouseClick();
    g_BankStore.cardDrag = 0;
    // Cleared before the delay test, so a card dropped too early goes back to its slot, while an
    // item in DropHeldItem stays held.
    p.cardHeld = false;
    if (!IsClickDelayOver()) return;
    SetClickDelay(15);
    const int held = p.selection;
    if (held < 0 || held >= kCardSlotCount) return;
    const Card& card = me.cards[held];
    const int state = GAME_SUN;

    if (const auto drop = GetScreenDrops(state).cardDrop; drop && drop(held)) return;
    // The character slots take cards only in the field layout. The same rectangle receives a
    // character card that is being removed.
    if (fieldLayout && IsMouseOver(151, 360, 274, 525)) {
        EquipCharacterCard(card);
        return;
    }
    if (IsMouseOver(522, 323, 773, 527)) {
        const int target = GridCellUnderMouse(g_ItemScreenLayout.cardBox, kCardSlotCount);
        if (target >= 0) CardMoveRule(me, held, target);
        // Inside the card box the drop ends here, whether or not it hit a cell.
        return;
    }
}

// ---- character slots

void SwitchPlayedCharacter(User& me, const Card& card) {
    Panel().characterCardHeld = false;
    // Fishing and riding end even when the switch is refused by the tests below.
    StopLocalFishing();
    GetOffLocalMobile();
    const ZoneBase* zone = FindZoneBase(me.zone);
    // The fighter cannot be changed in the village, in a mission zone, in an unknown zone, or
    // while the last action state was anything but 0.
    if (me.zone == kVillageZone || me.previousActionState != 0 || !zone || zone->MISSIONZONE) return;
    if (!ServerReachable()) return;
    SwitchLocalCharacter(card.GetCharacter());
}

}  // namespace

void HandleInventorySlotInput(int page) {
    User* me = LocalUser();
    if (!me || page < 0 || page >= kInventoryPages) return;
    InventoryPanelState& p = Panel();
    for (int slot = 0; slot < kInventoryPageSize; ++slot) {
        if (me->inventory[page][slot].IsEmpty()) continue;
        int x, y;
        g_ItemScreenLayout.inventory.Cell(slot, x, y);
        if (!Over(x, y, kCell, kCell)) continue;
        // With something already held the click is left alone, so over a filled slot it passes
        // through the loop and reaches DropHeldItem as the drop.
        if (MouseClicked() && NothingHeld(false)) {
            ConsumeMouseClick();
            const bool mixSelection = GameStateIn({kStateItemMix, kStateEnchant, kStateUnbind, kStateItemExchange,
                                               kStateSkillItemExchange}) &&
                                      IsItemMixSelection(page, slot);
            // The click is already consumed, so a slot that may not be picked up also does not
            // pass it on to a drop.
            if (mixSelection || !IsClickDelayOver() || AnyMenuOpen({kMenuShopBuy, kMenuSellItem, kMenuInventoryBusy}) ||
                ListedItem(page, slot) || RiddenMobileSlot(page, slot))
                return;
            p.itemHeld = p.heldItemLock = true;
            p.selection = slot;
            p.page = static_cast<int16_t>(page);
            // No return here: a double click reported in the same step must still be seen for this
            // slot.
            SetClickDelay(5);
        }
        if (MouseDoubleClicked()) {
            ConsumeMouseDoubleClick();
            DoubleClickItem(*me, page, slot);
            return;
        }
        if (IsMouseRightClicked(x, y, x + kCell, y + kCell)) {
            RightClickItem(*me, page, slot);
            return;
        }
    }
    // Reached when no double or right click ended the scan, including when the cursor is on an
    // empty slot or outside the grid.
    DropHeldItem(*me, page);
}

void HandleCardSlotInput(int fieldLayout) {
    User* me = LocalUser();
    if (!me) return;
    InventoryPanelState& p = Panel();
    for (int slot = 0; slot < kCardSlotCount; ++slot) {
        // Cards listed in the personal shop are skipped for clicks of all kinds, not just for the
        // pick-up.
        if (me->cards[slot].IsEmpty() || ListedCard(slot)) continue;
        int x, y;
        g_ItemScreenLayout.cardBox.Cell(slot, x, y);
        if (!Over(x, y, kCell, kCell)) continue;
        // The menu test comes before the click is consumed, so with one of these menus open the
        // click stays available.
        if (MouseClicked() && NothingHeld(true) &&
            !AnyMenuOpen({kMenuShopBuy, kMenuSellItem, kMenuInventoryBusy, kMenuCharacterChoice})) {
            ConsumeMouseClick();
            if (GameStateIn({kStateCardMix, kStateJobChangeCardMix, kStateCardConversion, kStateNewSkillCardMix,
                         kStateEnchant}) &&
                IsMixCardSelection(slot))
                return;
            if (!IsClickDelayOver()) return;
            p.cardHeld = true;
            p.selection = slot;
            SetClickDelay(5);
        }
        if (IsMouseRightClicked(x, y, x + kCell, y + kCell)) {
            RightClickCard(slot);
            return;
        }
        if (MouseDoubleClicked()) {
            ConsumeMouseDoubleClick();
            DoubleClickCard(*me, slot);
            return;
        }
    }
    // A card picked up in this pass is not dropped at once, because its click has been consumed.
    DropHeldCard(*me, fieldLayout);
}

void HandleCharacterSlotInput(int fieldLayout) {
    User* me = LocalUser();
    if (!me || !fieldLayout || GAME_SUN == kStateSkillPoints) return;
    InventoryPanelState& p = Panel();
    // an answer that never came does not block the next removal for ever
    if (p.characterRemovePending && timeGetTime() - g_removeSentAt >= kCharacterRemoveWaitMs)
        p.characterRemovePending = false;
    // The field layout can be named outright, since other layouts returned above.
    const ItemGrid& grid = PanelCharacterGrid(kPanelFieldLayout);
    for (int slot = 0; slot < kPanelCharacterSlots; ++slot) {
        const Card& card = me->characters[slot];
        // While the player is changed into a monster all slots are passed over, so no card can be
        // picked up or switched to.
        if (card.IsEmpty() || me->monsterChange.IsActive()) continue;
        int x, y;
        grid.Cell(slot, x, y);
        if (!Over(x, y, kCell, kCell)) continue;
        if (AnyMenuOpen({kMenuEquipCharacterCard, kMenuDestroyItem})) return;
        if (MouseClicked() && NothingHeld(false) && !g_MessageBox.open) {
            ConsumeMouseClick();
            if (!IsClickDelayOver()) return;
            if (GameStateIn({kStateItemShop, kStateClothesShop, kStateCashShop}) && MenuDepth() > 0) return;
            SetClickDelay(10);
            // Picking up a card starts a new attempt, so an earlier request no longer holds it
            // back.
            p.characterRemovePending = false;
            p.characterCardHeld = true;
            p.selection = slot;
        }
        if (MouseDoubleClicked()) {
            ConsumeMouseDoubleClick();
            SwitchPlayedCharacter(*me, card);
            return;
        }
    }
    if (!MouseClicked() || !p.characterCardHeld) return;
    ConsumeMouseClick();
    // Too early a click is used up but the card stays held, so the drop can be tried again.
    if (!IsClickDelayOver()) return;
    p.characterCardHeld = false;
    // The order matters: outside the rectangle CanRemoveCharacterCard is not asked and no message
    // box appears. When it refuses, it has also cleared the pending flag.
    if (!IsMouseOver(151, 360, 274, 525) || !CanRemoveCharacterCard() || p.characterRemovePending) return;
    if (!ServerReachable()) return;
    if (SendCardRemove(p.selection)) {
        // Set only after a successful send. Until the flag is cleared or kCharacterRemoveWaitMs
        // has passed, another drop sends no second request.
        p.characterRemovePending = true;
        g_removeSentAt = timeGetTime();
    }
}

// Resets only the time of the last removal; the held flags and the selection belong to the panel
// state and stay as they are.
void ResetInventoryInput() { g_removeSentAt = 0; }
