// The trade window's screen sheet "Trade.spr" (member of "Data/Sprite0009.ark"):
// frame 0 holds the two sides' panels with their five cells, name and money
// places, the accept buttons, the shared confirm button, the chat line and the
// inventory panel's place. The buttons' idle faces are painted in; the window
// draws only their lit and pressed faces over them: ACCEPT's (1, 2) and
// CONFIRM's (3, 4).
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "writers/Painter.h"

namespace {

using namespace paint;

constexpr uint16_t kBack = Rgb(40, 36, 52), kPanel = Rgb(64, 58, 84), kGold = Rgb(230, 190, 90);
constexpr uint16_t kCell = Rgb(28, 26, 38), kField = Rgb(18, 18, 24), kButton = Rgb(60, 120, 60);

struct SidePlaces {
    int panelLeft, panelTop, panelRight, panelBottom, nameY, cellY, fieldTop, fieldBottom, acceptTop, acceptBottom;
    const char* title;
};

void PaintSide(Canvas& c, const SidePlaces& s) {
    c.FillRect(s.panelLeft, s.panelTop, s.panelRight - s.panelLeft, s.panelBottom - s.panelTop, kPanel);
    c.Outline(s.panelLeft, s.panelTop, s.panelRight - s.panelLeft, s.panelBottom - s.panelTop, kGold);
    c.OutlinedText(s.panelLeft + 8, s.panelTop + 8, s.title, kGold);
    c.OutlinedText(188, s.nameY + 2, "NAME", Shade(kGold, 70));
    for (int i = 0; i < 5; ++i) {
        const int x = 225 + 42 * i;
        c.FillRect(x, s.cellY, 40, 53, kCell);
        c.Outline(x, s.cellY, 40, 53, Shade(kPanel, 150));
    }
    c.OutlinedText(188, s.fieldTop + 5, "GOLD", Shade(kGold, 70));
    c.FillRect(244, s.fieldTop, 331 - 244, s.fieldBottom - s.fieldTop, kField);
    c.Outline(244, s.fieldTop, 331 - 244, s.fieldBottom - s.fieldTop, kGold);
    c.FillRect(374, s.acceptTop, 433 - 374, s.acceptBottom - s.acceptTop, kButton);
    c.Outline(374, s.acceptTop, 433 - 374, s.acceptBottom - s.acceptTop, Rgb(150, 220, 150));
    c.OutlinedText(385, s.acceptTop + 9, "ACCEPT", Rgb(255, 255, 255));
}

SpriteImage Background() {
    Canvas c(800, 600, kBack);
    c.OutlinedText(190, 10, "TRADE", kGold, 2);
    // side 0 (who asked) above, side 1 below, on both screens: neither is "mine"
    PaintSide(c, {181, 33, 470, 187, 66, 94, 157, 174, 154, 180, "TRADER 1"});
    PaintSide(c, {181, 209, 471, 352, 236, 264, 326, 343, 323, 350, "TRADER 2"});
    c.FillRect(375, 381, 456 - 375, 407 - 381, Rgb(150, 90, 40));
    c.Outline(375, 381, 456 - 375, 407 - 381, kGold);
    c.OutlinedText(388, 391, "CONFIRM", Rgb(255, 255, 255));
    // the trade chat's log and typed line
    c.FillRect(20, 431, 463 - 20, 548 - 431, Shade(kBack, 70));
    c.FillRect(12, 558, 489 - 12, 586 - 558, kField);
    c.Outline(12, 558, 489 - 12, 586 - 558, Shade(kGold, 70));
    // the inventory panel's place and the close button's
    c.FillRect(501, 0, 299, 600, Rgb(40, 40, 60));
    c.OutlinedText(560, 280, "INVENTORY", Rgb(200, 200, 230), 2);
    return c.Image();
}

SpriteImage Face(int width, uint16_t fill, const char* word) { return LabelledBox(width, 26, fill, word); }

bool WriteTrade(const SampleContext&) {
    const std::vector<SpriteImage> frames = {Background(),
                                             Face(59, Shade(kButton, 150), "ACCEPT"),
                                             Face(59, Shade(kButton, 70), "ACCEPT"),
                                             Face(81, Rgb(210, 130, 60), "CONFIRM"),
                                             Face(81, Rgb(110, 65, 30), "CONFIRM")};
    return MergeIntoArchive("Data/Sprite0009.ark", {{"Trade.spr", BuildSpriteFile("Trade.spr", frames)}});
}

// after the interface sheets
SampleStep step("trade", 78, &WriteTrade);

}  // namespace
