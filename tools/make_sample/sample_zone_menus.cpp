// The zone entry menus' art: on the world sheet the invitation panel with its
// two buttons (frames 109..113), the battlefield choice with its four
// fields and close button (196..206), the guild war's notice (191, 192) and its
// button to the battlefields (207..209); on the village screen sheet the zone
// shortcut panel and its three buttons (frames 0..6) and the dungeon's result
// panel with its two lit rows (18, 19, 21). Runs after the sheets are first
// written and puts its frames into them.
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "platform/Files.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

const uint16_t kInk = Rgb(240, 240, 240);
const uint16_t kPanel = Rgb(36, 44, 70);
const uint16_t kGold = Rgb(250, 200, 60);
const uint16_t kLit = Rgb(90, 140, 220);
const uint16_t kPressed = Rgb(30, 45, 80);

void Label(Canvas& c, int cx, int y, const std::string& text, uint16_t colour, int scale = 1) {
    c.OutlinedText(cx - Canvas::TextWidth(text, scale) / 2, y, text, colour, scale);
}

SpriteImage Face(int w, int h, const std::string& label, uint16_t fill) {
    Canvas c(w, h, fill);
    c.Outline(0, 0, w, h, kInk);
    Label(c, w / 2, (h - Canvas::TextHeight()) / 2, label, kInk);
    return c.Image();
}

// A panel drawn at (x0, y0) with the normal faces of its buttons painted where they fall.
struct PanelButton {
    int x, y, w, h;
    const char* label;
};
SpriteImage PanelWith(int x0, int y0, int w, int h, const std::vector<std::string>& lines,
                      const std::vector<PanelButton>& buttons) {
    Canvas c(w, h, kPanel);
    c.Outline(0, 0, w, h, kGold, 2);
    int y = 16;
    for (const std::string& line : lines) {
        Label(c, w / 2, y, line, y == 16 ? kGold : kInk, y == 16 ? 2 : 1);
        y += y == 16 ? 30 : 16;
    }
    for (const PanelButton& b : buttons) {
        c.FillRect(b.x - x0, b.y - y0, b.w, b.h, Rgb(60, 90, 150));
        c.Outline(b.x - x0, b.y - y0, b.w, b.h, kInk);
        Label(c, b.x - x0 + b.w / 2, b.y - y0 + (b.h - Canvas::TextHeight()) / 2, b.label, kInk);
    }
    return c.Image();
}

struct Field {
    int left, top, right, bottom;
    int hover;
    const char* label;
};
const Field kFields[] = {
    {350, 439, 447, 465, 197, "CLOSE"},  {206, 261, 395, 345, 199, "FIELD 4"}, {402, 261, 591, 345, 201, "FIELD 5"},
    {206, 350, 395, 434, 203, "FIELD 6"}, {402, 350, 591, 434, 205, "FIELD 7"},
};

// The war's button to the battlefields (114 x 118): crossed swords over a banner.
SpriteImage WarButton(uint16_t fill) {
    constexpr int w = 114, h = 118;
    Canvas c(w, h, fill);
    c.Outline(0, 0, w, h, kGold, 2);
    c.Line(24, 20, 90, 76, kInk, 4);
    c.Line(90, 20, 24, 76, kInk, 4);
    c.FillRect(18, 66, 16, 6, kGold);
    c.FillRect(80, 66, 16, 6, kGold);
    Label(c, w / 2, 86, "GUILD WAR", kGold);
    Label(c, w / 2, 100, "TO BATTLE", kInk);
    return c.Image();
}

void AddWorldFrames(std::vector<SpriteImage>& f) {
    PlaceFrame(f, 109, PanelWith(222, 137, 356, 320, {"INVITATION", "YOU ARE INVITED TO THE MONSTER SQUARE.", "ENTER NOW?"},
                                 {{317, 425, 80, 24, "ENTER"}, {405, 425, 80, 24, "LATER"}}));
    PlaceFrame(f, 110, Face(80, 24, "ENTER", kLit));
    PlaceFrame(f, 111, Face(80, 24, "ENTER", kPressed));
    PlaceFrame(f, 112, Face(80, 24, "LATER", kLit));
    PlaceFrame(f, 113, Face(80, 24, "LATER", kPressed));
    std::vector<PanelButton> fields;
    for (const Field& b : kFields) fields.push_back({b.left, b.top, b.right - b.left, b.bottom - b.top, b.label});
    PlaceFrame(f, 196, PanelWith(184, 121, 432, 358, {"GUILD WAR", "CHOOSE A BATTLEFIELD"}, fields));
    // the notice while the war takes applications: its see-through backdrop and its words
    PlaceFrame(f, 191, Canvas(196, 56, Rgb(10, 10, 30)).Image());
    Canvas notice(196, 44);
    Label(notice, 98, 10, "GUILD WAR", kGold, 2);
    Label(notice, 98, 30, "APPLY IN THE CASTLE TOWN", kInk);
    PlaceFrame(f, 192, notice.Image());
    PlaceFrame(f, 207, WarButton(Rgb(120, 40, 40)));
    PlaceFrame(f, 208, WarButton(Rgb(170, 70, 60)));
    PlaceFrame(f, 209, WarButton(Rgb(80, 25, 25)));
    for (const Field& b : kFields) {
        PlaceFrame(f, b.hover, Face(b.right - b.left, b.bottom - b.top, b.label, kLit));
        PlaceFrame(f, b.hover + 1, Face(b.right - b.left, b.bottom - b.top, b.label, kPressed));
    }
}

void AddScreenFrames(std::vector<SpriteImage>& f) {
    const std::vector<PanelButton> buttons = {
        {297, 357, 90, 30, "ZONE 1"}, {358, 400, 80, 24, "CLOSE"}, {413, 357, 90, 30, "ZONE 6"}};
    PlaceFrame(f, 0, PanelWith(201, 161, 397, 278, {"WHERE TO?"}, buttons));
    PlaceFrame(f, 1, Face(80, 24, "CLOSE", kLit));
    PlaceFrame(f, 2, Face(80, 24, "CLOSE", kPressed));
    PlaceFrame(f, 3, Face(90, 30, "ZONE 1", kLit));
    PlaceFrame(f, 4, Face(90, 30, "ZONE 1", kPressed));
    PlaceFrame(f, 5, Face(90, 30, "ZONE 6", kLit));
    PlaceFrame(f, 6, Face(90, 30, "ZONE 6", kPressed));
    // the result panel (205 x 148, centred: from (297, 226)); its rows span the
    // panel's width, "next zone" 247..301 and "return" 302..356
    PlaceFrame(f, 18, PanelWith(297, 226, 205, 148, {}, {{297, 247, 205, 55, "NEXT ZONE"}, {297, 302, 205, 55, "RETURN"}}));
    PlaceFrame(f, 19, Face(205, 55, "NEXT ZONE", kLit));
    PlaceFrame(f, 21, Face(205, 55, "RETURN", kLit));
}

template <class Edit>
bool EditSheet(const char* path, const char* name, Edit edit) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes)) return false;
    std::vector<SpriteImage> frames = FramesOf(name, bytes);
    if (frames.empty()) return false;
    edit(frames);
    bytes = BuildSpriteFile(name, frames);
    return plat::WriteFileAtomic(path, bytes.data(), bytes.size());
}

bool WriteZoneMenus(const SampleContext&) {
    return EditSheet("Data/World.spr", "World.spr", AddWorldFrames) &&
           EditSheet("Data/MainWorld.spr", "MainWorld.spr", AddScreenFrames);
}

SampleStep step("zone entry menus", 61, &WriteZoneMenus);

}  // namespace
