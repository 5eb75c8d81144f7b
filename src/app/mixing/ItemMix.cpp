/*
 * Runs the item mix, enchant, unbind and exchange screens, which share the item selection in
 * g_ItemMix and the card slots and busy flag in g_MixWindow. An Add function puts an item or card
 * into a slot, the action button runs the screen's checks and opens a confirm menu, and that
 * menu's MixMenu record supplies the ready test, the fee, the request kind and the step that
 * copies the input. Once there is a result, the draw functions use that copy to show the state
 * before. Selections are inventory positions, so drawing also releases those whose item has gone.
 */
#include "app/mixing/ItemMix.h"

#include "app/items/InventoryPanel.h"
#include "app/mixing/MixingWindow.h"
#include "core/GameState.h"
#include "items/Card.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemListStrip.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "items/ItemTooltip.h"
#include "items/MixState.h"
#include "items/QuestRequests.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "player/ItemTooltipDraw.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "world/WorldRows.h"

namespace {

constexpr int kNoticeFrames = 50;
constexpr int kIconSize = 40;
constexpr int kTooltipX = 560, kTooltipY = 180, kBeforeTooltipX = 340;
constexpr int kEnchantCountOption = 19, kSkill5Option = 16;
constexpr int kBattleUse = 1, kDungeonUse = 2;

Sprite& Sheet() { return g_SingleModeSprite; }

// Null while the item table is absent as well as for an unknown index; the Add functions place
// nothing in either case.
const ItemInfo* Definition(int32_t index) {
    const ItemInfoTable* table = GameItemTable();
    return table ? table->Find(index) : nullptr;
}

void QuestEvent(int id) { OnQuestEvent(id); }
void Notice(const char* key) { ShowSystemMessage(MixText(key), kNoticeFrames); }

MixRect Box40(int x, int y) { return {x, y, x + kIconSize, y + kIconSize}; }
MixRect Box51(int x, int y) { return {x, y, x + 51, y + 51}; }

// Item mix: the three items, the stone, the 100% item.
constexpr int kMixBoxX[kMixSlotCount] = {87, 227, 366, 141, 319};
constexpr int kMixBoxY[kMixSlotCount] = {265, 152, 265, 421, 421};
MixRect MixBox(int i) { return Box40(kMixBoxX[i], kMixBoxY[i]); }

constexpr MixRect kMixButton = {208, 534, 289, 560};
constexpr MixRect kEnchantButton = {191, 535, 315, 573};
constexpr MixRect kUnbindButton = {190, 456, 314, 494};
constexpr MixRect kExchangeButton = {207, 423, 288, 449};
constexpr MixRect kEnchantCardBox = {47, 116, 160, 262};

MixAnimTimer g_mixTimer, g_enchantTimer, g_unbindTimer, g_exchangeTimer;

bool Has(int i) { return g_ItemMix.Selected(i); }
Item* Selected(int i) { return SelectedMixItem(i); }

// A selection whose inventory item is gone lets go.
Item* LiveSelection(int i) {
    Item* item = Selected(i);
    // Only a chosen slot without an item is released. After the slots are drawn, Has(i) therefore
    // agrees with the inventory again, and the hints for empty slots rely on that.
    if (Has(i) && (!item || item->IsEmpty())) {
        g_ItemMix.Unselect(i);
        return nullptr;
    }
    return item;
}

Item* ResultItem() { return g_ItemMix.HasResult() ? LocalItem(g_ItemMix.resultPage, g_ItemMix.resultSlot) : nullptr; }

void ClearResult() {
    g_ItemMix.resultPage = -1;
    g_ItemMix.resultSlot = -1;
}

void TooltipOver(const MixRect& r, const Item* item, int x = kTooltipX) {
    if (item && !item->IsEmpty() && r.Over()) DrawItemTooltip(*item, x, kTooltipY);
}

void DrawActionButton(const MixRect& r, int hover, int pressed, const Sprite& sheet) {
    DrawButtonHover(r.left, r.top, r.right, r.bottom, hover, pressed, sheet);
}

void RemoveSelectionOn(int i, const MixRect& r) {
    if (Has(i) && r.Clicked()) g_ItemMix.Unselect(i);
}

bool AllMixInputs() { return Has(0) && Has(1) && Has(2) && Has(3); }

// ---- checks of the action buttons; false when a refusal ends the update

bool MixChecks() {
    // The comma expression shows the refusal and then gives false as the value returned, which
    // makes UpdateScreen end the frame early.
    if (!Has(0) || !Has(1) || !Has(2)) return RefuseMix("_TEXT_ITEM_UPITEM__"), false;
    if (!Has(3)) return RefuseMix("_TEXT_MIXSTONE_UPMIXSTONE__"), false;
    const Item* a = Selected(0);
    const Item* b = Selected(1);
    const Item* c = Selected(2);
    const Item* stone = Selected(3);
    if (!a || !b || !c || !stone) return false;
    if (a->GetUseType() != b->GetUseType() || a->GetUseType() != c->GetUseType())
        return RefuseMix("_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_USETYPE_ITEM__"), false;
    if (a->GetRequiredLevel() != b->GetRequiredLevel() || a->GetRequiredLevel() != c->GetRequiredLevel())
        return RefuseMix("_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_LEVEL_ITEM__"), false;
    // Tested before the equal-grade rule, so the grades 10, 9 and 9 give this refusal and not the
    // one about unequal grades.
    if (a->GetType() == 10 || b->GetType() == 10 || c->GetType() == 10)
        return RefuseMix("_TEXT_MSGBOX_NO_ITEM_MIX_LEGEND__"), false;
    const int grade = a->GetType();
    if (b->GetType() != grade || c->GetType() != grade)
        return RefuseMix("_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_GRADE_ITEM__"), false;
    if (!MixStoneFits(stone->GetIndex(), grade))
        return RefuseMix("_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_MIXSTONE__"), false;
    // The 100% item is optional: an empty slot 4 passes, and only one of the wrong grade is
    // refused.
    if (const Item* sure = Selected(4); sure && !SureMixItemFits(sure->GetIndex(), grade))
        return RefuseMix("_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_100PERITEM__"), false;
    QuestEvent(57);
    OpenMenuIfClosed(kMenuItemMixFee);
    return true;
}

bool EnchantChecks() {
    // With busy set the button does nothing, yet the answer is true so that the rest of the update
    // still runs. Placing a new input clears busy.
    if (g_MixWindow.busy) return true;
    // targetKind tells which half of the screen is in use. The first input placed decides it, and
    // it goes back to none when both inputs of that half have been taken out.
    if (g_ItemMix.targetKind == kMixTargetNone) return RefuseMix("_TEXT_ENCHANTCARD_OR_ITEM_UP__"), false;
    if (g_ItemMix.targetKind == kMixTargetCard) {
        const Card* card = MixSlotCard(0);
        if (!card) return RefuseMix("_TEXT_ENCHANTCARD_UPCARD__"), false;
        const Item* bead = Selected(2);
        if (!bead) return RefuseMix("_TEXT_ENCHANTCARDITEM_UPITEM__"), false;
        // A bead and a book share slot 2, so the item itself decides which text explains a wrong
        // grade.
        if (!BeadOrBookFits(bead->GetIndex(), card->GetGrade()))
            return RefuseMix(IsMagicBead(bead->GetIndex()) ? "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_MAGICBALL__"
                                                           : "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_MAGICBOOK__"),
                   false;
        QuestEvent(69);
        QuestEvent(73);
    } else {
        const Item* item = Selected(0);
        if (!item) return RefuseMix("_TEXT_ENCHANTITEM_UPITEM__"), false;
        const Item* powder = Selected(1);
        if (!powder) return RefuseMix("_TEXT_ENCHANT_ITEM_UPITEM__"), false;
        // Powder and striking stone share slot 1 but serve different equipment: powder needs use
        // type 1, a striking stone use type 2. The grade is checked first, so a pair wrong in both
        // ways gets the grade text.
        const bool isPowder = IsMagicPowder(powder->GetIndex());
        if (!PowderOrStoneFits(powder->GetIndex(), item->GetType()))
            return RefuseMix(isPowder ? "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_MAGICPOWDER__"
                                      : "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_STRIKINGSTONE__"),
                   false;
        if (isPowder ? item->GetUseType() != kBattleUse : item->GetUseType() != kDungeonUse)
            return RefuseMix(isPowder ? "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_MAGICPOWDER2__"
                                      : "_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_STRIKINGSTONE2__"),
                   false;
        if (item->GetOptionValue(kEnchantCountOption) <= 0) return RefuseMix("_TEXT_MSGBOX_FAILED_MAXENCHANT__"), false;
        QuestEvent(61);
        QuestEvent(65);
    }
    OpenMenuIfClosed(kMenuItemEnchantFee);
    return true;
}

bool UnbindChecks() {
    if (g_MixWindow.busy) return true;
    const Item* item = Selected(0);
    if (!item) return RefuseMix("_TEXT_REMOVE_ITEM_UPITEM__"), false;
    const Item* token = Selected(1);
    if (!token) return RefuseMix("_TEXT_HAEJE_ITEM_UPITEM__"), false;
    if (item->GetUseType() == kBattleUse) return RefuseMix("_TEXT_MSGBOX_BATTLE_ITEM_NO_REMOVE__"), false;
    if (!UnbindTokenFits(token->GetIndex(), item->GetType()))
        return RefuseMix("_TEXT_MSGBOX_CAN_HAEJE_ONLY_EQUAL_HAEJEITEM__"), false;
    OpenMenuIfClosed(kMenuUnbind);
    return true;
}

bool ExchangeChecks() {
    if (g_MixWindow.busy) return true;
    const Item* item = Selected(0);
    if (!item) return RefuseMix("_TEXT_CHANGE_ITEM_UPITEM__"), false;
    // Both conditions are needed: an item that cannot carry the skill passes whatever its option
    // 16 holds.
    if (CanCarrySkill5(item->GetIndex()) && item->GetOptionValue(kSkill5Option) > 0) {
        Notice("_TEXT_ALREADY_GIVE_ITEM_SKILL_5_ABILITY__");
        return false;
    }
    OpenMenuIfClosed(kMenuItemExchange);
    return true;
}

void UpdateScreen(const MixRect& button, bool (*checks)(), void (*remove)()) {
    // A refused click ends the update here, so the panel, the removal of inputs and the leave test
    // are skipped for that frame. An accepted one goes on to the menus in the same update.
    if (button.Clicked() && !checks()) return;
    UpdateMixMenusAndPanel();
    if (IsClickDelayOver()) remove();
    LeaveMixingWindowIfAsked(false);
}

void RemoveMixInputs() {
    for (int i = 0; i < kMixSlotCount; ++i) RemoveSelectionOn(i, MixBox(i));
}

// Each half frees targetKind only when both of its inputs are gone. With a card and a bead placed,
// taking out the card leaves the card half chosen; taking out the bead too resets it, and
// equipment can then be placed.
void RemoveEnchantInputs() {
    if (g_MixWindow.cardSlot[0] != -1 && kEnchantCardBox.Clicked()) {
        g_MixWindow.cardSlot[0] = -1;
        g_MixWindow.cardSlot[1] = -1;
        if (!Has(2)) g_ItemMix.targetKind = kMixTargetNone;
    }
    if (Has(2) && Box51(225, 173).Clicked()) {
        g_ItemMix.Unselect(2);
        if (g_MixWindow.cardSlot[0] == -1) g_ItemMix.targetKind = kMixTargetNone;
    }
    const int at[2][2] = {{72, 380}, {225, 380}};
    for (int i = 0; i < 2; ++i) {
        if (!Has(i) || !Box51(at[i][0], at[i][1]).Clicked()) continue;
        g_ItemMix.Unselect(i);
        if (!Has(0) && !Has(1)) g_ItemMix.targetKind = kMixTargetNone;
    }
}

void RemoveUnbindInputs() {
    RemoveSelectionOn(0, {72, 292, 122, 342});
    RemoveSelectionOn(1, {225, 292, 275, 342});
}

void RemoveExchangeInputs() { RemoveSelectionOn(0, {100, 275, 150, 325}); }

// ---- menus

bool MixMenuReady() { return AllMixInputs(); }
int64_t MixFee() { return GetItemMixFee(Selected(0), Selected(1), Selected(2)); }

bool EnchantReady() {
    // Slot number, card and bead are all tested again here, since the checks behind the button ran
    // before the menu opened.
    if (g_ItemMix.targetKind == kMixTargetCard) return g_MixWindow.cardSlot[0] != -1 && MixSlotCard(0) && Has(2);
    if (g_ItemMix.targetKind == kMixTargetItem) return Has(0) && Has(1) && Selected(0);
    return false;
}
int64_t EnchantFee() {
    if (g_ItemMix.targetKind == kMixTargetCard) {
        const Card* card = MixSlotCard(0);
        // The fee is 0 when the card is gone, so the menu can still be drawn at that moment
        // without reading through a null pointer.
        return card ? GetCardEnchantFee(card->GetGrade()) : 0;
    }
    const Item* item = Selected(0);
    return item ? GetItemEnchantFee(item->GetType()) : 0;
}
MixRequest EnchantKind() {
    return g_ItemMix.targetKind == kMixTargetCard ? MixRequest::kCardEnchant : MixRequest::kItemEnchant;
}
// Copies the input by value, because the inventory or card slot it comes from can change with the
// answer; the screen then shows the copy as the state before. Only the copy of the kind in use is
// filled.
void KeepBeforeEnchant() {
    if (g_ItemMix.targetKind == kMixTargetCard) {
        if (const Card* card = MixSlotCard(0)) g_ItemMix.beforeCard.CopyFrom(*card);
    } else if (const Item* item = Selected(0)) {
        g_ItemMix.beforeItem.CopyFrom(*item);
    }
}
void KeepBeforeItem() {
    if (const Item* item = Selected(0)) g_ItemMix.beforeItem.CopyFrom(*item);
}
bool UnbindReady() { return Has(0) && Has(1); }
bool ExchangeReady() { return Has(0); }

// Only the item mix passes no copy step, and unbind and exchange pass no fee. Three records name a
// fixed request, while EnchantKind picks card or item by targetKind when it is called.
constexpr MixMenu kFeeMenu = {&MixMenuReady, false, &MixFee, [] { return MixRequest::kItemMix; }, true, nullptr};
constexpr MixMenu kEnchantMenu = {&EnchantReady, false, &EnchantFee, &EnchantKind, false, &KeepBeforeEnchant};
constexpr MixMenu kUnbindMenu = {&UnbindReady, false, nullptr, [] { return MixRequest::kUnbind; }, false,
                                 &KeepBeforeItem};
constexpr MixMenu kExchangeMenu = {&ExchangeReady, false, nullptr, [] { return MixRequest::kExchange; }, false,
                                   &KeepBeforeItem};

}  // namespace

