// The status bar's pictures on "Interface.spr": the strip under it all (3),
// the HP gauge (15), the KI gauge and its flashes (16, 106..108), the key
// scheme button of either scheme (74 sequence, 78 chords), the item and menu
// buttons (84, 96), the experience bar's tick (102) and the quick-slot bar
// (103). Each sits where the bar draws it and says what it is; the numbers
// and the face are drawn over them by the game.
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr uint16_t kStrip = Rgb(28, 30, 46), kGroove = Rgb(10, 10, 18), kEdge = Rgb(96, 104, 150);
constexpr uint16_t kInk = Rgb(235, 235, 245), kGold = Rgb(230, 190, 80), kButton = Rgb(60, 90, 150);

constexpr int kStripY = 539;

void Groove(Canvas& c, int x, int y, int w, int h) {
    c.FillRect(x - 1, y - 1, w + 2, h + 2, kGroove);
    c.Outline(x - 2, y - 2, w + 4, h + 4, kEdge);
}

// The strip from (0, 539): the face's corner, the grooves the gauges fill and
// their labels, the experience bar's groove along the bottom.
SpriteImage Strip() {
    Canvas c(800, 600 - kStripY, kStrip);
    c.FillRect(0, 0, 800, 2, kEdge);
    c.FillRect(0, 0, 92, 61, Rgb(20, 22, 34));
    Groove(c, 122, 549 - kStripY, 104, 10);
    Groove(c, 115, 565 - kStripY, 103, 10);
    c.OutlinedText(98, 551 - kStripY, "HP", Rgb(255, 120, 110));
    c.OutlinedText(98, 567 - kStripY, "KI", Rgb(120, 190, 255));
    Groove(c, 118, 588 - kStripY, 681, 10);
    c.OutlinedText(94, 589 - kStripY, "EXP", kGold);
    return c.Image();
}

// A gauge filling from the left: light on top, the colour below.
SpriteImage Gauge(int w, uint16_t colour) {
    Canvas c(w, 10, colour);
    c.FillRect(0, 0, w, 3, paint::Shade(colour, 150));
    c.FillRect(0, 8, w, 2, paint::Shade(colour, 60));
    return c.Image();
}

SpriteImage ButtonFace(int w, int h, const std::string& top, const std::string& bottom) {
    Canvas c(w, h, kButton);
    c.Outline(0, 0, w, h, kInk);
    const int y = bottom.empty() ? (h - 7) / 2 : h / 2 - 9;
    c.OutlinedText((w - Canvas::TextWidth(top)) / 2, y, top, kInk);
    if (!bottom.empty()) c.OutlinedText((w - Canvas::TextWidth(bottom)) / 2, y + 11, bottom, kGold);
    return c.Image();
}

// The bar's frame from (229, 539): eight cells of 40 at (235 + 41 i, 545),
// each with the number key that uses it.
SpriteImage QuickSlotBar() {
    Canvas c(336, 47, kStrip);
    c.Outline(0, 0, 336, 47, kEdge);
    for (int i = 0; i < 8; ++i) {
        const int x = 6 + 41 * i;
        c.FillRect(x, 6, 40, 40, kGroove);
        c.Outline(x, 6, 40, 40, kEdge);
        c.Text(x + 2, 8, std::to_string(i + 1), kEdge);
    }
    return c.Image();
}

bool WriteStatusBar(const SampleContext&) {
    return AddSheetFrames("Data/Sprite0005.ark", "Interface.spr",
                          {
                              {3, Strip()},
                              {15, Gauge(104, Rgb(220, 50, 40))},
                              {16, Gauge(103, Rgb(50, 110, 230))},
                              {106, Gauge(103, Rgb(110, 170, 255))},
                              {107, Gauge(103, Rgb(80, 220, 250))},
                              {108, Gauge(103, Rgb(200, 240, 255))},
                              // the scheme button shows the scheme in use; its hover shows the same
                              {74, ButtonFace(56, 44, "KEYS", "SIMPLE")},
                              {78, ButtonFace(50, 41, "KEYS", "CHORDS")},
                              {84, ButtonFace(46, 45, "ITEM", "")},
                              {96, ButtonFace(41, 41, "MENU", "")},
                              {102, Canvas(2, 10, kStrip).Image()},
                              {103, QuickSlotBar()},
                          });
}

// after the interface sheets and the overlay art that grow the same sheet
SampleStep step("status bar", 40, &WriteStatusBar);

}  // namespace
