// The dungeon world map's six page pictures "NewDungeonWorld00.spr" ..
// "NewDungeonWorld05.spr" (in "Data/Sprite0015.ark"): frame 0 the page, a
// land with one marked ground per stage, named with its dungeon and the level
// it asks (or PLACE for an ordinary place); then per stage its highlight ring,
// its pressed ring and its open mark (a flag at the stage's top-left), at the
// frames the page table names; pages 4 and 5 also the two tabs (29..32), and
// each page's background the other page's tab at rest.
// Runs after the arcade ways, which write the archive's loading pictures.
#include <cmath>
#include <string>
#include <vector>

#include "DungeonPlan.h"
#include "SampleMaker.h"
#include "world/DungeonWorld.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::LabelledBox;
using paint::Rgb;

const uint16_t kInk = Rgb(240, 240, 240);
const uint16_t kGold = Rgb(250, 210, 70);
const uint16_t kLands[kDungeonPageCount] = {Rgb(60, 110, 60),  Rgb(50, 90, 70),   Rgb(110, 70, 40),
                                            Rgb(100, 50, 40),  Rgb(130, 130, 150), Rgb(90, 90, 120)};
const char* const kTitles[kDungeonPageCount] = {"DARKWOOD DUNGEONS", "DARKWOOD DUNGEONS II", "VOLCANO DUNGEONS",
                                                "VOLCANO DUNGEONS II", "SILVER DUNGEONS", "SILVER DUNGEONS HARD"};

int Width(const DungeonEntry& e) { return e.right - e.left; }
int Height(const DungeonEntry& e) { return e.bottom - e.top; }

void RestingTab(Canvas& c, int left, const std::string& label, uint16_t fill) {
    constexpr int kTop = 516, kWidth = 129, kHeight = 61;
    c.FillRect(left, kTop, kWidth, kHeight, fill);
    c.Outline(left, kTop, kWidth, kHeight, paint::Shade(fill, 160), 2);
    c.OutlinedText(left + (kWidth - Canvas::TextWidth(label, 2)) / 2, kTop + 24, label, Rgb(200, 200, 200), 2);
}

SpriteImage Background(int page, const DungeonEntry (&entries)[kDungeonEntryCount]) {
    Canvas c(800, 600, Rgb(25, 45, 90));
    c.FillEllipse(400, 300, 390, 290, kLands[page]);
    for (int i = 0; i < kDungeonEntryCount; ++i) {
        const DungeonEntry& e = entries[i];
        if (e.zone < 0) continue;
        const int cx = (e.left + e.right) / 2, cy = (e.top + e.bottom) / 2;
        c.FillEllipse(cx, cy, Width(e) / 2 - 4, Height(e) / 2 - 4, paint::Shade(kLands[page], 60));
        c.Outline(e.left, e.top, Width(e), Height(e), paint::Shade(kLands[page], 140), 1);
        const std::string name = dungeon_plan::StageLabel(page, i);
        c.OutlinedText(cx - Canvas::TextWidth(name, 2) / 2, cy - 10, name, kInk, 2);
        const std::string level = e.direct ? "PLACE" : "LV " + std::to_string(e.requiredLevel);
        c.OutlinedText(cx - Canvas::TextWidth(level) / 2, cy + 10, level, kGold);
    }
    c.OutlinedText(20, 572, kTitles[page], kInk, 2);
    // the other page's tab at rest; the map draws it only under the mouse
    if (page == 4) RestingTab(c, 655, "HARD", Rgb(90, 40, 40));
    if (page == 5) RestingTab(c, 517, "NORMAL", Rgb(45, 65, 100));
    return c.Image();
}

// A ring around the stage's ground, drawn from where the page puts it.
SpriteImage Ring(const DungeonEntry& e, uint16_t colour, bool filled) {
    const int w = e.right - e.highlightX + 4, h = e.bottom - e.highlightY + 4;
    Canvas c(w, h);
    const int cx = (e.left + e.right) / 2 - e.highlightX, cy = (e.top + e.bottom) / 2 - e.highlightY;
    const int rx = Width(e) / 2, ry = Height(e) / 2;
    if (filled) c.FillEllipse(cx, cy, rx - 6, ry - 6, paint::Shade(colour, 50));
    for (int t = 0; t < 4; ++t) {
        for (int a = 0; a < 720; ++a) {
            const double r = a * 3.14159265 / 360.0;
            c.Put(cx + static_cast<int>((rx - t) * std::cos(r)), cy + static_cast<int>((ry - t) * std::sin(r)), colour);
        }
    }
    return c.Image();
}

SpriteImage OpenFlag() {
    Canvas c(44, 30);
    c.Line(3, 2, 3, 29, Rgb(80, 60, 40), 2);
    c.FillRect(5, 2, 36, 16, Rgb(220, 60, 60));
    c.OutlinedText(8, 6, "OPEN", kInk);
    return c.Image();
}

std::vector<SpriteImage> PageSheet(int page) {
    DungeonEntry entries[kDungeonEntryCount];
    FillDungeonPage(page, entries);
    std::vector<SpriteImage> f;
    PlaceFrame(f, 0, Background(page, entries));
    for (const DungeonEntry& e : entries) {
        if (e.zone < 0) continue;
        PlaceFrame(f, e.highlightFrame, Ring(e, kGold, false));
        PlaceFrame(f, e.pressedFrame, Ring(e, Rgb(250, 120, 40), true));
        PlaceFrame(f, e.openFrame, OpenFlag());
    }
    if (page >= 4) {
        PlaceFrame(f, 29, LabelledBox(129, 61, Rgb(70, 110, 170), "NORMAL", 2));
        PlaceFrame(f, 30, LabelledBox(129, 61, Rgb(110, 160, 230), "NORMAL", 2));
        PlaceFrame(f, 31, LabelledBox(129, 61, Rgb(150, 50, 50), "HARD", 2));
        PlaceFrame(f, 32, LabelledBox(129, 61, Rgb(220, 80, 80), "HARD", 2));
    }
    return f;
}

bool WriteDungeonWorld(const SampleContext&) {
    std::vector<ArkMember> members;
    for (int page = 0; page < kDungeonPageCount; ++page) {
        const std::string name = DungeonPageSheetName(page);
        members.push_back({name, BuildSpriteFile(name, PageSheet(page))});
    }
    return MergeIntoArchive("Data/Sprite0015.ark", std::move(members));
}

SampleStep step("dungeon world map pages", 75, &WriteDungeonWorld);

}  // namespace