// ---- placing

bool ItemMix::IsMixableItem(int32_t itemIndex) {
    // There are two kinds of refusal: equip types 1 to 6 with an index up to 8989 fail silently,
    // so 8990 passes and 8989 does not, while other types show a notice. Because of that notice
    // this is more than a plain query, and AddMixItem calls it only after ruling out stones and
    // 100% items.
    const ItemInfo* info = Definition(itemIndex);
    if (!info) return false;
    const int equipType = info->Base().equipType;
    if (equipType >= 1 && equipType <= 6) return itemIndex > 8989;
    Notice("_TEXT_MSGBOX_CONDITION_CANT_MIXING_ITEM__");
    return false;
}

void ItemMix::AddMixItem(int32_t itemIndex, int page, int slot, int position) {
    ClearResult();
    if (!Definition(itemIndex)) return;
    // The 100% item and the stone go to their own slots whatever position says, and without a test
    // for an occupied slot; only the three item slots have to be free.
    if (IsSureMixItem(itemIndex)) {
        g_ItemMix.Select(4, page, slot);
        return;
    }
    if (IsMixStone(itemIndex)) {
        g_ItemMix.Select(3, page, slot);
        return;
    }
    if (!IsMixableItem(itemIndex)) return;
    // -1 means the first free of the three slots: with 0 and 2 taken the item goes to 1. A given
    // position that is taken is not swapped for another, and with no free slot nothing happens.
    if (position == -1) {
        for (int i = 0; i < 3; ++i)
            if (!Has(i)) {
                g_ItemMix.Select(i, page, slot);
                return;
            }
    } else if (position >= 0 && position <= 2 && !Has(position)) {
        g_ItemMix.Select(position, page, slot);
    }
}

