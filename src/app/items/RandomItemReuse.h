// After a reveal the player may open the next item of the same family at
// once: the finder looks for one in the local inventory and asks in menu 98
// whether to use it. Made the first time a search runs with the option
// (GameOptions byte 46) on, and kept for the run.
#pragma once
#include <cstdint>

#include "items/ItemsSeams.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"

inline constexpr int kMenuReusePrompt = 98;
inline constexpr int kReuseMemberCount = 18;

class RandomItemReuse {
public:
    // Reads the prompt sheet ("ReUseRandomItem.spr").
    RandomItemReuse();
    RandomItemReuse(const RandomItemReuse&) = delete;
    RandomItemReuse& operator=(const RandomItemReuse&) = delete;

    // One search per family from the opened item: the opened item itself
    // when a slot still holds it, else the first member of the family found,
    // in the family's order. True when the prompt is (or already was) open.
    bool FindRandomCard(int openedItem) { return Find(kReuseRandomCards, openedItem); }
    bool FindMixCard(int openedItem) { return Find(kReuseMixCards, openedItem); }
    bool FindGiftBox(int openedItem) { return Find(kReuseGiftBoxes, openedItem); }
    bool FindMagicBox(int openedItem) { return Find(kReuseMagicBoxes, openedItem); }
    // The search of a family by its number (ReuseFamily).
    bool FindFamily(int family, int openedItem) { return Find(family, openedItem); }
    // The first inventory slot holding the item becomes the target.
    bool FindItem(int itemIndex);
    // Stored when the page and slot name an inventory slot.
    bool SetTarget(int itemIndex, int page, int slot);
    void OpenPrompt();
    void Reset();

    uint8_t busy = 0;
    int32_t family = kReuseRandomCards;
    int32_t item = 0;
    int32_t page = -1;
    int32_t slot = -1;
    int32_t counts[kReuseMemberCount] = {};
    Sprite promptSheet;
    ImageButton yes, no;

private:
    bool Find(int family, int openedItem);
};

// Null until the first search made it.
RandomItemReuse* ReuseFinder();
RandomItemReuse& MakeReuseFinder();
// The prompt is up (CashShop::IsReusePromptOpen asks it).
bool ReuseFinderBusy();

// Both do nothing while the cash shop has no panel (no finder yet).
void UpdateReusePrompt(int slot);
void DrawReusePrompt(int slot);
// Menu 98's handlers: the prompt's.
void ProcessCashShopPanelMenu(int slot);
void DrawCashShopPanelMenu(int slot);
void RegisterReusePrompt();

// No finder (tests).
void DestroyReuseFinder();
