// The place-name plate over the minimap (3) and the map markers of
// "World.spr", animated by the map: the glowing gate
// (56..76), drawn lightened over a gate cell two rows above the floor, the
// exit door of a mission (77..96), drawn lightened over the cell above the
// floor once the mission is cleared, and the small marker (120..123). Their
// glow pulses with the frame; the gate shows the Up arrow that enters it.
#include <cmath>
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr double kPi = 3.14159265358979323846;

// 60..100 percent, once round over the count.
int Pulse(int step, int count) { return 80 + static_cast<int>(20 * std::sin(2 * kPi * step / count)); }

uint16_t Scaled(int r, int g, int b, int percent) { return Rgb(r * percent / 100, g * percent / 100, b * percent / 100); }

// 208 x 118 from (cell x - 88, cell y - 54): the cell's middle at x 104, the
// floor along the bottom.
SpriteImage Gate(int step) {
    const int p = Pulse(step, 21);
    Canvas c(208, 118);
    const uint16_t rim = Scaled(120, 220, 255, p), core = Scaled(40, 110, 200, p), arrow = Scaled(255, 255, 210, p);
    // the arch: two posts and a round top, glowing inwards
    for (int t = 0; t < 3; ++t) {
        const uint16_t colour = t == 0 ? rim : core;
        c.FillRect(66 + 4 * t, 40, 4, 78, colour);
        c.FillRect(138 - 4 * t, 40, 4, 78, colour);
        for (int a = 0; a <= 180; a += 2) {
            const double r = (kPi * a) / 180;
            c.FillRect(104 + static_cast<int>((36 - 4 * t) * std::cos(r)) - 2,
                       40 - static_cast<int>((36 - 4 * t) * std::sin(r)) - 2, 4, 4, colour);
        }
    }
    // the Up arrow, rising a little with the pulse
    const int lift = (step % 7) - 3;
    for (int i = 0; i < 12; ++i) c.Line(104 - i, 56 + i + lift, 104 + i, 56 + i + lift, arrow);
    c.FillRect(100, 68 + lift, 9, 20, arrow);
    c.OutlinedText(97, 94, "UP", arrow);
    return c.Image();
}

// 248 x 147 from (cell x - 108, cell y - 115): a door with its sign, the
// floor along the bottom.
SpriteImage ExitDoor(int step) {
    const int p = Pulse(step, 20);
    Canvas c(248, 147);
    const uint16_t frame = Scaled(90, 255, 120, p), inside = Scaled(30, 120, 50, p);
    c.FillRect(94, 67, 60, 80, inside);
    c.Outline(94, 67, 60, 80, frame, 3);
    c.FillRect(74, 30, 100, 28, Scaled(20, 90, 30, p));
    c.Outline(74, 30, 100, 28, frame, 2);
    c.OutlinedText(124 - Canvas::TextWidth("EXIT", 2) / 2, 37, "EXIT", Scaled(255, 255, 255, p), 2);
    for (int i = 0; i < 10; ++i) c.Line(112 + i, 107 - i, 112 + i, 107 + i, frame);  // an arrow into the door
    c.FillRect(100, 104, 12, 7, frame);
    return c.Image();
}

SpriteImage Sparkle(int step) {
    Canvas c(32, 32);
    const int r = 4 + 3 * (step % 4);
    const uint16_t colour = Rgb(255, 240, 150);
    c.Line(16 - r, 16, 16 + r, 16, colour, 2);
    c.Line(16, 16 - r, 16, 16 + r, colour, 2);
    c.FillEllipse(16, 16, 3, 3, Rgb(255, 255, 255));
    return c.Image();
}

// From (591, -1): the zone's name is written on it, centred on x 663.
SpriteImage NamePlate() {
    Canvas c(145, 18, Rgb(20, 26, 40));
    c.Outline(0, 0, 145, 18, Rgb(250, 200, 60));
    return c.Image();
}

bool WriteMapMarkers(const SampleContext&) {
    SheetFrames f = {{3, NamePlate()}};
    for (int i = 0; i < 21; ++i) f.push_back({56 + i, Gate(i)});
    for (int i = 0; i < 20; ++i) f.push_back({77 + i, ExitDoor(i)});
    for (int i = 0; i < 4; ++i) f.push_back({120 + i, Sparkle(i)});
    return AddLooseSheetFrames("Data/World.spr", "World.spr", f);
}

// after the interface step writes the sheet
SampleStep step("map markers", 31, &WriteMapMarkers);

}  // namespace