void ItemMix::AddEnchantCard(int cardIndex) {
    // An item half in use blocks the card, as only one of the two can be enchanted at a time.
    if (g_ItemMix.targetKind == kMixTargetItem) return;
    // A card already in the slot is kept and the new one ignored; it has to be taken out first.
    // The old result card is cleared here only when a new card goes in.
    if (g_MixWindow.cardSlot[0] == -1) {
        g_MixWindow.cardSlot[0] = static_cast<int16_t>(cardIndex);
        g_MixWindow.cardSlot[1] = -1;
    }
    g_ItemMix.targetKind = kMixTargetCard;
    g_MixWindow.busy = 0;
}

void ItemMix::AddEnchantItem(int32_t itemIndex, int page, int slot) {
    if (!Definition(itemIndex)) return;
    int8_t& target = g_ItemMix.targetKind;
    // Each helper is accepted only if the other half is not in use, and it claims its own half
    // through targetKind. The reference changes g_ItemMix directly, so the equipment test below
    // already sees the new value: after a bead it is skipped.
    if ((IsMagicPowder(itemIndex) || IsStrikingStone(itemIndex)) && target != kMixTargetCard) {
        g_ItemMix.Select(1, page, slot);
        g_MixWindow.busy = 0;
        target = kMixTargetItem;
    } else if ((IsMagicBead(itemIndex) || IsMagicBook(itemIndex)) && target != kMixTargetItem) {
        g_ItemMix.Select(2, page, slot);
        g_MixWindow.busy = 0;
        target = kMixTargetCard;
    }
    if (target != kMixTargetCard && IsMixableItem(itemIndex) && !Has(0)) {
        g_ItemMix.Select(0, page, slot);
        g_MixWindow.busy = 0;
        target = kMixTargetItem;
    }
    // Reached for a known item even if it was not placed, so the results of both halves go away.
    ClearResult();
    g_MixWindow.cardSlot[1] = -1;
}

