// The information boxes of the item screens: the tooltip of an owned item, the
// information panel of a definition (goods not owned yet) and the card
// tooltip. Each is first laid out as a list of texts and pictures, then drawn;
// nothing is kept between frames.
#pragma once
#include <string>
#include <vector>

#include "media/TextDraw.h"

class Card;
class Item;

struct TooltipPiece {
    enum Kind { kText, kWrapped, kWorldIcon };
    Kind kind = kText;
    int x = 0, y = 0;
    COLORREF colour = kWhite;  // texts are drawn in it with a black outline
    std::string text;          // CP949
    int frame = 0;             // kWorldIcon: the frame of the world sheet
    int width = 0;             // kWrapped: the wrap width
};

struct TooltipLayout {
    bool shown = false;  // false: nothing is drawn
    int left = 0, top = 0, right = 0, bottom = 0;
    int tintPercent = 30;
    bool outlineOutside = true;  // the white outline one pixel outside the box, else on its edge
    std::vector<TooltipPiece> pieces;
};

inline constexpr COLORREF TextRgb(int r, int g, int b) {
    return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 | static_cast<COLORREF>(b) << 16;
}

// The name colour of an item grade (TYPE).
COLORREF ItemNameColour(int type);

// Equipment (EQUIP_TYPE 1..12 but 8) gets the full layout with stats and
// options, any other item the short one with its descriptions. playerLevel
// is the level the required-level line is compared with.
TooltipLayout LayOutItemTooltip(const Item& item, int x, int y, int playerLevel);
// position: the entry's place on the visible page (0..7); compact: the
// shops' flag (0 the full panel).
TooltipLayout LayOutItemInfoPanel(int itemIndex, int x, int y, int position, int compact);
// x and y both above 0 replace the default anchor (539, 122) and bring the
// large picture; so does the picture flag. largeX and largeY receive where it goes.
TooltipLayout LayOutCardTooltip(const Card& card, bool picture, int x, int y, bool& large, int& largeX, int& largeY);

// Moves a box that would leave the 800 x 600 page back inside it, with its
// pieces; a box larger than the page keeps its top-left corner on it.
void KeepTooltipOnPage(TooltipLayout& layout);
// Draws the layout kept on the page.
void DrawTooltipLayout(const TooltipLayout& layout);

// Nothing for an undefined index.
void DrawItemInfoPanel(int itemIndex, int x, int y, int position, int compact);
void DrawCardTooltip(const Card& card, bool picture, int x, int y);

// While one lives, the boxes above wait and are drawn when it ends, over
// whatever the screen drew meanwhile: a screen that draws its input boxes
// after its inventory panel keeps the panel's tooltip on top.
class TooltipsOnTop {
public:
    TooltipsOnTop();
    ~TooltipsOnTop();
    TooltipsOnTop(const TooltipsOnTop&) = delete;
    TooltipsOnTop& operator=(const TooltipsOnTop&) = delete;
};

// While one lives, the boxes above are not drawn: a panel under a menu shows
// no tooltip that the menu would half cover.
class TooltipsHidden {
public:
    TooltipsHidden();
    ~TooltipsHidden();
    TooltipsHidden(const TooltipsHidden&) = delete;
    TooltipsHidden& operator=(const TooltipsHidden&) = delete;
};
