// The party menus' art on "World.spr": the party list (97) with its row
// highlight (98) and the create button's hover and pressed faces (99, 100),
// the party window (101) with its join and leave faces (102..103, 105..107)
// and member row highlight (108), and the new party's title panel (104).
// The buttons that draw nothing until hovered are painted on their panels.
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "platform/Files.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::LabelledBox;
using paint::Rgb;

constexpr uint16_t kPanel = Rgb(36, 44, 70), kGold = Rgb(250, 200, 60);
constexpr uint16_t kButton = Rgb(60, 90, 150), kLit = Rgb(90, 140, 220), kPressed = Rgb(30, 45, 80);
constexpr uint16_t kWell = Rgb(18, 22, 38), kEdge = Rgb(90, 110, 170);
constexpr uint16_t kLeave = Rgb(150, 60, 50);

constexpr int kLeft = 247, kWidth = 305;

struct Rect {
    int left, top, right, bottom;
};

// A panel of the menus' width with a heading.
Canvas Panel(int height, const std::string& heading) {
    Canvas c(kWidth, height, kPanel);
    c.Outline(0, 0, kWidth, height, kGold, 2);
    c.OutlinedText((kWidth - Canvas::TextWidth(heading, 2)) / 2, 12, heading, kGold, 2);
    return c;
}

// A button face painted where a screen rectangle falls on a panel at (kLeft, top).
void ButtonOn(Canvas& c, int top, const Rect& r, const std::string& label, uint16_t fill = kButton) {
    c.Paste(LabelledBox(r.right - r.left, r.bottom - r.top, fill, label), r.left - kLeft, r.top - top);
}

SpriteImage Face(const Rect& r, const std::string& label, uint16_t fill) {
    return LabelledBox(r.right - r.left, r.bottom - r.top, fill, label);
}

constexpr Rect kCreate{253, 477, 462, 503}, kListClose{465, 477, 546, 503};
constexpr Rect kJoin{319, 419, 400, 445}, kWindowCancel{407, 419, 488, 445};
constexpr Rect kTitleOk{311, 341, 392, 367}, kTitleCancel{399, 341, 480, 367};

// Menu 66 from (247, 84): ten rows of 24 from (278, 175), the page arrows at
// y 419, the create and close buttons at y 477.
SpriteImage PartyList() {
    constexpr int top = 84;
    Canvas c = Panel(428, "PARTIES");
    c.OutlinedText(290 - kLeft, 158 - top, "TITLE", kEdge);
    c.OutlinedText(478 - kLeft, 158 - top, "MEMBERS", kEdge);
    c.FillRect(278 - kLeft, 173 - top, 245, 242, kWell);
    c.Outline(278 - kLeft, 173 - top, 245, 242, kEdge);
    c.OutlinedText(386 - kLeft, 425 - top, "PAGE", kEdge);
    ButtonOn(c, top, kCreate, "CREATE A PARTY");
    ButtonOn(c, top, kListClose, "CLOSE");
    return c.Image();
}

// Menu 67 from (247, 141): member rows from y 232, the join (or leave) and cancel buttons.
SpriteImage PartyWindow() {
    constexpr int top = 141;
    Canvas c = Panel(318, "PARTY");
    c.OutlinedText(282 - kLeft, 216 - top, "LEVEL", kEdge);
    c.OutlinedText(390 - kLeft, 216 - top, "NAME", kEdge);
    c.FillRect(278 - kLeft, 230 - top, 245, 170, kWell);
    c.Outline(278 - kLeft, 230 - top, 245, 170, kEdge);
    ButtonOn(c, top, kJoin, "JOIN");
    ButtonOn(c, top, kWindowCancel, "CANCEL");
    return c.Image();
}

// Menu 68 from (247, 220): the title typed at (300, 282), OK and cancel.
SpriteImage TitlePanel() {
    constexpr int top = 220;
    Canvas c = Panel(160, "NEW PARTY");
    c.OutlinedText(262 - kLeft, 268 - top, "TITLE", kEdge);
    c.FillRect(296 - kLeft, 278 - top, 200, 20, kWell);
    c.Outline(296 - kLeft, 278 - top, 200, 20, kEdge);
    ButtonOn(c, top, kTitleOk, "OK");
    ButtonOn(c, top, kTitleCancel, "CANCEL");
    return c.Image();
}

SpriteImage RowHighlight(int h) {
    Canvas c(245, h, Rgb(50, 70, 120));
    c.Outline(0, 0, 245, h, kGold);
    return c.Image();
}

bool WritePartyMenus(const SampleContext&) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile("Data/World.spr", bytes)) return false;
    std::vector<SpriteImage> f = FramesOf("World.spr", bytes);
    if (f.empty()) return false;
    PlaceFrame(f, 97, PartyList());
    PlaceFrame(f, 98, RowHighlight(22));
    PlaceFrame(f, 99, Face(kCreate, "CREATE A PARTY", kLit));
    PlaceFrame(f, 100, Face(kCreate, "CREATE A PARTY", kPressed));
    PlaceFrame(f, 101, PartyWindow());
    PlaceFrame(f, 102, Face(kJoin, "JOIN", kLit));
    PlaceFrame(f, 103, Face(kJoin, "JOIN", kPressed));
    PlaceFrame(f, 104, TitlePanel());
    PlaceFrame(f, 105, Face(kJoin, "LEAVE", kLeave));
    PlaceFrame(f, 106, Face(kJoin, "LEAVE", paint::Shade(kLeave, 150)));
    PlaceFrame(f, 107, Face(kJoin, "LEAVE", paint::Shade(kLeave, 60)));
    PlaceFrame(f, 108, RowHighlight(23));
    bytes = BuildSpriteFile("World.spr", f);
    return plat::WriteFileAtomic("Data/World.spr", bytes.data(), bytes.size());
}

// after the interface step writes the sheet
SampleStep step("party menus", 32, &WritePartyMenus);

}  // namespace