void ItemMix::AddUnbindItem(int32_t itemIndex, int page, int slot) {
    if (!Definition(itemIndex)) return;
    if (IsUnbindToken(itemIndex)) {
        g_ItemMix.Select(1, page, slot);
        g_MixWindow.busy = 0;
    }
    if (IsMixableItem(itemIndex) && !Has(0)) {
        g_ItemMix.Select(0, page, slot);
        g_MixWindow.busy = 0;
    }
    ClearResult();
}

void ItemMix::AddExchangeItem(int32_t itemIndex, int page, int slot) {
    if (!Definition(itemIndex)) return;
    // Only an unsuitable item gets a notice; a suitable one is ignored silently while slot 0 is
    // taken.
    if (!IsExchangeableItem(itemIndex)) {
        Notice("_TEXT_NO_CHANGE_ITEM__");
    } else if (!Has(0)) {
        g_ItemMix.Select(0, page, slot);
        g_MixWindow.busy = 0;
    }
    ClearResult();
}

// ---- screens

void ItemMix::Update() { UpdateScreen(kMixButton, &MixChecks, &RemoveMixInputs); }
// The updates differ only in the button area, its checks and the removal of inputs; UpdateScreen
// does the rest in the same order.
void ItemMix::UpdateEnchant() { UpdateScreen(kEnchantButton, &EnchantChecks, &RemoveEnchantInputs); }
void ItemMix::UpdateUnbind() { UpdateScreen(kUnbindButton, &UnbindChecks, &RemoveUnbindInputs); }
void ItemMix::UpdateExchange() { UpdateScreen(kExchangeButton, &ExchangeChecks, &RemoveExchangeInputs); }

