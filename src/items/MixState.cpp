/*
 * Keeps the selections of the card and item mix screens in g_MixWindow and g_ItemMix, and holds
 * the rules for which items, grades and fees go together. An opening function resets its
 * selections and the animation first, then reloads the sprite sheet and sets GAME_SUN last;
 * PlaceCardInMixSlot bases its checks on that state. Card slots hold indexes into the card box the
 * caller passes, with -1 for an empty slot. The range, fit and fee functions at the end work from
 * their arguments alone.
 */
#include "items/MixState.h"

#include <algorithm>
#include <initializer_list>

#include "core/GameState.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"

MixWindowState g_MixWindow;
ItemMixState g_ItemMix;

namespace {
// Page and slot count only while the entry is selected, so values left in an unselected entry
// cannot match.
bool IsSelection(int i, int page, int slot) {
    return g_ItemMix.Selected(i) && g_ItemMix.page[i] == page && g_ItemMix.slot[i] == slot;
}
}  // namespace

bool IsItemMixSelection(int page, int slot) {
    for (int i = 0; i < kMixSlotCount; ++i)
        if (IsSelection(i, page, slot)) return true;
    return false;
}

// The loop does not stop at the first match, so a position held by several entries is cleared from
// all of them.
void ClearItemMixSelection(int page, int slot) {
    for (int i = 0; i < kMixSlotCount; ++i)
        if (IsSelection(i, page, slot)) g_ItemMix.Unselect(i);
}

// An entry out of range reads as -1, the same as an empty slot, so callers need only one test.
int MixCardSlot(int entry) {
    return entry >= 0 && entry < kMixSlotCount ? static_cast<int>(g_MixWindow.cardSlot[entry]) : -1;
}

bool IsMixCardSelection(int cardSlot) {
    // Without this test -1 would match any empty slot and count as selected.
    if (cardSlot < 0) return false;
    for (int e = 0; e < kMixSlotCount; ++e)
        if (MixCardSlot(e) == cardSlot) return true;
    return false;
}

void SetMixCardSlot(int entry, int cardSlot) {
    if (entry >= 0 && entry < kMixSlotCount) g_MixWindow.cardSlot[entry] = static_cast<int16_t>(cardSlot);
}

