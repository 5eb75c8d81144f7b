// The inventory panel's pictures: in "World.spr" the item-screen panel (8),
// the field window's right half (9) and left half with the fighter, the
// equipment cells, the stat block and the character slots (10), and the lit
// stat tabs (173, 174); in "Interface.spr" the riding, trade and mix marks of
// a cell (35, 36, 37) and the sort buttons' hover and pressed faces (110, 111).
// Every piece sits where the panel's input and drawing expect it.
#include <string>
#include <vector>

#include "EquipmentPanel.h"
#include "SampleMaker.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr uint16_t kPanel = Rgb(34, 40, 64), kCellFill = Rgb(18, 22, 38), kEdge = Rgb(90, 110, 170);
constexpr uint16_t kGold = Rgb(230, 190, 80), kInk = Rgb(235, 235, 245), kTab = Rgb(60, 76, 120);
constexpr uint16_t kTabLit = Rgb(110, 150, 230);

void Cell(Canvas& c, int x, int y, int size = 40) {
    c.FillRect(x, y, size, size, kCellFill);
    c.Outline(x, y, size, size, kEdge);
}

// A 6 x 5 grid from screen (523, top), painted on a canvas whose top-left is the screen's (ox, oy).
void Grid(Canvas& c, int ox, int oy, int top) {
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col) Cell(c, 523 + 42 * col - ox, top + 41 * row - oy);
}

void Coin(Canvas& c, int x, int y, uint16_t colour, const char* tag) {
    c.FillEllipse(x + 6, y + 6, 6, 6, colour);
    c.Text(x + 4, y + 3, tag, Rgb(40, 30, 10));
}

// The money lines end at x 650; long amounts run on towards the close button.
void MoneyBox(Canvas& c, int ox, int oy) {
    c.FillRect(520 - ox, 532 - oy, 170, 31, kCellFill);
    c.Outline(520 - ox, 532 - oy, 170, 31, kEdge);
    Coin(c, 524 - ox, 535 - oy, Rgb(247, 212, 169), "C");
    Coin(c, 524 - ox, 549 - oy, Rgb(252, 167, 42), "G");
}

// The right part, common to the item screens and the field window: the page
// tabs, the inventory grid, the sort buttons, the card box and the money lines.
SpriteImage RightPanel(int ox, int oy, int width, int height) {
    Canvas c(width, height, kPanel);
    c.Outline(0, 0, width, height, kEdge, 2);
    c.OutlinedText(523 - ox, 28 - oy, "INVENTORY", kGold, 2);
    for (int i = 0; i < 5; ++i) {
        const int x = 520 + 53 * i - ox, y = 57 - oy;
        c.FillRect(x, y, 46, 21, kTab);
        c.Outline(x, y, 46, 21, kEdge);
        c.Text(x + 14, y + 7, std::to_string(i + 1), kInk);
    }
    Grid(c, ox, oy, 85);
    for (int y : {23, 294}) {
        c.FillRect(725 - ox, y - oy, 56, 24, kTab);
        c.Outline(725 - ox, y - oy, 56, 24, kEdge);
        c.Text(735 - ox, y + 9 - oy, "SORT", kInk);
    }
    c.OutlinedText(523 - ox, 299 - oy, "CARDS", kGold, 2);
    Grid(c, ox, oy, 324);
    MoneyBox(c, ox, oy);
    return c.Image();
}

}  // namespace