void ItemMix::DrawMixSlots() {
    for (int i = 0; i < kMixSlotCount; ++i)
        if (const Item* item = LiveSelection(i)) DrawItemAt(*item, kMixBoxX[i], kMixBoxY[i]);
    for (int i = 0; i < kMixSlotCount; ++i) TooltipOver(MixBox(i), Selected(i));
    // The mix shows beforeItem itself once there is a result, unlike the other screens, which use
    // that copy for the input and read the result from the inventory.
    if (g_ItemMix.HasResult()) {
        DrawItemAt(g_ItemMix.beforeItem, 227, 299);
        TooltipOver(Box40(227, 299), &g_ItemMix.beforeItem);
    }
    if (g_MixWindow.resultState == kMixAnimating && AnimateMixResult(g_mixTimer, 152, 209))
        g_MixWindow.resultState = kMixIdle;
}

void ItemMix::Draw() {
    Sheet().Draw(0, 0, 38, kFacingRight);
    DrawItemListIcons(317, 37, 5);
    {
        // Lives until the end of the block, so tooltips asked for by DrawMixSlots are not hidden
        // by the inventory panel drawn after it.
        const TooltipsOnTop onTop;
        DrawMixSlots();
        DrawInventoryPanel(kPanelItemScreenLayout);
        // Has() is read after DrawMixSlots, so a slot released there shows its hint in the same
        // frame.
        for (int i = 0; i < 3; ++i)
            if (!Has(i)) DrawMixHint(MixBox(i), "_TEXT_ITEM_UPITEM__");
        if (!Has(3)) DrawMixHint(MixBox(3), "_TEXT_MIXSTONE_UPMIXSTONE__");
        if (!Has(4)) DrawMixHint(MixBox(4), "_TEXT_RAISE_SPACE_IN_CARD_MIX__");
        DrawActionButton(kMixButton, 39, 40, Sheet());
    }
    ShowItemListTooltips(317, 37, 5);
    DrawMenus();
}

