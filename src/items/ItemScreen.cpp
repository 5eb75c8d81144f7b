/*
 * Holds the fixed pixel layout of the item screens, walks grid cells by repeated stepping, draws
 * the shared close button, and maps item indexes to quest events through ranges that do not
 * overlap.
 */
#include "items/ItemScreen.h"

#include "core/Input.h"
#include "media/Sprite.h"
#include "ui/UiResources.h"

ItemScreenLayout g_ItemScreenLayout;

void ItemGrid::Cell(int i, int& x, int& y) const {
    x = firstX;
    y = firstY;
    // The column count follows from lastX, and a cell exactly on lastX still counts. With
    // equipment (512, 101, 749, 237, 42), cell 1 is at (749, 101), while cell 2 steps to 986,
    // wraps, and lands at (512, 143).
    for (int k = 0; k < i; ++k) {
        x += stepX;
        if (x > lastX) {
            x = firstX;
            y += stepY;
        }
    }
}

ItemScreenLayout::ItemScreenLayout()
    : closeLeft(698),
      closeTop(533),
      closeRight(773),
      closeBottom(569),
      equipment{512, 101, 749, 237, 42},
      inventory{523, 85, 733, 42, 41},
      cardBox{523, 324, 733, 42, 41},
      characterCards{652, 360, 736, 42, 42},
      shopFirstX(15),
      shopFirstY(110),
      shopEntriesShown(8),
      shopLastX(252),
      shopStepX(237),
      shopStepY(113),
      panelFlag(1),
      quickSlotFirstX(235),
      quickSlotY(545),
      quickSlotStepX(41),
      upperBank{20, 111, 440, 42, 41},
      lowerBank{20, 403, 440, 42, 41} {}

bool IsCloseButtonClicked(int left, int top, int right, int bottom) { return IsMouseClicked(left, top, right, bottom); }

void DrawCloseButton(int left, int top, int right, int bottom) {
    const Sprite& sheet = PublicInterfaceSheet();
    sheet.Draw(left, top, 3, kFacingRight);
    DrawButtonHover(left, top, right, bottom, 4, 5, sheet);
}

bool IsConversionStone(int32_t i) {
    return i == 5006 || i == 5011 || (i >= 5022 && i <= 5040 && i % 2 == 0) || (i >= 8256 && i <= 8291) ||
           (i >= 11000 && i <= 11071);
}

int ItemQuestEvent(int32_t i) {
    if (i >= 8209 && i <= 8213) return 54;
    if (i >= 8191 && i <= 8196) return 58;
    if (i >= 8197 && i <= 8202) return 62;
    if (i >= 8203 && i <= 8208) return 66;
    if (i >= 8214 && i <= 8219) return 70;
    if (IsConversionStone(i)) return 82;
    // Three neighbouring items report three neighbouring events, so 1615 gives 89.
    if (i >= 1614 && i <= 1616) return 88 + (i - 1614);
    return -1;
}
