// The local player's eight quick slots on the status bar: each points at one
// record (page, slot) of the local inventory. The bar is kept per account in
// ".\Data\Slot.cfg".
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int kQuickSlotCount = 8;
// The equipment slots 0..12 whose inventory position the bar records.
inline constexpr int kEquipKindCount = 13;
inline constexpr const char* kQuickSlotFile = ".\\Data\\Slot.cfg";
inline constexpr int kQuickSlotFileSize = 54;
inline constexpr int kQuickSlotAccountSize = 30;

// The bar on the 800 x 600 screen: slot i at (kQuickSlotX + kQuickSlotStep x i, kQuickSlotY).
inline constexpr int kQuickSlotX = 235, kQuickSlotY = 545, kQuickSlotStep = 41, kQuickSlotSize = 40;
inline constexpr int kQuickBarLeft = 229, kQuickBarTop = 539, kQuickBarRight = 564, kQuickBarBottom = 585;
inline constexpr int kQuickBarFrame = 103;  // of the interface sheet

struct QuickSlotBar {
    QuickSlotBar();

    uint8_t tabs[kQuickSlotCount];    // inventory page; 255 never set
    int16_t slots[kQuickSlotCount];   // record within the page; -1 empty
    int16_t dragTab = -1, dragSlot = -1;
    int16_t equippedPositions[2][kEquipKindCount];  // (first, second) per equipment kind
    // Set by a drop onto the bar: the next click on a slot is ignored.
    uint8_t suppressNextClick = 0;

    bool IsEmpty(int i) const { return slots[i] == -1; }
    void EmptySlot(int i) { slots[i] = -1; }

    void Clear();
    void Reset();
    // Forgets the inventory record being dragged; the slots stay.
    void ResetSelection() { dragTab = dragSlot = -1; }
    // False when the file could not be written (the old one stays whole).
    bool Save() const;
    void Load();
    void DropEmptySlots();
    bool RemoveUsedItem(int tab, int slot, uint8_t clearRecord);
    void HandleInput();
    void Draw() const;
    void DrawTooltip() const;
    // The record of an equipment slot 0..12; keep leaves it.
    void SetSlot(int first, int second, int kind, int keep);
    // Every equipment slot's record to -1 (the own-information message).
    void ClearEquipSlots();
};

extern QuickSlotBar g_QuickSlotBar;

// The file image of the bar for an account (cut to 29 bytes), and its reading:
// an entry whose page or record lies outside the inventory reads as an empty
// slot. False when the bytes are not a bar of this account.
void EncodeQuickSlots(const QuickSlotBar& bar, const char* accountId, uint8_t (&out)[kQuickSlotFileSize]);
bool DecodeQuickSlots(const uint8_t* bytes, size_t size, const char* accountId, QuickSlotBar& bar);
