// The bank and exchange screens of the sample game folder: "Bank.spr" in
// "Sprite0010.ark" and "Event.spr" in "Sprite0002.ark".
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "writers/Painter.h"

namespace {

using namespace paint;

// Paints the bank and exchange screens as flat placeholder pictures and stores each sheet in its
// archive. Every full screen is an 800 x 600 canvas with its own content in a panel on the left (x
// 8 to 491) and a plain inventory strip from x 501 to the right edge. The small helpers draw
// cells, buttons and row outlines; the sheet builders put the finished pictures at fixed frame
// numbers, and the step at the end packs them and merges them into the archives. Coordinates are
// written out by hand, so a changed size has to be checked against its neighbours.
constexpr uint16_t kWall = Rgb(40, 50, 70), kPanel = Rgb(60, 75, 100), kCell = Rgb(30, 38, 55),
                   kGold = Rgb(230, 190, 90), kWhite = Rgb(255, 255, 255), kPaper = Rgb(225, 215, 190);

// A grid of 40 x 40 cells from (x, y), steps 42 and 41, last column at lastX.
void Cells(Canvas& c, int x0, int y0, int lastX, int count) {
    // lastX is the left edge of the last column, not its right border. The bank's item grid runs
    // from x 20 to 440 in steps of 42, which gives 11 columns, so its 66 cells fill 6 rows, the
    // last at y 111 + 5 x 41 = 316.
    int x = x0, y = y0;
    for (int i = 0; i < count; ++i) {
        c.FillRect(x, y, 40, 40, kCell);
        c.Outline(x, y, 40, 40, Shade(kPanel, 140));
        x += 42;
        // Tested after the cell is drawn, so the column at lastX itself still gets one: from 440
        // the next x is 482, which wraps to x0.
        if (x > lastX) {
            x = x0;
            y += 41;
        }
    }
}

// Takes edges rather than a size: 195, 84, 251, 108 makes a box 56 wide and 24 high. The label
// starts 8 pixels in and is not measured, so a long one runs past the right edge.
void Button(Canvas& c, int left, int top, int right, int bottom, const char* label) {
    c.FillRect(left, top, right - left, bottom - top, Rgb(70, 110, 70));
    c.Outline(left, top, right - left, bottom - top, kGold);
    c.OutlinedText(left + 8, top + (bottom - top) / 2 - 3, label, kWhite);
}

SpriteImage BankBackground() {
    Canvas c(800, 600, kWall);
    c.FillRect(8, 8, 484, 584, kPanel);
    c.OutlinedText(20, 20, "BANK", kGold, 3);
    c.OutlinedText(20, 92, "ITEMS", kWhite);
    Button(c, 195, 84, 251, 108, "SORT");
    c.OutlinedText(265, 78, "KEY", kGold);
    Cells(c, 20, 111, 440, 66);
    c.OutlinedText(20, 380, "CARDS", kWhite);
    Button(c, 421, 367, 477, 391, "SORT");
    Cells(c, 20, 403, 440, 44);
    c.FillRect(501, 0, 299, 600, Rgb(40, 40, 60));
    c.OutlinedText(560, 280, "INVENTORY", Rgb(200, 200, 230), 2);
    return c.Image();
}

// All rows of a screen share one outline size, and each pair in rows is the top left corner of its
// outline. An empty list leaves just the paper.
SpriteImage Screen(const char* title, const std::vector<std::pair<int, int>>& rows, int rowW, int rowH) {
    Canvas c(800, 600, Rgb(60, 45, 70));
    c.FillRect(8, 8, 484, 584, kPaper);
    c.OutlinedText(20, 20, title, kGold, 3);
    for (const auto& [x, y] : rows) c.Outline(x, y, rowW, rowH, Rgb(120, 90, 60), 2);
    c.FillRect(501, 0, 299, 600, Rgb(40, 40, 60));
    c.OutlinedText(560, 280, "INVENTORY", Rgb(200, 200, 230), 2);
    return c.Image();
}

// The offer rows of a counted-item screen: the counter's place left of the button's.
std::vector<std::pair<int, int>> Offers(std::initializer_list<std::pair<int, int>> buttons) {
    // The points pass through unchanged, so the outline begins exactly at the pair given and
    // extends right by the screen's row width.
    return std::vector<std::pair<int, int>>(buttons);
}

std::vector<std::pair<int, int>> MarkRows(int top, int rows) {
    std::vector<std::pair<int, int>> out;
    // Each outline starts 4 pixels above its row's nominal top. With top 180 and 10 rows the first
    // is at y 176 and the last at 545; at 34 high it ends at 579, still on the paper, which ends
    // at 592.
    for (int r = 0; r < rows; ++r) out.push_back({180, top + 41 * r - 4});
    return out;
}

std::vector<SpriteImage> EventSheet() {
    std::vector<SpriteImage> f;
    PlaceFrame(f, 0, Screen("GEMS", Offers({{300, 174}, {300, 232}, {300, 290}, {300, 348}, {300, 406}, {300, 464},
                                            {300, 522}}), 170, 34));
    PlaceFrame(f, 1, Screen("GEM SETS AND KEYS", Offers({{236, 205}, {236, 261}, {236, 317}, {236, 373}}), 230, 34));
    PlaceFrame(f, 2, Screen("TROPHIES", Offers({{268, 253}, {268, 381}, {300, 514}}), 180, 40));
    PlaceFrame(f, 3, Screen("FISH", Offers({{205, 140}, {205, 181}, {205, 222}, {205, 263}, {205, 304}, {205, 369}}),
                            280, 34));
    PlaceFrame(f, 4, Screen("GIFT BAGS", Offers({{274, 373}}), 180, 40));
    // Jumping from frame 4 to 18 makes PlaceFrame fill 5 to 17 with numbered placeholders, which
    // stay in the sheet.
    PlaceFrame(f, 18, Screen("ATTENDANCE", MarkRows(180, 10), 300, 34));
    PlaceFrame(f, 19, Screen("ATTENDANCE 2", MarkRows(148, 10), 300, 34));
    PlaceFrame(f, 20, Screen("EVENT MARKS", MarkRows(148, 5), 300, 34));
    // Placed before 21 to 27, which become placeholders here and are replaced below; the order
    // does not matter as long as every frame number is used once.
    PlaceFrame(f, 28, Screen("EVENT MARKS 2", MarkRows(148, 9), 300, 34));
    // the character-card slot exchange: the card slot, the bar's track, the button
    Canvas slot(800, 600, Rgb(50, 40, 60));
    slot.FillRect(8, 8, 484, 584, kPaper);
    slot.OutlinedText(20, 20, "CHARACTER CARD", kGold, 3);
    slot.FillRect(198, 126, 116, 149, Rgb(90, 80, 70));
    slot.Outline(198, 126, 116, 149, kGold, 2);
    slot.Outline(139, 388, 233, 14, Rgb(90, 80, 70), 2);
    // Same size and colour as frame 23, so the button painted into the backdrop matches that
    // frame.
    slot.FillRect(194, 336, 120, 30, Rgb(70, 110, 50));
    slot.Outline(194, 336, 120, 30, kGold);
    slot.OutlinedText(194 + (120 - Canvas::TextWidth("EXCHANGE", 1)) / 2, 336 + (30 - Canvas::TextHeight(1)) / 2,
                      "EXCHANGE", kWhite);
    slot.FillRect(501, 0, 299, 600, Rgb(40, 40, 60));
    PlaceFrame(f, 21, slot.Image());
    PlaceFrame(f, 22, LabelledBox(120, 30, Rgb(120, 170, 90), "EXCHANGE"));
    PlaceFrame(f, 23, LabelledBox(120, 30, Rgb(70, 110, 50), "EXCHANGE"));
    PlaceFrame(f, 24, LabelledBox(321, 175, Rgb(60, 60, 90), "RESULT"));
    PlaceFrame(f, 25, LabelledBox(84, 15, Rgb(120, 170, 90), "OK"));
    PlaceFrame(f, 26, LabelledBox(84, 15, Rgb(70, 110, 50), "OK"));
    // The bar fits inside the track on frame 21: 233 x 14 less a 2 pixel border on each side
    // leaves 229 x 10.
    Canvas bar(229, 10, Rgb(240, 180, 40));
    PlaceFrame(f, 27, bar.Image());
    return f;
}

bool WriteBankScreens(const SampleContext&) {
    std::vector<SpriteImage> bank;
    PlaceFrame(bank, 0, BankBackground());
    std::vector<ArkMember> bankMembers;
    bankMembers.push_back({"Bank.spr", BuildSpriteFile("Bank.spr", bank)});
    std::vector<ArkMember> eventMembers;
    eventMembers.push_back({"Event.spr", BuildSpriteFile("Event.spr", EventSheet())});
    // The second merge runs only if the first succeeds; if the second fails, the bank archive has
    // already been written.
    return MergeIntoArchive("Data/Sprite0010.ark", std::move(bankMembers)) &&
           MergeIntoArchive("Data/Sprite0002.ark", std::move(eventMembers));
}

// after the shop sheets of the same archive
SampleStep step("bank and exchange screens", 26, &WriteBankScreens);

}  // namespace