void ItemMix::DrawEnchantSlots() {
    const int8_t target = g_ItemMix.targetKind;
    // The half not in use is darkened: a card darkens y 319 to 525, where the equipment slots are,
    // and an item darkens 93 to 314. This has to come before the slots are drawn, or it would
    // cover them.
    if (target == kMixTargetCard) TintBox(23, 319, 483, 525, 30, 30, 30);
    if (target == kMixTargetItem) TintBox(23, 93, 483, 314, 30, 30, 30);
    const Item* item = LiveSelection(0);
    if (g_ItemMix.HasResult()) item = &g_ItemMix.beforeItem;
    if (item && !item->IsEmpty()) DrawItemAt(*item, 79, 386);
    if (const Item* powder = LiveSelection(1)) DrawItemAt(*powder, 232, 386);
    if (const Item* bead = LiveSelection(2)) DrawItemAt(*bead, 232, 180);
    TooltipOver(Box40(79, 386), item);
    TooltipOver(Box40(232, 386), Selected(1));
    TooltipOver(Box40(232, 180), Selected(2));
    if (const Card* result = MixSlotCard(1); result && !result->IsEmpty()) {
        DrawCardLarge(344, 118, *result);
        if (MixRect{342, 116, 454, 261}.Over()) {
            DrawCardTooltip(*result, false, 0, 0);
            DrawCardTooltip(g_ItemMix.beforeCard, false, 206, 122);
        }
    }
    const Card* card = nullptr;
    // With busy set the saved copy is drawn and the live slot is left alone; otherwise a card that
    // has gone frees slot 0.
    if (g_MixWindow.busy) {
        card = &g_ItemMix.beforeCard;
    } else if (g_MixWindow.cardSlot[0] != -1) {
        card = MixSlotCard(0);
        if (!card || card->IsEmpty()) {
            g_MixWindow.cardSlot[0] = -1;
            card = nullptr;
        }
    }
    if (card && !card->IsEmpty()) {
        DrawCardLarge(49, 118, *card);
        if (MixRect{47, 116, 159, 261}.Over()) DrawCardTooltip(*card, false, 0, 0);
    }
    if (const Item* result = ResultItem(); result && !result->IsEmpty()) {
        DrawItemAt(*result, 381, 386);
        if (Box40(381, 386).Over()) {
            DrawItemTooltip(*result, kTooltipX, kTooltipY);
            DrawItemTooltip(g_ItemMix.beforeItem, kBeforeTooltipX, kTooltipY);
        }
    }
    if (g_MixWindow.resultState == kMixAnimating) {
        const bool cardResult = target == kMixTargetCard;
        if (AnimateMixResult(g_enchantTimer, cardResult ? 303 : 305, cardResult ? 92 : 309))
            g_MixWindow.resultState = kMixIdle;
    }
}

