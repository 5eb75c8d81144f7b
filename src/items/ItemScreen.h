// Shared pieces of the item screens: the geometry of their grids and close
// button, the close button itself, and the quest events of gained items.
#pragma once
#include <cstdint>

// A grid is walked from (firstX, firstY): after each cell x grows by stepX;
// when x passes lastX it returns to firstX and y grows by stepY.
struct ItemGrid {
    int16_t firstX, firstY, lastX, stepX, stepY;
    // The top-left corner of cell i.
    void Cell(int i, int& x, int& y) const;
};

struct ItemScreenLayout {
    int32_t closeLeft, closeTop, closeRight, closeBottom;
    ItemGrid equipment;
    ItemGrid inventory;
    ItemGrid cardBox;
    ItemGrid characterCards;
    int16_t shopFirstX, shopFirstY, shopEntriesShown, shopLastX, shopStepX, shopStepY;
    uint8_t panelFlag;
    int16_t quickSlotFirstX, quickSlotY, quickSlotStepX;
    ItemGrid upperBank;
    ItemGrid lowerBank;

    ItemScreenLayout();
};
extern ItemScreenLayout g_ItemScreenLayout;

// A left click inside the rectangle.
bool IsCloseButtonClicked(int left, int top, int right, int bottom);
// Frame 3 of the public interface sheet at (left, top), its hover and pressed
// frames over the rectangle.
void DrawCloseButton(int left, int top, int right, int bottom);

// 5006, 5011, the even numbers 5022..5040, 8256..8291 and 11000..11071.
bool IsConversionStone(int32_t itemIndex);
// The quest event that gaining the item reports; -1 for none.
int ItemQuestEvent(int32_t itemIndex);

namespace ExchangeScreen {
// Asked before the local player picks an item up: no pet part is held back.
inline bool IsPetPartBlocked(int32_t itemIndex) { return false; }
}  // namespace ExchangeScreen
