// The equipment half of the inventory panel: the field window's left half
// ("World.spr" frame 10) and the skill window's right half (within
// "MySkillWindow.spr" frames 0 and 1) show the same pieces at their own places.
#pragma once
#include "writers/SpriteWriter.h"

struct EquipmentLayout {
    int ox, oy, width, height;    // the frame's top-left on the screen and its size
    int equipLeft, equipRight;    // the two columns of equipment cells, from y 59
    int stageX;                   // the fighter's stage, 140 x 114 from y 59
    int statX;                    // the stat block and its tabs, from y 176
    int slotsX;                   // the character slots, 3 x 4 from y 360
    int cardX, cardY;             // the large card of the fighter played
    int levelX;                   // where the level is written, at y 63
    bool money;                   // the money lines are written on it
};

inline constexpr EquipmentLayout kFieldEquipmentLayout{-3, 2, 305, 598, 11, 248, 77, 51, 151, 28, 376, 77, false};
inline constexpr EquipmentLayout kSkillWindowEquipmentLayout{501, 2,   299, 598, 512, 749, 588,
                                                             552, 652, 529, 380, 575, true};

SpriteImage EquipmentPanel(const EquipmentLayout& layout);