void ItemMix::DrawEnchant() {
    Sheet().Draw(0, 0, 41, kFacingRight);
    DrawItemListIcons(317, 37, 6);
    {
        // the input half's darkening and the boxes stay under every tooltip
        const TooltipsOnTop onTop;
        DrawInventoryPanel(kPanelItemScreenLayout);
        DrawEnchantSlots();
        if (g_MixWindow.cardSlot[0] == -1) DrawMixHint({47, 116, 160, 262}, "_TEXT_ENCHANTCARD_UPCARD__");
        if (!Has(2)) DrawMixHint(Box51(225, 173), "_TEXT_ENCHANTCARDITEM_UPITEM__");
        if (!Has(0)) DrawMixHint(Box51(72, 380), "_TEXT_ENCHANTITEM_UPITEM__");
        if (!Has(1)) DrawMixHint(Box51(225, 380), "_TEXT_ENCHANT_ITEM_UPITEM__");
        DrawActionButton(kEnchantButton, 42, 43, Sheet());
    }
    ShowItemListTooltips(317, 37, 6);
    DrawMenus();
}

void ItemMix::DrawUnbindSlots() {
    const Item* item = LiveSelection(0);
    // With busy set the copy is drawn, as the inventory item may already have been changed by the
    // answer.
    if (g_MixWindow.busy) item = &g_ItemMix.beforeItem;
    if (item && !item->IsEmpty()) DrawItemAt(*item, 77, 298);
    if (const Item* token = LiveSelection(1)) DrawItemAt(*token, 231, 298);
    TooltipOver(Box40(77, 298), item);
    TooltipOver(Box40(231, 298), Selected(1));
    if (const Item* result = ResultItem(); result && !result->IsEmpty()) {
        DrawItemAt(*result, 379, 298);
        TooltipOver({374, 292, 414, 332}, result);
    }
    if (g_MixWindow.resultState == kMixAnimating && AnimateMixResult(g_unbindTimer, 304, 221))
        g_MixWindow.resultState = kMixIdle;
}

void ItemMix::DrawUnbind() {
    Sheet().Draw(0, 0, 52, kFacingRight);
    DrawItemListIcons(317, 37, 10);
    {
        const TooltipsOnTop onTop;
        DrawInventoryPanel(kPanelItemScreenLayout);
        DrawUnbindSlots();
        DrawActionButton(kUnbindButton, 53, 54, Sheet());
    }
    ShowItemListTooltips(317, 37, 10);
    DrawMenus();
}