namespace {

// Texts without a default of their own show their key.
void Refuse(const char* key) { ShowMessageBox(TextTable::GetInstance()->GetText(key, key)); }

bool In(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }
bool OneOf(int32_t v, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The sheet goes into the shared g_SingleModeSprite, so its former content is released before the
// load.
void LoadMixSheet(bool closeMenus, int state) {
    g_SingleModeSprite.Release();
    g_SingleModeSprite.Load(kCardMixSheetPath, kCardMixSheetName, ".\\Data\\", kCardMixSheetArchive);
    if (closeMenus) CloseAllMenus();
    GAME_SUN = state;
}

void StartScreen() {
    g_MixWindow.busy = 0;
    g_MixWindow.resultState = kMixIdle;
    g_MixWindow.animFrame = kMixAnimOpenFrame;
}

void ClearCardSlots() { std::fill(std::begin(g_MixWindow.cardSlot), std::end(g_MixWindow.cardSlot), -1); }

// With clearStone false the stone position survives the opening, as in the card mix and the job
// change mix.
void OpenCardScreen(int state, bool clearStone, bool closeMenus) {
    ClearCardSlots();
    StartScreen();
    if (clearStone) {
        g_MixWindow.stonePage = -1;
        g_MixWindow.stoneSlot = -1;
    }
    LoadMixSheet(closeMenus, state);
}

bool InBox(std::span<const Card> box, int index) { return index >= 0 && index < static_cast<int>(box.size()); }

void EmptyCard(std::span<Card> box, int index) {
    // The card stays in the box with its kind set to empty, so the indexes held by other slots
    // remain valid. An index outside the box, -1 included, is ignored.
    if (InBox(box, index)) box[index].SetKind(kCardEmpty);
}

bool IsMaterialKind(int kind) { return kind == kCardNormal || kind == kCardNamed || kind == kCardJobChange; }

}  // namespace

void OpenCardMix() { OpenCardScreen(kStateCardMix, false, true); }
void OpenJobChangeCardMix() { OpenCardScreen(kStateJobChangeCardMix, false, true); }
void OpenCardConversion() { OpenCardScreen(kStateCardConversion, true, true); }
void OpenNewSkillCardMix() { OpenCardScreen(kStateNewSkillCardMix, true, false); }

// Returns to the idle card mix without touching the chosen cards or the stone, and without
// reloading the sheet.
void ResetCardMix() {
    StartScreen();
    GAME_SUN = kStateCardMix;
}

void ItemMix::ClearSelection() {
    for (int i = 0; i < kMixSlotCount; ++i) g_ItemMix.Unselect(i);
    g_ItemMix.resultPage = -1;
    g_ItemMix.resultSlot = -1;
}

// Clears the card slots as well as the item entries, but leaves beforeCard and beforeItem alone;
// only OpenEnchant resets those.
void ItemMix::ResetEnchant() {
    ClearSelection();
    ClearCardSlots();
    g_ItemMix.targetKind = kMixTargetNone;
}

void ItemMix::Open() {
    ClearSelection();
    StartScreen();
    LoadMixSheet(true, kStateItemMix);
}

void ItemMix::OpenEnchant() {
    ResetEnchant();
    StartScreen();
    g_ItemMix.beforeCard.Reset();
    g_ItemMix.beforeItem.Reset();
    LoadMixSheet(true, kStateEnchant);
}

void ItemMix::OpenUnbind() {
    ClearSelection();
    StartScreen();
    LoadMixSheet(true, kStateUnbind);
}

// Any state other than kStateSkillItemExchange opens the plain item exchange.
void ItemMix::OpenExchange(int state) {
    ClearSelection();
    StartScreen();
    LoadMixSheet(true, state == kStateSkillItemExchange ? kStateSkillItemExchange : kStateItemExchange);
}

// Empties the cards in the box only: the slots still hold their indexes afterwards.
void DeleteMixSlotCards(std::span<Card> cardBox) {
    for (int16_t s : g_MixWindow.cardSlot)
        if (s != -1) EmptyCard(cardBox, s);
}

// The result is not a sign that the card was placed: a card of an unfit kind leaves slots 0 to 3
// unchanged and still returns true, while slot 2 of the conversion stores the card and returns
// false.
bool PlaceCardInMixSlot(std::span<const Card> cardBox, int slot, int cardIndex) {
    if (slot < 0 || slot >= kMixSlotCount || !InBox(cardBox, cardIndex)) return false;
    int16_t* slots = g_MixWindow.cardSlot;
    const int16_t card = static_cast<int16_t>(cardIndex);
    const Card& c = cardBox[cardIndex];
    if (GAME_SUN == kStateCardConversion) {
        if (slot != 1 && slot != 2) return false;
        if (slot == 2) {
            slots[2] = card;
            return false;
        }
    }
    if (GAME_SUN == kStateJobChangeCardMix && slot < 4 && !IsBaseCharacterType(c.GetCharacter())) {
        Refuse("_TEXT_UPGRADE_CAN_CHARACTER__");
        return false;
    }
    // A card may stand in one slot only; the search covers slot 4 too.
    if (std::find(slots, slots + kMixSlotCount, card) != slots + kMixSlotCount) return false;
    // Slot 4 changes before the checks below, so a card refused there has already cleared or set
    // it.
    if (slot < 4) slots[4] = -1;
    else slots[4] = card;
    if (GAME_SUN == kStateJobChangeCardMix) {
        // For slots 0 to 3 the base character test above has already turned these cards away, so
        // this message is reached only from slot 4 on.
        if (IsUpgradedCharacter(c.GetCharacter())) {
            Refuse("_TEXT_MSG_NORMALCARD_NOCHANGEJOB__");
            return false;
        }
        if (c.GetGrade() < 4) {
            Refuse("_TEXT_LOW_LEVELCARD_NOCHANGE__");
            return false;
        }
    }
    if (GAME_SUN == kStateCardConversion && c.GetKind() != kCardNormal) {
        Refuse("_TEXT_NOCHANGE_CARD__");
        return false;
    }
    if (slot <= 2) {
        if (!IsMaterialKind(c.GetKind())) return true;
        slots[slot] = card;
        // A new card in slot 1 of the conversion drops the one chosen in slot 2.
        if (GAME_SUN == kStateCardConversion && slot == 1) slots[2] = -1;
    } else if (slot == 3) {
        if (c.GetKind() >= 2 && c.GetKind() != kCardJobChange) slots[3] = card;
    }
    return true;
}

// Restores the slots saved in savedSlots, then removes what the failure cost: the card in slot 3
// in both cases, and after a lucky failure also the one in lostSlot. With lostSlot 1 and
// savedSlots[1] 17, card 17 is emptied and slot 1 becomes -1. Going back to idle keeps a second
// call from taking cards again.
void SettleMixFailure(std::span<Card> cardBox) {
    const int8_t state = g_MixWindow.resultState;
    if (state != kMixLuckyFailure && state != kMixInsuranceFailure) return;
    std::copy(std::begin(g_MixWindow.savedSlots), std::end(g_MixWindow.savedSlots), g_MixWindow.cardSlot);
    const int lost = g_MixWindow.lostSlot;
    if (state == kMixLuckyFailure && lost >= 0 && lost < kMixSlotCount) {
        // The card must be emptied before its slot is set to -1, which would lose the index.
        EmptyCard(cardBox, g_MixWindow.cardSlot[lost]);
        g_MixWindow.cardSlot[lost] = -1;
    }
    EmptyCard(cardBox, g_MixWindow.cardSlot[3]);
    g_MixWindow.cardSlot[3] = -1;
    g_MixWindow.resultState = kMixIdle;
}

bool IsUpgradedCharacter(int character) { return In(character, 12, 23); }
bool IsBaseCharacterType(int character) { return In(character, 0, 11); }

bool IsNewSkillItem(int32_t i) { return In(i, 8011, 8190) || i == 20028 || In(i, 20047, 20082); }
bool IsSureMixItem(int32_t i) { return In(i, 5189, 5191); }
// MixStoneFits lists these same indexes by grade, so a stone added to only one of the two would be
// recognised but refused at the listed grades, or the reverse.
bool IsMixStone(int32_t i) { return In(i, 8209, 8213) || In(i, 8235, 8238) || In(i, 20222, 20224); }
bool IsMagicPowder(int32_t i) { return In(i, 8191, 8196) || In(i, 8220, 8224) || In(i, 20213, 20215); }
bool IsStrikingStone(int32_t i) { return In(i, 8197, 8202) || In(i, 8225, 8229) || In(i, 20216, 20218); }
bool IsMagicBead(int32_t i) { return In(i, 8203, 8208) || In(i, 8230, 8234) || In(i, 20219, 20221); }
bool IsMagicBook(int32_t i) { return In(i, 8214, 8219) || In(i, 8239, 8243) || In(i, 20225, 20227); }
bool IsUnbindToken(int32_t i) { return In(i, 8523, 8526) || In(i, 8529, 8531) || In(i, 20230, 20232); }
bool IsExchangeableItem(int32_t i) {
    return In(i, 701, 760) || In(i, 4001, 4420) || In(i, 6000, 6041) || In(i, 8990, 9889) || In(i, 12000, 12431);
}
// Both ranges also appear in IsExchangeableItem, so whatever passes here is exchangeable.
bool CanCarrySkill5(int32_t i) { return In(i, 8990, 9889) || In(i, 12000, 12431); }

// The first test accepts stones that fit every grade, among them the even indexes from 5022 to
// 5040: 5024 passes, 5023 does not. The others are bound to one grade, with grades up to 3 sharing
// a range and grades from 8 up sharing the last ones.
bool ConversionStoneFits(int32_t s, int grade) {
    if (s == 5006 || s == 5011 || (In(s, 5022, 5040) && s % 2 == 0)) return true;
    if (grade <= 3) return In(s, 11060, 11071);
    switch (grade) {
    case 4: return In(s, 11000, 11011);
    case 5: return In(s, 11012, 11023);
    case 6: return In(s, 11024, 11035) || In(s, 8256, 8267);
    case 7: return In(s, 11036, 11047) || In(s, 8268, 8279);
    default: return In(s, 11048, 11059) || In(s, 8280, 8291);
    }
}

// Grades not listed, such as 5, accept any index at all, so a true result does not prove that the
// item is a mix stone; IsMixStone answers that.
bool MixStoneFits(int32_t s, int grade) {
    switch (grade) {
    case 0: case 1: case 2: return s == 8209;
    case 3: return OneOf(s, {8210, 8235, 20222});
    case 7: return OneOf(s, {8211, 8236, 20223});
    case 8: return OneOf(s, {8212, 8237, 20224});
    case 9: return OneOf(s, {8213, 8238});
    case 10: return false;  // not mixable
    default: return true;
    }
}

bool SureMixItemFits(int32_t i, int grade) {
    switch (grade) {
    case 7: return i == 5189;
    case 8: return i == 5190;
    case 9: return i == 5191;
    default: return true;
    }
}

// Powders and striking stones share one list per grade: at grade 3, 8192 is a powder and 8198 a
// stone. Unlisted grades accept any index.
bool PowderOrStoneFits(int32_t i, int grade) {
    switch (grade) {
    case 0: case 1: case 2: return OneOf(i, {8191, 8197});
    case 3: return OneOf(i, {8192, 8198, 8220, 8225, 20213, 20216});
    case 7: return OneOf(i, {8193, 8199, 8221, 8226, 20214, 20217});
    case 8: return OneOf(i, {8194, 8200, 8222, 8227, 20215, 20218});
    case 9: return OneOf(i, {8195, 8201, 8223, 8228});
    case 10: return OneOf(i, {8196, 8202, 8224, 8229});
    default: return true;
    }
}

// Every grade has a list here, so an index that is neither bead nor book is always refused. Grades
// up to 3 share the first list and grades from 8 up the last.
bool BeadOrBookFits(int32_t i, int grade) {
    if (grade <= 3) return OneOf(i, {8203, 8214});
    switch (grade) {
    case 4: return OneOf(i, {8204, 8215, 8230, 8239, 20219, 20225});
    case 5: return OneOf(i, {8205, 8216, 8231, 8240, 20220, 20226});
    case 6: return OneOf(i, {8206, 8217, 8232, 8241, 20221, 20227});
    case 7: return OneOf(i, {8207, 8218, 8233, 8242});
    default: return OneOf(i, {8208, 8219, 8234, 8243});
    }
}

// Unlike the other fit tests with an open default, unlisted grades still require one of the unbind
// tokens.
bool UnbindTokenFits(int32_t t, int grade) {
    switch (grade) {
    case 0: case 1: case 2: return t == 8529;
    case 3: return t == 8530;
    case 7: return OneOf(t, {8523, 8531, 20230});
    case 8: return OneOf(t, {8524, 20231});
    case 9: return OneOf(t, {8525, 20232});
    case 10: return t == 8526;
    default: return IsUnbindToken(t);
    }
}

bool CompareItemGrade(const Item& a, const Item& b) { return a.GetType() < b.GetType(); }

// The highest TYPE of the three sets the fee: types 1, 3 and 7 cost 10000. A missing item gives
// -1, which callers must tell apart from a fee.
int GetItemMixFee(const Item* a, const Item* b, const Item* c) {
    if (!a || !b || !c) return -1;
    const Item* highest = std::max({a, b, c}, [](const Item* x, const Item* y) { return CompareItemGrade(*x, *y); });
    switch (highest->GetType()) {
    case 1: return 600;
    case 2: return 1000;
    case 3: return 3000;
    case 7: return 10000;
    case 8: return 50000;
    case 9: return 100000;
    case 10: return 1000000;
    default: return 300;
    }
}

// Unlisted grades, 4 to 6 among them, cost the top fee of 1000000 here, whereas GetItemMixFee
// charges them 300.
int GetItemEnchantFee(int grade) {
    switch (grade) {
    case 0: return 300;
    case 1: return 600;
    case 2: return 1000;
    case 3: return 3000;
    case 7: return 10000;
    case 8: return 50000;
    case 9: return 100000;
    default: return 1000000;
    }
}
