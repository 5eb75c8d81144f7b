// The shared state of the mixing window's nine screens (card mix, job change,
// conversion, new-skill mix, item mix, enchant, unbind and the two item
// exchanges), their openings and resets, the item sets and fee tables they
// test against. It lives below the screens so that the answer handler of the
// game server can write the results into it.
#pragma once
#include <cstdint>
#include <span>

#include "items/Card.h"
#include "items/Item.h"

inline constexpr int kMixSlotCount = 5;
inline constexpr int kMixAnimOpenFrame = 7;  // where a result animation starts after an answer
inline constexpr int kMixAnimLastFrame = 28;
inline constexpr const char* kCardMixSheetPath = ".\\Data\\CardMix.spr";
inline constexpr const char* kCardMixSheetName = "CardMix.spr";
inline constexpr const char* kCardMixSheetArchive = "Sprite0004.ark";

enum MixResultState : int8_t {
    kMixIdle = 0,
    kMixAnimating = 1,
    kMixLuckyFailure = 2,
    kMixInsuranceFailure = 3,
};

enum MixTarget : int8_t { kMixTargetNone = 0, kMixTargetCard = 1, kMixTargetItem = 2 };

// Card slots by screen: card mix and job change 0..2 the materials, 3 the
// support card, 4 the result; conversion and new skill 1 the card, 2 the
// result; enchant 0 the card, 1 the result. -1 empty.
struct MixWindowState {
    int8_t animFrame = 0;
    uint8_t busy = 0;  // a request is out: no second one leaves
    int8_t resultState = kMixIdle;
    int16_t cardSlot[kMixSlotCount] = {};
    int16_t lostSlot = 0;  // an index into cardSlot, -1 none
    int16_t savedSlots[kMixSlotCount] = {};
    int16_t stonePage = 0, stoneSlot = 0;
};
extern MixWindowState g_MixWindow;

// The item selections of the item screens (inventory page and slot, -1 empty).
// Item mix 0..2 the items, 3 the stone, 4 the 100% item; enchant 0 the item,
// 1 the powder or stone, 2 the bead or book; unbind 0 the item, 1 the token;
// exchange 0 the item.
struct ItemMixState {
    int16_t page[kMixSlotCount] = {-1, -1, -1, -1, -1};
    int16_t slot[kMixSlotCount] = {-1, -1, -1, -1, -1};
    int16_t resultPage = -1, resultSlot = -1;
    int8_t targetKind = kMixTargetNone;
    Card beforeCard;  // the card as it was when its enchant was asked for
    Item beforeItem;  // the item before its enchant, unbind or exchange; the item-mix result

    bool Selected(int i) const { return i >= 0 && i < kMixSlotCount && page[i] >= 0 && slot[i] >= 0; }
    bool HasResult() const { return resultPage >= 0 && resultSlot >= 0; }
    void Select(int i, int newPage, int newSlot) {
        page[i] = static_cast<int16_t>(newPage);
        slot[i] = static_cast<int16_t>(newSlot);
    }
    void Unselect(int i) { Select(i, -1, -1); }
};
extern ItemMixState g_ItemMix;

// Whether an inventory cell is one of the item selections, and letting it go.
bool IsItemMixSelection(int page, int slot);
void ClearItemMixSelection(int page, int slot);
// The card-box slot of a card slot entry, -1 empty or outside the five.
int MixCardSlot(int entry);
// Whether a card-box slot is one of the five card slot entries.
bool IsMixCardSelection(int cardSlot);
void SetMixCardSlot(int entry, int cardSlot);

// Each: release the screen sheet, load "CardMix.spr", close the menus (the
// new-skill mix leaves them open), reset the screen's inputs, set its state.
void OpenCardMix();
void OpenJobChangeCardMix();
void OpenCardConversion();
void OpenNewSkillCardMix();
// Not busy, no result, frame 7 and back to the card mix (state 22); the slots stay.
void ResetCardMix();

namespace ItemMix {
void Open();
void OpenEnchant();
void OpenUnbind();
void OpenExchange(int state);  // 49 or 51
// The five selections and the result position to -1.
void ClearSelection();
// ClearSelection, every card slot -1 and no target.
void ResetEnchant();
// ResetEnchant under the name the mixing results use.
inline void ClearAllSelections() { ResetEnchant(); }
}  // namespace ItemMix

// The card-box card of every filled card slot is emptied; the slots stay.
// Slots outside the box are skipped.
void DeleteMixSlotCards(std::span<Card> cardBox);

// Puts a card-box card into a card slot of the screen that is up; every
// refusal shows its text and answers false (see the card screens).
bool PlaceCardInMixSlot(std::span<const Card> cardBox, int slot, int cardIndex);

// The lucky-card or insurance-card failure on show is settled: the slots come
// back, the lost card (lucky) and the support card are emptied and let go.
void SettleMixFailure(std::span<Card> cardBox);

// Characters 12..23 are upgraded, 0..11 the base ones.
bool IsUpgradedCharacter(int character);
bool IsBaseCharacterType(int character);

// Item sets.
bool IsNewSkillItem(int32_t item);
bool IsSureMixItem(int32_t item);  // the 100% items
bool IsMixStone(int32_t item);
bool IsMagicPowder(int32_t item);
bool IsStrikingStone(int32_t item);
bool IsMagicBead(int32_t item);
bool IsMagicBook(int32_t item);
bool IsUnbindToken(int32_t item);
bool IsExchangeableItem(int32_t item);
bool CanCarrySkill5(int32_t item);

// The fitting tables by grade (a grade without a row fits anything).
bool ConversionStoneFits(int32_t stone, int cardGrade);
bool MixStoneFits(int32_t stone, int itemGrade);
bool SureMixItemFits(int32_t item, int itemGrade);
bool PowderOrStoneFits(int32_t item, int itemGrade);
bool BeadOrBookFits(int32_t item, int cardGrade);
bool UnbindTokenFits(int32_t token, int itemGrade);

// Fees; -1 for an item mix with an item missing.
int GetItemMixFee(const Item* a, const Item* b, const Item* c);
int GetItemEnchantFee(int grade);
// Orders by grade, lowest first.
bool CompareItemGrade(const Item& a, const Item& b);