void ItemMix::DrawExchangeSlots() {
    if (const Item* item = LiveSelection(0)) {
        DrawItemAt(*item, 108, 283);
        TooltipOver(Box40(108, 283), item);
    }
    if (const Item* result = ResultItem(); result && !result->IsEmpty()) {
        DrawItemAt(*result, 360, 283);
        // Drawn at the same place as the input, so after an exchange the left box shows the item
        // that was handed in. An empty copy is skipped here.
        if (!g_ItemMix.beforeItem.IsEmpty()) DrawItemAt(g_ItemMix.beforeItem, 108, 283);
        if (Box40(360, 283).Over()) {
            DrawItemTooltip(*result, kTooltipX, kTooltipY);
            DrawItemTooltip(g_ItemMix.beforeItem, kBeforeTooltipX, kTooltipY);
        }
    }
    if (g_MixWindow.resultState == kMixAnimating && AnimateMixResult(g_exchangeTimer, 284, 204))
        g_MixWindow.resultState = kMixIdle;
}

void ItemMix::DrawExchange() {
    // One function serves both exchange states: the skill one has background 56 with its own
    // button frames in the sheet, the other background 55 and the common button sprite.
    const bool skill = GAME_SUN == kStateSkillItemExchange;
    Sheet().Draw(0, 0, skill ? 56 : 55, kFacingRight);
    {
        const TooltipsOnTop onTop;
        DrawInventoryPanel(kPanelItemScreenLayout);
        DrawExchangeSlots();
        if (skill) DrawActionButton(kExchangeButton, 57, 58, Sheet());
        else DrawActionButton(kExchangeButton, 31, 32, g_ButtonSprite);
    }
    DrawMenus();
}

// ---- menus

void ItemMix::ProcessFeeMenu(int slot) { ProcessMixMenu(kFeeMenu, slot); }
void ItemMix::ProcessEnchantFeeMenu(int slot) { ProcessMixMenu(kEnchantMenu, slot); }
void ItemMix::ProcessUnbindMenu(int slot) { ProcessMixMenu(kUnbindMenu, slot); }
void ItemMix::ProcessExchangeMenu(int slot) { ProcessMixMenu(kExchangeMenu, slot); }

void ItemMix::DrawFeeMenu(int slot) {
    // The fee needs all the inputs, so the menu closes itself if one goes while it is open, for
    // instance when LiveSelection releases it.
    if (!AllMixInputs()) {
        CloseTopMenu();
        return;
    }
    DrawMixMenuPanel();
    DrawMixFeeLine(260, "_TEXT_NEED_A_TUBO_FOR_MIX__", MixFee());
    DrawMixLine(280, "_TEXT_DO_YOU_MIX__");
    DrawMixMenuButtons(slot);
}

void ItemMix::DrawEnchantFeeMenu(int slot) {
    DrawMixMenuPanel();
    DrawMixFeeLine(260, "_TEXT_NEED_A_TUBO_FOR_ENCHANT__", EnchantFee());
    DrawMixLine(280, "_TEXT_DO_YOU_ENCHANT__");
    DrawMixMenuButtons(slot);
}

void ItemMix::DrawUnbindMenu(int slot) {
    DrawMixMenuPanel();
    DrawMixLine(270, "_TEXT_DO_YOU_REMOVECHAR_INITEM__");
    DrawMixMenuButtons(slot);
}

void ItemMix::DrawExchangeMenu(int slot) {
    DrawMixMenuPanel();
    // The state picks the question, since both exchange screens use this one menu.
    DrawMixLine(270, GAME_SUN == kStateItemExchange ? "_TEXT_DO_YOU_CHANGE_ITEM__" : "_TEXT_DO_YOU_CHANGE2_ITEM__");
    DrawMixMenuButtons(slot);
}