// The equipment half: level, fighter, equipment cells, stat block and
// character slots, at the layout's places.
SpriteImage EquipmentPanel(const EquipmentLayout& l) {
    const int ox = l.ox, oy = l.oy;
    Canvas c(l.width, l.height, kPanel);
    c.Outline(0, 0, l.width, l.height, kEdge, 2);
    c.OutlinedText(l.equipLeft - ox, 28 - oy, "EQUIPMENT", kGold, 2);
    c.Text(l.levelX - 22 - ox, 66 - oy, "LV", kGold);
    // the fighter stands on a small stage
    c.FillRect(l.stageX - ox, 59 - oy, 140, 114, kCellFill);
    c.Outline(l.stageX - ox, 59 - oy, 140, 114, kEdge);
    for (int row = 0; row < 6; ++row)
        for (int x : {l.equipLeft, l.equipRight}) Cell(c, x - ox, 59 + 42 * row - oy);
    static const char* const kSlotTags[12] = {"C1", "C2", "1", "2", "3", "4", "5", "6", "PET", "RIDE", "BK", "BD"};
    for (int cell = 0; cell < 12; ++cell)
        c.Text((cell % 2 ? l.equipRight + 3 : l.equipLeft + 3) - ox, 59 + 42 * (cell / 2) + 30 - oy, kSlotTags[cell],
               kEdge);
    // the stat block under the fighter: both tabs, then the labels of its lines
    const int bx = l.statX;
    c.FillRect(bx + 2 - ox, 176 - oy, 54, 21, kTab);  // clear of the cell left of it
    c.FillRect(bx + 121 - ox, 176 - oy, 79, 21, kTab);
    c.Text(bx + 9 - ox, 183 - oy, "STATS", kInk);
    c.Text(bx + 131 - ox, 183 - oy, "MATCH", kInk);
    c.FillRect(bx - ox, 198 - oy, 196, 112, kCellFill);
    static const char* const kLeft[5] = {"PUNCH", "KICK", "DEF", "HP", "KI"};
    static const char* const kRight[6] = {"SKILL1", "SKILL2", "SKILL3", "SKILL4", "SKILL5", "SPECIAL"};
    for (int i = 0; i < 5; ++i) c.Text(bx + 6 - ox, 207 + 18 * i - oy, kLeft[i], kEdge);
    for (int i = 0; i < 6; ++i) c.Text(bx + 118 - ox, 206 + 18 * i - oy, kRight[i], kEdge);
    c.OutlinedText(l.slotsX - ox, 340 - oy, "CHARACTERS", kGold, 1);
    for (int i = 0; i < 12; ++i) Cell(c, l.slotsX + 42 * (i % 3) - ox, 360 + 42 * (i / 3) - oy);
    c.Outline(l.cardX - ox, l.cardY - oy, 112, 150, kEdge);
    if (l.money) MoneyBox(c, ox, oy);
    return c.Image();
}

namespace {

SpriteImage Face(int w, int h, const char* label, uint16_t fill) {
    Canvas c(w, h, fill);
    c.Outline(0, 0, w, h, kGold);
    c.Text((w - Canvas::TextWidth(label)) / 2, (h - Canvas::TextHeight()) / 2, label, kInk);
    return c.Image();
}

SpriteImage Mark(uint16_t colour, const char* tag) {
    Canvas c(11, 11, colour);
    c.Outline(0, 0, 11, 11, Rgb(20, 20, 30));
    c.Text(3, 2, tag, Rgb(255, 255, 255));
    return c.Image();
}

bool AddWorldFrames() {
    return AddLooseSheetFrames("Data/World.spr", "World.spr",
                               {{8, RightPanel(501, 0, 299, 600)},
                                {9, RightPanel(502, 1, 298, 599)},
                                {10, EquipmentPanel(kFieldEquipmentLayout)},
                                {173, Face(54, 19, "STATS", kTabLit)},
                                {174, Face(69, 19, "MATCH", kTabLit)}});
}

bool AddInterfaceFrames() {
    return AddSheetFrames("Data/Sprite0005.ark", "Interface.spr",
                          {{35, Mark(Rgb(60, 160, 60), "R")},
                           {36, Mark(Rgb(200, 140, 40), "T")},
                           {37, Mark(Rgb(160, 60, 200), "M")},
                           {110, Face(56, 24, "SORT", kTabLit)},
                           {111, Face(56, 24, "SORT", Rgb(30, 40, 80))}});
}

bool WriteInventoryPanel(const SampleContext&) { return AddWorldFrames() && AddInterfaceFrames(); }

// after the interface sheets and the overlay art that edit the same sheets
SampleStep step("inventory panel", 64, &WriteInventoryPanel);

}  // namespace
