// The item picture sheet and the card picture sheets, loaded at start-up with
// the interface sheets, and the item icon and card pictures drawn from them.
// Every sheet is optional: one whose file is missing stays empty and draws
// nothing.
#pragma once
#include <cstdint>

#include "media/Sprite.h"

class Card;

inline constexpr const char* kItemPictureArchive = "ItemPicture.ark";
inline constexpr int kBasePortraitSheets = 9, kUpgradedPortraitSheets = 8;

struct CardPictureSheets {
    Sprite cardItems;       // the special cards' 40 x 40 pictures
    Sprite cardItemsLarge;  // their large pictures
    Sprite smallCards;      // faces 0..11, badges, grade numbers, frames 30..35
    Sprite upgradedFaces;   // faces of the upgraded types
    Sprite basePortraits[kBasePortraitSheets];
    Sprite upgradedPortraits[kUpgradedPortraitSheets];
    Sprite letters;  // 'A'..'Z'
    Sprite marks;    // grade marks by kind, 4 for the upgraded types
};

// One sprite sheet holding the pictures of all items (frame = SPRITE_INDEX).
Sprite& ItemPictureSheet();
// The sheet once it holds frames, else null.
const Sprite* LoadedItemPictureSheet();
// The card sheets (the tests' injection point; the game loads them above).
CardPictureSheets& CardPictures();

void LoadItemPictures();
void ReleaseItemPictures();

// The glow of a grade (TYPE); false for grades drawn without one.
bool ItemGradeGlow(int grade, int& red, int& green, int& blue);

// The picture centred on the 40 x 40 cell at (x, y), with the grade's glow and
// the green frame of a cash item; nothing for an undefined item index. The use
// type is what the item screens pass along; the icon does not read it.
void DrawItemIcon(int x, int y, int spriteIndex, int useType, int grade, int itemIndex);

// 40 x 40 card icon, and the large card picture (portrait, letter, marks).
void DrawCardIcon(int x, int y, const Card& card);
void DrawCardLarge(int x, int y, const Card& card);
// Colours of a card's grade: the icon's frame.
void CardIconFrameColour(int grade, int& red, int& green, int& blue);
